#include "ftpcommanderitem.h"

FtpCommanderItem::FtpCommanderItem(int kind, const QString &path) : kind(kind), path(path)
{
    if (kind == RemoveFolder && this->path.endsWith(QLatin1Char('/')))
        this->path.chop(1);
}

QString FtpCommanderItem::folder() const
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QString() : path.left(slash);
}

QString FtpCommanderItem::fileName() const
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? path : path.mid(slash + 1);
}
