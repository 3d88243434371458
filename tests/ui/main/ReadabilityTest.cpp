// What a user reads in the main window: whole category names, texts and icons that stand out
// from their background on a light and on a dark palette, and the keys of the commands in the
// hints and in the about box.

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"
#include "platform/gui/Widgets.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/main/AboutBox.h"
#include "ui/main/FindUnit.h"
#include "ui/main/FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace quantix {
namespace {

// A dark desktop: grey window and tool bar, darker fields, light text, and place-holders in the
// text colour at half strength, as Qt makes them.
QPalette darkPalette() {
    const QColor text(0xee, 0xee, 0xec);
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, QColor(0x35, 0x35, 0x35));
        p.setColor(group, QPalette::Button, QColor(0x35, 0x35, 0x35));
        p.setColor(group, QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
        p.setColor(group, QPalette::AlternateBase, QColor(0x38, 0x38, 0x38));
        p.setColor(group, QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(group, QPalette::Midlight, QColor(0x42, 0x42, 0x42));
        p.setColor(group, QPalette::Mid, QColor(0x28, 0x28, 0x28));
        p.setColor(group, QPalette::Dark, QColor(0x1e, 0x1e, 0x1e));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        const QColor shown = group == QPalette::Disabled ? QColor(0x91, 0x91, 0x8c) : text;
        p.setColor(group, QPalette::WindowText, shown);
        p.setColor(group, QPalette::Text, shown);
        p.setColor(group, QPalette::ButtonText, shown);
        QColor placeholder = shown;
        placeholder.setAlpha(128);
        p.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    return p;
}

struct NamedPalette {
    const char* name;
    QPalette palette;
};

std::vector<NamedPalette> lightAndDark() {
    return {{"light", QApplication::style()->standardPalette()}, {"dark", darkPalette()}};
}

class ReadabilityTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_palette = QApplication::palette();
    }
    void TearDown() override {
        QToolTip::hideText();
        MainWindowTest::TearDown();
        QApplication::setPalette(m_palette);
    }

    // Sends the tool-tip request a resting mouse makes over `point` of the list.
    static void askToolTip(QListWidget* list, const QPoint& point) {
        QWidget* viewport = list->viewport();
        QHelpEvent help(QEvent::ToolTip, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &help);
    }

private:
    QPalette m_palette;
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
// Contrast

// The find pop-up's category column, in the place-holder colour as far as that can be read:
// the text contrast the guidelines ask for (4.5:1) on the list's base, and still less than the
// unit column's. The field's own place-holder reads as well.
TEST_F(ReadabilityTest, FindPopUpSecondaryTextReadsOnLightAndDarkPalettes) {
    for (const NamedPalette& p : lightAndDark()) {
        SCOPED_TRACE(p.name);
        restart(); // which puts the palette back
        QApplication::setPalette(p.palette);
        addLength();
        start();
        window().sbtnFindClick();
        FindUnitPopup* popup = window().FindPopup;
        ASSERT_NE(popup, nullptr);
        QTest::keyClicks(popup->field(), QStringLiteral("m"));
        ASSERT_GT(popup->model().rowCount(), 0);

        const QPalette& shown = popup->list()->palette();
        const QColor base = shown.color(QPalette::Base);
        ASSERT_EQ(base, p.palette.color(QPalette::Base));
        const QColor secondary =
            popup->model().data(popup->model().index(0, 1), Qt::ForegroundRole).value<QColor>();
        ASSERT_TRUE(secondary.isValid());
        EXPECT_GE(contrastRatio(secondary, base), 4.5);
        EXPECT_LT(contrastRatio(secondary, base), contrastRatio(shown.color(QPalette::Text), base));
        EXPECT_GE(contrastRatio(popup->field()->palette().color(QPalette::PlaceholderText), base),
                  4.5);
        popup->hide();
    }
}

// What the guidelines ask of pictures that carry meaning: 3:1 against what lies around them.
// The tool bar is drawn as on the screen and each button's picture measured against the bar
// around it, by the most contrasting quarter of its pixels (its outline and main shapes; the
// softened edges and inner details count against it).
TEST_F(ReadabilityTest, ToolBarIconsStandOutOnLightAndDarkPalettes) {
    for (const NamedPalette& p : lightAndDark()) {
        SCOPED_TRACE(p.name);
        restart(); // which puts the palette back
        QApplication::setPalette(p.palette);
        settings()->setValue("Default", "xcalc"); // so its button shows as well
        addLength();
        start();
        QToolBar* bar = window().ToolBar1;
        ASSERT_EQ(bar->palette().color(QPalette::Window), p.palette.color(QPalette::Window));
        for (QAction* action : bar->actions())
            action->setEnabled(true); // a greyed command need not stand out
        const QImage drawn = bar->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        int measured = 0;
        for (QAction* action : bar->actions()) {
            if (qobject_cast<QWidgetAction*>(action) || !action->isVisible()) continue;
            SCOPED_TRACE(action->text().toStdString());
            const QRect button = bar->widgetForAction(action)->geometry();
            const QRect icon(button.center() - QPoint(9, 9), QSize(20, 20));
            const auto pixel = [&](int x, int y) {
                return drawn.pixelColor(int(x * ratio), int(y * ratio));
            };
            // Beside the picture, inside the button.
            const QColor around = pixel(button.left() + 2, button.center().y());
            std::vector<double> contrasts;
            for (int y = icon.top(); y <= icon.bottom(); ++y) {
                for (int x = icon.left(); x <= icon.right(); ++x) {
                    const QColor c = pixel(x, y);
                    if (c == around) continue;
                    contrasts.push_back(contrastRatio(c, around));
                }
            }
            ASSERT_GT(contrasts.size(), 20u) << "no picture drawn";
            std::sort(contrasts.begin(), contrasts.end(), std::greater<>());
            EXPECT_GE(contrasts[contrasts.size() / 4], 3.0);
            ++measured;
        }
        EXPECT_EQ(measured, 15);
    }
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
