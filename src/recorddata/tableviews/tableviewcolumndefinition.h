#ifndef TABLEVIEWCOLUMNDEFINITION_H
#define TABLEVIEWCOLUMNDEFINITION_H

#include "tableviewcolumnfield.h"
#include "xmlobjectmapping.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QStringList>

// The table columns of a view panel that shows records of several tables: one definition
// per column, each a "|"-joined list of "table/field" alternatives naming the field that
// fills the column for that table ("books/title|films/name").
class TableViewColumnDefinition : public XmlObjectMapping
{
    Q_OBJECT
public:
    // The candidate default columns of each table, each list sorted by lessThan.
    using UsableFields = QMap<QString, QList<TableViewColumnField>>;

    TableViewColumnDefinition();
    TableViewColumnDefinition(const TableViewColumnDefinition &other);
    TableViewColumnDefinition &operator=(const TableViewColumnDefinition &other);

    void mapFields(XmlObjectMappingContext &context) override;

    // The field of the table in each of the first columnCount columns, empty where a column
    // has no alternative for it.
    QStringList columnsForTable(const QString &table) const;

    // Chooses the default columns when there is no definition yet; otherwise adds
    // alternatives for the tables that no stored column names. The candidates come from the
    // tables' masks (see ViewStateMasks::usableFieldsByTable).
    void initForTables(const QStringList &tables, const UsableFields &usableByTable);

    // The definition rewritten as sorted "table/field" alternatives with the given
    // alternative replacing or adding its table's.
    static void mergeAlternative(const QString &alternative, QString &definition);
    static QMultiMap<QString, QString> alternativesByTable(const QStringList &columns);
    static bool findUsableField(const QList<TableViewColumnField> &fields, const QString &fieldCode,
                                TableViewColumnField *found);
    static bool removeUsableField(QList<TableViewColumnField> &fields, const QString &fieldCode);
    static void placeColumn(const QString &table, QStringList &columns, const QList<TableViewColumnField> &primary,
                            UsableFields &usableByTable, int index);
    // The longest candidate list, the table whose name sorts first on a tie.
    static QList<TableViewColumnField> primaryList(const UsableFields &usableByTable);

    QStringList columns;
    int columnCount;
};

#endif // TABLEVIEWCOLUMNDEFINITION_H
