#pragma once

#include <QPoint>

class QAbstractItemView;

namespace quantix::test {

// The middle of row `row`'s first cell in the view's viewport, after scrolling the row into view.
QPoint rowCentre(QAbstractItemView* view, int row);

// Clicks (or double-clicks) row `row` of a list or table with the left button, as a user does.
void clickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = {});
void doubleClickRow(QAbstractItemView* view, int row);

} // namespace quantix::test
