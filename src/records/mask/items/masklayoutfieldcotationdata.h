#ifndef MASKLAYOUTFIELDCOTATIONDATA_H
#define MASKLAYOUTFIELDCOTATIONDATA_H

#include "cotationhistoricentry.h"
#include "masklayoutitemdata.h"

// A price with its currency ("12.50 EUR") in one text column, and its dated history in a
// second text column named after the field code + "___cotation_historic".
class MaskLayoutFieldCotationData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    enum Frequency { NoHistoric = 0, Yearly = 1, Monthly = 2, Daily = 3, EveryTime = 100 };

    MaskLayoutFieldCotationData() = default;

    void mapFields(XmlObjectMappingContext &context) override;

    QString defaultCurrency() const { return m_defaultCurrency; }
    void setDefaultCurrency(const QString &code) { m_defaultCurrency = code; }
    int historicFrequency() const { return m_historicFrequency; }
    void setHistoricFrequency(int frequency) { m_historicFrequency = frequency; }
    QString &defaultCurrencyRef() { return m_defaultCurrency; }
    int &historicFrequencyRef() { return m_historicFrequency; }

    static QString historicColumnSuffix();
    QString historicColumnName() const;
    QString effectiveCurrency() const;

    // The history column's text: "seconds=stored value;" per entry, oldest first.
    static QList<CotationHistoricEntry> parseHistory(const QString &text);
    static QString historyText(const QList<CotationHistoricEntry> &history);
    // Records a saved value in the history as the frequency says (one entry per period,
    // or one per change with EveryTime); an empty value records nothing.
    static void recordValue(QList<CotationHistoricEntry> &history, const QString &stored, int frequency,
                            const QDateTime &now);

    QVariant displayData(const QVariant &value, int role) const override;
    ColumnKind columnKind() const override;
    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    QList<int> comparators(const MaskFieldQuery *query) const override;
    QVariant sampleValue() const override;
    QList<DBTableFieldData> columnDescriptors() const override;
    QStringList inspectorSheets() const override;

private:
    QString m_defaultCurrency;
    int m_historicFrequency = NoHistoric;
};

#endif // MASKLAYOUTFIELDCOTATIONDATA_H
