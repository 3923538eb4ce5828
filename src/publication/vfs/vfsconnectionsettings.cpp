#include "vfsconnectionsettings.h"

VFSConnectionSettings::VFSConnectionSettings(const QString &user, const QString &password)
    : user(user), password(password)
{
}

void VFSConnectionSettings::setHost(const QString &host, quint16 port)
{
    this->host = host;
    this->port = port;
}
