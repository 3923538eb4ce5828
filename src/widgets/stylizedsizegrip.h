#ifndef STYLIZEDSIZEGRIP_H
#define STYLIZEDSIZEGRIP_H

#include <QPixmap>
#include <QPoint>
#include <QSizeGrip>

// A size grip with its own picture that resizes its container in steps, once the mouse
// has travelled past a threshold from the press point.
class StylizedSizeGrip : public QSizeGrip
{
    Q_OBJECT

public:
    explicit StylizedSizeGrip(QWidget *parent);

    void setPixmap(const QPixmap &pixmap);
    const QPixmap *pixmap() const { return m_pixmap.isNull() ? nullptr : &m_pixmap; }
    // A step below 1 counts as 1.
    void setResizeStep(int step) { m_step = step; }
    int resizeStep() const { return m_step; }
    void setDragThreshold(int threshold) { m_threshold = threshold; }
    int dragThreshold() const { return m_threshold; }

    // The first ancestor that is a sub-window, dialog or tool window, else the top-level window.
    QWidget *container() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void containerResizingStarted();
    void containerResized();
    void containerResizingFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    int m_step = 1;
    int m_threshold = 10;
    QPoint m_pressPoint;
    bool m_waiting = true;
};

#endif // STYLIZEDSIZEGRIP_H
