/*
 * Recognises and reads small XML alias files that hold a target path and a hash. The start of the
 * file is checked as raw bytes first, and only a file that passes goes to the XML mapping, so
 * ordinary media files are turned away cheaply.
 */
#include "mediagalleryalias.h"

#include <QFile>
#include <QFileInfo>

namespace
{

const QString rootTag = QStringLiteral("symlink");
// An alias holds one path and one digest; anything larger is some other file.
constexpr qint64 maximumAliasSize = 64 * 1024;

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
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maximumAliasSize)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The root tag has to appear within these first 1024 bytes; a longer prologue makes the file
    // count as no alias.
    const QByteArray head = file.read(1024);
    int at = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Each turn skips one declaration or comment. For <?xml version="1.0"?> the close is found at
    // 19, so the scan goes on at 21. Anything else ends the loop and must be the root tag.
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
    // The character after the name tells <symlink> from a longer name such as <symlinks>. If the
    // bytes end right after the name, the zero matches nothing and the file is refused.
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
    // A well-formed alias with an empty target does not count; the hash is not looked at.
    MediaGalleryAlias alias;
    return alias.load(path) && !alias.target().isEmpty();
}
