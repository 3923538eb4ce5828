#include "xmltextcheck.h"

#include <QByteArray>
#include <QTextCodec>

namespace
{

bool isSurrogate(ushort c)
{
    return (c & 0xF800) == 0xD800;
}

bool startsAt(const ushort *s, int n, int i, const char *text)
{
    for (; *text; ++text, ++i) {
        if (i >= n || s[i] != ushort(*text))
            return false;
    }
    return true;
}

// Index just past the first end mark at or after from; the end of the text when there is none.
int after(const ushort *s, int n, int from, const char *end)
{
    for (int i = from; i < n; ++i) {
        if (startsAt(s, n, i, end))
            return i + int(qstrlen(end));
    }
    return n;
}

// Whether the reference at "&" is a character reference the DOM parser makes NUL or half a
// surrogate pair of. It keeps only the low 16 bits of the number, so a number past U+FFFF can
// come out as either; one past U+10FFFF is no character at all.
bool forbiddenReference(const ushort *s, int n, int i)
{
    if (i + 2 >= n || s[i + 1] != '#')
        return false;
    int j = i + 2;
    const bool hex = s[j] == 'x';
    if (hex)
        ++j;
    const int digits = j;
    uint value = 0;
    for (; j < n; ++j) {
        const ushort c = s[j];
        const ushort lower = c | 0x20;
        uint digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && lower >= 'a' && lower <= 'f')
            digit = lower - 'a' + 10;
        else
            break;
        value = qMin(value * (hex ? 16 : 10) + digit, 0x110000u);
    }
    if (j == digits || j >= n || s[j] != ';')
        return false;
    return value > 0x10FFFF || ushort(value) == 0 || isSurrogate(ushort(value));
}

bool isNameCharacter(ushort c)
{
    const ushort lower = c | 0x20;
    return c >= 0x80 || (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' ||
           c == '.';
}

// Whether the "&" at i refers to an entity by name, and to none of the five XML predefines;
// name gets it. A character reference, or an "&" that is no reference at all (which every
// parser refuses itself), is not one.
bool refusedReference(const ushort *s, int n, int i, QString *name)
{
    int j = i + 1;
    while (j < n && isNameCharacter(s[j]))
        ++j;
    if (j == i + 1 || j >= n || s[j] != ';')
        return false;
    // Compared in place: a record file holds thousands of these.
    for (const char *predefined : {"lt;", "gt;", "amp;", "apos;", "quot;"}) {
        if (int(qstrlen(predefined)) == j - i && startsAt(s, n, i + 1, predefined))
            return false;
    }
    *name = QString::fromUtf16(s + i + 1, j - i - 1);
    return true;
}

int columnAt(const QString &text, int position)
{
    int start = position;
    while (start > 0 && text.at(start - 1) != QLatin1Char('\n') && text.at(start - 1) != QLatin1Char('\r'))
        --start;
    return position - start + 1;
}

// The first bytes' codec as both parsers tell it, by the MIB number they ask for; 0 when the
// first bytes hold a zero byte that none of their rules explains.
int firstBytesMib(const QByteArray &bytes)
{
    const auto at = [&](int i) { return uchar(bytes.at(i)); };
    if (bytes.size() >= 4) {
        if ((at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) ||
            (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0))
            return 1017; // UTF-32, byte-order mark
        if (at(0) == '<' && at(1) == 0 && at(2) == 0 && at(3) == 0)
            return 1019; // UTF-32LE
        if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == '<')
            return 1018; // UTF-32BE
    }
    if (bytes.size() >= 2) {
        if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0xFF && at(1) == 0xFE))
            return 1015; // UTF-16, byte-order mark
        if (at(0) == '<' && at(1) == 0)
            return 1014; // UTF-16LE
        if (at(0) == 0 && at(1) == '<')
            return 1013; // UTF-16BE
    }
    // The UTF-8 codec drops a byte-order mark of its own. Without one, a zero byte this early is
    // no UTF-8 XML could begin with.
    return bytes.left(4).contains('\0') ? 0 : 106;
}

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

XmlTextCheck::Scan XmlTextCheck::scan(const QString &xml)
{
    Scan scan;
    const ushort *s = xml.utf16();
    const int n = xml.size();
    int depth = 0;
    int declared = 0;
    int i = 0;
    const auto refused = [&]() { return scan.forbidden >= 0 || scan.entity >= 0; };
    // Tells a reference at "&" the scan refuses; true when it is one.
    const auto reference = [&](int at) {
        if (forbiddenReference(s, n, at))
            scan.forbidden = at;
        else if (refusedReference(s, n, at, &scan.entityName))
            scan.entity = at;
        return refused();
    };
    // A quoted literal from its opening quote; returns the index past it (or of the reference
    // refused). Within a tag a "<" cannot stand in a value: the tag ends there.
    const auto literal = [&](int at, bool inTag) {
        const ushort quote = s[at];
        int j = at + 1;
        for (; j < n; ++j) {
            const ushort c = s[j];
            if (c > '<')
                continue;
            if (c == quote)
                return j + 1;
            if (c == '<') {
                if (inTag)
                    return j;
                ++declared;
            } else if (c == '&') {
                if (reference(j))
                    return j;
                if (!inTag)
                    ++declared;
            }
        }
        return n;
    };
    while (i < n && !refused()) {
        const ushort c = s[i];
        if (c > '<' || (c != '<' && c != '&')) {
            ++i;
        } else if (c == '&') {
            reference(i);
            ++i;
        } else if (startsAt(s, n, i, "</")) {
            depth = qMax(depth - 1, 0);
            for (i += 2; i < n && s[i] != '>' && s[i] != '<';)
                ++i;
        } else if (startsAt(s, n, i, "<?")) {
            // An end mark counts only past the opening: "<!-->" opens a comment that runs on.
            i = after(s, n, i + 2, "?>");
        } else if (startsAt(s, n, i, "<!--")) {
            i = after(s, n, i + 4, "-->");
        } else if (startsAt(s, n, i, "<![CDATA[")) {
            i = after(s, n, i + 9, "]]>");
        } else if (startsAt(s, n, i, "<!DOCTYPE")) {
            bool subset = false;
            for (i += 9; i < n && !refused();) {
                const ushort d = s[i];
                if (d == '"' || d == '\'') {
                    i = literal(i, false);
                } else if (subset && startsAt(s, n, i, "<!--")) {
                    i = after(s, n, i + 4, "-->");
                } else if (subset && startsAt(s, n, i, "<?")) {
                    i = after(s, n, i + 2, "?>");
                } else if (subset && startsAt(s, n, i, "<!ENTITY")) {
                    scan.entity = i;
                } else {
                    ++i;
                    if (d == '[')
                        subset = true;
                    else if (d == ']')
                        subset = false;
                    else if (d == '>' && !subset)
                        break;
                }
            }
        } else if (startsAt(s, n, i, "<!ENTITY")) {
            // A declaration outside any subset the scan saw: refused all the same.
            scan.entity = i;
        } else if (startsAt(s, n, i, "<!")) {
            i += 2;
        } else {
            scan.depth = qMax(scan.depth, ++depth);
            for (++i; i < n;) {
                const ushort d = s[i];
                if (d > '>') {
                    ++i;
                } else if (d == '"' || d == '\'') {
                    i = literal(i, true);
                    if (refused())
                        break;
                } else if (d == '<') {
                    break;
                } else {
                    ++i;
                    if (d == '>') {
                        if (s[i - 2] == '/')
                            --depth;
                        break;
                    }
                }
            }
        }
    }
    scan.depth += declared;
    return scan;
}

bool XmlTextCheck::findEntity(const QString &xml, Entity *entity)
{
    const Scan found = scan(xml);
    if (found.entity < 0)
        return false;
    if (entity) {
        entity->line = lineAt(xml, found.entity);
        entity->column = columnAt(xml, found.entity);
        entity->reason = found.entityName.isEmpty()
                             ? tr("entity declarations are not allowed")
                             : tr("the entity '%1' is not one XML predefines").arg(found.entityName);
    }
    return true;
}

bool XmlTextCheck::findEntity(const QByteArray &bytes, Entity *entity)
{
    Refusal refusal;
    QTextCodec *codec = documentCodec(bytes, &refusal);
    if (codec)
        return findEntity(codec->toUnicode(bytes), entity);
    if (entity) {
        entity->line = refusal.line;
        entity->column = refusal.column;
        entity->reason = refusalReason(refusal);
    }
    return true;
}

bool XmlTextCheck::checkEntities(const QString &xml, QString *errorText, const QString &fileName)
{
    const Scan found = scan(xml);
    if (found.entity < 0)
        return true;
    if (errorText)
        *errorText = entityMessage(xml, found, fileName);
    return false;
}

bool XmlTextCheck::checkEntities(const QByteArray &bytes, QString *errorText, const QString &fileName)
{
    Refusal refusal;
    QTextCodec *codec = documentCodec(bytes, &refusal);
    if (codec)
        return checkEntities(codec->toUnicode(bytes), errorText, fileName);
    if (errorText)
        *errorText = refusalMessage(refusal, fileName);
    return false;
}

QString XmlTextCheck::entityMessage(const QString &xml, const Scan &scan, const QString &fileName)
{
    const int line = lineAt(xml, scan.entity);
    if (scan.entityName.isEmpty())
        return fileName.isEmpty() ? tr("The document declares an entity on line %1.").arg(line)
                                  : tr("The file '%1' declares an entity on line %2.").arg(fileName).arg(line);
    return fileName.isEmpty()
               ? tr("The document refers to the entity '%1' on line %2, which is not one XML predefines.")
                     .arg(scan.entityName)
                     .arg(line)
               : tr("The file '%1' refers to the entity '%2' on line %3, which is not one XML predefines.")
                     .arg(fileName, scan.entityName)
                     .arg(line);
}

int XmlTextCheck::lineAt(const QString &text, int position)
{
    int line = 1;
    for (int i = 0; i < position && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') ||
            (c == QLatin1Char('\r') && (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n'))))
            ++line;
    }
    return line;
}

QTextCodec *XmlTextCheck::firstBytesCodec(const QByteArray &bytes)
{
    const int mib = firstBytesMib(bytes);
    return mib ? QTextCodec::codecForMib(mib) : nullptr;
}

QTextCodec *XmlTextCheck::documentCodec(const QByteArray &bytes, Refusal *refusal)
{
    Refusal refused;
    if (!refusal)
        refusal = &refused;
    *refusal = Refusal();
    QTextCodec *first = firstBytesCodec(bytes);
    if (!first) {
        refusal->kind = Refusal::ZeroByte;
        return nullptr;
    }
    // The DOM parser looks for a name in its first read of the bytes only.
    constexpr int firstRead = 1024;
    QString text = first->toUnicode(bytes.left(firstRead));
    if (!text.startsWith(QLatin1String("<?xml")))
        return first;
    // The DOM parser takes the name between the first quotes after the first "encoding", all
    // before the first ">": of a declaration the stream parser accepts, that is its name too.
    int end = text.indexOf(QLatin1Char('>'));
    const bool inFirstRead = end >= 0;
    if (!inFirstRead && bytes.size() > firstRead) {
        text = first->toUnicode(bytes);
        end = text.indexOf(QLatin1Char('>'));
    }
    if (end < 0)
        return first;
    int at = text.indexOf(QLatin1String("encoding"));
    if (at < 0 || at >= end)
        return first;
    const auto isQuote = [&](int i) { return text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\''); };
    while (at < end && !isQuote(at))
        ++at;
    if (at == end)
        return first;
    const int nameStart = ++at;
    while (at < end && !isQuote(at))
        ++at;
    const QString name = text.mid(nameStart, at - nameStart);
    if (name.isEmpty())
        return first;
    refusal->encoding = name;
    refusal->line = lineAt(text, nameStart);
    refusal->column = columnAt(text, nameStart);
    QTextCodec *named = QTextCodec::codecForName(name.toLatin1());
    if (!named) {
        refusal->kind = Refusal::UnknownEncoding;
        return nullptr;
    }
    if (named->mibEnum() == first->mibEnum())
        return first;
    // Both decode it all again; the stream parser goes on after the declaration, so the two
    // read alike only where the declaration comes out the same.
    const bool declaration = text.size() > 5 && isXmlSpace(text.at(5));
    const QStringRef opening = text.leftRef(end + 1);
    const bool sameOpening = named->toUnicode(bytes.left(firstRead)).startsWith(opening) ||
                             (!inFirstRead && named->toUnicode(bytes).startsWith(opening));
    if (declaration && inFirstRead && sameOpening)
        return named;
    // Where only one of them decodes the bytes again, it matters not if that changes nothing.
    if (sameOpening && named->toUnicode(bytes) == first->toUnicode(bytes))
        return named;
    refusal->kind = declaration && !sameOpening ? Refusal::OtherFirstBytes : Refusal::NotReadAlike;
    return nullptr;
}

QString XmlTextCheck::refusalReason(const Refusal &refusal)
{
    switch (refusal.kind) {
    case Refusal::UnknownEncoding:
        return tr("the encoding '%1' is not one the program knows").arg(refusal.encoding);
    case Refusal::ZeroByte:
        return tr("a zero byte among the first bytes, and no byte-order mark to tell the encoding");
    case Refusal::OtherFirstBytes:
        return tr("the encoding '%1' is declared where the first bytes are in another").arg(refusal.encoding);
    case Refusal::NotReadAlike:
        return tr("the encoding '%1' is named where not every XML reader looks for it").arg(refusal.encoding);
    case Refusal::None:
        break;
    }
    return QString();
}

QString XmlTextCheck::refusalMessage(const Refusal &refusal, const QString &fileName)
{
    const bool named = !fileName.isEmpty();
    switch (refusal.kind) {
    case Refusal::UnknownEncoding:
        return named ? tr("The file '%1' is written in the encoding '%2', which the program doesn't know.")
                           .arg(fileName, refusal.encoding)
                     : tr("The document is written in the encoding '%1', which the program doesn't know.")
                           .arg(refusal.encoding);
    case Refusal::ZeroByte:
        return named ? tr("The file '%1' has a zero byte among its first bytes, and no byte-order mark to tell "
                          "its encoding.")
                           .arg(fileName)
                     : tr("The document has a zero byte among its first bytes, and no byte-order mark to tell its "
                          "encoding.");
    case Refusal::OtherFirstBytes:
        return named ? tr("The file '%1' declares the encoding '%2', but its first bytes are written in another.")
                           .arg(fileName, refusal.encoding)
                     : tr("The document declares the encoding '%1', but its first bytes are written in another.")
                           .arg(refusal.encoding);
    case Refusal::NotReadAlike:
        return named ? tr("The file '%1' names the encoding '%2' where not every XML reader looks for it: in a "
                          "declaration past its first 1024 bytes, or in an instruction that is no declaration.")
                           .arg(fileName, refusal.encoding)
                     : tr("The document names the encoding '%1' where not every XML reader looks for it: in a "
                          "declaration past its first 1024 bytes, or in an instruction that is no declaration.")
                           .arg(refusal.encoding);
    case Refusal::None:
        break;
    }
    return QString();
}
