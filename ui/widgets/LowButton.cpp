/*
 * Gives a push button's text nearly the whole button by drawing the control in a proxy style.
 * letTextFillButton installs that style on a single button; elements other than push buttons go on
 * to the usual drawing.
 */
#include "ui/widgets/LowButton.h"

#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

namespace quantix {

namespace {

// The whole push button drawn here, since styles place the label by their own contents rect
// without asking a proxy.
class LowButtonStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButton || !button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        baseStyle()->drawControl(CE_PushButtonBevel, button, painter, widget);
        QStyleOptionButton label(*button);
        // Leaves 2 pixels at the left and right and 1 at the top and bottom: a 40 by 16 button
        // gives its label 36 by 14.
        label.rect = button->rect.adjusted(2, 1, -2, -1);
        baseStyle()->drawControl(CE_PushButtonLabel, &label, painter, widget);
        if (button->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies only the part common to all style options, such as state and palette; the
            // focus option's own fields keep their defaults.
            focus.QStyleOption::operator=(*button);
            focus.rect = baseStyle()->subElementRect(SE_PushButtonFocusRect, button, widget);
            baseStyle()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

} // namespace

void letTextFillButton(QPushButton* button, QStyle* base) {
    auto* style = base ? new LowButtonStyle(base) : new LowButtonStyle;
    // QWidget::setStyle does not take ownership, so the button becomes the parent and deletes the
    // style with itself.
    style->setParent(button);
    button->setStyle(style);
}

} // namespace quantix
