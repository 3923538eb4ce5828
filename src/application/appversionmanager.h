#ifndef APPVERSIONMANAGER_H
#define APPVERSIONMANAGER_H

#include <QString>

// The installed program's version as the windows show it.
class AppVersionManager
{
public:
    AppVersionManager() = delete;

    // The version this program was built as ("0.1.0"); empty when it is not known.
    static QString currentVersionNumber();
};

#endif // APPVERSIONMANAGER_H
