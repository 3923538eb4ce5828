/*
 * Ranks the fields that may become default table columns. The place of a field's item class in one
 * fixed list decides first; table count and relevance only break ties, so moving a name in that
 * list reorders the columns.
 */
#include "tableviewcolumnfield.h"

const QStringList &TableViewColumnField::usableColumnClasses()
{
    static const QStringList classes =
        QStringLiteral("MaskLayoutFieldStringData,MaskLayoutFieldNumberData,MaskLayoutFieldDateData,"
                       "MaskLayoutFieldCotationData,MaskLayoutFieldRankData,MaskLayoutFieldCheckData")
            .split(QLatin1Char(','));
    return classes;
}

bool TableViewColumnField::lessThan(const TableViewColumnField &a, const TableViewColumnField &b)
{
    const QStringList &classes = usableColumnClasses();
    // indexOf gives -1 for a class outside the list, so such a field would sort ahead of the first
    // listed class at 0.
    const int classA = classes.indexOf(a.itemClass);
    const int classB = classes.indexOf(b.itemClass);
    if (classA != classB)
        return classA < classB;
    if (a.tableCount != b.tableCount)
        return a.tableCount > b.tableCount;
    return a.relevance < b.relevance;
}
