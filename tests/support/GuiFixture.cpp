#include "tests/support/GuiFixture.h"

#include "platform/Locale.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace quantix::test {

namespace {

constexpr int kPollMs = 10;
constexpr int kWatchdogMs = 50;
// How long a modal widget may stay open with no action of the test waiting for it.
constexpr int kStrayModalMs = 3000;

QWidget* visibleModal() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

} // namespace

GuiTest::GuiTest() = default;
GuiTest::~GuiTest() = default;

void GuiTest::SetUp() {
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid()) << "cannot create a temporary folder";
    m_programDir = m_dir->path().toStdString() + '/';

    m_boxes.clear();
    m_boxes.warningAnswer = true;
    m_previousBoxes = SetMessageBoxes(&m_boxes);
    SetDecimalSeparator('.');

    m_context = std::make_unique<QObject>();
    m_watchdog = new QTimer(m_context.get());
    m_watchdog->setInterval(kWatchdogMs);
    QObject::connect(m_watchdog, &QTimer::timeout, m_context.get(), [this] { watch(); });
    m_watchdog->start();
}

void GuiTest::TearDown() {
    // Let the last queued events (deferred deletes, focus changes) run while the recorder is in.
    QCoreApplication::processEvents();
    if (!m_pending.empty())
        ADD_FAILURE() << "whenModal: " << m_pending.size() << " action(s) never ran";
    m_pending.clear();
    m_context.reset();
    m_watchdog = nullptr;
    m_pollScheduled = false;

    SetMessageBoxes(m_previousBoxes);
    SetDecimalSeparator('.');
    m_dir.reset();
}

void GuiTest::whenModal(std::function<void(QWidget*)> action, int timeoutMs) {
    PendingAction p{std::move(action), {}, timeoutMs};
    p.since.start();
    m_pending.push_back(std::move(p));
    schedulePoll();
}

void GuiTest::schedulePoll() {
    if (m_pollScheduled || !m_context) return;
    m_pollScheduled = true;
    // A fresh single shot each time: a repeating timer would not fire again while an action
    // sits in a nested event loop (a dialog that opens a box), and the next action must run.
    QTimer::singleShot(kPollMs, m_context.get(), [this] {
        m_pollScheduled = false;
        poll();
    });
}

void GuiTest::poll() {
    if (m_pending.empty()) return;
    if (QWidget* modal = visibleModal()) {
        PendingAction p = std::move(m_pending.front());
        m_pending.pop_front();
        m_watchedModal = nullptr; // the watchdog counts afresh once the action is done
        schedulePoll();
        p.action(modal);
    } else if (m_pending.front().since.hasExpired(m_pending.front().timeoutMs)) {
        ADD_FAILURE() << "whenModal: no modal dialog appeared within "
                      << m_pending.front().timeoutMs << " ms";
        m_pending.pop_front();
    }
    if (!m_pending.empty()) schedulePoll();
}

void GuiTest::watch() {
    QWidget* modal = visibleModal();
    if (!modal || !m_pending.empty()) {
        m_watchedModal = nullptr;
        return;
    }
    if (modal != m_watchedModal) {
        m_watchedModal = modal;
        m_watchedSince.start();
        return;
    }
    if (!m_watchedSince.hasExpired(kStrayModalMs)) return;

    ADD_FAILURE() << "unexpected modal dialog: " << modal->windowTitle().toStdString();
    m_watchedModal = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

bool GuiTest::showAndActivate(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void GuiTest::moveFocus(QWidget* widget, Qt::FocusReason reason) {
    widget->setFocus(reason);
    QCoreApplication::processEvents();
}

} // namespace quantix::test
