/*
 * Drives the new-category dialog through key presses and checks the catalogue, the current index,
 * the dialog's result and the message boxes the fixture records. The fixture builds one catalogue
 * and one index, which the category dialog shares with the add-unit dialog it is given. Accepting
 * a name leads on to that second dialog, which runs modally inside the key press, so its checks
 * have to be queued before Enter is sent. The tests cover unique names, the empty catalogue that
 * may not be cancelled, cancelling, and names that cannot be stored.
 */
#include "ui/dialogs/AddCat.h"

#include "model/Category.h"
#include "tests/support/GuiFixture.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/widgets/DataEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace quantix::test {
namespace {

using Kind = MessageBoxRecorder::Kind;

class AddCatTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Both dialogs work on the fixture's own catalogue and index, so the tests read results
        // straight from these members. The add-unit dialog has to exist first because the category
        // dialog is built with it.
        addUnit = std::make_unique<TFrmAddUnit>(categories, current);
        dialog = std::make_unique<TFrmNewCategory>(categories, current, *addUnit);
    }

    // Gives the catalogue one complete category and points `current` at it. Call it before showing
    // the dialog, since Cancel is enabled only when there is a category to go back to.
    void withVolume() {
        categories.AddCategory("Volume");
        categories.CategoryAt(0).AddUnit("l", "liters", 1);
        current = 0;
    }

    // Once the add-unit dialog comes up for the new category, checks that it cannot be
    // cancelled and adds `symbol` with a factor that must be ignored.
    void expectFirstUnitDialog(const QString& category, const QString& symbol) {
        // The handler runs later, while the caller's Enter is still being processed, so the
        // strings are captured by value: the parameters are gone by then.
        whenModal([this, category, symbol](QWidget* modal) {
            ASSERT_EQ(modal, addUnit.get());
            EXPECT_FALSE(addUnit->Button2->isEnabled());
            EXPECT_EQ(addUnit->Label2->text(), "(This is the default unit for " + category + ".)");
            // The new category has no unit yet, so Escape must leave the dialog open.
            QTest::keyClick(addUnit.get(), Qt::Key_Escape);
            EXPECT_TRUE(addUnit->isVisible());
            QTest::keyClicks(addUnit->Edit1, symbol);
            QTest::keyClick(addUnit->Edit1, Qt::Key_Return);
        });
    }

    TCategories categories;
    int current = -1;
    // Declared before `dialog` so that it is destroyed after it; members are destroyed in reverse
    // order.
    std::unique_ptr<TFrmAddUnit> addUnit;
    std::unique_ptr<TFrmNewCategory> dialog;
};

TEST_F(AddCatTest, NamesAreUniqueByExactBytesAndANewOneGetsItsFirstUnit) {
    struct Row {
        QString name;
        bool added;
    };
    // Only the exact name is a duplicate: "volume" differs in case and " Volume" by a leading
    // space, and both are accepted.
    const std::vector<Row> rows = {
        {"Volume 2", true}, {"Volume", false}, {"volume", true}, {" Volume", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        // The dialogs live through all rows, so the catalogue and the recorded boxes are reset to
        // the same start each time.
        categories.Clear();
        boxes().clear();
        withVolume();
        ASSERT_TRUE(showAndActivate(dialog.get()));
        QTest::keyClicks(dialog->EdtNewCategory, row.name);
        if (row.added) expectFirstUnitDialog(row.name, "m3");
        QTest::keyClick(dialog->EdtNewCategory, Qt::Key_Return);

        if (row.added) {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            ASSERT_EQ(categories.Count(), 2);
            // The new category was appended at index 1 and has become the current one.
            EXPECT_EQ(current, 1);
            const TCategory& added = categories.CategoryAt(1);
            EXPECT_EQ(added.Name, row.name.toStdString());
            ASSERT_EQ(added.UnitCount(), 1);
            EXPECT_EQ(added.UnitAt(0).Symbol, "m3");
            EXPECT_EQ(added.UnitAt(0).Factor, 1.0L);
            EXPECT_EQ(added.DefaultUnit, 0);
            EXPECT_TRUE(boxes().entries.empty());
        } else {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(categories.Count(), 1);
            EXPECT_EQ(current, 0);
            EXPECT_EQ(dialog->EdtNewCategory->text(), row.name);
            ASSERT_EQ(boxes().entries.size(), 1u);
            EXPECT_EQ(boxes().entries[0].kind, Kind::Error);
            EXPECT_EQ(boxes().entries[0].text, "Volume already exists.");
            // A refused name leaves the dialog open, so it is closed here before the next row
            // shows it again.
            dialog->BtnCancelAddCategory->click();
            EXPECT_FALSE(dialog->isVisible());
        }
    }
}

TEST_F(AddCatTest, EmptyCatalogueCannotBeCancelled) {
    ASSERT_TRUE(showAndActivate(dialog.get()));
    EXPECT_FALSE(dialog->BtnCancelAddCategory->isEnabled());
    QTest::keyClick(dialog->EdtNewCategory, Qt::Key_Escape);
    // Calling reject() directly checks that the refusal does not depend on how the key is handled.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    // No name: Enter does nothing (no add-unit dialog either; the fixture would report it).
    QTest::keyClick(dialog->EdtNewCategory, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(categories.Count(), 0);

    QTest::keyClicks(dialog->EdtNewCategory, "Length");
    expectFirstUnitDialog("Length", "m");
    QTest::keyClick(dialog->EdtNewCategory, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(categories.Count(), 1);
    EXPECT_EQ(categories.CategoryAt(0).UnitCount(), 1);
    EXPECT_EQ(current, 0);
}

TEST_F(AddCatTest, AddNeedsANameAndCancelChangesNothing) {
    withVolume();
    ASSERT_TRUE(showAndActivate(dialog.get()));
    EXPECT_TRUE(dialog->BtnCancelAddCategory->isEnabled());
    EXPECT_FALSE(dialog->BtnAddCategory->isEnabled());
    QTest::keyClicks(dialog->EdtNewCategory, "X");
    EXPECT_TRUE(dialog->BtnAddCategory->isEnabled());
    QTest::keyClick(dialog->EdtNewCategory, Qt::Key_Backspace);
    EXPECT_FALSE(dialog->BtnAddCategory->isEnabled());
    QTest::keyClicks(dialog->EdtNewCategory, "Mass");
    // With "Volume" in the catalogue Escape does cancel, and the typed "Mass" is dropped.
    QTest::keyClick(dialog->EdtNewCategory, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(categories.Count(), 1);

    // Shown again: empty field, Add off.
    ASSERT_TRUE(showAndActivate(dialog.get()));
    EXPECT_TRUE(dialog->EdtNewCategory->text().isEmpty());
    EXPECT_FALSE(dialog->BtnAddCategory->isEnabled());
    EXPECT_TRUE(dialog->EdtNewCategory->hasFocus());
}

TEST_F(AddCatTest, NameTheCodePageCannotStoreIsRefused) {
    withVolume();
    ASSERT_TRUE(showAndActivate(dialog.get()));
    dialog->EdtNewCategory->setText(QString::fromUtf8("Ωhm"));
    QTest::keyClick(dialog->EdtNewCategory, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(categories.Count(), 1);
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, Kind::Information);
    EXPECT_TRUE(boxes().entries[0].text.contains(
        QString::fromUtf8("category name contains the character \"Ω\"")));
}

} // namespace
} // namespace quantix::test
