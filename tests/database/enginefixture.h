#ifndef ENGINEFIXTURE_H
#define ENGINEFIXTURE_H

#include "../query/testdatabase.h"
#include "sqlengine.h"

#include <QElapsedTimer>
#include <QtTest>

// A collection file with a table "items" (id, title, n) and a query thread running on its
// own connection to that file; the test thread keeps a connection of its own.
class EngineFixture
{
public:
    explicit EngineFixture(int rows = 0, bool start = true)
    {
        m_ok = database.isOpen() &&
               database.run({"CREATE TABLE items (id INTEGER PRIMARY KEY, title TEXT, n INTEGER)"}).isEmpty();
        if (rows > 0)
            m_ok = m_ok && addRows(rows);
        if (start)
            m_ok = m_ok && startEngine();
    }
    ~EngineFixture() { engine.stop(); }
    EngineFixture(const EngineFixture &) = delete;
    EngineFixture &operator=(const EngineFixture &) = delete;

    bool isOk() const { return m_ok; }
    QString path() const { return database.db().databaseName(); }

    bool addRows(int count)
    {
        return database
            .run({QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                                 "INSERT INTO items (title, n) SELECT 'title ' || x, x % 97 FROM c")
                      .arg(count)})
            .isEmpty();
    }

    bool startEngine()
    {
        SQLEngineInformations informations = engine.informations();
        informations.connectionName = QStringLiteral("engine_%1").arg(quintptr(this));
        informations.databaseName = path();
        ++informations.revision;
        engine.setInformations(informations);
        engine.start();
        return engine.waitForConnection(5000);
    }

    TestDatabase database;
    SQLEngine engine;

private:
    bool m_ok = false;
};

#endif // ENGINEFIXTURE_H
