#ifndef FIELDSTRINGINTERVIEWSETTINGS_H
#define FIELDSTRINGINTERVIEWSETTINGS_H

#include "xmlobjectmapping.h"

// The saved filter a text field's interview setting refers to; stored with the item only.
class FieldStringInterviewSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    FieldStringInterviewSettings() = default;

    void mapFields(XmlObjectMappingContext &context) override;

    QString filterId() const { return m_filterId; }
    void setFilterId(const QString &id) { m_filterId = id; }
    QString &filterIdRef() { return m_filterId; }

private:
    QString m_filterId;
};

#endif // FIELDSTRINGINTERVIEWSETTINGS_H
