#ifndef MOUSETRACKER_H
#define MOUSETRACKER_H

#include <QObject>
#include <QPoint>

// Reports cursor moves, polled every 125 ms by one timer shared by all trackers. Each
// tracker keeps its own last position, so every tracker sees each move.
class MouseTracker : public QObject
{
    Q_OBJECT

public:
    explicit MouseTracker(QObject *parent = nullptr);

signals:
    void cursorMoved(const QPoint &position);

public slots:
    void timer_timeout();

private:
    QPoint m_lastPosition{-1, -1};
};

#endif // MOUSETRACKER_H
