// The catalogue commands of the main window, driven through its tool bar and short-cuts.

#include "builtin/BuiltinCatalogue.h"
#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/Printing.h"
#include "tests/support/ClickRow.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/dialogs/AddCat.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/BaseUnitChange.h"
#include "ui/dialogs/BuildCats.h"
#include "ui/dialogs/UnHide.h"
#include "ui/main/FrmMain.h"
#include "ui/widgets/DataEdit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quantix {
namespace {

using test::UnitSpec;

// Says how a table-driven row sets off its command: Button becomes a click on the tool bar button,
// Key the matching short-cut in the category list or the unit table. Both ways must lead to the
// same result, so rows and loops mix them.
enum class Trigger { Button, Key };

// The tests share one order of steps: build categories, call startWithDialogs, register a
// whenModal handler, then fire the command. The handler has to be registered first, because the
// command returns only once its modal dialog has closed. After that the test compares the window,
// the category data and the recorded message boxes.
class CommandsTest : public test::MainWindowTest {
protected:
    // The add-unit dialog: types a symbol and presses Add.
    void addUnitWhenShown(const char* symbol, bool expectCancelEnabled) {
        // Captures by value because the handler runs after this method has returned. The pointer
        // itself is what gets copied, so the text behind symbol must still exist when the dialog
        // opens; the callers pass string literals.
        whenModal([symbol, expectCancelEnabled](QWidget* modal) {
            auto* dialog = qobject_cast<TFrmAddUnit*>(modal);
            // An ASSERT inside a handler leaves the lambda only, not the test, so the checks after
            // the command still run when the wrong dialog comes up.
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
            EXPECT_EQ(dialog->Button2->isEnabled(), expectCancelEnabled);
            // A disabled Cancel button alone would not prove that the dialog is mandatory, since
            // Escape is a second way out. The same dialog is then filled in, which also shows that
            // the refused Escape left it usable.
            if (!expectCancelEnabled) {
                QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
                EXPECT_TRUE(dialog->isVisible()) << "Escape closed a dialog that must not close";
            }
            QTest::keyClicks(dialog->Edit1, symbol);
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        });
    }
};

TEST_F(CommandsTest, DeletingACategorySelectsTheFollowingOneOrTheOneBeforeTheLast) {
    struct Row {
        int selected;
        Trigger trigger;
        QStringList remaining;
        QString selectedAfter;
    };
    // Rows count from 0. Deleting row 1 of Length, Mass, Time moves Time up to row 1, and it
    // becomes the selection. Deleting row 2 leaves nothing after it, so the selection falls back
    // to Mass.
    const std::vector<Row> rows = {
        {2, Trigger::Button, {"Length", "Mass"}, "Mass"},
        {1, Trigger::Button, {"Length", "Time"}, "Time"},
        {0, Trigger::Key, {"Mass", "Time"}, "Mass"},
        {2, Trigger::Key, {"Length", "Mass"}, "Mass"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selected);
        // Each row needs a fresh start, as the previous one has deleted a category and moved the
        // selection.
        restart();
        // Built-in units only, so that deleting asks nothing.
        markInstalled(addCategory("Length", {{"m", "meters", 1}}));
        markInstalled(addCategory("Mass", {{"g", "grams", 1}}));
        markInstalled(addCategory("Time", {{"s", "seconds", 1}}));
        startWithDialogs(row.selected);

        if (row.trigger == Trigger::Button)
            clickTool(window().SpeedButton2);
        else
            keyInCategories(Qt::Key_Delete);

        EXPECT_EQ(categoryNames(), row.remaining);
        // Must be an ASSERT: with no current row currentItem() is null, and the next line would
        // dereference it.
        ASSERT_GE(window().LBCategories->currentRow(), 0);
        EXPECT_EQ(window().LBCategories->currentItem()->text(), row.selectedAfter);
        // Two symbols are enough here, because Length is not the selected category after any of
        // the rows. The check shows that the unit table follows the new selection and not just the
        // list.
        EXPECT_EQ(shownSymbols(), row.selectedAfter == "Mass" ? "g" : "s");
    }
}

TEST_F(CommandsTest, DeletingTheOnlyCategoryAsksForANewOneThatCannotBeCancelled) {
    markInstalled(addCategory("Length", {{"m", "meters", 1}}));
    startWithDialogs();

    whenModal([this](QWidget* modal) {
        auto* dialog = qobject_cast<TFrmNewCategory*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        EXPECT_FALSE(dialog->BtnCancelAddCategory->isEnabled());
        QTest::keyClick(dialog->EdtNewCategory, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClicks(dialog->EdtNewCategory, "Volume");
        // The unit dialog opens from within the click on the next line, while this handler is
        // still running, so its own handler has to be registered before that click. A new category
        // gets its first unit this way, and that step cannot be cancelled either.
        addUnitWhenShown("l", false);
        QTest::mouseClick(dialog->BtnAddCategory, Qt::LeftButton);
    });
    clickTool(window().SpeedButton2);

    EXPECT_EQ(categoryNames(), QStringList{"Volume"});
    EXPECT_EQ(window().LBCategories->currentRow(), 0);
    EXPECT_EQ(shownSymbols(), "l");
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
}

TEST_F(CommandsTest, DeletingTheUsersOwnWorkAsksFirstWithNoTheDefault) {
    // What the user made: a unit the built-in Mass lacks, or a category the catalogue lacks.
    // Custom flags alone ask nothing: a category as the catalogue has it comes back whole.
    enum class Made { Installed, FlaggedCustom, CustomUnit, UserCategory };
    // Yes and No are given by the recorder that stands in for message boxes. The other two need a
    // real QMessageBox, since only there can a key press show which button is the default and
    // which one Escape stands for.
    enum class Answer { Yes, No, EnterOnRealBox, EscapeOnRealBox };
    struct Row {
        Made made;
        Trigger trigger;
        Answer answer;
        bool asked;
        bool deleted;
    };
    // The rows that expect no question still carry Answer::No. Should a question be asked after
    // all, it would be answered with No, the category would stay, and the row would fail on the
    // list as well as on the recorded boxes.
    const std::vector<Row> rows = {
        {Made::Installed, Trigger::Key, Answer::No, false, true},
        {Made::Installed, Trigger::Button, Answer::No, false, true},
        {Made::FlaggedCustom, Trigger::Key, Answer::No, false, true},
        {Made::CustomUnit, Trigger::Key, Answer::No, true, false},
        {Made::CustomUnit, Trigger::Button, Answer::Yes, true, true},
        {Made::UserCategory, Trigger::Key, Answer::Yes, true, true},
        {Made::UserCategory, Trigger::Button, Answer::No, true, false},
        // The real box: No is the default button and the answer to Escape.
        {Made::CustomUnit, Trigger::Key, Answer::EnterOnRealBox, true, false},
        {Made::UserCategory, Trigger::Key, Answer::EscapeOnRealBox, true, false},
    };
    for (const Row& row : rows) {
        // Traces the row's index, worked out from its address. This holds only while row is a
        // reference into rows; a copy would give a meaningless difference.
        SCOPED_TRACE(static_cast<int>(&row - rows.data()));
        restart();
        markInstalled(addCategory("Length", {{"m", "meters", 1}}));
        TCategory& mass = markInstalled(
            addCategory("Mass", {{"g", "grams", 1}, {"kg", "kilograms", 1000}}));
        if (row.made == Made::FlaggedCustom) {
            mass.Custom = true;
            mass.UnitAt(1).Custom = true;
        }
        if (row.made == Made::CustomUnit) mass.AddUnit("zz", "zorks", 7);
        // The new name is what turns the category into one of the user's: the units are still
        // those of Mass, but the catalogue has no category called that.
        if (row.made == Made::UserCategory) mass.Name = "Mass of mine";
        // Name and unit count are copied now because the command may delete the category, after
        // which mass must no longer be used.
        const std::string massName = mass.Name;
        const int massUnits = mass.UnitCount();
        startWithDialogs(1);
        boxes().yesNoAnswer = row.answer == Answer::Yes;

        const bool realBox =
            row.answer == Answer::EnterOnRealBox || row.answer == Answer::EscapeOnRealBox;
        IMessageBoxes* recorder = nullptr;
        QString realText;
        if (realBox) {
            // Taking the recorder out lets the real box appear. SetMessageBoxes hands back the one
            // that was set, and it is put back right after the command, before the next row relies
            // on it.
            recorder = SetMessageBoxes(nullptr);
            // Capturing by reference is fine here, as the command below runs the handler while row
            // and realText are still in scope.
            whenModal([&row, &realText](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                realText = box->text();
                EXPECT_EQ(box->icon(), QMessageBox::Warning);
                QTest::keyClick(modal, row.answer == Answer::EnterOnRealBox ? Qt::Key_Return
                                                                            : Qt::Key_Escape);
            });
        }
        if (row.trigger == Trigger::Button)
            clickTool(window().SpeedButton2);
        else
            keyInCategories(Qt::Key_Delete);
        if (recorder) SetMessageBoxes(recorder);

        const QString question =
            QStringLiteral("Delete the category \"%1\" with the units you added to it?")
                .arg(QString::fromStdString(massName));
        // The recorder is out of the way in these rows, so the text read from the box is compared
        // instead. If no box had appeared, realText would still be empty and the comparison would
        // fail.
        if (realBox) {
            EXPECT_EQ(realText, question);
        } else if (row.asked) {
            ASSERT_EQ(boxes().entries.size(), 1u);
            EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Warning);
            EXPECT_EQ(boxes().entries[0].caption, "Delete Category");
            EXPECT_EQ(boxes().lastText(), question);
        } else {
            EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
        }
        EXPECT_EQ(categoryNames(),
                  row.deleted ? QStringList{"Length"}
                              : (QStringList{"Length", QString::fromStdString(massName)}));
        // Keeping the name is not enough: the category must also stay selected with its units
        // intact. For CustomUnit that means three of them, g, kg and zz.
        if (!row.deleted) {
            EXPECT_EQ(window().LBCategories->currentRow(), 1);
            EXPECT_EQ(categories().CategoryAt(1).UnitCount(), massUnits);
        }
    }
}

// Every install clears the Custom flags of the whole package, so Delete compares the category
// with what the catalogue would install in its place: a name it lacks, a unit it lacks, or a
// factor that differs cannot come back.
TEST_F(CommandsTest, DeleteAsksWheneverReinstallingCannotBringTheCategoryBack) {
    // Looks a unit up by symbol, because deletions shift the indices. After a miss it reports a
    // failure and returns the first unit only so that there is something to refer to, which
    // requires a category with at least one unit.
    const auto unitOf = [](TCategory& c, const char* symbol) -> TUnit& {
        for (auto& unit : c.UnitItems)
            if (unit->Symbol == symbol) return *unit;
        ADD_FAILURE() << "no unit " << symbol;
        return *c.UnitItems.front();
    };
    // An empty change means the category is left as it was installed or added. The category named
    // here is always the one deleted, and asked tells whether its contents go beyond what an
    // install would restore.
    struct Row {
        const char* what;
        const char* category; // the one deleted; the others are Length and Area
        std::function<void(TCategory&)> change;
        bool asked;
    };
    // The name with \xF6 and \xDF holds single-byte characters, which is why it is converted with
    // fromAnsi further down. Its literal is split before the e because e is a hex digit and would
    // otherwise be read as part of the \xDF escape.
    const std::vector<Row> rows = {
        {"Length as installed", "Length", {}, false},
        {"built-in units deleted and hidden, another default unit",
         "Length",
         [&](TCategory& c) {
             // Deleting, hiding and choosing another default unit are all undone by a reinstall,
             // so together they must not raise the question. The default unit is changed twice, so
             // the comparison has to accept factors that are relative to another unit than the
             // catalogue's.
             c.DeleteUnit(0);
             unitOf(c, "ft").Hidden = true;
             c.SetDefaultUnit(c.UnitCount() - 1);
             c.SetDefaultUnit(3);
         },
         false},
        {"a category of the user's", "Gr\xF6\xDF" "e", {}, true},
        {"a unit the catalogue lacks", "Length",
         [](TCategory& c) { c.AddUnit("zz", "zorks", 7); }, true},
        {"a built-in symbol with another name", "Length",
         [&](TCategory& c) { unitOf(c, "m").Name = "metres"; }, true},
        {"a factor that differs", "Length",
         [&](TCategory& c) { unitOf(c, "ft").Factor *= 1.000001L; }, true},
        {"the name in other letters", "Length", [](TCategory& c) { c.Name = "length"; }, true},
        {"Currency as its rate file has it", "Currency", {}, false},
        {"Currency with a rate of the user's", "Currency",
         [&](TCategory& c) { unitOf(c, "GBP").Factor *= 2; }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        const QString rateFile = QString::fromStdString(CurrencyFilePath(programDir()));
        const std::string name = row.category;
        // Length or Currency is installed, then the user's category is added, then Area is
        // installed, which clears every Custom flag.
        std::deque<std::string> first{name == "Currency" ? name : std::string("Length")};
        // Installs the starting category on its own, so that the change below is made before the
        // second install clears the flags.
        InstallCategories(categories(), first, programDir());
        if (name != "Length" && name != "Currency") {
            categories().AddCategory(name);
            categories().CategoryAt(categories().Count() - 1).AddUnit("a", "as", 1);
        }
        TCategory& target = categories().CategoryAt(categories().Count() - 1);
        // An empty std::function throws when it is called, so rows without a change have to be
        // skipped.
        if (row.change) row.change(target);
        std::deque<std::string> area{"Area"};
        InstallCategories(categories(), area, programDir());
        // The precondition of the whole test: with no Custom flag left, a question can come only
        // from comparing the contents with the catalogue.
        ASSERT_FALSE(categories().HasCustomUnits());
        // Area was installed last, so the target is the last but one. With Length and Area that is
        // 2 - 2 = 0; with Length, the user's category and Area it is 3 - 2 = 1.
        const int index = categories().Count() - 2;
        // Without a rate file the comparison builds Currency from the default one, elsewhere.
        if (name == "Currency") ASSERT_TRUE(QFile::remove(rateFile));
        startWithDialogs(index);
        boxes().yesNoAnswer = false;
        const int before = categories().Count();

        keyInCategories(Qt::Key_Delete);

        EXPECT_EQ(boxes().entries.size(), row.asked ? 1u : 0u) << boxes().lastText().toStdString();
        // target may be read only in the rows that ask: there the answer No has kept the category,
        // while in the others the object it refers to has been deleted.
        if (row.asked && !boxes().entries.empty()) {
            EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Warning);
            EXPECT_EQ(boxes().lastText(),
                      QStringLiteral("Delete the category \"%1\" with the units you added to it?")
                          .arg(fromAnsi(target.Name)));
        }
        EXPECT_EQ(categories().Count(), row.asked ? before : before - 1);
        // The comparison must leave the program directory alone, so the rate file removed above
        // may not reappear.
        EXPECT_FALSE(QFile::exists(rateFile));
    }
}

TEST_F(CommandsTest, NewCategoryIsListedLastAndTheSelectionStays) {
    for (Trigger trigger : {Trigger::Button, Trigger::Key}) {
        restart();
        addCategory("Length", {{"m", 1}});
        addCategory("Mass", {{"g", 1}});
        startWithDialogs(0);

        whenModal([this](QWidget* modal) {
            auto* dialog = qobject_cast<TFrmNewCategory*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
            // Cancelling is allowed here because Length and Mass exist already, unlike when the
            // only category has just been deleted. The unit dialog that follows still cannot be
            // cancelled, as a category may not be left without units.
            EXPECT_TRUE(dialog->BtnCancelAddCategory->isEnabled());
            QTest::keyClicks(dialog->EdtNewCategory, "Volume");
            addUnitWhenShown("l", false);
            QTest::mouseClick(dialog->BtnAddCategory, Qt::LeftButton);
        });
        if (trigger == Trigger::Button)
            clickTool(window().SpeedButton1);
        else
            keyInCategories(Qt::Key_Insert);

        EXPECT_EQ(categoryNames(), (QStringList{"Length", "Mass", "Volume"}));
        EXPECT_EQ(window().LBCategories->currentRow(), 0);
        EXPECT_EQ(shownSymbols(), "m");
    }
}

TEST_F(CommandsTest, DeletingTheEntryUnitKeepsTheQuantityInTheNeighbour) {
    struct Row {
        const char* what;
        std::vector<UnitSpec> units;
        int input;
        long double value;
        int deletedRow;
        QString shownAfter;
        QString entryAfter; // symbol of the entry unit afterwards
        QString valueText;  // in the value field
    };
    // The new value is the old one times the old factor, divided by the new one. 2 km becomes 2 *
    // 1000 / 1 = 2000 m, and 5 km becomes 5 * 1e6 / 1000 = 5000 m. The deleted unit is never the
    // default one, so no dialog opens.
    const std::vector<Row> rows = {
        {"last unit: the previous one takes the entry",
         {{"m", 1}, {"km", 1000}},
         1,
         2,
         1,
         "m",
         "m",
         "2000"},
        {"other unit: the next one takes the entry",
         {{"mm", 1}, {"km", 1e6L}, {"m", 1000}},
         1,
         5,
         1,
         "mm m",
         "m",
         "5000"},
        {"not the entry unit: nothing moves",
         {{"mm", 1}, {"km", 1e6L}, {"m", 1000}},
         2,
         3,
         1,
         "mm m",
         "m",
         "3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        TCategory& c = addCategory("Length", row.units);
        c.InputUnit = row.input;
        c.Value = row.value;
        startWithDialogs();
        clickRow(row.deletedRow);

        clickTool(window().SpeedButton4);

        EXPECT_EQ(shownSymbols(), row.shownAfter);
        // Compared by symbol, because the index may move while the unit stays the same: in the
        // last row m is at index 2 before km is deleted and at index 1 afterwards, and InputUnit
        // has to follow it.
        EXPECT_EQ(fromAnsi(c.UnitAt(c.InputUnit).Symbol), row.entryAfter);
        EXPECT_EQ(window().EntryValue->text(), row.valueText);
        EXPECT_EQ(valueOf(row.entryAfter), row.valueText);
    }
}

TEST_F(CommandsTest, DeletingTheDefaultUnitAsksForANewOneAndConversionsStay) {
    // 250 cm is 2.5 m or 0.0025 km. Once m is gone and km is the default unit, km has the factor 1
    // and cm 0.01 / 1000 = 0.00001, so 250 * 0.00001 still gives 0.0025.
    TCategory& c = addCategory("Length", {{"cm", 0.01L}, {"m", 1}, {"km", 1000}});
    c.InputUnit = 0;
    c.Value = 250;
    startWithDialogs();
    const QString cmBefore = valueOf("cm");
    const QString kmBefore = valueOf("km");
    clickRow(1);

    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmNewBaseUnit*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        // The list offers just the units that remain, cm and km, so row 1 is km.
        ASSERT_EQ(dialog->UnitList->count(), 2);
        // Needs the qualified name: inside a test body clickRow alone finds the fixture's own
        // method for the unit table, which hides the function for list widgets.
        test::clickRow(dialog->UnitList, 1);
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    });
    clickTool(window().SpeedButton4);

    EXPECT_EQ(c.DefaultUnit, 1);
    EXPECT_EQ(c.UnitAt(1).Factor, 1.0L);
    EXPECT_EQ(shownSymbols(), "cm km");
    EXPECT_EQ(valueOf("cm"), cmBefore);
    EXPECT_EQ(valueOf("km"), kmBefore);
    EXPECT_EQ(kmBefore, "0.0025");
}

TEST_F(CommandsTest, DeletingTheOnlyUnitAsksForANewDefaultUnit) {
    for (Trigger trigger : {Trigger::Button, Trigger::Key}) {
        restart();
        TCategory& c = addCategory("Length", {{"m", 1}});
        startWithDialogs();

        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFrmAddUnit*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
            // The label shows that the unit asked for becomes the default one. With nothing left
            // to convert from, the dialog for choosing among the remaining units would have an
            // empty list, so a new unit is requested instead.
            EXPECT_EQ(dialog->Label2->text(), "(This is the default unit for Length.)");
            EXPECT_FALSE(dialog->Button2->isEnabled());
            QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
            EXPECT_TRUE(dialog->isVisible());
            QTest::keyClicks(dialog->Edit1, "ft");
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        });
        if (trigger == Trigger::Button)
            clickTool(window().SpeedButton4);
        else
            keyInGrid(Qt::Key_Delete);

        // The category object stays the same and only its unit is replaced, so c can still be
        // read. The ASSERT protects UnitAt(0) on the next line.
        ASSERT_EQ(c.UnitCount(), 1);
        EXPECT_EQ(c.UnitAt(0).Symbol, "ft");
        EXPECT_EQ(c.DefaultUnit, 0);
        EXPECT_EQ(shownSymbols(), "ft");
    }
}

TEST_F(CommandsTest, HidingMovesTheHighlightToTheNearestVisibleUnit) {
    struct Row {
        const char* what;
        std::vector<UnitSpec> units;
        int highlightedRow;
        Trigger trigger;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString shownAfter;
        QString highlightedAfter;
    };
    // The third value marks a unit as hidden, and highlightedRow counts visible units only. Here A
    // and C are visible, so row 1 is C; below it there is only the hidden D, so the highlight goes
    // up past B to A. In middleCase row 1 is B, and the highlight goes down past C and D to E.
    const std::vector<UnitSpec> lastCase = {{"A", 1}, {"B", 2, true}, {"C", 3}, {"D", 4, true}};
    const std::vector<UnitSpec> middleCase = {
        {"A", 1}, {"B", 2}, {"C", 3, true}, {"D", 4, true}, {"E", 5}};
    const std::vector<Row> rows = {
        {"last row, upwards past a hidden unit", lastCase, 1, Trigger::Button, {}, {}, "A", "A"},
        {"middle row, downwards past hidden units",
         middleCase,
         1,
         Trigger::Button,
         {},
         {},
         "A E",
         "E"},
        {"Ctrl+Del", middleCase, 1, Trigger::Key, Qt::Key_Delete, Qt::ControlModifier, "A E", "E"},
        {"H", lastCase, 1, Trigger::Key, Qt::Key_H, {}, "A", "A"},
        {"first row", middleCase, 0, Trigger::Key, Qt::Key_H, {}, "B E", "B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        TCategory& c = addCategory("Length", row.units);
        startWithDialogs();
        clickRow(row.highlightedRow);

        if (row.trigger == Trigger::Button)
            clickTool(window().SpeedButton8);
        else
            keyInGrid(row.key, row.modifiers);

        EXPECT_EQ(shownSymbols(), row.shownAfter);
        EXPECT_EQ(highlightedSymbol(), row.highlightedAfter);
        // SelectedUnit indexes all units, hidden ones included, whereas the table counts visible
        // rows. After B is hidden in middleCase, E is in table row 1 but has the unit index 4.
        EXPECT_EQ(fromAnsi(c.UnitAt(c.SelectedUnit).Symbol), row.highlightedAfter);
    }
}

TEST_F(CommandsTest, TheLastVisibleUnitCannotBeHidden) {
    TCategory& c = addCategory("Length", {{"A", 1}, {"B", 2, true}});
    startWithDialogs();
    EXPECT_FALSE(window().SpeedButton8->isEnabled());

    // The disabled button covers the mouse only. The short-cuts do not pass through it, so they
    // have to refuse the command themselves; both of them are tried.
    clickTool(window().SpeedButton8);
    keyInGrid(Qt::Key_Delete, Qt::ControlModifier);
    keyInGrid(Qt::Key_H);

    EXPECT_FALSE(c.UnitAt(0).Hidden);
    EXPECT_EQ(shownSymbols(), "A");
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
}

TEST_F(CommandsTest, SetDefaultUnitOnlyForAnotherUnitAndConversionsStay) {
    struct Row {
        int highlightedRow;
        Trigger trigger;
        bool buttonEnabled;
        int defaultAfter;
    };
    // m is the default unit at the start, so row 0 has nothing to change and the button is off.
    // For km the factors become 1 for km and 0.001 for m, and 3 m is still shown as 0.003 km and
    // 300 cm.
    const std::vector<Row> rows = {
        {0, Trigger::Key, false, 0},
        {0, Trigger::Button, false, 0},
        {1, Trigger::Key, true, 1},
        {2, Trigger::Button, true, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.highlightedRow);
        restart();
        TCategory& c = addCategory("Length", {{"m", 1}, {"km", 1000}, {"cm", 0.01L}});
        c.Value = 3;
        startWithDialogs();
        clickRow(row.highlightedRow);
        const QString kmBefore = valueOf("km");
        const QString cmBefore = valueOf("cm");
        EXPECT_EQ(window().SpeedButton5->isEnabled(), row.buttonEnabled);
        // The result is dropped on purpose: the call discards the rebuilds caused by the start and
        // the click, so that the next one counts those of the command alone.
        takeRebuilds();

        if (row.trigger == Trigger::Button)
            clickTool(window().SpeedButton5);
        else
            keyInGrid(Qt::Key_D, Qt::ControlModifier);

        EXPECT_EQ(takeRebuilds() > 0, row.buttonEnabled) << "a command that does nothing rebuilds";
        EXPECT_EQ(c.DefaultUnit, row.defaultAfter);
        EXPECT_EQ(c.UnitAt(row.defaultAfter).Factor, 1.0L);
        EXPECT_EQ(valueOf("km"), kmBefore);
        EXPECT_EQ(valueOf("cm"), cmBefore);
        // Off in every row, since the highlighted unit is now the default one, whether it was so
        // before or has just been made so.
        EXPECT_FALSE(window().SpeedButton5->isEnabled());
    }
}

TEST_F(CommandsTest, ShowHiddenUnitsMakesTheChosenOnesVisible) {
    for (Trigger trigger : {Trigger::Button, Trigger::Key}) {
        restart();
        TCategory& c = addCategory("Length", {{"A", 1}, {"B", 2, true}, {"C", 3, true}});
        startWithDialogs();
        EXPECT_TRUE(window().SpeedButton9->isEnabled());

        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmShowHidden*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
            // Only the hidden units B and C are listed, so row 1 is C. B stays hidden, which is
            // why the button must still be enabled at the end.
            ASSERT_EQ(dialog->UnitList->count(), 2);
            test::clickRow(dialog->UnitList, 1);
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        });
        if (trigger == Trigger::Button)
            clickTool(window().SpeedButton9);
        else
            keyInGrid(Qt::Key_Insert, Qt::ControlModifier);

        EXPECT_EQ(shownSymbols(), "A C");
        EXPECT_TRUE(c.UnitAt(1).Hidden);
        EXPECT_TRUE(window().SpeedButton9->isEnabled());
    }
}

// OK waits for a choice in the list however the dialog was opened. Ctrl+Ins is pressed in the
// table and opens the dialog at once; the window system then hands the release of both keys
// to the window that is active by then, the dialog, whose list has the focus.
TEST_F(CommandsTest, ShowHiddenUnitsOpensWithOkOffByKeyOrButton) {
    for (Trigger trigger : {Trigger::Button, Trigger::Key}) {
        SCOPED_TRACE(trigger == Trigger::Key ? "Ctrl+Ins" : "button");
        restart();
        addCategory("Length", {{"A", 1}, {"B", 2, true}, {"C", 3, true}});
        startWithDialogs();

        // Without this flag the test would pass even if no dialog had opened, because all the
        // other checks on it are inside the handler.
        bool shown = false;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmShowHidden*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
            shown = true;
            // The keys below are sent to the window and not to a widget, and the window passes
            // them on to whatever has the focus. That has to be the list, or the check would say
            // nothing about it.
            ASSERT_EQ(QApplication::focusWidget(), dialog->UnitList);
            if (trigger == Trigger::Key) {
                QTest::keyRelease(dialog->windowHandle(), Qt::Key_Insert, Qt::ControlModifier);
                QTest::keyRelease(dialog->windowHandle(), Qt::Key_Control);
            }
            EXPECT_FALSE(dialog->Button1->isEnabled());
            // A key pressed in the list is a choice there.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Down);
            EXPECT_TRUE(dialog->Button1->isEnabled());
            QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        });
        if (trigger == Trigger::Button) {
            clickTool(window().SpeedButton9);
        } else {
            // The keys are pressed by hand and without a release, since the releases have to
            // arrive in the dialog that the second press opens. The handler above sends them
            // there.
            activate();
            moveFocus(window().Grid2);
            QTest::keyPress(window().Grid2, Qt::Key_Control);
            QTest::keyPress(window().Grid2, Qt::Key_Insert, Qt::ControlModifier);
        }
        EXPECT_TRUE(shown);
        EXPECT_EQ(shownSymbols(), "A");
    }
}

TEST_F(CommandsTest, ShowUnitsShortCutDoesNothingWithoutHiddenUnits) {
    addCategory("Length", {{"A", 1}, {"B", 2}});
    startWithDialogs();
    EXPECT_FALSE(window().SpeedButton9->isEnabled());

    keyInGrid(Qt::Key_Insert, Qt::ControlModifier); // a dialog here would be reported stray

    EXPECT_EQ(shownSymbols(), "A B");
}

TEST_F(CommandsTest, UnitCommandsAreOffOnlyForTheCategoryNamedExactlyTemperature) {
    struct Row {
        const char* name;
        bool available;
    };
    for (const Row& row : {Row{"Temperature", false}, Row{"temperature", true}}) {
        SCOPED_TRACE(row.name);
        restart();
        // The names differ only in the case of the first letter. F has the factor 1 and is the
        // default unit, so deleting C in the first row does not ask for a new default.
        TCategory& c = addCategory(row.name, {{"C", 2}, {"F", 1}, {"K", 3}});
        startWithDialogs();
        EXPECT_EQ(window().SpeedButton3->isEnabled(), row.available);
        EXPECT_EQ(window().SpeedButton4->isEnabled(), row.available);

        // Registered only when a dialog is expected. For Temperature both keys must do nothing, so
        // there would be no dialog to handle.
        if (row.available) addUnitWhenShown("R", true);
        keyInGrid(Qt::Key_Insert);
        keyInGrid(Qt::Key_Delete); // the first row, C

        EXPECT_EQ(shownSymbols(), row.available ? "F K R" : "C F K");
        // Three units in both cases: Temperature is untouched, while the other category gains R
        // and loses C. The symbols checked above tell the two apart.
        EXPECT_EQ(c.UnitCount(), 3);
    }
}

TEST_F(CommandsTest, InstallWarningTextDependsOnCustomUnitsAndCancelChangesNothing) {
    const QString customText =
        "If you add any categories that had been previously installed, they will be restored to "
        "their default settings, destroying any custom units in the particular category, "
        "restoring all deleted built-in units, and unhiding any hidden units.\n\nPress OK to "
        "install or reinstall desired built-in categories.";
    const QString plainText =
        "If you add any categories that had been previously installed, all deleted units in the "
        "reinstalled categories will be restored; all hidden units will become visible.\n\nPress "
        "OK to install or reinstall desired built-in categories.";
    for (bool custom : {true, false}) {
        SCOPED_TRACE(custom);
        restart();
        TCategory& c = addCategory("Length", {{"m", 1}, {"km", 1000}});
        // The flags of the units alone choose between the two texts; the units themselves are the
        // same in both runs.
        for (int i = 0; i < c.UnitCount(); ++i)
            c.UnitAt(i).Custom = custom;
        startWithDialogs();
        // Moved away from the corner of the screen, so that the move made for the install dialog
        // would show up in the geometry if it happened before the warning was confirmed.
        window().move(40, 30);
        const QRect before = window().frameGeometry();
        boxes().warningAnswer = false;
        takeRebuilds();

        clickTool(window().SpeedButton6); // a dialog here would be reported stray

        EXPECT_EQ(takeRebuilds(), 0);
        ASSERT_EQ(boxes().entries.size(), 1u);
        EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Warning);
        EXPECT_EQ(boxes().entries[0].caption, "Warning");
        EXPECT_EQ(boxes().entries[0].text, custom ? customText : plainText);
        EXPECT_EQ(window().frameGeometry(), before);
        EXPECT_EQ(categoryNames(), QStringList{"Length"});
    }
}

TEST_F(CommandsTest, InstallMovesTheWindowBesideTheDialogAndRestoresItAfterwards) {
    addCategory("Length", {{"m", 1}});
    startWithDialogs();
    window().move(40, 30);
    window().resize(640, 300);
    // Lets the move and the new size take effect before the geometry is recorded; otherwise the
    // comparison at the end could be made with outdated values.
    QCoreApplication::processEvents();
    const QRect before = window().frameGeometry();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    QRect during;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmInstallCat*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        // Has to be read while the dialog is open, because the window is back in its old place by
        // the time clickTool returns.
        during = window().frameGeometry();
        // Looked up by name, so the test does not depend on where the catalogue lists Mass.
        const auto found = dialog->CatList->findItems("Mass", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        test::clickRow(dialog->CatList, dialog->CatList->row(found[0]));
        QTest::mouseClick(dialog->btnAdd, Qt::LeftButton);
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    });
    clickTool(window().SpeedButton6);

    EXPECT_EQ(during.topLeft(), screen.topLeft());
    EXPECT_EQ(during.height(), screen.height());
    // The window keeps its minimum client width of 310 when half the screen less 126 is
    // narrower.
    const int frameWidth = before.width() - window().width();
    // On a screen 1920 wide this is 960 - 126 = 834. On one 800 wide, 400 - 126 = 274 is below the
    // minimum, so the width is 310 plus the frame.
    EXPECT_EQ(during.width(), std::max(screen.width() / 2 - 126, 310 + frameWidth));
    EXPECT_EQ(window().frameGeometry(), before);
    EXPECT_EQ(categoryNames(), (QStringList{"Length", "Mass"}));
}

// Number of page objects of a PDF file, and the pixel size of its one image.
struct PdfFacts {
    int pages = 0;
    QSize image;
};

// Searches the raw bytes of the file with patterns instead of parsing it. If the file cannot be
// opened, it returns 0 pages and an invalid size, which the checks on the result then report.
PdfFacts readPdf(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Latin-1 turns each byte into exactly one character, so binary streams in the file cannot
    // upset the conversion.
    const QString text = QString::fromLatin1(file.readAll());
    PdfFacts facts;
    // The lookahead leaves out /Type /Pages, the node of the page tree, which would otherwise be
    // counted as one more page.
    facts.pages = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    // Finds the first image only and expects its width to come before its height. The dot has to
    // match line breaks too, as the entries may be on separate lines.
    const QRegularExpression image(
        QStringLiteral("/Subtype\\s*/Image.*?/Width\\s+(\\d+).*?/Height\\s+(\\d+)"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = image.match(text);
    if (match.hasMatch()) facts.image = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return facts;
}

TEST_F(CommandsTest, PrintPutsThePictureOfTheWindowOnOnePageAtItsScreenSize) {
    addCategory("Length", {{"m", 1}, {"km", 1000}});
    startWithDialogs();
    const QString fileName = QString::fromStdString(programDir()) + "print.pdf";
    PdfPrintTarget pdf(fileName, 300);
    window().PrintTarget = &pdf;

    clickTool(window().SpeedButton10);

    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
    const PdfFacts facts = readPdf(fileName);
    EXPECT_EQ(facts.pages, 1);
    // The picture is made of device pixels, so the logical window size is multiplied by the pixel
    // ratio; at a ratio of 2 a window 640 wide gives 1280 pixels.
    const QSize client = window().size() * window().devicePixelRatio();
    EXPECT_EQ(facts.image, client);
    const qreal dpiX = window().logicalDpiX() * window().devicePixelRatio();
    const qreal dpiY = window().logicalDpiY() * window().devicePixelRatio();
    // Screen size means pixels / screen dpi * printer dpi. With 96 dpi and a ratio of 1, 640
    // pixels take 640 * 300 / 96 = 2000 dots; with a ratio of 2 it is 1280 * 300 / 192, again
    // 2000.
    EXPECT_EQ(pdf.lastPlacement(),
              QRectF(0, 0, client.width() * 300 / dpiX, client.height() * 300 / dpiY));
}

TEST_F(CommandsTest, PrintWithoutADefaultPrinterReportsItAndPrintsNothing) {
    // The error can be provoked only where no default printer exists. Elsewhere the click would
    // send a real page to it, so the test has to be skipped before the command is fired.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    addCategory("Length", {{"m", 1}});
    startWithDialogs();

    clickTool(window().SpeedButton10);

    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
    EXPECT_EQ(boxes().entries[0].text, "No default printer is set up.");
}

} // namespace
} // namespace quantix
