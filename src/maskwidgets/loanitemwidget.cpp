/*
 * Keeps one loan as a borrower, two dates and a lent flag, and moves it between the record, the
 * dialog and the painted box. loadValue, setLoan and runLoanDialog fill the fields and set the
 * flag together, and saveValue turns them back into columns. The painting, the tool tip and the
 * stored borrower and dates depend on the flag, so code that changes a field has to bring the flag
 * up to date as well.
 */
#include "loanitemwidget.h"

#include "dbrecordsnapshot.h"
#include "fieldframe.h"
#include "loandialog.h"
#include "masklayoutloanitemdata.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

LoanItemWidget::LoanItemWidget(QWidget *parent) : CommonFieldWidget(parent) {}

void LoanItemWidget::loadValue(const DBRecordSnapshot &record)
{
    m_borrower.clear();
    m_loanStart = QDate();
    m_loanEnd = QDate();
    const QDate today = QDate::currentDate();
    m_borrower = record.value(MaskLayoutLoanItemData::loanBorrowerColumn()).toString();
    qint64 start = record.value(MaskLayoutLoanItemData::loanDateStartColumn()).toLongLong();
    qint64 end = record.value(MaskLayoutLoanItemData::loanDateEndColumn()).toLongLong();
    // The dates the dialog offers for a new loan: today and a week later.
    if (start < 1)
        start = today.toJulianDay();
    // A missing end counts from the start in use, not from today: a stored start of 2460000 gives
    // 2460007.
    if (end < 1)
        end = start + 7;
    m_loanStart = QDate::fromJulianDay(start);
    m_loanEnd = QDate::fromJulianDay(end);
    // The defaults above give a record without loan data two valid dates, so it is the empty
    // borrower that makes this false.
    m_lent = hasCompleteLoan();
    update();
    setToolTip(displayData(Qt::ToolTipRole).toString());
}

// Incomplete values are kept but count as not lent. modified is not emitted, so listeners do not
// take this for a user's edit.
void LoanItemWidget::setLoan(const QString &borrower, const QDate &start, const QDate &end)
{
    m_borrower = borrower;
    m_loanStart = start;
    m_loanEnd = end;
    m_lent = hasCompleteLoan();
    update();
}

QVariant LoanItemWidget::displayData(int role) const
{
    if (role != Qt::ToolTipRole)
        return QVariant();
    if (!m_lent)
        return QCoreApplication::translate("MaskLayoutLoanItemData", "Click here to loan this item");
    // The three texts go in with one arg call, so a borrower whose name contains "%2" is not
    // mistaken for a place marker.
    return tr("Item lended by %1 the %2\nDue date %3")
        .arg(m_borrower, MaskLayoutLoanItemData::formatLoanDate(m_loanStart),
             MaskLayoutLoanItemData::formatLoanDate(m_loanEnd));
}

QVariant LoanItemWidget::value() const
{
    return QVariant();
}

bool LoanItemWidget::hasCompleteLoan() const
{
    return !m_borrower.isEmpty() && m_loanStart.isValid() && m_loanEnd.isValid();
}

void LoanItemWidget::saveValue(DBRecordSnapshot &record, QStringList &columns)
{
    const qint64 today = QDate::currentDate().toJulianDay();
    columns.append(MaskLayoutLoanItemData::loanEnabledColumn());
    // The state column holds the days left when saving: an end of 2460010 saved on day 2460003
    // gives 7, and an overdue loan gives a negative number.
    record.setIntValue(MaskLayoutLoanItemData::loanEnabledColumn(), hasCompleteLoan()
                                                                        ? int(m_loanEnd.toJulianDay() - today)
                                                                        : MaskLayoutLoanItemData::notLentState());
    columns.append(MaskLayoutLoanItemData::loanBorrowerColumn());
    record.setValue(MaskLayoutLoanItemData::loanBorrowerColumn(), m_lent ? m_borrower : QString(QLatin1String("")));
    // No date is stored as day 0.
    columns.append(MaskLayoutLoanItemData::loanDateStartColumn());
    record.setIntValue(MaskLayoutLoanItemData::loanDateStartColumn(), m_lent ? int(m_loanStart.toJulianDay()) : 0);
    columns.append(MaskLayoutLoanItemData::loanDateEndColumn());
    record.setIntValue(MaskLayoutLoanItemData::loanDateEndColumn(), m_lent ? int(m_loanEnd.toJulianDay()) : 0);
}

bool LoanItemWidget::runLoanDialog()
{
    LoanDialog dialog(this, guiProxy(), m_borrower, m_loanStart, m_loanEnd);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_borrower = dialog.borrower();
    m_loanStart = dialog.loanStart();
    m_loanEnd = dialog.loanEnd();
    m_lent = false;
    // Accepting the dialog without a valid loan ends the loan; that is a change too, so modified
    // is still emitted and the result is true.
    if (!dialog.isLoanValid())
        clearLoan();
    else
        m_lent = true;
    emit modified();
    update();
    return true;
}

// Only resets the fields; the callers emit modified and repaint.
void LoanItemWidget::clearLoan()
{
    m_borrower = QLatin1String("");
    m_loanStart = QDate();
    m_loanEnd = QDate();
    m_lent = false;
}

void LoanItemWidget::mousePressEvent(QMouseEvent *event)
{
    // Runs before the position is checked, so a press on the caption also asks for edit mode,
    // though it opens no dialog.
    if (!isEditMode()) {
        emit sig_editModeRequired();
        setEditModeFlag(true);
    }
    FieldFrame frame(QString(), innerRect(), rendererContext());
    frame.layout();
    if (event->pos().y() > frame.labelHeight)
        runLoanDialog();
}

// QWidget's own handler passes a double click on to mousePressEvent, which would run the dialog a
// second time.
void LoanItemWidget::mouseDoubleClickEvent(QMouseEvent *) {}

void LoanItemWidget::paintEvent(QPaintEvent *)
{
    auto *item = qobject_cast<MaskLayoutLoanItemData *>(itemData());
    if (!item)
        return;
    QPainter painter(this);
    item->paintLoan(&painter, innerRect(), m_lent, m_borrower, m_loanStart, m_loanEnd, rendererContext());
}

void LoanItemWidget::resizeEvent(QResizeEvent *event)
{
    CommonFieldWidget::resizeEvent(event);
}
