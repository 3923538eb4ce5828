/*
 * Shows the loan as two child buttons and leaves the loan itself, its dialog and its storage to
 * LoanItemWidget. Loading a record, accepting the dialog and returning the item each end in
 * updateReturnButton, which enables the return button while the item is lent. setLoan in the base
 * class does not do this, so code that calls it must refresh the button itself.
 */
#include "loanitemmultieditionwidget.h"

#include "bweventfilter.h"
#include "stylizedbutton.h"

#include <QCoreApplication>

LoanItemMultiEditionWidget::LoanItemMultiEditionWidget(QWidget *parent) : LoanItemWidget(parent)
{
    m_returnButton = new StylizedButton(this);
    m_returnButton->loadTheme(QStringLiteral(":/mask/loan1-small-button"));
    m_dialogButton = new StylizedButton(this);
    m_dialogButton->loadTheme(QStringLiteral(":/mask/loan2-small-button"));
    BwEventFilter::instance()->registerWheelEvents(m_returnButton);
    BwEventFilter::instance()->registerWheelEvents(m_dialogButton);
    connect(m_dialogButton, &StylizedButton::clicked, this, &LoanItemMultiEditionWidget::openLoanDialog);
    connect(m_returnButton, &StylizedButton::clicked, this, &LoanItemMultiEditionWidget::onLoanReturn);
    m_returnButton->setToolTip(QCoreApplication::translate("LoanDialog", "Mark elements as returned"));
}

void LoanItemMultiEditionWidget::initialize()
{
    setMinimumSize(50, 43);
}

void LoanItemMultiEditionWidget::loadValue(const DBRecordSnapshot &record)
{
    LoanItemWidget::loadValue(record);
    updateReturnButton();
}

void LoanItemMultiEditionWidget::setReturnEnabled(bool enabled)
{
    m_returnButton->setEnabled(enabled);
}

void LoanItemMultiEditionWidget::updateReturnButton()
{
    setReturnEnabled(isLent());
}

void LoanItemMultiEditionWidget::openLoanDialog()
{
    if (runLoanDialog())
        updateReturnButton();
}

void LoanItemMultiEditionWidget::onLoanReturn()
{
    // clearLoan sends no signal, so modified is emitted here, after the reset, and its receivers
    // already read the empty loan.
    clearLoan();
    emit modified();
    updateReturnButton();
    update();
}

// The base class would open the loan dialog on a press beside the buttons.
void LoanItemMultiEditionWidget::mousePressEvent(QMouseEvent *) {}

void LoanItemMultiEditionWidget::paintEvent(QPaintEvent *) {}

void LoanItemMultiEditionWidget::resizeEvent(QResizeEvent *event)
{
    LoanItemWidget::resizeEvent(event);
    m_dialogButtonRect = QRect(QPoint(10, 0), m_dialogButton->sizeHint());
    // right() is x + width - 1: a dialog button 30 pixels wide ends at 39, so this one starts at
    // 49.
    m_returnButtonRect = QRect(QPoint(m_dialogButtonRect.right() + 10, 0), m_returnButton->sizeHint());
    m_dialogButton->setGeometry(m_dialogButtonRect);
    m_returnButton->setGeometry(m_returnButtonRect);
}
