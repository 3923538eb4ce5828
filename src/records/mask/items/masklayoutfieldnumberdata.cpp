/*
 * Formats a stored number with its precision and unit template, and supplies the framed-text
 * painting that other field types reuse. displayText() serves both cells and painting, so the two
 * show the same text; sorting alone uses the raw number. A null value becomes a null string, which
 * the painter takes as the sign to draw the frame without text.
 */
#include "masklayoutfieldnumberdata.h"

#include "currencyutil.h"
#include "dbtablefielddata.h"
#include "fieldframe.h"
#include "generalutil.h"
#include "itemrenderercontext.h"
#include "xmlobjectmappingregistry.h"

#include <QPainter>

XML_OBJECT_MAPPING_REGISTER(MaskLayoutFieldNumberData)

void MaskLayoutFieldNumberData::mapFields(XmlObjectMappingContext &context)
{
    MaskLayoutItemData::mapFields(context);
    mapInt(context, QStringLiteral("num_precision"), &m_precision);
    mapString(context, QStringLiteral("formating"), &m_formating);
    mapString(context, QStringLiteral("default_value"), &m_defaultValue);
}

QString MaskLayoutFieldNumberData::displayText(const QVariant &value) const
{
    if (value.isNull())
        return QString();
    const QString number = GeneralUtil::formatDecimal(value.toDouble(), m_precision, CurrencyUtil::systemLocale());
    if (m_formating.isEmpty())
        return number;
    QString pattern = m_formating;
    // A template without a marker is taken as a suffix: " kg" becomes "%1 kg", so "12.35" reads
    // "12.35 kg". Without this, arg() would have no place for the number.
    if (!pattern.contains(QLatin1String("%1")))
        pattern.prepend(QLatin1String("%1"));
    return pattern.arg(number, 0, QLatin1Char(' '));
}

QVariant MaskLayoutFieldNumberData::displayData(const QVariant &value, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return displayText(value);
    // A null value sorts as 0.
    case SortRole:
        // Double, not float: large values and values differing in their decimals must sort apart.
        return value.toDouble();
    default:
        return QVariant();
    }
}

MaskLayoutItemData::ColumnKind MaskLayoutFieldNumberData::columnKind() const
{
    return TextColumn;
}

void MaskLayoutFieldNumberData::paintFramedText(QPainter *painter, const QRect &rect, const QString &label,
                                                const QString &text, int indent, ItemRendererContext *context)
{
    FieldFrame frame(label, rect, context);
    frame.drawBox(painter);
    frame.drawGloss(painter);
    // Tests for null, not empty: the frame is already drawn, and the painter's font and pen stay
    // untouched when there is no value.
    if (text.isNull())
        return;
    QRectF area = frame.fieldBox;
    // Moves the left edge only, so the indent narrows the text area and the right edge stays in
    // place.
    area.setLeft(area.left() + indent);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // Without a context the text is drawn in whatever font and pen the painter already has.
    if (context) {
        painter->setFont(context->theme.valueFont());
        painter->setPen(context->theme.col_text_value_field);
    }
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void MaskLayoutFieldNumberData::paint(QPainter *painter, const QRect &rect, const QVariant &value,
                                      ItemRendererContext *context) const
{
    paintFramedText(painter, rect, fieldLabel().displayText(), value.isNull() ? QString() : displayText(value), 6,
                    context);
}

QList<int> MaskLayoutFieldNumberData::comparators(const MaskFieldQuery *) const
{
    return {4, 5, 6, 7, 8};
}

QVariant MaskLayoutFieldNumberData::sampleValue() const
{
    // Several decimals let the effect of the precision setting show in a preview.
    return 12.34567;
}

QList<DBTableFieldData> MaskLayoutFieldNumberData::columnDescriptors() const
{
    return {DBTableFieldData(fieldCode(), 1)};
}

QStringList MaskLayoutFieldNumberData::inspectorSheets() const
{
    return {QStringLiteral("InspectorField_number")};
}
