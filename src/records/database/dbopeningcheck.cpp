#include "dbopeningcheck.h"

#include "dbnames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>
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
const QString journalSuffix = QStringLiteral("-journal");

constexpr int logHeaderSize = 32;
constexpr int frameHeaderSize = 24;
constexpr quint32 logMagic = 0x377f0682; // the low bit chooses big-endian checksums
constexpr quint32 logVersion = 3007000;
constexpr qint64 lockByteOffset = 0x40000000;
const QByteArray journalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
// Where SQLite looks for a journal's second header before the first gives its sector size
// (Unix, power-safe overwrite).
constexpr qint64 firstJournalSector = 512;
constexpr quint32 largestJournalSector = 0x10000;
constexpr quint32 longestSuperJournalName = 512;
constexpr quint32 defaultPageSize = 4096;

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

// A table and its indexes, checked whole; false with the fault.
bool isTableSound(sqlite3 *db, const QString &table, QString *fault)
{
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
    return sound;
}

struct DatabaseFile {
    bool isDatabase = false;
    quint32 pageSize = 0;
    qint64 size = 0;
    // Bytes 18 and 19 of the header: 2 for a database in WAL mode.
    bool walMode = false;
};

DatabaseFile readDatabaseFile(const QString &path)
{
    DatabaseFile file;
    QFile database(path);
    if (!database.open(QIODevice::ReadOnly))
        return file;
    const QByteArray header = database.read(100);
    file.size = database.size();
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return file;
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (!isPageSize(pageSize))
        return file;
    file.isDatabase = true;
    file.pageSize = pageSize;
    file.walMode = header.at(18) == 2 && header.at(19) == 2;
    return file;
}

// What SQLite's playback of a rollback journal takes from it.
struct JournalContent {
    // The first header is a journal's.
    bool isJournal = false;
    // Its sector or page size is none SQLite takes: the playback fails.
    bool damagedHeader = false;
    quint32 pageSize = 0;
    // The database's size, in pages, before the transaction: the playback cuts or lengthens
    // the file to it.
    quint32 originalPages = 0;
    // The pages the playback writes, and what it writes into the first.
    QSet<quint32> pages;
    QByteArray firstPage;
    // The super-journal named by a transaction across several databases, and where its record
    // starts; -1 without one.
    QString superJournal;
    qint64 superRecord = -1;
};

quint32 bigEndianAt(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

JournalContent readJournal(const QString &path)
{
    JournalContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return content;
    const qint64 size = file.size();
    const auto readAt = [&file](qint64 offset, qint64 length) {
        return file.seek(offset) ? file.read(length) : QByteArray();
    };
    // The super-journal's record ends the file: page number, name, its length and checksum, magic.
    if (size >= 16) {
        const QByteArray tail = readAt(size - 16, 16);
        const quint32 length = tail.size() == 16 ? bigEndianAt(tail, 0) : 0;
        if (tail.mid(8) == journalMagic && length > 0 && length <= longestSuperJournalName &&
            qint64(length) <= size - 16) {
            const QByteArray name = readAt(size - 16 - length, length);
            quint32 checksum = bigEndianAt(tail, 4);
            // As SQLite sums it, each byte as a signed char.
            for (const char c : name)
                checksum -= quint32(int(static_cast<signed char>(c)));
            if (name.size() == int(length) && checksum == 0) {
                const int end = name.indexOf('\0');
                content.superJournal = QFile::decodeName(end < 0 ? name : name.left(end));
                content.superRecord = qMax<qint64>(0, size - 16 - length - 4);
            }
        }
    }
    qint64 sector = firstJournalSector;
    qint64 offset = 0;
    for (;;) {
        // Each header starts on a sector boundary.
        const qint64 header = offset == 0 ? 0 : ((offset - 1) / sector + 1) * sector;
        if (header + sector > size)
            break;
        const QByteArray bytes = readAt(header, 28);
        if (bytes.size() < 28 || !bytes.startsWith(journalMagic))
            break;
        quint32 records = bigEndianAt(bytes, 8);
        const quint32 nonce = bigEndianAt(bytes, 12);
        if (header == 0) {
            content.isJournal = true;
            content.originalPages = bigEndianAt(bytes, 16);
            const quint32 sectorSize = bigEndianAt(bytes, 20);
            content.pageSize = bigEndianAt(bytes, 24) == 0 ? defaultPageSize : bigEndianAt(bytes, 24);
            if (!isPageSize(content.pageSize) || sectorSize < 32 || sectorSize > largestJournalSector ||
                (sectorSize & (sectorSize - 1)) != 0) {
                content.damagedHeader = true;
                return content;
            }
            sector = sectorSize;
        }
        offset = header + sector;
        const qint64 recordSize = qint64(content.pageSize) + 8;
        if (records == 0xffffffffu)
            records = quint32((size - offset) / recordSize);
        const quint32 lockPage = quint32(lockByteOffset / content.pageSize + 1);
        bool ended = false;
        for (quint32 i = 0; i < records && !ended; ++i) {
            const QByteArray record = readAt(offset, recordSize);
            offset += recordSize;
            const quint32 page = record.size() == recordSize ? bigEndianAt(record, 0) : 0;
            // A short record, page 0, the lock page or a wrong checksum ends the playback.
            if (page == 0 || page == lockPage) {
                ended = true;
                continue;
            }
            if (page > content.originalPages)
                continue;
            quint32 checksum = nonce;
            for (int at = int(content.pageSize) - 200; at > 0; at -= 200)
                checksum += quint8(record.at(4 + at));
            if (checksum != bigEndianAt(record, 4 + int(content.pageSize))) {
                ended = true;
                continue;
            }
            // Every record is played back, the last of a page last.
            if (page == 1)
                content.firstPage = record.mid(4, int(content.pageSize));
            content.pages.insert(page);
        }
        if (ended)
            break;
    }
    return content;
}

// Whether the first page the journal restores is the file's own but for what a change of
// journal mode writes: the mode (bytes 18 and 19), the change counter and the numbers that
// follow it (24 to 27, 92 to 99).
bool differsInModeAlone(const QByteArray &journaled, const QString &databasePath)
{
    QFile database(databasePath);
    if (!database.open(QIODevice::ReadOnly))
        return false;
    QByteArray first = database.read(journaled.size());
    if (first.size() != journaled.size() || first.size() < 100)
        return false;
    QByteArray restored = journaled;
    for (const auto &range : {qMakePair(18, 2), qMakePair(24, 4), qMakePair(92, 8)}) {
        first.replace(range.first, range.second, QByteArray(range.second, '\0'));
        restored.replace(range.first, range.second, QByteArray(range.second, '\0'));
    }
    return first == restored;
}

enum class Trial { Sound, Damaged, NotMade };

// Rolls the journal back on a copy of the database, as a connection would in place, and
// checks the database it gives whole. A journal across several databases is played without
// its super-journal's name, which SQLite would otherwise look up, and perhaps delete, outside.
Trial rollBackOnCopy(const QString &databasePath, const JournalContent &journal, QString *fault)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tarvisk-journal-XXXXXX"));
    if (!folder.isValid()) {
        *fault = folder.errorString();
        return Trial::NotMade;
    }
    const QString copy = folder.filePath(QStringLiteral("db.sqlite3"));
    QFile source(databasePath + journalSuffix);
    QFile target(copy + journalSuffix);
    if (!QFile::copy(databasePath, copy)) {
        *fault = QCoreApplication::translate("DBOpeningCheck", "the database can't be copied into %1")
                     .arg(QDir::toNativeSeparators(folder.path()));
        return Trial::NotMade;
    }
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
        *fault = source.isOpen() ? target.errorString() : source.errorString();
        return Trial::NotMade;
    }
    qint64 left = journal.superRecord >= 0 ? journal.superRecord : source.size();
    while (left > 0) {
        const QByteArray chunk = source.read(qMin<qint64>(left, 1 << 20));
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            *fault = target.errorString();
            return Trial::NotMade;
        }
        left -= chunk.size();
    }
    target.close();
    sqlite3 *db = nullptr;
    Trial trial = Trial::Damaged;
    if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int *>(nullptr));
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int *>(nullptr));
        if (DBOpeningCheck::isSound(db, fault))
            trial = Trial::Sound;
    } else {
        *fault = sqliteMessage(db);
    }
    sqlite3_close(db);
    return trial;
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
    const bool headerWhole = s0 == bigEndian(logHeader.constData() + 24) && s1 == bigEndian(logHeader.constData() + 28);
    // SQLite skips every frame of a log whose header does not match them, then deletes the
    // log at the last close: such a log is set aside as another database's is. A log begun
    // again (its first salt one up) over frames already written into the database is not.
    if (log.size() >= logHeaderSize + frameHeaderSize + qint64(logPageSize)) {
        const QByteArray first = log.peek(frameHeaderSize);
        const quint32 salt = bigEndian(first.constData() + 8);
        const bool restarted = headerWhole && salt + 1 == bigEndian(logHeader.constData() + 16);
        if (!restarted && (!headerWhole || first.mid(8, 8) != logHeader.mid(16, 8))) {
            examination.verdict = LogVerdict::Foreign;
            examination.reason = headerWhole ? tr("its transactions do not carry the salt of its header")
                                             : tr("its header does not match its checksum");
            return examination;
        }
    }
    if (!headerWhole)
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

QString DBOpeningCheck::setAside(const QString &databasePath, const QString &suffix, QString *errorText)
{
    const QString file = databasePath + suffix;
    const QString base =
        file + QStringLiteral(".set-aside-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) != 0) {
        *errorText = tr("The file %1 can't be set aside: %2").arg(file, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    return target;
}

bool DBOpeningCheck::hasHotJournal(const QString &databasePath)
{
    QFile journal(databasePath + journalSuffix);
    char first = 0;
    // SQLite removes one beside an empty file without playing it.
    return QFileInfo(databasePath).size() > 0 && journal.open(QIODevice::ReadOnly) && journal.getChar(&first) &&
           first != 0;
}

DBOpeningCheck::JournalExamination DBOpeningCheck::examineJournal(const QString &databasePath)
{
    JournalExamination examination;
    const JournalContent journal = readJournal(databasePath + journalSuffix);
    // Without a header SQLite plays nothing back; a transaction across several databases whose
    // super-journal is gone committed, and its journal is not played either.
    if (!journal.isJournal || (!journal.superJournal.isEmpty() && !QFileInfo::exists(journal.superJournal)))
        return examination;
    examination.verdict = JournalVerdict::Foreign;
    if (journal.damagedHeader) {
        examination.reason = tr("its header is damaged");
        return examination;
    }
    const DatabaseFile file = readDatabaseFile(databasePath);
    if (file.isDatabase && journal.pageSize != file.pageSize) {
        examination.reason =
            tr("its pages are of %1 bytes, the database's of %2").arg(journal.pageSize).arg(file.pageSize);
        return examination;
    }
    const qint64 pages = (file.size + journal.pageSize - 1) / journal.pageSize;
    // The database's own journal beside a shorter file is a vacuum's, which cuts the file only
    // once it is whole: set aside, the file alone stays as the vacuum made it.
    if (journal.originalPages > pages) {
        examination.reason =
            tr("rolling it back would lengthen the database from %1 pages to %2").arg(pages).arg(journal.originalPages);
        return examination;
    }
    if (journal.originalPages == 0 && pages > 1) {
        examination.reason = tr("rolling it back would empty the database");
        return examination;
    }
    if (file.walMode) {
        // Its own journal is that of a change of journal mode: the first page alone, the mode
        // and the counters of a commit aside the same.
        QSet<quint32> beyondFirst = journal.pages;
        beyondFirst.remove(1);
        if (!beyondFirst.isEmpty()) {
            examination.reason =
                tr("it would change %1 pages of a database in WAL mode, whose own journal holds only its first page")
                    .arg(beyondFirst.size());
        } else if (journal.originalPages != pages) {
            examination.reason =
                tr("rolling it back would cut the database from %1 pages to %2").arg(pages).arg(journal.originalPages);
        } else if (journal.pages.contains(1) && !differsInModeAlone(journal.firstPage, databasePath)) {
            examination.reason = tr("its first page is another database's");
        } else {
            examination.verdict = JournalVerdict::Own;
        }
        return examination;
    }
    QString fault;
    switch (rollBackOnCopy(databasePath, journal, &fault)) {
    case Trial::Sound:
        examination.verdict = JournalVerdict::Own;
        break;
    case Trial::Damaged:
        examination.reason = tr("the database it makes is damaged: %1").arg(fault);
        break;
    case Trial::NotMade:
        examination.verdict = JournalVerdict::Unchecked;
        examination.reason = fault;
        break;
    }
    return examination;
}

bool DBOpeningCheck::rollBackJournal(const QString &databasePath, QString *errorText)
{
    sqlite3 *db = nullptr;
    QString error;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        // A log beside the file is judged after the journal: it is never written into it here.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int *>(nullptr));
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int *>(nullptr));
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int *>(nullptr));
        // The first read plays the journal back.
        if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
            error = sqliteMessage(db);
    } else {
        error = sqliteMessage(db);
    }
    sqlite3_close(db);
    if (!hasHotJournal(databasePath))
        return true;
    *errorText = tr("The journal %1 could not be rolled back into the database: %2")
                     .arg(QDir::toNativeSeparators(databasePath + journalSuffix), error);
    return false;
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

bool DBOpeningCheck::areOwnTablesSound(sqlite3 *db, QString *fault)
{
    QStringList tables{QStringLiteral("sqlite_master")};
    sqlite3_stmt *statement = nullptr;
    const QByteArray prefix = DBNames::systemTablePrefix.toUtf8();
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, ?1) = ?2 ORDER "
                           "BY name",
                           -1, &statement, nullptr) != SQLITE_OK) {
        *fault = sqliteMessage(db);
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_int(statement, 1, prefix.size());
    sqlite3_bind_text(statement, 2, prefix.constData(), prefix.size(), SQLITE_TRANSIENT);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        tables.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        *fault = sqliteMessage(db);
        return false;
    }
    for (const QString &table : qAsConst(tables)) {
        if (!isTableSound(db, table, fault))
            return false;
    }
    return true;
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
        if (!isTableSound(db, table, fault))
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
