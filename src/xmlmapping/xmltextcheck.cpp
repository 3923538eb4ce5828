#include "xmltextcheck.h"

#include <QByteArray>
#include <QRegularExpression>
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

QString decoded(const QByteArray &bytes)
{
    QString declared;
    QTextCodec *codec = XmlTextCheck::documentCodec(bytes, &declared);
    // The parsers fall back to UTF-8 too; what matters here is plain ASCII markup either way.
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    return codec->toUnicode(bytes);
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
            i = after(s, n, i + 1, "?>");
        } else if (startsAt(s, n, i, "<!--")) {
            i = after(s, n, i + 2, "-->");
        } else if (startsAt(s, n, i, "<![CDATA[")) {
            i = after(s, n, i + 9, "]]>");
        } else if (startsAt(s, n, i, "<!DOCTYPE")) {
            bool subset = false;
            for (i += 9; i < n && !refused();) {
                const ushort d = s[i];
                if (d == '"' || d == '\'') {
                    i = literal(i, false);
                } else if (subset && startsAt(s, n, i, "<!--")) {
                    i = after(s, n, i + 2, "-->");
                } else if (subset && startsAt(s, n, i, "<?")) {
                    i = after(s, n, i + 1, "?>");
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
    return findEntity(decoded(bytes), entity);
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
    return checkEntities(decoded(bytes), errorText, fileName);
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

QTextCodec *XmlTextCheck::documentCodec(const QByteArray &bytes, QString *declared)
{
    struct Mark {
        const char *bytes;
        int size;
        const char *codec;
    };
    // The UTF-32 marks begin with the UTF-16 little-endian one: they come first.
    static const Mark marks[] = {
        {"\xEF\xBB\xBF", 3, "UTF-8"}, {"\xFF\xFE\0\0", 4, "UTF-32"}, {"\0\0\xFE\xFF", 4, "UTF-32"},
        {"\xFF\xFE", 2, "UTF-16"},    {"\xFE\xFF", 2, "UTF-16"},     {"<\0?\0", 4, "UTF-16LE"},
        {"\0<\0?", 4, "UTF-16BE"},
    };
    for (const Mark &mark : marks) {
        if (bytes.startsWith(QByteArray::fromRawData(mark.bytes, mark.size)))
            return QTextCodec::codecForName(mark.codec);
    }
    const QRegularExpression declaration(
        QStringLiteral("^<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*[\"']([A-Za-z][A-Za-z0-9._-]*)[\"']"));
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(256)));
    if (!match.hasMatch())
        return QTextCodec::codecForName("UTF-8");
    *declared = match.captured(1);
    return QTextCodec::codecForName(declared->toLatin1());
}
