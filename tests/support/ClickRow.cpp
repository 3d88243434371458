/*
 * Turns a row number into a real mouse event: both click helpers take their point from rowCentre()
 * and send it to the viewport, whose coordinates that point uses.
 */
#include "tests/support/ClickRow.h"

#include <QAbstractItemView>
#include <QTest>

namespace quantix::test {

QPoint rowCentre(QAbstractItemView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    // Must come before visualRect(), as scrolling moves the row.
    view->scrollTo(index);
    return view->visualRect(index).center();
}

void clickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rowCentre(view, row));
}

void doubleClickRow(QAbstractItemView* view, int row) {
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, row));
}

} // namespace quantix::test
