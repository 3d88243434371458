#include "ui/widgets/UpDownArrows.h"

#include "platform/gui/ConnectGuarded.h"

#include <QToolButton>

namespace quantix {

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    for (QToolButton* button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connectGuarded(m_up, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connectGuarded(m_down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

void UpDownArrows::setRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
}

void UpDownArrows::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

} // namespace quantix
