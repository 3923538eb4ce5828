#include "websynchrolist.h"

#include "filesystemutil.h"

#include <QDir>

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

bool WebSynchroList::isSafeKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    const QVector<QStringRef> parts = key.splitRef(QLatin1Char('/'));
    for (const QStringRef &part : parts) {
        if (!FileSystemUtil::isPathComponent(part.toString()))
            return false;
    }
    return true;
}

void WebSynchroList::loadFrom(const QString &folder, const QString &fileName)
{
    clear();
    const QString path = folder + fileName;
    if (!QFileInfo::exists(path))
        return;
    QString error;
    if (!loadFromFile(path, QString(), &error)) {
        clear();
        qWarning("The list \"%s\" does not read (%s): it counts as empty.", qPrintable(path), qPrintable(error));
        return;
    }
    QVector<WebSynchroListItem> &items = m_items.vector;
    int dropped = 0;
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
    QString error;
    if (!saveToFile(folder + fileName, QString(), &error))
        qWarning("The list \"%s\" could not be written (%s).", qPrintable(folder + fileName), qPrintable(error));
}

QMap<QString, QString> WebSynchroList::toMap() const
{
    QMap<QString, QString> map;
    for (const WebSynchroListItem &item : m_items.vector)
        map.insert(item.key, item.id);
    return map;
}

void WebSynchroList::compare(const WebSynchroList &other, QStringList &updated, QStringList &removed) const
{
    // Of a key listed twice, the later signature counts, as in toMap().
    QHash<QString, QString> theirs;
    theirs.reserve(other.m_items.vector.size());
    for (const WebSynchroListItem &item : other.m_items.vector)
        theirs.insert(item.key, item.id);
    for (const WebSynchroListItem &item : m_items.vector) {
        const auto it = theirs.constFind(item.key);
        if (it == theirs.constEnd() || it.value() != item.id)
            updated.append(item.key);
    }
    for (const WebSynchroListItem &item : other.m_items.vector) {
        if (!m_firstIndex.contains(item.key))
            removed.append(item.key);
    }
}

void WebSynchroList::appendItem(const QString &key, const QString &id)
{
    m_firstIndex.insert(key, m_firstIndex.value(key, m_items.vector.size()));
    m_items.vector.append(WebSynchroListItem(key, id));
}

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
