#include "websynchrolistitem.h"

WebSynchroListItem::WebSynchroListItem(const QString &key, const QString &id) : key(key), id(id) {}

WebSynchroListItem::WebSynchroListItem(const WebSynchroListItem &other)
    : XmlObjectMapping(other), key(other.key), id(other.id)
{
}

WebSynchroListItem &WebSynchroListItem::operator=(const WebSynchroListItem &other)
{
    XmlObjectMapping::operator=(other);
    key = other.key;
    id = other.id;
    return *this;
}

void WebSynchroListItem::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("key"), &key);
    mapString(context, QStringLiteral("id"), &id);
}
