#ifndef AMAZONPROPERTIES_H
#define AMAZONPROPERTIES_H

#include "searchdriverproperties.h"
#include "secretfield.h"

// The settings of the Amazon product-advertising driver: the user's account, or, when all
// three fields are blank, the default account the installation supplies (none by default:
// such a record is then not valid). Key and SecretKey live in the keyring.
class AmazonProperties : public SearchDriverProperties
{
    Q_OBJECT
public:
    explicit AmazonProperties(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    void fillValues(QHash<QString, QString> &values) const override;
    bool isValid() const override;
    bool hasPlainSecrets() const override { return m_key.wasPlain() || m_secretKey.wasPlain(); }

    QString key() const { return m_key.text(); }
    void setKey(const QString &key) { m_key.setText(key); }
    QString secretKey() const { return m_secretKey.text(); }
    void setSecretKey(const QString &secretKey) { m_secretKey.setText(secretKey); }
    QString accountId() const { return m_accountId; }
    void setAccountId(const QString &accountId) { m_accountId = accountId; }
    bool usesDefaultAccount() const;

private:
    SecretField m_key;
    SecretField m_secretKey;
    QString m_accountId;
};

#endif // AMAZONPROPERTIES_H
