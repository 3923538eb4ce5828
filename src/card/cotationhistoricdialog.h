#ifndef COTATIONHISTORICDIALOG_H
#define COTATIONHISTORICDIALOG_H

#include "cotationhistoricentry.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTreeWidget>

class MaskLayoutFieldCotationData;
class Ui_CotationHistoricDialog;

// The value history of a rated field: date and value, sortable by either; it only shows.
class CotationHistoricDialog : public QDialog
{
    Q_OBJECT
public:
    CotationHistoricDialog(QWidget *parent, MaskLayoutFieldCotationData *field,
                           const QList<CotationHistoricEntry> &entries);
    ~CotationHistoricDialog() override;

    QTreeWidget *list() const;

private:
    QList<CotationHistoricEntry> m_entries;
    QPointer<MaskLayoutFieldCotationData> m_field;
    Ui_CotationHistoricDialog *m_ui = nullptr;
};

// One row: ordered by date (seconds since the epoch, before 1970 too) or by parsed amount.
class CotationHistoricItem : public QTreeWidgetItem
{
public:
    CotationHistoricItem(MaskLayoutFieldCotationData *field, const CotationHistoricEntry &entry);

    bool operator<(const QTreeWidgetItem &other) const override;

    const QDateTime &date() const { return m_date; }
    double amount() const { return m_amount; }

private:
    QDateTime m_date;
    QString m_valueText;
    QPointer<MaskLayoutFieldCotationData> m_field;
    double m_amount = 0;
    QString m_currency;
};

#endif // COTATIONHISTORICDIALOG_H
