#include "platform/Widgets.h"

#include <QGuiApplication>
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
    const QRect area = screen->geometry();
    // Before the first showing the frame is not known yet; the widget's size stands in for it.
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + area.width() / 2 - outer.width() / 2,
                 area.y() + area.height() / 2 - outer.height() / 2);
}

void setRowHeight(QListWidget* list, int height) {
    list->setItemDelegate(new FixedRowHeightDelegate(height, list));
    list->setUniformItemSizes(true);
}

} // namespace quantix
