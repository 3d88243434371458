// The real program with additions for the process tests. Once the main window is shown it
// types a value into the value field with real key events and reports each step on stdout
// ("shown", "edited"; "restored" when a second start brings the minimised window back).
// With QUANTIX_TEST_COMMANDS it then reads commands from stdin, one a line: "close" closes the
// main window, "next package" chooses the next entry of the package selector by key. With
// QUANTIX_TEST_BOXES every message box is a line on stdout ("box error: ...", "box question:
// ...", line breaks shown as " | ") instead of a window, and a question reads its answer from
// stdin: "retry", or anything else for Discard.

#include "platform/gui/MessageBoxes.h"
#include "ui/main/FrmMain.h"
#include "ui/main/Program.h"
#include "ui/widgets/DataEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string readLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return {};
    return line;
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
    bool WarningRetryDiscard(QWidget*, const QString&, const QString& text) override {
        show("question", text);
        return readLine() == "retry";
    }

private:
    static void show(const char* kind, QString text) {
        text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
        say(std::string("box ") + kind + ": " + text.toStdString());
    }
};

// Runs the commands of stdin until one ends the window.
void obey(quantix::TFrmMain& window) {
    const std::string command = readLine();
    if (command.empty() || command == "close") {
        window.close();
        return;
    }
    if (command == "next package") {
        window.SelectPak->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.SelectPak, Qt::Key_Down);
        say("switched");
    }
    QTimer::singleShot(0, &window, [&window] { obey(window); });
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray value = qgetenv("QUANTIX_TEST_TYPE");
    const bool minimise = qEnvironmentVariableIsSet("QUANTIX_TEST_MINIMISE");
    const bool commands = qEnvironmentVariableIsSet("QUANTIX_TEST_COMMANDS");
    PrintedBoxes printed;
    if (qEnvironmentVariableIsSet("QUANTIX_TEST_BOXES")) quantix::SetMessageBoxes(&printed);
    return quantix::RunProgram(argc, argv, [&](quantix::TFrmMain& window) {
        QTimer::singleShot(0, &window, [&window, value, minimise, commands] {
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
            if (commands) QTimer::singleShot(0, &window, [&window] { obey(window); });
        });
    });
}
