/*
 * Wraps a TableView as a view widget and keeps its column layout in the view's display data. The
 * model's columnsUpdated signal runs model_columnsUpdated(), which applies the saved widths and
 * order or, when they do not fit the columns, lets sizeColumnsByKind() work out widths from the
 * fields. In the other direction the header's signals lead to saveState(), with m_restoringColumns
 * keeping the two apart. Rows are passed on as indexes of column 0, and init() must run before the
 * rest has a table to work on.
 */
#include "wktablewidget.h"

#include "dateformatutil.h"
#include "dbrequestinfo.h"
#include "dbtablefielddata.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutloanitemdata.h"
#include "sqlmodel.h"
#include "tableview.h"
#include "tableviewheader.h"
#include "viewdisplaydata.h"
#include "viewpanelcontext.h"
#include "viewsizeslider.h"
#include "viewtoolbar.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QScrollBar>
#include <QVBoxLayout>

WKTableWidget::WKTableWidget(const ViewWidgetContext *context) : AbstractWKWidget(context)
{
    setFrameStyle(QFrame::Plain | QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool WKTableWidget::init()
{
    AbstractWKWidget::init();
    m_tableView = new TableView(viewWidgetContext(), this);
    m_innerWidget = new QWidget(this);
    m_innerWidget->setFocusProxy(m_tableView);
    m_layout = new QVBoxLayout(m_innerWidget);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_tableView);
    setWidget(m_innerWidget);

    if (ViewPanelContext *panel = viewPanelContext()) {
        if (panel->model)
            connect(panel->model, &SQLModel::columnsUpdated, this, &WKTableWidget::model_columnsUpdated);
    }
    connect(m_tableView,
            qOverload<const QPersistentModelIndexList &, const QPersistentModelIndex &>(&TableView::selectionChanged),
            this, &WKTableWidget::tableView_selectionChanged);
    connect(m_tableView, &TableView::startDragRequested, this, &AbstractWKWidget::dragRequested);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this, &WKTableWidget::tableView_doubleClicked);
    connect(m_tableView, &TableView::removeRecordsRequested, this, &AbstractWKWidget::removeRecordsRequested);
    connect(m_tableView->horizontalHeader(), &QHeaderView::sectionMoved, this,
            &WKTableWidget::tableViewHeader_sectionMoved);
    connect(m_tableView->horizontalHeader(), &QHeaderView::sectionResized, this,
            &WKTableWidget::tableViewHeader_sectionResized);
    return true;
}

void WKTableWidget::installToolBar(ViewToolBar *toolBar)
{
    if (!toolBar || !m_layout)
        return;
    // The table has no thumbnail size to set, so a slider left on the bar by another view widget
    // is deleted, which also frees its corner.
    qDeleteAll(toolBar->findChildren<ViewSizeSlider *>());
    toolBar->setExpanded(false);
    m_layout->setMenuBar(toolBar);
}

QPersistentModelIndexList WKTableWidget::selectedIndexes() const
{
    return m_tableView ? m_tableView->selectedRows() : QPersistentModelIndexList();
}

QModelIndex WKTableWidget::indexUnderCursor() const
{
    if (!m_tableView)
        return QModelIndex();
    return m_tableView->indexAt(m_tableView->viewport()->mapFromGlobal(QCursor::pos()));
}

QPersistentModelIndexList WKTableWidget::indexesUnderCursor() const
{
    const QModelIndex index = indexUnderCursor();
    if (!index.isValid())
        return QPersistentModelIndexList();
    // The index in column 0 stands for the whole row, whichever cell the cursor is on;
    // tableView_doubleClicked() does the same.
    return {QPersistentModelIndex(index.sibling(index.row(), 0))};
}

QBrush WKTableWidget::selectionBrush() const
{
    return QBrush(QColor(165, 203, 240, 125));
}

bool WKTableWidget::hasSelection() const
{
    return m_tableView && m_tableView->selectionModel() && m_tableView->selectionModel()->hasSelection();
}

bool WKTableWidget::hasItemUnderCursor() const
{
    return indexUnderCursor().isValid();
}

void WKTableWidget::scrollTo(const QModelIndex &index, QAbstractItemView::ScrollHint hint)
{
    if (m_tableView)
        m_tableView->scrollToIndex(index, hint);
}

void WKTableWidget::setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current)
{
    if (m_tableView)
        m_tableView->selectIndexes(selection, current);
}

// Selects neighbouring rows as one range: rows 4, 5, 6 span 3 and count 3, while 4, 6, 7 span 4
// and go through selectIndexes(). The test relies on sorted rows without repeats, since 4, 4, 6
// would also span 3 and count 3.
void WKTableWidget::setRunSelection(const QPersistentModelIndexList &run, const QPersistentModelIndex &current)
{
    if (!m_tableView)
        return;
    // Rows in order, each once: as many as the rows they span are one run.
    if (!run.isEmpty() && run.last().row() - run.first().row() + 1 == run.size())
        m_tableView->selectRowRun(run.first().row(), run.last().row(), current);
    else
        m_tableView->selectIndexes(run, current);
}

void WKTableWidget::model_columnsUpdated()
{
    if (!m_tableView)
        return;
    // The moves and resizes below make the header emit its signals, and this flag keeps their
    // handlers from saving a half-restored layout. It is cleared only once the last column is in
    // place; after an early return it stays set, so header changes are not written back until a
    // later restore succeeds.
    m_restoringColumns = true;
    QHeaderView *header = m_tableView->horizontalHeader();
    ViewPanelContext *panel = viewPanelContext();
    // Done before the early returns, so the reserved columns are hidden whether or not a saved
    // layout fits, and sizeColumnsByKind() can leave them out of its sum.
    if (panel && panel->requestInfo) {
        for (int column : panel->requestInfo->reservedColumnIndexes())
            header->setSectionHidden(column, true);
    }
    ViewDisplayData *data = viewDisplayData();
    if (!data)
        return;
    // Both lists run by visual position, as saveState() writes them: order 2, 0, 1 with widths 80,
    // 50, 60 puts logical column 2 first at 80, then column 0 at 50 and column 1 at 60.
    const QList<int> widths = data->size_table_view_columns;
    const QList<int> order = data->order_table_view_columns;
    const int n = header->count();
    // Empty lists, or lists for another number of columns, cannot be matched to the present ones.
    if (widths.size() != order.size() || widths.size() != n) {
        sizeColumnsByKind();
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int column = order.at(i);
        if (column < 0 || column >= n)
            return;
        header->resizeSection(column, widths.at(i));
        // Positions before i are already final, and a column not placed yet sits at i or beyond,
        // so the move shifts only later ones. Earlier moves change the visual index, which is why
        // it is looked up at each step.
        header->moveSection(header->visualIndex(column), i);
    }
    m_restoringColumns = false;
}

void WKTableWidget::sizeColumnsByKind()
{
    QHeaderView *header = m_tableView->horizontalHeader();
    ViewPanelContext *panel = viewPanelContext();
    int lastVisible = -1;
    // Finds the logical index of the rightmost visible column, or -1 when none is visible. It gets
    // no extra width below.
    for (int visual = header->count() - 1; visual >= 0 && lastVisible < 0; --visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            lastVisible = header->logicalIndex(visual);
    }
    QList<int> texts;
    int used = 0;
    for (int column = 0; column < header->count(); ++column) {
        const int width = defaultColumnWidth(column);
        // Hidden columns get a width too, for when they are shown, but do not count towards the
        // used room.
        header->resizeSection(column, width);
        if (header->isSectionHidden(column))
            continue;
        used += width;
        const DBTableFieldData *field =
            panel && panel->requestInfo ? panel->requestInfo->firstTableFieldAt(column) : nullptr;
        if (column != lastVisible && field && (field->isText() || field->isTextTab()))
            texts << column;
    }
    // The room the view has beyond them goes to the texts, each up to twice its width, rather
    // than to the stretched last column; room is kept for the row numbers and the scroll bar
    // the rows bring.
    const int reserve = m_tableView->verticalScrollBar()->sizeHint().width() +
                        m_tableView->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("0000000"));
    int spare = m_tableView->viewport()->width() - used - reserve;
    // Each text is offered an equal part of what is left, capped at its own width, and what a
    // capped one leaves over passes to those after it: widths of 60 and 160 with 200 to spare grow
    // by 60 and 140. With no room to spare the loop does not run.
    for (int i = 0; i < texts.size() && spare > 0; ++i) {
        const int size = header->sectionSize(texts.at(i));
        const int more = qMin(size, spare / (texts.size() - i));
        header->resizeSection(texts.at(i), size + more);
        spare -= more;
    }
}

// A date with time is handled first, without looking at the mask item; another date takes the
// format of its mask item if that is a date item, else the program's. The field must not be null.
QString WKTableWidget::longDate(const DBTableFieldData *field)
{
    // A day and a month of wide names and digits, shown as the column shows its dates.
    const QDate date(2000, 12, 28);
    if (field->type() == DBTableFieldData::DateTime)
        return QDateTime(date, QTime(23, 58, 58))
            .toString(DateFormatUtil::programDateFormat() + QLatin1Char(' ') +
                      QLocale().timeFormat(QLocale::ShortFormat));
    if (const auto *item = qobject_cast<const MaskLayoutFieldDateData *>(field->maskItem()))
        return MaskLayoutFieldDateData::formatDate(date, item->dateFormat());
    return date.toString(DateFormatUtil::programDateFormat());
}

int WKTableWidget::defaultColumnWidth(int column) const
{
    QHeaderView *header = m_tableView->horizontalHeader();
    const QFontMetrics headerFont(header->font());
    const QFontMetrics cellFont(m_tableView->font());
    const int chars = cellFont.averageCharWidth();
    // The header's caption and its sort arrow stay readable in any kind.
    const QString caption =
        header->model() ? header->model()->headerData(column, Qt::Horizontal).toString() : QString();
    // The caption gets 4 pixels on each side and 12 more: one of 50 pixels needs 70.
    const int captionWidth = headerFont.horizontalAdvance(caption) + 2 * 4 + 12;

    ViewPanelContext *panel = viewPanelContext();
    const DBTableFieldData *field =
        panel && panel->requestInfo ? panel->requestInfo->firstTableFieldAt(column) : nullptr;
    // Stays in force for a column without a field, or with one that matches no case below.
    int width = 10 * chars;
    if (field) {
        // The order of the tests matters: a field named title must be met before the general text
        // case, which would give it 16 characters instead of 18. A null mask item fails both
        // casts, and the field's own name and type decide.
        MaskLayoutItemData *item = field->maskItem();
        if (const auto *rank = qobject_cast<MaskLayoutFieldRankData *>(item))
            width = rank->starCount() * DBRequestInfo::pixmap(DBRequestInfo::StarPixmap).width() + 12;
        else if (qobject_cast<MaskLayoutFieldCheckData *>(item) ||
                 field->name() == MaskLayoutLoanItemData::loanEnabledColumn())
            width = 5 * chars;
        else if (field->name().compare(QLatin1String("title"), Qt::CaseInsensitive) == 0)
            width = 18 * chars;
        else if (field->isText() || field->isTextTab())
            width = 16 * chars;
        else if (field->isDate())
            width = cellFont.horizontalAdvance(longDate(field)) + 16;
        else if (field->isNumeric())
            width = 7 * chars;
    }
    // With characters averaging 7 pixels a numeric column asks for 49, but a caption of 60 pixels
    // raises that to 80.
    return qMax(width, captionWidth);
}

void WKTableWidget::saveState(ViewDisplayData *data)
{
    if (!data || !m_tableView)
        return;
    data->size_table_view_columns.clear();
    data->order_table_view_columns.clear();
    QHeaderView *header = m_tableView->horizontalHeader();
    // Searched by visual position, because after a move the rightmost column need not have the
    // highest logical index.
    int lastVisible = -1;
    for (int visual = header->count() - 1; visual >= 0 && lastVisible < 0; --visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            lastVisible = header->logicalIndex(visual);
    }
    // Hidden columns are written as well, with a size of 0, so both lists get header->count()
    // entries, the length model_columnsUpdated() asks for.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // The stretched last column is as wide as the view leaves it: its width is no choice.
        const int width = header->stretchLastSection() && logical == lastVisible ? 30 : header->sectionSize(logical);
        data->size_table_view_columns.append(width);
        data->order_table_view_columns.append(logical);
    }
}

void WKTableWidget::tableViewHeader_sectionMoved()
{
    // Restoring moves sections too, and those moves must not be saved. Without display data
    // saveState() does nothing.
    if (!m_restoringColumns)
        saveState(viewDisplayData());
}

void WKTableWidget::tableViewHeader_sectionResized()
{
    // Sections are also resized by code and when the last one stretches with the view; a held left
    // button is taken as the sign of a border drag.
    if (!m_restoringColumns && QApplication::mouseButtons() == Qt::LeftButton)
        saveState(viewDisplayData());
}

void WKTableWidget::tableView_selectionChanged(const QPersistentModelIndexList &selection,
                                               const QPersistentModelIndex &current)
{
    _q_selectionChanged(selection, current);
}

void WKTableWidget::tableView_doubleClicked(const QModelIndex &index)
{
    // A double click on any cell is reported by the row's index in column 0.
    const QModelIndex row = index.column() != 0 ? index.sibling(index.row(), 0) : index;
    _q_itemDoubleClicked({QPersistentModelIndex(row)});
}
