#include "ui/main/Application.h"

#include "platform/Ansi.h"
#include "platform/EventException.h"
#include "platform/MessageBoxes.h"
#include "platform/Translations.h"
#include "platform/Widgets.h"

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

// The desktop's own style with one difference: the pictures of a tool bar's extension button,
// which every tool bar makes when it is created, are read as PNG outright. Through QIcon's
// files they would load every image plugin (and the SVG module) at start to guess a format
// the name already says.
class PictureStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override {
        const char* name = nullptr;
        int sizes[3] = {};
        const bool rtl =
            (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        if (pixmap == SP_ToolBarHorizontalExtensionButton) {
            name = rtl ? "toolbar-ext-h-rtl" : "toolbar-ext-h";
            sizes[0] = 8, sizes[1] = 16, sizes[2] = 32;
        } else if (pixmap == SP_ToolBarVerticalExtensionButton) {
            name = "toolbar-ext-v";
            sizes[0] = 5, sizes[1] = 10, sizes[2] = 20;
        }
        if (!name) return QProxyStyle::standardIcon(pixmap, option, widget);
        QIcon icon;
        for (int size : sizes)
            addPicture(icon, QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                 .arg(QLatin1String(name))
                                 .arg(size));
        if (icon.isNull()) return QProxyStyle::standardIcon(pixmap, option, widget);
        return icon;
    }
};

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new PictureStyle);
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
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

} // namespace quantix
