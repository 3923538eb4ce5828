/*
 * Compares two sets of connection parameters, which are equal only when all eight fields match,
 * the revision included.
 */
#include "sqlengineinformations.h"

bool SQLEngineInformations::operator==(const SQLEngineInformations &other) const
{
    return connectionName == other.connectionName && connectOptions == other.connectOptions &&
           hostName == other.hostName && port == other.port && databaseName == other.databaseName &&
           userName == other.userName && password == other.password && revision == other.revision;
}
