#ifndef WEBSYNCHROLISTITEM_H
#define WEBSYNCHROLISTITEM_H

#include "xmlobjectmapping.h"

#include <QString>

// One file of a published site: its path relative to the site folder ("/" separated) and its
// signature.
class WebSynchroListItem : public XmlObjectMapping
{
    Q_OBJECT
public:
    WebSynchroListItem() = default;
    WebSynchroListItem(const QString &key, const QString &id);
    WebSynchroListItem(const WebSynchroListItem &other);
    WebSynchroListItem &operator=(const WebSynchroListItem &other);

    void mapFields(XmlObjectMappingContext &context) override;

    QString key;
    QString id;
};

#endif // WEBSYNCHROLISTITEM_H
