#ifndef DBFACTORY_H
#define DBFACTORY_H

#include "attachedfilesinterface.h"
#include "dbconnectionutil.h"
#include "dbnames.h"
#include "dbopeningcheck.h"
#include "dbrecordlocation.h"
#include "dbrecordmodification.h"
#include "dbschemaplan.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class CollectionSpaceInterface;
class DBData;
class DBPendingFiles;
class DBRecordSnapshot;
class DBTableFactory;
class MaskLayoutFactory;
class QImage;
class QSqlDriver;
class QSqlError;
class QThread;
class SQLEngine;
struct sqlite3;

// The database object of the open collection: its "db.sqlite3" in the collection's "datas/"
// folder, the record tables kept in line with the masks, the records with their pictures,
// the trash and the stored filter counts. One per CollectionSpace, serving every collection
// opened in turn.
//
// Connections: the thread that opens the database (the GUI thread) owns the connection
// named DBFactory::connectionName; any other thread that reads or writes makes its own
// DBThreadConnection on databasePath(), and the operations below then run on that one.
// database() hands the GUI connection to its own thread only.
//
// Writes: every batch is one transaction begun with BEGIN IMMEDIATE (a transaction that
// reads before it writes could not wait for another writer under WAL); it stops at the
// first failure, rolls back and returns false with the reason. Files follow the
// transaction: pictures and folders go, replaced pictures change and new ones appear only
// once it has committed. The file changes of an insert or an update are journaled in its
// transaction: openDatabase makes those that a stop of the program left undone, and removes
// what waited for a transaction that never committed (DBPendingFiles).
//
// Saves: every operation that writes asks maySave() first and writes nothing, no file and no
// folder either, when it refuses: while the collection's folder was moved or deleted since
// it opened, or once its database was found damaged.
class DBFactory : public QObject, public DBNames, public DBConnectionUtil, public AttachedFilesInterface
{
    Q_OBJECT
public:
    DBFactory(QObject *parent, CollectionSpaceInterface *space, DBData *data);
    ~DBFactory() override;

    // Set whenever records are put into the trash in this run of the program; the trash is
    // emptied only then.
    static bool recordsTrashed;

    DBTableFactory *tableFactory() const { return m_tableFactory; }
    DBData *dbData() const { return m_dbData; }
    // The query thread of the views: started with its own connection (queryConnectionName)
    // by openDatabase, stopped by closeDatabase.
    SQLEngine *sqlEngine() const { return m_sqlEngine; }

    // --- Connection ---
    // Opens "db.sqlite3" (created when missing) and checks that it is a database SQLite can
    // use in WAL mode. A log or rollback journal beside it that cannot be its own is set
    // aside, never applied (the user is told where it went); its own journal is rolled back
    // first, as SQLite does. Damage in the tables every save writes opens it marked damaged
    // (isDamaged). On failure the connection is closed again without having changed the
    // files, the user is told through the dialog seam, and false comes back with the reason.
    bool openDatabase(QString *errorText = nullptr);
    // Writes the WAL back into "db.sqlite3", so that the closed file is complete alone.
    void closeDatabase();
    bool isOpen() const;
    // The GUI thread's connection; an invalid one, with a warning, in any other thread.
    QSqlDatabase database() const;
    // The open database file; empty while none is open. Safe from any thread.
    QString databasePath() const;
    void clearTables();
    // Builds the table definitions again from the masks, which are read from their files first.
    void reloadTables(MaskLayoutFactory *masks);

    // --- Whether a save may write ---
    // True while the collection's folder and its database file are the ones opened (the same
    // paths naming the same device and inode as at opening: a folder moved away, deleted, or
    // deleted and made again is not) and the database is not damaged; false with what the
    // user reads otherwise. The first refusal of each cause in an opening is also told to the
    // user once, after the refused save has returned and its own message closed: a damaged
    // database with the advice to restore a backup, a moved folder with the offer to close
    // the collection (closeRequested). Two stat calls; safe from any thread.
    bool maySave(QString *errorText = nullptr) const;
    // The folder check alone, telling no one (the collection's own files, which a damaged
    // database does not concern).
    bool isInPlace(QString *errorText = nullptr) const;
    // Whether a connection of its own, opened at databasePath(), would reach the database opened
    // (isInPlace). When not, the user is told once, as by a refused save, and errorText says
    // why the work that would read it cannot run. Safe from any thread.
    bool mayConnect(QString *errorText = nullptr) const;
    // Whether the user has been shown, in this opening, that its folder was moved or deleted.
    bool isMoveTold() const;
    bool isDamaged() const;
    // The database holds damaged pages (a statement of any connection of the collection found
    // it, or the opening's check did): every later save is refused until the collection closes.
    // The first mark of an opening is told to the user once, with the detail. Safe from any thread.
    void markDamaged(const QString &detail);

    // --- File store (paths only: nothing here creates a folder) ---
    // Empty for a table or field name that cannot be a path component.
    QString attachedFilesPath(const QString &table) const override;
    QString recordDataPath(const QString &table, qint64 id) const;
    QString recordGalleryPath(const QString &table, qint64 id) const;
    QString recordFilesPath(const QString &table, qint64 id) const;
    // Without a field name, the table's first image field; empty for a table the table
    // factory does not hold.
    QString recordImagePath(const QString &table, qint64 id, const QString &field = QString()) const;
    // Writes the record's JPEG (transparent parts black) in one go.
    bool saveRecordImage(const QString &table, qint64 id, const QString &field, const QImage &image) const;
    // The JPEG bytes of a record picture; empty for a null image.
    static QByteArray recordImageData(const QImage &image);
    // "datas/undo/": where the update commands keep the pictures they replace or set.
    QString undoFolderPath() const;
    void clearUndoFolder() const;

    // Folders whose image files a text image value may name: the folders that the program's
    // importers and temporary work fill themselves. Any other path is refused.
    void setImageFolders(const QStringList &folders);
    void addImageFolder(const QString &folder);
    void removeImageFolder(const QString &folder);
    QStringList imageFolders() const;

    // --- SQL services (with registerDriver, failureText and executeBatch of DBConnectionUtil) ---
    static QString sqlValueLiteral(const QVariant &value);
    // The same literal; table and field do not change it.
    static QString sqlValueLiteral(const QStringList &tables, const QString &field, const QVariant &value);
    // The code of a label: lower case, other characters than letters and digits as "_".
    // Never empty, and always a name that DBSqlUtil::sqlNameError accepts for a table and
    // for a column alike: never one of the program's own ("id", "reserved_...", "sqlite_...",
    // system tables, "idx_...", "..._backup"). A blank label gives "_".
    static QString normalizeSqlName(const QString &label);
    bool executeQueries(const QStringList &statements, QString *errorText = nullptr);
    bool executeQuery(const QString &statement, QString *errorText = nullptr);
    // The first column of the first row; -1 on failure or without a row.
    qint64 executeQueryReturningInteger(const QString &statement);
    bool beginTransaction(QString *errorText = nullptr);
    // Rolled back when the commit fails.
    bool commitTransaction(QString *errorText = nullptr);
    bool rollbackTransaction();

    // --- Trash and counters ---
    bool setTrashFlag(const QString &table, const QList<qint64> &ids, bool inTrash, QString *errorText = nullptr);
    // Every table in one transaction.
    bool setTrashFlags(const QMap<QString, QList<qint64>> &idsByTable, bool inTrash, QString *errorText = nullptr);
    // Deletes the trashed rows and then, once that committed, their record folders (journaled
    // with the rows, as the pictures of a save). False when records were not trashed in this
    // run, or on failure (with the reason).
    bool emptyTrash(QString *errorText = nullptr);
    QMap<QString, qint64> loadFilterCounters();
    // "quelv_system_filter_counter".
    static QString filterCounterTableName();

    // --- Record tables and their synchronisation ---
    // Plans, without changing anything, what brings the database in line with the table
    // definitions. A stored table without a mask that holds rows is dropped only when the
    // plan's confirmedDrops names it; otherwise it is kept and listed in keptTables.
    // False, with an empty plan, when the stored schema cannot be read.
    bool synchronizeSchema(QSqlDatabase db, DBSchemaPlan &plan);
    bool updateTableSchema(QSqlDatabase db, DBSchemaPlan &plan);
    bool updateIndexSchema(QSqlDatabase db, DBSchemaPlan &plan);
    // Plans and runs the table statements, then the index statements (planned after the
    // tables changed), then extraStatements, as one transaction on the connection; the
    // pictures of columns that left their tables are removed once it has committed. The
    // plan comes back as it ran.
    bool applySchema(QSqlDatabase db, DBSchemaPlan &plan, const QStringList &extraStatements = QStringList(),
                     QString *errorText = nullptr);
    // Removes the pictures of the plan's leavingPictures (after a successful commit on db).
    static void removeLeavingPictures(QSqlDatabase db, const DBSchemaPlan &plan);

    // --- Record reads and writes ---
    void loadRecords(QVector<DBRecordSnapshot> &snapshots);
    // Inserts a snapshot that has no id yet, sets its new id and writes its pictures. A
    // snapshot that has an id is refused. When the insert does not commit the id goes back
    // to -1 and the pictures are removed; without ownTransaction the caller's transaction
    // decides, and the caller removes them (insertNewRecords does).
    bool insertRecord(DBRecordSnapshot &snapshot, bool ownTransaction, QString *errorText = nullptr);
    // Whether an insert dates the records now, or keeps the dates they carry (an import
    // stamps its records itself, then lays the source's own dates over the stamp).
    enum CreationStamp { StampNow, KeepStamps };
    // All snapshots in one transaction: all are inserted or none. beforeCommit, given the
    // inserted snapshots with their ids, adds the files that belong to them to the same
    // transaction; false takes the whole insert back.
    using InsertFiles = std::function<bool(const QVector<DBRecordSnapshot> &, DBPendingFiles &, QString *)>;
    bool insertNewRecords(QVector<DBRecordSnapshot> &snapshots, QString *errorText = nullptr,
                          CreationStamp stamp = StampNow, const InsertFiles &beforeCommit = InsertFiles());
    // Writes (or removes) the field's picture of each record at once: a QImage, the text "1"
    // (the picture stays), an empty text (removed) or the path of an image file inside the
    // image folders. Returns the text for the column: "1" when a picture was written, an
    // empty text when one was removed, a null text when nothing happened.
    QString storeImageValue(const QString &table, const QString &field, const QVariant &value, const QList<qint64> &ids,
                            bool *changed = nullptr);
    // Every entry in one transaction. The shared rows' image values become the column texts
    // they were written as (a picture that could not be read is not written at all).
    bool writeRecordModifications(QList<DBRecordModification> &modifications, bool skipImages,
                                  QString *errorText = nullptr);
    bool writeRecordModification(DBRecordModification &modification, bool skipImages, QString *errorText = nullptr);
    // Empties a simple list in every table, adding its column where it lacks, in one
    // transaction. Never drops a table that holds rows.
    bool clearTagColumn(qint64 tagId, QString *errorText = nullptr);
    qint64 attachedFilesSize(const QString &table, qint64 id) const;
    // Stores that size in the record's row, which counts as modified (its counter rises).
    bool writeAttachedFilesSize(const QString &table, qint64 id, qint64 size, QString *errorText = nullptr);
    void tagListRecords(qint64 tagId, bool inList, QList<QPair<QString, QList<DBRecordLocation>>> &records);
    bool trashRecords(const QVector<DBRecordSnapshot> &snapshots, QString *errorText = nullptr);

    // --- Pictures kept for undo ---
    // One image field of one record.
    struct PictureRef {
        QString table;
        qint64 id = -1;
        QString field;
    };
    // The pictures that writing the modifications replaces or removes (not those kept as "1").
    QList<PictureRef> changingPictures(const QList<DBRecordModification> &modifications) const;
    // Keeps the current files of the pictures under folder (hard links where the file system
    // allows); a picture without file leaves none.
    bool keepPictures(const QString &folder, const QList<PictureRef> &pictures, QString *errorText = nullptr) const;
    // Puts back what keepPictures kept: a kept file replaces the picture, and a picture
    // without kept file is removed.
    bool restorePictures(const QString &folder, const QList<PictureRef> &pictures, QString *errorText = nullptr) const;

signals:
    // The user agreed to close the collection whose folder was moved or deleted.
    void closeRequested();

private:
    // The calling thread's connection: the GUI one in its thread, else the thread's own.
    QSqlDatabase connection(QString *errorText = nullptr) const;
    // The same with a write transaction begun; invalid on failure.
    QSqlDatabase beganConnection(QString *errorText) const;
    struct Opening;
    // Judges a log left beside the file, reads the file as it lies, then opens the GUI
    // connection, which writes nothing into the file before openDatabase accepts it.
    bool openConnection(Opening &opening, QString *errorText);
    bool openWritingConnection(const QString &path, QString *errorText);
    QString openingFailureText(const QSqlError &error) const;
    QString collectionName() const;
    sqlite3 *sqliteHandle() const;
    void setCheckpointOnClose(bool checkpoint);
    // Sets aside a log or a journal (the suffix given) that cannot belong to the database,
    // when the file alone is sound.
    bool setFileAside(Opening &opening, const QString &suffix, const QString &reason, QString *errorText);
    // A rollback journal SQLite would play back: the database's own is rolled back, another's
    // set aside.
    bool judgeJournal(Opening &opening, QString *errorText);
    // The log and index that a refused opening made.
    void removeFilesOfOpening(const Opening &opening);
    // The program makes no trigger and no view. Another program's triggers would run at each
    // write of the program's own: they are removed only when the user agrees, otherwise the
    // collection is not opened and nothing changes. Views are listed and kept. Asks only
    // what the opening has not asked yet.
    bool askAboutForeignObjects(Opening &opening, const DBOpeningCheck::ForeignObjects &objects, QString *errorText);
    bool dropTriggers(const DBOpeningCheck::ForeignObjects &objects, QString *errorText);
    void dropConnection();
    void closeConnection();
    // The query engine's connection of its own (steps 7 to 9 of opening): started once the
    // GUI connection is checked, stopped before it closes.
    bool startQueryEngine(QString *errorText);
    void stopQueryEngine();

    static QString joinedIds(const QList<qint64> &ids);

    QString trashFlagStatement(const QString &table, const QList<qint64> &ids, bool inTrash,
                               const QSqlDriver *driver) const;
    struct InsertBatch;
    bool insertInTransaction(QSqlDatabase &db, DBRecordSnapshot &snapshot, DBPendingFiles &files, QString *errorText,
                             InsertBatch &batch);
    // The file work of one image value, following the transaction that writes its column;
    // errorText is set when a picture could not be written.
    QString stageImageValue(const QString &table, const QString &field, const QVariant &value, const QList<qint64> &ids,
                            DBPendingFiles &files, bool *changed, QString *errorText);
    bool modificationStatements(DBRecordModification &modification, bool skipImages, const QSqlDriver *driver,
                                DBPendingFiles &files, QStringList *statements, QString *errorText);
    QString keptPicturePath(const QString &folder, const PictureRef &picture) const;

    enum Refusal { FolderLeft = 0, Damaged = 1 };
    // Records where the opened collection lies, and watches its connections for damage.
    void settle();
    // Forgets both, at the end of an opening.
    void unsettle();
    // Tells the user of the refusal once per opening, from the GUI thread's event loop.
    void tellOnce(Refusal refusal, const QString &text) const;
    void tellFolderLeft() const;
    void tell(Refusal refusal, const QString &text, int opening);

    DBTableFactory *m_tableFactory = nullptr;
    SQLEngine *m_sqlEngine = nullptr;
    QSqlDatabase m_database;
    CollectionSpaceInterface *m_space = nullptr;
    DBData *m_dbData = nullptr;
    QThread *m_connectionThread = nullptr;
    mutable QMutex m_lock; // the members below, which worker threads read
    QString m_databasePath;
    QStringList m_imageFolders;
    // Where the opened collection lies: its folder and its database file, by device and inode.
    struct Place {
        QString folder;
        quint64 folderDevice = 0;
        quint64 folderInode = 0;
        quint64 fileDevice = 0;
        quint64 fileInode = 0;
    };
    Place m_place;
    QString m_damage;
    // Raised at each opening and closing: what was to be told of the one before is not.
    QAtomicInt m_opening;
    // Told of each refusal: once it is on its way to the user, and the move once it was shown.
    mutable QAtomicInt m_told[2];
    QAtomicInt m_moveShown;
    QAtomicInt m_damaged;
};

#endif // DBFACTORY_H
