// The main window's frame and conversion table, driven with real events.

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/Printing.h"
#include "platform/gui/Settings.h"
#include "tests/support/ClickRow.h"
#include "tests/support/TouchProgram.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "tests/ui/main/StatusPanels.h"
#include "ui/dialogs/AddCat.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/UnHide.h"
#include "ui/main/AboutBox.h"
#include "ui/main/FrmMain.h"
#include "ui/widgets/DataEdit.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quantix {
namespace {

using test::UnitSpec;
using test::touchCommand;
using test::waitForFile;

// Drives the program's main window with synthetic mouse and key events and compares the result
// with expected pixels, texts and model values. A test fills the catalogue with addLength or
// addCategory, or prepares m_library and the settings, and then calls start, after which window()
// gives the frame and categories() the model behind it. Tests that run a table of cases on fresh
// windows call restart at the head of each case. Message boxes are collected in boxes(), so a test
// can count them, and a handler for a modal dialog is registered with whenModal before the click
// that opens it. Unit factors are relative: a value times the entry unit's factor, divided by the
// row's factor, gives the cell.
class FrmMainTest : public test::MainWindowTest {};

// ---------------------------------------------------------------------------------------------
// Frame

TEST_F(FrmMainTest, LayoutAtTheDesignWidth) {
    addLength();
    start();
    TFrmMain& w = window();
    // These three sizes are the base of all the positions below, so a mismatch ends the test here
    // and does not bring a failure for each row as well.
    ASSERT_EQ(w.Client->width(), 604);
    ASSERT_EQ(w.Client->height(), 275);
    ASSERT_EQ(w.LBCategories->width(), 97);

    struct Row {
        const char* name;
        QWidget* widget;
        int left, width;
    };
    // The numbers interlock across the width: list 97 + splitter 8 = 105, where the table starts,
    // and 105 + 499 = 604, the client's right edge. The entry fields are 8 pixels apart: 105 + 205
    // + 8 = 318, then 318 + 205 + 8 = 531. The precision field and its arrows share the 73 pixels
    // of their label, 57 + 16.
    const std::vector<Row> rows = {
        {"Splitter1", w.Splitter1, 97, 8},
        {"Grid2", w.Grid2, 105, 499},
        {"LblUnitGrid2", w.LblUnitGrid2, 105, 200},
        {"LblConv", w.LblConv, 305, 301},
        {"Label1", w.Label1, 105, 205},
        {"EntryValue", w.EntryValue, 105, 205},
        {"Label2", w.Label2, 318, 205},
        {"EntryUnit", w.EntryUnit, 318, 205},
        {"Label3", w.Label3, 531, 73},
        {"EntryPrecision", w.EntryPrecision, 531, 57},
        {"PrecisionAdjust", w.PrecisionAdjust, 588, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.widget->x(), row.left);
        EXPECT_EQ(row.widget->width(), row.width);
    }
    // The two columns fill the table without a gap, 198 + 301 = 499, so there is no room left for
    // a scroll bar beside them.
    EXPECT_EQ(w.Grid2->columnWidth(0), 198);
    EXPECT_EQ(w.Grid2->columnWidth(1), 301);
    EXPECT_EQ(w.Grid2->y(), 87);
    // The table ends where the status bar begins, at 275 - 19 = 256.
    EXPECT_EQ(w.Grid2->y() + w.Grid2->height(), 275 - 19);
    EXPECT_EQ(w.sbMain->geometry(), QRect(0, 256, 604, 19));
    EXPECT_EQ(w.StatusLinePanel->width(), 240);
    EXPECT_EQ(w.PackagePanel->width(), 120);
    EXPECT_EQ(w.SelectPak->y(), 6);
    // The selector is checked by its right edge because its left one depends on the buttons before
    // it; it reaches to the end of the client area.
    EXPECT_EQ(w.SelectPak->x() + w.SelectPak->width(), 604);
}

// The table reads the units when it draws; changed behind it before the next rebuild (as while
// a dialog is open), it shows the units as they are and nothing for a unit or category gone.
TEST_F(FrmMainTest, TableDrawnAfterTheCategoryChangedBehindIt) {
    addLength(); // ft, m, km
    start();
    TFrmMain& w = window();
    ASSERT_EQ(w.Grid2->cellText(2, 0), "km (kilometers)");
    // Deletes km straight in the model, without telling the window. The table still has its third
    // row, whose index 2 now names no unit.
    categories().CategoryAt(0).DeleteUnit(2);
    // Grabbing paints the table at once, so the drawing code itself meets the index that is gone;
    // reading the cells alone would not go through it.
    static_cast<void>(w.Grid2->grab());
    EXPECT_EQ(w.Grid2->cellText(0, 0), "ft (feet)");
    EXPECT_EQ(w.Grid2->cellText(2, 0), "");
    EXPECT_EQ(w.Grid2->cellText(2, 1), "");
    EXPECT_EQ(w.EntryUnit->itemText(2), "");

    // Now the category index held by the window is out of range too, not just a unit index, and
    // the cells and the unit selector must both cope with that.
    categories().DeleteCategory(0);
    static_cast<void>(w.Grid2->grab());
    EXPECT_EQ(w.Grid2->cellText(0, 0), "");
    EXPECT_EQ(w.Grid2->cellText(0, 1), "");
    EXPECT_EQ(w.EntryUnit->itemText(0), "");
}

// Walks along the tool bar from the first button and adds up the expected left edges. Measured
// from that button, the calculator's place is 12 * 25 + 3 * 5 = 315. With a calculator the rate
// button stands at 340, the find button at 365 and the selector at 395; without one they are at
// 315, 340 and 365.
TEST_F(FrmMainTest, ToolBarButtonsAndThePlaceOfThePackageSelector) {
    for (bool withCalculator : {false, true}) {
        SCOPED_TRACE(withCalculator);
        restart();
        // The setting has to be in place before start, as the window takes its calculator command
        // from it while it is being set up.
        if (withCalculator) settings()->setValue("Default", "gnome-calculator --mode=basic");
        addLength();
        start();
        TFrmMain& w = window();

        const std::vector<QAction*> buttons = {
            w.SpeedButton1, w.SpeedButton2,  w.SpeedButton3,  w.SpeedButton4, w.SpeedButton5,
            w.SpeedButton8, w.SpeedButton9,  w.SpeedButton10, w.SpeedButton7, w.SpeedButton12,
            w.SpeedButton6, w.SpeedButton11, w.sbtnCalc};
        // Spacers of 5 pixels after the 2nd, 8th and 12th button.
        int expectedLeft = toolButtonRect(w.SpeedButton1).x();
        // Stops one short of the end: the calculator button, last in the list, may be hidden and
        // then has no rectangle to compare. After the loop expectedLeft holds the place where it
        // belongs.
        for (std::size_t i = 0; i + 1 < buttons.size(); ++i) {
            SCOPED_TRACE(buttons[i]->toolTip().toStdString());
            const QRect r = toolButtonRect(buttons[i]);
            EXPECT_EQ(r.size(), QSize(25, 25));
            EXPECT_EQ(r.x(), expectedLeft);
            // The index counts from 0, so 1, 7 and 11 are the 2nd, 8th and 12th button. After the
            // second one, for example, the next left edge is 25 + 5 pixels further on.
            expectedLeft += 25 + (i == 1 || i == 7 || i == 11 ? 5 : 0);
        }
        QWidget* calc = w.ToolBar1->widgetForAction(w.sbtnCalc);
        EXPECT_EQ(calc->isVisible(), withCalculator);
        EXPECT_EQ(w.CalculatorPath.isEmpty(), !withCalculator);
        // The calculator button's place, whether it is shown or not.
        const int calcLeft = expectedLeft;
        // The rate button follows the calculator's or takes its place; the find button and the
        // selector follow.
        const int ratesLeft = withCalculator ? calcLeft + 25 : calcLeft;
        EXPECT_EQ(toolButtonRect(w.SpeedButton13).x(), ratesLeft);
        EXPECT_EQ(toolButtonRect(w.SpeedButton13).size(), QSize(25, 25));
        const int findLeft = ratesLeft + 25;
        // The gap of 5 pixels before the selector is there just when the calculator button is
        // shown; otherwise the selector touches the find button.
        EXPECT_EQ(w.SelectPak->x(), withCalculator ? findLeft + 25 + 5 : findLeft + 25);
        if (withCalculator) {
            EXPECT_EQ(toolButtonRect(w.sbtnCalc).x(), calcLeft);
        }
    }
}

// The modal widget as a D; a failure when it is another (the watchdog then closes it).
template <typename D>
D* modalAs(QWidget* modal) {
    // qobject_cast gives null for a dialog of another class. The expectation records that and lets
    // the function go on, so callers must test the pointer before they use it.
    auto* dialog = qobject_cast<D*>(modal);
    EXPECT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    return dialog;
}

// Each tool button, enabled, runs the command its hint names.
TEST_F(FrmMainTest, EachToolButtonRunsTheCommandItsHintNames) {
    // In the program folder of the row's own start.
    QString marker;
    // Like the marker and the category pointer, this is declared outside the loop and captured by
    // reference: the rows are built once, while the values are set anew after each restart. A
    // capture by value would keep the empty strings and the null pointer.
    QString printFile;
    const TCategory* length = nullptr;
    struct Row {
        // A pointer to member, not the action itself, because the window does not exist yet when
        // the rows are built and is a different one for each row.
        QAction* TFrmMain::*button;
        QString hint;
        // Left empty for a command that opens no dialog; the loop uses this to decide whether to
        // register a handler.
        std::function<void(QWidget*)> closeDialog; // of the dialog the button opens
        std::function<void()> check;               // after the click
    };
    // The checks lean on the state set up in the loop: Length is the category shown and ft its
    // highlighted unit. Deleting the category therefore leaves Mass, and deleting the unit leaves
    // m and km. For the commands with a dialog, the handler backs out and the check shows that the
    // data stayed as they were.
    const std::vector<Row> rows = {
        {&TFrmMain::SpeedButton1, "New Category",
         [](QWidget* m) {
             if (auto* d = modalAs<TFrmNewCategory>(m))
                 QTest::mouseClick(d->BtnCancelAddCategory, Qt::LeftButton);
         },
         [&] { EXPECT_EQ(categoryNames(), (QStringList{"Length", "Mass"})); }},
        {&TFrmMain::SpeedButton2, "Delete Category", {},
         [&] { EXPECT_EQ(categoryNames(), QStringList{"Mass"}); }},
        {&TFrmMain::SpeedButton3, "New Unit",
         [](QWidget* m) {
             if (auto* d = modalAs<TFrmAddUnit>(m)) QTest::mouseClick(d->Button2, Qt::LeftButton);
         },
         [&] { EXPECT_EQ(shownSymbols(), "ft m km"); }},
        {&TFrmMain::SpeedButton4, "Delete Unit", {},
         [&] { EXPECT_EQ(shownSymbols(), "m km"); }},
        {&TFrmMain::SpeedButton5, "Set as Default Unit", {},
         [&] { EXPECT_EQ(length->DefaultUnit, 0); }},
        {&TFrmMain::SpeedButton8, "Hide Unit", {},
         [&] {
             // Looks at the model as well as the table: the unit must still exist with its flag
             // set, since a deleted unit would leave the same symbols on show.
             EXPECT_TRUE(length->UnitAt(0).Hidden);
             EXPECT_EQ(shownSymbols(), "m km");
         }},
        {&TFrmMain::SpeedButton9, "Show Hidden Units",
         [](QWidget* m) {
             if (auto* d = modalAs<TfrmShowHidden>(m))
                 QTest::mouseClick(d->Button2, Qt::LeftButton);
         },
         [&] { EXPECT_EQ(shownSymbols(), "ft m km"); }},
        {&TFrmMain::SpeedButton10, "Print Units", {},
         [&] {
             EXPECT_TRUE(QFile::exists(printFile));
             EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
         }},
        {&TFrmMain::SpeedButton7, "Change Number Format", {},
         [&] { EXPECT_TRUE(window().ExponentFormat); }},
        {&TFrmMain::SpeedButton12, "Hide Unit Definitions", {},
         [&] {
             EXPECT_FALSE(window().ShowDefinitions);
             // With definitions off the first column holds the bare symbol, "ft" where it had "ft
             // (feet)".
             EXPECT_EQ(column(0), (QStringList{"ft", "m", "km"}));
         }},
        {&TFrmMain::SpeedButton6, "Install Built-In Categories", {},
         [&] {
             // Answered No: the warning is all that happens.
             ASSERT_EQ(boxes().entries.size(), 1u);
             // The answer to this box was set to No before the click. Had the command gone on,
             // further boxes or dialogs could follow, so the count of one is checked first.
             EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Warning);
         }},
        {&TFrmMain::SpeedButton11, "About Quantix",
         [](QWidget* m) {
             if (auto* d = modalAs<TfrmAbout>(m)) d->accept();
         },
         {}},
        {&TFrmMain::sbtnCalc, "Open Calculator (F12)", {},
         [&] {
             EXPECT_TRUE(waitForFile(marker));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hint.toStdString());
        // Several of the commands change or delete data, so a row can't build on the state that
        // the row before it left behind.
        restart();
        // The paths are taken after the restart, because they lie in the folder that belongs to
        // this start.
        marker = QString::fromStdString(programDir()) + "calc ran";
        printFile = QString::fromStdString(programDir()) + "print.pdf";
        settings()->setValue("Default", touchCommand(marker));
        // ft is highlighted and not the default unit; mi is hidden. Built-in units only, so that
        // deleting the category asks nothing.
        length = &markInstalled(addCategory("Length", {{"ft", "feet", 0.3048L},
                                                       {"m", "meters", 1},
                                                       {"km", "kilometers", 1000},
                                                       {"mi", "miles, statute", 1609.344L, true}}));
        addCategory("Mass", {{"g", "grams", 1}});
        startWithDialogs();
        PdfPrintTarget pdf(printFile);
        // The window holds a plain pointer to an object that lives for this pass of the loop; it
        // is set back to null at the end of the pass, before the object is destroyed.
        window().PrintTarget = &pdf;
        boxes().warningAnswer = false;
        // Set by the handler. Without it, a button that opened nothing would pass unnoticed, as
        // the expectations inside the handler would not run at all.
        bool opened = false;
        if (row.closeDialog) {
            // Has to be registered before the click: a modal dialog runs its own event loop, and
            // the click does not return until something has closed it.
            whenModal([&](QWidget* modal) {
                opened = true;
                row.closeDialog(modal);
            });
        }
        QAction* action = window().*row.button;

        // The hint names the key after the command (ReadabilityTest).
        EXPECT_TRUE(action->toolTip().startsWith(row.hint)) << action->toolTip().toStdString();
        // The button shows an icon in place of a text, so a null icon would leave a blank square.
        EXPECT_FALSE(action->icon().isNull());
        ASSERT_TRUE(action->isEnabled());
        clickTool(action);
        EXPECT_EQ(opened, bool(row.closeDialog));
        // A row may have no check, as the About row does, and calling an empty std::function
        // throws.
        if (row.check) row.check();
        window().PrintTarget = nullptr;
    }
    // These two do not depend on a command, so they are checked once, on the window of the last
    // row.
    EXPECT_EQ(window().SelectPak->toolTip(), "Choose a Package");
    EXPECT_EQ(window().windowTitle(), "Quantix");
}

// Stores values of several types under the key that holds the calculator's command line and reads
// them back through CalculatorCommandLine. Text comes back unchanged; a missing key or a value of
// another type must give an empty string, which the window treats as no calculator.
TEST_F(FrmMainTest, CalculatorSettingThatIsNoStringCountsAsNone) {
    struct Row {
        const char* name;
        QVariant value;
        QString expected;
    };
    // An invalid QVariant stands for a key that is not there. The list has two entries on purpose
    // of the check: QVariant turns a list of exactly one string into that string, which would then
    // count as text.
    const std::vector<Row> rows = {
        {"missing", QVariant(), ""},
        {"text", QString("xcalc -geometry 200x300"), "xcalc -geometry 200x300"},
        {"list", QStringList{"a", "b"}, ""},
        {"rectangle", QRect(1, 2, 3, 4), ""},
        {"binary", QByteArray("\x01\x02", 2), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = settings();
        s->clear();
        if (row.value.isValid()) s->setValue("Default", row.value);
        // Writes the value out at once, so that the function reads what was stored and not what an
        // earlier row left.
        s->sync();
        EXPECT_EQ(CalculatorCommandLine(), row.expected);
    }
}

// Follows the way from the setting through the button to a started process. The command creates a
// file, and that file is the proof that it ran; the process works on its own after the click,
// hence the wait.
TEST_F(FrmMainTest, CalculatorButtonStartsTheCommandLine) {
    const QString marker = QString::fromStdString(programDir()) + "calc ran";
    settings()->setValue("Default", touchCommand(marker));
    addLength();
    start();
    QTest::mouseClick(window().ToolBar1->widgetForAction(window().sbtnCalc), Qt::LeftButton);
    EXPECT_TRUE(waitForFile(marker));
}

TEST_F(FrmMainTest, ClientAreaNeverSmallerThanTheMinimum) {
    addLength();
    start();
    // Asks for less than the minimum in both directions. The events are processed next so that the
    // layout has settled before it is measured.
    window().resize(200, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window().Client->size(), QSize(310, 147));
    // Everything right of the list still fits.
    EXPECT_EQ(window().Grid2->x() + window().Grid2->width(), 310);
    // At the minimum width the buttons use up the tool bar, and the selector gives way down to a
    // single pixel instead of pushing the window wider.
    EXPECT_EQ(window().SelectPak->width(), 1);
}

// Drags the splitter to a width below the lower limit, one between the limits and one above the
// upper limit. With a client width of 604 the rows ask for 30, 150 and 504 pixels and get 60, 150
// and 484, so at least 120 pixels remain beside the list.
TEST_F(FrmMainTest, SplitterKeepsTheListBetweenItsLimits) {
    addLength();
    start();
    TFrmMain& w = window();
    struct Row {
        int targetWidth;
        int expected;
    };
    const int cw = w.Client->width();
    const std::vector<Row> rows = {{30, 60}, {150, 150}, {cw - 100, cw - 120}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.targetWidth);
        // The pointer moves on the screen; the handle follows it as far as it may.
        const QPoint grip(4, 10);
        // Works out the goal in screen coordinates from the list's present width, which the
        // previous row has changed. The first row moves by 30 - 97 = -67 pixels, the second by 150
        // - 60 = 90.
        const QPoint target =
            w.Splitter1->mapToGlobal(grip) + QPoint(row.targetWidth - w.LBCategories->width(), 0);
        QTest::mousePress(w.Splitter1, Qt::LeftButton, {}, grip);
        QTest::mouseMove(w.Splitter1, w.Splitter1->mapFromGlobal(target));
        // The goal is mapped again here because the splitter has moved since the last event: the
        // same point on the screen now has other coordinates within it.
        QTest::mouseRelease(w.Splitter1, Qt::LeftButton, {}, w.Splitter1->mapFromGlobal(target));
        EXPECT_EQ(w.LBCategories->width(), row.expected);
        EXPECT_EQ(w.Splitter1->x(), row.expected);
        // The table follows the splitter's 8 pixels, and its right edge stays at the client's
        // edge, so it takes up just what the list gives or gives back.
        EXPECT_EQ(w.Grid2->x(), row.expected + 8);
        EXPECT_EQ(w.Grid2->x() + w.Grid2->width(), cw);
    }
}

TEST_F(FrmMainTest, TabOrderAndLabelAccelerators) {
    addLength();
    start();
    TFrmMain& w = window();
    // The category list has the focus at the start. The Tab order below depends on that, since its
    // first step leaves from there.
    EXPECT_EQ(QApplication::focusWidget(), w.LBCategories);

    // A closed circle: six Tabs lead back to the list where the walk began. The package selector
    // is part of it, though no accelerator below leads there.
    const std::vector<QWidget*> order = {w.EntryValue, w.EntryUnit, w.EntryPrecision,
                                         w.Grid2,      w.SelectPak, w.LBCategories};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }

    const std::vector<std::pair<Qt::Key, QWidget*>> accelerators = {{Qt::Key_E, w.EntryValue},
                                                                    {Qt::Key_S, w.EntryUnit},
                                                                    {Qt::Key_P, w.EntryPrecision},
                                                                    {Qt::Key_U, w.Grid2},
                                                                    {Qt::Key_C, w.LBCategories}};
    for (const auto& [key, target] : accelerators) {
        // Sent to whatever has the focus at that moment, so the accelerator must work from the
        // control the previous step moved to, not from one fixed place.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), target) << target->objectName().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Short-cuts

TEST_F(FrmMainTest, MenuLettersWorkOnEveryControlThatNamesTheMenu) {
    addLength();
    start();
    TFrmMain& w = window();
    const std::vector<QWidget*> owners = {w.LBCategories, w.Grid2, w.EntryUnit, w.EntryPrecision,
                                          w.SelectPak};
    for (QWidget* owner : owners) {
        SCOPED_TRACE(owner->objectName().toStdString());
        moveFocus(owner);
        const bool exponent = w.ExponentFormat;
        QTest::keyClick(owner, Qt::Key_N);
        EXPECT_EQ(w.ExponentFormat, !exponent);
        const bool definitions = w.ShowDefinitions;
        QTest::keyClick(owner, Qt::Key_D);
        EXPECT_EQ(w.ShowDefinitions, !definitions);
        QTest::keyClick(owner, Qt::Key_T);
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The second T takes the window off the top again, so the next control starts from the
        // same state and the command is seen to work both ways.
        QTest::keyClick(owner, Qt::Key_T);
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
}

TEST_F(FrmMainTest, F12OpensTheCalculatorFromEveryControl) {
    const QString marker = QString::fromStdString(programDir()) + "calc ran";
    settings()->setValue("Default", touchCommand(marker));
    addLength();
    start();
    TFrmMain& w = window();
    const std::vector<QWidget*> controls = {w.LBCategories, w.EntryValue,     w.EntryUnit,
                                            w.Grid2,        w.EntryPrecision, w.SelectPak};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        // Removes the file left by the control before; otherwise the wait below would succeed
        // without the calculator having started.
        QFile::remove(marker);
        moveFocus(control);
        QTest::keyClick(control, Qt::Key_F12);
        EXPECT_TRUE(waitForFile(marker));
    }
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
}

// A key names one command wherever it is pressed: no two of the window's commands share one,
// and no control's own short-cut takes one of theirs.
TEST_F(FrmMainTest, EveryKeyNamesOneCommand) {
    // A calculator is configured so that its command is in use like the others while the keys are
    // collected.
    settings()->setValue("Default", "xcalc");
    addLength();
    start();
    std::vector<QAction*> commands;
    std::map<QString, QString> taken; // key -> command
    for (QAction* action : window().ToolBar1->actions()) {
        // Commands without a key would all have the empty text as their key and be reported as
        // sharing it.
        if (action->shortcut().isEmpty()) continue;
        const QString key = action->shortcut().toString();
        // emplace does not replace an entry that exists but returns false, so the map keeps the
        // first command with a key and the message can name both.
        EXPECT_TRUE(taken.emplace(key, action->text()).second)
            << key.toStdString() << ": " << action->text().toStdString() << " and "
            << taken[key].toStdString();
    }
    // Guards the test itself: if the short-cuts were no longer found on the tool bar, the map
    // would be empty and the comparisons below could not fail.
    EXPECT_EQ(taken.size(), 8u);
    for (QWidget* w : window().findChildren<QWidget*>()) {
        // The tool bar and its buttons carry the very actions collected above, so they would be
        // reported as clashing with themselves.
        if (w == window().ToolBar1 || w->parentWidget() == window().ToolBar1) continue;
        for (QAction* action : w->actions()) {
            // An action without a short-cut gives an empty text here. No command was stored under
            // that, so it counts as free.
            const QString key = action->shortcut().toString();
            EXPECT_EQ(taken.count(key), 0u)
                << key.toStdString() << " of " << w->objectName().toStdString() << " ("
                << action->text().toStdString() << ") is also " << taken[key].toStdString();
        }
    }
}

// A Qt list normally jumps to the next entry that starts with the typed letter. The second
// category begins with N for that reason: if the list searched, the current row would go to 1. The
// row must stay 0 and the number format change, giving 1.00000e+0 with six significant digits.
TEST_F(FrmMainTest, LetterInTheCategoryListIsAShortCutNotASearch) {
    addLength();
    addCategory("Numbers", {{"n", "count", 1}});
    start();
    moveFocus(window().LBCategories);
    QTest::keyClick(window().LBCategories, Qt::Key_N);
    EXPECT_TRUE(window().ExponentFormat);
    EXPECT_EQ(window().LBCategories->currentRow(), 0);
    EXPECT_EQ(valueOf("ft (feet)"), "1.00000e+0");
}

// The counterpart of the menu letters: typed in the value field, the same three letters are text.
// All three commands must stay untouched, so the checks name the state the window starts with.
TEST_F(FrmMainTest, LettersReachTheValueField) {
    addLength();
    start();
    moveFocus(window().EntryValue);
    window().EntryValue->clear();
    QTest::keyClicks(window().EntryValue, "NDT");
    EXPECT_EQ(window().EntryValue->text(), "NDT");
    EXPECT_FALSE(window().ExponentFormat);
    EXPECT_TRUE(window().ShowDefinitions);
    EXPECT_FALSE(window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Changing window flags in Qt hides the window until it is shown again, and that could also cost
// the table its focus. The test therefore checks that the window is visible and that the table
// still has the focus, without which the second T would go elsewhere.
TEST_F(FrmMainTest, StayOnTopTwiceInTheTableAndTheCheckMark) {
    addLength();
    start();
    TFrmMain& w = window();
    moveFocus(w.Grid2);
    QTest::keyClick(w.Grid2, Qt::Key_T);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    // There is one menu item per menu for this command; the one belonging to the table is ticked
    // and the other two stay as they were.
    EXPECT_TRUE(w.StayonTop2->isChecked());
    EXPECT_FALSE(w.StayOnTop1->isChecked());
    EXPECT_FALSE(w.StayOnTop->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w.Grid2);

    QTest::keyClick(w.Grid2, Qt::Key_T);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w.StayonTop2->isChecked());
}

TEST_F(FrmMainTest, CopyValuePutsTheCellTextOnTheClipboard) {
    addLength();
    start();
    clickRow(1);
    moveFocus(window().Grid2);
    // Empties the clipboard so that a copy which did nothing cannot pass on a text left from
    // before.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window().Grid2, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.3048");

    // Switches to the exponent format. The copy must follow what the cell shows now, 3.04800e-1,
    // and not a number in a format of its own.
    QTest::keyClick(window().Grid2, Qt::Key_N);
    QTest::keyClick(window().Grid2, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3.04800e-1");
}

// ---------------------------------------------------------------------------------------------
// Conversion table

TEST_F(FrmMainTest, LengthExampleAndItsStatusLine) {
    addLength();
    start();
    EXPECT_EQ(window().PackagePanel->text(), "Work");
    clickRow(1);
    EXPECT_EQ(highlighted(), "m (meters)");
    EXPECT_EQ(valueOf("m (meters)"), "0.3048");
    EXPECT_EQ(statusLine(), "Length, 1 ft = 0.3048 m");

    enterValue("10");
    EXPECT_EQ(valueOf("m (meters)"), "3.048");
    EXPECT_EQ(highlighted(), "m (meters)");
    EXPECT_EQ(statusLine(), "Length, 1 ft = 0.3048 m");
    EXPECT_EQ(categories().CategoryAt(0).Value, 10);
    EXPECT_EQ(categories().CategoryAt(0).SelectedUnit, 1);
}

// A good expression is replaced in the field by its result, 36 for 3*12. A bad one brings a box
// and leaves the value in the model and the table at 36, with the typed text kept in the field for
// correction.
TEST_F(FrmMainTest, ExpressionIsEvaluatedAndAnInvalidOneChangesNothing) {
    addLength();
    start();
    enterValue("3*12");
    EXPECT_EQ(window().EntryValue->text(), "36");
    EXPECT_EQ(valueOf("ft (feet)"), "36");

    enterValue("3*");
    EXPECT_FALSE(boxes().entries.empty());
    EXPECT_EQ(categories().CategoryAt(0).Value, 36);
    EXPECT_EQ(valueOf("ft (feet)"), "36");

    // Highlighting a row while the field still holds the bad text must not lose the value
    // either, although the status line is computed from one entry unit on the way.
    clickRow(1);
    EXPECT_EQ(window().EntryValue->text(), "3*");
    EXPECT_EQ(categories().CategoryAt(0).Value, 36);
    EXPECT_EQ(statusLine(), "Length, 1 ft = 0.3048 m");
}

// "60 mph" Enter in the value field: the unit's category, the unit as the entry unit and the
// number as the value, kept in the package saved at exit.
TEST_F(FrmMainTest, AQuantityTypedInTheValueFieldChoosesItsCategoryAndUnit) {
    // Started as the program starts on a fresh folder: the install makes the package.
    m_library->ShowInstallDialog = [this] {
        // The handler plays the user's part in the install. The two lists belong together by
        // index, so the new package gets one entry in both, with an empty file name as it has not
        // been saved yet.
        TPackageLibrary& library = *m_library;
        library.Categories.PackageName = "Work";
        library.PackageNames = {"Work"};
        library.PackageFiles = {""};
        // The order fixes the rows of the list: Velocity (Speed) comes third and so has index 2 in
        // the checks below. Length is shown at first, so the typed quantity really has to change
        // the category.
        std::deque<std::string> names = {"Length", "Time", "Velocity (Speed)"};
        InstallCategories(library.Categories, names, programDir());
    };
    // Has to run after the handler is set, because it is what calls it, and before start, which
    // shows the categories it leaves.
    ASSERT_TRUE(m_library->Startup());
    start();
    TFrmMain& w = window();
    enterValue("60 mph");
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
    // A wrong row ends the test, since the checks that follow read the category at index 2 as the
    // one shown.
    ASSERT_EQ(w.LBCategories->currentRow(), 2);
    EXPECT_EQ(w.LBCategories->currentItem()->text(), "Velocity (Speed)");
    const TCategory& speed = categories().CategoryAt(2);
    // Found through the entry unit's index, so the test does not depend on where mph stands among
    // the units of the built-in category.
    EXPECT_EQ(speed.UnitAt(speed.InputUnit).Symbol, "mph");
    EXPECT_EQ(speed.Value, 60);
    EXPECT_EQ(w.EntryValue->text(), "60");
    EXPECT_EQ(w.EntryUnit->currentIndex(), speed.InputUnit);
    EXPECT_EQ(valueOf("kph"), "96.5606");

    // A bare number stays in the category shown, as it always did.
    enterValue("5*2");
    EXPECT_EQ(w.LBCategories->currentRow(), 2);
    EXPECT_EQ(speed.Value, 10);
    // Puts the value back to 60 after the bare number made it 10. The failed entry below and the
    // saved file are both measured against 60.
    enterValue("60 mph");

    // A unit the reader cannot place: the word and the nearest symbols, nothing changed.
    enterValue("60 kmph");
    ASSERT_FALSE(boxes().entries.empty());
    EXPECT_EQ(boxes().lastText(), "unknown unit 'kmph'; did you mean kph, km/h?");
    EXPECT_EQ(w.EntryValue->text(), "60 kmph");
    EXPECT_EQ(speed.Value, 60);

    // Leaving the program writes the package. It had no file name until then, so the test looks
    // for the file by its extension.
    m_library->Exit();
    std::string saved;
    for (const auto& entry : std::filesystem::directory_iterator(programDir()))
        if (entry.path().extension() == ".qx") saved = entry.path().string();
    ASSERT_FALSE(saved.empty());
    // Reads the file into a separate object: the unit and the value must come from the disk, not
    // from the catalogue still in memory.
    TCategories reread;
    reread.LoadFromFile(saved);
    ASSERT_EQ(reread.Count(), 3);
    const TCategory& kept = reread.CategoryAt(2);
    EXPECT_EQ(kept.Name, "Velocity (Speed)");
    EXPECT_EQ(kept.UnitAt(kept.InputUnit).Symbol, "mph");
    EXPECT_EQ(kept.Value, 60);
}

// The table reacts to a key being released by reading the value field, and a bad entry there
// brings a box. If it took the release of the key that closed the box for one of its own, a new
// box would open each time the old one was closed. Just a release whose press also went to the
// table may count.
TEST_F(FrmMainTest, ErrorBoxClosedByAKeyDoesNotComeBack) {
    addLength();
    addCategory("Mass", {{"kg", "kilograms", 1}, {"g", "grams", 0.001L}});
    start();
    TFrmMain& w = window();
    QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.EntryValue);
    // Selects the old value so that the typed text replaces it; otherwise abc would be added to
    // the number already there.
    QTest::keyClick(w.EntryValue, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.EntryValue, "abc");
    // The press moves the focus and the field reports the entry; the button's release comes
    // while that box is open and never reaches the table.
    QTest::mousePress(w.Grid2->viewport(), Qt::LeftButton, {},
                      w.Grid2->visualRect(w.Grid2->model()->index(1, 0)).center());
    // One box and no more: leaving the field reports the bad entry, and the press on the table
    // must not report it a second time.
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
    EXPECT_EQ(boxes().lastText(), "Entry could not be evaluated.");
    ASSERT_EQ(QApplication::focusWidget(), w.Grid2);

    // The key that closes the box is pressed in the box; the window system hands its release
    // to the control that has the focus once the box is gone.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Return}) {
        // Sends a release without a press, repeated with different keys because one ignored
        // release could be luck of the first event.
        QTest::keyRelease(QApplication::focusWidget(), key);
        EXPECT_EQ(boxes().entries.size(), 1u) << "after the release of key " << key;
    }

    // A key pressed in the table itself still runs its key-up handler, which reads the field.
    QTest::keyClick(w.Grid2, Qt::Key_Down);
    EXPECT_EQ(boxes().entries.size(), 2u);
    EXPECT_EQ(w.EntryValue->text(), "abc");
}

// A unit the entry cannot be converted to leaves the others showing the entry: its own row is
// empty, the box names it, and the selector and the status line follow the entry as ever.
TEST_F(FrmMainTest, AConversionThatFailsEmptiesItsRowAloneAndIsNamed) {
    struct Row {
        const char* what;
        std::vector<UnitSpec> units; // u is the entry unit, shown first
        int selected;
        QStringList values; // of the table's rows after "1e100"
        QString status;     // the status line then
        QString message;    // of the one box; empty for none
        bool recovers;      // every row shows 2 once that is entered
    };
    // The factors use the range of an 80-bit long double, which ends near 1.19e4932. In the first
    // row 1e100 / 1e-4900 = 1e5000 is too large, while 2 / 1e-4900 = 2e4900 still fits, so the
    // unit recovers. In the last row even one u is 1e8000 q, so the status line stays empty, yet k
    // can show 1e100 * 1e4000 / 1000 = 1e4097.
    const std::vector<Row> rows = {
        {"overflow",
         {{"u", 1}, {"q", 1e-4900L}, {"k", 1000}},
         2,
         {"1e100", "", "1e97"},
         "Tiny, 1 u = 0.001 k",
         "The conversion to \"q (qs)\" failed: Floating point overflow.",
         true},
        {"division by zero",
         {{"u", 1}, {"z", 0}, {"k", 1000}},
         0,
         {"1e100", "", "1e97"},
         "Tiny, 1 u = 1 u",
         "The conversion to \"z (zs)\" failed: Floating point division by zero.",
         false},
        {"a hidden unit: nothing shown fails",
         {{"u", 1}, {"q", 1e-4900L, true}, {"k", 1000}},
         0,
         {"1e100", "1e97"},
         "Tiny, 1 u = 1 u",
         "",
         true},
        {"the status line's own conversion",
         {{"u", 1e4000L}, {"q", 1e-4000L}, {"k", 1000}},
         1,
         {"1e100", "", "1e4097"},
         "",
         "The conversion to \"q (qs)\" failed: Floating point overflow.",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        TCategory& c = addCategory("Tiny", row.units);
        // Sets the index directly before the window exists, so that the status line converts to
        // this unit from the first build on.
        c.SelectedUnit = row.selected;
        start();
        TFrmMain& w = window();
        enterValue("0");
        // Forgets the boxes that the start and the entry of 0 may have brought, as a factor of
        // zero can fail with those values too. What is counted below comes from 1e100 alone.
        boxes().clear();

        enterValue("1e100");

        EXPECT_EQ(column(1), row.values);
        if (row.message.isEmpty()) {
            EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
        } else {
            // One box even where the failing unit is also the selected one, so that both its row
            // and the status line need the conversion that fails.
            ASSERT_EQ(boxes().entries.size(), 1u);
            EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
            EXPECT_EQ(boxes().lastText(), row.message);
        }
        // The entry itself is valid and must be stored although one row could not show it.
        EXPECT_EQ(c.Value, 1e100L);
        // Counts the hidden unit too: the selector offers all units of the category, while the
        // table leaves the hidden ones out.
        EXPECT_EQ(w.EntryUnit->count(), int(row.units.size()));
        EXPECT_EQ(w.EntryUnit->currentIndex(), 0);
        EXPECT_EQ(statusLine(), row.status);

        // A value every unit can hold shows in every row again, without a box; a unit that
        // holds none stays empty and is named again.
        boxes().clear();
        enterValue("2");
        // An empty cell equals QString(), so the column contains it exactly as long as some shown
        // unit fails. A unit with factor 0 fails for 2 as it did for 1e100.
        EXPECT_EQ(column(1).contains(QString()), !row.recovers) << column(1).join(' ').toStdString();
        EXPECT_EQ(boxes().entries.size(), row.recovers ? 0u : 1u);
        EXPECT_EQ(boxes().lastText(), row.recovers ? QString() : row.message);
    }
}

// With B hidden, rows and unit indexes part ways: the table's row 1 is C, which is unit 2. The
// selector still lists all three, so there the index and the unit agree.
TEST_F(FrmMainTest, HiddenUnitsStayInTheUnitSelector) {
    addCategory("Letters", {{"A", "a", 1}, {"B", "b", 2, true}, {"C", "c", 4}});
    start();
    TFrmMain& w = window();
    EXPECT_EQ(column(0), (QStringList{"A (a)", "C (c)"}));
    ASSERT_EQ(w.EntryUnit->count(), 3);
    EXPECT_EQ(w.EntryUnit->itemText(1), "B (b)");

    clickRow(1);
    // The window must translate the row to the unit; storing the row number itself would select
    // the hidden B.
    EXPECT_EQ(w.SelectedUnitIndex(), 2);
    EXPECT_EQ(categories().CategoryAt(0).SelectedUnit, 2);

    // A hidden unit can still be the entry unit. One B is worth 2, so A shows 2 / 1 = 2 and C
    // shows 2 / 4 = 0.5.
    chooseEntry(w.EntryUnit, 1);
    EXPECT_EQ(categories().CategoryAt(0).InputUnit, 1);
    EXPECT_EQ(valueOf("A (a)"), "2");
    EXPECT_EQ(valueOf("C (c)"), "0.5");
    EXPECT_EQ(statusLine(), "Letters, 1 B = 0.5 C");
}

// The selected unit has no row to highlight, so the highlight falls back to row 0. The status line
// still follows the model's selected unit: 1 A = 1 / 4 = 0.25 C.
TEST_F(FrmMainTest, HiddenSelectedUnitHighlightsTheFirstRow) {
    TCategory& c = addCategory("Letters", {{"A", "a", 1}, {"B", "b", 2}, {"C", "c", 4, true}});
    c.SelectedUnit = 2;
    start();
    EXPECT_EQ(window().Grid2->currentRow(), 0);
    EXPECT_EQ(statusLine(), "Letters, 1 A = 0.25 C");
}

// Value, entry unit and highlighted unit are kept with the category, not with the window. The test
// sets all three in Length, gives Mass a value of its own, and then goes back and forth to see
// that neither takes over the other's state.
TEST_F(FrmMainTest, EachCategoryKeepsItsValueUnitAndHighlight) {
    addLength();
    addCategory("Mass", {{"g", "grams", 1}, {"kg", "kilograms", 1000}});
    start();
    TFrmMain& w = window();
    chooseEntry(w.EntryUnit, 2);
    enterValue("5");
    clickRow(1);

    clickCategory(1);
    EXPECT_EQ(column(0), (QStringList{"g (grams)", "kg (kilograms)"}));
    // Mass still has its initial value 1; the 5 entered for Length must not have come along.
    EXPECT_EQ(w.EntryValue->text(), "1");
    enterValue("7");

    clickCategory(0);
    EXPECT_EQ(w.EntryValue->text(), "5");
    EXPECT_EQ(w.EntryUnit->currentText(), "km (kilometers)");
    EXPECT_EQ(highlighted(), "m (meters)");
    EXPECT_EQ(valueOf("m (meters)"), "5000");

    clickCategory(1);
    EXPECT_EQ(w.EntryValue->text(), "7");
}

// Choosing another entry unit reinterprets the number and does not convert it: 5 km becomes 5 m,
// not 5000 m, and the km row drops from 5 to 0.005.
TEST_F(FrmMainTest, ChangingTheUnitKeepsTheNumber) {
    addLength();
    start();
    chooseEntry(window().EntryUnit, 2);
    enterValue("5");
    EXPECT_EQ(valueOf("m (meters)"), "5000");
    chooseEntry(window().EntryUnit, 1);
    EXPECT_EQ(window().EntryValue->text(), "5");
    EXPECT_EQ(valueOf("m (meters)"), "5");
    EXPECT_EQ(valueOf("km (kilometers)"), "0.005");
}

// The value stays 2 while the entry unit goes from ft to km, so the m row shows 2 * 1000 = 2000.
TEST_F(FrmMainTest, DoubleClickMakesTheRowTheEntryUnit) {
    addLength();
    start();
    enterValue("2");
    TUnitGrid* grid = window().Grid2;
    // As from a mouse: the first click of the two highlights the row.
    const QPoint km = grid->visualRect(grid->model()->index(2, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, km);
    // QTest sends the double click on its own, so the single click before it stands for the first
    // half of the pair.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, km);
    EXPECT_EQ(categories().CategoryAt(0).InputUnit, 2);
    EXPECT_EQ(window().EntryUnit->currentIndex(), 2);
    EXPECT_EQ(valueOf("m (meters)"), "2000");
}

// Precision counts significant digits and is held between 2 and 10: 15 becomes 10 and 1 becomes 2.
// The entry is taken over both when the focus leaves the field and when Enter is pressed. One x is
// a third of y, so the digits after the point can be counted directly.
TEST_F(FrmMainTest, PrecisionIsBroughtIntoItsRange) {
    addCategory("Numbers", {{"x", "one", 1}, {"y", "three", 3}});
    start();
    TFrmMain& w = window();
    struct Row {
        const char* typed;
        bool enter;
        int precision;
        const char* third; // 1/3 with that precision
    };
    const std::vector<Row> rows = {
        {"15", false, 10, "0.3333333333"},
        {"1", false, 2, "0.33"},
        {"7", true, 7, "0.3333333"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        moveFocus(w.EntryPrecision);
        w.EntryPrecision->selectAll();
        QTest::keyClicks(w.EntryPrecision, row.typed);
        if (row.enter)
            QTest::keyClick(w.EntryPrecision, Qt::Key_Return);
        else
            moveFocus(w.Grid2);
        EXPECT_EQ(w.Precision, row.precision);
        EXPECT_EQ(valueOf("y (three)"), row.third);
    }
}

// Starts from the default of 6. One click up gives 7; six more would make 13 but stop at 10.
// Twelve clicks down from there would reach -2 and stop at 2. The field has to show the limited
// number as well, not just the variable.
TEST_F(FrmMainTest, PrecisionArrowsStopAtTheEnds) {
    addCategory("Numbers", {{"x", "one", 1}, {"y", "three", 3}});
    start();
    TFrmMain& w = window();
    QTest::mouseClick(w.PrecisionAdjust->upButton(), Qt::LeftButton);
    EXPECT_EQ(w.Precision, 7);
    EXPECT_EQ(valueOf("y (three)"), "0.3333333");
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(w.PrecisionAdjust->upButton(), Qt::LeftButton);
    EXPECT_EQ(w.Precision, 10);
    EXPECT_EQ(w.EntryPrecision->text(), "10");
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(w.PrecisionAdjust->downButton(), Qt::LeftButton);
    EXPECT_EQ(w.Precision, 2);
    EXPECT_EQ(w.EntryPrecision->text(), "2");
}

// With two digits 1.234 x is 1234 k, too long to be written in full, so even the general format
// gives 1.2e3. The exponent format differs in two ways that can be seen here: it writes the sign,
// 1.2e+3, and it is used for small numbers too, 1.2e+0.
TEST_F(FrmMainTest, NumberFormatToggles) {
    addCategory("Numbers", {{"x", "one", 1}, {"k", "thousandth", 0.001L}});
    start();
    TFrmMain& w = window();
    moveFocus(w.EntryPrecision);
    w.EntryPrecision->selectAll();
    QTest::keyClicks(w.EntryPrecision, "2");
    QTest::keyClick(w.EntryPrecision, Qt::Key_Return);
    enterValue("1.234");
    EXPECT_EQ(valueOf("k (thousandth)"), "1.2e3");
    QTest::mouseClick(w.ToolBar1->widgetForAction(w.SpeedButton7), Qt::LeftButton);
    EXPECT_EQ(valueOf("k (thousandth)"), "1.2e+3");
    EXPECT_EQ(valueOf("x (one)"), "1.2e+0");
    QTest::mouseClick(w.ToolBar1->widgetForAction(w.SpeedButton7), Qt::LeftButton);
    EXPECT_EQ(valueOf("k (thousandth)"), "1.2e3");
}

// Switching the definitions rebuilds the table's texts, and a rebuild could lose the highlighted
// row. The unit selector has to change along with the table, and the button's hint names what the
// next click will do.
TEST_F(FrmMainTest, DefinitionsSwitchKeepsTheHighlight) {
    addLength();
    start();
    TFrmMain& w = window();
    clickRow(2);
    QWidget* button = w.ToolBar1->widgetForAction(w.SpeedButton12);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(column(0), (QStringList{"ft", "m", "km"}));
    EXPECT_EQ(w.EntryUnit->itemText(0), "ft");
    EXPECT_EQ(highlighted(), "km");
    EXPECT_EQ(w.SpeedButton12->toolTip(), "Show Unit Definitions");
    EXPECT_EQ(statusLine(), "Length, 1 ft = 0.0003048 km");

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(column(0), (QStringList{"ft (feet)", "m (meters)", "km (kilometers)"}));
    EXPECT_EQ(highlighted(), "km (kilometers)");
    EXPECT_EQ(w.SpeedButton12->toolTip(), "Hide Unit Definitions");
}

// The text is put together as symbol, space and name in parentheses, with no special case for an
// empty name.
TEST_F(FrmMainTest, UnitNameWithEmptyNameStillGetsParentheses) {
    addCategory("Bare", {{"u", "", 1}});
    start();
    EXPECT_EQ(column(0), QStringList{"u ()"});
}

// A rebuild is expensive compared with a selection and could disturb the highlight, so its number
// is counted. Clicking the category already shown adds none, and a change by mouse or by key adds
// exactly one.
TEST_F(FrmMainTest, RebuildOnlyWhenTheCategoryChanges) {
    addLength();
    addCategory("Mass", {{"g", "grams", 1}});
    start();
    int rebuilds = 0;
    // Set after start, so the first build is not counted and the numbers below begin at 0.
    window().OnRefresh = [&rebuilds] { ++rebuilds; };

    clickCategory(0);
    EXPECT_EQ(rebuilds, 0);
    clickCategory(1);
    EXPECT_EQ(rebuilds, 1);
    QTest::keyClick(window().LBCategories, Qt::Key_Up);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(column(0).front(), "ft (feet)");
    // Selecting a row rebuilds nothing.
    clickRow(1);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(statusLine(), "Length, 1 ft = 0.3048 m");
}

// The commands for new and deleted units are off for the category named exactly Temperature. The
// comparison respects upper and lower case, so temperature is treated like an ordinary category.
// Hiding, showing and the default unit do not depend on the name.
TEST_F(FrmMainTest, NewAndDeleteUnitFollowTheExactCategoryName) {
    struct Row {
        const char* name;
        bool enabled;
    };
    for (const Row& row :
         std::vector<Row>{{"Temperature", false}, {"temperature", true}, {"Length", true}}) {
        SCOPED_TRACE(row.name);
        restart();
        // Unit c is hidden so that there is something to show again; its state also leaves two
        // rows, enough for moving the highlight off the default unit.
        addCategory(row.name, {{"a", "", 1}, {"b", "", 2}, {"c", "", 3, true}});
        start();
        EXPECT_EQ(window().SpeedButton3->isEnabled(), row.enabled);
        EXPECT_EQ(window().SpeedButton4->isEnabled(), row.enabled);
        EXPECT_TRUE(window().SpeedButton8->isEnabled());
        EXPECT_TRUE(window().SpeedButton9->isEnabled());
        // Unit a is the default unit and highlighted.
        EXPECT_FALSE(window().SpeedButton5->isEnabled());
        clickRow(1);
        EXPECT_TRUE(window().SpeedButton5->isEnabled());
    }
}

// A Qt label left to itself guesses from the text whether it is rich text and would turn these
// tags into formatting. Names come from package files and may contain anything, so the labels are
// fixed to plain text and the characters must arrive unchanged.
TEST_F(FrmMainTest, CatalogueTextsAreShownAsPlainText) {
    categories().PackageName = "<b>Pack</b>";
    // The list of packages has to name the package in use, as the selector finds its entry by that
    // name.
    m_library->PackageNames = {"<b>Pack</b>"};
    addCategory("<i>Odd</i>", {{"<u>x</u>", "<s>n</s>", 1}});
    start();
    EXPECT_EQ(window().PackagePanel->textFormat(), Qt::PlainText);
    EXPECT_EQ(window().StatusLinePanel->textFormat(), Qt::PlainText);
    EXPECT_EQ(window().PackagePanel->text(), "<b>Pack</b>");
    EXPECT_EQ(statusLine(), "<i>Odd</i>, 1 <u>x</u> = 1 <u>x</u>");
    EXPECT_EQ(column(0), QStringList{"<u>x</u> (<s>n</s>)"});
}

// At the window's first size, a status text wider than its panel ends in "…", and the pointer
// resting on it shows the whole text; one that fits is shown as it is, without a tip.
TEST_F(FrmMainTest, StatusTextsFitTheirPanelsOrEndInAnEllipsis) {
    categories().PackageName = "The workshop's own units, with the old ones";
    m_library->PackageNames = {categories().PackageName};
    addCategory("Kinematic Viscosity (Coefficient of Consolidation)",
                {{"ft2/s", "square feet per second", 1}, {"St", "stokes", 1.076e-3L}});
    addCategory("Bits", {{"b", "bits", 1}});
    start();
    TFrmMain& w = window();
    clickRow(1);
    // The panels' widths follow from the window's first size, and whether a text fits is a
    // question of those widths, so another size would make the rows below wrong.
    ASSERT_EQ(w.Client->size(), QSize(604, 275));
    struct Row {
        const char* what;
        QLabel* panel;
        bool fits;
    };
    for (int category : {0, 1}) {
        clickCategory(category);
        // Built anew for each category because the status line fits for Bits and not for the long
        // name, while the package name is the same in both and too long for its panel.
        const std::vector<Row> rows = {
            {"status line", w.StatusLinePanel, category == 1},
            {"package", w.PackagePanel, false},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            SCOPED_TRACE(category);
            QLabel* panel = row.panel;
            const QString whole = panel->text();
            // Computes what the panel should draw with the panel's own font. elidedText returns
            // the text unchanged when it fits, so comparing the two tells whether a cut was
            // needed.
            const QString cut =
                panel->fontMetrics().elidedText(whole, Qt::ElideRight, panel->width());
            EXPECT_EQ(cut == whole, row.fits) << cut.toStdString();
            EXPECT_TRUE(row.fits || cut.endsWith(QChar(0x2026))) << cut.toStdString();
            // The label's text stays whole, and the shortening happens in the drawing, so the
            // pixels have to be checked and not text().
            EXPECT_TRUE(test::drawnAs(panel, cut));
            EXPECT_EQ(test::toolTipOf(panel), row.fits ? QString() : whole);
        }
    }
    EXPECT_EQ(statusLine(), "Bits, 1 b = 1 b");
}

// A damaged package may hold a category without units or with an index naming no unit.
TEST_F(FrmMainTest, DamagedCategoryShowsAnEmptyTableAndIsReportedOnce) {
    struct Row {
        const char* name;
        int units; // of 2
        int input, selected;
    };
    // Index 5 lies past the two units and -3 before them, so both ends of the range are covered,
    // for the entry unit and for the selected unit.
    const std::vector<Row> rows = {
        {"no units", 0, 0, 0},
        {"input unit", 2, 5, 0},
        {"selected unit", 2, 0, -3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        addLength();
        TCategory& bad =
            addCategory("Bad", row.units ? std::vector<UnitSpec>{{"a", "", 1}, {"b", "", 2}}
                                         : std::vector<UnitSpec>{});
        // Written straight into the fields after the units were added, which gives the state a
        // damaged file would leave.
        bad.InputUnit = row.input;
        bad.SelectedUnit = row.selected;
        start();
        TFrmMain& w = window();

        // The damaged category is the second one, so the window opens on Length without a box and
        // this click is the first to meet it.
        clickCategory(1);
        ASSERT_EQ(boxes().entries.size(), 1u);
        EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
        EXPECT_EQ(w.Grid2->rowCount(), 0);
        // Commands that need a unit are off, but deleting the category stays possible, so the user
        // can get rid of it.
        EXPECT_FALSE(w.SpeedButton3->isEnabled());
        EXPECT_FALSE(w.SpeedButton5->isEnabled());
        EXPECT_FALSE(w.HideUnit2->isEnabled());
        EXPECT_TRUE(w.SpeedButton2->isEnabled());

        // Rebuilds of the same category do not repeat the box; keys in the table do nothing.
        moveFocus(w.Grid2);
        // N and D have no table to change here, but they do switch the window's number format and
        // definitions. That is why Length appears below with bare symbols and with 3.04800e-1 in
        // the status line.
        QTest::keyClick(w.Grid2, Qt::Key_N);
        QTest::keyClick(w.Grid2, Qt::Key_D);
        QTest::keyClick(w.Grid2, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(w.Grid2, Qt::Key_H);
        enterValue("3");
        EXPECT_EQ(boxes().entries.size(), 1u) << boxes().lastText().toStdString();

        clickCategory(0);
        EXPECT_EQ(column(0), (QStringList{"ft", "m", "km"}));
        EXPECT_TRUE(w.SpeedButton3->isEnabled());
        EXPECT_TRUE(w.HideUnit2->isEnabled());
        clickRow(1);
        EXPECT_EQ(statusLine(), "Length, 1 ft = 3.04800e-1 m");
        // Going back to a sound category must not repeat the report, so the box from the first
        // visit is still the only one.
        EXPECT_EQ(boxes().entries.size(), 1u);
    }
}

// Index 9 names none of the two units, so the table is empty at first. Choosing b in the unit
// selector stores a valid index, and the table comes back with the commands: one b is 2 a.
TEST_F(FrmMainTest, ChoosingAnExistingUnitRepairsABadEntryUnit) {
    addLength();
    TCategory& bad = addCategory("Bad", {{"a", "", 1}, {"b", "", 2}});
    bad.InputUnit = 9;
    start();
    clickCategory(1);
    ASSERT_EQ(boxes().entries.size(), 1u);
    chooseEntry(window().EntryUnit, 1);
    EXPECT_EQ(column(0), (QStringList{"a ()", "b ()"}));
    EXPECT_EQ(valueOf("a ()"), "2");
    EXPECT_TRUE(window().HideUnit2->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Packages

TEST_F(FrmMainTest, PackageSelectorIsSortedAndShowsThePackageInUse) {
    m_library->PackageNames = {"work", "Archive", "beta", "Work"};
    m_library->PackageFiles = {"", "", "", ""};
    addLength();
    struct Row {
        const char* inUse;
        QString selected; // "" for no selection
    };
    // The second name is not in the list. The selector must then show no selection, index -1, and
    // not keep beta from the row before.
    const std::vector<Row> rows = {{"beta", "beta"}, {"Elsewhere", ""}};
    start();
    QComboBox* box = window().SelectPak;
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    EXPECT_EQ(texts, (QStringList{"Archive", "beta", "work", "Work"}));
    EXPECT_EQ(box->itemData(0).toInt(), 1);
    EXPECT_EQ(box->itemData(3).toInt(), 3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.inUse);
        categories().PackageName = row.inUse;
        // The name is changed directly in the model, so the window has to be told to read it
        // again.
        window().RefreshWindow();
        EXPECT_EQ(box->currentText(), row.selected);
        EXPECT_EQ(box->currentIndex() < 0, row.selected.isEmpty());
        EXPECT_EQ(window().PackagePanel->text(), row.inUse);
    }
}

// Builds a folder with two saved packages, lets the library start on it and then switches through
// the selector. The category list, the table and both places that show the package name have to
// follow, and the package that was in use must be saved as no longer active.
TEST_F(FrmMainTest, ChoosingAPackageSwitchesToIt) {
    {
        TCategories other;
        other.PackageName = "Alpha";
        other.AddCategory("Time");
        TCategory& c = other.CategoryAt(0);
        c.AddUnit("s", "seconds", 1);
        c.AddUnit("min", "minutes", 60);
        other.SaveToFile(programDir() + "alpha.qx");
    }
    {
        TCategories work;
        work.PackageName = "Beta";
        // Marks the package that the library opens at start-up; the other one stays closed until
        // it is chosen.
        work.Active = true;
        work.AddCategory("Mass");
        work.CategoryAt(0).AddUnit("g", "grams", 1);
        work.SaveToFile(programDir() + "beta.qx");
    }
    // A new library takes the place of the fixture's once the files are on the disk. This comes
    // before start, so that the window is set up with this library and not with one that is gone.
    m_library = std::make_unique<TPackageLibrary>(programDir());
    ASSERT_TRUE(m_library->Startup());
    start();
    TFrmMain& w = window();
    EXPECT_EQ(w.PackagePanel->text(), "Beta");
    EXPECT_EQ(w.SelectPak->currentText(), "Beta");
    int rebuilds = 0;
    w.OnRefresh = [&rebuilds] { ++rebuilds; };

    chooseEntry(w.SelectPak, 0);
    EXPECT_EQ(categories().PackageName, "Alpha");
    EXPECT_EQ(w.SelectPak->currentText(), "Alpha");
    EXPECT_EQ(w.PackagePanel->text(), "Alpha");
    EXPECT_EQ(w.LBCategories->item(0)->text(), "Time");
    EXPECT_EQ(column(0), (QStringList{"s (seconds)", "min (minutes)"}));
    // At least one rebuild is asked for, not an exact number, as the switch may refresh the window
    // in more than one step.
    EXPECT_GE(rebuilds, 1);
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();

    // The package left behind was written to its file.
    TCategories reread;
    reread.LoadFromFile(programDir() + "beta.qx");
    EXPECT_EQ(reread.PackageName, "Beta");
    // Both packages would claim to be the one in use at the next start if the flag were not
    // cleared in the file left behind.
    EXPECT_FALSE(reread.Active);
}

// Empties the catalogue under a running window, so that old indexes for category and unit are left
// pointing at nothing. Copying, switching the format, entering a value and clicking in the empty
// table must all pass without a box.
TEST_F(FrmMainTest, EmptyCatalogueShowsNothingAndFailsNothing) {
    addLength();
    start();
    categories().Clear();
    window().RefreshWindow();
    EXPECT_EQ(window().LBCategories->count(), 0);
    EXPECT_EQ(window().Grid2->rowCount(), 0);
    EXPECT_EQ(window().EntryUnit->count(), 0);
    EXPECT_FALSE(window().SpeedButton2->isEnabled());
    EXPECT_FALSE(window().SpeedButton4->isEnabled());
    moveFocus(window().Grid2);
    QTest::keyClick(window().Grid2, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(window().Grid2, Qt::Key_N);
    enterValue("4");
    QTest::mouseClick(window().Grid2->viewport(), Qt::LeftButton);
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
}

// Chooses a package whose file has become unreadable while the program runs. The failure must
// bring one box and leave the window on Beta; setting the selector back must not set off another
// load and with it a second box.
TEST_F(FrmMainTest, FailedPackageLoadIsReportedAndTheWindowGoesOn) {
    for (const char* caption : {"Alpha", "Beta"}) {
        // The caption serves as file name, package name and part of the category name, so the
        // checks can tell from any of them which package is shown. Beta is active and is the one
        // opened.
        TCategories package;
        package.PackageName = caption;
        package.Active = std::string(caption) == "Beta";
        package.AddCategory(std::string(caption) + " units");
        package.CategoryAt(0).AddUnit("u", "unit", 1);
        package.SaveToFile(programDir() + caption + ".qx");
    }
    m_library = std::make_unique<TPackageLibrary>(programDir());
    ASSERT_TRUE(m_library->Startup());
    start();
    TFrmMain& w = window();
    // Damaged after start-up: only its header survives.
    {
        QFile file(QString::fromStdString(programDir()) + "Alpha.qx");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Reads the beginning before the file is opened for writing, because Truncate empties it
        // at that moment.
        const QByteArray head = file.read(12);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(head);
    }

    moveFocus(w.SelectPak);
    ASSERT_EQ(w.SelectPak->itemText(0), "Alpha");
    // Home moves the selector from Beta to the first entry, which is Alpha; the line before makes
    // sure of that.
    QTest::keyClick(w.SelectPak, Qt::Key_Home);
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
    // The package in use stays the one shown, also in the selector.
    EXPECT_EQ(categories().PackageName, "Beta");
    EXPECT_EQ(w.SelectPak->currentText(), "Beta");
    EXPECT_EQ(w.LBCategories->item(0)->text(), "Beta units");
    EXPECT_EQ(column(0), QStringList{"u (unit)"});
    EXPECT_EQ(boxes().entries.size(), 1u) << boxes().lastText().toStdString();
}

// ---------------------------------------------------------------------------------------------
// About box

TEST_F(FrmMainTest, AboutBoxShowsNameVersionWhereToReportProblemsAndLicence) {
    addLength();
    start();
    TfrmAbout about;
    // The window gets pointers and the test keeps the object. The other dialogs are null, as the
    // only command used here opens the About box.
    window().setDialogs(nullptr, nullptr, nullptr, nullptr, &about, nullptr);
    whenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "About Quantix");
        auto* version = modal->findChild<QLabel*>("version");
        // Inside the handler a failed ASSERT leaves just the handler, before the dialog is
        // accepted, so closing it is then up to the fixture's watchdog.
        ASSERT_NE(version, nullptr);
        EXPECT_TRUE(version->text().contains(TfrmAbout::Version()));
        auto* licence = modal->findChild<QPlainTextEdit*>("licence");
        ASSERT_NE(licence, nullptr);
        EXPECT_TRUE(licence->toPlainText().startsWith("MIT License"));
        auto* licenceName = modal->findChild<QLabel*>("licenceName");
        ASSERT_NE(licenceName, nullptr);
        EXPECT_TRUE(licenceName->text().contains("MIT licence"));
        // A web page, linked: the build's setting or the README's address.
        EXPECT_TRUE(TfrmAbout::IssuesUrl().startsWith("https://"));
        auto* issues = modal->findChild<QLabel*>("issues");
        ASSERT_NE(issues, nullptr);
        // The label holds HTML, so the address is escaped in the expected text in the same way; an
        // ampersand in it, for example, stands there as &amp;.
        EXPECT_TRUE(issues->text().contains(
            QStringLiteral("<a href=\"%1\">").arg(TfrmAbout::IssuesUrl().toHtmlEscaped())));
        // Without this property QLabel reports a click on the link by a signal and opens nothing
        // itself.
        EXPECT_TRUE(issues->openExternalLinks());
        static_cast<QDialog*>(modal)->accept();
    });
    QTest::mouseClick(window().ToolBar1->widgetForAction(window().SpeedButton11), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

// The main routine creates the dialogs when the first command needs one: once, and the same
// dialog shows every time.
TEST_F(FrmMainTest, DialogsAreCreatedForTheFirstCommandAndKept) {
    addLength();
    start();
    int created = 0;
    // Declared outside the function that fills it, so that the dialog outlives the call that
    // creates it and is still there for the second click and the comparisons.
    std::unique_ptr<TfrmAbout> about;
    window().CreateDialogs = [&] {
        ++created;
        about = std::make_unique<TfrmAbout>();
        window().setDialogs(nullptr, nullptr, nullptr, nullptr, about.get(), nullptr);
    };
    // Assigning the function must not call it; the dialogs are made by the first command.
    EXPECT_EQ(created, 0);
    std::vector<QWidget*> shown;
    // The handler is registered again for the second click, and both must deliver the same
    // pointer. A dialog made anew each time would raise the count to 2.
    for (int i = 0; i < 2; ++i) {
        whenModal([&shown](QWidget* modal) {
            shown.push_back(modal);
            static_cast<QDialog*>(modal)->accept();
        });
        QTest::mouseClick(window().ToolBar1->widgetForAction(window().SpeedButton11),
                          Qt::LeftButton);
    }
    EXPECT_EQ(created, 1);
    // The elements are read by index next, so a click that opened nothing has to end the test
    // here.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], about.get());
    EXPECT_EQ(shown[1], about.get());
}

} // namespace
} // namespace quantix
