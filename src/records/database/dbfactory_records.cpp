// DBFactory: reading, inserting and updating records with their pictures.
#include "dbfactory.h"

#include "collectionspaceinterface.h"
#include "dbpendingfiles.h"
#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "filesystemutil.h"
#include "mediagalleryalias.h"
#include "systemutil.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{

// A table the factory does not know yields an empty list, so callers simply find no picture
// columns in it. The order of the list matters: insertInTransaction pairs it with the pictures by
// position, and modificationStatements treats its first entry specially.
QStringList imageFieldsOf(const DBTableFactory *tables, const QString &table)
{
    const DBTableData *definition = tables->table(table);
    return definition ? definition->imageFieldNames() : QStringList();
}

// The text "1" in an image column means that the picture on disk stays as it is. The type is
// checked as well: an integer 1 is not taken for the flag, which is why modificationStatements
// turns non-image values into text before it stages them.
bool isKeepFlag(const QVariant &value)
{
    return value.userType() == QMetaType::QString && value.toString() == QLatin1String("1");
}

void warnInsertFailure(const QString &statement, const QString &error)
{
    qWarning("Query failed: \"%s\"", qPrintable(statement));
    qWarning("\"%s\"", qPrintable(error));
}

} // namespace

// Runs one SELECT per table instead of one per record and hands each row back through a map keyed
// by table and id. A snapshot without an id is passed over, and one whose row is not found keeps
// the record it had.
void DBFactory::loadRecords(QVector<DBRecordSnapshot> &snapshots)
{
    // Holds pointers into the caller's vector, so the vector must not grow or shrink until the
    // rows are handed out.
    QMap<QPair<QString, qint64>, DBRecordSnapshot *> byKey;
    QMap<QString, QList<qint64>> idsByTable;
    for (DBRecordSnapshot &snapshot : snapshots) {
        if (snapshot.id() == -1)
            continue;
        const auto key = qMakePair(snapshot.tableName(), snapshot.id());
        // Tested before the insert below, so an id that occurs twice is listed once in the IN
        // clause. The map then points to the later of the two snapshots, and that one receives the
        // row.
        if (!byKey.contains(key))
            idsByTable[snapshot.tableName()].append(snapshot.id());
        byKey.insert(key, &snapshot);
    }
    QSqlDatabase db = connection();
    for (auto it = idsByTable.cbegin(); it != idsByTable.cend(); ++it) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // A table that cannot be read is skipped, and the snapshots of the other tables are still
        // filled.
        if (!query.exec(QLatin1String("SELECT * from ") + DBSqlUtil::quoteIdentifier(it.key(), db.driver()) +
                        QLatin1String(" WHERE ID IN (") + joinedIds(it.value()) + QLatin1Char(')')))
            continue;
        while (query.next()) {
            const QSqlRecord row = query.record();
            if (DBRecordSnapshot *snapshot =
                    byKey.value(qMakePair(it.key(), row.value(QStringLiteral("id")).toLongLong())))
                snapshot->record() = row;
        }
    }
}

// What the inserts of one transaction share.
struct DBFactory::InsertBatch {
    // The INSERT of the records whose fields have one set of names in one order. Nested: a type
    // of an anonymous namespace has no linkage for the members of DBFactory's batch to use.
    struct Shape {
        // Compared name by name with each record to decide whether the last shape still fits.
        QStringList fieldNames;
        // The same, handed to the records inserted with this shape.
        std::shared_ptr<const QStringList> sharedNames;
        // Prepared once per shape; each record then only binds its values and runs it.
        QSqlQuery query;
        // For each placeholder, the record's field that fills it.
        QVector<int> positions;
        // Whether the INSERT gives the trash flag a value.
        bool writesTrashFlag = false;
    };
    // Filled once by the caller, so that the folders are not looked up again for each record.
    QStringList imageFolders;
    bool stamp = true;
    // By the table's name and the records' field names; an import's records mostly share one.
    QHash<QStringList, Shape> shapes;
    // Points into the shapes hash. It is set again right after a shape is looked up or added,
    // before anything uses it, so it is not relied on across an insertion into the hash.
    Shape *last = nullptr;
    // Compared along with the field names, because two tables may have the same field names and
    // still need different statements.
    QString lastTable;
    // Whether the table's attached-files folder exists: without it no record can have left one.
    QHash<QString, bool> hasFolder;
};

namespace
{

// The comparison is exact in order and case, since the shape's positions are indexes into the
// record. It spares building a hash key for each record while consecutive ones look alike.
bool hasFieldNames(const QSqlRecord &record, const QStringList &names)
{
    if (record.count() != names.size())
        return false;
    for (int i = 0; i < names.size(); ++i) {
        if (record.fieldName(i) != names.at(i))
            return false;
    }
    return true;
}

} // namespace

// Inserts the row, gives the snapshot its new id and stages its pictures in files. It neither
// commits nor rolls back: on false the caller must roll back, discard the files and take back the
// id, which may have been set before a picture failed. errorText is written without a check, so it
// must not be null.
bool DBFactory::insertInTransaction(QSqlDatabase &db, DBRecordSnapshot &snapshot, DBPendingFiles &files,
                                    QString *errorText, InsertBatch &batch)
{
    // A snapshot that has an id is stored already: inserting it again would make a second
    // row that nothing points to.
    if (snapshot.id() != -1) {
        *errorText = tr("The record %1 of %2 is stored already.").arg(snapshot.id()).arg(snapshot.tableName());
        return false;
    }
    snapshot.insertedOutOfTrash = false;
    QList<QVariant> pictures;
    // Comes before the record is looked at, because the shape and the bound values are taken from
    // what this step leaves in the snapshot. The pictures it puts aside are staged only once the
    // row has an id to name their folder.
    snapshot.prepareForInsert(m_tableFactory, &pictures, batch.imageFolders, batch.stamp);
    const QString &table = snapshot.tableName();
    const QSqlRecord &record = snapshot.record();
    // The full key is built only when the record differs from the one before. For a table "books"
    // with the fields "title" and "cover" it is ["books", "title", "cover"], and mid(1) below
    // drops the table again to leave the field names.
    if (!batch.last || batch.lastTable != table || !hasFieldNames(record, batch.last->fieldNames)) {
        QStringList key{table};
        for (int i = 0; i < record.count(); ++i)
            key.append(record.fieldName(i));
        auto shape = batch.shapes.find(key);
        if (shape == batch.shapes.end()) {
            const QStringList columns = snapshot.insertColumns();
            if (columns.isEmpty()) {
                *errorText = tr("The record has no table.");
                return false;
            }
            InsertBatch::Shape made;
            made.fieldNames = key.mid(1);
            made.sharedNames = std::make_shared<const QStringList>(made.fieldNames);
            const QSqlDriver *driver = db.driver();
            QStringList quoted;
            QStringList marks;
            for (const QString &column : columns) {
                quoted.append(DBSqlUtil::quoteIdentifier(column, driver));
                marks.append(QStringLiteral("?"));
                // With the fields [id, title, year] and the columns [title, year], the positions
                // are [1, 2]. A column that the record lacks gets -1 and is bound as NULL below.
                made.positions.append(made.fieldNames.indexOf(column));
                made.writesTrashFlag = made.writesTrashFlag || DBSqlUtil::isSameSqlName(column, trashTagColumn);
            }
            // The id is given as NULL so that the database picks it; it is read back after the
            // insert.
            const QString sql = QLatin1String("INSERT INTO ") + DBSqlUtil::quoteIdentifier(table, driver) +
                                QLatin1String(" (") + DBSqlUtil::quoteIdentifier(QStringLiteral("id"), driver) +
                                QLatin1String(", ") + quoted.join(QLatin1Char(',')) + QLatin1String(") VALUES(NULL,") +
                                marks.join(QLatin1Char(',')) + QLatin1String(");");
            made.query = QSqlQuery(db);
            if (!made.query.prepare(sql)) {
                warnInsertFailure(sql, made.query.lastError().text());
                *errorText = failureText(db, made.query.lastError());
                return false;
            }
            shape = batch.shapes.insert(key, made);
        }
        batch.last = &shape.value();
        batch.lastTable = table;
    }
    snapshot.imageChanged = true;
    QSqlQuery &query = batch.last->query;
    const QVector<int> &positions = batch.last->positions;
    for (int i = 0; i < positions.size(); ++i)
        query.bindValue(i, positions.at(i) < 0 ? QVariant() : DBSqlUtil::sqlBindValue(record.value(positions.at(i))));
    if (!query.exec()) {
        warnInsertFailure(query.lastQuery(), query.lastError().text());
        *errorText = failureText(db, query.lastError());
        return false;
    }
    // Read before finish(), which makes the query inactive. The statement stays prepared, so the
    // next record of this shape can bind and run it again.
    const qint64 id = query.lastInsertId().toLongLong();
    query.finish();
    snapshot.setId(id);
    // The column has no default: a row given no flag is out of the trash.
    snapshot.insertedOutOfTrash = !batch.last->writesTrashFlag;
    snapshot.setSharedFieldNames(batch.last->sharedNames);

    // A new record has no picture to remove: only pictures to write count.
    const auto isPicture = [](const QVariant &value) {
        return value.userType() != QMetaType::QString || !value.toString().isEmpty();
    };
    const bool hasPictures = std::any_of(pictures.cbegin(), pictures.cend(), isPicture);
    // SQLite hands out the highest id again once its row is gone: whatever a removed or
    // crashed record left in that folder is not this record's.
    auto hasFolder = batch.hasFolder.find(table);
    // The disk is asked once per table and batch. For a thousand records without pictures in a
    // table that has no folder, this is a single check, and each record then returns just below.
    if (hasFolder == batch.hasFolder.end())
        hasFolder = batch.hasFolder.insert(table, QFileInfo(attachedFilesPath(table)).isDir());
    if (!hasFolder.value() && !hasPictures)
        return true;
    const QString folder = recordDataPath(table, id);
    // Removed at once rather than staged, and before this record's own pictures are staged, so
    // only leftovers can be in it.
    if (hasFolder.value() && QFileInfo::exists(folder))
        FileSystemUtil::removeFolder(folder, true);
    if (!hasPictures)
        return true;
    // Registered before the first picture is staged, so that a failure at a later one still takes
    // the whole folder back on discard.
    files.removeFolderOnDiscard(folder);
    // The table's folder may exist from now on.
    hasFolder.value() = true;
    const QStringList images = imageFieldsOf(m_tableFactory, table);
    // The pictures run parallel to the table's image fields, so the same index names the field and
    // its value. The shorter of the two lists ends the loop.
    for (int i = 0; i < images.size() && i < pictures.size(); ++i) {
        if (!isPicture(pictures.at(i)))
            continue;
        QString error;
        stageImageValue(table, images.at(i), pictures.at(i), {id}, files, nullptr, &error);
        if (!error.isEmpty()) {
            *errorText = error;
            return false;
        }
    }
    return true;
}

// Stores one record, either in a transaction of its own or inside the caller's. In the second case
// nothing is journaled, and the pictures are put in place as soon as the insert succeeds, before
// the caller commits.
bool DBFactory::insertRecord(DBRecordSnapshot &snapshot, bool ownTransaction, QString *errorText)
{
    QString error;
    if (!maySave(&error)) {
        if (errorText)
            *errorText = error;
        return false;
    }
    QSqlDatabase db = connection(&error);
    const bool wasNew = snapshot.id() == -1;
    // In a transaction of its own the pictures are journaled with the row, as an update's are:
    // a stop before the commit leaves none where no row names them.
    DBPendingFiles files(ownTransaction && m_space ? m_space->datasPath() : QString());
    bool done = db.isValid() && (!ownTransaction || begin(db, &error));
    // Remembers that a transaction was really opened: neither a failed begin nor the caller's own
    // transaction may be committed or rolled back here.
    const bool begun = done && ownTransaction;
    InsertBatch batch;
    batch.imageFolders = imageFolders();
    done = done && insertInTransaction(db, snapshot, files, &error, batch);
    if (begun) {
        if (done)
            done = files.journal(db, &error) && commit(db, &error);
        else
            rollback(db);
    }
    if (done) {
        files.commit();
        return true;
    }
    files.discard();
    snapshot.insertedOutOfTrash = false;
    // A snapshot refused because it was stored already keeps its id; only one that came in without
    // an id loses the one given here.
    if (wasNew)
        snapshot.setId(-1);
    if (errorText)
        *errorText = error;
    return false;
}

// Stores all the records or none. Rows, pictures and whatever beforeCommit stages share one
// transaction: the inserts come first, then the callback, the journal, the sync and the commit,
// and the files are put in place last. The first failure skips the remaining steps.
bool DBFactory::insertNewRecords(QVector<DBRecordSnapshot> &snapshots, QString *errorText, CreationStamp stamp,
                                 const InsertFiles &beforeCommit)
{
    QString error;
    // Before anything is staged: a refused save makes no folder either.
    if (!maySave(errorText))
        return false;
    QSqlDatabase db = beganConnection(errorText);
    if (!db.isValid())
        return false;
    // Journaled with the rows, as an update's pictures are: a stop before the commit leaves no
    // file where no row names it, and one after it has them made at the next opening.
    DBPendingFiles files(m_space ? m_space->datasPath() : QString());
    // The pictures of many records: one sync of them all before the commit.
    if (snapshots.size() > 1)
        files.setSyncLater();
    bool done = true;
    int inserted = 0;
    bool failedWasNew = false;
    {
        // The block ends the batch, and with it the prepared queries, before the journal is
        // written and the transaction closes.
        InsertBatch batch;
        batch.imageFolders = imageFolders();
        batch.stamp = stamp == StampNow;
        for (DBRecordSnapshot &snapshot : snapshots) {
            const bool isNew = snapshot.id() == -1;
            if (!insertInTransaction(db, snapshot, files, &error, batch)) {
                failedWasNew = isNew;
                done = false;
                break;
            }
            ++inserted;
        }
    }
    // By now the snapshots have their ids, so the callback can name files by them. Its refusal
    // undoes the whole batch like a failed insert.
    if (done && beforeCommit)
        done = beforeCommit(snapshots, files, &error);
    if (done)
        done = files.journal(db, &error);
    // On disk before any committed row names them.
    if (done)
        done = files.syncWritten(&error);
    if (done)
        done = commit(db, &error);
    else
        rollback(db);
    if (done) {
        files.commit();
        return true;
    }
    // Nothing of the batch is stored: its ids and pictures go back too.
    files.discard();
    // If the third of five records fails, inserted is 2: the records at 0 and 1 lose their ids
    // here. The one at 2 is handled below, since it may have received an id before its picture
    // failed, or may have been refused for having one already, which it must keep.
    for (int i = 0; i < inserted; ++i) {
        snapshots[i].setId(-1);
        snapshots[i].insertedOutOfTrash = false;
    }
    if (failedWasNew && inserted < snapshots.size())
        snapshots[inserted].setId(-1);
    if (errorText)
        *errorText = error;
    return false;
}

// Stages one picture value for all the given records and returns the text for the column: "1" when
// a picture is kept or written, an empty but non-null text when one was removed, and a null string
// when nothing happened. Null also comes back when a write fails, so callers must look at
// errorText to tell the two apart.
QString DBFactory::stageImageValue(const QString &table, const QString &field, const QVariant &value,
                                   const QList<qint64> &ids, DBPendingFiles &files, bool *changed, QString *errorText)
{
    if (changed)
        *changed = false;
    QList<qint64> records;
    for (qint64 id : ids) {
        if (id >= 0)
            records.append(id);
    }
    if (records.isEmpty())
        return QString();
    // The keep flag leaves changed at false: the column's text is confirmed, but no file is
    // touched.
    if (isKeepFlag(value))
        return QStringLiteral("1");

    QImage image;
    if (value.userType() == QMetaType::QImage) {
        image = value.value<QImage>();
    } else {
        const QString text = value.toString();
        if (text.isEmpty()) {
            // One record with a file is enough to count as a removal; the others just have nothing
            // to remove.
            bool removed = false;
            for (qint64 id : qAsConst(records)) {
                const QString path = recordImagePath(table, id, field);
                if (!path.isEmpty() && QFileInfo::exists(path)) {
                    files.remove(path, recordDataPath(table, id));
                    removed = true;
                }
            }
            if (changed)
                *changed = removed;
            return removed ? QString(QLatin1String("")) : QString();
        }
        // Only a picture the program or an importer put in its own folders is read.
        image = DBRecordSnapshot::acceptedImage(text, imageFolders());
        if (image.isNull())
            return QString();
    }
    // Encoded once, so every record in the list gets the same bytes.
    const QByteArray data = recordImageData(image);
    if (data.isEmpty())
        return QString();
    for (qint64 id : qAsConst(records)) {
        const QString path = recordImagePath(table, id, field);
        if (path.isEmpty() || !files.write(path, data, errorText))
            return QString();
    }
    if (changed)
        *changed = true;
    return QStringLiteral("1");
}

// Applies a picture change straight to the files, with no transaction and no journal. It updates
// no row: the caller gets the column's text and has to store it. Errors are only logged, and the
// result is then null.
QString DBFactory::storeImageValue(const QString &table, const QString &field, const QVariant &value,
                                   const QList<qint64> &ids, bool *changed)
{
    DBPendingFiles files;
    QString error;
    if (!maySave(&error)) {
        qWarning("%s", qPrintable(error));
        if (changed)
            *changed = false;
        return QString();
    }
    const QString result = stageImageValue(table, field, value, ids, files, changed, &error);
    if (!error.isEmpty()) {
        qWarning("%s", qPrintable(error));
        if (changed)
            *changed = false;
        return QString();
    }
    files.commit();
    return result;
}

// Turns one modification into UPDATE statements and stages its pictures. A shared row gives one
// statement for all ids; a row per record gives one statement for each. Only the shared form
// stages pictures; the other writes the image columns as the values they are. A modification with
// neither form adds nothing and still succeeds.
bool DBFactory::modificationStatements(DBRecordModification &modification, bool skipImages, const QSqlDriver *driver,
                                       DBPendingFiles &files, QStringList *statements, QString *errorText)
{
    const QString table = DBSqlUtil::quoteIdentifier(modification.table, driver);
    const QStringList images = imageFieldsOf(m_tableFactory, modification.table);
    // Begins with a comma so that it can follow the other assignments. When there are none, mid(1)
    // drops the comma and the statement only marks the records as modified.
    const QString stamps = QLatin1Char(',') + DBSqlUtil::quoteIdentifier(reservedModifiedIdName(), driver) +
                           QLatin1String(" = ") + modifiedIdIncrementExpression() + QLatin1Char(',') +
                           DBSqlUtil::quoteIdentifier(reservedDateLastModificationName(), driver) +
                           QLatin1String(" = ") + QString::number(QDateTime::currentSecsSinceEpoch());

    if (modification.hasSharedRow()) {
        QList<QVariant> &row = modification.rows[0];
        // Positions in the shared row that the UPDATE must not write, either because pictures are
        // skipped or because a picture could not be read.
        QSet<int> leftOut;
        for (int p = 0; p < modification.columns.size(); ++p) {
            const QString &column = modification.columns.at(p);
            if (!images.contains(column) || p >= row.size())
                continue;
            if (skipImages) {
                leftOut.insert(p);
                continue;
            }
            const QVariant original = row.at(p);
            const bool removal = original.userType() != QMetaType::QImage && original.toString().isEmpty();
            // Anything that is not an image becomes text, so a numeric 1 reaches stageImageValue
            // as "1" and is recognised as the keep flag.
            const QVariant value = original.userType() == QMetaType::QImage ? original : QVariant(original.toString());
            bool changed = false;
            QString error;
            QString text =
                stageImageValue(modification.table, column, value, modification.ids, files, &changed, &error);
            if (!error.isEmpty()) {
                *errorText = error;
                return false;
            }
            if (removal) {
                // No picture: the column says so as it was given, NULL or empty.
                text = original.isNull() ? QString() : QString(QLatin1String(""));
            } else if (text.isNull()) {
                // Nothing happened (a picture that could not be read): the stored flag stays,
                // and the entry no longer names the column.
                leftOut.insert(p);
                continue;
            }
            // The row and the snapshots take the text that goes into the column, so an image
            // object given by the caller is replaced by its flag.
            row[p] = text.isNull() ? QVariant() : QVariant(text);
            for (DBRecordSnapshot *snapshot : qAsConst(modification.snapshots)) {
                snapshot->setValue(column, row.at(p));
                // Only a change of the table's first image field marks the snapshot; the other
                // image fields change without it.
                if (changed && column == images.first())
                    snapshot->imageChanged = true;
            }
        }
        QStringList parts;
        for (int p = 0; p < modification.columns.size() && p < row.size(); ++p) {
            if (!leftOut.contains(p))
                parts.append(DBSqlUtil::quoteIdentifier(modification.columns.at(p), driver) + QLatin1String(" = ") +
                             sqlValueLiteral(QStringList{modification.table}, modification.columns.at(p), row.at(p)));
        }
        statements->append(QLatin1String("UPDATE ") + table + QLatin1String(" SET ") + parts.join(QLatin1Char(',')) +
                           (parts.isEmpty() ? stamps.mid(1) : stamps) + QLatin1String(" WHERE ID IN (") +
                           joinedIds(modification.ids) + QLatin1Char(')'));
        if (!skipImages) {
            QList<int> unwritten = leftOut.values();
            // Removed from the highest position down, because each removal shifts what follows.
            // For [1, 3], taking out 1 first would move the entry at 3 to 2, and the wrong column
            // would go. With skipImages the entry keeps its image columns, although they were not
            // written.
            std::sort(unwritten.begin(), unwritten.end(), std::greater<int>());
            for (int p : qAsConst(unwritten)) {
                modification.columns.removeAt(p);
                row.removeAt(p);
            }
        }
        return true;
    }
    if (modification.hasRowPerRecord()) {
        for (int i = 0; i < modification.ids.size(); ++i) {
            const QList<QVariant> &row = modification.rows.at(i);
            QStringList parts;
            for (int p = 0; p < modification.columns.size() && p < row.size(); ++p)
                parts.append(DBSqlUtil::quoteIdentifier(modification.columns.at(p), driver) + QLatin1String(" = ") +
                             sqlValueLiteral(QStringList{modification.table}, modification.columns.at(p), row.at(p)));
            statements->append(QLatin1String("UPDATE ") + table + QLatin1String(" SET ") +
                               parts.join(QLatin1Char(',')) + (parts.isEmpty() ? stamps.mid(1) : stamps) +
                               QLatin1String(" WHERE id = ") + QString::number(modification.ids.at(i)));
        }
    }
    return true;
}

// Builds every statement and stages every picture before the transaction begins, so the
// transaction covers only the updates and the journal. The modifications are changed on the way:
// their rows and columns end up as they were written.
bool DBFactory::writeRecordModifications(QList<DBRecordModification> &modifications, bool skipImages,
                                         QString *errorText)
{
    QString error;
    if (!maySave(errorText))
        return false;
    QSqlDatabase db = connection(errorText);
    if (!db.isValid())
        return false;
    DBPendingFiles files(m_space ? m_space->datasPath() : QString());
    QStringList statements;
    for (DBRecordModification &modification : modifications) {
        if (!modificationStatements(modification, skipImages, db.driver(), files, &statements, &error)) {
            if (errorText)
                *errorText = error;
            return false;
        }
    }
    if (!begin(db, errorText))
        return false;
    // The pictures' changes commit with the rows: the next opening makes those a stop left undone.
    if (!runStatements(db, statements, &error) || !files.journal(db, &error)) {
        rollback(db);
        if (errorText)
            *errorText = error;
        return false;
    }
    if (!commit(db, errorText))
        return false;
    // Only after the rows are committed do the staged files take their place, so a rollback never
    // leaves new pictures beside old rows.
    files.commit();
    return true;
}

bool DBFactory::writeRecordModification(DBRecordModification &modification, bool skipImages, QString *errorText)
{
    QList<DBRecordModification> modifications{modification};
    const bool done = writeRecordModifications(modifications, skipImages, errorText);
    // The list holds a copy, so the adjusted rows and columns have to be handed back to the
    // caller.
    modification = modifications.first();
    return done;
}

bool DBFactory::clearTagColumn(qint64 tagId, QString *errorText)
{
    QSqlDatabase db = connection(errorText);
    if (!db.isValid())
        return false;
    const QString column = DBSqlUtil::quoteIdentifier(DBSqlUtil::tagColumnName(tagId), db.driver());
    QStringList clearing;
    // These statements run last in the schema's transaction, when the columns they name have been
    // added. The condition limits each update to the rows that carry the tag.
    for (const QString &table : m_tableFactory->tableNames())
        clearing.append(QLatin1String("UPDATE ") + DBSqlUtil::quoteIdentifier(table, db.driver()) +
                        QLatin1String(" SET ") + column + QLatin1String(" = 0 WHERE ") + column +
                        QLatin1String(" = 1"));
    // The plan adds the column where it lacks; it never drops a table that holds rows.
    DBSchemaPlan plan;
    return applySchema(db, plan, clearing, errorText);
}

// Adds up, in bytes, the files directly inside the record's two folders. Subfolders are not
// entered, aliases do not count, and a folder that does not exist adds 0.
qint64 DBFactory::attachedFilesSize(const QString &table, qint64 id) const
{
    qint64 size = 0;
    for (const QString &folder : {recordFilesPath(table, id), recordGalleryPath(table, id)}) {
        if (folder.isEmpty())
            continue;
        const QFileInfoList files = QDir(folder).entryInfoList(QStringList{QStringLiteral("*")},
                                                               QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo &file : files) {
            if (!MediaGalleryAlias::isAlias(file.absoluteFilePath()))
                size += file.size();
        }
    }
    return size;
}

// Raises the record's modification counter along with the size but, unlike modificationStatements,
// leaves the date of the last modification alone. True means that the statement ran, not that a
// row with this id was found.
bool DBFactory::writeAttachedFilesSize(const QString &table, qint64 id, qint64 size, QString *errorText)
{
    if (!maySave(errorText))
        return false;
    QSqlDatabase db = connection(errorText);
    if (!db.isValid())
        return false;
    const QSqlDriver *driver = db.driver();
    const QString statement = QLatin1String("UPDATE ") + DBSqlUtil::quoteIdentifier(table, driver) +
                              QLatin1String(" SET ") +
                              DBSqlUtil::quoteIdentifier(reservedSizeAttachedFilesName(), driver) +
                              QLatin1String(" = ?, ") + DBSqlUtil::quoteIdentifier(reservedModifiedIdName(), driver) +
                              QLatin1String(" = ") + modifiedIdIncrementExpression() + QLatin1String(" WHERE id = ?");
    QSqlQuery query(db);
    if (!query.prepare(statement)) {
        if (errorText)
            *errorText = query.lastError().text();
        return false;
    }
    // The values are bound by position: the size fills the first placeholder and the id the
    // second.
    query.addBindValue(size);
    query.addBindValue(id);
    if (!query.exec()) {
        if (errorText)
            *errorText = query.lastError().text();
        return false;
    }
    return true;
}

// Adds one entry per table to records without clearing it first. A table with no match, or one
// whose query fails, gets an empty list. A row whose tag column is NULL appears in neither the
// tagged nor the untagged list, because SQL's "=" does not match NULL.
void DBFactory::tagListRecords(qint64 tagId, bool inList, QList<QPair<QString, QList<DBRecordLocation>>> &records)
{
    QSqlDatabase db = connection();
    const QString column = DBSqlUtil::quoteIdentifier(DBSqlUtil::tagColumnName(tagId), db.driver());
    for (const QString &table : m_tableFactory->tableNames()) {
        QList<DBRecordLocation> locations;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (query.exec(QLatin1String("SELECT id from ") + DBSqlUtil::quoteIdentifier(table, db.driver()) +
                       QLatin1String(" WHERE ") + column + QLatin1String(" = ") +
                       (inList ? QLatin1String("1") : QLatin1String("0")))) {
            while (query.next())
                locations.append(DBRecordLocation(query.value(0).toLongLong()));
        }
        records.append(qMakePair(table, locations));
    }
}

bool DBFactory::trashRecords(const QVector<DBRecordSnapshot> &snapshots, QString *errorText)
{
    QMap<QString, QList<qint64>> idsByTable;
    for (const DBRecordSnapshot &snapshot : snapshots)
        idsByTable[snapshot.tableName()].append(snapshot.id());
    return setTrashFlags(idsByTable, true, errorText);
}

// --- Pictures kept for undo ---

QList<DBFactory::PictureRef> DBFactory::changingPictures(const QList<DBRecordModification> &modifications) const
{
    // Gathers the pictures that the modifications would replace or remove, so that they can be
    // kept first. A shared row with an empty "cover" and three ids gives three entries, one for
    // each record.
    QList<PictureRef> pictures;
    for (const DBRecordModification &modification : modifications) {
        const bool shared = modification.hasSharedRow();
        if (!shared && !modification.hasRowPerRecord())
            continue;
        const QStringList images = imageFieldsOf(m_tableFactory, modification.table);
        for (const QString &field : images) {
            const int p = modification.columns.indexOf(field);
            if (p < 0)
                continue;
            for (int i = 0; i < modification.ids.size(); ++i) {
                // A shared row is read at index 0 for every id; otherwise row i belongs to id i.
                // The keep flag is left out, since it changes no file.
                const QList<QVariant> &row = modification.rows.at(shared ? 0 : i);
                if (p < row.size() && !isKeepFlag(row.at(p)))
                    pictures.append({modification.table, modification.ids.at(i), field});
            }
        }
    }
    return pictures;
}

// The folder must end with a slash, as the table's name is appended directly: "undo/", table
// "books", id 7 and field "cover" give "undo/books/7/cover.jpg". The result is empty when the
// folder is, or when the record has no picture path.
QString DBFactory::keptPicturePath(const QString &folder, const PictureRef &picture) const
{
    const QString target = recordImagePath(picture.table, picture.id, picture.field);
    if (folder.isEmpty() || target.isEmpty())
        return QString();
    return folder + picture.table + QLatin1Char('/') + QString::number(picture.id) + QLatin1Char('/') + picture.field +
           QLatin1String(".jpg");
}

// Copies the current pictures aside, so it has to run before the modification replaces them. A
// record without a picture leaves no copy, and restorePictures reads that absence as "there was
// none".
bool DBFactory::keepPictures(const QString &folder, const QList<PictureRef> &pictures, QString *errorText) const
{
    if (!maySave(errorText))
        return false;
    DBPendingFiles files;
    for (const PictureRef &picture : pictures) {
        const QString source = recordImagePath(picture.table, picture.id, picture.field);
        const QString kept = keptPicturePath(folder, picture);
        if (kept.isEmpty() || !QFileInfo(source).isFile())
            continue;
        if (!files.writeFrom(kept, source, errorText))
            return false;
    }
    return files.commit(errorText);
}

// The reverse of keepPictures, and it needs the same folder and list. A kept copy goes back over
// the current picture; where no copy exists, the current picture is removed, because the record
// had none when the pictures were kept. The rows themselves are not touched.
bool DBFactory::restorePictures(const QString &folder, const QList<PictureRef> &pictures, QString *errorText) const
{
    if (!maySave(errorText))
        return false;
    // Waiting in "pending/", what a stop leaves behind goes at the next opening.
    DBPendingFiles files(m_space ? m_space->datasPath() : QString());
    for (const PictureRef &picture : pictures) {
        const QString target = recordImagePath(picture.table, picture.id, picture.field);
        const QString kept = keptPicturePath(folder, picture);
        if (kept.isEmpty())
            continue;
        if (QFileInfo(kept).isFile()) {
            if (!files.writeFrom(target, kept, errorText))
                return false;
        } else if (QFileInfo::exists(target)) {
            files.remove(target, recordDataPath(picture.table, picture.id));
        }
    }
    return files.commit(errorText);
}
