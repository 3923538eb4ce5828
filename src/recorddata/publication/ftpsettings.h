#ifndef FTPSETTINGS_H
#define FTPSETTINGS_H

#include "xmlobjectmapping.h"

#include <QString>

// The FTP account of a publication. The password is never written into the file: a
// password that a file still holds in clear is read (so that it is not lost without a word),
// reported by hasClearPassword() and dropped when the record is saved. It is never logged.
class FtpSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit FtpSettings(QObject *parent = nullptr);
    FtpSettings(const FtpSettings &other);
    FtpSettings &operator=(const FtpSettings &other);

    void mapFields(XmlObjectMappingContext &context) override;

    QString password() const { return m_password; }
    void setPassword(const QString &password);
    // A password read from a file that held it in clear.
    bool hasClearPassword() const { return m_clearPassword; }
    // Forgets the password read in clear (the owner has told the user to enter it again).
    void dropClearPassword();

    QString host;
    QString login;
    int port = 21;
    bool passive = true;
    QString folder;
    QString viewing_url;

private:
    QString m_password;
    bool m_clearPassword = false;
};

#endif // FTPSETTINGS_H
