// The real program with additions for the process tests. Once the main window is shown it
// types a value into the value field with real key events and reports each step on stdout
// ("shown", "edited"; "restored" when a second start brings the minimised window back).
// With QUANTIX_TEST_BOXES every message box is a line on stdout ("box error: ...", line
// breaks shown as " | ") instead of a window.

#include "platform/gui/MessageBoxes.h"
#include "ui/main/FrmMain.h"
#include "ui/main/Program.h"
#include "ui/widgets/DataEdit.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

void say(const std::string& line) {
    std::fputs(line.c_str(), stdout);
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

class PrintedBoxes : public quantix::IMessageBoxes {
public:
    void Information(QWidget*, const QString& text) override { show("information", text); }
    void Error(QWidget*, const QString&, const QString& text) override { show("error", text); }
    bool WarningOkCancel(QWidget*, const QString&, const QString& text) override {
        show("warning", text);
        return true;
    }
    bool WarningYesNo(QWidget*, const QString&, const QString& text) override {
        show("warning", text);
        return false;
    }

private:
    static void show(const char* kind, QString text) {
        text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
        say(std::string("box ") + kind + ": " + text.toStdString());
    }
};

} // namespace

int main(int argc, char** argv) {
    const QByteArray value = qgetenv("QUANTIX_TEST_TYPE");
    const bool minimise = qEnvironmentVariableIsSet("QUANTIX_TEST_MINIMISE");
    PrintedBoxes printed;
    if (qEnvironmentVariableIsSet("QUANTIX_TEST_BOXES")) quantix::SetMessageBoxes(&printed);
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
