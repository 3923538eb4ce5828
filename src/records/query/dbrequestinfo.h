#ifndef DBREQUESTINFO_H
#define DBREQUESTINFO_H

#include "dbrequestpixmaps.h"
#include "sqlenginerecords.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

class CategorySortingData;
class DBRequestTableInfo;
class DBTableFieldData;
class GUI_actionFilterInterface;
class OpenCollectionInterface;
class QModelIndex;

// The columns of one view request, which reads several record tables through one
// UNION ALL: the tables, for each the column name and field descriptor at every index,
// the number of columns and the program's own columns (id 0, table name 1, image 2...).
// The item model, its sort and the views read rows through it. Filled once per request by
// the column description of the view request, then only read; its holders take a copy.
// Its cached pictures (pixmap, rankPixmap) come from DBRequestPixmaps, which the mask items
// below it use too.
class DBRequestInfo : public DBRequestPixmaps
{
public:
    // Roles of the formatted values besides Qt's own, and the stored value the item model
    // answers (SQLModel::RawValueRole).
    enum Role {
        FieldTypeRole = Qt::UserRole,
        FieldDataRole = Qt::UserRole + 1,
        KeyRole = Qt::UserRole + 3,
        RawValueRole = Qt::UserRole + 4
    };

    static constexpr int idColumn = 0;
    static constexpr int tableColumn = 1;

    DBRequestInfo();
    ~DBRequestInfo();
    DBRequestInfo(const DBRequestInfo &) = delete;
    DBRequestInfo &operator=(const DBRequestInfo &) = delete;

    void clear();
    // Becomes a copy of the other description, its table entries its own.
    void assign(const DBRequestInfo &other);
    // Deletes every table entry: pointers from tableEntry() and fieldAt() die with it.
    void clearTables();
    // The table's entry (names compared exactly); with create, a new empty one when missing.
    DBRequestTableInfo *tableEntry(const QString &table, bool create);

    const QStringList &tables() const { return m_tables; }
    void setTables(const QStringList &tables) { m_tables = tables; }
    int imageColumn() const { return m_imageColumn; }
    void setImageColumn(int column) { m_imageColumn = column; }
    QList<int> reservedColumnIndexes() const { return m_reservedColumnIndexes; }
    void setReservedColumnIndexes(const QList<int> &indexes) { m_reservedColumnIndexes = indexes; }
    int columnCount() const { return m_columnCount; }
    void setColumnCount(int count) { m_columnCount = count; }
    QList<int> categoryColumnIndexes() const { return m_categoryColumnIndexes; }
    void setCategoryColumnIndexes(const QList<int> &indexes) { m_categoryColumnIndexes = indexes; }

    // Empty and -1 when the table has no entry.
    QString columnNameOf(const QString &table, int index) const;
    int columnIndexOf(const QString &table, const QString &name) const;
    // "table/column" looks in that table only; a bare name in the first table that has it.
    int columnIndex(const QString &key) const;
    const DBTableFieldData *firstTableFieldAt(int index) const;
    // The distinct descriptors behind a column, in table order; a table without a column
    // there gives a default descriptor.
    QList<DBTableFieldData> fieldsAtColumn(int index) const;

    // The value of a field for a role: without a descriptor the value itself; the field's
    // type code, alignment or descriptor pointer for those roles; what the field's mask item
    // makes of it (text, number, price, check box, rank and loan-state items); else the text
    // by field type for the display and tool tip roles, the text for the key role, nothing
    // for any other role. Only the decoration role builds pixmaps (on the GUI thread): the
    // text roles can be asked from any thread.
    static QVariant fieldData(const DBTableFieldData *field, const QVariant &value, int role);
    QVariant fieldValue(const QString &table, int column, const QVariant &value, int role) const;
    QVariant dataForPrint(const QString &table, int column, const QVariant &value, int role) const
    {
        return fieldValue(table, column, value, role);
    }
    // The cell of a row: formatted by the field of the row's own table at that column.
    QVariant data(const SQLEngineRecord *record, int column, int role) const;

    // The text under which a value of a column is shown in captions and grouped views, or
    // with asKey the key it is grouped under; always trimmed. The column's field is taken
    // from the first table of the request. Dates group as the settings say (may be null).
    QString displayText(const QVariant &value, int column, const CategorySortingData *grouping, bool asKey) const;
    // displayText() of the raw value of a cell of the item model.
    QString displayTextAt(const QModelIndex &index, const CategorySortingData *grouping, bool asKey) const;

    // The labels of the fields behind a column joined with " / "; null when none has one.
    QString columnLabels(int column) const;
    QVariant headerData(int section, int role) const;

    // The icon of one panel element (100 by 100), or the first four icons of several stacked
    // from the top left, fainter behind; null for none.
    static QPixmap listPixmap(const QList<GUI_actionFilterInterface *> &elements, OpenCollectionInterface *guiProxy);

private:
    const DBRequestTableInfo *constTableEntry(const QString &table) const;

    QStringList m_tables;
    int m_imageColumn = -1;
    QList<int> m_reservedColumnIndexes;
    int m_columnCount = 0;
    QMap<QString, DBRequestTableInfo *> m_tableInfos;
    QList<int> m_categoryColumnIndexes;
};

#endif // DBREQUESTINFO_H
