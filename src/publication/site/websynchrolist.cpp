#include "websynchrolist.h"

#include "filesystemutil.h"

#include <QDir>

WebSynchroList::WebSynchroList(const WebSynchroList &other) : XmlObjectMapping(other), m_items(other.m_items) {}

WebSynchroList &WebSynchroList::operator=(const WebSynchroList &other)
{
    XmlObjectMapping::operator=(other);
    m_items = other.m_items;
    return *this;
}

void WebSynchroList::mapFields(XmlObjectMappingContext &context)
{
    mapObject(context, QStringLiteral("items"), &m_items);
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
    if (dropped)
        qWarning("The list \"%s\" named %d files outside its folder; they were left out.", qPrintable(path), dropped);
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
    const QMap<QString, QString> mine = toMap();
    const QMap<QString, QString> theirs = other.toMap();
    for (const WebSynchroListItem &item : m_items.vector) {
        const auto it = theirs.constFind(item.key);
        if (it == theirs.constEnd() || it.value() != item.id)
            updated.append(item.key);
    }
    for (const WebSynchroListItem &item : other.m_items.vector) {
        if (!mine.contains(item.key))
            removed.append(item.key);
    }
}

int WebSynchroList::indexOf(const QString &key) const
{
    const QVector<WebSynchroListItem> &items = m_items.vector;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).key == key)
            return i;
    }
    return -1;
}

void WebSynchroList::appendItem(const QString &key, const QString &id)
{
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
    if (index >= 0)
        m_items.vector.remove(index);
}

WebSynchroListItem WebSynchroList::item(const QString &key) const
{
    const int index = indexOf(key);
    return index < 0 ? WebSynchroListItem() : m_items.vector.at(index);
}
