#ifndef THUMBNAILKEY_H
#define THUMBNAILKEY_H

#include <QSize>
#include <QString>
#include <QStringList>

// The image keys of thumbnails, shared by the cover flow and the thumbnail grid. The parts
// are separated, so that row 1 with id 33 and row 33 with id 1 never share a key.
class ThumbnailKey
{
public:
    ThumbnailKey() = delete;

    // Row, id, table name, width and height; numbers in base 32.
    static QString recordKey(const QSize &size, int row, qint64 id, const QString &table);
    // "FB" followed by the record keys of the group's records, in order.
    static QString groupKey(const QStringList &recordKeys);
};

#endif // THUMBNAILKEY_H
