#include "bdgestproperties.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(BDGestProperties)

BDGestProperties::BDGestProperties(QObject *parent) : SearchDriverProperties(parent)
{
    setType(0);
}

void BDGestProperties::mapFields(XmlObjectMappingContext &context)
{
    SearchDriverProperties::mapFields(context);
    mapString(context, QStringLiteral("KeyType"), &m_keyType);
    m_key.map(context, QStringLiteral("Key"));
}

void BDGestProperties::fillValues(QHash<QString, QString> &values) const
{
    values.insert(QStringLiteral("Key"), key());
    values.insert(QStringLiteral("KeyType"), m_keyType);
    SearchDriverProperties::fillValues(values);
}

bool BDGestProperties::isValid() const
{
    return !m_keyType.trimmed().isEmpty() && !m_key.isBlank();
}
