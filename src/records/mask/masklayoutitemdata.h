#ifndef MASKLAYOUTITEMDATA_H
#define MASKLAYOUTITEMDATA_H

#include "guilocalizedsring.h"
#include "maskfieldquery.h"
#include "wysicompgeometricdata.h"
#include "xmlobjectmapping.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class CardCollectionWidgetInterface;
class DBTableFieldData;
class GuiLocalizationContext;
class OpenCollectionInterface;
class ItemRendererContext;
class MaskLayoutItemWidget;
class QPainter;
class QWidget;

// Base of every element of a mask: a field of the record table, a decoration, a tab item or
// the loan item. Holds the common fields and the operations through which the card, the
// views, the schema, the filters and the designer treat every item type alike.
class MaskLayoutItemData : public XmlObjectMapping
{
    Q_OBJECT
public:
    // Roles of displayData besides Qt's own (0 display, 1 decoration, 3 tool tip): the key
    // role of the views (DBRequestInfo::KeyRole), counted from Qt 5's Qt::UserRole.
    enum { SortRole = Qt::UserRole + 3 };

    MaskLayoutItemData();
    ~MaskLayoutItemData() override;

    void mapFields(XmlObjectMappingContext &context) override;

    // The editors come from the editor registry, by class name; null when none is registered.
    virtual MaskLayoutItemWidget *createWidget(QWidget *parent, OpenCollectionInterface *proxy,
                                               CardCollectionWidgetInterface *card);
    virtual QString columnLabel(const QString &columnName) const;
    virtual QString identifier() const;
    virtual QVariant displayData(const QVariant &value, int role) const;
    // How the views show a value of this item's column: by the column's type, by displayData for
    // every role, by displayData for the grouping texts and keys too, or as the loan item (its own
    // rendering on the loan state column only).
    enum ColumnKind { TypedColumn, RenderedColumn, TextColumn, LoanColumn };
    virtual ColumnKind columnKind() const;
    // A stored date of this item's column as the views show it.
    virtual QString dateText(const QDate &date) const;
    virtual QString label() const;
    virtual void paint(QPainter *painter, const QRect &rect, const QVariant &value, ItemRendererContext *context) const;
    virtual void localize(GuiLocalizationContext &context);
    // A new item owned by the caller, or null when the items don't combine in that mode.
    virtual MaskLayoutItemData *merge(const MaskLayoutItemData *other, const MaskFieldQuery &query) const;
    virtual bool isSameType(const MaskLayoutItemData *other) const;
    virtual QList<int> comparators(const MaskFieldQuery *query) const;
    virtual MaskLayoutItemWidget *createMultiEditWidget(QWidget *parent, OpenCollectionInterface *proxy,
                                                        const MaskFieldQuery *query);
    virtual QSize defaultSize() const;
    virtual bool isClipboardCopyable() const;
    virtual QVariant sampleValue() const;
    virtual DBTableFieldData columnDescriptor() const;
    virtual QList<DBTableFieldData> columnDescriptors() const;
    virtual QString designerPropertyFilter() const;
    virtual QStringList inspectorSheets() const;
    virtual bool isDuplicable() const;
    virtual void setOrderIndex(int index);

    QString fieldCode() const { return m_fieldCode; }
    void setFieldCode(const QString &code) { m_fieldCode = code; }
    bool isPlaced() const { return m_placement >= 0; }
    bool hasColumns() const;
    bool isDateField() const;
    bool isCotationField() const;
    bool isNumberField() const;

    int orderIndex() const { return m_orderIndex; }
    GuiLocalizedSring &fieldLabel() { return m_fieldLabel; }
    const GuiLocalizedSring &fieldLabel() const { return m_fieldLabel; }
    int relevance() const { return m_relevance; }
    void setRelevance(int relevance) { m_relevance = relevance; }
    int placement() const { return m_placement; }
    void setPlacement(int placement) { m_placement = placement; }
    bool isMandatory() const { return m_mandatory; }
    void setMandatory(bool mandatory) { m_mandatory = mandatory; }
    // The designer's inspector sheets bind their editors to fields by address (here and in the
    // item types' own ...Ref accessors).
    bool &mandatoryRef() { return m_mandatory; }
    WysiCompGeometricData &geometry() { return m_geometry; }
    const WysiCompGeometricData &geometry() const { return m_geometry; }
    // The item's rectangle on its card page ("pos" and "size" of the geometry).
    QRect itemRect() const;
    QString tableName() const { return m_tableName; }
    void setTableName(const QString &name) { m_tableName = name; }

    // Whether a field code can name a column: the program's name rule (DBSqlUtil::isValidSqlName),
    // and neither "id" nor a reserved column. Codes read from files must pass before they reach SQL.
    static bool isValidFieldCode(const QString &code);

protected:
    // Copies the same-type clone of this item, or null when the class isn't registered.
    MaskLayoutItemData *cloneItem() const;

private:
    WysiCompGeometricData m_geometry;
    int m_orderIndex = -1;
    GuiLocalizedSring m_fieldLabel;
    int m_relevance = 0;
    int m_placement = -1;
    bool m_mandatory = false;
    QString m_fieldCode;
    QString m_tableName;
};

#endif // MASKLAYOUTITEMDATA_H
