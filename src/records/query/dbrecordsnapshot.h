#ifndef DBRECORDSNAPSHOT_H
#define DBRECORDSNAPSHOT_H

// The reserved column names come with the snapshot: most of its readers use both.
#include "dbreservedcolumns.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPersistentModelIndex>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class DBTableFactory;
class QSqlDriver;

// The values of one record as they travel between the card, the database, the views and
// the importers: its table, its id (-1 while not stored), the row showing it, any subset
// of its columns, and two flags.
class DBRecordSnapshot
{
public:
    explicit DBRecordSnapshot(const QString &tableName = QString(), qint64 id = -1,
                              const QModelIndex &index = QModelIndex());

    // True when the view request the user sees accepts the record.
    bool matchesView = false;
    // True when the record's picture must be loaded again.
    bool imageChanged = false;
    // True when the database object has just inserted the record without a value for its
    // trash flag: its row is out of the trash already.
    bool insertedOutOfTrash = false;

    qint64 id() const { return m_id; }
    void setId(qint64 id) { m_id = id; }
    QPersistentModelIndex &index() { return m_index; }
    const QPersistentModelIndex &index() const { return m_index; }
    QString &tableName() { return m_tableName; }
    const QString &tableName() const { return m_tableName; }
    void setTableName(const QString &tableName) { m_tableName = tableName; }
    // Whoever may change the record through it makes the shared field names unknown.
    QSqlRecord &record()
    {
        m_fieldNames.reset();
        return m_record;
    }
    const QSqlRecord &record() const { return m_record; }
    // The names of the record's fields in their order, shared by the records of one layout
    // that the database object inserted together; null when unknown, or once the record may
    // have changed. They spare reading each record's names again (DBSnapshotColumns).
    const std::shared_ptr<const QStringList> &sharedFieldNames() const { return m_fieldNames; }
    // The names must be the record's own, in their order.
    void setSharedFieldNames(const std::shared_ptr<const QStringList> &names) { m_fieldNames = names; }

    // Invalid when the snapshot does not carry the column.
    QVariant value(const QString &name) const;
    QVariant value(int position) const;
    // Replaces a column of that name (its ASCII letters compared without case, as SQLite
    // does), type included, or appends one.
    void setValue(const QString &name, const QVariant &value);
    void setBoolValue(const QString &name, bool value);
    void setIntValue(const QString &name, int value);
    void setInt64Value(const QString &name, qint64 value);
    // Seconds since 1970-01-01 UTC as a 64-bit integer; an invalid date-time is NULL.
    void setDateTimeValue(const QString &name, const QDateTime &value);
    // The day number (Julian day) as an int; an invalid date is NULL.
    void setDateValue(const QString &name, const QDate &value);
    int removeColumns(const QStringList &names);

    // Creation and modification dates now, counter 0, and not lent for a table with loans.
    void stampCreation(const DBTableFactory *tables);
    // Stamps the record and turns each image field of its table into a presence flag,
    // appending one entry per image field to pictures: a QImage (also the picture of a path,
    // decoded once here), or an empty text. A path counts only when it names a file inside one
    // of imageFolders (folders the program or the importer filled itself) that decodes as an
    // image; any other text is refused and the column left NULL, so no text makes the
    // program read an arbitrary local file into the collection. The folders have no default:
    // a caller that forgot them would silently lose its records' picture paths. Without stamp,
    // the record keeps the dates and counter it carries (an import stamps its own).
    void prepareForInsert(const DBTableFactory *tables, QList<QVariant> *pictures, const QStringList &imageFolders,
                          bool stamp = true);
    // The INSERT of a new record (id assigned by the database); empty for a snapshot that
    // already has an id or has no table name. Identifiers are quoted by the driver.
    QString insertSql(const QStringList &columns = QStringList(), const QSqlDriver *driver = nullptr) const;
    // The columns that insertSql() gives values for, in its order; empty when it gives no INSERT.
    QStringList insertColumns(const QStringList &columns = QStringList()) const;

    // Whether a text image value may be read: an absolute path of a file inside one of the
    // folders (links resolved) that decodes as an image.
    // That file's picture, decoded through the capped reader; a null image when refused.
    static QImage acceptedImage(const QString &path, const QStringList &folders);

private:
    // The position of the named column, its letter case matched as SQLite does; -1 when absent.
    int position(const QString &name) const;

    QPersistentModelIndex m_index;
    QString m_tableName;
    QSqlRecord m_record;
    std::shared_ptr<const QStringList> m_fieldNames;
    qint64 m_id = -1;
};

Q_DECLARE_METATYPE(DBRecordSnapshot)
Q_DECLARE_METATYPE(QVector<DBRecordSnapshot>)

#endif // DBRECORDSNAPSHOT_H
