// What a user reads in the main window: whole category names.

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/main/FrmMain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

} // namespace
} // namespace quantix
