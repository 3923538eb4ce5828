#include "ftpsettings.h"

FtpSettings::FtpSettings(QObject *parent) : XmlObjectMapping(parent) {}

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
    m_clearPassword = other.m_clearPassword;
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
    if (context.isReading()) {
        QString stored;
        if (readValueText(context, QStringLiteral("password"), &stored) && !stored.isEmpty()) {
            m_password = stored;
            m_clearPassword = true;
        }
    } else {
        // No protected form exists yet: nothing of the password goes into the file.
        writeValueText(context, QStringLiteral("password"), QString());
    }
    mapInt(context, QStringLiteral("port"), &port);
    mapBool(context, QStringLiteral("passive"), &passive);
    mapString(context, QStringLiteral("folder"), &folder);
    mapString(context, QStringLiteral("viewing_url"), &viewing_url);
}

void FtpSettings::setPassword(const QString &password)
{
    m_password = password;
    m_clearPassword = false;
}

void FtpSettings::dropClearPassword()
{
    if (!m_clearPassword)
        return;
    m_password.clear();
    m_clearPassword = false;
}
