#include "manualcompiler.h"

#include <QCoreApplication>
#include <QRegExp>
#include <QStringList>

namespace
{
QString nameOverride;
QString versionOverride;
} // namespace

QPair<QString, QString> ManualCompiler::applicationShortName()
{
    if (!nameOverride.isEmpty() && !versionOverride.isEmpty())
        return qMakePair(nameOverride, versionOverride);
    const QString application = QCoreApplication::applicationName();
    QRegExp pattern(QStringLiteral("(\\w+)(\\s+[\\.\\d]+)?"));
    QString name;
    QString version;
    if (pattern.indexIn(application, 0) >= 0) {
        name = pattern.cap(1);
        version = pattern.cap(2);
    }
    if (name.isEmpty())
        name = application;
    if (version.isEmpty())
        version = QStringLiteral("1.0");
    return qMakePair(name.trimmed().toLower(), version.trimmed().toLower());
}

void ManualCompiler::setApplicationShortName(const QString &name, const QString &version)
{
    nameOverride = name.toLower();
    versionOverride = version.toLower();
}

QString ManualCompiler::applicationNameOverride()
{
    return nameOverride;
}

QString ManualCompiler::applicationVersionOverride()
{
    return versionOverride;
}

QString ManualCompiler::pageForAlias(const QString &alias)
{
    if (alias.startsWith(QLatin1String("http")))
        return alias;
    if (alias.isEmpty())
        return QString();
    if (!alias.contains(QLatin1Char('#')))
        return alias + QStringLiteral(".html");
    const QStringList parts = alias.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    return QStringLiteral("%1.html#%2").arg(parts.value(0), parts.value(1));
}

QString ManualCompiler::aliasForPage(const QString &page)
{
    QString alias = page;
    return alias.remove(QStringLiteral(".html"));
}
