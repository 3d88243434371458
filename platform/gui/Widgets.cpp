#include "platform/gui/Widgets.h"

#include "platform/gui/EventException.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace quantix {

namespace {

class FixedRowHeightDelegate : public QStyledItemDelegate {
public:
    FixedRowHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // No width of its own: an entry is as wide as the list, and a longer text is cut
        // there (as the list's elide mode says) rather than scrolled to.
        return QSize(0, m_height);
    }

    // The whole text of an entry cut to the list's width, as the entry's own tool tip would
    // show it; nothing over an entry seen whole.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid() ||
            index.data(Qt::ToolTipRole).isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        if (textIsCut(item, view)) {
            QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }

private:
    // As the style lays the text out: in the text rectangle, less a margin at either end.
    static bool textIsCut(const QStyleOptionViewItem& item, const QWidget* view) {
        if (item.text.isEmpty()) return false;
        const QStyle* style = view->style();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        return QFontMetricsF(item.font).horizontalAdvance(item.text) > text.width() - 2 * margin;
    }

    int m_height;
};

// The frame around a top-level window as the window manager last drew one; empty until then
// (and for good where there is no frame). Windows of one program get the same frame, so a
// window shown later is placed by its real outer size from the start.
QMargins g_frame;

QMargins frameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

void moveCentred(QWidget* window, const QSize& outer) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // A window's position is that of its frame.
    const QPoint topLeft(area.x() + area.width() / 2 - outer.width() / 2,
                         area.y() + area.height() / 2 - outer.height() / 2);
    // A window on the screen is placed through its native window, which knows that the point
    // is its frame's.
    if (QWindow* handle = window->windowHandle(); handle && window->isVisible())
        handle->setFramePosition(topLeft);
    else
        window->move(topLeft);
}

// Platforms that make windows transparent on request (others only warn).
bool canHideWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows");
}

// Watches a window's first showing until its frame is known, then centres it by its real outer
// size if the frame was guessed wrong (only the first window of a run, or one with another
// frame, moves at all). Gives up soon after the showing, so it never undoes a move the user
// made.
class FramePlacer : public QObject {
public:
    explicit FramePlacer(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
        connect(&m_poll, &QTimer::timeout, this, [this] { guardEventHandler([this] { place(); }); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        guardEventHandler([&] {
            if (watched != m_window) return;
            switch (event->type()) {
            case QEvent::Show:
                // The first window of a run is placed by a guess; where windows can be made
                // transparent it stays so until it sits where it belongs, so it never jumps.
                if (g_frame.isNull() && canHideWindows() && m_window->windowOpacity() == 1.0) {
                    m_window->setWindowOpacity(0.0);
                    m_hidden = true;
                    QTimer::singleShot(kRevealMs, this, [this] { reveal(); });
                }
                QTimer::singleShot(kWatchMs, this, [this] { finish(); });
                // Not every platform tells when the frame arrives; it is looked for meanwhile.
                m_poll.start(kPollMs);
                break;
            case QEvent::Paint:
                // On the screen at last: the platform has placed it as first asked.
                m_painted = true;
                place();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
                place();
                break;
            default:
                break;
            }
        });
        return false;
    }

private:
    static constexpr int kWatchMs = 2000;
    // A frame that has not come by then may never come (no window manager): shown as it is.
    static constexpr int kRevealMs = 400;
    static constexpr int kPollMs = 25;

    void place() {
        if (m_done || !m_painted || !m_window->isVisible()) return;
        const QMargins frame = frameOf(m_window);
        if (frame.isNull()) return;
        g_frame = frame;
        moveCentred(m_window, m_window->frameGeometry().size());
        finish();
    }

    void reveal() {
        if (!m_hidden) return;
        m_hidden = false;
        m_window->setWindowOpacity(1.0);
    }

    void finish() {
        reveal();
        m_poll.stop();
        m_done = true;
        m_window->removeEventFilter(this);
        deleteLater();
    }

    QWidget* m_window;
    bool m_done = false;
    bool m_hidden = false;
    bool m_painted = false;
    QTimer m_poll;
};

// Where a label draws its text: inside its margin and indent.
QRect textRect(const QLabel* label) {
    const int margin = label->margin();
    QRect rect = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // A label without a frame indents nothing unless told to.
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0
                     ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                     : 0;
    if (indent > 0) {
        const Qt::Alignment alignment =
            QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (alignment & Qt::AlignLeft) rect.setLeft(rect.left() + indent);
        else if (alignment & Qt::AlignRight) rect.setRight(rect.right() - indent);
    }
    return rect;
}

// The label's own painting for a text that fits; the cut text with its ellipsis otherwise,
// drawn where and as the label draws its text.
class LabelElider : public QObject {
public:
    explicit LabelElider(QLabel* label) : QObject(label), m_label(label) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        bool handled = false;
        guardEventHandler([&] {
            if (watched != m_label) return;
            if (event->type() == QEvent::Paint) handled = paint();
            else if (event->type() == QEvent::ToolTip)
                handled = showTip(static_cast<QHelpEvent*>(event));
        });
        return handled;
    }

private:
    bool paint() {
        const QString shown = elidedText(m_label);
        if (shown == m_label->text()) return false;
        QPainter painter(m_label);
        const Qt::Alignment alignment =
            QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment());
        m_label->style()->drawItemText(&painter, textRect(m_label), int(alignment),
                                       m_label->palette(), m_label->isEnabled(), shown,
                                       m_label->foregroundRole());
        return true;
    }

    bool showTip(const QHelpEvent* help) {
        const QString whole = m_label->text();
        if (elidedText(m_label) == whole) return false;
        QString tip = whole;
        const QString own = m_label->toolTip();
        if (!own.isEmpty() && own != whole) tip += QLatin1Char('\n') + own;
        QToolTip::showText(help->globalPos(), tip, m_label, QRect(), m_label->toolTipDuration());
        return true;
    }

    QLabel* m_label;
};

} // namespace

void elideToWidth(QLabel* label) {
    new LabelElider(label);
    label->update();
}

QString elidedText(const QLabel* label) {
    return QFontMetrics(label->font())
        .elidedText(label->text(), Qt::ElideRight, textRect(label).width());
}

void centreOnScreen(QWidget* window) {
    const QSize outer = window->isVisible() ? window->frameGeometry().size()
                                            : window->size().grownBy(g_frame);
    moveCentred(window, outer);
    // The frame a window manager draws is known only once the window is on the screen.
    if (!window->isVisible()) new FramePlacer(window);
}

void setRowHeight(QListWidget* list, int height) {
    list->setItemDelegate(new FixedRowHeightDelegate(height, list));
    list->setUniformItemSizes(true);
}

QImage readPicture(const QString& path) {
    const bool premultiplied = path.endsWith(QLatin1String(".argb32pm"));
    if (premultiplied || path.endsWith(QLatin1String(".argb32"))) {
        const QResource resource(path);
        const QByteArray bytes = resource.uncompressedData();
        const qsizetype pixels = bytes.size() / 4;
        const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(pixels))));
        if (pixels == 0 || bytes.size() % 4 != 0 || qsizetype(side) * side != pixels)
            return QImage();
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        const QImage::Format format =
            premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        QImage image(data, side, side, side * 4, format);
#else
        QImage image =
            QImage(data, side, side, side * 4,
                   premultiplied ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBA8888)
                .rgbSwapped()
                .convertToFormat(format);
#endif
        if (resource.compressionAlgorithm() != QResource::NoCompression) image = image.copy();
        return image;
    }
    // Without format detection the reader asks no plugin whether it reads PNG.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace {

// An engine's picture for the rect, at the pixel ratio of the painter's device.
void paintPixmap(QIconEngine& engine, QPainter* painter, const QRect& rect, QIcon::Mode mode,
                 QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap px = engine.pixmap(rect.size() * ratio, mode, state);
    px.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, px);
}

// Chooses a picture as QIcon's own engine does: the smallest at least as large as asked for,
// else the largest, shrunk to fit and never enlarged.
class PictureFilesEngine : public QIconEngine {
public:
    PictureFilesEngine(const QString& pattern, const QList<int>& sizes)
        : m_pattern(pattern), m_sizes(sizes) {
        std::sort(m_sizes.begin(), m_sizes.end());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = chosenSide(size);
        if (side == 0) return QPixmap();
        QImage image = readPicture(m_pattern.arg(side));
        if (image.isNull()) return QPixmap();
        // A picture given as it is stays unconverted: the windowing system takes the icon as
        // ARGB32, which the picture is. Shrunk or restyled, it is premultiplied first, as
        // QIcon's own pictures are.
        const QSize actual = fitted(side, size);
        const bool asItIs = image.size() == actual && mode == QIcon::Normal;
        QPixmap pixmap =
            QPixmap::fromImage(std::move(image), asItIs ? Qt::NoFormatConversion : Qt::AutoColor);
        if (pixmap.size() != actual)
            pixmap = pixmap.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option(0);
                option.palette = QGuiApplication::palette();
                const QPixmap generated =
                    QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
                if (!generated.isNull()) pixmap = generated;
            }
        }
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        paintPixmap(*this, painter, rect, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = chosenSide(size);
        return side == 0 ? QSize() : fitted(side, size);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : m_sizes)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine* clone() const override { return new PictureFilesEngine(*this); }

    QString key() const override { return QStringLiteral("quantix.PictureFiles"); }

private:
    int chosenSide(const QSize& size) const {
        if (m_sizes.isEmpty()) return 0;
        for (int side : m_sizes)
            if (side >= size.width() && side >= size.height()) return side;
        return m_sizes.last();
    }

    static QSize fitted(int side, const QSize& size) {
        QSize actual(side, side);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QString m_pattern;
    QList<int> m_sizes;
};

} // namespace

QIcon pictureFilesIcon(const QString& pattern, const QList<int>& sizes) {
    return QIcon(new PictureFilesEngine(pattern, sizes));
}

void addPicture(QIcon& icon, const QString& path, double devicePixelRatio) {
    QImage image = readPicture(path);
    if (image.isNull()) return;
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    icon.addPixmap(pixmap);
}

namespace {

// `path` with `suffix` before its extension.
QString withSuffix(const QString& path, const QString& suffix) {
    QString named = path;
    named.insert(named.lastIndexOf(QLatin1Char('.')), suffix);
    return named;
}

QIcon plainPictureIcon(const QString& path) {
    QIcon icon;
    addPicture(icon, path);
    if (qApp && qApp->devicePixelRatio() > 1.0)
        addPicture(icon, withSuffix(path, QStringLiteral("@2x")), 2.0);
    return icon;
}

// One of two icons, chosen by the application's palette each time a picture is asked for: a
// change of the desktop's colours reaches the buttons with their next painting.
class PaletteIconEngine : public QIconEngine {
public:
    PaletteIconEngine(QIcon light, QIcon dark) : m_light(std::move(light)), m_dark(std::move(dark)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The size is in device pixels already.
        return shown().pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        shown().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return m_light.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return m_light.availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new PaletteIconEngine(m_light, m_dark); }

    QString key() const override { return QStringLiteral("quantix.PaletteIcon"); }

private:
    const QIcon& shown() const {
        return isDarkPalette(QGuiApplication::palette()) ? m_dark : m_light;
    }

    QIcon m_light;
    QIcon m_dark;
};

// Linear light of one sRGB channel.
double linearChannel(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour) {
    return 0.2126 * linearChannel(colour.redF()) + 0.7152 * linearChannel(colour.greenF()) +
           0.0722 * linearChannel(colour.blueF());
}

// `colour` laid over the opaque `background`.
QColor laidOver(const QColor& colour, const QColor& background) {
    const double a = colour.alphaF();
    return QColor::fromRgbF(static_cast<float>(colour.redF() * a + background.redF() * (1 - a)),
                            static_cast<float>(colour.greenF() * a + background.greenF() * (1 - a)),
                            static_cast<float>(colour.blueF() * a + background.blueF() * (1 - a)));
}

} // namespace

QIcon pictureIcon(const QString& path) {
    const QString dark = withSuffix(path, QStringLiteral("-dark"));
    if (!QResource(dark).isValid()) return plainPictureIcon(path);
    return QIcon(new PaletteIconEngine(plainPictureIcon(path), plainPictureIcon(dark)));
}

bool isDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

double contrastRatio(const QColor& colour, const QColor& background) {
    const QColor ground = laidOver(background, Qt::white);
    const double a = relativeLuminance(laidOver(colour, ground));
    const double b = relativeLuminance(ground);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor mixedForContrast(const QColor& colour, const QColor& towards, const QColor& background,
                        double ratio) {
    const QColor ground = laidOver(background, Qt::white);
    const QColor from = laidOver(colour, ground);
    QColor to = laidOver(towards, ground);
    if (contrastRatio(to, ground) < ratio)
        to = contrastRatio(Qt::black, ground) > contrastRatio(Qt::white, ground) ? QColor(Qt::black)
                                                                                 : QColor(Qt::white);
    // The first of 64 steps from the one colour to the other that stands out enough.
    constexpr int kSteps = 64;
    for (int step = 0; step < kSteps; ++step) {
        const double t = double(step) / kSteps;
        // In whole steps of the 8 bits a channel is drawn with, so what is measured is what
        // the screen shows.
        const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        const QColor mixed(channel(from.red(), to.red()), channel(from.green(), to.green()),
                           channel(from.blue(), to.blue()));
        if (contrastRatio(mixed, ground) >= ratio) return mixed;
    }
    return to;
}

void nameShortcutInToolTip(QAction* action) {
    const auto update = [action] {
        QString tip = action->text();
        if (!action->shortcut().isEmpty())
            tip += QStringLiteral(" (%1)").arg(action->shortcut().toString(QKeySequence::NativeText));
        // Unchanged, it is not set again, and so the change it makes ends here.
        action->setToolTip(tip);
    };
    update();
    QObject::connect(action, &QAction::changed, action, update);
}

QString designFamily(const QString& system, const QStringList& drawable) {
    if (system.isEmpty()) return QString();
    for (const QString& family : {system, QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")}) {
        if (drawable.contains(family, Qt::CaseInsensitive)) return family;
    }
    return QString();
}

#ifdef _WIN32
QString systemMessageFontFamily() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        const QString face = QString::fromWCharArray(metrics.lfMessageFont.lfFaceName);
        if (!face.isEmpty()) return face;
    }
    return QStringLiteral("Segoe UI");
}
#else
QString systemMessageFontFamily() {
    return QString();
}
#endif

QFont designFont() {
    QFont font = QApplication::font();
    const QString system = systemMessageFontFamily();
    if (system.isEmpty()) {
        font.setPixelSize(11);
        return font;
    }
    // Only the candidates are looked up: the list of every family reads the whole font
    // configuration, several milliseconds at every start.
    QStringList drawable;
    for (const QString& family : {system, QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")}) {
        if (QFontDatabase::isSmoothlyScalable(family)) drawable << family;
    }
    const QString family = designFamily(system, drawable);
    if (!family.isEmpty()) font.setFamilies({family});
    font.setPointSize(8);
    return font;
}

} // namespace quantix
