/*
 * Builds text keys from numbers in base 32: row 40, id 7, table "t" and size 100 x 64 give
 * "18|7|t|34|20".
 */
#include "thumbnailkey.h"

QString ThumbnailKey::recordKey(const QSize &size, int row, qint64 id, const QString &table)
{
    const QChar separator = QLatin1Char('|');
    return QString::number(row, 32) + separator + QString::number(id, 32) + separator + table + separator +
           QString::number(size.width(), 32) + separator + QString::number(size.height(), 32);
}

// The order of the record keys counts: the same records in another order give another group key.
QString ThumbnailKey::groupKey(const QStringList &recordKeys)
{
    return QStringLiteral("FB") + recordKeys.join(QLatin1Char(';'));
}
