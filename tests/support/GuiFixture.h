#pragma once

#include "platform/gui/MessageBoxes.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

// Readable QString values in assertion messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

class QObject;
class QTemporaryDir;
class QTimer;
class QWidget;

namespace quantix::test {

// Base fixture of the GUI suites. Each test gets a fresh temporary program folder, the message
// box recorder in place of real boxes, '.' as decimal separator, and a watchdog that closes a
// modal dialog nobody expected (recording a failure) so a test never blocks forever.
class GuiTest : public ::testing::Test {
protected:
    GuiTest();
    ~GuiTest() override; // where QTemporaryDir is complete

    void SetUp() override;
    void TearDown() override;

    // The temporary folder, ending in '/'; removed after the test.
    const std::string& programDir() const { return m_programDir; }
    MessageBoxRecorder& boxes() { return m_boxes; }

    // Runs `action` once on the active modal widget as soon as one is shown. Actions run in the
    // order they were registered, each on whatever modal widget is active when its turn comes;
    // an action may register further ones (for a box its dialog opens). A failure is recorded
    // when no modal widget appears within timeoutMs.
    void whenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

    // Shows a top-level window and waits until it is the active window.
    static bool showAndActivate(QWidget* window);
    // Gives `widget` the focus with a real reason, so focus-in/-out handlers run as for a user.
    static void moveFocus(QWidget* widget, Qt::FocusReason reason = Qt::TabFocusReason);

private:
    struct PendingAction {
        std::function<void(QWidget*)> action;
        QElapsedTimer since;
        int timeoutMs;
    };

    void schedulePoll();
    void poll();
    void watch();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::string m_programDir;
    MessageBoxRecorder m_boxes;
    IMessageBoxes* m_previousBoxes = nullptr;

    // Parent of the timers; deleting it cancels every pending poll.
    std::unique_ptr<QObject> m_context;
    QTimer* m_watchdog = nullptr;
    std::deque<PendingAction> m_pending;
    bool m_pollScheduled = false;
    QPointer<QWidget> m_watchedModal;
    QElapsedTimer m_watchedSince;
};

} // namespace quantix::test
