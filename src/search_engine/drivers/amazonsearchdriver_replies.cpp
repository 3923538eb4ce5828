// The Amazon driver's replies: each item element becomes a tree of maps, lists and texts (the
// item data the field paths address), and the reply becomes the rows with their display keys.
#include "amazonsearchdriver.h"

#include "slicedxmlreader.h"
#include "varianttree.h"

#include <QDomDocument>
#include <QPointer>
#include <QRegularExpression>

#include <functional>

namespace
{

// The first direct child named exactly so; a null node when there is none.
QDomNode namedChild(const QDomNode &node, const QString &name)
{
    return node.namedItem(name);
}

// The data of the node's first child when that is a text or a CDATA section, else empty.
QString textOf(const QDomNode &node)
{
    const QDomNode first = node.firstChild();
    return first.isText() ? first.nodeValue() : QString();
}

bool named(const QString &name, const QString &expected)
{
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

// A leaf's name as stored: ratings all go under "PEGI", discs count as items.
QString renamedLeaf(QString name)
{
    name.replace(QLatin1String("NumberOfDiscs"), QLatin1String("NumberOfItems"));
    name.replace(QLatin1String("ReadingLevel"), QLatin1String("PEGI"));
    name.replace(QLatin1String("AudienceRating"), QLatin1String("PEGI"));
    name.replace(QLatin1String("ESRBAgeRating"), QLatin1String("PEGI"));
    name.replace(QLatin1String("CEROAgeRating"), QLatin1String("PEGI"));
    return name;
}

// The first element of that name in document order, case-sensitively. A walk over a large
// reply lets the event loop run (giveWay); stopped, it finds nothing and clears *going.
QDomElement firstElement(const QDomNode &root, const QString &name, const std::function<bool()> &giveWay, bool *going)
{
    QDomNode node = root.firstChild();
    for (int visited = 1; !node.isNull(); ++visited) {
        if (visited % 4096 == 0 && !giveWay()) {
            *going = false;
            return QDomElement();
        }
        if (node.isElement() && node.nodeName() == name)
            return node.toElement();
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        // Up to the first ancestor with a next sibling, never past the root.
        while (node.nextSibling().isNull()) {
            node = node.parentNode();
            if (node.isNull() || node == root)
                return QDomElement();
        }
        node = node.nextSibling();
    }
    return QDomElement();
}

} // namespace

QString AmazonSearchDriver::browseNodeName(const QString &name)
{
    // "\s" is QRegExp's: U+00A0 is white space too.
    static const QRegularExpression parenthesised(QStringLiteral("\\s?\\([^)]+\\)"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    // Whole names, each rule on the result of the one before: "Fassung" ends as "Regions".
    static const QList<QPair<QString, QString>> rules{
        {QStringLiteral("Subjects"), QStringLiteral("Genres")},
        {QStringLiteral("Styles"), QStringLiteral("Genres")},
        {QStringLiteral("World Music"), QStringLiteral("Regions")},
        {QStringLiteral("Characters & Series"), QStringLiteral("Serie")},
        {QStringLiteral("Categories"), QStringLiteral("Genres")},
        {QStringLiteral("PEGI Rating"), QStringLiteral("PEGI")},
        {QStringLiteral("Book Characters"), QStringLiteral("Serie")},
        {QStringLiteral("By Series"), QStringLiteral("Serie")},
        {QStringLiteral("International"), QStringLiteral("Regions")},
        {QStringLiteral("ジャンル別"), QStringLiteral("Genres")},
        {QStringLiteral("シリーズ・キャラクター別"), QStringLiteral("Serie")},
        {QStringLiteral("Kategorien"), QStringLiteral("Genres")},
        {QStringLiteral("Fassung"), QStringLiteral("Version")},
        {QStringLiteral("USK-Einstufung"), QStringLiteral("PEGI")},
        {QStringLiteral("Produktionsländer"), QStringLiteral("Regions")},
        {QStringLiteral("Version"), QStringLiteral("Regions")},
        {QStringLiteral("Classification PEGI"), QStringLiteral("PEGI")},
        {QStringLiteral("Thèmes"), QStringLiteral("Genres")},
        {QStringLiteral("Les séries de A à Z"), QStringLiteral("Serie")},
        {QStringLiteral("Séries de A à Z"), QStringLiteral("Serie")},
    };
    QString result = name;
    result.remove(parenthesised);
    for (const auto &rule : rules) {
        if (result == rule.first)
            result = rule.second;
    }
    return result;
}

void AmazonSearchDriver::parseItemNode(QVariantMap &data, const QDomNode &node) const
{
    MultiMap multi(data);
    m_walkStopped = false;
    parseNode(multi, node);
    data = multi;
}

// Element names become keys, as written; repeated elements stay side by side, the later first.
// Only "ItemLinks", "Creator" and the "PEGI" of "ItemAttributes" replace a value.
bool AmazonSearchDriver::walkGoesOn() const
{
    if (!m_walkStopped && ++m_walked % 1024 == 0)
        m_walkStopped = !const_cast<AmazonSearchDriver *>(this)->giveWay();
    return !m_walkStopped;
}

void AmazonSearchDriver::parseNode(MultiMap &data, const QDomNode &node) const
{
    for (QDomNode child = node.firstChild(); !child.isNull() && walkGoesOn(); child = child.nextSibling()) {
        const QString name = child.nodeName();
        if (named(name, QStringLiteral("ItemLinks"))) {
            QVariantMap links;
            for (QDomNode link = child.firstChild(); !link.isNull() && walkGoesOn(); link = link.nextSibling())
                links.insert(textOf(namedChild(link, QStringLiteral("Description"))),
                             textOf(namedChild(link, QStringLiteral("URL"))));
            data.insert(name, links);
        } else if (named(name, QStringLiteral("ImageSets"))) {
            for (QDomNode set = child.firstChild(); !set.isNull() && walkGoesOn(); set = set.nextSibling()) {
                MultiMap images;
                parseNode(images, set);
                data.insert(set.nodeName(), QVariantMap(images));
            }
        } else if (named(name, QStringLiteral("EANList"))) {
            QVariantList codes;
            for (QDomNode code = child.firstChild(); !code.isNull() && walkGoesOn(); code = code.nextSibling())
                codes << textOf(code);
            data.insert(name, codes);
        } else if (named(name, QStringLiteral("Languages"))) {
            // Languages by type ("Original Language"...) in the map being filled.
            for (QDomNode language = child.firstChild(); !language.isNull() && walkGoesOn();
                 language = language.nextSibling()) {
                const QString languageName = textOf(namedChild(language, QStringLiteral("Name")));
                const QString type = textOf(namedChild(language, QStringLiteral("Type")));
                const QString format = textOf(namedChild(language, QStringLiteral("AudioFormat")));
                if (!languageName.isEmpty() && !type.isEmpty())
                    data.insert(type, languageName);
                if (!format.isEmpty())
                    data.insert(QStringLiteral("AudioFormat"), format);
            }
        } else if (named(name, QStringLiteral("Tracks"))) {
            QVariantList lines;
            const QDomNode firstDisc = child.firstChild();
            const bool severalDiscs = !firstDisc.isNull() && !firstDisc.nextSibling().isNull();
            for (QDomNode disc = firstDisc; !disc.isNull() && walkGoesOn(); disc = disc.nextSibling()) {
                const QString prefix =
                    severalDiscs ? QStringLiteral("CD%1 - ").arg(disc.toElement().attribute(QStringLiteral("Number")))
                                 : QString();
                for (QDomNode track = disc.firstChild(); !track.isNull() && walkGoesOn(); track = track.nextSibling())
                    lines << repairDoubleEncoding(prefix + track.toElement().attribute(QStringLiteral("Number")) +
                                                  QStringLiteral(". ") + textOf(track));
            }
            if (!lines.isEmpty())
                data.insert(name, lines);
        } else if (named(name, QStringLiteral("BrowseNodes"))) {
            parseBrowseNodes(data, child);
        } else {
            const QDomNode first = child.firstChild();
            if (!first.isNull() && first.nextSibling().isNull() && first.isText()) {
                const QString key = renamedLeaf(name);
                // Editorial reviews are the texts that come encoded twice.
                const QString text = named(name, QStringLiteral("Content")) ? repairDoubleEncoding(first.nodeValue())
                                                                            : first.nodeValue();
                if (named(key, QStringLiteral("creator"))) {
                    // One name per role, the reply's last.
                    QVariantMap creators = data.value(QStringLiteral("Creator")).toMap();
                    creators.insert(child.toElement().attribute(QStringLiteral("Role")), text);
                    data.replace(QStringLiteral("Creator"), creators);
                } else {
                    data.insert(key, text);
                }
            } else {
                // An empty element gives an empty map.
                MultiMap children;
                parseNode(children, child);
                data.insert(name, QVariantMap(children));
            }
        }
    }
}

// Each browse node becomes one category: its path runs from the node to the root of its tree,
// named by the rules; the first category the path holds decides, else the parent's name.
void AmazonSearchDriver::parseBrowseNodes(MultiMap &data, const QDomNode &element) const
{
    MultiMap categories;
    for (QDomNode node = element.firstChild(); !node.isNull() && walkGoesOn(); node = node.nextSibling()) {
        QStringList path;
        for (QDomNode n = node; !n.isNull();
             n = namedChild(namedChild(n, QStringLiteral("Ancestors")), QStringLiteral("BrowseNode")))
            path << browseNodeName(textOf(namedChild(n, QStringLiteral("Name"))));
        auto holds = [&path](const QString &category) { return path.contains(category, Qt::CaseInsensitive); };
        QString key;
        QString value;
        if (holds(QStringLiteral("Regions"))) {
            key = QStringLiteral("Regions");
            value = path.takeFirst();
        } else if (holds(QStringLiteral("Serie"))) {
            key = QStringLiteral("Serie");
            value = path.takeFirst();
        } else if (holds(QStringLiteral("Genres"))) {
            key = QStringLiteral("Genres");
            value = path.takeFirst();
            if (named(value, QStringLiteral("General AAS")) && path.size() >= 2)
                value = path.takeFirst();
            if (named(value, QStringLiteral("Littérature")) && path.size() >= 2)
                value = path.takeFirst();
            if (named(value, QStringLiteral("Genres")))
                continue;
        } else if (holds(QStringLiteral("PEGI"))) {
            key = QStringLiteral("PEGI");
            value = path.takeFirst();
        } else if (holds(QStringLiteral("Version"))) {
            key = QStringLiteral("Version");
            value = path.takeFirst();
        } else {
            key = path.value(1);
            value = path.value(0);
        }
        if (key.isEmpty() || value.isEmpty())
            continue;
        if (named(key, QStringLiteral("PEGI"))) {
            // The rating goes with the item's attributes, replacing the one seen last.
            MultiMap attributes(data.value(QStringLiteral("ItemAttributes")).toMap());
            attributes.replace(QStringLiteral("PEGI"), value);
            data.replace(QStringLiteral("ItemAttributes"), QVariantMap(attributes));
        } else {
            categories.insert(key, value);
        }
    }
    data.insert(element.nodeName(), QVariantMap(categories));
}

QString AmazonSearchDriver::categoryThematic(const QString &category)
{
    static const QMap<QString, QString> thematics{
        {QStringLiteral("Book"), QStringLiteral("book")},
        {QStringLiteral("Books"), QStringLiteral("book")},
        {QStringLiteral("ForeignBooks"), QStringLiteral("book")},
        {QStringLiteral("Classical"), QStringLiteral("music")},
        {QStringLiteral("DigitalMusic"), QStringLiteral("music")},
        {QStringLiteral("MP3Downloads"), QStringLiteral("music")},
        {QStringLiteral("Music"), QStringLiteral("music")},
        {QStringLiteral("MusicalInstruments"), QStringLiteral("music")},
        {QStringLiteral("DVD"), QStringLiteral("video")},
        {QStringLiteral("VHS"), QStringLiteral("video")},
        {QStringLiteral("Video"), QStringLiteral("video")},
        {QStringLiteral("Video Games"), QStringLiteral("videogame")},
        {QStringLiteral("VideoGames"), QStringLiteral("videogame")},
        {QStringLiteral("SoftwareVideoGames"), QStringLiteral("videogame")},
        {QStringLiteral("Magazines"), QStringLiteral("pop_collectible")},
        {QStringLiteral("Toys"), QStringLiteral("pop_collectible")},
    };
    return thematics.value(category);
}

AbstractSearchResult::List AmazonSearchDriver::parseReply(const QString &reply, const Query &query)
{
    // Bounded parse (depth, entities), element names as written, prefixes included; a large
    // reply a slice at a time, each item turned into its row as it ends. A stop, or this
    // driver deleted meanwhile: nothing more of it.
    const QPointer<AmazonSearchDriver> alive(this);
    const auto turn = [alive] { return alive && alive->giveWay(); };
    const QString thematic = query.value(ThematicKey).toString();
    AbstractSearchResult::List results;
    m_walkStopped = false;
    // The items are the "Item" children of the first "Items" element in document order.
    QStringList itemsPath;
    bool itemsClosed = false;
    const auto isItem = [&itemsPath, &itemsClosed](const QStringList &path) {
        if (itemsPath.isEmpty()) {
            if (path.last() == QLatin1String("Items"))
                itemsPath = path;
            return false;
        }
        // Any element that is not within that first one comes after it.
        if (path.size() <= itemsPath.size() || path.mid(0, itemsPath.size()) != itemsPath)
            itemsClosed = true;
        return !itemsClosed && path.size() == itemsPath.size() + 1 && named(path.last(), QStringLiteral("Item"));
    };
    const auto onItem = [this, &alive, &results, &thematic](const QDomElement &node) {
        if (!alive)
            return false;
        MultiMap data;
        parseNode(data, node);
        if (m_walkStopped)
            return false;
        // A value found in the map under another element; none when that is no map.
        auto under = [&data](const QString &outer, const QString &key) {
            const QVariant map = data.value(outer);
            return map.userType() == QMetaType::QVariantMap ? map.toMap().value(key) : QVariant();
        };
        const QString attributes = QStringLiteral("ItemAttributes");
        data.replace(QStringLiteral("#BackendType"), QString::number(type()));
        data.replace(QStringLiteral("#Group"),
                     thematic.isEmpty() ? categoryThematic(under(attributes, QStringLiteral("ProductGroup")).toString())
                                        : thematic);
        data.replace(QStringLiteral("#Id"), data.value(QStringLiteral("ASIN")));
        data.replace(QStringLiteral("#Title"), under(attributes, QStringLiteral("Title")));
        data.replace(
            QStringLiteral("#PixmapURL"),
            QUrl::fromPercentEncoding(under(QStringLiteral("LargeImage"), QStringLiteral("URL")).toString().toUtf8()));
        data.replace(QStringLiteral("#From"), under(attributes, QStringLiteral("Author")));
        data.replace(QStringLiteral("#Date"), under(attributes, QStringLiteral("PublicationDate")));
        data.replace(QStringLiteral("#MoreInfosURL"),
                     QUrl::fromPercentEncoding(data.value(QStringLiteral("DetailPageURL")).toString().toUtf8()));
        data.replace(QStringLiteral("#Serie"), under(QStringLiteral("BrowseNodes"), QStringLiteral("Serie")));
        data.replace(QStringLiteral("#Edition"), under(attributes, QStringLiteral("Edition")));
        data.replace(QStringLiteral("#FullData"), true);
        if (data.value(QStringLiteral("#From")).toString().isEmpty())
            data.replace(QStringLiteral("#From"), under(attributes, QStringLiteral("Publisher")));
        if (data.value(QStringLiteral("#Date")).toString().isEmpty())
            data.replace(QStringLiteral("#Date"), under(attributes, QStringLiteral("ReleaseDate")));
        results << AbstractSearchResult(thematic, QVariantMap(data));
        return giveWay();
    };
    VariantTree::ReleasedDocument held(turn);
    QDomDocument &document = held.document;
    if (!SlicedXmlReader::readItems(reply, &document, nullptr, isItem, onItem, turn) || !alive)
        return AbstractSearchResult::List();
    // The service's refusal, wherever it lies out of the items: no rows.
    bool going = true;
    const QDomElement message = firstElement(document, QStringLiteral("Errors"), turn, &going)
                                    .firstChildElement(QStringLiteral("Error"))
                                    .firstChildElement(QStringLiteral("Message"));
    if (!going)
        return AbstractSearchResult::List();
    if (!message.isNull()) {
        const QString text = message.text();
        if (!text.isEmpty())
            emit error(text);
        handleSearchError(reply);
        return AbstractSearchResult::List();
    }
    const QDomElement items = firstElement(document, QStringLiteral("Items"), turn, &going);
    if (!going)
        return AbstractSearchResult::List();
    for (QDomNode node = items.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (named(node.nodeName(), QStringLiteral("totalpages")))
            setPageCount(node.firstChild().nodeValue().toInt(nullptr, 10));
    }
    return results;
}
