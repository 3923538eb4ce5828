#ifndef MASKLAYOUTFIELDNUMBERDATA_H
#define MASKLAYOUTFIELDNUMBERDATA_H

#include "masklayoutitemdata.h"

// A real number in one REAL column, shown with a fixed count of decimals in the system
// locale, optionally inside a unit template ("%1 kg").
class MaskLayoutFieldNumberData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    MaskLayoutFieldNumberData() = default;

    void mapFields(XmlObjectMappingContext &context) override;

    int precision() const { return m_precision; }
    void setPrecision(int precision) { m_precision = precision; }
    QString formating() const { return m_formating; }
    void setFormating(const QString &formating) { m_formating = formating; }
    QString defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QString &value) { m_defaultValue = value; }
    int &precisionRef() { return m_precision; }
    QString &formatingRef() { return m_formating; }
    QString &defaultValueRef() { return m_defaultValue; }

    QString displayText(const QVariant &value) const;

    QVariant displayData(const QVariant &value, int role) const override;
    ColumnKind columnKind() const override;
    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    QList<int> comparators(const MaskFieldQuery *query) const override;
    QVariant sampleValue() const override;
    QList<DBTableFieldData> columnDescriptors() const override;
    QStringList inspectorSheets() const override;

    // Paints a value text in a field frame: shared by the number, barcode and price items.
    static void paintFramedText(QPainter *painter, const QRect &rect, const QString &label, const QString &text,
                                int indent, ItemRendererContext *context);

private:
    int m_precision = 0;
    QString m_formating;
    QString m_defaultValue;
};

#endif // MASKLAYOUTFIELDNUMBERDATA_H
