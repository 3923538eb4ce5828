#include "systemutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegExp>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextStream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{

// The value of "key=" in the given section of a freedesktop key file.
QString keyFileValue(const QString &path, const QString &section, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool inSection = false;
    const QString prefix = key + QLatin1Char('=');
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inSection && line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return QString();
}

QString httpHandlerDesktopFile()
{
    QStringList lists;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString &list : qAsConst(lists)) {
        const QString handlers =
            keyFileValue(list, QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/http"));
        const QString first = handlers.section(QLatin1Char(';'), 0, 0).trimmed();
        if (!first.isEmpty())
            return first;
    }
    return QString();
}

// The program of an "Exec=" line: its first word, quotes removed.
QString programOfExec(const QString &exec)
{
    const QString line = exec.trimmed();
    if (line.startsWith(QLatin1Char('"')))
        return line.mid(1).section(QLatin1Char('"'), 0, 0);
    return line.section(QLatin1Char(' '), 0, 0);
}

} // namespace

bool SystemUtil::isDecodableSize(const QSize &size)
{
    return size.isValid() && !size.isEmpty() && size.width() <= maxPictureSide && size.height() <= maxPictureSide &&
           qint64(size.width()) * size.height() <= maxPicturePixels;
}

QSize SystemUtil::decodablePictureSize(const QString &fileName)
{
    const QSize size = QImageReader(fileName).size();
    return isDecodableSize(size) ? size : QSize(-1, -1);
}

QImage SystemUtil::readImage(QImageReader &reader, const QSize &box, bool enlarge, QSize *fullSize)
{
    const QSize stored = reader.size();
    if (fullSize)
        *fullSize = stored.isValid() ? stored : QSize(-1, -1);
    if (!isDecodableSize(stored))
        return QImage();
    if (!box.isEmpty() && (enlarge || stored.width() > box.width() || stored.height() > box.height()))
        reader.setScaledSize(stored.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

QImage SystemUtil::readImage(const QString &fileName, const QSize &box, bool enlarge, QSize *fullSize)
{
    QImageReader reader(fileName);
    return readImage(reader, box, enlarge, fullSize);
}

bool SystemUtil::loadScaledImage(const QString &fileName, QImage *image, const QSize &bounds, QSize *fullSize)
{
    const QImage read = readImage(fileName, bounds, true, fullSize);
    if (image)
        *image = read;
    return !read.isNull();
}

bool SystemUtil::isClassicStyle()
{
    return false;
}

QString SystemUtil::windowsVersionName()
{
    return QSysInfo::prettyProductName();
}

QString SystemUtil::storageLocation(int kind)
{
    QString path;
    switch (kind) {
    case 0:
        path = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).trimmed());
        break;
    case 1:
        path = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        break;
    case 2:
        path = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        break;
    default:
        return QString();
    }
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString SystemUtil::executableFromCommand(const QString &command)
{
    QString text = command;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QRegExp pattern(QStringLiteral("([\\w|:|~|/|\\s|-]+.exe)"), Qt::CaseInsensitive, QRegExp::RegExp);
    if (pattern.indexIn(text) < 0)
        return QString();
    return pattern.cap(1);
}

QString SystemUtil::defaultBrowser()
{
    const QString desktopName = httpHandlerDesktopFile();
    if (desktopName.isEmpty())
        return QString();
    const QString desktopFile = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopName);
    if (desktopFile.isEmpty())
        return QString();
    const QString program =
        programOfExec(keyFileValue(desktopFile, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")));
    if (program.isEmpty())
        return QString();
    if (QFileInfo(program).isAbsolute())
        return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

void SystemUtil::releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SystemUtil::mergeFreedBlocksAtOnce()
{
#ifdef __GLIBC__
    mallopt(M_MXFAST, 0);
#endif
}
