// The catalogue commands of the main window, driven through its tool bar and short-cuts.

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

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quantix {
namespace {

using test::UnitSpec;

enum class Trigger { Button, Key };

class CommandsTest : public test::MainWindowTest {
protected:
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
        startWithDialogs(row.selected);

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
    startWithDialogs();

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
        startWithDialogs(1);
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
            EXPECT_EQ(boxes().entries[0].caption, "Delete Category");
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
        startWithDialogs(0);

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
        std::vector<UnitSpec> units;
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
        startWithDialogs();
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
    startWithDialogs();
    const QString cmBefore = valueOf("cm");
    const QString kmBefore = valueOf("km");
    clickRow(1);

    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmNewBaseUnit*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        ASSERT_EQ(dialog->UnitList->count(), 2);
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
        std::vector<UnitSpec> units;
        int highlightedRow;
        Trigger trigger;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString shownAfter;
        QString highlightedAfter;
    };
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
        EXPECT_EQ(fromAnsi(c.UnitAt(c.SelectedUnit).Symbol), row.highlightedAfter);
    }
}

TEST_F(CommandsTest, TheLastVisibleUnitCannotBeHidden) {
    TCategory& c = addCategory("Length", {{"A", 1}, {"B", 2, true}});
    startWithDialogs();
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
        startWithDialogs();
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
        startWithDialogs();
        EXPECT_TRUE(window().SpeedButton9->isEnabled());

        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmShowHidden*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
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
        TCategory& c = addCategory(row.name, {{"C", 2}, {"F", 1}, {"K", 3}});
        startWithDialogs();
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
        startWithDialogs();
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
    startWithDialogs();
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
    startWithDialogs();

    clickTool(window().SpeedButton10);

    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
    EXPECT_EQ(boxes().entries[0].text, "No default printer is set up.");
}

} // namespace
} // namespace quantix
