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

signals:
    // +1 or -1; the receiver steps its own number.
    void stepped(int direction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min = 0;
    int m_max = 100;
};

} // namespace quantix
