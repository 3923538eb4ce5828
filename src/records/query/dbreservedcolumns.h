#ifndef DBRESERVEDCOLUMNS_H
#define DBRESERVEDCOLUMNS_H

#include <QString>

// Names of the columns every record table reserves, each "reserved_" and a suffix.
QString reservedDateCreationName();
QString reservedDateLastModificationName();
QString reservedModifiedIdName();
QString reservedWebImportSourceName();
QString reservedWebImportIdName();
QString reservedSizeAttachedFilesName();
QString reservedLoanBorrowerName();
QString reservedLoanEnabledName();
QString reservedLoanDateStartName();
QString reservedLoanDateEndName();
QString reservedTableNameName();

// What an UPDATE assigns to the modification counter.
QString modifiedIdIncrementExpression();

#endif // DBRESERVEDCOLUMNS_H
