/*
 * Small helpers for windows, lists and icons. Centring works from the primary screen and the
 * window's frame size, row heights come from a delegate that overrides only the height, and
 * pictureIcon builds its icon through addPicture, once or twice depending on the screen's density.
 */
#include "platform/Widgets.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QListWidget>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWidget>

namespace quantix {

namespace {

class FixedRowHeightDelegate : public QStyledItemDelegate {
public:
    FixedRowHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height);
        return size;
    }

private:
    int m_height;
};

} // namespace

void centreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The whole screen counts, taskbars included. On a screen 1920 wide starting at 0, a window
    // 801 wide goes to x = 960 - 400 = 560.
    const QRect area = screen->geometry();
    // Before the first showing the frame is not known yet; the widget's size stands in for it.
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + area.width() / 2 - outer.width() / 2,
                 area.y() + area.height() / 2 - outer.height() / 2);
}

void setRowHeight(QListWidget* list, int height) {
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    list->setItemDelegate(new FixedRowHeightDelegate(height, list));
    list->setUniformItemSizes(true);
}

void addPicture(QIcon& icon, const QString& path, double devicePixelRatio) {
    // Without format detection the reader asks no plugin whether it reads PNG.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    // An unreadable picture leaves the icon as it was.
    if (image.isNull()) return;
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // With a ratio of 2.0, a picture 64 pixels wide counts as 32 wide in layout.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    icon.addPixmap(pixmap);
}

QIcon pictureIcon(const QString& path) {
    QIcon icon;
    addPicture(icon, path);
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        QString twice = path;
        twice.insert(twice.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        addPicture(icon, twice, 2.0);
    }
    return icon;
}

} // namespace quantix
