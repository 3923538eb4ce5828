#include "dbopeningcheck.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace
{

const QString logSuffix = QStringLiteral("-wal");
const QString indexSuffix = QStringLiteral("-shm");

constexpr int logHeaderSize = 32;
constexpr int frameHeaderSize = 24;
constexpr quint32 logMagic = 0x377f0682; // the low bit chooses big-endian checksums
constexpr quint32 logVersion = 3007000;
constexpr qint64 lockByteOffset = 0x40000000;

quint32 bigEndian(const char *bytes)
{
    return qFromBigEndian<quint32>(bytes);
}

// SQLite's log checksum: two running sums over pairs of 32-bit words.
void addChecksum(bool bigEndianWords, const char *data, int size, quint32 *s0, quint32 *s1)
{
    for (int i = 0; i + 8 <= size; i += 8) {
        const quint32 first = bigEndianWords ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
        const quint32 second =
            bigEndianWords ? qFromBigEndian<quint32>(data + i + 4) : qFromLittleEndian<quint32>(data + i + 4);
        *s0 += first + *s1;
        *s1 += second + *s0;
    }
}

bool isPageSize(quint32 size)
{
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

QString sqliteMessage(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
}

// SQLite's fault text without its line that names the schema ("*** in database main ***").
QString withoutSchemaLine(const QString &result)
{
    QStringList lines = result.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() > 1 && lines.first().startsWith(QLatin1String("***")))
        lines.removeFirst();
    return lines.join(QStringLiteral("; "));
}

// The first column of the statement's first row; -1 when it fails.
qint64 integerOf(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// Each table's and index's entry of the schema by name: type, table, root page, statement.
bool readSchema(sqlite3 *db, QMap<QString, QStringList> *schema, QString *errorText)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name, type, tbl_name, rootpage, sql FROM sqlite_master WHERE type IN "
                           "('table', 'index')",
                           -1, &statement, nullptr) != SQLITE_OK) {
        *errorText = sqliteMessage(db);
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList entry;
        for (int column = 1; column < 5; ++column)
            entry.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column))));
        schema->insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))), entry);
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        *errorText = sqliteMessage(db);
        return false;
    }
    return true;
}

} // namespace

bool DBOpeningCheck::hasLog(const QString &databasePath)
{
    return QFileInfo(databasePath + logSuffix).size() > logHeaderSize;
}

bool DBOpeningCheck::isInUse(const QString &databasePath)
{
    // Opening and closing either file here would drop the locks SQLite holds on it in this
    // process: the kernel's list of locks is read instead.
    QList<quint64> inodes;
    for (const QString &path : {databasePath, databasePath + indexSuffix}) {
        struct stat status {
        };
        if (::stat(QFile::encodeName(path).constData(), &status) == 0)
            inodes.append(quint64(status.st_ino));
    }
    if (inodes.isEmpty())
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    // "1: POSIX  ADVISORY  READ 5291 fe:00:10955010 128 128": device and inode in one field.
    // The device is left out: some file systems report another one here than stat() does.
    for (const QByteArray &line : locks.readAll().split('\n')) {
        for (const QByteArray &field : line.simplified().split(' ')) {
            const QList<QByteArray> parts = field.split(':');
            if (parts.size() != 3)
                continue;
            bool ok = false;
            const quint64 inode = parts.at(2).toULongLong(&ok);
            if (ok && inodes.contains(inode))
                return true;
        }
    }
    return false;
}

DBOpeningCheck::LogExamination DBOpeningCheck::examineLog(const QString &databasePath)
{
    LogExamination examination;
    QFile database(databasePath);
    if (!database.open(QIODevice::ReadOnly))
        return examination;
    const QByteArray header = database.read(100);
    const qint64 databaseSize = database.size();
    database.close();
    // An empty file has nothing to lose; one that is no database is refused by SQLite itself.
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return examination;
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (!isPageSize(pageSize))
        return examination;
    // The stored page count holds while its version number matches the change counter.
    quint32 pages = bigEndian(header.constData() + 28);
    if (pages == 0 || bigEndian(header.constData() + 24) != bigEndian(header.constData() + 92))
        pages = quint32(databaseSize / pageSize);
    // Only a vacuum makes a database smaller; with automatic vacuum on, any transaction may.
    examination.autoVacuum = bigEndian(header.constData() + 52) != 0;

    QFile log(databasePath + logSuffix);
    if (!log.open(QIODevice::ReadOnly))
        return examination;
    const QByteArray logHeader = log.read(logHeaderSize);
    examination.verdict = LogVerdict::Harmless;
    if (logHeader.size() < logHeaderSize)
        return examination;
    const quint32 magic = bigEndian(logHeader.constData());
    const quint32 logPageSize = bigEndian(logHeader.constData() + 8);
    if ((magic & ~1u) != logMagic || bigEndian(logHeader.constData() + 4) != logVersion || !isPageSize(logPageSize))
        return examination;
    const bool bigEndianWords = (magic & 1u) != 0;
    quint32 s0 = 0;
    quint32 s1 = 0;
    addChecksum(bigEndianWords, logHeader.constData(), 24, &s0, &s1);
    if (s0 != bigEndian(logHeader.constData() + 24) || s1 != bigEndian(logHeader.constData() + 28))
        return examination;

    // The frames SQLite takes: those of the header's salts, each checksum following the one
    // before, up to the last one that ends a transaction.
    quint32 committedPages = 0;
    bool committed = false;
    QSet<quint32> written;
    for (;;) {
        const QByteArray frame = log.read(frameHeaderSize + qint64(logPageSize));
        if (frame.size() < frameHeaderSize + int(logPageSize))
            break;
        if (frame.mid(8, 8) != logHeader.mid(16, 8))
            break;
        addChecksum(bigEndianWords, frame.constData(), 8, &s0, &s1);
        addChecksum(bigEndianWords, frame.constData() + frameHeaderSize, int(logPageSize), &s0, &s1);
        if (s0 != bigEndian(frame.constData() + 16) || s1 != bigEndian(frame.constData() + 20))
            break;
        written.insert(bigEndian(frame.constData()));
        const quint32 sizeAfterCommit = bigEndian(frame.constData() + 4);
        if (sizeAfterCommit != 0) {
            committedPages = sizeAfterCommit;
            committed = true;
            examination.pages += written;
            written.clear();
        }
    }
    if (!committed)
        return examination;
    examination.verdict = LogVerdict::Foreign;
    if (logPageSize != pageSize) {
        examination.reason = tr("its pages are of %1 bytes, the database's of %2").arg(logPageSize).arg(pageSize);
        return examination;
    }
    if (!examination.autoVacuum && committedPages < pages) {
        examination.reason = tr("it would cut the database from %1 pages to %2").arg(pages).arg(committedPages);
        return examination;
    }
    examination.verdict = LogVerdict::Continues;
    return examination;
}

QString DBOpeningCheck::setLogAside(const QString &databasePath, QString *errorText)
{
    const QString log = databasePath + logSuffix;
    const QString base =
        log + QStringLiteral(".set-aside-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    if (std::rename(QFile::encodeName(log).constData(), QFile::encodeName(target).constData()) != 0) {
        *errorText = tr("The file %1 can't be set aside: %2").arg(log, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    return target;
}

sqlite3 *DBOpeningCheck::openFileAlone(const QString &databasePath, QString *errorText)
{
    // Immutable: no lock, no log, no index; SQLite reads the file as it lies.
    const QByteArray uri =
        QByteArray("file:") + QFile::encodeName(databasePath).toPercentEncoding("/") + QByteArray("?immutable=1");
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        *errorText = sqliteMessage(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int *>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int *>(nullptr));
    return db;
}

bool DBOpeningCheck::isSound(sqlite3 *db, QString *fault)
{
    sqlite3_stmt *statement = nullptr;
    bool sound = false;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr) != SQLITE_OK) {
        *fault = sqliteMessage(db);
    } else if (sqlite3_step(statement) != SQLITE_ROW) {
        *fault = sqliteMessage(db);
    } else {
        const QString result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sound = result == QLatin1String("ok");
        if (!sound)
            *fault = withoutSchemaLine(result);
    }
    sqlite3_finalize(statement);
    return sound;
}

bool DBOpeningCheck::isSoundWithLog(sqlite3 *db, const QString &databasePath, const LogExamination &log, QString *fault)
{
    // With automatic vacuum, pages of pointers belong to no tree: the whole check.
    if (log.autoVacuum)
        return isSound(db, fault);
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, pageno FROM dbstat", -1, &statement, nullptr) != SQLITE_OK) {
        // A library built without the table of pages: the whole check.
        sqlite3_finalize(statement);
        return isSound(db, fault);
    }
    QSet<quint32> used;
    QHash<quint32, QString> owners;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const quint32 page = quint32(sqlite3_column_int64(statement, 1));
        if (used.contains(page)) {
            *fault = tr("page %1 is in two places").arg(page);
            sqlite3_finalize(statement);
            return false;
        }
        used.insert(page);
        if (log.pages.contains(page))
            owners.insert(page, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        *fault = sqliteMessage(db);
        return false;
    }
    const qint64 pages = integerOf(db, "PRAGMA page_count");
    const qint64 free = integerOf(db, "PRAGMA freelist_count");
    const qint64 pageSize = integerOf(db, "PRAGMA page_size");
    // The page of SQLite's lock bytes, past the first gigabyte, is never used.
    const qint64 lockPage = pageSize > 0 ? lockByteOffset / pageSize + 1 : 0;
    const qint64 usable = pages - (lockPage > 0 && pages >= lockPage ? 1 : 0);
    if (pages < 0 || free < 0 || pageSize <= 0 || used.size() + free != usable) {
        *fault = tr("%1 of its %2 pages are neither in use nor free").arg(usable - free - used.size()).arg(pages);
        return false;
    }
    // A page of the log that no tree holds is free: only the whole check reads the free list.
    for (const quint32 page : log.pages) {
        if (qint64(page) <= pages && !owners.contains(page))
            return isSound(db, fault);
    }

    QMap<QString, QStringList> schema;
    if (!readSchema(db, &schema, fault))
        return false;
    QSet<QString> tables;
    bool schemaWritten = false;
    for (const QString &owner : qAsConst(owners)) {
        if (owner == QLatin1String("sqlite_schema") || owner == QLatin1String("sqlite_master"))
            schemaWritten = true;
        else if (schema.contains(owner))
            tables.insert(schema.value(owner).value(1));
        else
            return isSound(db, fault);
    }
    if (schemaWritten) {
        // The tables whose entry the log changed or added.
        QString error;
        sqlite3 *alone = openFileAlone(databasePath, &error);
        QMap<QString, QStringList> before;
        const bool read = alone && readSchema(alone, &before, &error);
        sqlite3_close(alone);
        if (!read)
            return isSound(db, fault);
        for (auto it = schema.cbegin(); it != schema.cend(); ++it) {
            if (before.value(it.key()) != it.value() && !it.value().value(1).isEmpty())
                tables.insert(it.value().value(1));
        }
    }
    for (const QString &table : qAsConst(tables)) {
        QString quoted = table;
        quoted.replace(QLatin1Char('\''), QLatin1String("''"));
        sqlite3_stmt *check = nullptr;
        const QByteArray sql = QByteArray("PRAGMA integrity_check('") + quoted.toUtf8() + QByteArray("')");
        bool sound = false;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            const QString result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
            sound = result == QLatin1String("ok");
            if (!sound)
                *fault = withoutSchemaLine(result);
        } else {
            *fault = sqliteMessage(db);
        }
        sqlite3_finalize(check);
        if (!sound)
            return false;
    }
    return true;
}

bool DBOpeningCheck::readForeignObjects(sqlite3 *db, ForeignObjects *objects, QString *errorText)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                           "ORDER BY type, name",
                           -1, &statement, nullptr) != SQLITE_OK) {
        *errorText = sqliteMessage(db);
        return false;
    }
    const auto text = [statement](int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
    };
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        if (text(0) == QLatin1String("trigger"))
            objects->triggers.append(qMakePair(text(1), text(2)));
        else
            objects->views.append(text(1));
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        *errorText = sqliteMessage(db);
        return false;
    }
    return true;
}
