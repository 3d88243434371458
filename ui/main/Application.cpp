#include "ui/main/Application.h"

#include "platform/Ansi.h"
#include "platform/EventException.h"
#include "platform/MessageBoxes.h"
#include "platform/Process.h"
#include "platform/Translations.h"
#include "platform/Widgets.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>

#include <cstring>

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

// Fusion's name of a picture it keeps in the pixmap cache: the key, then the bytes of the
// option's state, direction, active parts, palette and the size, each low half-byte first.
QString fusionPictureName(const QString& key, const QStyleOption& option, QSize size,
                          uint activeParts) {
    QString name = key;
    const auto add = [&name](const auto value) {
        static const char digits[] = "0123456789abcdef";
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char byte : bytes) {
            name += QLatin1Char(digits[byte & 0xf]);
            name += QLatin1Char(digits[byte >> 4]);
        }
    };
    add(uint(option.state));
    add(uint(option.direction));
    add(activeParts);
    add(quint64(option.palette.cacheKey()));
    add(uint(size.width()));
    add(uint(size.height()));
    return name;
}

// Fusion's button colour, which names the cached button picture.
QColor fusionButtonColor(const QPalette& palette) {
    QColor colour = palette.button().color();
    const int grey = qGray(colour.rgb());
    colour = colour.lighter(100 + qMax(1, (180 - grey) / 6));
    colour.setHsv(colour.hue(), int(colour.saturation() * 0.75), colour.value());
    return colour;
}

// The button Fusion draws as the body of a box that is not editable.
QStyleOptionButton fusionComboButton(const QStyleOptionComboBox& box) {
    QStyleOptionButton button;
    button.QStyleOption::operator=(box);
    button.state = box.state & (QStyle::State_Enabled | QStyle::State_MouseOver |
                                QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    if (box.state & QStyle::State_On) {
        button.state |= QStyle::State_Sunken;
        button.state &= ~QStyle::State_MouseOver;
    }
    return button;
}

// The picture of a button that Fusion keeps in the pixmap cache.
void forgetFusionButtonPicture(const QStyleOptionButton& button) {
    const QString key =
        QLatin1String("pushbutton-") + fusionButtonColor(button.palette).name(QColor::HexArgb);
    QPixmapCache::remove(fusionPictureName(key, button, button.rect.size(), 0));
}

// The desktop's own style with two differences. The pictures of a tool bar's extension
// button, which every tool bar makes when it is created, are read as PNG outright, and only
// when the button is drawn: through QIcon's files they would load every image plugin (and the
// SVG module) at start to guess a format the name already says. And a combo box keeps no
// pictures of itself: Fusion paints each box into a picture of its whole size with the picture
// of its button inside and keeps both (about 37 KB for the unit selector, a fifth of the
// start-up heap beyond a bare window); here the button and arrow go straight onto the box, the
// button from a narrow picture of it that is dropped once drawn. Painting a box afresh takes
// some microseconds.
class PictureStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = control == CC_ComboBox
                              ? qstyleoption_cast<const QStyleOptionComboBox*>(option)
                              : nullptr;
        if (!box || !onFusion()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // Fusion's arrow takes the button text's colour, the arrow indicator the window text's.
        if (!box->editable && box->palette.buttonText() == box->palette.windowText()) {
            drawPlainComboBox(*box, painter, widget);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        forgetComboPictures(*box);
    }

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
        return deferredIcon([name, sizes] {
            QIcon icon;
            for (int size : sizes)
                addPicture(icon,
                           QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                               .arg(QLatin1String(name))
                               .arg(size));
            return icon;
        });
    }

private:
    bool onFusion() const {
        return baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    }

    // What Fusion draws into its picture of a box that is not editable, drawn onto the box.
    void drawPlainComboBox(const QStyleOptionComboBox& box, QPainter* painter,
                           const QWidget* widget) const {
        drawButtonPanel(fusionComboButton(box), painter, widget);
        if (box.subControls & SC_ComboBoxArrow) {
            QStyleOption arrow = box;
            arrow.rect = proxy()->subControlRect(CC_ComboBox, &box, SC_ComboBoxArrow, widget);
            proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
        }
    }

    // Fusion paints a button into a picture of its whole size. Away from its rounded ends the
    // button is the same in every column, so a narrow one is painted, and its middle is laid
    // end to end across the width: a picture of 32 columns in place of one of the whole box.
    void drawButtonPanel(const QStyleOptionButton& button, QPainter* painter,
                         const QWidget* widget) const {
        constexpr int kEnd = 8, kMiddle = 16, kNarrow = 2 * kEnd + kMiddle;
        const QRect whole = button.rect;
        // Fusion paints straight onto a painter that turns or shears, and its picture has
        // the screen's pixel ratio; those are drawn as Fusion draws them.
        if (whole.width() <= kNarrow || whole.height() <= 0 ||
            painter->deviceTransform().type() > QTransform::TxTranslate ||
            qApp->devicePixelRatio() != 1.0) {
            proxy()->drawPrimitive(PE_PanelButtonCommand, &button, painter, widget);
            forgetFusionButtonPicture(button);
            return;
        }
        QStyleOptionButton narrow = button;
        narrow.rect = QRect(0, 0, kNarrow, whole.height());
        QImage picture(narrow.rect.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(0);
        {
            QPainter onPicture(&picture);
            proxy()->drawPrimitive(PE_PanelButtonCommand, &narrow, &onPicture, widget);
        }
        forgetFusionButtonPicture(narrow);
        const int h = whole.height();
        painter->drawImage(whole.topLeft(), picture, QRect(0, 0, kEnd, h));
        const int middleEnd = whole.x() + whole.width() - kEnd;
        for (int x = whole.x() + kEnd; x < middleEnd; x += kMiddle)
            painter->drawImage(QPoint(x, whole.y()), picture,
                               QRect(kEnd, 0, qMin(kMiddle, middleEnd - x), h));
        painter->drawImage(QPoint(middleEnd, whole.y()), picture,
                           QRect(kEnd + kMiddle, 0, kEnd, h));
    }

    // Removes the pictures Fusion has just cached for the box under the names it gives them;
    // a Fusion that names them otherwise keeps them, nothing worse.
    static void forgetComboPictures(const QStyleOptionComboBox& box) {
        QString name = fusionPictureName(QStringLiteral("combobox"), box, box.rect.size(),
                                         uint(box.activeSubControls));
        if (box.state & State_On) name += QLatin1String("-sunken");
        if (box.editable) name += QLatin1String("-editable");
        if (box.state & State_Enabled) name += QLatin1String("-enabled");
        if (!box.frame) name += QLatin1String("-frameless");
        QPixmapCache::remove(name);
        if (!box.editable) forgetFusionButtonPicture(fusionComboButton(box));
    }
};

} // namespace

namespace {

// What must be settled before the toolkit starts.
int& beforeToolkit(int& argc) {
    (void)UseLightThreadDispatchers();
    return argc;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(beforeToolkit(argc), argv) {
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
