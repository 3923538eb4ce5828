/*
 * Drives the core's position toward m_target * step with a repeating timer, while a second,
 * single-shot timer ends the ticks. animateTo chooses the target and start sets both timers going;
 * each tick then moves m_exactPosition, copies it rounded into the core and emits updated. On
 * arrival the position snaps to the target and reachTarget announces it, at most once for each
 * animateTo and not for silent moves.
 */
#include "coverflowanimator.h"

#include "coverflowcore.h"

#include <QElapsedTimer>
#include <QtMath>

namespace
{

qint64 monotonicMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

int sign(int value)
{
    return value < 0 ? -1 : 1;
}

} // namespace

CoverFlowAnimator::CoverFlowAnimator(QObject *parent, CoverFlowCore *core)
    : QObject(parent), m_core(core), m_clock(monotonicMs)
{
    m_animationTimer.setInterval(m_tickInterval);
    m_pauseTimer.setInterval(2000);
    m_pauseTimer.setSingleShot(true);
    connect(&m_animationTimer, &QTimer::timeout, this, &CoverFlowAnimator::updateAnimation);
    connect(&m_pauseTimer, &QTimer::timeout, this, &CoverFlowAnimator::pauseAnimation);
}

void CoverFlowAnimator::setClock(Clock clock)
{
    // An empty function restores the default, since calling an empty std::function throws.
    m_clock = clock ? std::move(clock) : Clock(monotonicMs);
}

void CoverFlowAnimator::reset()
{
    // A cleared cover flow stands on slide 0 even without slides: the move that follows a
    // reset is no longer the animator's first.
    m_firstCall = false;
    m_target = -1;
    m_exactPosition = 0.0;
    m_lastTick = now();
}

void CoverFlowAnimator::start()
{
    if (!m_animationTimer.isActive()) {
        // Taken only when the ticks were stopped, so that idle time does not count as a late tick.
        m_lastTick = now();
        m_animationTimer.start();
    }
    m_pauseTimer.start();
}

void CoverFlowAnimator::pauseAnimation()
{
    m_animationTimer.stop();
    // Lets listeners draw once more after the last tick.
    emit updated();
}

void CoverFlowAnimator::updateAnimation()
{
    const qint64 tick = now();
    const qint64 elapsed = m_lastTick < 0 ? 0 : tick - m_lastTick;
    m_lastTick = tick;
    // A late tick moves farther instead of painting more often.
    if (elapsed > m_tickInterval)
        m_exactPosition += double(elapsed - m_tickInterval) / m_tickInterval * m_core->lastStep();

    const int sp = m_core->step();
    const int k = m_core->speedUnit();
    const int tpos = m_target * sp;
    const int d = tpos - m_core->position();
    const int dir = sign(d);
    const int ad = qAbs(d);
    int step;
    if (ad <= sp)
        step = dir * qRound(qSin(double(ad) / sp * M_PI / 2) * k);
    else if (ad <= 2 * sp)
        step = dir * k;
    else if (ad <= 3 * sp)
        step = dir * 3 * k;
    else
        step = dir * 4 * k;
    // Near the target the sine rounds to 1 or 0, and the row would creep or stall.
    if (qAbs(step) < 2)
        step = 2 * dir;

    m_core->setLastStep(step);
    m_exactPosition += step;
    // Also holds the row at slide 0 while the target is still -1.
    if (m_exactPosition <= 0)
        m_exactPosition = 0;
    m_core->setPosition(qRound(m_exactPosition));
    emit updated();

    // Close enough or already past: the snap removes any overshoot. It comes after updated, so a
    // listener that reads the position at once sees the value before it.
    if (ad <= 2 || (dir < 0 && tpos > m_exactPosition) || (dir > 0 && m_exactPosition > tpos)) {
        m_exactPosition = tpos;
        m_core->setPosition(tpos);
        reachTarget(m_target);
    }
}

void CoverFlowAnimator::animateTo(int index, bool silent)
{
    const int n = m_core->count();
    const int clamped = qMax(n == 0 ? -1 : 0, qMin(n - 1, index));
    // The target is still -1 here, so the two match only when there are no slides: one tick runs
    // and the target stays -1.
    if (m_firstCall) {
        m_firstCall = false;
        if (m_target == clamped) {
            updateAnimation();
            return;
        }
    }
    // Allows the same index to be announced again by a new move.
    m_lastEmitted = -1;
    m_silent = silent;
    m_target = qMax(0, qMin(n - 1, index));

    const int sp = m_core->step();
    const int tpos = m_target * sp;
    const int d = int(tpos - m_exactPosition);
    const int span = m_core->visibleSideCount() * sp;
    // A long move covers only its last 15 slides.
    if (qAbs(d) > span)
        m_exactPosition = tpos - sign(d) * span;
    start();
}

void CoverFlowAnimator::step(int direction)
{
    if (direction == 0)
        return;
    const int sp = m_core->step();
    const int position = m_core->position();
    const int d = m_target * sp - position;
    const int s = d < 0 ? -1 : (d > 0 ? 1 : 0);
    int i = position / sp;
    if (position % sp != 0 && direction > 0)
        i += direction;
    // Counts from the position, not the target. At 1250 heading for slide 3, right gives 4 and
    // left turns back to 2; at rest on 2 they give 3 and 1.
    if (s == sign(direction) || s == 0)
        i += direction;
    animateTo(i, false);
}

bool CoverFlowAnimator::reachTarget(int index)
{
    if (m_silent || m_lastEmitted == index || m_target != index)
        return false;
    m_lastEmitted = m_target;
    m_silent = false;
    emit indexChanged(m_target);
    return true;
}
