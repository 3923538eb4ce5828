#ifndef SEARCHSERVICECONFIGURATION_H
#define SEARCHSERVICECONFIGURATION_H

#include <QMap>
#include <QString>

// What the installation supplies for the search services, read-only: the file
// "search_services.ini" of the application data folder (datas/ ships one). Without it, or with
// values of the wrong form, there is no default account and a service that needs addresses of
// its own is not configured.
//
// The group [Amazon] holds the default account (Key, SecretKey, AccountId), the bases of the
// service's addresses (MessageNamespaceBase, SecurityNamespaceBase, SoapActionBase: http or
// https addresses without query) and, by QLocale country number, the endpoint hosts
// (Hosts\225=host[:port]) and the associate tags (AssociateTags\82=tag).
//
// [BDGest] SiteAddress: the comics site's address. [AlloCine] ApiAddress and PartnerCode (15
// letters and digits). [Discogs] ServiceAddress and RegistrationUrl (the page where a user
// makes an account, https). A site, API or service address is a scheme, a host and maybe a
// port, nothing else; keys travel in its requests, so it is https, or http for a loopback
// host only (the tests' servers). [MobileScanner] ServiceAddress: the mobile scanning
// service, which the phone's web application and the program's polls share. "Retired=true" in
// a service's group says that the service no longer offers the interface its driver speaks.
class SearchServiceConfiguration
{
public:
    struct AmazonAccount {
        QString key;
        QString secretKey;
        QString accountId;
        bool isValid() const { return !key.isEmpty(); }
    };

    struct AmazonService {
        QString messageNamespaceBase;
        QString securityNamespaceBase;
        QString soapActionBase;
        // By country number; only values of the right form.
        QMap<int, QString> hosts;
        QMap<int, QString> associateTags;
        bool isValid() const;
    };

    struct BDGestService {
        QString siteAddress;
        bool isValid() const { return !siteAddress.isEmpty(); }
    };

    struct AlloCineService {
        QString apiAddress;
        QString partnerCode;
        bool isValid() const { return !apiAddress.isEmpty() && !partnerCode.isEmpty(); }
    };

    struct DiscogsService {
        QString serviceAddress;
        QString registrationUrl;
        bool isValid() const { return !serviceAddress.isEmpty() && !registrationUrl.isEmpty(); }
    };

    struct MobileScannerService {
        QString serviceAddress;
        bool isValid() const { return !serviceAddress.isEmpty(); }
    };

    static QString filePath();
    // Tests point it elsewhere; an empty path goes back to the installation's file.
    static void setFilePath(const QString &path);
    // The Amazon default account, when the file gives one of the right forms.
    static AmazonAccount amazonAccount();
    // The Amazon service's addresses and tags; read again only when the file changes.
    static AmazonService amazonService();
    // The other services' values, read again only when the file changes; empty when missing
    // or of the wrong form.
    static BDGestService bdgestService();
    static AlloCineService alloCineService();
    static DiscogsService discogsService();
    static MobileScannerService mobileScannerService();
    // Whether the installation gives what the named service needs to be searched ("Amazon":
    // the three address bases and at least one host; "BDGest", "AlloCine", "Discogs": every
    // value of its group; "MobileScanner": its address). False for a name it does not know.
    static bool isConfigured(const QString &name);
    // Whether the file says that the named service's interface no longer exists.
    static bool isRetired(const QString &name);
};

#endif // SEARCHSERVICECONFIGURATION_H
