/*
 * Clicks and assistive requests leave this widget only as signals: a button emits stepped and the
 * accessible object emits valueChosen, and neither touches m_value. The owner applies the change
 * to its own number and hands the result back through setValue, which stores it and tells screen
 * readers. The range is read only by the accessible object, so the owner must limit plain steps
 * itself.
 */
#include "ui/widgets/UpDownArrows.h"

#include "platform/gui/Accessibility.h"
#include "platform/gui/ConnectGuarded.h"

#include <QAccessibleWidget>
#include <QToolButton>

#include <algorithm>

namespace quantix {

namespace {

// What a screen reader finds of the arrows: a spin button with the number and its range.
class AccessibleArrows : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleArrows(QWidget* widget) : QAccessibleWidget(widget, QAccessible::SpinBox) {}

    // Without this cast the value methods below could not be reached through the
    // QAccessibleInterface pointer Qt holds.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(arrows()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return arrows()->value(); }
    void setCurrentValue(const QVariant& value) override {
        UpDownArrows* a = arrows();
        // With a range of 0 to 100, a request for 250 emits 100; a value that does not convert to
        // int counts as 0 before clamping.
        emit a->valueChosen(std::clamp(value.toInt(), a->minimum(), a->maximum()));
    }
    QVariant maximumValue() const override { return arrows()->maximum(); }
    QVariant minimumValue() const override { return arrows()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDownArrows* arrows() const { return static_cast<UpDownArrows*>(widget()); }
};

QAccessibleInterface* makeAccessibleArrows(QWidget* widget) {
    return new AccessibleArrows(widget);
}

} // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    registerAccessible(staticMetaObject.className(), &makeAccessibleArrows);
    for (QToolButton* button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connectGuarded(m_up, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connectGuarded(m_down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

// The minimum must not exceed the maximum, because std::clamp requires ordered bounds. m_value is
// not adjusted to a new range.
void UpDownArrows::setRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
}

void UpDownArrows::setValue(int value) {
    // An unchanged number sends no accessibility event, so owners may report it repeatedly.
    if (value == m_value) return;
    m_value = value;
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void UpDownArrows::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: height 17 gives 8 above and 9 below.
    m_down->setGeometry(0, half, width(), height() - half);
}

} // namespace quantix
