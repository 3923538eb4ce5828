/*
 * Keeps a process-wide set of marked drag data objects and tests drops against it.
 */
#include "dragorigin.h"

#include <QMimeData>
#include <QSet>

namespace
{
QSet<const QObject *> &marked()
{
    static QSet<const QObject *> data;
    return data;
}
} // namespace

QMimeData *DragOrigin::mark(QMimeData *data)
{
    if (!data || marked().contains(data))
        return data;
    marked().insert(data);
    // Drops the entry on destruction, lest another object at that address seem marked.
    QObject::connect(data, &QObject::destroyed, [](QObject *gone) { marked().remove(gone); });
    return data;
}

bool DragOrigin::isOwn(const QMimeData *data, const QObject *source)
{
    if (!data)
        return false;
    return source || marked().contains(data);
}
