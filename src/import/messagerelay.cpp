#include "messagerelay.h"

#include <QMutexLocker>
#include <QTimer>

MessageRelay::MessageRelay(QObject *parent) : QObject(parent) {}

void MessageRelay::tell(const QString &line)
{
    QMutexLocker locker(&m_mutex);
    // A reader tells the same line for every item that lacks a value, and a log window takes
    // seconds over hundreds of thousands.
    if (!m_repeated.isNull() && line == m_repeated) {
        ++m_repeats;
        return;
    }
    appendRepeats();
    m_repeated = line;
    m_pending.append(line);
    scheduleDelivery();
}

void MessageRelay::flushRepeats()
{
    QMutexLocker locker(&m_mutex);
    appendRepeats();
}

void MessageRelay::appendRepeats()
{
    if (m_repeats > 0) {
        m_pending.append(QStringLiteral("%1 (%2 more times)").arg(m_repeated, QString::number(m_repeats)));
        scheduleDelivery();
    }
    m_repeats = 0;
    m_repeated.clear();
}

void MessageRelay::scheduleDelivery()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &MessageRelay::deliver, Qt::QueuedConnection);
}

void MessageRelay::deliver()
{
    QStringList batch;
    bool more = false;
    bool done = false;
    {
        QMutexLocker locker(&m_mutex);
        const int taken = qMin(Batch, int(m_pending.size()));
        batch = m_pending.mid(0, taken);
        m_pending.erase(m_pending.begin(), m_pending.begin() + taken);
        more = !m_pending.isEmpty();
        m_scheduled = more;
        done = !more && m_closing;
        if (done)
            m_closing = false;
    }
    for (const QString &line : qAsConst(batch))
        emit message(line);
    // A timer, not a queued call: the window's own events come between two batches.
    if (more)
        QTimer::singleShot(0, this, &MessageRelay::deliver);
    else if (done)
        emit delivered();
}

void MessageRelay::close()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_scheduled) {
            m_closing = true;
            return;
        }
    }
    emit delivered();
}
