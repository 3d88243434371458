// The focus events a screen reader hears: one for each move of the keyboard focus, none for the
// program's own rebuilds and highlights. Qt sends accessibility events only while an
// accessibility bus is there to hear them, so this suite runs on a private X server and AT-SPI
// bus of its own (tests/support/run-with-atspi.sh); an update handler takes every event before
// the bus does.

#include "model/Category.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/main/FindUnit.h"
#include "ui/main/FrmMain.h"
#include "ui/widgets/DataEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quantix::test {
namespace {

// The focus events since the last take(): the object, and for an item of a list or table
// what it reads.
std::vector<QString> g_focusEvents;

void recordFocus(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Focus) return;
    const QObject* object = event->object();
    QString text = object ? object->objectName() : QStringLiteral("?");
    if (event->child() >= 0) {
        QAccessibleInterface* item = event->accessibleInterface();
        text += QStringLiteral(": ") + (item ? item->text(QAccessible::Name) : QString());
    }
    g_focusEvents.push_back(text);
}

std::vector<QString> takeFocusEvents() {
    return std::exchange(g_focusEvents, {});
}

// The windows the window system activated: what the bridge tells readers as a window that
// became active.
class ActivationRecorder : public QObject {
public:
    std::vector<QPointer<QObject>> activated;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && event->spontaneous())
            activated.emplace_back(watched);
        return false;
    }
};

class AccessibilityEventsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The bridge turns on once the bus has answered.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "Qt's accessibility is off: this suite runs under tests/support/run-with-atspi.sh";
        QAccessible::installUpdateHandler(&recordFocus);
        g_focusEvents.clear();
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        MainWindowTest::TearDown();
    }

    void addCatalogue() {
        addCategory("Length", {{"ft", "feet", 0.3048L},
                               {"m", "meters", 1},
                               {"km", "kilometers", 1000},
                               {"mi", "miles", 1609.344L}});
        addCategory("Speed", {{"m/s", "meters/second", 1}, {"knot", "knots", 0.514444L}});
    }

    void begin() {
        addCatalogue();
        startWithDialogs();
        ASSERT_FALSE(HasFatalFailure());
        takeFocusEvents();
    }

    static void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(k), modifiers);
    }

    using Events = std::vector<QString>;
};

// Opening the find window moves the focus once, into its field; what follows there (typing,
// the list's highlight moving with Up and Down) leaves the focus in the field.
TEST_F(AccessibilityEventsTest, TheFindWindowTakesTheFocusOnceAndKeepsItInTheField) {
    begin();
    moveFocus(window().EntryValue);
    takeFocusEvents();
    ActivationRecorder activations;
    qApp->installEventFilter(&activations);

    key(Qt::Key_F, Qt::ControlModifier);
    FindUnitPopup* find = window().FindPopup;
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(takeFocusEvents(), Events{"FindField"});
    // Activated as a window, which readers announce with its title.
    EXPECT_TRUE(QTest::qWaitForWindowActive(find));
    EXPECT_NE(std::find(activations.activated.begin(), activations.activated.end(), find),
              activations.activated.end());
    qApp->removeEventFilter(&activations);

    QTest::keyClicks(find->field(), QStringLiteral("m"));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    QTest::keyClicks(find->field(), QStringLiteral("/"));
    EXPECT_EQ(takeFocusEvents(), Events{});
    EXPECT_EQ(find->list()->currentIndex().data().toString(), "m/s (meters/second)");

    key(Qt::Key_Escape);
    EXPECT_EQ(takeFocusEvents(), Events{"EntryValue"});
}

// Choosing a match gives the focus back to the field left for the find window (it is left as
// for a click in the table), moves it into the table and tells the row chosen; the category
// list that follows the choice does not pull the reader there.
TEST_F(AccessibilityEventsTest, ChoosingAMatchTellsTheTableAndTheChosenRow) {
    begin();
    moveFocus(window().EntryValue);
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(window().FindPopup, nullptr);
    // The window system's activation is awaited, as a user's next key would be.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window().FindPopup));
    QTest::keyClicks(window().FindPopup->field(), QStringLiteral("knot"));
    takeFocusEvents();
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    EXPECT_EQ(window().LBCategories->currentRow(), 1);
    EXPECT_EQ(takeFocusEvents(), (Events{"EntryValue", "Grid2", "Grid2: knot (knots)"}));
}

// Leaving a field rebuilds the table (and Enter rebuilds it in place); the reader hears only
// where the focus goes, not the table setting its highlight on the way.
TEST_F(AccessibilityEventsTest, LeavingAFieldSendsOneFocusEvent) {
    struct Row {
        const char* name;
        bool precision; // the precision field, else the value field
        int key;
        Qt::KeyboardModifiers modifiers;
        Events heard;
    };
    const std::vector<Row> rows = {
        {"Tab out of the value field", false, Qt::Key_Tab, {}, {"EntryUnit"}},
        {"Shift+Tab out of the value", false, Qt::Key_Backtab, Qt::ShiftModifier, {"LBCategories"}},
        {"Tab out of the precision field", true, Qt::Key_Tab, {}, {"Grid2"}},
        {"Enter in the value field", false, Qt::Key_Return, {}, {}},
        {"Enter in the precision field", true, Qt::Key_Return, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        begin();
        ASSERT_TRUE(QAccessible::isActive());
        // Another highlighted row than the first, which the rebuild passes through.
        clickRow(2);
        TDataEdit* field = row.precision ? window().EntryPrecision : window().EntryValue;
        moveFocus(field);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("3"));
        takeFocusEvents();
        key(row.key, row.modifiers);
        EXPECT_EQ(takeFocusEvents(), row.heard);
        EXPECT_EQ(highlighted(), "km (kilometers)");
    }
}

// With the focus in the table a rebuild tells the highlighted row once, whatever changed in
// it; the steps on the way (the highlight cleared, put on the first row) are not heard.
TEST_F(AccessibilityEventsTest, ARebuildInTheTableTellsTheHighlightedRowOnce) {
    begin();
    clickRow(2);
    moveFocus(window().Grid2);
    takeFocusEvents();
    const struct {
        const char* name;
        int key;
        const char* heard;
    } steps[] = {
        {"number format: other values", Qt::Key_N, "Grid2: km (kilometers)"},
        {"definitions: a shorter label", Qt::Key_D, "Grid2: km"},
        {"definitions again", Qt::Key_D, "Grid2: km (kilometers)"},
        {"the user's own move", Qt::Key_Down, "Grid2: mi (miles)"},
        {"back", Qt::Key_Up, "Grid2: km (kilometers)"},
        // Hides the highlighted unit: the next one takes its row.
        {"hide", Qt::Key_H, "Grid2: mi (miles)"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        key(step.key);
        EXPECT_EQ(takeFocusEvents(), Events{step.heard});
    }
}

} // namespace
} // namespace quantix::test
