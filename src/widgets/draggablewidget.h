#ifndef DRAGGABLEWIDGET_H
#define DRAGGABLEWIDGET_H

#include <QPoint>
#include <QWidget>

// Moves its top-level window while the left button alone, without modifiers, is held on it.
class DraggableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DraggableWidget(QWidget *parent = nullptr);

    // Where the platform moves windows itself (Wayland ignores move() of a top-level),
    // hands the drag to it and returns true.
    static bool startPlatformMove(QWidget *window);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_pressPosition{-1, -1};
};

#endif // DRAGGABLEWIDGET_H
