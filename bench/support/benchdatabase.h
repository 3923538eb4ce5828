#ifndef BENCHDATABASE_H
#define BENCHDATABASE_H

#include "dbdata.h"
#include "dbfactory.h"
#include "fakecollectionspace.h"

#include <QString>
#include <QTemporaryDir>

class BenchCollection;

// A collection folder of its own whose "datas/db.sqlite3" holds a synthetic collection, opened
// through the program's database object with the books and films tables loaded: the set-up of
// the benchmarks of widgets on a collection.
class BenchDatabase
{
public:
    BenchDatabase();
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    // Writes the collection's records and opens the database.
    bool open(const BenchCollection &collection, int records, QString *errorText);

    // The collection folder, without a closing slash.
    QString folder() const { return m_dir.path(); }
    QString datasPath() const { return m_space.datasPath(); }
    QString databasePath() const { return datasPath() + QStringLiteral("db.sqlite3"); }
    DBData &data() { return m_data; }
    DBFactory &factory() { return m_factory; }

private:
    QTemporaryDir m_dir;
    FakeCollectionSpace m_space;
    DBData m_data;
    DBFactory m_factory;
};

#endif // BENCHDATABASE_H
