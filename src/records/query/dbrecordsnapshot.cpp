/*
 * Carries one record's column values and prepares them for storage. Values are set and looked up
 * by column name, with dates and flags converted to integers on the way in. For a new record,
 * prepareForInsert() comes first: it stamps the record and moves pictures out of the image
 * columns, leaving presence flags. insertSql() then writes the statement from what the record
 * holds, using the columns chosen by insertColumns(). Changes made through the setters drop the
 * shared field names, which describe the earlier layout.
 */
#include "dbrecordsnapshot.h"

#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "systemutil.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSqlField>

#include <algorithm>

namespace
{

// Registered while the program loads, so the types can travel in queued signals by name.
[[maybe_unused]] const int registeredSnapshot = qRegisterMetaType<DBRecordSnapshot>("DBRecordSnapshot");
[[maybe_unused]] const int registeredSnapshots =
    qRegisterMetaType<QVector<DBRecordSnapshot>>("QVector<DBRecordSnapshot>");

} // namespace

DBRecordSnapshot::DBRecordSnapshot(const QString &tableName, qint64 id, const QModelIndex &index)
    : m_index(index), m_tableName(tableName), m_id(id)
{
}

int DBRecordSnapshot::position(const QString &name) const
{
    // QSqlRecord::indexOf folds case by Unicode rules, where SQLite folds only ASCII
    // letters: "ſ" and "s" are two columns for the database.
    for (int i = 0; i < m_record.count(); ++i) {
        if (DBSqlUtil::isSameSqlName(m_record.fieldName(i), name))
            return i;
    }
    return -1;
}

QVariant DBRecordSnapshot::value(const QString &name) const
{
    // An absent column gives an invalid QVariant, while a column holding NULL gives a null value
    // that still has a type.
    const int i = position(name);
    return i >= 0 ? m_record.value(i) : QVariant();
}

QVariant DBRecordSnapshot::value(int position) const
{
    return m_record.value(position);
}

void DBRecordSnapshot::setValue(const QString &name, const QVariant &value)
{
    // The new field takes the caller's spelling and the value's type, so replacing "title" through
    // "Title" also renames the field. That is why the shared names are dropped on a replacement
    // too.
    QSqlField field(name, value.type());
    field.setValue(value);
    const int i = position(name);
    if (i >= 0)
        m_record.replace(i, field);
    else
        m_record.append(field);
    m_fieldNames.reset();
}

void DBRecordSnapshot::setBoolValue(const QString &name, bool value)
{
    setValue(name, QVariant(value ? 1 : 0));
}

void DBRecordSnapshot::setIntValue(const QString &name, int value)
{
    setValue(name, QVariant(value));
}

void DBRecordSnapshot::setInt64Value(const QString &name, qint64 value)
{
    setValue(name, QVariant(qlonglong(value)));
}

void DBRecordSnapshot::setDateTimeValue(const QString &name, const QDateTime &value)
{
    // The null keeps the integer type of the column's other values. Milliseconds are lost in the
    // conversion to seconds.
    setValue(name, value.isValid() ? QVariant(qlonglong(value.toSecsSinceEpoch())) : QVariant(QVariant::LongLong));
}

void DBRecordSnapshot::setDateValue(const QString &name, const QDate &value)
{
    // Day 0 is a real date (4714 BC): a missing date stays NULL.
    setValue(name, value.isValid() ? QVariant(int(value.toJulianDay())) : QVariant(QVariant::Int));
}

int DBRecordSnapshot::removeColumns(const QStringList &names)
{
    int removed = 0;
    for (const QString &name : names) {
        // Looked up anew for each name, since a removal shifts the columns behind it. Names that
        // are absent are not counted.
        const int i = position(name);
        if (i >= 0) {
            m_record.remove(i);
            m_fieldNames.reset();
            ++removed;
        }
    }
    return removed;
}

void DBRecordSnapshot::stampCreation(const DBTableFactory *tables)
{
    // In UTC: the stored seconds are the same, without a time-zone look-up per record.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    setDateTimeValue(reservedDateCreationName(), now);
    setIntValue(reservedModifiedIdName(), 0);
    setDateTimeValue(reservedDateLastModificationName(), now);
    // With no factory or an unknown table the loan column is left untouched.
    const DBTableData *table = tables ? tables->table(m_tableName) : nullptr;
    if (table && table->hasLoanFields())
        setIntValue(reservedLoanDateEndName(), 0);
}

void DBRecordSnapshot::prepareForInsert(const DBTableFactory *tables, QList<QVariant> *pictures,
                                        const QStringList &imageFolders, bool stamp)
{
    if (stamp)
        stampCreation(tables);
    // An unknown table has no image fields here, so the columns stay as they are and nothing is
    // appended to pictures.
    const DBTableData *table = tables ? tables->table(m_tableName) : nullptr;
    const QStringList names = table ? table->imageFieldNames() : QStringList();
    for (const QString &name : names) {
        const QVariant current = value(name);
        QVariant picture;
        bool refused = false;
        switch (current.userType()) {
        case QMetaType::QImage:
            // An empty image is no picture: the column must not claim one.
            refused = current.value<QImage>().isNull();
            if (!refused)
                picture = current;
            break;
        case QMetaType::QByteArray: {
            QByteArray bytes = current.toByteArray();
            // QBuffer reads from the local array without copying it, so the array must live as
            // long as the reader. QImageReader opens the buffer itself.
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer);
            const QImage image = SystemUtil::readImage(reader);
            refused = image.isNull();
            if (!refused)
                picture = image;
            break;
        }
        case QMetaType::QString: {
            const QString text = current.toString();
            // Empty: no picture; "1": the flag of a picture already stored.
            if (text.isEmpty() || text == QLatin1String("1"))
                break;
            // Decoded here once, as the check: the store encodes this image, never the file again.
            const QImage image = acceptedImage(text, imageFolders);
            refused = image.isNull();
            if (!refused)
                picture = image;
            break;
        }
        default:
            // A presence flag (a copied record) or no value: nothing to read.
            break;
        }
        // One entry per field, even without a picture, lets the caller match entries to
        // imageFieldNames() by position. For a usable path, a "1" and undecodable bytes, pictures
        // gets the image and two empty texts, while the columns become 1, stay "1" and become
        // NULL.
        if (pictures)
            pictures->append(picture.isValid() ? picture : QVariant(QString()));
        if (picture.isValid())
            setBoolValue(name, true);
        else if (refused)
            setValue(name, QVariant(QVariant::Int));
    }
}

QImage DBRecordSnapshot::acceptedImage(const QString &path, const QStringList &folders)
{
    const QFileInfo info(path);
    // A relative path would depend on the working folder.
    if (!info.isAbsolute() || !info.isFile())
        return QImage();
    // Links and ".." are resolved on both sides before the comparison, so a link inside a folder
    // that points elsewhere does not match.
    const QString canonical = info.canonicalFilePath();
    for (const QString &folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // A missing folder has an empty canonical path, and the added slash alone would then match
        // every absolute path. The slash also keeps "/data/img" from accepting "/data/img2/a.png".
        if (!root.isEmpty() && canonical.startsWith(root + QLatin1Char('/'))) {
            QImageReader reader(canonical);
            return SystemUtil::readImage(reader);
        }
    }
    return QImage();
}

QStringList DBRecordSnapshot::insertColumns(const QStringList &columns) const
{
    // Only a record not yet stored, with id -1, and with a table gets an INSERT.
    if (m_tableName.isEmpty() || m_id != -1)
        return QStringList();

    QStringList names;
    if (!columns.isEmpty()) {
        for (const QString &column : columns)
            names.append(column.trimmed());
    } else {
        for (int i = 0; i < m_record.count(); ++i)
            names.append(m_record.fieldName(i));
    }
    // The key is the database's to assign, whatever its spelling: SQLite would take the
    // last value given for a repeated column.
    names.erase(std::remove_if(
                    names.begin(), names.end(),
                    [](const QString &name) { return DBSqlUtil::sqlNameKey(name.trimmed()) == QLatin1String("id"); }),
                names.end());
    names.removeAll(reservedLoanEnabledName());
    // Added even when the caller's list or the record lacks them. For the columns "ID" and "title"
    // the result is "title" followed by these two names.
    for (const QString &stamp : {reservedDateCreationName(), reservedModifiedIdName()}) {
        if (!names.contains(stamp))
            names.append(stamp);
    }
    return names;
}

QString DBRecordSnapshot::insertSql(const QStringList &columns, const QSqlDriver *driver) const
{
    const QStringList names = insertColumns(columns);
    // The two stamp columns are present in every accepted list, so an empty one can only mean that
    // the snapshot was refused.
    if (names.isEmpty())
        return QString();

    QStringList quotedNames;
    QStringList values;
    // Names and values are filled in the same pass, which keeps each value at its column's
    // position. The NULL written for id makes SQLite assign the key.
    for (const QString &name : qAsConst(names)) {
        quotedNames.append(DBSqlUtil::quoteIdentifier(name, driver));
        values.append(DBSqlUtil::sqlValueLiteral(value(name)));
    }
    return QLatin1String("INSERT INTO ") + DBSqlUtil::quoteIdentifier(m_tableName, driver) + QLatin1String(" (") +
           DBSqlUtil::quoteIdentifier(QStringLiteral("id"), driver) + QLatin1String(", ") +
           quotedNames.join(QLatin1Char(',')) + QLatin1String(") VALUES(NULL,") + values.join(QLatin1Char(',')) +
           QLatin1String(");");
}
