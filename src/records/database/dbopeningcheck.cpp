#include "dbopeningcheck.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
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

DBOpeningCheck::LogVerdict DBOpeningCheck::examineLog(const QString &databasePath, QString *reason)
{
    QFile database(databasePath);
    if (!database.open(QIODevice::ReadOnly))
        return LogVerdict::Continues;
    const QByteArray header = database.read(100);
    const qint64 databaseSize = database.size();
    database.close();
    // An empty file has nothing to lose; one that is no database is refused by SQLite itself.
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return LogVerdict::Continues;
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (!isPageSize(pageSize))
        return LogVerdict::Continues;
    // The stored page count holds while its version number matches the change counter.
    quint32 pages = bigEndian(header.constData() + 28);
    if (pages == 0 || bigEndian(header.constData() + 24) != bigEndian(header.constData() + 92))
        pages = quint32(databaseSize / pageSize);
    // Only a vacuum makes a database smaller; with automatic vacuum on, any transaction may.
    const bool mayShrink = bigEndian(header.constData() + 52) != 0;

    QFile log(databasePath + logSuffix);
    if (!log.open(QIODevice::ReadOnly))
        return LogVerdict::Continues;
    const QByteArray logHeader = log.read(logHeaderSize);
    if (logHeader.size() < logHeaderSize)
        return LogVerdict::Harmless;
    const quint32 magic = bigEndian(logHeader.constData());
    const quint32 logPageSize = bigEndian(logHeader.constData() + 8);
    if ((magic & ~1u) != logMagic || bigEndian(logHeader.constData() + 4) != logVersion || !isPageSize(logPageSize))
        return LogVerdict::Harmless;
    const bool bigEndianWords = (magic & 1u) != 0;
    quint32 s0 = 0;
    quint32 s1 = 0;
    addChecksum(bigEndianWords, logHeader.constData(), 24, &s0, &s1);
    if (s0 != bigEndian(logHeader.constData() + 24) || s1 != bigEndian(logHeader.constData() + 28))
        return LogVerdict::Harmless;

    // The frames SQLite takes: those of the header's salts, each checksum following the one
    // before, up to the last one that ends a transaction.
    quint32 committedPages = 0;
    bool committed = false;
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
        const quint32 sizeAfterCommit = bigEndian(frame.constData() + 4);
        if (sizeAfterCommit != 0) {
            committedPages = sizeAfterCommit;
            committed = true;
        }
    }
    if (!committed)
        return LogVerdict::Harmless;
    if (logPageSize != pageSize) {
        *reason = tr("its pages are of %1 bytes, the database's of %2").arg(logPageSize).arg(pageSize);
        return LogVerdict::Foreign;
    }
    if (!mayShrink && committedPages < pages) {
        *reason = tr("it would cut the database from %1 pages to %2").arg(pages).arg(committedPages);
        return LogVerdict::Foreign;
    }
    return LogVerdict::Continues;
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
        // Without SQLite's line that names the schema ("*** in database main ***").
        QStringList lines = result.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.size() > 1 && lines.first().startsWith(QLatin1String("***")))
            lines.removeFirst();
        if (!sound)
            *fault = lines.join(QStringLiteral("; "));
    }
    sqlite3_finalize(statement);
    return sound;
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
