/*
 * Edits one loan in a modal form and lets it close as accepted only with a usable loan or an
 * emptied one. Text and date changes both lead to isLoanValid, which enables the return button; Ok
 * goes through accept, which also compares the two dates. Marking as returned clears the fields
 * and bypasses that check, so a caller recognises a return by the empty borrower and dates.
 */
#include "loandialog.h"

#include "completerwidget.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "masklayoutitemwidget.h"
#include "masklayoutloanitemdata.h"
#include "opencollectioninterface.h"
#include "ui_loandialog.h"

#include <QLayout>

LoanDialog::LoanDialog(QWidget *parent, OpenCollectionInterface *proxy, const QString &borrower, const QDate &start,
                       const QDate &end)
    : QDialog(parent), m_form(std::make_unique<Ui::LoanDialog>()), m_proxy(proxy)
{
    m_form->setupUi(this);
    m_form->edit_borrower->setText(borrower);
    // The fields are filled before the signals are connected, so the slots don't run for these
    // initial values; the button's state is set explicitly below.
    m_form->dateEdit1->setDate(start, false);
    m_form->dateEdit2->setDate(end, false);
    for (DateTimeEditCustom *edit : {m_form->dateEdit1, m_form->dateEdit2}) {
        if (edit->layout())
            edit->layout()->setSpacing(10);
    }
    m_form->titleBar->setWindow(this);
    setWindowTitle(tr("Loan dialog"));
    m_form->buttonBar->setSizeGripVisible(false);
    StylizedButton *cancel = m_form->buttonBar->addButton(tr("Cancel"));
    StylizedButton *ok = m_form->buttonBar->addButton(tr("Ok"));
    m_form->bt_mark_return->loadTheme(QStringLiteral(":/mask/loan1-button"));
    m_form->bt_mark_return->setEnabled(isLoanValid());
    connect(cancel, &StylizedButton::clicked, this, &LoanDialog::reject);
    connect(ok, &StylizedButton::clicked, this, &LoanDialog::accept);
    connect(m_form->bt_mark_return, &StylizedButton::clicked, this, &LoanDialog::onMarkAsReturn);
    connect(m_form->edit_borrower, &QLineEdit::textChanged, this, &LoanDialog::onTextChanged);
    connect(m_form->dateEdit1, &DateTimeEditCustom::dateChanged, this, &LoanDialog::onDateChanged);
    connect(m_form->dateEdit2, &DateTimeEditCustom::dateChanged, this, &LoanDialog::onDateChanged);
    new CompleterWidget(proxy, m_form->edit_borrower, completionSources(), false);
}

// Defined here, where the form's generated class is complete, as the unique_ptr in the header only
// sees a forward declaration.
LoanDialog::~LoanDialog() = default;

// Gives one entry per matching table, made of table name, slash and column name. Without a proxy
// or table factory the list is empty.
QStringList LoanDialog::completionSources() const
{
    QStringList sources;
    DBTableFactory *tables = m_proxy ? m_proxy->tableFactory() : nullptr;
    if (!tables)
        return sources;
    const QString column = MaskLayoutLoanItemData::loanBorrowerColumn();
    for (const QString &name : tables->tableNames()) {
        const DBTableData *table = tables->table(name);
        if (table && table->hasField(column))
            sources.append(name + QLatin1Char('/') + column);
    }
    return sources;
}

// Trimmed, so a name of spaces only counts as empty in the validity check.
QString LoanDialog::borrower() const
{
    return m_form->edit_borrower->text().trimmed();
}

QDate LoanDialog::loanStart() const
{
    return m_form->dateEdit1->textDate();
}

QDate LoanDialog::loanEnd() const
{
    return m_form->dateEdit2->textDate();
}

// Tests only that all three parts are present; the order of the dates is left to accept.
bool LoanDialog::isLoanValid() const
{
    return !borrower().isEmpty() && loanStart().isValid() && loanEnd().isValid();
}

void LoanDialog::updateMarkButton()
{
    m_form->bt_mark_return->setEnabled(isLoanValid());
}

void LoanDialog::onTextChanged(const QString &)
{
    updateMarkButton();
}

void LoanDialog::onDateChanged(const QDate &)
{
    updateMarkButton();
}

void LoanDialog::onMarkAsReturn()
{
    m_form->edit_borrower->clear();
    m_form->dateEdit1->setDate(QDate(), false);
    m_form->dateEdit2->setDate(QDate(), false);
    // Calls the base class directly, because the overridden accept would refuse the fields just
    // emptied.
    QDialog::accept();
}

void LoanDialog::accept()
{
    if (isLoanValid()) {
        // The end must be strictly later: a loan from 3 May to 3 May keeps the dialog open and
        // marks the end date as invalid, while 3 May to 4 May is accepted.
        if (loanEnd() > loanStart())
            QDialog::accept();
        else
            MaskLayoutItemWidget::applyValidityPalette(m_form->dateEdit2->lineEdit(), false);
        return;
    }
    // An incomplete loan also keeps the dialog open; the focus moves only when the borrower is
    // what is missing.
    if (borrower().isEmpty())
        m_form->edit_borrower->setFocus(Qt::OtherFocusReason);
}
