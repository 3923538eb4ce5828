#include "ftplistingparser.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace
{
bool isOwnEntry(const QString &name)
{
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
}

int monthOf(const QString &name)
{
    static const QStringList months{"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    return months.indexOf(name.toLower()) + 1;
}

int unixPermissions(const QString &mode)
{
    int permissions = 0;
    static const int bits[9] = {VirtualFileInfo::ReadOwner, VirtualFileInfo::WriteOwner, VirtualFileInfo::ExeOwner,
                                VirtualFileInfo::ReadGroup, VirtualFileInfo::WriteGroup, VirtualFileInfo::ExeGroup,
                                VirtualFileInfo::ReadOther, VirtualFileInfo::WriteOther, VirtualFileInfo::ExeOther};
    for (int i = 0; i < 9 && i < mode.size(); ++i) {
        const QChar c = mode.at(i);
        if (c != QLatin1Char('-') && c != QLatin1Char('S') && c != QLatin1Char('T'))
            permissions |= bits[i];
    }
    return permissions;
}

void setAccessFromPermissions(VirtualFileInfo *entry)
{
    const int p = entry->permissions();
    entry->setReadable(p & VirtualFileInfo::ReadOwner);
    entry->setWritable(p & VirtualFileInfo::WriteOwner);
    entry->setExecutable(p & VirtualFileInfo::ExeOwner);
}
} // namespace

bool FtpListingParser::parseMlsdLine(const QString &line, VirtualFileInfo *entry)
{
    // "fact=value;fact=value; name": the name follows the first space and may hold any.
    const int space = line.indexOf(QLatin1Char(' '));
    if (space < 0)
        return false;
    const QString name = line.mid(space + 1);
    if (name.contains(QLatin1Char('/')))
        return false;
    VirtualFileInfo info;
    QString type;
    QString perm;
    bool hasMode = false;
    const QStringList facts = line.left(space).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &fact : facts) {
        const int equals = fact.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = fact.left(equals).toLower();
        const QString value = fact.mid(equals + 1);
        if (key == QLatin1String("type")) {
            type = value.toLower();
        } else if (key == QLatin1String("size")) {
            info.setSize(value.toLongLong());
        } else if (key == QLatin1String("modify")) {
            QDateTime at = QDateTime::fromString(value.left(14), QStringLiteral("yyyyMMddHHmmss"));
            at.setTimeZone(QTimeZone::utc());
            info.setLastModified(at);
        } else if (key == QLatin1String("perm")) {
            perm = value.toLower();
        } else if (key == QLatin1String("unix.mode")) {
            bool ok = false;
            const int mode = value.toInt(&ok, 8);
            if (ok) {
                info.setPermissions(mode & 0777);
                hasMode = true;
            }
        } else if (key == QLatin1String("unix.owner") || key == QLatin1String("unix.uid")) {
            info.setOwner(value);
        } else if (key == QLatin1String("unix.group") || key == QLatin1String("unix.gid")) {
            info.setGroup(value);
        }
    }
    if (type.isEmpty() || type == QLatin1String("cdir") || type == QLatin1String("pdir") || isOwnEntry(name))
        return false;
    info.setName(name);
    info.setDir(type == QLatin1String("dir"));
    info.setSymLink(type.startsWith(QLatin1String("os.unix=slink")) ||
                    type.startsWith(QLatin1String("os.unix=symlink")));
    info.setFile(type == QLatin1String("file"));
    if (hasMode) {
        setAccessFromPermissions(&info);
    } else {
        info.setReadable(perm.contains(QLatin1Char('r')) || perm.contains(QLatin1Char('e')) ||
                         perm.contains(QLatin1Char('l')));
        info.setWritable(perm.contains(QLatin1Char('w')) || perm.contains(QLatin1Char('a')) ||
                         perm.contains(QLatin1Char('c')) || perm.contains(QLatin1Char('m')));
    }
    *entry = info;
    return true;
}

bool FtpListingParser::parseListLine(const QString &line, VirtualFileInfo *entry)
{
    // Unix: "drwxr-xr-x 2 owner group 4096 Jan 02 12:00 name", the group sometimes missing.
    static const QRegularExpression unixLine(QStringLiteral(
        "^([-dlcbps])([-rwxsStT]{9})[+@.]?\\s+\\d+\\s+(\\S+)\\s+(?:(\\S+)\\s+)?(\\d+)\\s+([A-Za-z]{3})\\s+(\\d{1,2})"
        "\\s+(\\d{1,2}:\\d{2}|\\d{4})\\s(.+)$"));
    // DOS: "01-02-23  12:00PM  <DIR>  name" or "... 1234 name".
    static const QRegularExpression dosLine(QStringLiteral(
        "^(\\d{2})-(\\d{2})-(\\d{2,4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.+)$"));

    VirtualFileInfo info;
    QRegularExpressionMatch match = unixLine.match(line);
    if (match.hasMatch()) {
        const QChar kind = match.captured(1).at(0);
        QString name = match.captured(9);
        if (kind == QLatin1Char('l')) {
            const int arrow = name.indexOf(QLatin1String(" -> "));
            if (arrow > 0)
                name.truncate(arrow);
        }
        if (isOwnEntry(name))
            return false;
        info.setName(name);
        info.setPermissions(unixPermissions(match.captured(2)));
        info.setOwner(match.captured(3));
        info.setGroup(match.captured(4));
        info.setSize(match.captured(5).toLongLong());
        const int month = monthOf(match.captured(6));
        const int day = match.captured(7).toInt();
        const QString timeOrYear = match.captured(8);
        const QDate today = QDate::currentDate();
        if (month > 0) {
            QDateTime at;
            if (timeOrYear.contains(QLatin1Char(':'))) {
                // The year is left out for the last six months.
                QDate date(today.year(), month, day);
                if (date > today.addDays(1))
                    date = date.addYears(-1);
                at = QDateTime(date, QTime::fromString(timeOrYear, QStringLiteral("H:mm")));
            } else {
                at = QDateTime(QDate(timeOrYear.toInt(), month, day), QTime(0, 0));
            }
            info.setLastModified(at);
        }
        info.setDir(kind == QLatin1Char('d'));
        info.setSymLink(kind == QLatin1Char('l'));
        info.setFile(kind == QLatin1Char('-'));
        setAccessFromPermissions(&info);
        *entry = info;
        return true;
    }
    match = dosLine.match(line);
    if (match.hasMatch()) {
        const QString name = match.captured(8);
        if (isOwnEntry(name))
            return false;
        int year = match.captured(3).toInt();
        if (match.captured(3).size() == 2)
            year += year < 70 ? 2000 : 1900;
        int hour = match.captured(4).toInt();
        const QString half = match.captured(6).toUpper();
        if (half == QLatin1String("PM") && hour < 12)
            hour += 12;
        else if (half == QLatin1String("AM") && hour == 12)
            hour = 0;
        info.setName(name);
        info.setLastModified(QDateTime(QDate(year, match.captured(1).toInt(), match.captured(2).toInt()),
                                       QTime(hour, match.captured(5).toInt())));
        const bool dir = match.captured(7) == QLatin1String("<DIR>");
        info.setDir(dir);
        info.setFile(!dir);
        if (!dir)
            info.setSize(match.captured(7).toLongLong());
        info.setReadable(true);
        info.setWritable(true);
        *entry = info;
        return true;
    }
    return false;
}
