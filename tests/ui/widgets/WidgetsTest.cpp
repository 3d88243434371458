/*
 * Exercises three small widget helpers with real windows and simulated input: the test for a real
 * focus move, the splitter handle and the pair of arrows. The focus tests build a window with two
 * recording fields, move the focus and compare what each field noted. The other two tests collect
 * signal arguments in a vector and compare the whole sequence, so a missing, extra or misplaced
 * signal fails as well as a wrong value.
 */
#include "ui/widgets/FocusLeave.h"
#include "ui/widgets/SplitterHandle.h"
#include "ui/widgets/UpDownArrows.h"

#include "tests/support/GuiFixture.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <utility>
#include <vector>

namespace quantix::test {
namespace {

// A field that records, for each focus-out, whether the focus really left it.
class Field : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // One entry for each focus-out, oldest first, so its length also tells how many there were.
    std::vector<bool> left;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Asked while the event is being handled, since the answer depends on this event's reason.
        left.push_back(focusLeaves(*this, *event));
    }
};

class FocusLeaveTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        window = std::make_unique<QWidget>();
        first = new Field(window.get());
        second = new Field(window.get());
        second->move(0, 30);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
        // active window.
        ASSERT_TRUE(showAndActivate(window.get()));
        moveFocus(first);
        // Drops whatever showing and activating the window recorded; tests start from an empty
        // list.
        first->left.clear();
    }

    std::unique_ptr<QWidget> window;
    // Both fields are children of the window, which deletes them.
    Field* first = nullptr;
    Field* second = nullptr;
};

TEST_F(FocusLeaveTest, OnlyAMoveToAnotherControlOfTheWindowLeavesTheField) {
    struct Row {
        const char* what;
        Qt::FocusReason reason;
        bool toSecond; // otherwise the focus is cleared
        bool leaves;
    };
    const std::vector<Row> rows = {
        {"Tab to the next field", Qt::TabFocusReason, true, true},
        {"click on the next field", Qt::MouseFocusReason, true, true},
        {"a message box or another window", Qt::ActiveWindowFocusReason, true, false},
        {"a pop-up", Qt::PopupFocusReason, true, false},
        {"focus cleared", Qt::OtherFocusReason, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        moveFocus(first);
        // Taking the focus back from the row before may have recorded something; only the step
        // below may count.
        first->left.clear();
        if (row.toSecond) {
            moveFocus(second, row.reason);
        } else {
            first->clearFocus();
            // Lets queued focus events arrive before the list is read.
            QCoreApplication::processEvents();
        }
        // A list of one entry: the field must have lost the focus exactly once and judged it as
        // the row says.
        EXPECT_EQ(first->left, std::vector<bool>{row.leaves});
    }
}

TEST_F(FocusLeaveTest, TakingTheFocusBackDoesNotLeaveTheControlThatHadIt) {
    moveFocus(second);
    ASSERT_EQ(first->left, std::vector<bool>{true});
    takeFocusBack(*first);
    QCoreApplication::processEvents();
    EXPECT_TRUE(first->hasFocus());
    // The second field did lose the focus, but to a take-back, so it records false where an
    // ordinary move would record true.
    EXPECT_EQ(second->left, std::vector<bool>{false});
    // Afterwards a move is a move again.
    moveFocus(second);
    // The first true is from the opening move, the second from this one; the take-back added
    // nothing to this list.
    EXPECT_EQ(first->left, (std::vector<bool>{true, true}));
}

TEST_F(GuiTest, SplitterHandleReportsOffsetsFromThePressAndTheRelease) {
    QWidget window;
    window.resize(200, 100);
    auto* handle = new SplitterHandle(&window);
    handle->setGeometry(100, 0, 8, 100);
    ASSERT_TRUE(showAndActivate(&window));
    std::vector<std::pair<int, bool>> reports;
    QObject::connect(handle, &SplitterHandle::dragged, handle,
                     [&](int dx, bool released) { reports.emplace_back(dx, released); });

    const QPoint grip(4, 50);
    QTest::mouseMove(handle, grip + QPoint(5, 0)); // no button held: no drag
    QTest::mousePress(handle, Qt::RightButton, {}, grip);
    QTest::mouseRelease(handle, Qt::RightButton, {}, grip);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(-30, 0));
    // The handle does not move itself, so local and screen offsets agree here.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(-20, 0));
    QTest::mouseMove(handle, grip + QPoint(10, 0));

    // The press at x = 4 is the origin: the move to x = -26 gives -30, the release at x = -16
    // gives -20 with the flag set. The right button and the moves before and after the drag add
    // nothing.
    EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{-30, false}, {-20, true}}));
}

TEST_F(GuiTest, UpDownArrowsStepUpAndDown) {
    UpDownArrows arrows;
    arrows.resize(16, 21);
    ASSERT_TRUE(showAndActivate(&arrows));
    std::vector<int> steps;
    QObject::connect(&arrows, &UpDownArrows::stepped, &arrows,
                     [&](int direction) { steps.push_back(direction); });
    QTest::mouseClick(arrows.upButton(), Qt::LeftButton);
    QTest::mouseClick(arrows.downButton(), Qt::LeftButton);
    EXPECT_EQ(steps, (std::vector<int>{1, -1}));
    // The halves split the height between them.
    EXPECT_EQ(arrows.upButton()->geometry(), QRect(0, 0, 16, 10));
    // An odd height gives its spare pixel to the lower half: 21 splits into rows 0 to 9 and rows
    // 10 to 20.
    EXPECT_EQ(arrows.downButton()->geometry(), QRect(0, 10, 16, 11));
}

} // namespace
} // namespace quantix::test
