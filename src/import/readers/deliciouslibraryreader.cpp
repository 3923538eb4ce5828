#include "deliciouslibraryreader.h"

#include "dbrecordsnapshot.h"
#include "masklayoutfieldstringdata.h"
#include "thirdpartyreadersregistry.h"
#include "xmltextcheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

THIRD_PARTY_READER_REGISTER(DeliciousLibraryReader)

namespace
{

const ThirdPartyReaderInfo &deliciousLibrary()
{
    static const ThirdPartyReaderInfo info{
        0,
        QStringLiteral("Delicious Library"),
        QIcon(QStringLiteral(":/3rdparty-import/delicious-library.png")),
        QString::fromUtf8(
            "Ce plugin vous permet d'importer votre collection Delicious Library v1.5 (exportée au préalable au "
            "format .xml).<br /><br />Exportez votre collection Delicious Library au format .xml et sélectionner ici "
            "le fichier \"Library Media Data.xml\".<br /><br />Vous pouvez configurer la thématique dans laquelle va "
            "aller un livre ou une bande dessinée (pour les différencier) en ajoutant une annotation spéciale dans le "
            "champs \"Notes\" de Delicious Library avant d'exporter votre collection (ex : @tarvisk:thematique).<br "
            "/><br />Annotations supportés :<br />@tarvisk:book, permettra à l'élément d'être considéré comme un "
            "livre.<br />@tarvisk:comics, permettra à l'élément d'être considéré comme une bande dessinée."),
        // Its lines are parted by line separators as well.
        QString::fromUtf8("This plugin allows you to import a Delicious Library v1.5 collection export.<br /><br />"
                          "\u2028You have to select the \"Library Media Data.xml\" file.\u2028<br /><br />You can "
                          "customize in which thematic will go a book or a comic book (to make the difference) by "
                          "adding a custom content (@tarvisk:thematic) in the \"Notes\" field before exporting.<br "
                          "/><br />Handled tags:\u2028<br />@tarvisk:book, will allow the item to be handled as a "
                          "book.<br />@tarvisk:comics, will allow the item to be handled as a Comics book instead of "
                          "a simple book."),
        {QStringLiteral("book"), QStringLiteral("comics"), QStringLiteral("music"), QStringLiteral("video"),
         QStringLiteral("videogame")}};
    return info;
}

} // namespace

QString DeliciousLibraryReader::Item::attribute(const QString &name) const
{
    for (const auto &pair : attributes) {
        if (pair.first == name)
            return pair.second;
    }
    return QString();
}

DeliciousLibraryReader::DeliciousLibraryReader(QObject *parent) : ThirdPartyReaderInterface(parent)
{
    ThirdPartyReadersRegistry::registerReaderClass(this);
}

DeliciousLibraryReader::~DeliciousLibraryReader() = default;

bool DeliciousLibraryReader::setFileName(const QString &fileName)
{
    bool read = false;
    if (ThirdPartyReaderInterface::setFileName(fileName)) {
        QFile file(fileName);
        read = file.open(QIODevice::ReadOnly) && parse(file.readAll());
    }
    if (!read) {
        clearFileName();
        m_items.clear();
    }
    return read;
}

// The file in document order, as its DOM would show it: attributes in the order written, text
// made only of blanks dropped, the notes the first child node of the first "notes".
bool DeliciousLibraryReader::parse(const QByteArray &bytes)
{
    m_items.clear();
    QString error;
    qint64 errorLine = 0;
    qint64 errorColumn = 0;
    XmlTextCheck::Entity entity;
    if (XmlTextCheck::findEntity(bytes, &entity)) {
        error = entity.reason;
        errorLine = entity.line;
        errorColumn = entity.column;
    }
    if (!error.isEmpty() || !checkXmlAttributes(bytes, &error, &errorLine, &errorColumn)) {
        const QString line = parseErrorText(error, errorLine, errorColumn);
        setErrorString(line);
        emit message(line);
        return false;
    }
    QXmlStreamReader reader(bytes);
    int depth = 0;
    bool inItems = false;
    bool itemsSeen = false;
    bool inItem = false;
    Item current;
    enum { NoNotes, InNotes, NotesDone } notes = NoNotes;
    QString itemsText; // text of "items" between its children
    const auto endOfText = [&] {
        if (!itemsText.trimmed().isEmpty())
            m_items.append(Item());
        itemsText.clear();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maximumXmlDepth) {
                reader.raiseError(QStringLiteral("elements nested deeper than %1 levels").arg(maximumXmlDepth));
            } else if (depth == 2 && !itemsSeen && reader.name() == QLatin1String("items")) {
                inItems = itemsSeen = true;
            } else if (inItems && depth == 3) {
                endOfText();
                current = Item();
                current.kind = reader.name().toString();
                for (const QXmlStreamAttribute &attribute : reader.attributes())
                    current.attributes.append(
                        qMakePair(attribute.qualifiedName().toString(), attribute.value().toString()));
                inItem = true;
                notes = NoNotes;
            } else if (inItem && depth == 4 && notes == NoNotes && reader.name() == QLatin1String("notes")) {
                notes = InNotes;
            } else if (notes == InNotes && depth == 5) {
                notes = NotesDone;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (inItems && depth == 2) {
                endOfText();
                inItems = false;
            } else if (inItem && depth == 3) {
                m_items.append(current);
                inItem = false;
            } else if (notes == InNotes && depth == 4) {
                notes = NotesDone;
            }
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (inItems && depth == 2) {
                if (reader.isCDATA()) {
                    endOfText();
                    m_items.append(Item());
                } else {
                    itemsText += reader.text();
                }
            } else if (notes == InNotes && depth == 4) {
                if (current.notes.isEmpty() && reader.isWhitespace() && !reader.isCDATA())
                    break;
                current.notes += reader.text();
            }
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            if (inItems && depth == 2) {
                endOfText();
                m_items.append(Item());
            } else if (notes == InNotes && depth == 4) {
                notes = NotesDone;
            }
            break;
        default:
            break;
        }
    }
    if (!reader.hasError())
        return true;
    const QString line = parseErrorText(reader.errorString(), reader.lineNumber(), reader.columnNumber());
    setErrorString(line);
    emit message(line);
    m_items.clear();
    return false;
}

ThirdPartyReaderInfo DeliciousLibraryReader::readerInfo() const
{
    return deliciousLibrary();
}

QList<QHash<QString, QString>> DeliciousLibraryReader::readItems()
{
    QList<QHash<QString, QString>> items;
    for (const Item &item : qAsConst(m_items)) {
        QHash<QString, QString> read = readItem(item);
        if (!read.isEmpty())
            items.append(read);
    }
    return items;
}

QString DeliciousLibraryReader::thematicOf(const Item &item) const
{
    const QString kind = item.kind.toLower();
    const QString notes = item.notes.toLower().trimmed();
    const QString prefix = QStringLiteral("@%1").arg(QCoreApplication::applicationName());
    QString candidate;
    if (notes.startsWith(prefix, Qt::CaseInsensitive))
        candidate = notes.section(QLatin1Char(':'), 1, 1).section(QLatin1Char('/'), 0, 0).toLower();
    if (!candidate.isEmpty() && supportedThematics().contains(candidate))
        return candidate;
    static const QHash<QString, QString> byKind{{QStringLiteral("book"), QStringLiteral("book")},
                                                {QStringLiteral("music"), QStringLiteral("music")},
                                                {QStringLiteral("game"), QStringLiteral("videogame")},
                                                {QStringLiteral("movie"), QStringLiteral("video")}};
    return byKind.value(kind);
}

QHash<QString, QString> DeliciousLibraryReader::readItem(const Item &item)
{
    QHash<QString, QString> result;
    QString maskThematic;
    const QString mask = targetMask(thematicOf(item), true, &maskThematic);
    if (mask.isEmpty())
        return result;
    for (const auto &attribute : item.attributes)
        putSourceValue(result, mask, maskThematic, attribute.first, attribute.second);
    if (result.isEmpty())
        return result;
    putReaderEntry(result, mask, maskThematic, QStringLiteral("table"), mask);
    putReaderEntry(result, mask, maskThematic, QStringLiteral("source"), name());
    putReaderEntry(result, mask, maskThematic, QStringLiteral("dimensions"), dimensionsText(item));
    if (importImages())
        putReaderEntry(result, mask, maskThematic, QStringLiteral("image"), item.attribute(QStringLiteral("uuid")));
    return result;
}

QString DeliciousLibraryReader::fieldCodeFor(const QString &maskName, const QString &maskThematic,
                                             const QString &sourceField)
{
    static const QHash<QString, QString> codes{
        {QStringLiteral("artist"), QStringLiteral("artists")},
        {QStringLiteral("author"), QStringLiteral("authors")},
        {QStringLiteral("boxHeightInInches"), QStringLiteral("")},
        {QStringLiteral("boxLengthInInches"), QStringLiteral("")},
        {QStringLiteral("boxWeightInPounds"), QStringLiteral("")},
        {QStringLiteral("boxWidthInInches"), QStringLiteral("")},
        {QStringLiteral("conductor"), QStringLiteral("")},
        {QStringLiteral("currentValue"), QStringLiteral("cotation")},
        {QStringLiteral("developer"), QStringLiteral("")},
        {QStringLiteral("esrbrating"), QStringLiteral("")},
        {QStringLiteral("features"), QStringLiteral("")},
        {QStringLiteral("fullTitle"), QStringLiteral("")},
        {QStringLiteral("genre"), QStringLiteral("gender")},
        {QStringLiteral("hasExperienced"), QStringLiteral("")},
        {QStringLiteral("listened"), QStringLiteral("")},
        {QStringLiteral("mediacount"), QStringLiteral("cd_number")},
        {QStringLiteral("minutes"), QStringLiteral("duration")},
        {QStringLiteral("mpaarating"), QStringLiteral("")},
        {QStringLiteral("netrating"), QStringLiteral("")},
        {QStringLiteral("numberInSeries"), QStringLiteral("number")},
        {QStringLiteral("pages"), QStringLiteral("pages_number")},
        {QStringLiteral("platform"), QStringLiteral("console")},
        {QStringLiteral("played"), QStringLiteral("")},
        {QStringLiteral("players"), QStringLiteral("number_players")},
        {QStringLiteral("price"), QStringLiteral("buy_price")},
        {QStringLiteral("published"), QStringLiteral("publication_date")},
        {QStringLiteral("publisher"), QStringLiteral("editor")},
        {QStringLiteral("purchaseDate"), QStringLiteral("buy_date")},
        {QStringLiteral("rare"), QStringLiteral("")},
        {QStringLiteral("rating"), QStringLiteral("rank")},
        {QStringLiteral("read"), QStringLiteral("")},
        {QStringLiteral("signed"), QStringLiteral("dedicated")},
        {QStringLiteral("stars"), QStringLiteral("actors")},
        {QStringLiteral("theatricalDate"), QStringLiteral("theater_issue")},
        {QStringLiteral("title"), QStringLiteral("title")},
        {QStringLiteral("tracklisting"), QStringLiteral("tracks")},
        {QStringLiteral("upc"), QStringLiteral("eancode")},
        {QStringLiteral("used"), QStringLiteral("")},
        {QStringLiteral("uuid"), QStringLiteral("")},
        {QStringLiteral("watched"), QStringLiteral("")},
        {QStringLiteral("table"), QStringLiteral("table")},
        {QStringLiteral("dimensions"), QStringLiteral("dimensions")},
    };
    if (sourceField == QLatin1String("asin"))
        return reservedWebImportIdName();
    if (sourceField == QLatin1String("aspect"))
        return maskThematic == QLatin1String("video") ? QStringLiteral("media_type") : QStringLiteral("format");
    if (sourceField == QLatin1String("label"))
        return maskThematic == QLatin1String("music") ? QStringLiteral("label") : QStringLiteral("editor");
    if (sourceField == QLatin1String("language"))
        return maskThematic == QLatin1String("video") ? QStringLiteral("languages") : QStringLiteral("language");
    if (sourceField == QLatin1String("lastLookupTime"))
        return reservedDateLastModificationName();
    if (sourceField == QLatin1String("image"))
        return imageFieldName(maskName);
    if (sourceField == QLatin1String("source"))
        return reservedWebImportSourceName();
    return codes.value(sourceField);
}

QString DeliciousLibraryReader::imagePath(const QString &value) const
{
    if (value.isEmpty())
        return QString();
    return QStringLiteral("%1/Images/Plain Covers/%2.jpg").arg(QFileInfo(fileName()).absolutePath(), value);
}

QString DeliciousLibraryReader::imageFolder() const
{
    return QFileInfo(fileName()).absolutePath() + QStringLiteral("/Images/Plain Covers");
}

QString DeliciousLibraryReader::convertValue(const QString &maskName, const QString &, const QString &fieldCode,
                                             const QString &value)
{
    QString result;
    DBTableFieldData field;
    MaskLayoutItemData *item = nullptr;
    if (convertByItem(maskName, fieldCode, value, &result, &field, &item))
        return result;
    switch (field.type()) {
    case DBTableFieldData::Integer:
        // Ratings are out of five stars, a rank field's 0 to 100.
        return fieldCode == QLatin1String("rank") ? fiveStarRank(value) : toInt(value, 1.0);
    case DBTableFieldData::Real:
        return toDouble(value, 1.0);
    case DBTableFieldData::Text:
    case DBTableFieldData::TextTab:
        if (isMultivaluedText(item))
            return MaskLayoutFieldStringData::joinValues(splitLines(value));
        return QString(value).replace(QLatin1Char('\n'), QLatin1String(", "));
    case DBTableFieldData::Date:
        return dayNumberText(QDate::fromString(value, Qt::ISODate));
    case DBTableFieldData::DateTime:
        return secondsText(QDateTime::fromString(value, Qt::ISODate));
    case DBTableFieldData::Image:
        return confinedFile(imageFolder(), imagePath(value));
    case DBTableFieldData::Code8:
        return value;
    default:
        warnUnknownType(field.type(), value);
        return value;
    }
}

QString DeliciousLibraryReader::dimensionsText(const Item &item) const
{
    const QString weight = toDouble(item.attribute(QStringLiteral("boxWeightInPounds")), 1.0);
    const QString width = toDouble(item.attribute(QStringLiteral("boxWidthInInches")), 1.0);
    const QString height = toDouble(item.attribute(QStringLiteral("boxHeightInInches")), 1.0);
    const QString length = toDouble(item.attribute(QStringLiteral("boxLengthInInches")), 1.0);
    QString text;
    if (!width.isEmpty() || !height.isEmpty() || !length.isEmpty())
        text = QStringList{width, height, length}.join(QLatin1Char('x')) + QStringLiteral(" in");
    if (!weight.isEmpty() && weight != QLatin1String("0.00"))
        text += QStringLiteral(" (%1 lb)").arg(weight);
    return text;
}

QStringList DeliciousLibraryReader::splitLines(const QString &value)
{
    return value.split(QLatin1Char('\n'));
}
