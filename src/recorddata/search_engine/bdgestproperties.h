#ifndef BDGESTPROPERTIES_H
#define BDGESTPROPERTIES_H

#include "searchdriverproperties.h"
#include "secretfield.h"

// The settings of the BDGest comics-database driver: which software the registration key
// belongs to ("BDGest7" or "iBede") and the key, which lives in the keyring.
class BDGestProperties : public SearchDriverProperties
{
    Q_OBJECT
public:
    explicit BDGestProperties(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    void fillValues(QHash<QString, QString> &values) const override;
    bool isValid() const override;
    bool hasPlainSecrets() const override { return m_key.wasPlain(); }

    QString key() const { return m_key.text(); }
    void setKey(const QString &key) { m_key.setText(key); }
    QString keyType() const { return m_keyType; }
    void setKeyType(const QString &keyType) { m_keyType = keyType; }

private:
    SecretField m_key;
    QString m_keyType;
};

#endif // BDGESTPROPERTIES_H
