#ifndef GENERICPROPERTIESPAIR_H
#define GENERICPROPERTIESPAIR_H

#include "xmlobjectmapping.h"

// One entry of a generic backend's settings map, as written in the file.
class GenericPropertiesPair : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit GenericPropertiesPair(QObject *parent = nullptr);
    GenericPropertiesPair(const QString &key, const QString &value);

    void mapFields(XmlObjectMappingContext &context) override;

    QString key;
    QString value;
};

#endif // GENERICPROPERTIESPAIR_H
