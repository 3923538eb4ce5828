// The worker's archive mode: a folder into a ZIP archive and an archive back into a folder.
#include "backupmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QStorageInfo>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace
{

// Files are read and inflated data is written in pieces of this size, and the abort flag is looked
// at once per block read.
const int blockSize = 4096;
// The ZIP library's internal-error code: a block the destination refused.
const int refusedBlock = -104;

// Must run before the name checks, which know only forward slashes: "..\x" has to become "../x"
// for leavesTarget to see its "..".
QString entryName(const QString &stored)
{
    return QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The first test matches only at the top of the archive; the second matches anywhere in the name,
// so "a/thumbs.db.bak" is skipped too.
bool isSkippedEntry(const QString &name)
{
    return name.startsWith(QLatin1String("__MACOSX/")) ||
           name.contains(QLatin1String("Thumbs.db"), Qt::CaseInsensitive);
}

// A name that would land outside the folder it is extracted into.
bool leavesTarget(const QString &name)
{
    // Refuses absolute names and those with a colon in second place, such as "C:/x".
    if (name.startsWith(QLatin1Char('/')) || (name.size() >= 2 && name.at(1) == QLatin1Char(':')))
        return true;
    // Whole parts are compared, so "a/../b" is refused while "a..b/c" passes.
    return name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// Why the file system cannot hold the name below the folder; empty when it can.
QString nameTooLong(const QString &folder, const QString &name)
{
    const QByteArray encodedFolder = QFile::encodeName(folder);
    // pathconf gives -1 when the folder cannot be asked or sets no limit; NAME_MAX then stands in.
    long nameMax = ::pathconf(encodedFolder.constData(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    // Limits count encoded bytes, not characters, and PATH_MAX includes the closing null, hence
    // >=. Where it is 4096, a folder of 95 bytes with a name of 4000 gives 4096 and is refused; a
    // name of 3999 still fits.
    bool tooLong = encodedFolder.size() + 1 + QFile::encodeName(name).size() >= PATH_MAX;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        tooLong = tooLong || QFile::encodeName(part).size() > nameMax;
    return tooLong ? QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)) : QString();
}

// Ends the inflation however the entry's loop ends.
struct Inflation {
    // Zeroed because zlib reads the allocator fields in inflateInit2; null there selects its own
    // allocator.
    z_stream stream = {};
    // Set only once inflateInit2 has succeeded, so the destructor does not end a stream that was
    // never set up.
    bool started = false;
    ~Inflation()
    {
        if (started)
            inflateEnd(&stream);
    }
};

} // namespace

// Lists the files first, stores them one by one through zipFile, closes the archive and has
// checkArchive open it again. The first file that fails ends the run.
bool BackupManager::zipFolder(const QString &source, const QString &archive)
{
    m_archive->setZipName(archive);
    // Names in UTF-8, and entries past 4 GiB.
    m_archive->setUtf8Enabled(true);
    m_archive->setZip64Enabled(true);
    if (!m_archive->open(QuaZip::mdCreate)) {
        emit error(QStringLiteral("mZip.open(): %1").arg(m_archive->getZipError()));
        tellWriteFailure(0);
        return false;
    }
    const QString root = QFileInfo(source).canonicalFilePath();
    QStringList listed{root};
    bool complete = true;
    const QFileInfoList files = listFiles(source, root, listed, complete);
    if (!complete)
        return false;
    // Progress runs from 0 to this index: three files report 0, 1 and 2 of 2. An empty list gives
    // -1 and the loop does not run.
    const int last = files.size() - 1;
    {
        // The block releases the mutex before the loop emits signals, so no directly connected
        // slot runs while it is held.
        QMutexLocker locker(&m_stateMutex);
        m_lastIndex = last;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i).absoluteFilePath();
        emit zipFileStarted(path);
        bool refused = false;
        const bool ok = zipFile(path, source, &refused);
        emit zipFileFinished(path, ok);
        // The library keeps no errno: the folder is asked, the partial archive still in it.
        if (refused)
            tellWriteFailure(0);
        emit progressChanged(i, last);
        // The finished and progress signals have already gone out for a file that failed. An abort
        // noticed after the last file still makes the run fail.
        if (!ok || abortedLocked())
            return false;
    }
    // Closing writes the archive's central directory, so it can fail even though every entry was
    // stored; the error code has to be read after it.
    m_archive->close();
    if (m_archive->getZipError() != 0) {
        emit error(QStringLiteral("mZip.close(): %1").arg(m_archive->getZipError()));
        tellWriteFailure(0);
        return false;
    }
    return checkArchive(archive);
}

// Opening for reading proves that the central directory can be found and read; the entries' data
// is not inflated. A failure also sets the corrupted flag, under the mutex because it is shared
// state.
bool BackupManager::checkArchive(const QString &archive)
{
    QuaZip check(archive);
    if (check.open(QuaZip::mdUnzip)) {
        check.close();
        return true;
    }
    {
        QMutexLocker locker(&m_stateMutex);
        m_archiveCorrupted = true;
    }
    emit error(QStringLiteral("mZip.open(): %1").arg(check.getZipError()));
    return false;
}

// Sets refused only when the archive side fails, which lets zipFolder tell a write failure from an
// unreadable source or an abort. The caller must initialise it to false.
bool BackupManager::zipFile(const QString &path, const QString &sourceFolder, bool *refused)
{
    // Counts as success, so zipFolder carries on with the next file.
    if (QFileInfo(path).fileName().contains(QLatin1String("Thumbs.db"), Qt::CaseInsensitive))
        return true;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        emit error(QStringLiteral("zipFile:iFile.open(): %1").arg(in.errorString()));
        return false;
    }
    const QString folder = QDir::cleanPath(QFileInfo(sourceFolder).absoluteFilePath());
    // The entry keeps the source folder's own name in front: for /data/Photos, the file
    // /data/Photos/2020/a.jpg becomes "Photos/2020/a.jpg". cleanPath above drops a trailing slash,
    // which would leave fileName() empty.
    const QString name = QFileInfo(folder).fileName() + QLatin1Char('/') + QDir(folder).relativeFilePath(path);
    QuaZipFile out(m_archive);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, path))) {
        emit error(QStringLiteral("zipFile:zFile.open(): %1").arg(out.getZipError()));
        *refused = true;
        return false;
    }
    int code = 0;
    char buffer[blockSize];
    while (!in.atEnd()) {
        const qint64 read = in.read(buffer, blockSize);
        if (read <= 0)
            break;
        // A short write is only noted here. The entry is still closed below, and the close's own
        // error, if there is one, is reported in place of this code.
        if (out.write(buffer, read) != read) {
            code = refusedBlock;
            break;
        }
        if (out.getZipError() != 0) {
            emit error(QStringLiteral("zipFile:zFile.write(): %1").arg(out.getZipError()));
            *refused = true;
            return false;
        }
        if (m_aborted.loadRelaxed())
            return false;
    }
    // Closing flushes the compressor's remaining output, so the last bytes can still be refused
    // here.
    out.close();
    if (out.getZipError() != 0 || code != 0) {
        emit error(QStringLiteral("zipFile:zFile.close(): %1").arg(out.getZipError() != 0 ? out.getZipError() : code));
        *refused = true;
        return false;
    }
    return true;
}

// Works in two passes over the archive: the first judges names, link entries and declared sizes
// from the directory alone, the second extracts entry by entry through unZipFile.
bool BackupManager::unZipArchive(const QString &archive, const QString &target)
{
    m_archive->setZipName(archive);
    if (!m_archive->open(QuaZip::mdUnzip)) {
        emit error(QStringLiteral("mZip.open(): %1").arg(m_archive->getZipError()));
        return false;
    }
    // The whole directory is checked before anything is written.
    qint64 limit = 0;
    {
        QMutexLocker locker(&m_stateMutex);
        limit = m_archiveSizeLimit;
    }
    const QList<QuaZipFileInfo64> entries = m_archive->getFileInfoList64();
    // A damaged directory could yield a shortened list, so the error code is checked before the
    // list is relied on.
    if (m_archive->getZipError() != 0) {
        emit error(QStringLiteral("getCurrentFileInfo(): %1").arg(m_archive->getZipError()));
        return false;
    }
    QSet<QString> names;
    qint64 declared = 0;
    for (const QuaZipFileInfo64 &entry : entries) {
        const QString name = entryName(entry.name);
        if (isSkippedEntry(name))
            continue;
        if (leavesTarget(name)) {
            emit error(QStringLiteral("unZipFile:Can't create target file path"));
            return false;
        }
        if (entry.isSymbolicLink()) {
            emit error(QStringLiteral("unZipArchive:Link entry refused: %1").arg(name));
            return false;
        }
        const QString tooLong = nameTooLong(target, name);
        if (!tooLong.isEmpty()) {
            emit error(QStringLiteral("unZipArchive:%1: %2").arg(name, tooLong));
            return false;
        }
        QString key = name;
        // Trailing slashes are dropped so that a folder entry "a/" and a file entry "a" count as
        // the same name; "a/" and "a/b" remain distinct.
        while (key.endsWith(QLatin1Char('/')))
            key.chop(1);
        if (names.contains(key)) {
            emit error(QStringLiteral("unZipArchive:Repeated entry: %1").arg(name));
            return false;
        }
        names.insert(key);
        // Compares with the room left instead of adding first, which could overflow. With 10 bytes
        // of room, an entry of 11 pins the total to the largest qint64 and ends the count.
        if (entry.uncompressedSize > quint64(std::numeric_limits<qint64>::max() - declared)) {
            declared = std::numeric_limits<qint64>::max();
            break;
        }
        declared += qint64(entry.uncompressedSize);
    }
    if (declared > limit) {
        emit error(QStringLiteral("unZipArchive:The archive holds %1 bytes, more than %2").arg(declared).arg(limit));
        return false;
    }
    // A negative value means the storage could not be determined; the free space check is then
    // left out.
    const qint64 available = QStorageInfo(target).bytesAvailable();
    if (available >= 0 && declared > available) {
        emit error(QStringLiteral("unZipArchive:The archive holds %1 bytes, %2 are free").arg(declared).arg(available));
        return false;
    }

    // Counts skipped entries and folders too, matching the index below, which advances for every
    // entry: five entries run from 0 to 4.
    const int last = m_archive->getEntriesCount() - 1;
    {
        QMutexLocker locker(&m_stateMutex);
        m_lastIndex = last;
    }
    int index = 0;
    // The loop moves the archive's current entry, and unZipFile reads whichever entry is current,
    // so info and data belong together only until the next step.
    for (bool more = m_archive->goToFirstFile(); more; more = m_archive->goToNextFile(), ++index) {
        QuaZipFileInfo64 info;
        if (!m_archive->getCurrentFileInfo(&info)) {
            emit error(QStringLiteral("getCurrentFileInfo(): %1").arg(m_archive->getZipError()));
            return false;
        }
        emit unZipFileStarted(info.name);
        const bool ok = unZipFile(target, info);
        emit unZipFileFinished(info.name, ok);
        emit progressChanged(index, last);
        if (!ok || abortedLocked())
            return false;
    }
    // goToNextFile returns false both at the end and on an error; only the error code tells them
    // apart.
    if (m_archive->getZipError() != 0) {
        emit error(QStringLiteral("getCurrentFileInfo(): %1").arg(m_archive->getZipError()));
        return false;
    }
    m_archive->close();
    if (m_archive->getZipError() != 0) {
        emit error(QStringLiteral("mZip.close(): %1").arg(m_archive->getZipError()));
        return false;
    }
    return true;
}

// Extracts the archive's current entry, which info must describe. Skipped entries and folders
// return true without a file being written. For a file, the length, the end of the stream and the
// checksum must all agree with the directory before it counts as restored.
bool BackupManager::unZipFile(const QString &target, const QuaZipFileInfo64 &info)
{
    QuaZipFile in(m_archive);
    // Filled in by the raw open; the method decides below whether the bytes are copied or
    // inflated.
    int method = 0;
    int level = 0;
    // Raw: the library would stop at the size the entry declares, and an entry holding more
    // would be restored cut without a word. The data is inflated and counted here.
    if (!in.open(QIODevice::ReadOnly, &method, &level, true)) {
        emit error(QStringLiteral("unZipFile:zFile.open(): %1").arg(in.getZipError()));
        return false;
    }
    // The directory's name, whole: the entry's own is cut at 256 bytes.
    const QString name = entryName(info.name);
    {
        // The first entry with a folder in front names the root: "Photos/2020/a.jpg" gives
        // "Photos". Later entries leave it unchanged.
        QMutexLocker locker(&m_stateMutex);
        const int slash = name.indexOf(QLatin1Char('/'));
        if (m_archiveRootFolder.isEmpty() && slash > 0)
            m_archiveRootFolder = name.left(slash);
    }
    if (in.getZipError() != 0) {
        emit error(QStringLiteral("unZipFile:zFile.getFileName(): %1").arg(in.getZipError()));
        return false;
    }
    if (isSkippedEntry(name))
        return true;
    if (leavesTarget(name)) {
        emit error(QStringLiteral("unZipFile:Can't create target file path"));
        return false;
    }
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    // Parents are made as needed, so a file may come before its folder's entry. For "a/b/" the
    // last slash is the final character, so this creates the folder itself and the next test
    // returns.
    if (slash > 0 && !QDir().mkpath(target + QLatin1Char('/') + name.left(slash))) {
        emit error(QStringLiteral("unZipFile:Can't create target file path"));
        return false;
    }
    if (name.endsWith(QLatin1Char('/')))
        return true;
    // Raw reading hands over the bytes as stored, without decryption, so an encrypted entry could
    // not be restored here.
    if (info.isEncrypted()) {
        emit error(QStringLiteral("unZipFile:Encrypted entry refused: %1").arg(name));
        return false;
    }
    const bool deflated = method == Z_DEFLATED;
    if (method != 0 && !deflated) {
        emit error(QStringLiteral("unZipFile:Unsupported compression method %1: %2").arg(method).arg(name));
        return false;
    }
    Inflation inflation;
    if (deflated) {
        // Negative window bits select bare deflate data, without zlib header and checksum, which
        // is how ZIP stores it.
        if (inflateInit2(&inflation.stream, -MAX_WBITS) != Z_OK) {
            emit error(QStringLiteral("unZipFile:zFile.open(): %1").arg(refusedBlock));
            return false;
        }
        inflation.started = true;
    }
    QFile out(target + QLatin1Char('/') + name);
    // Never over a file already extracted, nor through a name the archive named twice.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        emit error(QStringLiteral("unZipFile:Can't create file for writing"));
        return false;
    }
    // Capped so that the unsigned size cannot turn negative in the comparisons below.
    const qint64 declared = info.uncompressedSize > quint64(std::numeric_limits<qint64>::max())
                                ? std::numeric_limits<qint64>::max()
                                : qint64(info.uncompressedSize);
    int code = 0;
    bool tooMuch = false;
    qint64 written = 0;
    uLong crc = crc32(0, nullptr, 0);
    // Both stored and inflated data pass through here. The count is checked before the write, so
    // excess bytes do not reach the file: with 5000 declared, a second block of 4096 makes 8192
    // and is dropped.
    const auto keep = [&](const char *bytes, qint64 size) {
        written += size;
        if (written > declared) {
            tooMuch = true;
            return false;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef *>(bytes), uInt(size));
        if (out.write(bytes, size) != size) {
            code = refusedBlock;
            return false;
        }
        return true;
    };
    // Stored data has no end mark, so it counts as ended from the start and only its length is
    // checked.
    bool streamEnded = !deflated;
    bool readAny = false;
    char input[blockSize];
    char output[blockSize];
    bool going = true;
    while (going && !(deflated && streamEnded)) {
        const qint64 read = in.read(input, blockSize);
        if (read <= 0) {
            if (read < 0)
                code = in.getZipError() != 0 ? in.getZipError() : refusedBlock;
            // An empty entry may come without any deflated bytes.
            else if (!readAny && declared == 0)
                streamEnded = true;
            break;
        }
        readAny = true;
        if (!deflated) {
            going = keep(input, read);
        } else {
            inflation.stream.next_in = reinterpret_cast<Bytef *>(input);
            inflation.stream.avail_in = uInt(read);
            // One input block can inflate to many output blocks. A full output buffer means more
            // may be waiting, so inflate is called again; room left over means this input is used
            // up.
            do {
                inflation.stream.next_out = reinterpret_cast<Bytef *>(output);
                inflation.stream.avail_out = blockSize;
                const int result = inflate(&inflation.stream, Z_NO_FLUSH);
                // No output for this block's input: the next block goes on.
                if (result == Z_BUF_ERROR)
                    break;
                if (result != Z_OK && result != Z_STREAM_END) {
                    code = result;
                    going = false;
                    break;
                }
                // The bytes produced are the buffer size less the room left: 1096 left of 4096
                // means 3000 to keep.
                going = keep(output, blockSize - qint64(inflation.stream.avail_out));
                streamEnded = result == Z_STREAM_END;
            } while (going && !streamEnded && inflation.stream.avail_out == 0);
        }
        if (m_aborted.loadRelaxed())
            return false;
    }
    out.close();
    // Tested first because keep() also ends the loop in this case without setting a code.
    if (tooMuch) {
        emit error(
            QStringLiteral("unZipFile:The entry holds more than the %1 bytes it declares: %2").arg(declared).arg(name));
        return false;
    }
    if (code != 0 || in.getZipError() != 0) {
        emit error(QStringLiteral("unZipFile:zFile.read(): %1").arg(code != 0 ? code : in.getZipError()));
        return false;
    }
    // Less than it declares, or a stream that does not end within the entry.
    if (!streamEnded || written != declared) {
        emit error(QStringLiteral("unZipFile:Read all but not EOF"));
        return false;
    }
    in.close();
    if (in.getZipError() != 0) {
        emit error(QStringLiteral("unZipFile:zFile.close(): %1").arg(in.getZipError()));
        return false;
    }
    // The library does not verify the checksum of a raw read, so it is compared here and reported
    // with the library's own code.
    if (crc != info.crc) {
        emit error(QStringLiteral("unZipFile:zFile.close(): %1").arg(UNZ_CRCERROR));
        return false;
    }
    return true;
}
