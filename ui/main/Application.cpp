#include "ui/main/Application.h"

#include "platform/gui/Ansi.h"
#include "platform/gui/EventException.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Translations.h"
#include "platform/gui/Widgets.h"

#include <QIcon>
#include <QProxyStyle>
#include <QStyleOption>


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

// The desktop's style, with the tool bar's extension button drawn from the program's own
// pictures. Every tool bar makes that button when it is created, and the style's own pictures
// are files whose format Qt finds by loading every image plugin (the SVG module among them):
// a fifth more work for the dynamic loader before the window shows, for a button that shows
// only when the window is too narrow for its tool bar.
class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override {
        const bool rtl =
            (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        switch (pixmap) {
        case SP_ToolBarHorizontalExtensionButton:
            return pictureIcon(rtl ? QStringLiteral(":/icons/toolbar-ext-h-rtl.argb32pm")
                                   : QStringLiteral(":/icons/toolbar-ext-h.argb32pm"));
        case SP_ToolBarVerticalExtensionButton:
            return pictureIcon(QStringLiteral(":/icons/toolbar-ext-v.argb32pm"));
        default:
            return QProxyStyle::standardIcon(pixmap, option, widget);
        }
    }
};

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new ProgramStyle);
}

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
    // A question ("did you mean kph, km/h?") ends as it is.
    if (!message.isEmpty() && message.back() > QLatin1Char('.') &&
        message.back() != QLatin1Char('?'))
        return message + QLatin1Char('.');
    return message;
}

} // namespace quantix
