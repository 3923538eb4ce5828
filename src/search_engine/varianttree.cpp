#include "varianttree.h"

#include "generalutil.h"
#include "xmlobjectmapping.h"

#include <QDir>
#include <QDomNamedNodeMap>
#include <QMultiMap>

namespace
{

using Map = QMap<QString, QVariant>;

bool isMapLike(const QVariant &value)
{
    return value.userType() == QMetaType::QVariantMap || value.userType() == QMetaType::QVariantHash;
}

// Runs between elements of a large tree; false stops the conversion at every level.
struct Turns {
    const std::function<bool()> *giveWay = nullptr;
    int visited = 0;
    bool stopped = false;
    bool goOn()
    {
        if (giveWay && !stopped && ++visited % 1024 == 0)
            stopped = !(*giveWay)();
        return !stopped;
    }
};

QMultiMap<QString, QVariant> convert(const QDomElement &element, int depth, Turns *turns)
{
    QMultiMap<QString, QVariant> map;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        map.insert(attribute.name(), attribute.value());
    }
    for (QDomNode node = element.firstChild(); !node.isNull() && turns->goOn(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QDomElement child = node.toElement();
        const QDomNode first = child.firstChild();
        // A CDATA section is a text node too.
        if (!first.isNull() && first.nextSibling().isNull() && first.isText()) {
            map.insert(child.tagName(), first.toText().data());
        } else if (!first.isNull() || child.hasAttributes()) {
            if (depth + 1 >= VariantTree::maxDepth)
                continue;
            map.insert(child.tagName(), QVariant(Map(convert(child, depth + 1, turns))));
        }
    }
    return map;
}

void walkList(const QList<QVariant> &list, const QStringList &keys, QList<QVariant> *out, int depth);

// Follows the first key and, while the following keys also exist in this map, each of them from here too.
void walkMap(const Map &map, const QStringList &keys, QList<QVariant> *out, int depth)
{
    if (depth >= VariantTree::maxDepth)
        return;
    for (int i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        auto it = map.constFind(key);
        if (it == map.constEnd())
            return;
        const bool last = i == keys.size() - 1;
        const QStringList rest = last ? QStringList() : keys.mid(i + 1);
        // Equal keys sit together, latest first.
        for (; it != map.constEnd() && it.key() == key; ++it) {
            const QVariant &value = it.value();
            if (last)
                out->append(value);
            else if (isMapLike(value))
                walkMap(value.toMap(), rest, out, depth + 1);
            else if (value.userType() == QMetaType::QVariantList)
                walkList(value.toList(), rest, out, depth + 1);
        }
    }
}

void walkList(const QList<QVariant> &list, const QStringList &keys, QList<QVariant> *out, int depth)
{
    if (depth >= VariantTree::maxDepth)
        return;
    for (const QVariant &item : list) {
        if (isMapLike(item))
            walkMap(item.toMap(), normalizedPath(keys).split(QLatin1Char('/')), out, depth + 1);
        else if (item.userType() == QMetaType::QVariantList)
            walkList(item.toList(), keys, out, depth + 1);
        else
            out->append(item);
    }
}

} // namespace

bool VariantTree::parseDocument(const QString &xml, QDomDocument *document, QString *errorText)
{
    return XmlObjectMapping::parseOutsideText(xml, document, errorText);
}

QMap<QString, QVariant> VariantTree::elementToVariantMap(const QDomElement &element)
{
    Turns none;
    return Map(convert(element, 0, &none));
}

bool VariantTree::elementToVariantMap(const QDomElement &element, QMap<QString, QVariant> *map,
                                      const std::function<bool()> &giveWay)
{
    Turns turns;
    turns.giveWay = &giveWay;
    *map = Map(convert(element, 0, &turns));
    return !turns.stopped;
}

void VariantTree::release(QDomDocument *document, const std::function<bool()> &giveWay)
{
    // Leaves first, last children first: each removal frees one node.
    QDomNode node = document->documentElement();
    for (int freed = 1; !node.isNull(); ++freed) {
        const QDomNode child = node.lastChild();
        if (!child.isNull()) {
            node = child;
            continue;
        }
        QDomNode parent = node.parentNode();
        if (parent.isNull() || parent.isDocument())
            break;
        parent.removeChild(node);
        node = parent;
        if (freed % 2048 == 0)
            giveWay();
    }
    *document = QDomDocument();
}

QList<QVariant> VariantTree::values(const QMap<QString, QVariant> &map, const QString &path)
{
    QList<QVariant> out;
    walkMap(map, normalizedPath(path).split(QLatin1Char('/')), &out, 0);
    return out;
}

QString VariantTree::dumpVariant(const QVariant &value, int depth)
{
    const QString indent(depth, QLatin1Char('\t'));
    if (depth >= maxDepth)
        return QString();
    QString text;
    if (isMapLike(value)) {
        const Map map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            text += indent + it.key() + QLatin1Char('\n') + dumpVariant(it.value(), depth + 1);
    } else if (value.userType() == QMetaType::QVariantList) {
        text += indent + QStringLiteral("#list\n");
        const QList<QVariant> list = value.toList();
        for (const QVariant &item : list)
            text += dumpVariant(item, depth + 1);
    } else {
        text += indent + value.toString() + QLatin1Char('\n');
    }
    return text;
}

QMap<QString, QVariant> elementToVariantMap(const QDomElement &element)
{
    return VariantTree::elementToVariantMap(element);
}

QString normalizedPath(const QString &path)
{
    QString text = path;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(text);
}

QString normalizedPath(const QStringList &keys)
{
    return normalizedPath(keys.join(QLatin1Char('/')));
}

QString repairDoubleEncoding(const QString &text)
{
    return GeneralUtil::looksDoubleEncoded(text) ? GeneralUtil::repairUtf8(text) : text;
}

QString dumpResults(const AbstractSearchResult::List &results)
{
    QString text;
    for (const AbstractSearchResult &result : results)
        text += result.dump() + QStringLiteral("------------------\n");
    return text;
}
