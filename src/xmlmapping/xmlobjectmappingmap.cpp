#include "xmlobjectmappingmap.h"

#include <QMap>
#include <QSet>

XmlObjectMappingMap::XmlObjectMappingMap(QObject *parent) : XmlObjectMapping(parent)
{
    m_values.setAutoDelete(true);
}

XmlObjectMappingMap::~XmlObjectMappingMap() = default;

XmlObjectMapping *XmlObjectMappingMap::value(const QString &key) const
{
    const int index = m_keys.indexOf(key);
    if (index < 0 || index >= m_values.items.size())
        return nullptr;
    return m_values.items.at(index);
}

void XmlObjectMappingMap::deleteUnlessHeld(XmlObjectMapping *value, const XmlObjectMapping *keep)
{
    if (value && value != keep && !m_values.items.contains(value))
        delete value;
}

void XmlObjectMappingMap::insert(const QString &key, XmlObjectMapping *object)
{
    if (object)
        object->setParent(this);
    const int index = m_keys.indexOf(key);
    if (index >= 0) {
        m_keys.removeAt(index);
        XmlObjectMapping *old = index < m_values.items.size() ? m_values.items.takeAt(index) : nullptr;
        deleteUnlessHeld(old, object);
    }
    m_keys.append(key);
    m_values.append(object);
}

bool XmlObjectMappingMap::removeAt(int index)
{
    if (index < 0 || index >= m_values.items.size())
        return false;
    XmlObjectMapping *old = m_values.items.takeAt(index);
    if (index < m_keys.size())
        m_keys.removeAt(index);
    deleteUnlessHeld(old);
    return true;
}

bool XmlObjectMappingMap::remove(const QString &key)
{
    const int index = m_keys.indexOf(key);
    if (index < 0)
        return false;
    return removeAt(index);
}

void XmlObjectMappingMap::clear()
{
    m_values.clear();
    m_keys.clear();
}

void XmlObjectMappingMap::purgeKeys(const QStringList &ids)
{
    QMap<QString, XmlObjectMapping *> sorted;
    for (const QString &key : qAsConst(m_keys)) {
        if (sorted.contains(key))
            continue;
        if (XmlObjectMapping *object = value(key))
            sorted.insert(key, object);
    }
    // Dropped duplicates stay alive as children of the map, as inserted values are.
    const QList<XmlObjectMapping *> kept = sorted.values();
    for (XmlObjectMapping *object : qAsConst(m_values.items)) {
        if (object && !object->parent() && !kept.contains(object))
            object->setParent(this);
    }
    const bool autoDelete = m_values.autoDelete();
    m_values.setAutoDelete(false);
    m_values.clear();
    m_values.setAutoDelete(autoDelete);
    m_keys.clear();
    for (auto it = sorted.constBegin(); it != sorted.constEnd(); ++it) {
        m_keys.append(it.key());
        m_values.append(it.value());
    }

    const QString dollar = QStringLiteral("$");
    QStringList removed;
    for (const QString &key : qAsConst(m_keys)) {
        const QStringList parts = key.split(QLatin1Char('|'), Qt::KeepEmptyParts);
        bool keep = false;
        for (const QString &id : ids) {
            if (parts.contains(id) || parts.first() == dollar) {
                keep = true;
                break;
            }
        }
        if (!keep)
            removed.append(key);
    }
    for (const QString &key : qAsConst(removed))
        remove(key);
}

QList<XmlObjectMapping *> XmlObjectMappingMap::uniqueValues() const
{
    QList<XmlObjectMapping *> unique;
    QSet<XmlObjectMapping *> seen;
    for (XmlObjectMapping *object : m_values.items) {
        if (!seen.contains(object)) {
            seen.insert(object);
            unique.append(object);
        }
    }
    return unique;
}

QStringList XmlObjectMappingMap::readKeys(const QString &text, int valueCount)
{
    // The writer joins the escaped keys with single blanks, so splitting at every blank gives
    // back each key, an empty one included; only an empty text is ambiguous (no key, or one
    // empty key), and the number of values tells which.
    if (text.isEmpty())
        return valueCount > 0 ? QStringList{QString()} : QStringList();
    QStringList keys;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    for (QString part : parts) {
        QStringList item;
        convertStringList(true, &part, &item);
        keys.append(item.value(0));
    }
    return keys;
}

void XmlObjectMappingMap::mapFields(XmlObjectMappingContext &ctx)
{
    XmlObjectMapping::mapFields(ctx);
    const QString keysKey = QStringLiteral("map_keys");
    const QString valuesKey = QStringLiteral("values");
    if (!ctx.isReading()) {
        mapStringList(ctx, keysKey, &m_keys);
        mapList(ctx, valuesKey, &m_values);
        return;
    }
    QString keysText;
    const bool keysRead = readValueText(ctx, keysKey, &keysText);
    const QDomElement valuesElement = ctx.findChildElement(valuesKey, QDomElement());
    if (valuesElement.isNull()) {
        if (keysRead)
            m_keys = readKeys(keysText, m_values.items.size());
        trimToPairs();
        return;
    }
    m_values.clear();
    m_values.setAutoDelete(true);
    // One entry per child element, null where the value could not be rebuilt.
    const QVector<XmlObjectMapping *> records = readObjectElements(ctx, valuesElement, false);
    const QStringList keys = keysRead ? readKeys(keysText, records.size()) : m_keys;
    // A value that cannot be rebuilt takes its key with it, so that the later keys keep
    // their own values.
    m_keys.clear();
    for (int i = 0; i < records.size(); ++i) {
        if (!records.at(i))
            continue;
        m_values.append(records.at(i));
        if (i < keys.size())
            m_keys.append(keys.at(i));
    }
    trimToPairs();
}

void XmlObjectMappingMap::trimToPairs()
{
    // Keys and values pair by position: an unpaired key or value would pair with the entry
    // inserted next, so neither is kept.
    while (m_keys.size() > m_values.items.size())
        m_keys.removeLast();
    while (m_values.items.size() > m_keys.size())
        deleteUnlessHeld(m_values.items.takeLast());
}
