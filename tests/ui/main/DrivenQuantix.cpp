// The real program with one addition for the process tests: once the main window is shown it
// types a value into the value field with real key events and reports each step on stdout
// ("shown", "edited"; "restored" when a second start brings the minimised window back).

#include "ui/main/FrmMain.h"
#include "ui/main/Program.h"
#include "ui/widgets/DataEdit.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class RestoreWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            const auto* window = static_cast<QWidget*>(watched);
            if (!(window->windowState() & Qt::WindowMinimized)) say("restored");
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    const QByteArray value = qgetenv("QUANTIX_TEST_TYPE");
    const bool minimise = qEnvironmentVariableIsSet("QUANTIX_TEST_MINIMISE");
    return quantix::RunProgram(argc, argv, [&](quantix::TFrmMain& window) {
        QTimer::singleShot(0, &window, [&window, value, minimise] {
            say("shown");
            if (!value.isEmpty()) {
                window.EntryValue->setFocus(Qt::TabFocusReason);
                window.EntryValue->selectAll();
                QTest::keyClicks(window.EntryValue, QString::fromUtf8(value));
                QTest::keyClick(window.EntryValue, Qt::Key_Return);
                say("edited");
            }
            if (minimise) {
                window.showMinimized();
                window.installEventFilter(new RestoreWatcher(&window));
                say("minimised");
            }
        });
    });
}
