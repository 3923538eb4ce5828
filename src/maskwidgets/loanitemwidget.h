#ifndef LOANITEMWIDGET_H
#define LOANITEMWIDGET_H

#include "commonfieldwidget.h"

#include <QDate>
#include <QString>

// The loan box on the card: who borrowed the record's object and until when, or an
// invitation to lend it. A press below the caption (in edit mode, which it asks for) opens
// the loan dialog. It reads and writes the four reserved loan columns.
class LoanItemWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit LoanItemWidget(QWidget *parent = nullptr);

    void loadValue(const DBRecordSnapshot &record) override;
    QVariant displayData(int role) const override;
    QVariant value() const override;
    void saveValue(DBRecordSnapshot &record, QStringList &columns) override;

    bool hasCompleteLoan() const;
    bool runLoanDialog();
    // A host's own values (the multiple-record editor's common loan): lent when complete.
    void setLoan(const QString &borrower, const QDate &start, const QDate &end);
    QString borrower() const { return m_borrower; }
    QDate loanStart() const { return m_loanStart; }
    QDate loanEnd() const { return m_loanEnd; }
    bool isLent() const { return m_lent; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void clearLoan();

private:
    QString m_borrower;
    QDate m_loanStart;
    QDate m_loanEnd;
    bool m_lent = false;
};

#endif // LOANITEMWIDGET_H
