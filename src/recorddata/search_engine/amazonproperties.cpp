#include "amazonproperties.h"

#include "searchserviceconfiguration.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(AmazonProperties)

AmazonProperties::AmazonProperties(QObject *parent) : SearchDriverProperties(parent)
{
    setType(1);
}

void AmazonProperties::mapFields(XmlObjectMappingContext &context)
{
    SearchDriverProperties::mapFields(context);
    m_key.map(context, QStringLiteral("Key"));
    m_secretKey.map(context, QStringLiteral("SecretKey"));
    mapString(context, QStringLiteral("AccountId"), &m_accountId);
}

bool AmazonProperties::usesDefaultAccount() const
{
    return m_key.isBlank() && m_secretKey.isBlank() && m_accountId.trimmed().isEmpty();
}

void AmazonProperties::fillValues(QHash<QString, QString> &values) const
{
    if (!usesDefaultAccount()) {
        values.insert(QStringLiteral("Key"), key());
        values.insert(QStringLiteral("SecretKey"), secretKey());
        values.insert(QStringLiteral("AccountId"), m_accountId);
    } else {
        const SearchServiceConfiguration::AmazonAccount account = SearchServiceConfiguration::amazonAccount();
        values.insert(QStringLiteral("Key"), account.key);
        values.insert(QStringLiteral("SecretKey"), account.secretKey);
        values.insert(QStringLiteral("AccountId"), account.accountId);
    }
    SearchDriverProperties::fillValues(values);
}

bool AmazonProperties::isValid() const
{
    if (usesDefaultAccount())
        return SearchServiceConfiguration::amazonAccount().isValid();
    return !m_key.isBlank() && !m_secretKey.isBlank() && !m_accountId.trimmed().isEmpty();
}
