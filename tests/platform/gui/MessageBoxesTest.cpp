// The real boxes behind the interface, driven by keys and the window's close as a user would.
#include "platform/gui/MessageBoxes.h"

#include "tests/support/GuiFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace quantix::test {
namespace {

class RealMessageBoxTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        m_recorder = SetMessageBoxes(nullptr);
    }
    void TearDown() override {
        SetMessageBoxes(m_recorder);
        GuiTest::TearDown();
    }

private:
    IMessageBoxes* m_recorder = nullptr;
};

// After a failed save only Retry or Discard ends the question: a stray Escape or a close of
// the box must not throw the changes away, nor take the save for done.
TEST_F(RealMessageBoxTest, RetryOrDiscardMustBeChosen) {
    enum class Choice { Enter, ClickRetry, ClickDiscard };
    struct Row {
        const char* what;
        Choice choice;
        bool retry;
    };
    const Row rows[] = {
        {"Enter takes the default", Choice::Enter, true},
        {"Retry clicked", Choice::ClickRetry, true},
        {"Discard clicked", Choice::ClickDiscard, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QString text;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->windowTitle(), "Quantix");
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_TRUE(box->isVisible()) << "Escape answered";
            box->windowHandle()->close();
            EXPECT_TRUE(box->isVisible()) << "closing answered";
            switch (row.choice) {
            case Choice::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Choice::ClickRetry:
                QTest::mouseClick(box->button(QMessageBox::Retry), Qt::LeftButton);
                break;
            case Choice::ClickDiscard:
                QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
                break;
            }
        });
        EXPECT_EQ(MessageBoxes().WarningRetryDiscard(nullptr, "Quantix", "Could not save."),
                  row.retry);
        EXPECT_EQ(text, "Could not save.");
    }
}

} // namespace
} // namespace quantix::test
