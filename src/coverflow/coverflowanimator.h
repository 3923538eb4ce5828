#ifndef COVERFLOWANIMATOR_H
#define COVERFLOWANIMATOR_H

#include <QObject>
#include <QTimer>

#include <functional>

class CoverFlowCore;

// Moves the core's position toward a target slide, one 40 ms tick at a time, easing over the
// last slide and catching up after late ticks; the ticks stop 2000 ms after the last start.
class CoverFlowAnimator : public QObject
{
    Q_OBJECT

public:
    // Milliseconds from any fixed origin; the default reads a monotonic clock.
    using Clock = std::function<qint64()>;

    CoverFlowAnimator(QObject *parent, CoverFlowCore *core);

    void setClock(Clock clock);

    void reset();
    void start();
    void animateTo(int index, bool silent);
    void step(int direction);
    bool reachTarget(int index);

    int target() const { return m_target; }
    double exactPosition() const { return m_exactPosition; }
    bool isRunning() const { return m_animationTimer.isActive(); }

signals:
    void indexChanged(int index);
    void updated();

public slots:
    void updateAnimation();
    void pauseAnimation();

private:
    qint64 now() const { return m_clock(); }

    double m_exactPosition = 0.0;
    QTimer m_animationTimer;
    qint64 m_lastTick = -1; // none yet
    int m_tickInterval = 40;
    bool m_silent = false;
    int m_lastEmitted = -1;
    int m_target = -1;
    QTimer m_pauseTimer;
    CoverFlowCore *m_core;
    bool m_firstCall = true;
    Clock m_clock;
};

#endif // COVERFLOWANIMATOR_H
