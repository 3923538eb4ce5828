#ifndef ACTIONITEMDRAGRECORD_H
#define ACTIONITEMDRAGRECORD_H

#include "xmlobjectmapping.h"

// What a drag of a panel item carries under "action/actionItem": the dragged item widget's
// address, written as "pointer_widget". It only names a widget: the receiver matches it
// against the live item widgets and never follows it.
class ActionItemDragRecord : public XmlObjectMapping
{
public:
    static QString mimeType() { return QStringLiteral("action/actionItem"); }

    void mapFields(XmlObjectMappingContext &context) override
    {
        mapLongLong(context, QStringLiteral("pointer_widget"), &pointer_widget);
    }

    qint64 pointer_widget = 0;
};

#endif // ACTIONITEMDRAGRECORD_H
