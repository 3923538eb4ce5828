/*
 * Converts between calendar dates and the integers stored for them, and formats dates for lists
 * and painted fields. The m_forceDateTimeConv flag picks the stored form, and reading, writing,
 * the sample value and the column type must all agree on it. Formatting goes through formatDate(),
 * which turns the numeric format code into a pattern. Painting decodes the stored number first,
 * while displayData() expects a value that already converts to a QDate.
 */
#include "masklayoutfielddatedata.h"

#include "dateformatutil.h"
#include "dbtablefielddata.h"
#include "fieldframe.h"
#include "itemrenderercontext.h"
#include "xmlobjectmappingregistry.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

XML_OBJECT_MAPPING_REGISTER(MaskLayoutFieldDateData)

void MaskLayoutFieldDateData::mapFields(XmlObjectMappingContext &context)
{
    MaskLayoutItemData::mapFields(context);
    mapInt(context, QStringLiteral("date_format"), &m_dateFormat);
    mapBool(context, QStringLiteral("force_datetime_conv"), &m_forceDateTimeConv);
}

QString MaskLayoutFieldDateData::dateFormatString(int code)
{
    switch (code) {
    case -1:
        return QString();
    case 1:
        return QLocale().dateFormat(QLocale::LongFormat);
    case 2:
        return DateFormatUtil::programDateFormat().replace(QLatin1Char('/'), QLatin1Char('.'));
    case 3:
        // Both removals are needed because the day may stand anywhere: "dd/MM/yyyy" becomes
        // "MM/yyyy" and "yyyy/MM/dd" becomes "yyyy/MM".
        return DateFormatUtil::programDateFormat().remove(QLatin1String("/dd")).remove(QLatin1String("dd/"));
    case 4:
        return QStringLiteral("yyyy");
    default:
        return DateFormatUtil::programDateFormat();
    }
}

bool MaskLayoutFieldDateData::isFormattable(const QDate &date)
{
    // False only for valid dates before year 1; an invalid date passes here and is caught later in
    // formatDate().
    return !(date.isValid() && date.year() <= 0);
}

QString MaskLayoutFieldDateData::formatDate(const QDate &date, int code)
{
    // Years before 1 bypass the pattern and appear as a bare number, such as -44.
    if (!isFormattable(date))
        return QString::number(date.year());
    const QString format = dateFormatString(code);
    if (format.isEmpty() || !date.isValid())
        return QString();
    return QLocale().toString(date, format);
}

QDate MaskLayoutFieldDateData::dateFromStored(const QVariant &value, bool dateTime)
{
    if (value.isNull() || !value.isValid())
        return QDate();
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Text that is no number gives the epoch's day in the seconds form, but no date in the day
    // form.
    if (!ok)
        return dateTime ? QDateTime::fromSecsSinceEpoch(0).date() : QDate();
    if (dateTime)
        return QDateTime::fromSecsSinceEpoch(number).date();
    // Only the day form treats 0 as empty; in the seconds form 0 has already been returned as the
    // epoch. Day 2451545, for example, is 1 January 2000.
    if (number == 0)
        return QDate();
    return QDate::fromJulianDay(number);
}

QVariant MaskLayoutFieldDateData::storedValue(const QDate &date, bool dateTime)
{
    if (!date.isValid())
        return QVariant();
    // Midnight is local time, and dateFromStored() reads local time too, so the same day comes
    // back as long as the time zone stays the same.
    if (dateTime)
        return QVariant(qlonglong(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch()));
    return QVariant(qlonglong(date.toJulianDay()));
}

QVariant MaskLayoutFieldDateData::displayData(const QVariant &value, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return formatDate(value.toDate(), m_dateFormat);
    return MaskLayoutItemData::displayData(value, role);
}

QString MaskLayoutFieldDateData::dateText(const QDate &date) const
{
    return formatDate(date, m_dateFormat);
}

void MaskLayoutFieldDateData::paint(QPainter *painter, const QRect &rect, const QVariant &value,
                                    ItemRendererContext *context) const
{
    FieldFrame frame(fieldLabel().displayText(), rect, context);
    frame.drawBox(painter);
    frame.drawGloss(painter);
    if (context)
        painter->setFont(context->theme.valueFont());
    // The metrics must be taken after the font is set, or the width test below would measure
    // another font.
    const QFontMetrics metrics(painter->font());
    QRectF area = frame.fieldBox;
    area.setLeft(area.left() + 9);
    if (value.isNull())
        return;
    if (context)
        painter->setPen(context->theme.col_text_value_field);
    const QDate date = dateFromStored(value);
    QString text = formatDate(date, m_dateFormat);
    // Text wider than nine tenths of the area, say over 108 in an area of 120, is rewritten in the
    // edit format. Years before 1 keep their bare number.
    if (metrics.horizontalAdvance(text) > 0.9 * area.width() && isFormattable(date))
        text = date.toString(DateFormatUtil::editFormat(dateFormatString(m_dateFormat)));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

QList<int> MaskLayoutFieldDateData::comparators(const MaskFieldQuery *) const
{
    return {4, 5, 6, 7, 8};
}

QVariant MaskLayoutFieldDateData::sampleValue() const
{
    // The current time of day does no harm, since dateFromStored() keeps just the date.
    if (m_forceDateTimeConv)
        return QVariant(qlonglong(QDateTime::currentSecsSinceEpoch()));
    return QVariant(qlonglong(QDate::currentDate().toJulianDay()));
}

DBTableFieldData MaskLayoutFieldDateData::columnDescriptor() const
{
    return DBTableFieldData(fieldCode(), m_forceDateTimeConv ? 4 : 3);
}

QStringList MaskLayoutFieldDateData::inspectorSheets() const
{
    return {QStringLiteral("InspectorField_date")};
}
