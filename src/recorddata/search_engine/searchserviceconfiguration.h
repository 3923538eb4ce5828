#ifndef SEARCHSERVICECONFIGURATION_H
#define SEARCHSERVICECONFIGURATION_H

#include <QMap>
#include <QString>

// What the installation supplies for the search services, read-only: the file
// "search_services.ini" of the application data folder, which the program does not ship.
// Without it, or with values of the wrong form, there is no default account and a service
// that needs addresses of its own is not configured.
//
// The group [Amazon] holds the default account (Key, SecretKey, AccountId), the bases of the
// service's addresses (MessageNamespaceBase, SecurityNamespaceBase, SoapActionBase: http or
// https addresses without query) and, by QLocale country number, the endpoint hosts
// (Hosts\225=host[:port]) and the associate tags (AssociateTags\82=tag).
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

    static QString filePath();
    // Tests point it elsewhere; an empty path goes back to the installation's file.
    static void setFilePath(const QString &path);
    // The Amazon default account, when the file gives one of the right forms.
    static AmazonAccount amazonAccount();
    // The Amazon service's addresses and tags; read again only when the file changes.
    static AmazonService amazonService();
    // Whether the installation gives what the named service needs to be searched ("Amazon":
    // the three address bases and at least one host). False for a name it does not know.
    static bool isConfigured(const QString &name);
};

#endif // SEARCHSERVICECONFIGURATION_H
