#include "searchserviceconfiguration.h"

#include "applicationsettings.h"

#include <QRegularExpression>
#include <QSettings>

namespace
{
QString &overridePath()
{
    static QString path;
    return path;
}
} // namespace

QString SearchServiceConfiguration::filePath()
{
    return overridePath().isEmpty()
               ? ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("search_services.ini")
               : overridePath();
}

void SearchServiceConfiguration::setFilePath(const QString &path)
{
    overridePath() = path;
}

SearchServiceConfiguration::AmazonAccount SearchServiceConfiguration::amazonAccount()
{
    QSettings file(filePath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Amazon"));
    AmazonAccount account;
    account.key = file.value(QStringLiteral("Key")).toString();
    account.secretKey = file.value(QStringLiteral("SecretKey")).toString();
    account.accountId = file.value(QStringLiteral("AccountId")).toString();
    static const QRegularExpression key(QStringLiteral("^[A-Z0-9]{20}$"));
    static const QRegularExpression secret(QStringLiteral("^[A-Za-z0-9+/]{40}$"));
    static const QRegularExpression id(QStringLiteral("^\\d{4}-\\d{4}-\\d{4}$"));
    if (!key.match(account.key).hasMatch() || !secret.match(account.secretKey).hasMatch() ||
        !id.match(account.accountId).hasMatch())
        return AmazonAccount();
    return account;
}
