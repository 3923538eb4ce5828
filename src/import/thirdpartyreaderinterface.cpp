#include "thirdpartyreaderinterface.h"

#include "currencyutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdata.h"
#include "opencollectioninterface.h"
#include "xmltextcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <cstring>

ThirdPartyReaderInterface::ThirdPartyReaderInterface(QObject *parent) : QObject(parent) {}

ThirdPartyReaderInterface::~ThirdPartyReaderInterface() = default;

bool ThirdPartyReaderInterface::setFileName(const QString &fileName)
{
    if (!QFile::exists(fileName))
        return false;
    m_fileName = fileName;
    m_errorString.clear();
    return true;
}

void ThirdPartyReaderInterface::setGuiProxy(OpenCollectionInterface *proxy)
{
    m_guiProxy = proxy;
}

QString ThirdPartyReaderInterface::name() const
{
    return readerInfo().name;
}

int ThirdPartyReaderInterface::readerType() const
{
    return readerInfo().type;
}

QIcon ThirdPartyReaderInterface::icon() const
{
    return readerInfo().icon;
}

QPair<QString, QString> ThirdPartyReaderInterface::description() const
{
    const ThirdPartyReaderInfo info = readerInfo();
    return qMakePair(info.frenchDescription, info.englishDescription);
}

QSet<QString> ThirdPartyReaderInterface::supportedThematics() const
{
    const QStringList thematics = readerInfo().thematics;
    return QSet<QString>(thematics.cbegin(), thematics.cend());
}

QString ThirdPartyReaderInterface::convertDescription(const QString &value) const
{
    return value;
}

QString ThirdPartyReaderInterface::maskNameForThematic(const QString &tableName, const QString &thematic) const
{
    MaskLayoutFactory *masks = m_guiProxy ? m_guiProxy->maskFactory() : nullptr;
    return masks ? masks->maskNameForThematic(tableName, thematic) : QString();
}

QString ThirdPartyReaderInterface::textTabColumnForThematic(int textKind, const QString &thematic) const
{
    // The numbered text tabs of the default templates, by thematic: summary, comments, third text.
    static const QHash<QString, QVector<int>> columns{
        {QStringLiteral("book"), {0, 1, -1}},      {QStringLiteral("comics"), {2, 0, -1}},
        {QStringLiteral("music"), {-1, 2, 1}},     {QStringLiteral("video"), {0, 2, -1}},
        {QStringLiteral("videogame"), {0, 2, -1}},
    };
    const QVector<int> numbers = columns.value(thematic.toLower());
    const int number = textKind >= 0 && textKind < numbers.size() ? numbers.at(textKind) : -1;
    return number < 0 ? QString() : QStringLiteral("reserved_text_tab_%1").arg(number);
}

QString ThirdPartyReaderInterface::imageFieldName(const QString &tableName) const
{
    DBTableFactory *tables = m_guiProxy ? m_guiProxy->tableFactory() : nullptr;
    const DBTableData *table = tables ? tables->table(tableName) : nullptr;
    return table && table->hasImageField() ? table->firstImageFieldName() : QString();
}

QVariant ThirdPartyReaderInterface::valueForItem(const QString &, MaskLayoutItemData *item, const QString &,
                                                 const QString &value) const
{
    if (!item)
        return value;
    if (item->isCotationField())
        return CurrencyUtil::normalizePrice(value);
    if (item->isDateField()) {
        QDate date = QDate::fromString(value, Qt::ISODate);
        if (!date.isValid())
            date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            return date;
    }
    return value;
}

QString ThirdPartyReaderInterface::toInt(const QString &value, double factor) const
{
    bool ok = false;
    const double number = value.toDouble(&ok) * factor;
    // In 64 bits: codes and sizes pass 2^31; a product out of range (or not a number) is no integer.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!ok || !(number >= -limit && number < limit)) {
        report(QStringLiteral("can't convert to integer: %1").arg(value));
        // Nothing is stored: the text kept would be read back as a real (1e308) or a word.
        return QString();
    }
    return QString::number(qint64(number));
}

QString ThirdPartyReaderInterface::fiveStarRank(const QString &value) const
{
    bool ok = false;
    const double stars = value.toDouble(&ok);
    if (!ok) {
        report(QStringLiteral("can't convert to integer: %1").arg(value));
        return QString();
    }
    // Clamped, a rating of another scale would pass for five stars: the value is told instead.
    if (!(stars >= 0 && stars <= 5)) {
        report(QStringLiteral("rating out of 0 to 5 stars: %1").arg(value));
        return QString();
    }
    return QString::number(qRound(stars * 20));
}

QString ThirdPartyReaderInterface::toDouble(const QString &value, double factor) const
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) {
        report(QStringLiteral("can't convert to double: %1").arg(value));
        return value;
    }
    return QString::number(number * factor, 'f', 2);
}

bool ThirdPartyReaderInterface::canRead(const QString &fileName) const
{
    return QFile::exists(fileName);
}

QString ThirdPartyReaderInterface::imageFolder() const
{
    return QString();
}

QString ThirdPartyReaderInterface::dayNumberText(const QDate &date)
{
    // Qt 5 gives an invalid date a day number far below any real one.
    return date.isValid() ? QString::number(date.toJulianDay()) : QStringLiteral("0");
}

QString ThirdPartyReaderInterface::secondsText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? QString::number(dateTime.toSecsSinceEpoch()) : QString();
}

QString ThirdPartyReaderInterface::confinedFile(const QString &folder, const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return QString();
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString canonical = file.canonicalFilePath();
    if (root.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')))
        return QString();
    return QDir::cleanPath(file.absoluteFilePath());
}

namespace
{

// checkXmlAttributes() of bytes whose markup is ASCII and whose other characters use no ASCII
// byte (UTF-8, or an 8-bit code page).
bool attributesWithin(const QByteArray &bytes, QString *error, qint64 *line, qint64 *column)
{
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    qint64 lines = 1;
    qint64 lineStart = 0;
    qint64 at = 0;
    const auto skipTo = [&](qint64 end) {
        for (; at < end; ++at) {
            if (data[at] == '\n') {
                ++lines;
                lineStart = at + 1;
            }
        }
    };
    const auto startsWith = [&](qint64 from, const char *text) {
        const qint64 length = qint64(std::strlen(text));
        return size - from >= length && std::memcmp(data + from, text, size_t(length)) == 0;
    };
    // Past the first end mark after the opening (of that many bytes): "<!-->" opens a comment.
    const auto after = [&](qint64 from, qint64 opening, const char *text) {
        const int found = bytes.indexOf(text, int(from + opening));
        return found < 0 ? size : found + qint64(std::strlen(text));
    };
    while (at < size) {
        const int open = bytes.indexOf('<', int(at));
        skipTo(open < 0 ? size : open);
        if (open < 0)
            break;
        if (startsWith(at, "<!--")) {
            skipTo(after(at, 4, "-->"));
        } else if (startsWith(at, "<![CDATA[")) {
            skipTo(after(at, 9, "]]>"));
        } else if (startsWith(at, "<?")) {
            skipTo(after(at, 2, "?>"));
        } else if (startsWith(at, "<!") || startsWith(at, "</")) {
            // A document type's own subset holds declarations, not elements; its comments and
            // instructions may hold quotes and brackets of no declaration.
            int brackets = 0;
            char quote = 0;
            qint64 end = at + 2;
            for (; end < size; ++end) {
                const char c = data[end];
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (brackets > 0 && startsWith(end, "<!--")) {
                    end = after(end, 4, "-->") - 1;
                } else if (brackets > 0 && startsWith(end, "<?")) {
                    end = after(end, 2, "?>") - 1;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    ++brackets;
                } else if (c == ']') {
                    --brackets;
                } else if (c == '>' && brackets <= 0) {
                    break;
                }
            }
            skipTo(qMin(size, end + 1));
        } else {
            const qint64 tagLine = lines;
            const qint64 tagColumn = at - lineStart + 1;
            int attributes = 0;
            char quote = 0;
            qint64 end = at + 1;
            for (; end < size; ++end) {
                const char c = data[end];
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++attributes;
                } else if (c == '>' || c == '<') {
                    break;
                }
            }
            if (attributes > ThirdPartyReaderInterface::maximumXmlAttributes) {
                *error = QStringLiteral("an element with more than %1 attributes")
                             .arg(ThirdPartyReaderInterface::maximumXmlAttributes);
                *line = tagLine;
                *column = tagColumn;
                return false;
            }
            skipTo(qMin(size, end));
        }
    }
    return true;
}

} // namespace

bool ThirdPartyReaderInterface::checkXmlAttributes(const QByteArray &bytes, QString *error, qint64 *line,
                                                   qint64 *column)
{
    // Markup in another encoding (UTF-16, UTF-32, or a declared one that writes it in other
    // bytes) is looked at in UTF-8, decoded as the parser decodes it.
    QTextCodec *codec = XmlTextCheck::documentCodec(bytes);
    if (codec && codec->mibEnum() != 106)
        return attributesWithin(codec->toUnicode(bytes).toUtf8(), error, line, column);
    return attributesWithin(bytes, error, line, column);
}

bool ThirdPartyReaderInterface::checkXml(const QByteArray &bytes, QString *error, qint64 *line, qint64 *column)
{
    XmlTextCheck::Entity entity;
    if (XmlTextCheck::findEntity(bytes, &entity)) {
        *error = entity.reason;
        *line = entity.line;
        *column = entity.column;
        return false;
    }
    if (!checkXmlAttributes(bytes, error, line, column))
        return false;
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maximumXmlDepth)
                reader.raiseError(QStringLiteral("elements nested deeper than %1 levels").arg(maximumXmlDepth));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (!reader.hasError())
        return true;
    *error = reader.errorString();
    *line = reader.lineNumber();
    *column = reader.columnNumber();
    return false;
}

QString ThirdPartyReaderInterface::parseErrorText(const QString &error, qint64 line, qint64 column)
{
    return QStringLiteral("%1 on line %2 column %3").arg(error).arg(line).arg(column);
}

void ThirdPartyReaderInterface::report(const QString &line) const
{
    emit const_cast<ThirdPartyReaderInterface *>(this)->message(line);
}

QString ThirdPartyReaderInterface::targetMask(const QString &thematic, bool bookFallsBackToComics,
                                              QString *maskThematic, const QString &tableName)
{
    QString mask = maskNameForThematic(tableName, thematic);
    if (mask.isEmpty() && bookFallsBackToComics && thematic == QLatin1String("book"))
        mask = maskNameForThematic(QString(), QStringLiteral("comics"));
    MaskLayoutFactory *masks = m_guiProxy ? m_guiProxy->maskFactory() : nullptr;
    const MaskLayoutData *data = masks && !mask.isEmpty() ? masks->mask(mask) : nullptr;
    if (!data) {
        ++m_skippedItemCount;
        return QString();
    }
    if (maskThematic)
        *maskThematic = data->thematic();
    if (!m_fieldMapCache.contains(mask)) {
        DBTableFactory *tables = m_guiProxy->tableFactory();
        m_fieldMapCache.insert(mask, tables ? tables->fieldMap(mask) : QMap<QString, DBTableFieldData>());
    }
    if (!m_itemsCache.contains(mask))
        m_itemsCache.insert(mask, data->itemsByCode());
    return mask;
}

void ThirdPartyReaderInterface::putSourceValue(QHash<QString, QString> &item, const QString &maskName,
                                               const QString &maskThematic, const QString &sourceField,
                                               const QString &value)
{
    const QString code = fieldCodeFor(maskName, maskThematic, sourceField);
    if (code.isEmpty() || value.isEmpty() || item.contains(code))
        return;
    const QString converted = convertValue(maskName, sourceField, code, value);
    if (!converted.isNull())
        item.insert(code, converted);
}

void ThirdPartyReaderInterface::putReaderEntry(QHash<QString, QString> &item, const QString &maskName,
                                               const QString &maskThematic, const QString &key, const QString &value)
{
    const QString code = fieldCodeFor(maskName, maskThematic, key);
    if (code.isEmpty() || value.isEmpty())
        return;
    const QString converted = convertValue(maskName, key, code, value);
    item.insert(code, converted.isNull() ? QStringLiteral("") : converted);
}

DBTableFieldData ThirdPartyReaderInterface::cachedField(const QString &maskName, const QString &fieldCode) const
{
    return m_fieldMapCache.value(maskName).value(fieldCode);
}

MaskLayoutItemData *ThirdPartyReaderInterface::cachedItem(const QString &maskName, const QString &fieldCode) const
{
    return m_itemsCache.value(maskName).value(fieldCode);
}

bool ThirdPartyReaderInterface::convertByItem(const QString &maskName, const QString &fieldCode, const QString &value,
                                              QString *result, DBTableFieldData *field, MaskLayoutItemData **item) const
{
    *field = cachedField(maskName, fieldCode);
    *item = cachedItem(maskName, fieldCode);
    if (!field->isValid()) {
        *result = value;
        return true;
    }
    // A number item's value never changes here; a date item's goes on to the number its
    // column stores, whatever way the date is written.
    if (*item && (*item)->isCotationField()) {
        const QString normalized = valueForItem(QString(), *item, fieldCode, value).toString();
        if (normalized != value) {
            *result = normalized;
            return true;
        }
    }
    return false;
}

void ThirdPartyReaderInterface::warnUnknownType(int type, const QString &value)
{
    qWarning("*** UNKNOW %d \"%s\"", type, qPrintable(value));
}

bool ThirdPartyReaderInterface::isMultivaluedText(const MaskLayoutItemData *item)
{
    const auto *text = qobject_cast<const MaskLayoutFieldStringData *>(item);
    return text && text->isMultivalued();
}
