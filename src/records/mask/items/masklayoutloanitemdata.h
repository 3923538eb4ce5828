#ifndef MASKLAYOUTLOANITEMDATA_H
#define MASKLAYOUTLOANITEMDATA_H

#include "masklayoutitemdata.h"

#include <QDate>

// The loan of a record: the four reserved loan columns and the loan state, a signed day
// count to the due date (negative once late), 2000001 when not lent.
class MaskLayoutLoanItemData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    MaskLayoutLoanItemData() = default;

    static QString loanEnabledColumn();
    static QString loanBorrowerColumn();
    static QString loanDateStartColumn();
    static QString loanDateEndColumn();
    static QString loanEnabledColumnName();
    static int maxLoanState() { return 2000000; }
    static int noEndDateValue() { return maxLoanState(); }
    static int notLentState() { return 2000001; }
    // The SQL select expression of the loan state under the loan-enabled column's name.
    static QString loanStateExpression();
    static int lateDays(const QVariant &state);
    static bool isLent(const QVariant &state);
    static bool isLoanColumn(const QString &name);
    static QString formatLoanDate(const QDate &date);

    void paintLoan(QPainter *painter, const QRect &rect, bool lent, const QString &borrower, const QDate &start,
                   const QDate &end, ItemRendererContext *context) const;

    QString columnLabel(const QString &columnName) const override;
    QString identifier() const override;
    QVariant displayData(const QVariant &value, int role) const override;
    ColumnKind columnKind() const override;
    QString label() const override;
    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    QList<int> comparators(const MaskFieldQuery *query) const override;
    QList<DBTableFieldData> columnDescriptors() const override;
    QStringList inspectorSheets() const override;
};

#endif // MASKLAYOUTLOANITEMDATA_H
