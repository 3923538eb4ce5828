/*
 * Keeps the addresses in one map shared by the whole program. localizeUrls rewrites the stored
 * address, so call it once per key, after setUrl: a second call would make "a_en.html" into
 * "a_en_en.html".
 */
#include "urlregistry.h"

#include "bwlocalization.h"

#include <QMap>

namespace
{
QMap<QString, QString> &addresses()
{
    static QMap<QString, QString> map;
    return map;
}
} // namespace

QString UrlRegistry::url(const QString &key)
{
    return addresses().value(key);
}

void UrlRegistry::setUrl(const QString &key, const QString &address)
{
    addresses().insert(key, address);
}

void UrlRegistry::localizeUrls(const QString &key)
{
    if (BwLocalization::currentLanguage() == QLatin1String("fr"))
        return;
    QString address = url(key);
    address.replace(QLatin1String(".html"), QLatin1String("_en.html"));
    setUrl(key, address);
}
