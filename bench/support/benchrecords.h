#ifndef BENCHRECORDS_H
#define BENCHRECORDS_H

#include "dbrecordsnapshot.h"

#include <QStringList>

class DBTableData;

// Synthetic book records with realistic values, the same for every run.
namespace BenchRecords
{

// The text columns of a book, each a sentence of some length.
const QStringList &textColumns();
// "books": the text columns, pages (integer), price (real), released (date), a cover
// (image) and the columns every record table reserves. The caller owns it.
DBTableData *bookTable();
// Appends the columns every record table reserves.
void addReservedFields(DBTableData *table);
// Book number i; without its cover, which a caller sets when it wants pictures.
DBRecordSnapshot book(int i);

} // namespace BenchRecords

#endif // BENCHRECORDS_H
