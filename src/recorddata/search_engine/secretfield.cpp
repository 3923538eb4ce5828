#include "secretfield.h"

#include "secretstore.h"
#include "xmlobjectmapping.h"

QString SecretField::text() const
{
    return m_reference.isEmpty() ? QString() : SecretStore::instance()->secret(m_reference);
}

void SecretField::setText(const QString &text)
{
    if (text == this->text())
        return;
    // A new reference each time: a working copy's edit never reaches the record it was copied from.
    m_reference = text.isEmpty() ? QString() : SecretStore::instance()->store(text);
}

bool SecretField::isBlank() const
{
    if (m_reference.isEmpty())
        return true;
    SecretStore *store = SecretStore::instance();
    return store->isKnown(m_reference) && store->secret(m_reference).trimmed().isEmpty();
}

QString SecretField::referenceOf(const QString &stored, bool *wasPlain)
{
    if (stored.isEmpty() || SecretStore::isReference(stored)) {
        // Fetched in the background: nobody waits for the keyring.
        if (!stored.isEmpty())
            SecretStore::instance()->fetch(stored);
        return stored;
    }
    *wasPlain = true;
    return SecretStore::instance()->store(stored);
}

void SecretField::map(XmlObjectMappingContext &context, const QString &key)
{
    QString stored = m_reference;
    XmlObjectMapping::mapString(context, key, &stored);
    if (!context.isReading()) {
        m_wasPlain = false;
        return;
    }
    m_reference = referenceOf(stored, &m_wasPlain);
}
