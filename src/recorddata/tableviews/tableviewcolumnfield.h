#ifndef TABLEVIEWCOLUMNFIELD_H
#define TABLEVIEWCOLUMNFIELD_H

#include <QString>
#include <QStringList>

// One field of one table offered as a default table column: the mask item that holds it,
// how many of the considered tables have a field of that code, and the item's relevance.
struct TableViewColumnField {
    QString itemClass;
    QString fieldCode;
    QString tableName;
    int tableCount = 0;
    int relevance = 0;

    QString key() const { return tableName + QLatin1Char('/') + fieldCode; }

    // The item classes whose fields become default columns, in the order candidates sort by.
    static const QStringList &usableColumnClasses();
    // Class first (by its place in the usable list), then more tables first, then the
    // smaller relevance.
    static bool lessThan(const TableViewColumnField &a, const TableViewColumnField &b);
};

#endif // TABLEVIEWCOLUMNFIELD_H
