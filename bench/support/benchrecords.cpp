/*
 * Describes the books table and makes its records from one shared list of text columns, so both
 * use the same names. Every value follows from the record number alone, which keeps runs
 * comparable.
 */
#include "benchrecords.h"

#include "dbtabledata.h"

#include <QDate>

namespace BenchRecords
{

const QStringList &textColumns()
{
    static const QStringList columns{"title", "author", "publisher", "notes"};
    return columns;
}

DBTableData *bookTable()
{
    auto *table = new DBTableData("books");
    for (const QString &name : textColumns()) {
        DBTableFieldData field(name, DBTableFieldData::Text);
        // Publisher and notes are explicitly set as not searchable.
        field.setSearchable(name == QLatin1String("title") || name == QLatin1String("author"));
        table->addField(field);
    }
    table->addField(DBTableFieldData("pages", DBTableFieldData::Integer));
    table->addField(DBTableFieldData("price", DBTableFieldData::Real));
    table->addField(DBTableFieldData("released", DBTableFieldData::Date));
    table->addField(DBTableFieldData("cover", DBTableFieldData::Image));
    addReservedFields(table);
    return table;
}

void addReservedFields(DBTableData *table)
{
    table->addField(reservedWebImportSourceField());
    table->addField(reservedWebImportIdField());
    table->addField(reservedDateCreationField());
    table->addField(reservedDateLastModificationField());
    table->addField(reservedSizeAttachedFilesField());
    table->addField(DBTableFieldData(reservedModifiedIdName(), DBTableFieldData::Integer));
}

DBRecordSnapshot book(int i)
{
    DBRecordSnapshot snapshot("books");
    // The apostrophe puts a quote character into every text: book 7 has the title "title number 7
    // it's".
    for (const QString &name : textColumns())
        snapshot.setValue(name, QStringLiteral("%1 number %2 it's").arg(name).arg(i));
    // Pages run from 100 to 999 and then repeat: book 899 has 999, book 900 has 100 again.
    snapshot.setIntValue("pages", 100 + i % 900);
    snapshot.setValue("price", 9.99 + i);
    // Dates start at 1 January 1950 and repeat after 20000 books.
    snapshot.setDateValue("released", QDate(1950, 1, 1).addDays(i % 20000));
    return snapshot;
}

} // namespace BenchRecords
