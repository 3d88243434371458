/*
 * Turns left-button drags into horizontal offsets from the press point. A press stores the global
 * x, moves report their distance from it, and the left button's release ends the drag with a last
 * report.
 */
#include "ui/widgets/SplitterHandle.h"

#include <QMouseEvent>

namespace quantix {

SplitterHandle::SplitterHandle(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::NoFocus);
}

// Screen positions: the handle itself moves while it is dragged.
void SplitterHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_pressX = qRound(event->globalPosition().x());
    m_dragging = true;
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event) {
    // After a press at x 300 a move to 320 reports 20, the whole distance and not the step since
    // the last move.
    if (m_dragging) emit dragged(qRound(event->globalPosition().x()) - m_pressX, false);
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton) return;
    m_dragging = false;
    emit dragged(qRound(event->globalPosition().x()) - m_pressX, true);
}

} // namespace quantix
