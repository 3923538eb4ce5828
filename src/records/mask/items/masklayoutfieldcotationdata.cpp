/*
 * Handles a price stored as text together with the history of its earlier values. The history
 * helpers share one list: parseHistory() reads it from the column text, recordValue() updates it
 * and historyText() writes it back. They are static and touch no item state, so the caller passes
 * in the frequency and the current time. Display reformats the price for the system locale,
 * whereas painting shows the stored text unchanged.
 */
#include "masklayoutfieldcotationdata.h"

#include "currencyutil.h"
#include "dbtablefielddata.h"
#include "masklayoutfieldnumberdata.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(MaskLayoutFieldCotationData)

void MaskLayoutFieldCotationData::mapFields(XmlObjectMappingContext &context)
{
    MaskLayoutItemData::mapFields(context);
    mapString(context, QStringLiteral("default_currency"), &m_defaultCurrency);
    mapInt(context, QStringLiteral("historic_frequency"), &m_historicFrequency);
}

QString MaskLayoutFieldCotationData::historicColumnSuffix()
{
    return QStringLiteral("___cotation_historic");
}

QString MaskLayoutFieldCotationData::historicColumnName() const
{
    return identifier() + historicColumnSuffix();
}

QString MaskLayoutFieldCotationData::effectiveCurrency() const
{
    // The fallback is looked up on each call and not saved, so an item without its own currency
    // follows the program's default.
    return m_defaultCurrency.isEmpty() ? CurrencyUtil::defaultCurrency() : m_defaultCurrency;
}

QList<CotationHistoricEntry> MaskLayoutFieldCotationData::parseHistory(const QString &text)
{
    QList<CotationHistoricEntry> history;
    // Every entry ends in a semicolon, and skipping empty parts keeps the last one from yielding
    // an extra piece.
    const QStringList pieces = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(QLatin1Char('='), Qt::SkipEmptyParts);
        // "1000=5.00 EUR" gives two parts and is kept; "1000=" gives one and is dropped. A value
        // must therefore hold no "=" or ";" of its own to survive writing and reading.
        if (parts.size() != 2)
            continue;
        // A part that is no number counts as 0, as it always did.
        const qint64 seconds = parts.at(0).toLongLong();
        history.append({QDateTime::fromSecsSinceEpoch(seconds), parts.at(1)});
    }
    return history;
}

QString MaskLayoutFieldCotationData::historyText(const QList<CotationHistoricEntry> &history)
{
    QString text;
    for (const CotationHistoricEntry &entry : history)
        text += QString::number(entry.date.toSecsSinceEpoch()) + QLatin1Char('=') + entry.value + QLatin1Char(';');
    return text;
}

void MaskLayoutFieldCotationData::recordValue(QList<CotationHistoricEntry> &history, const QString &stored,
                                              int frequency, const QDateTime &now)
{
    if (frequency == NoHistoric || stored.isEmpty())
        return;
    if (history.isEmpty()) {
        history.append({now, stored});
        return;
    }
    CotationHistoricEntry &last = history.last();
    // An unchanged value leaves the entry's date alone, so it still tells when that value was
    // recorded.
    if (last.value == stored)
        return;
    const QDate a = now.date();
    const QDate b = last.date.date();
    const bool sameYear = a.year() == b.year();
    // Each test includes the wider one, so March 2023 and March 2024 do not count as the same
    // month.
    const bool sameMonth = sameYear && a.month() == b.month();
    const bool sameDay = sameMonth && a.day() == b.day();
    const bool samePeriod =
        frequency != EveryTime &&
        ((frequency == Yearly && sameYear) || (frequency == Monthly && sameMonth) || (frequency == Daily && sameDay));
    // Within a period the newest value replaces the last entry. With Yearly, a change in June 2023
    // overwrites one from March 2023, while a change in January 2024 is appended. EveryTime
    // matches no period and so always appends here.
    if (samePeriod)
        last = {now, stored};
    else
        history.append({now, stored});
}

QVariant MaskLayoutFieldCotationData::displayData(const QVariant &value, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != SortRole)
        return QVariant();
    double amount = 0;
    QString code;
    // Text that cannot be parsed as a price gives an empty cell.
    if (!CurrencyUtil::parsePrice(value.toString(), &amount, &code))
        return QVariant();
    return CurrencyUtil::formatPrice(amount, code, CurrencyUtil::systemLocale());
}

MaskLayoutItemData::ColumnKind MaskLayoutFieldCotationData::columnKind() const
{
    return RenderedColumn;
}

void MaskLayoutFieldCotationData::paint(QPainter *painter, const QRect &rect, const QVariant &value,
                                        ItemRendererContext *context) const
{
    // A null text tells paintFramedText() to draw the frame alone.
    MaskLayoutFieldNumberData::paintFramedText(painter, rect, fieldLabel().displayText(),
                                               value.isNull() ? QString() : value.toString(), 9, context);
}

QList<int> MaskLayoutFieldCotationData::comparators(const MaskFieldQuery *) const
{
    return {17, 18, 19, 20, 21};
}

QVariant MaskLayoutFieldCotationData::sampleValue() const
{
    return CurrencyUtil::formatPrice(23.45, effectiveCurrency(), CurrencyUtil::systemLocale());
}

QList<DBTableFieldData> MaskLayoutFieldCotationData::columnDescriptors() const
{
    // The history needs its own column beside the price; its label is set here because the name is
    // built from a suffix.
    DBTableFieldData history(historicColumnName(), 2);
    history.setLabel(QStringLiteral("Cotation historic"));
    return {DBTableFieldData(fieldCode(), 2), history};
}

QStringList MaskLayoutFieldCotationData::inspectorSheets() const
{
    return {QStringLiteral("InspectorField_cotation")};
}
