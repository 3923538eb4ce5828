#ifndef FTPSETTINGS_H
#define FTPSETTINGS_H

#include "secretfield.h"
#include "xmlobjectmapping.h"

#include <QString>

// The FTP account of a publication. The password lives in the keyring: the file holds only its
// reference. A password that an older file holds in clear is read and moved into the keyring;
// hasClearPassword() then asks for the save that writes the reference over it. Copies, also
// those made through the XML, share the password. It is never logged.
class FtpSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit FtpSettings(QObject *parent = nullptr);
    FtpSettings(const FtpSettings &other);
    FtpSettings &operator=(const FtpSettings &other);

    void mapFields(XmlObjectMappingContext &context) override;

    // Empty while the keyring has not answered yet (SecretStore::fetched).
    QString password() const { return m_password.text(); }
    void setPassword(const QString &password) { m_password.setText(password); }
    QString passwordReference() const { return m_password.reference(); }
    // A password read in clear since the last write.
    bool hasClearPassword() const { return m_password.wasPlain(); }

    QString host;
    QString login;
    int port = 21;
    bool passive = true;
    QString folder;
    QString viewing_url;

private:
    SecretField m_password;
};

#endif // FTPSETTINGS_H
