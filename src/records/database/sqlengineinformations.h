#ifndef SQLENGINEINFORMATIONS_H
#define SQLENGINEINFORMATIONS_H

#include <QMetaType>
#include <QString>

// The parameters of the query thread's database connection. An empty connection name
// means no connection. Whoever hands new parameters to the thread sets revision one above
// the thread's current value, so that two hand-overs never compare equal.
class SQLEngineInformations
{
public:
    QString connectionName;
    QString connectOptions;
    QString hostName;
    int port = -1;
    QString databaseName;
    QString userName;
    QString password;
    int revision = -1;

    bool operator==(const SQLEngineInformations &other) const;
    bool operator!=(const SQLEngineInformations &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(SQLEngineInformations)

#endif // SQLENGINEINFORMATIONS_H
