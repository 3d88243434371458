// What a user reads in the main window: whole category names, and the keys of the commands in
// the hints and in the about box.

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/main/AboutBox.h"
#include "ui/main/FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace quantix {
namespace {

class ReadabilityTest : public test::MainWindowTest {
protected:
    void TearDown() override {
        QToolTip::hideText();
        MainWindowTest::TearDown();
    }

    // Sends the tool-tip request a resting mouse makes over `point` of the list.
    static void askToolTip(QListWidget* list, const QPoint& point) {
        QWidget* viewport = list->viewport();
        QHelpEvent help(QEvent::ToolTip, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &help);
    }
};

// ---------------------------------------------------------------------------------------------
// Category names

// A long built-in name beside others that differ from it only at the
// beginning, in the middle or at the end: drawn, the first and the last look different and the
// middle one the same, since its middle is what the list leaves out.
TEST_F(ReadabilityTest, LongCategoryNamesAreCutInTheMiddleAndShownWholeInTheirToolTip) {
    const std::vector<std::string> builtIn = BuiltinCategoryNames();
    const auto flexural = std::find_if(builtIn.begin(), builtIn.end(), [](const std::string& n) {
        return n.starts_with("Flexural Rigidity");
    });
    ASSERT_NE(flexural, builtIn.end());
    const std::string name = *flexural;
    const auto changedAt = [&name](std::size_t at) {
        std::string changed = name;
        changed[at] = changed[at] == 'x' ? 'y' : 'x';
        return changed;
    };
    addLength();
    for (const std::string& shown :
         {name, changedAt(0), changedAt(name.size() / 2), changedAt(name.size() - 2)})
        addCategory(shown, {{"u", 1}});
    start();
    QListWidget* list = window().LBCategories;
    ASSERT_EQ(list->width(), 97); // as the window is designed
    ASSERT_GT(list->fontMetrics().horizontalAdvance(QString::fromStdString(name)),
              list->viewport()->width());

    const auto drawn = [list](int row) {
        return list->viewport()->grab(list->visualItemRect(list->item(row))).toImage();
    };
    const QImage whole = drawn(1);
    EXPECT_NE(drawn(2), whole) << "the beginning is left out";
    EXPECT_EQ(drawn(3), whole) << "the middle is shown";
    EXPECT_NE(drawn(4), whole) << "the end is left out";

    // A name seen whole has no tool tip; a cut one shows the whole of it.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    askToolTip(list, list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    askToolTip(list, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(name));

    // The status line names the category whole.
    clickCategory(1);
    EXPECT_TRUE(statusLine().startsWith(QString::fromStdString(name) + ", 1 u = "))
        << statusLine().toStdString();
}

// A name longer than the list at the top of it leaves the others as wide as the list too.
TEST_F(ReadabilityTest, ALongFirstNameDoesNotWidenTheList) {
    addCategory("Kinematic Viscosity (Coefficient of Consolidation)", {{"u", 1}});
    addLength();
    start();
    QListWidget* list = window().LBCategories;
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->visualItemRect(list->item(row)).width(), list->viewport()->width());
}

// ---------------------------------------------------------------------------------------------
// Keys

// Each hint ends in its command's key as the platform writes it, also a key given later, and
// follows the command's text.
TEST_F(ReadabilityTest, ToolTipsNameTheKeysOfTheirCommands) {
    addLength();
    start();
    TFrmMain& w = window();
    const auto expectedHint = [](const QAction* action) {
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        return key.isEmpty() ? action->text() : action->text() + " (" + key + ")";
    };
    int withKey = 0;
    for (QAction* action : w.ToolBar1->actions()) {
        if (qobject_cast<QWidgetAction*>(action)) continue;
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_EQ(action->toolTip(), expectedHint(action));
        EXPECT_EQ(w.ToolBar1->widgetForAction(action)->toolTip(), expectedHint(action));
        if (!action->shortcut().isEmpty()) ++withKey;
    }
    EXPECT_GE(withKey, 7);
    EXPECT_EQ(w.SpeedButton1->toolTip(), "New Category (Ctrl+Shift+N)");
    EXPECT_EQ(w.SpeedButton11->toolTip(), "About Quantix (F1)");
    EXPECT_EQ(w.SpeedButton13->toolTip(), "Update Currency Rates (Ctrl+U)");
    EXPECT_EQ(w.SpeedButton2->toolTip(), "Delete Category");

    w.SpeedButton4->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    EXPECT_EQ(w.SpeedButton4->toolTip(), "Delete Unit (Ctrl+Shift+Del)");
    EXPECT_EQ(w.ToolBar1->widgetForAction(w.SpeedButton4)->toolTip(),
              "Delete Unit (Ctrl+Shift+Del)");
    clickTool(w.SpeedButton12);
    EXPECT_EQ(w.SpeedButton12->toolTip(), "Show Unit Definitions");
}

// The about box lists every key of the window (found here among all of the window's items,
// whoever owns them) with its command and where it works.
TEST_F(ReadabilityTest, AboutBoxListsEveryCommandWithItsKey) {
    settings()->setValue("Default", "xcalc");
    addLength();
    startWithDialogs();
    ASSERT_FALSE(HasFatalFailure());
    using Row = std::tuple<QString, QString, QString>; // place, command, key
    std::vector<Row> rows;
    bool named = false;
    whenModal([&](QWidget* modal) {
        auto* heading = modal->findChild<QLabel*>("keyboardName");
        named = heading && heading->text() == "Keyboard:" && heading->isVisible();
        if (auto* keys = modal->findChild<QTreeWidget*>("keyboard")) {
            for (int i = 0; i < keys->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* place = keys->topLevelItem(i);
                for (int j = 0; j < place->childCount(); ++j)
                    rows.emplace_back(place->text(0), place->child(j)->text(0),
                                      place->child(j)->text(1));
            }
        }
        static_cast<QDialog*>(modal)->accept();
    });
    clickTool(window().SpeedButton11);
    EXPECT_TRUE(named);

    const auto listed = [&rows](const QString& command, const QString& key) {
        return std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
            return std::get<1>(row) == command && std::get<2>(row) == key;
        });
    };
    int keys = 0;
    for (const QAction* action : window().findChildren<QAction*>()) {
        if (action->shortcut().isEmpty() || !action->isVisible()) continue;
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        EXPECT_TRUE(listed(action->text(), key))
            << action->text().toStdString() << " " << key.toStdString();
        ++keys;
    }
    EXPECT_GE(keys, 20);
    for (const Row& expected : {Row{"Anywhere in the window", "Update Currency Rates", "Ctrl+U"},
                                Row{"Anywhere in the window", "Find a Unit", "Ctrl+F"},
                                Row{"In the category list", "Add Category", "Ins"},
                                Row{"In the table of units", "Copy Value", "Ctrl+C"},
                                Row{"In the table of units", "Hide Unit", "H"},
                                Row{"In the unit selector, the precision field and the package "
                                    "selector",
                                    "Stay on Top", "T"}}) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end())
            << std::get<0>(expected).toStdString() << ": " << std::get<1>(expected).toStdString();
    }
}

} // namespace
} // namespace quantix
