/*
 * Checks the dialog that asks for a new default unit once the old one has been deleted. The
 * fixture brings the category into just that state, with `DefaultUnit` at -1, and the dialog then
 * works on the shared catalogue and index. Choosing a unit makes its factor 1 and divides the
 * others by its old factor, so conversions between units stay the same.
 */
#include "ui/dialogs/BaseUnitChange.h"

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

using Kind = MessageBoxRecorder::Kind;

class BaseUnitChangeTest : public GuiTest {
protected:
    // Length with cm, m, km and the default unit m deleted; km is hidden, and offered all the
    // same.
    void SetUp() override {
        GuiTest::SetUp();
        categories.AddCategory("Mass");
        categories.AddCategory("Length");
        TCategory& k = categories.CategoryAt(1);
        k.AddUnit("cm", "centimeters", 1);
        k.AddUnit("m", "meters", 100);
        k.AddUnit("km", "kilometers", 100000);
        // Making m the default divides the factors by 100: cm becomes 0.01, m 1 and km 1000.
        k.SetDefaultUnit(1);
        k.UnitAt(2).Hidden = true;
        // Deleting m moves km from index 2 to 1 and leaves the category without a default unit.
        k.DeleteUnit(1);
        current = 1;
        dialog = std::make_unique<TfrmNewBaseUnit>(categories, current);
    }

    TCategory& length() { return categories.CategoryAt(1); }

    TCategories categories;
    int current = 0;
    std::unique_ptr<TfrmNewBaseUnit> dialog;
};

TEST_F(BaseUnitChangeTest, ListsEveryRemainingUnitWithTheFirstSelected) {
    ASSERT_EQ(length().DefaultUnit, -1);
    ASSERT_TRUE(showAndActivate(dialog.get()));
    ASSERT_EQ(dialog->UnitList->count(), 2);
    EXPECT_EQ(dialog->UnitList->item(0)->text(), "cm (centimeters)");
    EXPECT_EQ(dialog->UnitList->item(1)->text(), "km (kilometers)");
    ASSERT_EQ(dialog->UnitList->selectedItems().size(), 1);
    EXPECT_EQ(dialog->UnitList->row(dialog->UnitList->selectedItems()[0]), 0);
    EXPECT_EQ(dialog->Label1->text(),
              "You have deleted the Default Unit for Length!\n\n"
              "Please select a new Default Unit from the available units at the left.");
}

TEST_F(BaseUnitChangeTest, TheChosenUnitBecomesTheDefaultUnit) {
    struct Row {
        const char* how;
        std::function<void(TfrmNewBaseUnit&)> choose;
        int defaultUnit;
        Extended cmFactor;
        Extended kmFactor;
    };
    // Choosing km makes cm 0.01 / 1000 = 0.00001 and km 1; choosing cm makes km 1000 / 0.01 =
    // 100000. The rows write these as the same long double divisions, so exact comparison works.
    const Extended cm = 0.01L, km = 1000.0L; // the factors in m after the rebase to m
    const std::vector<Row> rows = {
        {"click km, click OK",
         [](TfrmNewBaseUnit& d) {
             clickRow(d.UnitList, 1);
             QTest::mouseClick(d.Button1, Qt::LeftButton);
         },
         1, cm / km, 1.0L},
        {"Enter at once", [](TfrmNewBaseUnit& d) { QTest::keyClick(d.UnitList, Qt::Key_Return); },
         0, 1.0L, km / cm},
        {"Ctrl+click on the selected entry keeps it",
         [](TfrmNewBaseUnit& d) {
             // In a list that toggles, this click would leave nothing selected and Enter would
             // have no unit to take.
             clickRow(d.UnitList, 0, Qt::ControlModifier);
             QTest::keyClick(d.UnitList, Qt::Key_Return);
         },
         0, 1.0L, km / cm},
        {"Down, Enter",
         [](TfrmNewBaseUnit& d) {
             QTest::keyClick(d.UnitList, Qt::Key_Down);
             QTest::keyClick(d.UnitList, Qt::Key_Return);
         },
         1, cm / km, 1.0L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        // Start each row from the factors in m, as the fixture leaves them.
        length().UnitAt(0).Factor = cm;
        length().UnitAt(1).Factor = km;
        // The previous row chose a default unit; the dialog is meant for a category that has none.
        length().DefaultUnit = -1;
        ASSERT_TRUE(showAndActivate(dialog.get()));
        row.choose(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(length().DefaultUnit, row.defaultUnit);
        EXPECT_EQ(length().UnitAt(0).Factor, row.cmFactor);
        EXPECT_EQ(length().UnitAt(1).Factor, row.kmFactor);
    }
}

TEST_F(BaseUnitChangeTest, OnlyOkCloses) {
    ASSERT_TRUE(showAndActivate(dialog.get()));
    // Escape, reject and the window's close request all have to be ignored, because the category
    // would otherwise stay without a default unit.
    QTest::keyClick(dialog->UnitList, Qt::Key_Escape);
    dialog->reject();
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(length().DefaultUnit, -1);
    QTest::keyClick(dialog->UnitList, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(BaseUnitChangeTest, UnitWithFactorZeroIsReportedAndTheDialogStaysOpen) {
    // Choosing cm would now mean dividing the factors by zero.
    length().UnitAt(0).Factor = 0;
    ASSERT_TRUE(showAndActivate(dialog.get()));
    QTest::keyClick(dialog->UnitList, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // The failed attempt must leave the category as it was, so that another unit can still be
    // chosen.
    EXPECT_EQ(length().DefaultUnit, -1);
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, Kind::Error);
    EXPECT_TRUE(boxes().entries[0].text.startsWith("Floating point division by zero"));

    // km still works as the new default: its factor is 1000, and cm only becomes 0 / 1000 = 0.
    clickRow(dialog->UnitList, 1);
    QTest::keyClick(dialog->UnitList, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(length().DefaultUnit, 1);
}

} // namespace
} // namespace quantix::test
