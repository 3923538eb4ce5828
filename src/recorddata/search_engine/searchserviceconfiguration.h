#ifndef SEARCHSERVICECONFIGURATION_H
#define SEARCHSERVICECONFIGURATION_H

#include <QString>

// Accounts the installation supplies for the search services, read-only: the file
// "search_services.ini" of the application data folder, which the program does not ship.
// Without it, or with values of the wrong form, there is no default account.
class SearchServiceConfiguration
{
public:
    struct AmazonAccount {
        QString key;
        QString secretKey;
        QString accountId;
        bool isValid() const { return !key.isEmpty(); }
    };

    static QString filePath();
    // Tests point it elsewhere; an empty path goes back to the installation's file.
    static void setFilePath(const QString &path);
    // The Amazon default account, when the file gives one of the right forms.
    static AmazonAccount amazonAccount();
};

#endif // SEARCHSERVICECONFIGURATION_H
