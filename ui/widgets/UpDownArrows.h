#pragma once

#include <QWidget>

class QResizeEvent;
class QToolButton;

namespace quantix {

// Two small arrow buttons stepping a whole number within a range, without wrapping.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setRange(int minimum, int maximum);
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    // The number the arrows step, as its owner last reported it; screen readers read it here
    // together with the range (the arrows themselves never take the focus).
    int value() const { return m_value; }
    void setValue(int value);

signals:
    // +1 or -1; the receiver steps its own number.
    void stepped(int direction);
    // An assistive tool asked for this number (within the range); the receiver takes it as
    // it takes a step.
    void valueChosen(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
};

} // namespace quantix
