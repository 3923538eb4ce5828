#ifndef BENCHVIEWSETUP_H
#define BENCHVIEWSETUP_H

#include "benchcollection.h"
#include "sqlengine.h"

#include <QDir>
#include <QString>

#include <cstdio>

// Drawing off screen, unless the caller chose a platform. The views' loading spinner is a
// QtQuick scene: the software renderer draws it off screen.
inline void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

inline QString benchDatabasePath(const QString &datas)
{
    return datas + QLatin1String("db.sqlite3");
}

// The generated collection file and its covers in the folder `datas`: the number of covers,
// or -1 with the error printed.
inline int writeCollectionWithCovers(const BenchCollection &collection, const QString &datas, int records)
{
    QDir().mkpath(datas);
    const QString path = benchDatabasePath(datas);
    QString error;
    int covers = -1;
    if (collection.write(path, records, &error))
        covers = collection.writeCovers(path, datas, 48, &error);
    if (covers < 0)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return covers;
}

// The query thread on the collection file, connected; false with the error printed.
inline bool startQueryThread(SQLEngine &engine, const char *connectionName, const QString &path)
{
    SQLEngineInformations informations;
    informations.connectionName = QString::fromLatin1(connectionName);
    informations.databaseName = path;
    informations.revision = 0;
    engine.setInformations(informations);
    engine.start();
    if (!engine.waitForConnection(5000)) {
        std::fprintf(stderr, "The query thread did not connect\n");
        return false;
    }
    return true;
}

#endif // BENCHVIEWSETUP_H
