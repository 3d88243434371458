/*
 * Checks the dialog that lists a category's hidden units and makes the selected ones visible. A
 * list row is not a unit index: the fixture hides units 1 and 3, which appear as rows 0 and 1.
 * Tests select rows with mouse or keyboard, close the dialog and then compare the hidden flags of
 * the whole category, so that a change to the wrong unit shows up too.
 */
#include "ui/dialogs/UnHide.h"

#include "model/Category.h"
#include "tests/support/ClickRow.h"
#include "tests/support/GuiFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quantix::test {
namespace {

class UnHideTest : public GuiTest {
protected:
    // Length: m, yd (hidden), ft, mi (hidden); the dialog works on the second category.
    void SetUp() override {
        GuiTest::SetUp();
        categories.AddCategory("Mass");
        categories.AddCategory("Length");
        // `length()` reads index 1, so it can only be used once both categories have been added.
        TCategory& k = length();
        k.AddUnit("m", "meters", 1);
        k.AddUnit("yd", "yards", 0.9144L);
        k.AddUnit("ft", "feet", 0.3048L);
        k.AddUnit("mi", "miles", 1609.344L);
        k.UnitAt(1).Hidden = true;
        k.UnitAt(3).Hidden = true;
        current = 1;
        dialog = std::make_unique<TfrmShowHidden>(categories, current);
    }

    TCategory& length() { return categories.CategoryAt(1); }
    // Returns the flags in unit order, hidden or not, so one comparison covers the units that
    // should change and those that should not.
    std::vector<bool> hidden() {
        std::vector<bool> result;
        for (int i = 0; i < length().UnitCount(); ++i)
            result.push_back(length().UnitAt(i).Hidden);
        return result;
    }

    TCategories categories;
    int current = 0;
    std::unique_ptr<TfrmShowHidden> dialog;
};

TEST_F(UnHideTest, ListsTheHiddenUnitsWithNothingSelected) {
    ASSERT_TRUE(showAndActivate(dialog.get()));
    ASSERT_EQ(dialog->UnitList->count(), 2);
    EXPECT_EQ(dialog->UnitList->item(0)->text(), "yd (yards)");
    EXPECT_EQ(dialog->UnitList->item(1)->text(), "mi (miles)");
    EXPECT_TRUE(dialog->UnitList->selectedItems().isEmpty());
    // The current row is only where the keyboard starts; it is not selected, so OK stays off.
    EXPECT_EQ(dialog->UnitList->currentRow(), 0);
    EXPECT_TRUE(dialog->UnitList->hasFocus());
    EXPECT_FALSE(dialog->Button1->isEnabled());
    EXPECT_EQ(dialog->Label1->text(),
              "All of the Units to the left are currently hidden. Select the units you would "
              "like to unhide then hit OK.");
}

TEST_F(UnHideTest, SelectedUnitsBecomeVisible) {
    struct Row {
        const char* how;
        std::function<void(TfrmShowHidden&)> act;
        QDialog::DialogCode result;
        std::vector<bool> hidden; // m, yd, ft, mi
    };
    // Clicking a disabled button does nothing, so each row that uses this also proves that its
    // selection step turned OK on.
    const auto ok = [](TfrmShowHidden& d) { QTest::mouseClick(d.Button1, Qt::LeftButton); };
    const std::vector<Row> rows = {
        {"click mi, OK",
         [&](TfrmShowHidden& d) {
             // Row 1 of the list is mi, unit 3 of the category, so the last flag is the one that
             // changes.
             clickRow(d.UnitList, 1);
             ok(d);
         },
         QDialog::Accepted,
         {false, true, false, false}},
        {"Ctrl+A, OK",
         [&](TfrmShowHidden& d) {
             QTest::keyClick(d.UnitList, Qt::Key_A, Qt::ControlModifier);
             EXPECT_EQ(d.UnitList->selectedItems().size(), 2);
             ok(d);
         },
         QDialog::Accepted,
         {false, false, false, false}},
        {"click yd, Shift+click mi, Enter",
         [&](TfrmShowHidden& d) {
             clickRow(d.UnitList, 0);
             clickRow(d.UnitList, 1, Qt::ShiftModifier);
             QTest::keyClick(d.UnitList, Qt::Key_Return);
         },
         QDialog::Accepted,
         {false, false, false, false}},
        {"click yd, Cancel",
         [&](TfrmShowHidden& d) {
             clickRow(d.UnitList, 0);
             QTest::mouseClick(d.Button2, Qt::LeftButton);
         },
         QDialog::Rejected,
         {false, true, false, true}},
        {"click yd, Escape",
         [&](TfrmShowHidden& d) {
             clickRow(d.UnitList, 0);
             QTest::keyClick(d.UnitList, Qt::Key_Escape);
         },
         QDialog::Rejected,
         {false, true, false, true}},
        {"click yd, Ctrl+click yd, OK",
         [&](TfrmShowHidden& d) {
             clickRow(d.UnitList, 0);
             clickRow(d.UnitList, 0, Qt::ControlModifier);
             // OK stays enabled after the unit is deselected again; the dialog then closes as
             // accepted without changing a flag.
             EXPECT_TRUE(d.UnitList->selectedItems().isEmpty());
             ok(d);
         },
         QDialog::Accepted,
         {false, true, false, true}},
        {"arrow key, OK", // the key-up enables OK; Down selects mi
         [&](TfrmShowHidden& d) {
             // The current row is 0 although nothing is selected, so Down moves to row 1 and
             // selects mi.
             QTest::keyClick(d.UnitList, Qt::Key_Down);
             ok(d);
         },
         QDialog::Accepted,
         {false, true, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        // Earlier rows may have made these units visible, so both are hidden again before the
        // dialog fills its list.
        length().UnitAt(1).Hidden = true;
        length().UnitAt(3).Hidden = true;
        ASSERT_TRUE(showAndActivate(dialog.get()));
        ASSERT_FALSE(dialog->Button1->isEnabled());
        row.act(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), row.result);
        EXPECT_EQ(hidden(), row.hidden);
    }
}

TEST_F(UnHideTest, UnitsSharingALabelAreToldApart) {
    // Both read "a (b) (c)"; only the second is hidden.
    TCategory& k = length();
    // Removes from the front because the units after a deleted one move down; index 0 is valid
    // until the category is empty.
    while (k.UnitCount() > 0)
        k.DeleteUnit(0);
    // The label is the symbol followed by the name in brackets: "a (b)" with "c" and "a" with "b)
    // (c" give the same text.
    k.AddUnit("a (b)", "c", 1);
    k.AddUnit("a", "b) (c", 2);
    k.UnitAt(1).Hidden = true;
    ASSERT_TRUE(showAndActivate(dialog.get()));
    ASSERT_EQ(dialog->UnitList->count(), 1);
    EXPECT_EQ(dialog->UnitList->item(0)->text(), "a (b) (c)");
    clickRow(dialog->UnitList, 0);
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    // Looking the unit up by its label would find the first one, which is visible already, and
    // leave the second hidden.
    EXPECT_EQ(hidden(), (std::vector<bool>{false, false}));
}

} // namespace
} // namespace quantix::test
