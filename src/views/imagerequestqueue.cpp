/*
 * Keeps the waiting requests in a list with the newest at the front, so that takeNext serves the
 * front and the limit trims the back.
 */
#include "imagerequestqueue.h"

int ImageRequestQueue::add(const IMRequest &request, QList<IMRequest> *dropped)
{
    for (const IMRequest &waiting : qAsConst(m_waiting))
        if (waiting == request)
            return waiting.id;
    if (m_currentInWork && m_current == request)
        return m_current.id;
    IMRequest copy = request;
    copy.id = m_nextId++;
    m_waiting.prepend(copy);
    // With a limit of 0 the new request is dropped at once, yet its number is still returned.
    while (m_waiting.size() > m_maxRequests) {
        if (dropped)
            dropped->append(m_waiting.last());
        m_waiting.removeLast();
    }
    return copy.id;
}

IMRequest ImageRequestQueue::takeNext()
{
    if (m_waiting.isEmpty())
        return IMRequest();
    m_current = m_waiting.takeFirst();
    m_currentInWork = true;
    return m_current;
}

QList<IMRequest> ImageRequestQueue::clear()
{
    QList<IMRequest> dropped;
    dropped.swap(m_waiting);
    return dropped;
}
