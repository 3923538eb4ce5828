#ifndef GENERICPROPERTIES_H
#define GENERICPROPERTIES_H

#include "searchdriverproperties.h"

#include <QMap>

// The settings of a generic backend: whatever keys the backend declares, sorted by key. The
// user's access key ("Key") lives in the keyring; the map keeps its reference.
class GenericProperties : public SearchDriverProperties
{
    Q_OBJECT
public:
    explicit GenericProperties(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    void fillValues(QHash<QString, QString> &values) const override;
    bool isValid() const override;
    bool hasPlainSecrets() const override { return m_plainRead; }

    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void setValues(const QHash<QString, QString> &values);
    QMap<QString, QString> values() const;

    static bool isSecretKey(const QString &key);

private:
    // Secret entries hold their keyring reference.
    QMap<QString, QString> m_values;
    bool m_plainRead = false;
};

#endif // GENERICPROPERTIES_H
