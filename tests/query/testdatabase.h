#ifndef TESTDATABASE_H
#define TESTDATABASE_H

#include "customqsqlitedriver.h"
#include "dbnames.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

// A fresh SQLite file for one test, opened through the program's own driver.
class TestDatabase
{
public:
    TestDatabase() : m_name(QStringLiteral("test_%1").arg(++counter()))
    {
        if (!QSqlDatabase::isDriverAvailable(DBNames::driverName))
            QSqlDatabase::registerSqlDriver(DBNames::driverName, new QSqlDriverCreator<CustomQSQLiteDriver>);
        QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, m_name);
        db.setDatabaseName(m_dir.filePath(QStringLiteral("db.sqlite3")));
        m_open = db.open() && qobject_cast<CustomQSQLiteDriver *>(db.driver());
    }
    ~TestDatabase()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // Runs the statements in one transaction; the first failure is the error text.
    QString run(const QStringList &statements) const
    {
        QSqlDatabase database = db();
        database.transaction();
        for (const QString &statement : statements) {
            QSqlQuery query(database);
            if (!query.exec(statement)) {
                const QString error = query.lastError().text() + QLatin1String(" in: ") + statement;
                database.rollback();
                return error;
            }
        }
        return database.commit() ? QString() : database.lastError().text();
    }

    QVariant scalar(const QString &sql) const
    {
        QSqlQuery query(db());
        if (!query.exec(sql) || !query.next())
            return QVariant();
        return query.value(0);
    }

private:
    static int &counter()
    {
        static int value = 0;
        return value;
    }

    QTemporaryDir m_dir;
    QString m_name;
    bool m_open = false;
};

#endif // TESTDATABASE_H
