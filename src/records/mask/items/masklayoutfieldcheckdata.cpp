/*
 * Turns a stored yes/no value into cell data or a painted check box. Both paths go through
 * isChecked(), so a change to that test reaches lists and drawn fields together. Painting is left
 * to the style of the context's widget, so the box looks like the platform's own.
 */
#include "masklayoutfieldcheckdata.h"

#include "dbrequestpixmaps.h"
#include "dbtablefielddata.h"
#include "itemrenderercontext.h"
#include "xmlobjectmappingregistry.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

XML_OBJECT_MAPPING_REGISTER(MaskLayoutFieldCheckData)

bool MaskLayoutFieldCheckData::isChecked(const QVariant &value)
{
    // Null and non-numeric text convert to 0 and so read as unchecked; the text "1" is checked, 2
    // is not.
    return value.toInt() == 1;
}

QVariant MaskLayoutFieldCheckData::displayData(const QVariant &value, int role) const
{
    const bool checked = isChecked(value);
    switch (role) {
    case Qt::DecorationRole:
        // An unchecked value gives an empty variant, so the cell has no icon.
        return checked ? QVariant(DBRequestPixmaps::pixmap(DBRequestPixmaps::CheckPixmap)) : QVariant();
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return checked ? tr("Yes") : tr("No");
    default:
        // Other roles get "1" or an empty variant, not the translated words.
        return checked ? QVariant(QStringLiteral("1")) : QVariant();
    }
}

MaskLayoutItemData::ColumnKind MaskLayoutFieldCheckData::columnKind() const
{
    return TextColumn;
}

void MaskLayoutFieldCheckData::paint(QPainter *painter, const QRect &rect, const QVariant &value,
                                     ItemRendererContext *context) const
{
    // In edit mode the real check box is shown; the style needs the context's widget.
    if (!context || context->isEditMode() || !context->widget)
        return;
    QStyleOptionButton option;
    // initFrom() fills in palette, font metrics, rectangle and state from the widget, so it must
    // run before the lines that override them.
    option.initFrom(context->widget);
    const QFont font = context->theme.labelFont();
    option.fontMetrics = QFontMetrics(font);
    option.palette.setBrush(QPalette::All, QPalette::WindowText, context->theme.col_text_label_field);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // The font goes to the painter as well as into the option's metrics, so that the label is
    // measured and drawn in the same font.
    painter->setFont(font);
    option.rect = rect.translated(-1, -1);
    option.text = fieldLabel().displayText();
    // The same test as the display text and the editor, so one stored value reads one way.
    option.state = QStyle::State_Enabled | (isChecked(value) ? QStyle::State_On : QStyle::State_Off);
    context->widget->style()->drawControl(QStyle::CE_CheckBox, &option, painter, context->widget);
}

QList<int> MaskLayoutFieldCheckData::comparators(const MaskFieldQuery *) const
{
    return {13, 14};
}

QSize MaskLayoutFieldCheckData::defaultSize() const
{
    return QSize(120, 20);
}

DBTableFieldData MaskLayoutFieldCheckData::columnDescriptor() const
{
    return DBTableFieldData(fieldCode(), 0);
}

QStringList MaskLayoutFieldCheckData::inspectorSheets() const
{
    return {QStringLiteral("InspectorField_check")};
}
