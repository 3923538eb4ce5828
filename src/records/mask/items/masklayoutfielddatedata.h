#ifndef MASKLAYOUTFIELDDATEDATA_H
#define MASKLAYOUTFIELDDATEDATA_H

#include "masklayoutitemdata.h"

#include <QDate>

// A calendar date in one integer column: its Julian day number (DATE column), or with
// "force_datetime_conv" the seconds since 1970 UTC of its local midnight (DATE-TIME column).
class MaskLayoutFieldDateData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    MaskLayoutFieldDateData() = default;

    void mapFields(XmlObjectMappingContext &context) override;

    int dateFormat() const { return m_dateFormat; }
    void setDateFormat(int code) { m_dateFormat = code; }
    int &dateFormatRef() { return m_dateFormat; }
    bool forceDateTimeConv() const { return m_forceDateTimeConv; }
    void setForceDateTimeConv(bool force) { m_forceDateTimeConv = force; }

    static QString dateFormatString(int code);
    static bool isFormattable(const QDate &date);
    static QString formatDate(const QDate &date, int code);

    // Stored form <-> date. Dates are 64-bit on both sides: no 1970 or 2038 limit. A stored 0
    // or null is no date (Qt 5 reads day 0 as a valid date in 4714 BC).
    static QDate dateFromStored(const QVariant &value, bool dateTime);
    static QVariant storedValue(const QDate &date, bool dateTime);
    QDate dateFromStored(const QVariant &value) const { return dateFromStored(value, m_forceDateTimeConv); }
    QVariant storedValue(const QDate &date) const { return storedValue(date, m_forceDateTimeConv); }

    QVariant displayData(const QVariant &value, int role) const override;
    QString dateText(const QDate &date) const override;
    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    QList<int> comparators(const MaskFieldQuery *query) const override;
    QVariant sampleValue() const override;
    DBTableFieldData columnDescriptor() const override;
    QStringList inspectorSheets() const override;

private:
    int m_dateFormat = 0;
    bool m_forceDateTimeConv = false;
};

#endif // MASKLAYOUTFIELDDATEDATA_H
