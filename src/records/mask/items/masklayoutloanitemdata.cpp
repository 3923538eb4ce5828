/*
 * Shows the loan of a record: a card panel with borrower and dates, and an icon or text in tables.
 * The table side works on one number, the state that loanStateExpression() computes in SQL: days
 * left until the return date, negative when overdue, or a marker for no loan. lateDays() and
 * isLent() decode it, and displayData() picks icon and text from them. The card side bypasses that
 * number: paintLoan() gets the loan flag, borrower and dates directly.
 */
#include "masklayoutloanitemdata.h"

#include "dbnames.h"
#include "dbrequestpixmaps.h"
#include "dbtablefielddata.h"
#include "fieldframe.h"
#include "generalutil.h"
#include "itemrenderercontext.h"
#include "maskitempixmaps.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldstringdata.h"
#include "xmlobjectmappingregistry.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

XML_OBJECT_MAPPING_REGISTER(MaskLayoutLoanItemData)

QString MaskLayoutLoanItemData::loanEnabledColumn()
{
    return DBNames::reservedPrefix + QLatin1String("loan_enabled");
}

QString MaskLayoutLoanItemData::loanBorrowerColumn()
{
    return DBNames::reservedPrefix + QLatin1String("loan_borrower");
}

QString MaskLayoutLoanItemData::loanDateStartColumn()
{
    return DBNames::reservedPrefix + QLatin1String("loan_date_start");
}

QString MaskLayoutLoanItemData::loanDateEndColumn()
{
    return DBNames::reservedPrefix + QLatin1String("loan_date_end");
}

// The alias under which loanStateExpression() returns the computed state.
QString MaskLayoutLoanItemData::loanEnabledColumnName()
{
    return QStringLiteral("reserved_loan_enabled");
}

QString MaskLayoutLoanItemData::loanStateExpression()
{
    // Due dates are local calendar days: compare with the local day, not the UTC one. A NULL
    // end date (a record older than the table's loan columns) is no loan, as 0 is.
    const QString end = QStringLiteral("coalesce(reserved_loan_date_end,0)");
    // The comparisons yield 1 or 0 in SQL, so one of the two products drops out. A return date
    // three days ahead gives about 3, one two days past about -2, and an end of 0 gives
    // notLentState().
    return QLatin1String("((") + end + QLatin1String("!=0)*round(") + end +
           QLatin1String("-julianday('now','localtime') )+ (") + end + QLatin1String("==0)*") +
           QString::number(notLentState()) + QLatin1String(") as \"") + loanEnabledColumnName() + QLatin1Char('"');
}

// Turns an overdue state into a positive count: -2 gives 2. Due today, days left, no loan and null
// all give 0, so a result of 0 doesn't tell whether the item is lent; isLent() does.
int MaskLayoutLoanItemData::lateDays(const QVariant &state)
{
    if (state.isNull() || !state.isValid())
        return 0;
    const int s = state.toInt();
    if (s >= -maxLoanState() && s <= maxLoanState() && s < 1)
        return -s;
    return 0;
}

bool MaskLayoutLoanItemData::isLent(const QVariant &state)
{
    if (state.isNull() || !state.isValid())
        return false;
    const int s = state.toInt();
    // Both early and overdue loans count as lent. notLentState() has to lie outside this range, or
    // a record without a loan would pass for a lent one.
    return s >= -maxLoanState() && s <= maxLoanState();
}

bool MaskLayoutLoanItemData::isLoanColumn(const QString &name)
{
    return name == loanBorrowerColumn() || name == loanEnabledColumn() || name == loanDateStartColumn() ||
           name == loanDateEndColumn();
}

// An invalid date gives an empty text.
QString MaskLayoutLoanItemData::formatLoanDate(const QDate &date)
{
    return date.toString(MaskLayoutFieldDateData::dateFormatString(0));
}

void MaskLayoutLoanItemData::paintLoan(QPainter *painter, const QRect &rect, bool lent, const QString &borrower,
                                       const QDate &start, const QDate &end, ItemRendererContext *context) const
{
    // Colours and fonts come from the context's theme, so nothing is drawn without one.
    if (!context)
        return;
    painter->save();
    const QPixmap icon = MaskItemPixmaps::picture(QStringLiteral(":/mask/icon_pret.png"));
    FieldFrame frame(fieldLabel().displayText(), rect, context);
    frame.drawBox(painter);
    painter->setClipRect(rect);

    const QRectF box = frame.fieldBox;
    const QRect r = box.toRect();
    // The icon strip is 80% of the shorter side of the box: a box of 200 by 30 gives s = 24. The
    // icon is scaled into that square with its proportions kept, then centred in a strip s wide
    // and as high as the box.
    const int s = int(0.8 * qMin(r.width(), r.height()));
    const int h = int(box.height());
    const QSize iconSize = icon.size().scaled(s, s, Qt::KeepAspectRatio);
    const QRect iconRect(r.left() + (s - iconSize.width()) / 2, int(r.top() + (box.height() - iconSize.height()) / 2),
                         iconSize.width(), iconSize.height());
    QPainterPath badge;
    badge.addRoundedRect(QRectF(0, 0, s, h), frame.cornerRadius, frame.cornerRadius, Qt::AbsoluteSize);
    QPainterPath square;
    // Covers the right half of the rounded shape with a plain rectangle, so only the left corners
    // stay round and the strip ends straight against the text. Using s - s / 2 as the width leaves
    // no gap when s is odd: 25 splits into 12 and 13.
    square.addRect(QRectF(s / 2, 0, s - s / 2, h));
    badge = badge.united(square).translated(r.left() - 0.5, r.top() - 0.5);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::transparent);
    QColor white(Qt::white);
    white.setAlphaF(0.25);
    painter->setBrush(white);
    painter->drawPath(badge);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(iconRect, icon);
    // Drawn after the icon so that the gloss lies over it, and before the text, which stays on
    // top.
    frame.drawGloss(painter);

    // The text takes what is left of the box to the right of the icon strip.
    const QRect textArea(QPoint(int(r.left() - 0.5 + s), r.top()), QPoint(r.right(), r.bottom()));
    QTextDocument document;
    document.setTextWidth(textArea.width());
    document.setPageSize(textArea.size());
    const QFont font = context->theme.labelFont();
    const QString style = QLatin1String("color:#") +
                          GeneralUtil::colorToString(context->theme.col_text_value_field, false) +
                          QLatin1String(";font-size:") + QString::number(font.pixelSize()) +
                          QLatin1String("px;font-family:") + font.family() + QLatin1String(";font-weight:normal;");
    // The borrower is text a user typed or imported: escape it so it can't become markup.
    const QString html = lent ? QLatin1String("<div style='") + style + QLatin1String("'>") + borrower.toHtmlEscaped() +
                                    QLatin1Char(' ') + formatLoanDate(start) + QLatin1String("<br>") +
                                    tr("Return the") + QLatin1Char(' ') + formatLoanDate(end) + QLatin1String("</div>")
                              : QLatin1String("<div style='") + style + QLatin1String("'>") +
                                    tr("Click here to loan this item") + QLatin1String("</div>");
    document.setHtml(html);
    // The document draws from its own origin, so the painter is moved to the text area.
    painter->translate(textArea.topLeft());
    document.drawContents(painter);
    painter->translate(-textArea.topLeft());
    painter->restore();
}

// Gives the titles of the four loan columns; any other name yields an empty string.
QString MaskLayoutLoanItemData::columnLabel(const QString &columnName) const
{
    if (columnName == loanBorrowerColumn())
        return tr("Borrower");
    if (columnName == loanEnabledColumn())
        return tr("Loan");
    if (columnName == loanDateStartColumn())
        return tr("Loan start");
    if (columnName == loanDateEndColumn())
        return tr("Loan end");
    return QString();
}

QString MaskLayoutLoanItemData::identifier() const
{
    return QStringLiteral("@loan");
}

QVariant MaskLayoutLoanItemData::displayData(const QVariant &value, int role) const
{
    switch (role) {
    case Qt::DecorationRole:
        // Lateness is tested first because an overdue loan is lent as well: -3 gives the late
        // icon, 4 the normal one, and the marker for no loan gives none.
        if (lateDays(value) > 0)
            return DBRequestPixmaps::pixmap(DBRequestPixmaps::LoanLatePixmap);
        if (isLent(value))
            return DBRequestPixmaps::pixmap(DBRequestPixmaps::LoanPixmap);
        return QVariant();
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // These texts are looked up in the translation context "DBAtomicCondition", so they must
        // match its source strings letter for letter to be translated.
        if (lateDays(value) > 0)
            return QCoreApplication::translate("DBAtomicCondition", "Lended late");
        if (isLent(value))
            return QCoreApplication::translate("DBAtomicCondition", "Lended");
        return QCoreApplication::translate("DBAtomicCondition", "Not lended");
    default:
        if (value.isNull() || !value.isValid())
            return QVariant();
        return value.toString();
    }
}

MaskLayoutItemData::ColumnKind MaskLayoutLoanItemData::columnKind() const
{
    return LoanColumn;
}

// Falls back to a translated default so that the item has a title even when its label is empty.
QString MaskLayoutLoanItemData::label() const
{
    const QString text = fieldLabel().displayText();
    return text.isEmpty() ? tr("Loan") : text;
}

// Ignores the value and draws a sample loan that starts and ends today; paintLoan() is the way to
// draw real data.
void MaskLayoutLoanItemData::paint(QPainter *painter, const QRect &rect, const QVariant &,
                                   ItemRendererContext *context) const
{
    const QDate today = QDate::currentDate();
    paintLoan(painter, rect, true, QStringLiteral("Mr Smith"), today, today, context);
}

// One item serves several columns, so the comparison list depends on the column in the query. The
// borrower compares like any text field and both dates share one list; without a query, or for
// another column, there is nothing to offer.
QList<int> MaskLayoutLoanItemData::comparators(const MaskFieldQuery *query) const
{
    if (!query)
        return {};
    if (query->columnName == loanBorrowerColumn())
        return MaskLayoutFieldStringData::textComparators();
    if (query->columnName == loanDateStartColumn() || query->columnName == loanDateEndColumn())
        return {4, 5, 6, 7, 8};
    if (query->columnName == loanEnabledColumn())
        return {10, 12, 9};
    return {};
}

// The item brings four columns of its own instead of one named by a field code. Only the borrower
// is marked searchable.
QList<DBTableFieldData> MaskLayoutLoanItemData::columnDescriptors() const
{
    DBTableFieldData borrower(loanBorrowerColumn(), 2);
    borrower.setSearchable(true);
    return {borrower, DBTableFieldData(loanEnabledColumn(), 0), DBTableFieldData(loanDateStartColumn(), 3),
            DBTableFieldData(loanDateEndColumn(), 3)};
}

QStringList MaskLayoutLoanItemData::inspectorSheets() const
{
    return {QStringLiteral("InspectorField_loan")};
}
