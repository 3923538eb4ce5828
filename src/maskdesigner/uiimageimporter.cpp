#include "uiimageimporter.h"

#include "filesystemutil.h"
#include "systemutil.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

QString native(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why writing into the folder failed, in the words the program uses for a full disk or a
// folder it cannot write, else as the system or the writer said it.
QString failureReason(const QString &folder, int error, const QString &fallback)
{
    const QString known = FileSystemUtil::writeFailureText(folder, error);
    if (!known.isEmpty())
        return known;
    return fallback.isEmpty() ? systemErrorText(error) : fallback;
}

} // namespace

UiImageImporter::UiImageImporter(const QString &folder, const QSize &maximumSize)
    : m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')), m_maximumSize(maximumSize)
{
}

bool UiImageImporter::isInFolder(const QString &path) const
{
    const QString own = QFileInfo(path).absolutePath();
    const QString canonicalOwn = QFileInfo(own).canonicalFilePath();
    const QString canonicalFolder = QFileInfo(m_folder).canonicalFilePath();
    if (!canonicalOwn.isEmpty() && !canonicalFolder.isEmpty())
        return canonicalOwn == canonicalFolder;
    return QDir::cleanPath(own) == QDir::cleanPath(m_folder);
}

bool UiImageImporter::importFile(const QString &path)
{
    m_name.clear();
    m_error.clear();
    const QFileInfo source(path);
    if (!source.isFile())
        return false;

    // The header alone tells the size: a file of a few bytes can declare more pixels than any
    // memory holds, and it is refused before anything is decoded.
    QImageReader probe(path);
    const QSize declared = probe.size();
    const QByteArray format = probe.format();
    if (declared.isValid() && !SystemUtil::isDecodableSize(declared)) {
        m_error = tr("The picture %1 is too large (%2 x %3 pixels): a picture may have at most %4 pixels on a side.")
                      .arg(native(path))
                      .arg(declared.width())
                      .arg(declared.height())
                      .arg(SystemUtil::maxPictureSide);
        return false;
    }
    // Not a picture, or one that does not decode: nothing to refer to.
    if (format.isEmpty() || SystemUtil::readImage(path, QSize(64, 64)).isNull())
        return false;

    const QString fileName = source.fileName();
    if (isInFolder(path) && FileSystemUtil::isPathComponent(fileName)) {
        m_name = fileName;
        return true;
    }

    // A regular file in the folder's place leaves it missing: nothing is changed.
    if (!FileSystemUtil::makePath(m_folder)) {
        m_error = tr("The folder %1 for the collection's pictures can't be created.").arg(native(m_folder));
        return false;
    }

    // Only a plain file name goes into the folder; any other becomes a neutral one.
    QString base = source.completeBaseName();
    QString suffix = source.suffix();
    if (!FileSystemUtil::isPathComponent(fileName)) {
        base = QStringLiteral("picture");
        suffix = QString::fromLatin1(format).toLower();
    }

    QString reason;
    const bool limited = m_maximumSize.width() >= 0 && m_maximumSize.height() >= 0;
    if (limited && (declared.width() > m_maximumSize.width() || declared.height() > m_maximumSize.height())) {
        QImageReader reader(path);
        reader.setScaledSize(declared.scaled(m_maximumSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        const QImage reduced = reader.read();
        // Once reduced, the picture is kept only in its reduced form. It is encoded in memory
        // first: an encoder whose device fails midway does not always free what it holds.
        if (!reduced.isNull()) {
            QByteArray encoded;
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, format);
            const bool stored =
                writer.write(reduced) &&
                store(
                    base, suffix, [&encoded](QIODevice *device) { return device->write(encoded) == encoded.size(); },
                    &reason);
            if (!stored)
                m_error = tr("The reduced picture of %1 could not be saved into %2: %3")
                              .arg(native(path), native(m_folder), reason.isEmpty() ? writer.errorString() : reason);
            return stored;
        }
    }

    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        m_error = tr("The picture %1 could not be read: %2").arg(native(path), in.errorString());
        return false;
    }
    const bool stored = store(
        base, suffix,
        [&in, &reason](QIODevice *device) {
            while (!in.atEnd()) {
                const QByteArray chunk = in.read(1 << 16);
                if (chunk.isEmpty() || device->write(chunk) != chunk.size()) {
                    reason = chunk.isEmpty() ? in.errorString() : device->errorString();
                    return false;
                }
            }
            return true;
        },
        &reason);
    if (!stored)
        m_error = tr("The picture %1 could not be copied into %2: %3").arg(native(path), native(m_folder), reason);
    return stored;
}

bool UiImageImporter::store(const QString &base, const QString &suffix, const std::function<bool(QIODevice *)> &write,
                            QString *reason)
{
    QTemporaryFile temp(m_folder + QStringLiteral(".import.XXXXXX"));
    if (!temp.open()) {
        *reason = failureReason(m_folder, errno, temp.errorString());
        return false;
    }
    errno = 0;
    if (!write(&temp) || !temp.flush() || ::fdatasync(temp.handle()) != 0) {
        *reason = failureReason(m_folder, errno, *reason);
        return false;
    }
    const QByteArray tempPath = QFile::encodeName(temp.fileName());
    QStringList taken;
    // A name taken meanwhile (or a hidden file that the listing skips) is never replaced:
    // the next free one is tried.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString name = FileSystemUtil::uniqueFileName(m_folder, base, suffix, &taken);
        const QString target = m_folder + name;
        if (::link(tempPath.constData(), QFile::encodeName(target).constData()) == 0) {
            m_name = name;
            return true;
        }
        const int linkError = errno;
        if (linkError == EEXIST) {
            taken << name;
            continue;
        }
        // A file system without hard links: renamed, which Qt does without replacing a file.
        if (linkError == EPERM || linkError == EOPNOTSUPP || linkError == EMLINK) {
            if (QFile::rename(temp.fileName(), target)) {
                temp.setAutoRemove(false);
                m_name = name;
                return true;
            }
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
                taken << name;
                continue;
            }
        }
        *reason = failureReason(m_folder, linkError, systemErrorText(linkError));
        return false;
    }
    *reason = tr("no free file name");
    return false;
}
