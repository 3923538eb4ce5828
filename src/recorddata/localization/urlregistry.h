#ifndef URLREGISTRY_H
#define URLREGISTRY_H

#include <QString>

// The web addresses the program uses, by key ("website", "change_log", "version_xml"),
// registered once at start-up. A key never registered gives an empty address.
class UrlRegistry
{
public:
    UrlRegistry() = delete;

    static QString url(const QString &key);
    static void setUrl(const QString &key, const QString &address);
    // Pages of the site are French under their plain names and English under "_en" names:
    // for any interface language but "fr", ".html" becomes "_en.html".
    static void localizeUrls(const QString &key);
};

#endif // URLREGISTRY_H
