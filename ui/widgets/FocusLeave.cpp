/*
 * Tells a move out of a field from other losses of focus. takeFocusBack raises a counter while it
 * moves the focus, and focusLeaves answers false during that time.
 */
#include "ui/widgets/FocusLeave.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace quantix {

namespace {

int g_refocusing = 0;

} // namespace

bool focusLeaves(const QWidget& field, const QFocusEvent& event) {
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason)
        return false;
    if (g_refocusing) return false;
    const QWidget* next = QApplication::focusWidget();
    return next && next->window() == field.window();
}

void takeFocusBack(QWidget& field) {
    // setFocus can deliver focus events before it returns, so the counter has to be raised around
    // it.
    ++g_refocusing;
    field.setFocus(Qt::OtherFocusReason);
    --g_refocusing;
}

} // namespace quantix
