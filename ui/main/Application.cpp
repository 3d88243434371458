#include "ui/main/Application.h"

#include "platform/gui/Ansi.h"
#include "platform/gui/EventException.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Translations.h"
#include "platform/gui/Widgets.h"


namespace quantix {

namespace {

void showErrorText(const QString& message) {
    // Called from notify's catch blocks: a failure while reporting must not escape either.
    try {
        MessageBoxes().Error(QApplication::activeWindow(), kTitle,
                             TApplication::ErrorText(message));
    } catch (...) {
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Every handler runs below this call, so this is the one place where an exception that a
    // handler did not catch is shown; it must never unwind into the event loop.
    try {
        const bool result = QApplication::notify(receiver, event);
        if (std::exception_ptr parked = takeEventException()) std::rethrow_exception(parked);
        return result;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        showErrorText(tr("An unknown error occurred"));
    }
    return false;
}

void TApplication::ShowException(const std::exception& e) {
    // Our messages are Windows-1252 bytes in English, like every model text.
    showErrorText(CoreMessage(e.what()));
}

QString TApplication::ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

} // namespace quantix
