/*
 * Builds the text keys by joining a record's numbers and table name, or a group's record keys,
 * with separators.
 */
#include "thumbnailkey.h"

// Qt 5 writes negative numbers of other bases than 10 as unsigned.
static QString base32(qint64 value)
{
    return value < 0 ? QLatin1Char('-') + QString::number(-value, 32) : QString::number(value, 32);
}

QString ThumbnailKey::recordKey(const QSize &size, int row, qint64 id, const QString &table)
{
    const QChar separator = QLatin1Char('|');
    // Row 33, id 1, table T at 100 x 50 gives 11|1|T|34|1i.
    return base32(row) + separator + base32(id) + separator + table + separator + base32(size.width()) + separator +
           base32(size.height());
}

QString ThumbnailKey::groupKey(const QStringList &recordKeys)
{
    return QStringLiteral("FB") + recordKeys.join(QLatin1Char(';'));
}
