/*
 * Keeps key and id pairs in memory in list order and moves them to and from an XML file. Loading
 * tries three readers in turn: a byte scan of the exact layout, a stream parser for small
 * deviations, and the general mapping for the rest. The first two hand over their entries only on
 * complete success, so the next one starts from a clean state. Saving builds the same layout by
 * appending bytes and leaves values outside it to the general mapping. Lookups go through
 * m_firstIndex, which has to be adjusted or rebuilt whenever a position in m_items changes.
 */
#include "websynchrolist.h"

#include "filesystemutil.h"

#include <QDir>
#include <QSaveFile>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>

namespace
{

// Writer and byte scanner share these constants, and the general mapping has to give the same
// layout. A changed space or line break here makes existing files miss the byte scan and fall to
// the slower readers.
const QByteArray usualHeader = QByteArrayLiteral("<?xml version='1.0' encoding='UTF-8'?>\n<undefined>\n");
const QString itemClass = QStringLiteral("WebSynchroListItem");
// The rest of the written form, around its entries.
const QByteArray itemsOpen = QByteArrayLiteral("    <items>\n");
const QByteArray itemsClose = QByteArrayLiteral("    </items>\n</undefined>\n");
const QByteArray itemsNone = QByteArrayLiteral("    <items/>\n</undefined>\n");
const QByteArray entryKey = QByteArrayLiteral("        <OBJECT class=\"WebSynchroListItem\">\n            <key val=\"");
const QByteArray entryId = QByteArrayLiteral("\"/>\n            <id val=\"");
const QByteArray entryEnd = QByteArrayLiteral("\"/>\n        </OBJECT>\n");

// Characters the general mapping writes as they are: no control character, no surrogate.
bool isUsualText(const QString &text)
{
    // A character beyond U+FFFF is a surrogate pair in a QString, so a single emoji in a key sends
    // the whole list through the general mapping. Tab and line breaks fall under the first test,
    // since an XML parser turns them into spaces inside an attribute.
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE)
            return false;
    }
    return true;
}

// As the document writer escapes an attribute value.
void appendAttributeText(QString *out, const QString &text)
{
    // A ">" is escaped only after "]]": "a>b" stays as it is, while "a]]>b" becomes "a]]&gt;b".
    // standsAsWritten() and the value scan in writtenEntries() repeat this rule and have to change
    // together with it.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<'))
            out->append(QLatin1String("&lt;"));
        else if (c == QLatin1Char('"'))
            out->append(QLatin1String("&quot;"));
        else if (c == QLatin1Char('&'))
            out->append(QLatin1String("&amp;"));
        else if (c == QLatin1Char('>') && i >= 2 && text.at(i - 1) == QLatin1Char(']') &&
                 text.at(i - 2) == QLatin1Char(']'))
            out->append(QLatin1String("&gt;"));
        else
            out->append(c);
    }
}

// The same as UTF-8; a text of plain ASCII, the usual one, is copied byte for byte.
void appendAttributeText(QByteArray *out, const QString &text)
{
    const QChar *const begin = text.constData();
    const QChar *const end = begin + text.size();
    // Every ">" counts as not plain here, even one that needs no escape, because that depends on
    // the two characters before it. The slower path decides it.
    const bool plain = std::all_of(begin, end, [](QChar c) {
        const ushort u = c.unicode();
        return u < 0x80 && u != '<' && u != '"' && u != '&' && u != '>';
    });
    if (!plain) {
        QString escaped;
        appendAttributeText(&escaped, text);
        out->append(escaped.toUtf8());
        return;
    }
    // The array grows once and is filled behind its old content. Narrowing to char loses nothing,
    // since the test above let through only values below 0x80.
    const int start = out->size();
    out->resize(start + text.size());
    std::transform(begin, end, out->data() + start, [](QChar c) { return char(c.unicode()); });
}

// The next token that is not white space between elements.
QXmlStreamReader::TokenType nextToken(QXmlStreamReader &reader)
{
    // Only white space is skipped. A comment, other text or a parse error comes back as its own
    // token, which the callers then refuse.
    QXmlStreamReader::TokenType token = reader.readNext();
    while (token == QXmlStreamReader::Characters && reader.isWhitespace())
        token = reader.readNext();
    return token;
}

// Consumes a token even when the answer is false, so a caller can't try a second name on the same
// element and has to give up the reading.
bool isElement(QXmlStreamReader &reader, const QString &name, int attributes)
{
    return nextToken(reader) == QXmlStreamReader::StartElement && reader.name() == name &&
           reader.namespaceUri().isEmpty() && reader.attributes().size() == attributes;
}

// The name needs no check: the parser reports an end element only where it matches the open one,
// and anything else is an error token.
bool isEnd(QXmlStreamReader &reader)
{
    return nextToken(reader) == QXmlStreamReader::EndElement;
}

// A "val" element: its one attribute, when it holds only usual text.
bool readValue(QXmlStreamReader &reader, const QString &name, QString *value)
{
    // On success the reader stands behind the element's end. On failure *value may already be set,
    // so callers have to discard it.
    if (!isElement(reader, name, 1))
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.at(0).qualifiedName() != QLatin1String("val"))
        return false;
    *value = attributes.at(0).value().toString();
    return isUsualText(*value) && isEnd(reader);
}

} // namespace

// The index holds positions, not pointers, so it stays valid for the copied entries without being
// rebuilt.
WebSynchroList::WebSynchroList(const WebSynchroList &other)
    : XmlObjectMapping(other), m_items(other.m_items), m_firstIndex(other.m_firstIndex)
{
}

WebSynchroList &WebSynchroList::operator=(const WebSynchroList &other)
{
    XmlObjectMapping::operator=(other);
    m_items = other.m_items;
    m_firstIndex = other.m_firstIndex;
    return *this;
}

void WebSynchroList::mapFields(XmlObjectMappingContext &context)
{
    mapObject(context, QStringLiteral("items"), &m_items);
    // Every way of reading (a file, a text, another record) replaces the entries here.
    if (context.isReading())
        rebuildIndex();
}

void WebSynchroList::rebuildIndex()
{
    const QVector<WebSynchroListItem> &items = m_items.vector;
    m_firstIndex.clear();
    m_firstIndex.reserve(items.size());
    // Runs backwards so that the first entry of a repeated key is inserted last and wins: for the
    // keys a, b, a the index gets a=2, b=1, then a=0.
    for (int i = items.size() - 1; i >= 0; --i)
        m_firstIndex.insert(items.at(i).key, i);
}

void WebSynchroList::clear()
{
    m_items.vector.clear();
    m_firstIndex.clear();
}

QString WebSynchroList::synchronizationFileName()
{
    return QStringLiteral("synchronization.xml");
}

QString WebSynchroList::publishLogFileName()
{
    return QStringLiteral("$publish_log.xml");
}

QString WebSynchroList::hostingSignatureFileName()
{
    return QStringLiteral("$signature_hosting.txt");
}

namespace
{
// A key as isSafeKey judges it: a component of ASCII alone here, without a copy of its own,
// any other through isPathComponent.
template <typename Text> bool isSafeRelativePath(const Text &key)
{
    const int size = int(key.size());
    // The bound is start <= size so that a trailing slash still yields a last, empty component:
    // "a/b/" gives "a", "b" and then "" at 4, which is refused. A leading or doubled slash fails
    // in the same way.
    for (int start = 0, end = 0; start <= size; start = end + 1) {
        end = int(key.indexOf(QLatin1Char('/'), start));
        if (end < 0)
            end = size;
        const int length = end - start;
        const auto at = [&key](int i) { return QChar(key.at(i)).unicode(); };
        bool ascii = true;
        // The length is tested first, so at(start) is never read for an empty component. Only "."
        // and ".." themselves are refused; "..." and ".name" pass.
        bool safe = length > 0 && !(at(start) == '.' && (length == 1 || (length == 2 && at(start + 1) == '.')));
        // Stops at the first character that is not ASCII. What was found up to there no longer
        // counts, as isPathComponent() then judges the whole component.
        for (int i = start; safe && ascii && i < end; ++i) {
            const ushort c = at(i);
            ascii = c < 0x80;
            safe = !ascii || (c >= 0x20 && c != 0x7f && c != '\\');
        }
        if (!ascii)
            safe = FileSystemUtil::isPathComponent(QString(key.mid(start, length)));
        if (!safe)
            return false;
    }
    return true;
}
} // namespace

bool WebSynchroList::isSafeKey(const QString &key)
{
    // Each key of a list is checked as it is read.
    return !key.isEmpty() && isSafeRelativePath(key);
}

bool WebSynchroList::isSafeKey(QLatin1String key)
{
    return key.size() > 0 && isSafeRelativePath(key);
}

bool WebSynchroList::writeUsualForm(QByteArray *bytes) const
{
    QByteArray text;
    // Only a capacity hint; longer values still fit, at the price of a reallocation.
    text.reserve(128 + m_items.vector.size() * 160);
    for (const WebSynchroListItem &item : m_items.vector) {
        // Leaves before *bytes is assigned, so the caller's array is untouched when the list has
        // to take the general way.
        if (!isUsualText(item.key) || !isUsualText(item.id))
            return false;
        text.append(entryKey);
        appendAttributeText(&text, item.key);
        text.append(entryId);
        appendAttributeText(&text, item.id);
        text.append(entryEnd);
    }
    *bytes = writtenForm(text);
    return true;
}

QByteArray WebSynchroList::writtenForm(const QByteArray &entries)
{
    QByteArray bytes;
    bytes.reserve(usualHeader.size() + itemsOpen.size() + entries.size() + itemsClose.size());
    bytes.append(usualHeader);
    // An entry always adds its fixed parts, even with empty values, so empty text means there are
    // no entries. That case is written as a single empty element.
    if (entries.isEmpty()) {
        bytes.append(itemsNone);
    } else {
        bytes.append(itemsOpen);
        bytes.append(entries);
        bytes.append(itemsClose);
    }
    return bytes;
}

// Nothing is escaped here: key and id have to be UTF-8 that already stands as written, as the
// values found by writtenEntries() do. A raw quote would end the attribute early.
void WebSynchroList::appendWrittenEntry(QByteArray *entries, const char *key, int keySize, const char *id, int idSize)
{
    entries->append(entryKey);
    entries->append(key, keySize);
    entries->append(entryId);
    entries->append(id, idSize);
    entries->append(entryEnd);
}

bool WebSynchroList::writtenEntries(const QByteArray &bytes, QVector<WrittenEntry> *entries)
{
    entries->clear();
    if (!bytes.startsWith(usualHeader))
        return false;
    // One cursor, "at", walks the bytes; take() and value() move it forward. Entries store offsets
    // from "first", so they stay usable when the array is copied or grows.
    const char *const first = bytes.constData();
    const char *at = first + usualHeader.size();
    const char *const last = first + bytes.size();
    const auto take = [&at, last](const QByteArray &text) {
        // The length is compared first so that memcmp never reads past the end. The cursor moves
        // only on a match, which lets the caller try another text at the same place.
        if (last - at < text.size() || std::memcmp(at, text.constData(), size_t(text.size())) != 0)
            return false;
        at += text.size();
        return true;
    };
    // The text up to the closing quote, only where the parser reads it as it stands and the
    // writer writes it back the same: no reference, no character the parser refuses or changes.
    const auto value = [&at, first, last](int *offset, int *size, bool *ascii) {
        // Stops on the closing quote without consuming it, because entryId and entryEnd both begin
        // with that quote. Reaching the end of the bytes without one is a failure.
        const char *const start = at;
        for (; at < last && *at != '"'; ++at) {
            const uchar c = uchar(*at);
            if (c < 0x20 || c == '&' || c == '<' || (c == '>' && at - start >= 2 && at[-1] == ']' && at[-2] == ']'))
                return false;
            *ascii = *ascii && c < 0x80;
        }
        *offset = int(start - first);
        *size = int(at - start);
        return at < last && (*ascii || !decodedValue(start, *size).isNull());
    };
    // The empty form has to be the end of the file too; bytes behind it make the result false.
    if (take(itemsNone))
        return at == last;
    if (!take(itemsOpen))
        return false;
    entries->reserve(int((last - at) / (entryKey.size() + entryId.size() + entryEnd.size() + 16)));
    // A truncated file can't loop forever: at the end of the bytes neither itemsClose nor entryKey
    // matches, so the scan fails. Key and id share one ascii flag, which stays true only when both
    // are ASCII.
    while (!take(itemsClose)) {
        WrittenEntry entry;
        if (!take(entryKey) || !value(&entry.keyAt, &entry.keySize, &entry.ascii) || !take(entryId) ||
            !value(&entry.idAt, &entry.idSize, &entry.ascii) || !take(entryEnd)) {
            entries->clear();
            return false;
        }
        entries->append(entry);
    }
    // Anything behind the closing tags, even one more line break, rejects the file, and the
    // entries already found are dropped.
    if (at != last)
        entries->clear();
    return at == last;
}

bool WebSynchroList::standsAsWritten(const QString &text)
{
    if (!isUsualText(text))
        return false;
    // The same cases as in appendAttributeText(), so a text that passes has identical bytes before
    // and after writing.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<') || c == QLatin1Char('"') || c == QLatin1Char('&') ||
            (c == QLatin1Char('>') && i >= 2 && text.at(i - 1) == QLatin1Char(']') &&
             text.at(i - 2) == QLatin1Char(']')))
            return false;
    }
    return true;
}

QString WebSynchroList::decodedValue(const char *text, int size)
{
    // A byte order mark starting a value is part of it.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    // remainingChars catches a multi-byte sequence cut off at the end of the value. A four-byte
    // sequence decodes well but gives surrogates, which isUsualText() refuses.
    const QString decoded = QTextCodec::codecForName("UTF-8")->toUnicode(text, size, &state);
    if (state.invalidChars != 0 || state.remainingChars != 0 || !isUsualText(decoded))
        return QString();
    // Null is the failure sign, so a valid empty value has to come back as an empty string that is
    // not null.
    return decoded.isNull() ? QString(QLatin1String("")) : decoded;
}

bool WebSynchroList::readWrittenForm(const QByteArray &bytes, QVector<WebSynchroListItem> *items)
{
    QVector<WrittenEntry> entries;
    if (!writtenEntries(bytes, &entries))
        return false;
    const char *const text = bytes.constData();
    // fromLatin1 is right only because the flag promises bytes below 0x80; other values need real
    // UTF-8 decoding, which writtenEntries() has already seen succeed.
    const auto decode = [text](int at, int size, bool ascii) {
        return ascii ? QString::fromLatin1(text + at, size) : decodedValue(text + at, size);
    };
    QVector<WebSynchroListItem> read;
    // Made in place: a copy of an entry is a record made again.
    read.resize(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const WrittenEntry &entry = entries.at(i);
        read[i].key = decode(entry.keyAt, entry.keySize, entry.ascii);
        read[i].id = decode(entry.idAt, entry.idSize, entry.ascii);
    }
    *items = read;
    return true;
}

bool WebSynchroList::readUsualForm(const QByteArray &bytes, QVector<WebSynchroListItem> *items)
{
    // The cheap scan comes first. The parser below takes files with the same header that differ in
    // indentation or hold references such as "&amp;".
    if (readWrittenForm(bytes, items))
        return true;
    if (!bytes.startsWith(usualHeader))
        return false;
    // Its line breaks end elements only, and it holds no tab or carriage return: a value
    // holding white space the parser would normalize goes the general way.
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\t' || c == '\r' || (c == '\n' && (i == 0 || bytes.at(i - 1) != '>')))
            return false;
    }
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return false;
    QXmlStreamReader reader(text);
    if (nextToken(reader) != QXmlStreamReader::StartDocument || !isElement(reader, QStringLiteral("undefined"), 0) ||
        !isElement(reader, QStringLiteral("items"), 0))
        return false;
    QVector<WebSynchroListItem> read;
    // Its entries are records of their own: growing the vector would copy each again.
    read.reserve(bytes.count("<OBJECT "));
    // Each turn consumes one whole OBJECT: its start, key, id and its end. The end element met at
    // the top of a turn is therefore the one of "items". An id before its key is refused and left
    // to the general mapping.
    for (;;) {
        const QXmlStreamReader::TokenType token = nextToken(reader);
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token != QXmlStreamReader::StartElement || reader.name() != QLatin1String("OBJECT") ||
            !reader.namespaceUri().isEmpty())
            return false;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.size() != 1 || attributes.at(0).qualifiedName() != QLatin1String("class") ||
            attributes.at(0).value() != itemClass)
            return false;
        WebSynchroListItem item;
        if (!readValue(reader, QStringLiteral("key"), &item.key) ||
            !readValue(reader, QStringLiteral("id"), &item.id) || !isEnd(reader))
            return false;
        read.append(item);
    }
    // What has to follow is the end of the root and then of the document. *items is assigned only
    // after that, so a late error leaves it unchanged.
    if (!isEnd(reader) || nextToken(reader) != QXmlStreamReader::EndDocument || reader.hasError())
        return false;
    *items = read;
    return true;
}

void WebSynchroList::loadFrom(const QString &folder, const QString &fileName)
{
    clear();
    const QString path = folder + fileName;
    if (!QFileInfo::exists(path))
        return;
    QString error;
    QFile file(path);
    // A file that can't be opened sets file.error(), and an empty one fails on the header; both
    // then reach loadFromFile(), which supplies the error text for the warning.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() == QFileDevice::NoError && readUsualForm(bytes, &m_items.vector)) {
        // Needed on this branch only: the general mapping rebuilds the index itself in
        // mapFields().
        rebuildIndex();
    } else if (!loadFromFile(path, QString(), &error)) {
        clear();
        qWarning("The list \"%s\" does not read (%s): it counts as empty.", qPrintable(path), qPrintable(error));
        return;
    }
    QVector<WebSynchroListItem> &items = m_items.vector;
    int dropped = 0;
    // Goes backwards so that a removal shifts only entries already checked. The index is wrong in
    // the meantime and is rebuilt once after the loop.
    for (int i = items.size() - 1; i >= 0; --i) {
        if (!isSafeKey(items.at(i).key)) {
            items.remove(i);
            ++dropped;
        }
    }
    if (dropped) {
        rebuildIndex();
        qWarning("The list \"%s\" named %d files outside its folder; they were left out.", qPrintable(path), dropped);
    }
}

void WebSynchroList::saveTo(const QString &folder, const QString &fileName)
{
    const QString path = folder + fileName;
    QString error;
    QByteArray bytes;
    if (!writeUsualForm(&bytes)) {
        if (!saveToFile(path, QString(), &error))
            qWarning("The list \"%s\" could not be written (%s).", qPrintable(path), qPrintable(error));
        return;
    }
    saveBytes(path, bytes);
}

void WebSynchroList::saveBytes(const QString &path, const QByteArray &bytes)
{
    // As saveToFile() writes: the previous file stays whole until the new one is on disk, and
    // unbuffered, so that a short write is never committed.
    QString error;
    // QSaveFile writes to a temporary file and replaces the target in commit(). Constructing it
    // opens nothing, so the folder can still be made before open().
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        error = tr("Can't create path: %1").arg(QFileInfo(path).absolutePath());
    else if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        error = file.errorString();
    else if (file.write(bytes) != bytes.size() || !file.commit())
        error = tr("Can't write datas");
    if (!error.isEmpty()) {
        file.cancelWriting();
        qWarning("The list \"%s\" could not be written (%s).", qPrintable(path), qPrintable(error));
    }
}

// The last entry of a repeated key wins here, while item() gives the first: for a=1, a=2 the map
// holds 2 and item("a") has 1.
QMap<QString, QString> WebSynchroList::toMap() const
{
    QMap<QString, QString> map;
    for (const WebSynchroListItem &item : m_items.vector)
        map.insert(item.key, item.id);
    return map;
}

// Both result lists are appended to, not cleared. A key listed twice can be reported twice.
void WebSynchroList::compare(const WebSynchroList &other, QStringList &updated, QStringList &removed) const
{
    const QVector<WebSynchroListItem> &their = other.m_items.vector;
    // The index has one entry per distinct key, so equal sizes prove that no key repeats, and
    // first and last entry are the same.
    if (other.m_firstIndex.size() == their.size()) {
        // Each key once: its index finds it.
        for (const WebSynchroListItem &item : m_items.vector) {
            const int index = other.indexOf(item.key);
            if (index < 0 || their.at(index).id != item.id)
                updated.append(item.key);
        }
    } else {
        // Of a key listed twice, the later signature counts, as in toMap().
        QHash<QString, QString> theirs;
        theirs.reserve(their.size());
        for (const WebSynchroListItem &item : their)
            theirs.insert(item.key, item.id);
        for (const WebSynchroListItem &item : m_items.vector) {
            const auto it = theirs.constFind(item.key);
            if (it == theirs.constEnd() || it.value() != item.id)
                updated.append(item.key);
        }
    }
    for (const WebSynchroListItem &item : other.m_items.vector) {
        if (!m_firstIndex.contains(item.key))
            removed.append(item.key);
    }
}

void WebSynchroList::appendItem(const QString &key, const QString &id)
{
    // Has to run before the append: the current size is the position the new entry will get. A key
    // already present keeps its earlier position.
    m_firstIndex.insert(key, m_firstIndex.value(key, m_items.vector.size()));
    m_items.vector.append(WebSynchroListItem(key, id));
}

// Changes the first entry of the key in place, so order and index stay as they are; later
// duplicates keep their old id.
void WebSynchroList::setItem(const QString &key, const QString &id)
{
    const int index = indexOf(key);
    if (index < 0)
        appendItem(key, id);
    else
        m_items.vector[index].id = id;
}

void WebSynchroList::removeItem(const QString &key)
{
    const int index = indexOf(key);
    if (index < 0)
        return;
    QVector<WebSynchroListItem> &items = m_items.vector;
    items.remove(index);
    m_firstIndex.remove(key);
    // Everything behind the gap moves down by one: with a=0, b=1, c=2, removing b makes c=1. This
    // visits the whole index, so removeItems() is the cheaper way for many keys.
    for (auto it = m_firstIndex.begin(); it != m_firstIndex.end(); ++it) {
        if (it.value() > index)
            --it.value();
    }
    // A later entry of the same key becomes its first.
    for (int i = index; i < items.size(); ++i) {
        if (items.at(i).key == key) {
            m_firstIndex.insert(key, i);
            break;
        }
    }
}

void WebSynchroList::removeItems(const QStringList &keys)
{
    // The first entry of each key goes, as removeItem() would take it; a key given twice
    // takes its first two.
    QHash<QString, int> leaving;
    // Counts how many entries each key may take. With the keys a, a and the entries a, b, a, a,
    // the first two a go, and b and the last a are kept in order.
    for (const QString &key : keys)
        ++leaving[key];
    QVector<WebSynchroListItem> &items = m_items.vector;
    QVector<WebSynchroListItem> kept;
    kept.reserve(items.size());
    for (const WebSynchroListItem &item : qAsConst(items)) {
        const auto it = leaving.find(item.key);
        if (it != leaving.end() && it.value() > 0)
            --it.value();
        else
            kept.append(item);
    }
    // Nothing left the list, so the index still fits and the rebuild is spared.
    if (kept.size() == items.size())
        return;
    items = kept;
    rebuildIndex();
}

WebSynchroListItem WebSynchroList::item(const QString &key) const
{
    const int index = indexOf(key);
    return index < 0 ? WebSynchroListItem() : m_items.vector.at(index);
}
