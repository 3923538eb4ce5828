#include "searchserviceconfiguration.h"

#include "applicationsettings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QUrl>

namespace
{
QString &overridePath()
{
    static QString path;
    return path;
}

// The services as read last, with what tells whether their file changed since.
struct CachedService {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    SearchServiceConfiguration::AmazonService service;
    SearchServiceConfiguration::BDGestService bdgest;
    SearchServiceConfiguration::AlloCineService alloCine;
    SearchServiceConfiguration::DiscogsService discogs;
    SearchServiceConfiguration::MobileScannerService mobileScanner;
    QStringList retired;
};

CachedService &cachedService()
{
    static CachedService cached;
    return cached;
}

// A base that names a namespace or an action: an http or https address with a host, nothing after its path.
QString addressBase(const QSettings &file, const QString &key)
{
    const QString text = file.value(key).toString().trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.hasQuery() || url.hasFragment() ||
        !url.userInfo().isEmpty())
        return QString();
    // The code appends the paths the service gives them.
    return text.endsWith(QLatin1Char('/')) ? text.chopped(1) : text;
}

// Country number to value, for the values that match the pattern.
QMap<int, QString> byCountry(QSettings &file, const QString &group, const QRegularExpression &pattern)
{
    QMap<int, QString> values;
    file.beginGroup(group);
    const QStringList keys = file.childKeys();
    for (const QString &key : keys) {
        bool ok = false;
        const int country = key.toInt(&ok);
        const QString value = file.value(key).toString().trimmed();
        if (ok && country > 0 && pattern.match(value).hasMatch())
            values.insert(country, value);
    }
    file.endGroup();
    return values;
}

bool isLoopbackHost(const QString &host)
{
    static const QRegularExpression ipv4(QStringLiteral("^127(\\.[0-9]{1,3}){3}$"));
    return host == QLatin1String("localhost") || host == QLatin1String("::1") || ipv4.match(host).hasMatch();
}

// The address requests are built on: a scheme, a host and maybe a port. Https, or http for a
// loopback host.
QString serviceAddress(const QSettings &file, const QString &key)
{
    const QString text = file.value(key).toString().trimmed();
    QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    const bool secure = scheme == QLatin1String("https");
    if (!url.isValid() || url.host().isEmpty() ||
        (!secure && (scheme != QLatin1String("http") || !isLoopbackHost(url.host()))) ||
        (!url.path().isEmpty() && url.path() != QLatin1String("/")) || url.hasQuery() || url.hasFragment() ||
        !url.userInfo().isEmpty())
        return QString();
    // The code appends the paths the service gives them.
    url.setPath(QString());
    return url.toString(QUrl::FullyEncoded);
}

// A page the user opens: an https address with a host and no user name.
QString pageAddress(const QSettings &file, const QString &key)
{
    const QString text = file.value(key).toString().trimmed();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty())
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

void readOtherServices(const QString &path, CachedService *cached)
{
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("BDGest"));
    cached->bdgest.siteAddress = serviceAddress(file, QStringLiteral("SiteAddress"));
    file.endGroup();
    file.beginGroup(QStringLiteral("AlloCine"));
    cached->alloCine.apiAddress = serviceAddress(file, QStringLiteral("ApiAddress"));
    static const QRegularExpression partner(QStringLiteral("^[A-Za-z0-9]{15}$"));
    const QString code = file.value(QStringLiteral("PartnerCode")).toString().trimmed();
    cached->alloCine.partnerCode = partner.match(code).hasMatch() ? code : QString();
    file.endGroup();
    file.beginGroup(QStringLiteral("Discogs"));
    cached->discogs.serviceAddress = serviceAddress(file, QStringLiteral("ServiceAddress"));
    cached->discogs.registrationUrl = pageAddress(file, QStringLiteral("RegistrationUrl"));
    file.endGroup();
    file.beginGroup(QStringLiteral("MobileScanner"));
    cached->mobileScanner.serviceAddress = serviceAddress(file, QStringLiteral("ServiceAddress"));
    file.endGroup();
    for (const char *name : {"Amazon", "BDGest", "AlloCine", "Discogs", "MobileScanner"}) {
        if (file.value(QLatin1String(name) + QStringLiteral("/Retired")).toBool())
            cached->retired << QLatin1String(name);
    }
}

SearchServiceConfiguration::AmazonService readAmazonService(const QString &path)
{
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Amazon"));
    SearchServiceConfiguration::AmazonService service;
    service.messageNamespaceBase = addressBase(file, QStringLiteral("MessageNamespaceBase"));
    service.securityNamespaceBase = addressBase(file, QStringLiteral("SecurityNamespaceBase"));
    service.soapActionBase = addressBase(file, QStringLiteral("SoapActionBase"));
    // A host name and maybe a port: the request address is built around it.
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
    service.hosts = byCountry(file, QStringLiteral("Hosts"), host);
    service.associateTags = byCountry(file, QStringLiteral("AssociateTags"), tag);
    return service;
}
} // namespace

bool SearchServiceConfiguration::AmazonService::isValid() const
{
    return !messageNamespaceBase.isEmpty() && !securityNamespaceBase.isEmpty() && !soapActionBase.isEmpty() &&
           !hosts.isEmpty();
}

QString SearchServiceConfiguration::filePath()
{
    return overridePath().isEmpty()
               ? ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("search_services.ini")
               : overridePath();
}

void SearchServiceConfiguration::setFilePath(const QString &path)
{
    overridePath() = path;
    cachedService() = CachedService();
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

namespace
{
// Every driver made reads it (the registry makes temporary ones often): a file's path, size
// and time tell whether the values read last still hold. GUI thread only.
const CachedService &services()
{
    CachedService &cached = cachedService();
    const QString path = SearchServiceConfiguration::filePath();
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    if (path != cached.path || size != cached.size || modified != cached.modified) {
        cached.path = path;
        cached.size = size;
        cached.modified = modified;
        cached.service = SearchServiceConfiguration::AmazonService();
        cached.bdgest = SearchServiceConfiguration::BDGestService();
        cached.alloCine = SearchServiceConfiguration::AlloCineService();
        cached.discogs = SearchServiceConfiguration::DiscogsService();
        cached.mobileScanner = SearchServiceConfiguration::MobileScannerService();
        cached.retired.clear();
        if (size >= 0) {
            cached.service = readAmazonService(path);
            readOtherServices(path, &cached);
        }
    }
    return cached;
}
} // namespace

SearchServiceConfiguration::AmazonService SearchServiceConfiguration::amazonService()
{
    return services().service;
}

SearchServiceConfiguration::BDGestService SearchServiceConfiguration::bdgestService()
{
    return services().bdgest;
}

SearchServiceConfiguration::AlloCineService SearchServiceConfiguration::alloCineService()
{
    return services().alloCine;
}

SearchServiceConfiguration::DiscogsService SearchServiceConfiguration::discogsService()
{
    return services().discogs;
}

SearchServiceConfiguration::MobileScannerService SearchServiceConfiguration::mobileScannerService()
{
    return services().mobileScanner;
}

bool SearchServiceConfiguration::isConfigured(const QString &name)
{
    if (name == QLatin1String("Amazon"))
        return amazonService().isValid();
    if (name == QLatin1String("BDGest"))
        return bdgestService().isValid();
    if (name == QLatin1String("AlloCine"))
        return alloCineService().isValid();
    if (name == QLatin1String("Discogs"))
        return discogsService().isValid();
    if (name == QLatin1String("MobileScanner"))
        return mobileScannerService().isValid();
    return false;
}

bool SearchServiceConfiguration::isRetired(const QString &name)
{
    return services().retired.contains(name);
}
