#include "xpediareader.h"

#include "dbrecordsnapshot.h"
#include "masklayoutfieldstringdata.h"
#include "thirdpartyreadersregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

THIRD_PARTY_READER_REGISTER(XPediaReader)

namespace
{

QString infoFile(const QString &path)
{
    return QFileInfo(path).isDir() ? path + QStringLiteral("/info.xml") : path;
}

const ThirdPartyReaderInfo &pediaBundles()
{
    static const ThirdPartyReaderInfo info{
        1,
        QStringLiteral("X Pedia"),
        QIcon(QStringLiteral(":/3rdparty-import/xpedia.png")),
        QString::fromUtf8(
            "Ce plugin vous permet d'importer des exportations en provenance des logiciels xPedia (Bookpedia, "
            "CDPedia…).<br /><br />Vous devez sélectionner une exportation de votre collection xPedia (au format "
            "*.bookpedia, *.cdpedia, *.dvdpedia, *.gamepedia), ou le fichier \"info.xml\".<br /><br />Si vous "
            "importez une collection Bookpedia, vous pouvez configurer la thématique dans laquelle va aller un livre "
            "ou une bande dessinée (pour les différencier) en ajoutant une annotation spéciale (ex : "
            "@tarvisk:thematique) dans le champs \"Comments\" de Bookpedia avant d'exporter votre collection.<br "
            "/><br />Annotations supportés :<br />@tarvisk:book, permettra à l'élément d'être considéré comme un "
            "livre.<br />@tarvisk:comics, permettra à l'élément d'être considéré comme une bande dessinée."),
        QStringLiteral(
            "This plugin allow you to import Xpedia collection exports.<br /><br />You have to select a bundle "
            "(*.bookpedia, *.cdpedia, *.dvdpedia, *.gamepedia), or the \"info.xml\" file inside a bundle.<br /><br "
            "/>If you import a Bookpedia collection, you can customize in which thematic will go a book or a comic "
            "book (to make the difference) by adding a custom content (@tarvisk:thematic) in the \"Comments\" field "
            "before exporting.<br /><br />Handled tags:<br />@tarvisk:book, will allow the item to be handled as a "
            "book.<br />@tarvisk:comics, will allow the item to be handled as a Comics book instead of a simple "
            "book."),
        {QStringLiteral("book"), QStringLiteral("comics"), QStringLiteral("music"), QStringLiteral("video"),
         QStringLiteral("videogame")}};
    return info;
}

} // namespace

XPediaReader::XPediaReader(QObject *parent) : ThirdPartyReaderInterface(parent)
{
    ThirdPartyReadersRegistry::registerReaderClass(this);
}

XPediaReader::~XPediaReader() = default;

bool XPediaReader::canRead(const QString &fileName) const
{
    return QFile::exists(infoFile(fileName));
}

bool XPediaReader::setFileName(const QString &fileName)
{
    const QString path = infoFile(fileName);
    bool read = false;
    if (ThirdPartyReaderInterface::setFileName(path)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            QString error;
            qint64 line = 0;
            qint64 column = 0;
            // Checked by a stream first: the tree of a document nested far too deep would take
            // the stack with it.
            if (checkXml(bytes, &error, &line, &column)) {
                int domLine = 0;
                int domColumn = 0;
                read = m_document.setContent(bytes, false, &error, &domLine, &domColumn);
                line = domLine;
                column = domColumn;
            }
            if (!read) {
                const QString text = parseErrorText(error, line, column);
                setErrorString(text);
                emit message(text);
            }
        }
    }
    if (!read) {
        clearFileName();
        m_document.clear();
    }
    return read;
}

ThirdPartyReaderInfo XPediaReader::readerInfo() const
{
    return pediaBundles();
}

QString XPediaReader::firstChildText(const QDomElement &element)
{
    const QDomNode first = element.firstChild();
    return first.isText() ? first.toText().data() : QString(QLatin1String(""));
}

QString XPediaReader::valueText(const QString &key, const QDomElement &value)
{
    const QString tag = value.tagName().toLower();
    if (tag == QLatin1String("true"))
        return QStringLiteral("1");
    if (tag == QLatin1String("false"))
        return QStringLiteral("0");
    if (tag != QLatin1String("array"))
        return firstChildText(value);
    QStringList parts;
    const QDomNodeList children = value.childNodes();
    if (key.toLower() == QLatin1String("tracks")) {
        for (int i = 0; i < children.count(); ++i) {
            const QDomNodeList track = children.at(i).childNodes();
            for (int k = 0; k < track.count(); k += 2) {
                const QDomElement name = track.at(k).toElement();
                if (name.text().toLower() == QLatin1String("name")) {
                    parts.append(firstChildText(track.at(k + 1).toElement()));
                    break;
                }
            }
        }
        return parts.join(separator());
    }
    if (children.count() > 0 && children.at(0).toElement().tagName().toLower() == QLatin1String("dict"))
        return QStringLiteral("");
    for (int i = 0; i < children.count(); ++i) {
        const QDomElement child = children.at(i).toElement();
        const QString childTag = child.tagName().toLower();
        if (childTag == QLatin1String("true"))
            parts.append(QStringLiteral("1"));
        else if (childTag == QLatin1String("false"))
            parts.append(QStringLiteral("0"));
        else
            parts.append(firstChildText(child));
    }
    return parts.join(separator());
}

QList<QPair<QString, QString>> XPediaReader::pairs(const QDomElement &dictionary)
{
    QList<QPair<QString, QString>> list;
    const QDomNodeList children = dictionary.childNodes();
    for (int i = 0; i < children.count(); i += 2) {
        const QString key = children.at(i).toElement().text();
        list.append(qMakePair(key, valueText(key, children.at(i + 1).toElement())));
    }
    return list;
}

QList<QHash<QString, QString>> XPediaReader::readItems()
{
    QList<QHash<QString, QString>> items;
    const QDomElement collection = m_document.documentElement().firstChildElement(QStringLiteral("dict"));
    const QDomNodeList children = collection.childNodes();
    for (int i = 0; i < children.count(); i += 2) {
        const QDomElement key = children.at(i).toElement();
        if (key.tagName().toLower() != QLatin1String("key"))
            continue;
        bool ok = false;
        const int number = key.text().toInt(&ok);
        QHash<QString, QString> item = readItem(children.at(i + 1).toElement(), ok ? number : 0);
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

QString XPediaReader::commentsOf(const QDomElement &item) const
{
    const QDomNodeList children = item.childNodes();
    for (int i = 0; i < children.count(); i += 2) {
        const QString key = children.at(i).toElement().text();
        if (key.toLower() == QLatin1String("comments"))
            return valueText(key, children.at(i + 1).toElement()).trimmed().toLower();
    }
    return QString();
}

QString XPediaReader::thematicOf(const QDomElement &item) const
{
    const QString comments = commentsOf(item);
    const QString prefix = QStringLiteral("@%1").arg(QCoreApplication::applicationName());
    QString tag;
    if (comments.startsWith(prefix, Qt::CaseInsensitive))
        tag = comments.section(QLatin1Char(':'), 1, 1).section(QLatin1Char('/'), 0, 0).toLower();
    if (!tag.isEmpty() && supportedThematics().contains(tag))
        return tag;
    QString folder = QFileInfo(QFileInfo(fileName()).absolutePath()).canonicalFilePath();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString kind = folder.mid(folder.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    static const QHash<QString, QString> byKind{{QStringLiteral("bookpedia"), QStringLiteral("book")},
                                                {QStringLiteral("cdpedia"), QStringLiteral("music")},
                                                {QStringLiteral("dvdpedia"), QStringLiteral("video")},
                                                {QStringLiteral("gamepedia"), QStringLiteral("videogame")}};
    return folder.contains(QLatin1Char('.')) ? byKind.value(kind) : QString();
}

QHash<QString, QString> XPediaReader::readItem(const QDomElement &item, int number)
{
    QHash<QString, QString> result;
    QString maskThematic;
    const QString mask = targetMask(thematicOf(item), true, &maskThematic);
    if (mask.isEmpty())
        return result;
    for (const auto &pair : pairs(item))
        putSourceValue(result, mask, maskThematic, pair.first, pair.second);
    if (result.isEmpty())
        return result;
    putReaderEntry(result, mask, maskThematic, QStringLiteral("table"), mask);
    putReaderEntry(result, mask, maskThematic, QStringLiteral("source"), name());
    if (importImages())
        putReaderEntry(result, mask, maskThematic, QStringLiteral("image"), QString::number(number));
    return result;
}

QString XPediaReader::fieldCodeFor(const QString &maskName, const QString &maskThematic, const QString &sourceField)
{
    static const QHash<QString, QString> codes{
        {QStringLiteral("artist"), QStringLiteral("artists")},
        {QStringLiteral("aspectratio"), QStringLiteral("ratio")},
        {QStringLiteral("author"), QStringLiteral("authors")},
        {QStringLiteral("children"), QStringLiteral("pegi_code")},
        {QStringLiteral("dimensions"), QStringLiteral("dimensions")},
        {QStringLiteral("director"), QStringLiteral("directors")},
        {QStringLiteral("discs"), QStringLiteral("cd_number")},
        {QStringLiteral("duration"), QStringLiteral("duration")},
        {QStringLiteral("format"), QStringLiteral("format")},
        {QStringLiteral("genre"), QStringLiteral("genre")},
        {QStringLiteral("isbn"), QStringLiteral("eancode")},
        {QStringLiteral("price"), QStringLiteral("buy_price")},
        {QStringLiteral("locale"), QStringLiteral("country")},
        {QStringLiteral("media"), QStringLiteral("media_type")},
        {QStringLiteral("myrating"), QStringLiteral("rank")},
        {QStringLiteral("pages"), QStringLiteral("pages_number")},
        {QStringLiteral("platform"), QStringLiteral("console")},
        {QStringLiteral("producer"), QStringLiteral("producer")},
        {QStringLiteral("publisher"), QStringLiteral("editor")},
        {QStringLiteral("rated"), QStringLiteral("pegi_code")},
        {QStringLiteral("region"), QStringLiteral("zone")},
        {QStringLiteral("releasedate"), QStringLiteral("publication_date")},
        {QStringLiteral("series"), QStringLiteral("serie")},
        {QStringLiteral("signed"), QStringLiteral("dedicated")},
        {QStringLiteral("tracks"), QStringLiteral("tracks")},
        {QStringLiteral("sound"), QStringLiteral("sound_type")},
        {QStringLiteral("starring"), QStringLiteral("actors")},
        {QStringLiteral("studio"), QStringLiteral("studio")},
        {QStringLiteral("subtitles"), QStringLiteral("subtitles")},
        {QStringLiteral("summary"), QStringLiteral("others_details")},
        {QStringLiteral("theatrical"), QStringLiteral("theater_issue")},
        {QStringLiteral("title"), QStringLiteral("title")},
        {QStringLiteral("upc"), QStringLiteral("ean")},
        {QStringLiteral("videoformat"), QStringLiteral("format")},
        {QStringLiteral("writer"), QStringLiteral("story")},
        {QStringLiteral("table"), QStringLiteral("table")},
    };
    const QString key = sourceField.toLower();
    if (key == QLatin1String("asin"))
        return reservedWebImportIdName();
    if (key == QLatin1String("comments"))
        return textTabColumnForThematic(1, maskThematic);
    if (key == QLatin1String("dateadded"))
        return reservedDateCreationName();
    if (key == QLatin1String("dateedited"))
        return reservedDateLastModificationName();
    if (key == QLatin1String("label"))
        return maskThematic == QLatin1String("music") ? QStringLiteral("label") : QStringLiteral("editor");
    if (key == QLatin1String("language"))
        return maskThematic == QLatin1String("video") || maskThematic == QLatin1String("videogame")
                   ? QStringLiteral("languages")
                   : QStringLiteral("language");
    if (key == QLatin1String("subjects"))
        return textTabColumnForThematic(0, maskThematic);
    if (key == QLatin1String("image"))
        return imageFieldName(maskName);
    if (key == QLatin1String("source"))
        return reservedWebImportSourceName();
    // The other keys of the exports ("artists", "completed", "dewey"...) are not imported.
    return codes.value(key, QStringLiteral(""));
}

QString XPediaReader::imagePath(const QString &value) const
{
    if (value.isEmpty())
        return QStringLiteral("");
    return QStringLiteral("%1/Covers/%2.jpg").arg(QFileInfo(fileName()).absolutePath(), value);
}

QString XPediaReader::imageFolder() const
{
    return QFileInfo(fileName()).absolutePath() + QStringLiteral("/Covers");
}

QString XPediaReader::convertValue(const QString &maskName, const QString &sourceField, const QString &fieldCode,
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
        if (isMultivaluedText(item)) {
            QString text = value;
            const QString key = sourceField.toLower();
            // A comma also parts an artist, a genre or a label from the next.
            if (key == QLatin1String("artist") || key == QLatin1String("genre") || key == QLatin1String("label"))
                text.replace(QLatin1Char(','), separator());
            return MaskLayoutFieldStringData::joinValues(text.split(separator()));
        }
        return QString(value).replace(QLatin1Char('\n'), QLatin1String(", "));
    case DBTableFieldData::Date:
        return dayNumberText(QDate::fromString(value.left(10), QStringLiteral("yyyy-MM-dd")));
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
