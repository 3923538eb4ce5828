#include "mediagalleryalias.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace
{

const QString rootTag = QStringLiteral("symlink");
// An alias holds one path and one digest; anything larger is some other file, and a
// gallery tries every file it holds.
constexpr qint64 maximumAliasSize = 16 * 1024;
// Large targets are mapped a slice at a time, so a film never takes its size in address space.
constexpr qint64 hashSliceSize = 64 * 1024 * 1024;

int skipBlanks(const QByteArray &head, int at)
{
    while (at < head.size() &&
           (head.at(at) == ' ' || head.at(at) == '\t' || head.at(at) == '\n' || head.at(at) == '\r'))
        ++at;
    return at;
}

// Whether the file begins the way the program writes aliases: an optional byte order mark,
// XML declaration and comments, then the root element.
bool looksLikeAlias(const QString &path)
{
    if (!MediaGalleryAlias::isRegularFile(path) || QFileInfo(path).size() > maximumAliasSize)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(1024);
    int at = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        at = skipBlanks(head, at);
        const char *close = nullptr;
        if (head.mid(at, 5) == "<?xml")
            close = "?>";
        else if (head.mid(at, 4) == "<!--")
            close = "-->";
        if (!close)
            break;
        const int end = head.indexOf(close, at);
        if (end < 0)
            return false;
        at = end + int(qstrlen(close));
    }
    const QByteArray tag = QByteArray("<") + rootTag.toLatin1();
    if (head.mid(at, tag.size()) != tag)
        return false;
    const char next = at + tag.size() < head.size() ? head.at(at + tag.size()) : '\0';
    return next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\n' || next == '\r';
}

} // namespace

MediaGalleryAlias::MediaGalleryAlias(QObject *parent) : XmlObjectMapping(parent) {}

MediaGalleryAlias::~MediaGalleryAlias() = default;

void MediaGalleryAlias::mapFields(XmlObjectMappingContext &ctx)
{
    XmlObjectMapping::mapFields(ctx);
    mapString(ctx, QStringLiteral("target"), &m_target);
    mapString(ctx, QStringLiteral("hash"), &m_hash);
}

bool MediaGalleryAlias::load(const QString &path)
{
    if (!looksLikeAlias(path))
        return false;
    return loadFromFile(path, rootTag, nullptr);
}

bool MediaGalleryAlias::isAlias(const QString &path)
{
    MediaGalleryAlias alias;
    return alias.load(path) && !alias.target().isEmpty();
}

void MediaGalleryAlias::setTarget(const QString &path)
{
    m_target = path;
    m_hash.clear();
    if (!isRegularFile(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = file.size();
    if (size <= 0)
        return;
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (qint64 offset = 0; offset < size; offset += hashSliceSize) {
        const qint64 length = qMin(hashSliceSize, size - offset);
        uchar *bytes = file.map(offset, length);
        if (!bytes)
            return;
        hash.addData(reinterpret_cast<const char *>(bytes), int(length));
        file.unmap(bytes);
    }
    m_hash = QString::fromLatin1(hash.result().toHex());
}

bool MediaGalleryAlias::save(const QString &path, QString *errorText)
{
    return saveToFile(path, rootTag, errorText);
}

bool MediaGalleryAlias::isRegularFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}
