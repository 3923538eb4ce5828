#ifndef LOANDIALOG_H
#define LOANDIALOG_H

#include <QDate>
#include <QDialog>
#include <memory>

class OpenCollectionInterface;

namespace Ui
{
class LoanDialog;
}

// The loan of one record: the borrower (completed from the borrowers stored in every record
// table), the start and the due date; or "returned", which empties it. Run with exec(); the
// caller reads the loan back when it was accepted. Ok needs a complete loan that ends after
// it starts.
class LoanDialog : public QDialog
{
    Q_OBJECT
public:
    LoanDialog(QWidget *parent, OpenCollectionInterface *proxy, const QString &borrower, const QDate &start,
               const QDate &end);
    ~LoanDialog() override;

    QString borrower() const;
    QDate loanStart() const;
    QDate loanEnd() const;
    bool isLoanValid() const;
    Ui::LoanDialog *form() const { return m_form.get(); }
    // The sources of the borrower's completion: each table with the borrower column.
    QStringList completionSources() const;

public slots:
    void accept() override;
    void onMarkAsReturn();
    void onTextChanged(const QString &text);
    void onDateChanged(const QDate &date);

private:
    void updateMarkButton();

    std::unique_ptr<Ui::LoanDialog> m_form;
    OpenCollectionInterface *m_proxy = nullptr;
};

#endif // LOANDIALOG_H
