// The catalogue commands of the main window, driven through its tool bar and short-cuts.

#include "builtin/BuildCats.h"
#include "entry/DataEdit.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/Ansi.h"
#include "platform/Printing.h"
#include "tests/support/GuiFixture.h"
#include "ui/dialogs/AddCat.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/BaseUnitChange.h"
#include "ui/dialogs/UnHide.h"
#include "ui/main/FrmMain.h"

#include <QAction>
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
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quantix {
namespace {

struct UnitData {
    const char* symbol;
    long double factor; // in the category's default unit
    bool hidden = false;
};

enum class Trigger { Button, Key };

class CommandsTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        m_library = std::make_unique<TPackageLibrary>(programDir());
        m_library->Categories.PackageName = "Work";
        m_library->PackageNames = {"Work"};
        m_library->PackageFiles = {""};
    }

    void TearDown() override {
        if (m_window) m_window->PrintTarget = nullptr;
        m_installCat.reset();
        m_showHidden.reset();
        m_newBaseUnit.reset();
        m_newCategory.reset();
        m_addUnit.reset();
        m_window.reset();
        m_library.reset();
        GuiTest::TearDown();
    }

    // A fresh window and catalogue for the next row of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    TCategories& categories() { return m_library->Categories; }

    // A category whose default unit is the one with factor 1; every unit gets the name
    // "<symbol>s", so a row reads "km (kms)".
    TCategory& addCategory(const std::string& name, const std::vector<UnitData>& units) {
        categories().AddCategory(name);
        TCategory& c = categories().CategoryAt(categories().Count() - 1);
        for (const UnitData& u : units)
            c.AddUnit(u.symbol, std::string(u.symbol) + "s", u.factor);
        for (int i = 0; i < c.UnitCount(); ++i) {
            c.UnitAt(i).Factor = units[i].factor;
            c.UnitAt(i).Hidden = units[i].hidden;
            if (units[i].factor == 1) c.DefaultUnit = i;
        }
        return c;
    }

    // As the built-in installer leaves a category: nothing in it made by the user.
    static TCategory& markInstalled(TCategory& c) {
        c.Custom = false;
        for (auto& unit : c.UnitItems)
            unit->Custom = false;
        return c;
    }

    // Creates the window and its dialogs as the main routine does, shows it and selects
    // category `categoryIndex` with a click.
    void start(int categoryIndex = 0) {
        m_installCat = std::make_unique<TfrmInstallCat>(*m_library);
        m_window = std::make_unique<TFrmMain>(*m_library);
        int& current = m_window->CurrentCategory;
        m_addUnit = std::make_unique<TFrmAddUnit>(categories(), current);
        m_newCategory = std::make_unique<TFrmNewCategory>(categories(), current, *m_addUnit);
        m_newBaseUnit = std::make_unique<TfrmNewBaseUnit>(categories(), current);
        m_showHidden = std::make_unique<TfrmShowHidden>(categories(), current);
        m_window->setDialogs(m_newCategory.get(), m_addUnit.get(), m_newBaseUnit.get(),
                             m_showHidden.get(), nullptr, m_installCat.get());
        m_window->OnRefresh = [this] { ++m_rebuilds; };
        ASSERT_TRUE(showAndActivate(m_window.get()));
        clickItem(m_window->LBCategories, categoryIndex);
        ASSERT_EQ(m_window->LBCategories->currentRow(), categoryIndex);
    }

    // Rebuilds of the window since the last call.
    int takeRebuilds() { return std::exchange(m_rebuilds, 0); }

    TFrmMain& window() { return *m_window; }

    static void clickItem(QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    void clickRow(int row) {
        QTableWidget* grid = window().Grid2;
        grid->scrollToItem(grid->item(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, 0)).center());
    }

    void clickTool(QAction* action) {
        QWidget* button = window().ToolBar1->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Short-cuts act in the active window; after a dialog has closed it becomes active again,
    // as it does for the user.
    void activate() {
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    void keyInGrid(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        activate();
        moveFocus(window().Grid2);
        QTest::keyClick(window().Grid2, key, modifiers);
    }

    void keyInCategories(Qt::Key key) {
        activate();
        moveFocus(window().LBCategories);
        QTest::keyClick(window().LBCategories, key);
    }

    // Symbols of the table's rows, "A C" for rows "A (As)" and "C (Cs)".
    QString shownSymbols() const {
        QStringList symbols;
        for (int r = 0; r < m_window->Grid2->rowCount(); ++r)
            if (auto* item = m_window->Grid2->item(r, 0))
                symbols << item->text().section(' ', 0, 0);
        return symbols.join(' ');
    }

    QString highlightedSymbol() const {
        auto* item = m_window->Grid2->item(m_window->Grid2->currentRow(), 0);
        return item ? item->text().section(' ', 0, 0) : QString();
    }

    QString valueOf(const QString& symbol) const {
        for (int r = 0; r < m_window->Grid2->rowCount(); ++r)
            if (m_window->Grid2->item(r, 0)->text().section(' ', 0, 0) == symbol)
                return m_window->Grid2->item(r, 1)->text();
        return QStringLiteral("<no row>");
    }

    QStringList categoryNames() const {
        QStringList names;
        for (int i = 0; i < m_window->LBCategories->count(); ++i)
            names << m_window->LBCategories->item(i)->text();
        return names;
    }

    // The add-unit dialog: types a symbol and presses Add.
    void addUnitWhenShown(const char* symbol, bool expectCancelEnabled) {
        whenModal([symbol, expectCancelEnabled](QWidget* modal) {
            auto* dialog = qobject_cast<TFrmAddUnit*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
            EXPECT_EQ(dialog->Button2->isEnabled(), expectCancelEnabled);
            if (!expectCancelEnabled) {
                QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
                EXPECT_TRUE(dialog->isVisible()) << "Escape closed a dialog that must not close";
            }
            QTest::keyClicks(dialog->Edit1, symbol);
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        });
    }

    std::unique_ptr<TPackageLibrary> m_library;
    std::unique_ptr<TfrmInstallCat> m_installCat;
    std::unique_ptr<TFrmMain> m_window;
    std::unique_ptr<TFrmAddUnit> m_addUnit;
    std::unique_ptr<TFrmNewCategory> m_newCategory;
    std::unique_ptr<TfrmNewBaseUnit> m_newBaseUnit;
    std::unique_ptr<TfrmShowHidden> m_showHidden;
    int m_rebuilds = 0;
};

TEST_F(CommandsTest, DeletingACategorySelectsTheFollowingOneOrTheOneBeforeTheLast) {
    struct Row {
        int selected;
        Trigger trigger;
        QStringList remaining;
        QString selectedAfter;
    };
    const std::vector<Row> rows = {
        {2, Trigger::Button, {"Length", "Mass"}, "Mass"},
        {1, Trigger::Button, {"Length", "Time"}, "Time"},
        {0, Trigger::Key, {"Mass", "Time"}, "Mass"},
        {2, Trigger::Key, {"Length", "Mass"}, "Mass"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selected);
        restart();
        markInstalled(addCategory("Length", {{"m", 1}}));
        markInstalled(addCategory("Mass", {{"g", 1}}));
        markInstalled(addCategory("Time", {{"s", 1}}));
        start(row.selected);

        if (row.trigger == Trigger::Button)
            clickTool(window().SpeedButton2);
        else
            keyInCategories(Qt::Key_Delete);

        EXPECT_EQ(categoryNames(), row.remaining);
        ASSERT_GE(window().LBCategories->currentRow(), 0);
        EXPECT_EQ(window().LBCategories->currentItem()->text(), row.selectedAfter);
        EXPECT_EQ(shownSymbols(), row.selectedAfter == "Mass" ? "g" : "s");
    }
}

TEST_F(CommandsTest, DeletingTheOnlyCategoryAsksForANewOneThatCannotBeCancelled) {
    markInstalled(addCategory("Length", {{"m", 1}}));
    start();

    whenModal([this](QWidget* modal) {
        auto* dialog = qobject_cast<TFrmNewCategory*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        EXPECT_FALSE(dialog->BtnCancelAddCategory->isEnabled());
        QTest::keyClick(dialog->EdtNewCategory, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClicks(dialog->EdtNewCategory, "Volume");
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
    enum class Made { Installed, CustomUnit, UserCategory };
    enum class Answer { Yes, No, EnterOnRealBox, EscapeOnRealBox };
    struct Row {
        Made made;
        Trigger trigger;
        Answer answer;
        bool asked;
        bool deleted;
    };
    const std::vector<Row> rows = {
        {Made::Installed, Trigger::Key, Answer::No, false, true},
        {Made::Installed, Trigger::Button, Answer::No, false, true},
        {Made::CustomUnit, Trigger::Key, Answer::No, true, false},
        {Made::CustomUnit, Trigger::Button, Answer::Yes, true, true},
        {Made::UserCategory, Trigger::Key, Answer::Yes, true, true},
        {Made::UserCategory, Trigger::Button, Answer::No, true, false},
        // The real box: No is the default button and the answer to Escape.
        {Made::CustomUnit, Trigger::Key, Answer::EnterOnRealBox, true, false},
        {Made::UserCategory, Trigger::Key, Answer::EscapeOnRealBox, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(&row - rows.data()));
        restart();
        markInstalled(addCategory("Length", {{"m", 1}}));
        TCategory& mass = markInstalled(addCategory("Mass", {{"g", 1}, {"kg", 1000}}));
        if (row.made == Made::CustomUnit) mass.UnitAt(1).Custom = true;
        if (row.made == Made::UserCategory) mass.Custom = true;
        start(1);
        boxes().yesNoAnswer = row.answer == Answer::Yes;

        const bool realBox =
            row.answer == Answer::EnterOnRealBox || row.answer == Answer::EscapeOnRealBox;
        IMessageBoxes* recorder = nullptr;
        QString realText;
        if (realBox) {
            recorder = SetMessageBoxes(nullptr);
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
            QStringLiteral("Delete the category \"Mass\" with the units you added to it?");
        if (realBox) {
            EXPECT_EQ(realText, question);
        } else if (row.asked) {
            ASSERT_EQ(boxes().entries.size(), 1u);
            EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Warning);
            EXPECT_EQ(boxes().entries[0].caption, "Warning");
            EXPECT_EQ(boxes().lastText(), question);
        } else {
            EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
        }
        EXPECT_EQ(categoryNames(),
                  row.deleted ? QStringList{"Length"} : (QStringList{"Length", "Mass"}));
        if (!row.deleted) {
            EXPECT_EQ(window().LBCategories->currentRow(), 1);
            EXPECT_EQ(categories().CategoryAt(1).UnitCount(), 2);
        }
    }
}

TEST_F(CommandsTest, NewCategoryIsListedLastAndTheSelectionStays) {
    for (Trigger trigger : {Trigger::Button, Trigger::Key}) {
        restart();
        addCategory("Length", {{"m", 1}});
        addCategory("Mass", {{"g", 1}});
        start(0);

        whenModal([this](QWidget* modal) {
            auto* dialog = qobject_cast<TFrmNewCategory*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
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
        std::vector<UnitData> units;
        int input;
        long double value;
        int deletedRow;
        QString shownAfter;
        QString entryAfter; // symbol of the entry unit afterwards
        QString valueText;  // in the value field
    };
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
        start();
        clickRow(row.deletedRow);

        clickTool(window().SpeedButton4);

        EXPECT_EQ(shownSymbols(), row.shownAfter);
        EXPECT_EQ(fromAnsi(c.UnitAt(c.InputUnit).Symbol), row.entryAfter);
        EXPECT_EQ(window().EntryValue->text(), row.valueText);
        EXPECT_EQ(valueOf(row.entryAfter), row.valueText);
    }
}

TEST_F(CommandsTest, DeletingTheDefaultUnitAsksForANewOneAndConversionsStay) {
    TCategory& c = addCategory("Length", {{"cm", 0.01L}, {"m", 1}, {"km", 1000}});
    c.InputUnit = 0;
    c.Value = 250;
    start();
    const QString cmBefore = valueOf("cm");
    const QString kmBefore = valueOf("km");
    clickRow(1);

    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmNewBaseUnit*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        ASSERT_EQ(dialog->UnitList->count(), 2);
        clickItem(dialog->UnitList, 1);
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
        start();

        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFrmAddUnit*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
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

        ASSERT_EQ(c.UnitCount(), 1);
        EXPECT_EQ(c.UnitAt(0).Symbol, "ft");
        EXPECT_EQ(c.DefaultUnit, 0);
        EXPECT_EQ(shownSymbols(), "ft");
    }
}

TEST_F(CommandsTest, HidingMovesTheHighlightToTheNearestVisibleUnit) {
    struct Row {
        const char* what;
        std::vector<UnitData> units;
        int highlightedRow;
        Trigger trigger;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString shownAfter;
        QString highlightedAfter;
    };
    const std::vector<UnitData> lastCase = {{"A", 1}, {"B", 2, true}, {"C", 3}, {"D", 4, true}};
    const std::vector<UnitData> middleCase = {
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
        start();
        clickRow(row.highlightedRow);

        if (row.trigger == Trigger::Button)
            clickTool(window().SpeedButton8);
        else
            keyInGrid(row.key, row.modifiers);

        EXPECT_EQ(shownSymbols(), row.shownAfter);
        EXPECT_EQ(highlightedSymbol(), row.highlightedAfter);
        EXPECT_EQ(fromAnsi(c.UnitAt(c.SelectedUnit).Symbol), row.highlightedAfter);
    }
}

TEST_F(CommandsTest, TheLastVisibleUnitCannotBeHidden) {
    TCategory& c = addCategory("Length", {{"A", 1}, {"B", 2, true}});
    start();
    EXPECT_FALSE(window().SpeedButton8->isEnabled());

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
        start();
        clickRow(row.highlightedRow);
        const QString kmBefore = valueOf("km");
        const QString cmBefore = valueOf("cm");
        EXPECT_EQ(window().SpeedButton5->isEnabled(), row.buttonEnabled);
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
        EXPECT_FALSE(window().SpeedButton5->isEnabled());
    }
}

TEST_F(CommandsTest, ShowHiddenUnitsMakesTheChosenOnesVisible) {
    for (Trigger trigger : {Trigger::Button, Trigger::Key}) {
        restart();
        TCategory& c = addCategory("Length", {{"A", 1}, {"B", 2, true}, {"C", 3, true}});
        start();
        EXPECT_TRUE(window().SpeedButton9->isEnabled());

        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmShowHidden*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
            ASSERT_EQ(dialog->UnitList->count(), 2);
            clickItem(dialog->UnitList, 1);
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

TEST_F(CommandsTest, ShowUnitsShortCutDoesNothingWithoutHiddenUnits) {
    addCategory("Length", {{"A", 1}, {"B", 2}});
    start();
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
        TCategory& c = addCategory(row.name, {{"C", 2}, {"F", 1}, {"K", 3}});
        start();
        EXPECT_EQ(window().SpeedButton3->isEnabled(), row.available);
        EXPECT_EQ(window().SpeedButton4->isEnabled(), row.available);

        if (row.available) addUnitWhenShown("R", true);
        keyInGrid(Qt::Key_Insert);
        keyInGrid(Qt::Key_Delete); // the first row, C

        EXPECT_EQ(shownSymbols(), row.available ? "F K R" : "C F K");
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
        for (int i = 0; i < c.UnitCount(); ++i)
            c.UnitAt(i).Custom = custom;
        start();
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
    start();
    window().move(40, 30);
    window().resize(640, 300);
    QCoreApplication::processEvents();
    const QRect before = window().frameGeometry();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    QRect during;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmInstallCat*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        during = window().frameGeometry();
        const auto found = dialog->CatList->findItems("Mass", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        clickItem(dialog->CatList, dialog->CatList->row(found[0]));
        QTest::mouseClick(dialog->btnAdd, Qt::LeftButton);
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    });
    clickTool(window().SpeedButton6);

    EXPECT_EQ(during.topLeft(), screen.topLeft());
    EXPECT_EQ(during.height(), screen.height());
    // The window keeps its minimum client width of 310 when half the screen less 126 is
    // narrower.
    const int frameWidth = before.width() - window().width();
    EXPECT_EQ(during.width(), std::max(screen.width() / 2 - 126, 310 + frameWidth));
    EXPECT_EQ(window().frameGeometry(), before);
    EXPECT_EQ(categoryNames(), (QStringList{"Length", "Mass"}));
}

// Number of page objects of a PDF file, and the pixel size of its one image.
struct PdfFacts {
    int pages = 0;
    QSize image;
};

PdfFacts readPdf(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(file.readAll());
    PdfFacts facts;
    facts.pages = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    const QRegularExpression image(
        QStringLiteral("/Subtype\\s*/Image.*?/Width\\s+(\\d+).*?/Height\\s+(\\d+)"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = image.match(text);
    if (match.hasMatch()) facts.image = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return facts;
}

TEST_F(CommandsTest, PrintPutsThePictureOfTheWindowOnOnePageAtItsScreenSize) {
    addCategory("Length", {{"m", 1}, {"km", 1000}});
    start();
    const QString fileName = QString::fromStdString(programDir()) + "print.pdf";
    PdfPrintTarget pdf(fileName, 300);
    window().PrintTarget = &pdf;

    clickTool(window().SpeedButton10);

    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
    const PdfFacts facts = readPdf(fileName);
    EXPECT_EQ(facts.pages, 1);
    const QSize client = window().size() * window().devicePixelRatio();
    EXPECT_EQ(facts.image, client);
    const qreal dpiX = window().logicalDpiX() * window().devicePixelRatio();
    const qreal dpiY = window().logicalDpiY() * window().devicePixelRatio();
    EXPECT_EQ(pdf.lastPlacement(),
              QRectF(0, 0, client.width() * 300 / dpiX, client.height() * 300 / dpiY));
}

TEST_F(CommandsTest, PrintWithoutADefaultPrinterReportsItAndPrintsNothing) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    addCategory("Length", {{"m", 1}});
    start();

    clickTool(window().SpeedButton10);

    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
    EXPECT_EQ(boxes().entries[0].text, "No default printer is set up.");
}

} // namespace
} // namespace quantix
