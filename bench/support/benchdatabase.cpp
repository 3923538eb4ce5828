/*
 * Sets up a filled collection in a temporary folder: the constructor makes the data folder, then
 * open() writes the records, loads the table descriptions and opens the file.
 */
#include "benchdatabase.h"

#include "benchcollection.h"
#include "dbtablefactory.h"

#include <QDir>

BenchDatabase::BenchDatabase() : m_space(m_dir.path()), m_factory(nullptr, &m_space, &m_data)
{
    QDir().mkpath(m_space.datasPath());
}

bool BenchDatabase::open(const BenchCollection &collection, int records, QString *errorText)
{
    // A failed write returns before any table is loaded or the database opened.
    if (!collection.write(databasePath(), records, errorText))
        return false;
    m_factory.tableFactory()->loadTableFields(collection.booksTable());
    m_factory.tableFactory()->loadTableFields(collection.filmsTable());
    m_factory.tableFactory()->loadTables();
    return m_factory.openDatabase(errorText);
}
