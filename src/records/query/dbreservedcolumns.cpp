/*
 * Builds column names by putting one shared prefix before a fixed suffix, so every user of a name
 * spells it alike. The increment expression is SQL text made around one of these names, for the
 * right side of an assignment.
 */
#include "dbreservedcolumns.h"

#include "dbnames.h"

namespace
{

QString reservedName(const char *suffix)
{
    return DBNames::reservedPrefix + QLatin1String(suffix);
}

} // namespace

QString reservedDateCreationName()
{
    return reservedName("date_creation");
}

QString reservedDateLastModificationName()
{
    return reservedName("date_last_modification");
}

QString reservedModifiedIdName()
{
    return reservedName("modified_id");
}

QString reservedWebImportSourceName()
{
    return reservedName("web_import_source");
}

QString reservedWebImportIdName()
{
    return reservedName("web_import_id");
}

QString reservedSizeAttachedFilesName()
{
    return reservedName("size_attached_files");
}

QString reservedLoanBorrowerName()
{
    return reservedName("loan_borrower");
}

QString reservedLoanEnabledName()
{
    return reservedName("loan_enabled");
}

QString reservedLoanDateStartName()
{
    return reservedName("loan_date_start");
}

QString reservedLoanDateEndName()
{
    return reservedName("loan_date_end");
}

QString reservedTableNameName()
{
    return reservedName("table_name");
}

QString modifiedIdIncrementExpression()
{
    const QString counter = reservedModifiedIdName();
    // In SQL null + 1 is null, so without the case a counter that was never set would stay null.
    // Here null becomes 1 and 4 becomes 5.
    return QLatin1String("(case when ") + counter + QLatin1String(" is null then 1 else ") + counter +
           QLatin1String("+ 1  end)");
}
