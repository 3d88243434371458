#pragma once

#include <QWidget>

class QMouseEvent;

namespace quantix {

// The thin bar between two side-by-side controls; reports horizontal drags and leaves the
// placing to its window.
class SplitterHandle : public QWidget {
    Q_OBJECT
public:
    explicit SplitterHandle(QWidget* parent = nullptr);

signals:
    // Offset from the point where the drag started; `released` on the button's release.
    void dragged(int dx, bool released);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_pressX = 0;
    bool m_dragging = false;
};

} // namespace quantix
