#include "genericproperties.h"

#include "genericpropertiespair.h"
#include "secretfield.h"
#include "secretstore.h"
#include "xmlobjectmappinglist.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GenericProperties)

GenericProperties::GenericProperties(QObject *parent) : SearchDriverProperties(parent) {}

bool GenericProperties::isSecretKey(const QString &key)
{
    return key == QLatin1String("Key");
}

void GenericProperties::mapFields(XmlObjectMappingContext &context)
{
    SearchDriverProperties::mapFields(context);
    XmlObjectMappingList pairs;
    if (!context.isReading()) {
        m_plainRead = false;
        for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
            pairs.append(new GenericPropertiesPair(it.key(), it.value()));
        mapList(context, QStringLiteral("Values"), &pairs);
        return;
    }
    mapList(context, QStringLiteral("Values"), &pairs);
    for (XmlObjectMapping *item : qAsConst(pairs.items)) {
        // Later pairs of one key win; items of other classes are skipped.
        if (auto *pair = qobject_cast<GenericPropertiesPair *>(item))
            m_values.insert(pair->key,
                            isSecretKey(pair->key) ? SecretField::referenceOf(pair->value, &m_plainRead) : pair->value);
    }
}

QString GenericProperties::value(const QString &key) const
{
    const QString stored = m_values.value(key);
    return isSecretKey(key) && !stored.isEmpty() ? SecretStore::instance()->secret(stored) : stored;
}

void GenericProperties::setValue(const QString &key, const QString &value)
{
    if (!isSecretKey(key)) {
        m_values.insert(key, value);
        return;
    }
    if (m_values.contains(key) && this->value(key) == value)
        return;
    m_values.insert(key, value.isEmpty() ? QString() : SecretStore::instance()->store(value));
}

void GenericProperties::setValues(const QHash<QString, QString> &values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        setValue(it.key(), it.value());
}

QMap<QString, QString> GenericProperties::values() const
{
    QMap<QString, QString> copy;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        copy.insert(it.key(), value(it.key()));
    return copy;
}

void GenericProperties::fillValues(QHash<QString, QString> &values) const
{
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        values.insert(it.key(), value(it.key()));
    SearchDriverProperties::fillValues(values);
}

bool GenericProperties::isValid() const
{
    // No trimming: blanks count as filled. A secret's reference stands for its text.
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        if (it.value().isEmpty())
            return false;
    }
    return true;
}
