#ifndef SQLSELECTBUILDER_H
#define SQLSELECTBUILDER_H

#include "sqlloanstate.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class DBFilterData;
class DBTableFactory;
class MaskLayoutFactory;

// One entry of a table's column list: the column to select (empty: the table has nothing
// there and selects NULL) and whether the program adds it for its own use.
struct SelectColumn {
    QString name;
    bool reserved = false;
};
typedef QVector<SelectColumn> SelectColumnList;

// The column lists of a statement that reads several record tables through one UNION ALL:
// for each table the columns its SELECT yields, all lists of one length, the program's own
// columns (id, table name, image, description, loan state, extra and category columns) at
// the same index in every list. Also the text operations used wherever SQL over record
// tables is written: the loan-state substitution (of SqlLoanState, which the filters below
// it use too) and the ORDER BY of a grouping.
//
// Lives for one statement: construct, optionally setExtraColumns(), buildColumns() once, read.
// The table and mask factories are read, not owned, and must outlive it.
class SqlSelectBuilder : public SqlLoanState
{
public:
    SqlSelectBuilder(const DBTableFactory *tables, const MaskLayoutFactory *masks,
                     const QList<const DBFilterData *> &filters, const QMap<QString, QStringList> &columnsByTable,
                     const QStringList &categoryColumns);

    // Further reserved columns selected from every table; before buildColumns().
    void setExtraColumns(const QStringList &columns) { m_extraColumns = columns; }
    void buildColumns();

    // The known tables the filters read, without repeats, in filter order.
    QStringList requestTables() const;
    // requestTables() as buildColumns() found them.
    const QStringList &tableNames() const { return m_tables; }
    // Null for a table outside the request; valid while the builder lives.
    const SelectColumnList *tableColumns(const QString &table) const;
    // Ascending; the same in every list.
    QList<int> reservedColumnIndexes() const;
    QList<int> categoryColumnIndexes() const { return m_categoryIndexes; }
    // The first index at which every table's list holds that name; -1 when there is none.
    int commonColumnIndex(const QString &name) const;
    bool hasLoanTables() const;

    // Operations on one list; names compare exactly, a null and an empty name alike.
    static QStringList columnNames(const SelectColumnList &columns);
    static int columnIndex(const SelectColumnList &columns, const QString &name);
    static int columnCount(const SelectColumnList &columns) { return columns.size(); }
    // A default entry outside the list.
    static SelectColumn columnAt(const SelectColumnList &columns, int index);
    static bool containsColumn(const SelectColumnList &columns, const QString &name);
    static void appendColumn(SelectColumnList &columns, const QString &name, bool reserved);
    static void padColumns(SelectColumnList &columns, int count);
    // A reserved entry with the name, or with an empty name when the list already holds it.
    static void appendReservedColumn(SelectColumnList &columns, const QString &name);

    // " ORDER BY " and each column (plain integers dropped), each with the direction; empty
    // when no column remains.
    static QString orderByClause(const QStringList &columns, bool ascending);

private:
    const DBTableFactory *m_tableFactory;
    const MaskLayoutFactory *m_masks;
    QList<const DBFilterData *> m_filters;
    QMap<QString, QStringList> m_columnsByTable;
    QStringList m_categoryColumns;
    QStringList m_tables;
    QMap<QString, SelectColumnList> m_selectColumns;
    QList<int> m_categoryIndexes;
    QStringList m_extraColumns;
};

#endif // SQLSELECTBUILDER_H
