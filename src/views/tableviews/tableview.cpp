/*
 * Shows the panel's model as a striped table selected by whole rows. Selections set by code pass
 * through selectRows() under a flag that keeps them silent; other selection changes go out as
 * selectionChanged with one column 0 index per row. Painting pauses when a search starts and
 * resumes at the first rows, at the end of the search or after 300 ms. Appended rows are noted
 * before the insertion, so that the header's count change can skip the full repaint when they land
 * out of sight.
 */
#include "tableview.h"

#include "abstractwkwidget.h"
#include "sqlmodel.h"
#include "tableviewdelegate.h"
#include "tableviewheader.h"
#include "viewpanelcontext.h"
#include "viewselectioninterface.h"
#include "viewwidgetcontext.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

TableView::TableView(const ViewWidgetContext *context, QWidget *parent) : QTableView(parent), m_context(context)
{
    m_horizontalHeader = new TableViewHeader(Qt::Horizontal, this);
    m_verticalHeader = new TableViewHeader(Qt::Vertical, this);
    // The style's minimum, from the font, would make the rows taller than 20 pixels.
    m_verticalHeader->setMinimumSectionSize(20);
    m_verticalHeader->setDefaultSectionSize(20);
    m_verticalHeader->setSectionsMovable(false);
    m_verticalHeader->setStretchLastSection(false);
    m_verticalHeader->setPaintOption(true);
    setHorizontalHeader(m_horizontalHeader);
    // Must come before the disconnect below: this call makes the very connection that is undone
    // there.
    setVerticalHeader(m_verticalHeader);
    // Rows that come in below the shown ones move the scroll bar only: the table's own answer
    // repaints every shown cell, its texts shaped anew, once per chunk of a stream.
    disconnect(m_verticalHeader, SIGNAL(sectionCountChanged(int, int)), this, SLOT(rowCountChanged(int, int)));
    connect(m_verticalHeader, &QHeaderView::sectionCountChanged, this, &TableView::verticalHeader_sectionCountChanged);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setFrameStyle(0);
    setShowGrid(false);

    // The view does not own its delegate, so the parent given here deletes it. The cast yields
    // null when the parent is another kind of widget.
    setItemDelegate(new TableViewDelegate(qobject_cast<AbstractWKWidget *>(parent), this));
    SQLModel *model = context && context->panelContext ? context->panelContext->model : nullptr;
    // setModel() creates a new selection model and hands it to setSelectionModel(), whose override
    // in this class connects it.
    setModel(model);

    QPalette palette = this->palette();
    palette.setBrush(QPalette::Active, QPalette::Highlight, QColor(56, 117, 215));
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(208, 208, 208));
    palette.setBrush(QPalette::All, QPalette::AlternateBase, QColor(237, 243, 254));
    // The selected row's text reads on its highlight, blue in an active window, grey else.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // The blue has a lightness of about 135, not above 160, and gets white text; the grey has
        // 208 and keeps the normal text colour.
        const bool light = palette.color(group, QPalette::Highlight).lightness() > 160;
        palette.setColor(group, QPalette::HighlightedText, light ? palette.color(group, QPalette::Text) : Qt::white);
    }
    setPalette(palette);

    connect(m_horizontalHeader, &QHeaderView::sectionClicked, this, &TableView::horizontalHeaderView_sectionClicked);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &TableView::model_modelReset);
        connect(model, &SQLModel::searching, this, &TableView::model_searching);
        connect(model, &SQLModel::sortChanged, this, &TableView::model_sortChanged);
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &TableView::model_rowsAboutToBeInserted);
        // The first rows end the pause: the table shows them as soon as they are there.
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
            // True for the first chunk at most; the later chunks of a stream find updates enabled
            // and do nothing here.
            if (!updatesEnabled())
                activateUpdates();
        });
    }
}

// The base class refuses a selection model made for another item model, so the one in use is read
// back after the call and connected, whichever it is. The old one is disconnected first, or it
// would go on reporting to this table.
void TableView::setSelectionModel(QItemSelectionModel *selectionModel)
{
    if (QItemSelectionModel *old = this->selectionModel())
        disconnect(old, &QItemSelectionModel::selectionChanged, this, &TableView::selectionModel_selectionChanged);
    QTableView::setSelectionModel(selectionModel);
    if (QItemSelectionModel *current = this->selectionModel())
        connect(current, &QItemSelectionModel::selectionChanged, this, &TableView::selectionModel_selectionChanged);
}

// Sorts and deduplicates its own copy of the rows, then joins neighbours into ranges: 5, 3, 4, 4,
// 8 becomes the ranges 3 to 5 and 8 to 8. Few ranges keep the selection model fast on long
// selections.
QItemSelection TableView::rowSelection(QList<int> rows) const
{
    QItemSelection result;
    if (!model() || rows.isEmpty())
        return result;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int lastColumn = model()->columnCount() - 1;
    int start = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const int row = rows.at(i);
        if (start == -1)
            start = row;
        // Maximal runs of consecutive rows, each across all columns.
        if (i + 1 == rows.size() || rows.at(i + 1) != row + 1) {
            result.append(QItemSelectionRange(model()->index(start, 0), model()->index(row, lastColumn)));
            start = -1;
        }
    }
    return result;
}

// Widens partial ranges to whole rows. A row touched by several ranges is listed several times
// here and merged by the overload above.
QItemSelection TableView::rowSelection(const QItemSelection &selection) const
{
    QList<int> rows;
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    return rowSelection(rows);
}

// Indexes whose rows have been removed since are invalid and skipped.
QItemSelection TableView::rowSelection(const QPersistentModelIndexList &indexes) const
{
    QList<int> rows;
    rows.reserve(indexes.size());
    for (const QPersistentModelIndex &index : indexes) {
        if (index.isValid())
            rows.append(index.row());
    }
    return rowSelection(rows);
}

// Overlapping ranges would give a row twice, so selectedRows() passes its selection through
// rowSelection() first; its result is thus in row order, each row once.
QPersistentModelIndexList TableView::rowIndexes(const QItemSelection &selection) const
{
    QPersistentModelIndexList indexes;
    if (!model())
        return indexes;
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            indexes.append(QPersistentModelIndex(model()->index(row, 0)));
    }
    return indexes;
}

QPersistentModelIndexList TableView::selectedRows() const
{
    if (!selectionModel())
        return QPersistentModelIndexList();
    return rowIndexes(rowSelection(selectionModel()->selection()));
}

// Selection indexes leave this class in column 0, which may be hidden, and scrollTo() ignores a
// hidden cell. The first shown column by model order, not by screen order, stands in; with all
// columns hidden the index comes back unchanged.
QModelIndex TableView::visibleIndex(const QModelIndex &index) const
{
    if (!index.isValid() || !isColumnHidden(index.column()) || !model())
        return index;
    for (int column = 0; column < model()->columnCount(); ++column) {
        if (!isColumnHidden(column))
            return index.sibling(index.row(), column);
    }
    return index;
}

void TableView::selectIndexes(const QPersistentModelIndexList &rows, const QPersistentModelIndex &current)
{
    if (selectionModel())
        selectRows(rowSelection(rows), current);
}

// Builds a single range without listing its rows. A run outside the model selects nothing but
// still clears the old selection and sets the current index: with 10 rows, 2 to 9 is selected, 2
// to 10 is not.
void TableView::selectRowRun(int first, int last, const QPersistentModelIndex &current)
{
    if (!selectionModel() || !model())
        return;
    QItemSelection selection;
    if (first >= 0 && first <= last && last < model()->rowCount())
        selection.append(
            QItemSelectionRange(model()->index(first, 0), model()->index(last, model()->columnCount() - 1)));
    selectRows(selection, current);
}

// The callers have checked that a selection model exists.
void TableView::selectRows(const QItemSelection &selection, const QPersistentModelIndex &current)
{
    const QModelIndex currentIndex = visibleIndex(current);
    // Clearing, moving the current index and selecting can each raise selectionChanged; the flag
    // keeps these intermediate states from going out.
    m_settingSelection = true;
    selectionModel()->clear();
    setCurrentIndex(currentIndex);
    // Comes after setCurrentIndex(), which in this selection mode replaces the selection with the
    // current row and would wipe out the rows selected here.
    selectionModel()->select(selection, QItemSelectionModel::Select);
    m_settingSelection = false;
    viewport()->update();
}

void TableView::scrollToIndex(const QModelIndex &index, int hint)
{
    if (!index.isValid())
        return;
    scrollTo(visibleIndex(index), QAbstractItemView::ScrollHint(hint));
}

void TableView::selectionModel_selectionChanged(const QItemSelection &selected, const QItemSelection &)
{
    if (m_settingSelection)
        return;
    QModelIndex current;
    if (!selected.isEmpty())
        current = selected.last().bottomRight();
    // A change that only deselects brings no new range: the current index then comes from the last
    // range still selected, or stays invalid when none is left.
    if ((!current.isValid()) && selectionModel()->hasSelection()) {
        const QItemSelection all = selectionModel()->selection();
        if (!all.isEmpty())
            current = all.last().bottomRight();
    }
    if (current.isValid() && current.column() != 0)
        current = current.sibling(current.row(), 0);
    emit selectionChanged(selectedRows(), QPersistentModelIndex(current));
    viewport()->update();
}

// A click on the sorted column flips the order; another column takes over the present order. The
// header's arrow follows in model_sortChanged().
void TableView::horizontalHeaderView_sectionClicked(int section)
{
    auto *sqlModel = qobject_cast<SQLModel *>(model());
    if (!sqlModel)
        return;
    Qt::SortOrder order = sqlModel->sortOrder();
    if (section == sqlModel->sortColumn())
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sqlModel->sort(section, order);
}

void TableView::model_modelReset()
{
    if (selectionModel()) {
        // The reset must not go out as a selection change. The former blocking state is put back,
        // in case a caller had already blocked the signals.
        const bool blocked = selectionModel()->blockSignals(true);
        selectionModel()->clear();
        selectionModel()->blockSignals(blocked);
    }
    update();
}

// Runs before the insertion, while rowCount() is still the old count: with 100 rows, an insertion
// at 100 is an append and is noted, one at 40 gives -1.
void TableView::model_rowsAboutToBeInserted(const QModelIndex &parent, int first)
{
    m_appendedFrom = !parent.isValid() && first == model()->rowCount() ? first : -1;
}

// With 20-pixel rows, an unscrolled viewport 400 high and 20 old rows, the first new row starts at
// 400, out of sight, so updating the scroll range is enough. With 15 old rows it starts at 300 and
// the table's full answer is needed. The note is used up each time, so it cannot vouch for a later
// change.
void TableView::verticalHeader_sectionCountChanged(int oldCount, int newCount)
{
    const bool appended = newCount > oldCount && m_appendedFrom == oldCount;
    m_appendedFrom = -1;
    if (appended && isVisible() && rowViewportPosition(oldCount) >= viewport()->height()) {
        updateGeometries();
        return;
    }
    rowCountChanged(oldCount, newCount);
}

void TableView::model_searching(bool searching)
{
    if (searching) {
        setUpdatesEnabled(false);
        // Bounds the pause, so that a slow query does not leave the table frozen until its first
        // rows. As the table is the timer's context, nothing fires after its destruction.
        QTimer::singleShot(300, this, &TableView::activateUpdates);
    } else {
        activateUpdates();
    }
}

void TableView::activateUpdates()
{
    setUpdatesEnabled(true);
}

void TableView::model_sortChanged(int column, Qt::SortOrder order)
{
    if (m_horizontalHeader->sortIndicatorSection() != column || m_horizontalHeader->sortIndicatorOrder() != order)
        m_horizontalHeader->setSortIndicator(column, order);
    m_horizontalHeader->setSortIndicatorShown(column != -1);
    // The sort has moved the rows, so the collection's current record is brought back into view;
    // an invalid index leaves the scrolling alone.
    ViewSelectionInterface *collection = ViewSelectionInterface::of(
        m_context && m_context->panelContext ? m_context->panelContext->collectionWidget : nullptr);
    if (collection)
        scrollToIndex(QModelIndex(collection->currentIndex()), QAbstractItemView::PositionAtTop);
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    // Repeats of a held key go to the table alone, so holding Delete asks for one removal, while
    // held arrow keys still move.
    if (event->isAutoRepeat()) {
        QTableView::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Delete) ||
        (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier)) {
        emit removeRecordsRequested();
        return;
    }
    QTableView::keyPressEvent(event);
    // Ignored even if the table has used it, so that the key also reaches the parent widget.
    event->ignore();
}

void TableView::startDrag(Qt::DropActions supportedActions)
{
    // Replaces the base class's drag: the rows go out by signal, and nothing happens when copying
    // is not among the actions.
    if (supportedActions & Qt::CopyAction)
        emit startDragRequested(selectedRows());
}

void TableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    const QPalette &palette = this->palette();
    if (!verticalScrollBar()->isVisible() && model()) {
        const int step = verticalHeader()->defaultSectionSize();
        const int bottom = viewport()->mapFrom(this, contentsRect().bottomLeft()).y();
        const int rows = model()->rowCount();
        int top = 0;
        // Seven rows of 20 pixels end at 120 + 20 = 140, where the empty stripes start. A hidden
        // last row has a negative position and leaves the start at 0.
        if (rows > 0) {
            const int position = rowViewportPosition(rows - 1);
            if (position >= 0)
                top = position + rowHeight(rows - 1);
        }
        int row = rows;
        painter.setPen(Qt::NoPen);
        // The row number runs on from the last real row, so the stripes keep alternating: after
        // seven rows the next is number 7, odd, in the alternate colour. A zero step would never
        // advance, hence the second condition.
        while (top < bottom && step > 0) {
            painter.setBrush(palette.brush(QPalette::Current, row % 2 == 0 ? QPalette::Base : QPalette::AlternateBase));
            painter.drawRect(QRect(0, top, width(), step));
            top += step;
            ++row;
        }
    }
    painter.setPen(QColor(155, 155, 155, 100));
    const QRect exposed = event->rect();
    QHeaderView *header = horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || header->sectionSize(column) <= 0)
            continue;
        // The last pixel inside the section: one at 0 and 80 wide gets its line at 79.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        // Both ends are clipped to the exposed height, so the test below skips columns whose line
        // lies left or right of the repainted area.
        const QPoint from(x, qMax(exposed.top(), 0));
        const QPoint to(x, qMin(exposed.bottom(), viewport()->height() - 1));
        if (exposed.contains(from) || exposed.contains(to))
            painter.drawLine(from, to);
    }
}
