/*
 * Carries an FTP account between the XML and the publication code. Copying is written out by hand,
 * so a new field has to be added to both operator= and mapFields, or it is lost in copies or in
 * the file.
 */
#include "ftpsettings.h"

FtpSettings::FtpSettings(QObject *parent) : XmlObjectMapping(parent) {}

// Leaves the members to operator=, which keeps the list of copied fields in one place.
FtpSettings::FtpSettings(const FtpSettings &other) : XmlObjectMapping(other)
{
    *this = other;
}

FtpSettings &FtpSettings::operator=(const FtpSettings &other)
{
    XmlObjectMapping::operator=(other);
    host = other.host;
    login = other.login;
    m_password = other.m_password;
    port = other.port;
    passive = other.passive;
    folder = other.folder;
    viewing_url = other.viewing_url;
    return *this;
}

void FtpSettings::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("host"), &host);
    mapString(context, QStringLiteral("login"), &login);
    m_password.map(context, QStringLiteral("password"));
    mapInt(context, QStringLiteral("port"), &port);
    mapBool(context, QStringLiteral("passive"), &passive);
    mapString(context, QStringLiteral("folder"), &folder);
    mapString(context, QStringLiteral("viewing_url"), &viewing_url);
}
