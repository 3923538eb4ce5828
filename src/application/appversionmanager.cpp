/*
 * Returns the build's TARVISK_VERSION text, or an empty string without one.
 */
#include "appversionmanager.h"

#ifndef TARVISK_VERSION
#define TARVISK_VERSION ""
#endif

QString AppVersionManager::currentVersionNumber()
{
    return QStringLiteral(TARVISK_VERSION);
}
