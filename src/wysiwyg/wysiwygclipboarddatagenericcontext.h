#ifndef WYSIWYGCLIPBOARDDATAGENERICCONTEXT_H
#define WYSIWYGCLIPBOARDDATAGENERICCONTEXT_H

#include "xmlobjectmapping.h"

#include <QString>

// Where a copy of design components was made; a paste compares it with its own.
class WysiwygClipboardDataGenericContext : public XmlObjectMapping
{
    Q_OBJECT
public:
    WysiwygClipboardDataGenericContext();
    WysiwygClipboardDataGenericContext(const WysiwygClipboardDataGenericContext &other);
    WysiwygClipboardDataGenericContext &operator=(const WysiwygClipboardDataGenericContext &other);

    void mapFields(XmlObjectMappingContext &context) override;

    void setValues(const QString &key, const QString &pathResources, const QString &keyPage);
    const QString &pathResources() const;
    const QString &keyPage() const;

    QString key;
    QString path_resources;
    QString key_page;
};

#endif // WYSIWYGCLIPBOARDDATAGENERICCONTEXT_H
