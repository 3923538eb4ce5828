#ifndef DBTABLEFIELDDATA_H
#define DBTABLEFIELDDATA_H

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <Qt>

class MaskLayoutItemData;

// One column of a record table: its name, field type, the mask item that produced it,
// its search and index flags, its label and its place in the mask's order. A plain value.
class DBTableFieldData
{
public:
    // Field type codes; 5 and 8 have no producer but are kept consistent everywhere.
    enum Type {
        NoColumn = -1,
        Integer = 0,
        Real = 1,
        Text = 2,
        Date = 3,     // day number (Julian day of QDate)
        DateTime = 4, // seconds since 1970-01-01 UTC
        NumericCode = 5,
        Image = 6,
        TextTab = 7,
        Code8 = 8
    };

    DBTableFieldData();
    DBTableFieldData(const QString &name, int type);
    DBTableFieldData(const DBTableFieldData &other);
    DBTableFieldData &operator=(const DBTableFieldData &other);
    virtual ~DBTableFieldData();

    QString &name() { return m_name; }
    const QString &name() const { return m_name; }
    int type() const { return m_type; }
    int relevance() const { return m_relevance; }
    void setRelevance(int relevance) { m_relevance = relevance; }
    bool isSearchable() const { return m_searchable; }
    void setSearchable(bool searchable) { m_searchable = searchable; }
    void setIndexed(bool indexed) { m_indexed = indexed; }
    // The fixed label; when not empty it is the column's label.
    const QString &fixedLabel() const { return m_fixedLabel; }
    void setLabel(const QString &label) { m_fixedLabel = label; }
    // Null for reserved columns, and once the item is destroyed.
    MaskLayoutItemData *maskItem() const;
    void setMaskItem(MaskLayoutItemData *item);

    bool isValid() const { return m_type != NoColumn && !m_name.isEmpty(); }
    bool isText() const { return m_type == Text; }
    bool isTextTab() const { return m_type == TextTab; }
    bool isImage() const { return m_type == Image; }
    bool isDate() const { return m_type == Date || m_type == DateTime; }
    bool isNumeric() const { return m_type == Integer || m_type == Real; }
    bool isNumberOrDate() const;
    bool isCode8() const { return m_type == Code8; }
    // A value the user edits directly: not an image, a text tab or a price history.
    bool isPlainField() const;
    bool isLoanEnabledField() const;
    // Searchable or indexed: the column belongs to the table's index.
    bool isIndexed() const { return m_searchable || m_indexed; }

    // Names and types equal; flags, labels and items are not compared.
    bool operator==(const DBTableFieldData &other) const;
    bool operator!=(const DBTableFieldData &other) const { return !(*this == other); }

    // 0 INTEGER, 1 REAL, 2 TEXT, -1 none.
    int sqlTypeCode() const;

    QString label() const;
    QString displayName() const;
    Qt::Alignment alignment() const;

    // The label of a reserved column that no mask item describes; any other name unchanged.
    static QString systemColumnLabel(const QString &name);
    // Ordinary columns by label, case-insensitively, then the loan, size and date columns.
    static bool displayOrderLess(const DBTableFieldData &a, const DBTableFieldData &b);

private:
    QString m_name;
    int m_type = Text;
    QPointer<MaskLayoutItemData> m_maskItem;
    bool m_searchable = false;
    bool m_indexed = false;
    QString m_fixedLabel;
    int m_relevance = 0;
};

Q_DECLARE_METATYPE(DBTableFieldData)
Q_DECLARE_METATYPE(const DBTableFieldData *)

// The reserved columns every record table has beside its mask's fields.
DBTableFieldData reservedDateCreationField();
DBTableFieldData reservedDateLastModificationField();
DBTableFieldData reservedWebImportSourceField();
DBTableFieldData reservedWebImportIdField();
DBTableFieldData reservedSizeAttachedFilesField();

#endif // DBTABLEFIELDDATA_H
