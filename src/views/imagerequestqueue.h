#ifndef IMAGEREQUESTQUEUE_H
#define IMAGEREQUESTQUEUE_H

#include "imrequest.h"

#include <QList>

// The image loader's rules for waiting requests, without the thread or its lock: the newest
// request is served first, a request equal to one that waits or is in work shares its number,
// and at most maxRequests wait (the oldest are dropped). A request equal to one already served
// is queued again, so that every caller gets an answer.
class ImageRequestQueue
{
public:
    // The request's number; requests pushed out by the limit go to dropped, oldest last.
    int add(const IMRequest &request, QList<IMRequest> *dropped);
    bool isEmpty() const { return m_waiting.isEmpty(); }
    int count() const { return m_waiting.size(); }
    // Newest first.
    const QList<IMRequest> &waiting() const { return m_waiting; }
    // Takes the newest request out; it is in work until finishCurrent.
    IMRequest takeNext();
    void finishCurrent() { m_currentInWork = false; }
    const IMRequest &current() const { return m_current; }
    bool isCurrentInWork() const { return m_currentInWork; }
    // Drops every waiting request (not the one in work) and returns them.
    QList<IMRequest> clear();

    int maxRequests() const { return m_maxRequests; }
    void setMaxRequests(int count) { m_maxRequests = count; }

private:
    QList<IMRequest> m_waiting;
    int m_nextId = 0;
    int m_maxRequests = 100;
    IMRequest m_current;
    bool m_currentInWork = false;
};

#endif // IMAGEREQUESTQUEUE_H
