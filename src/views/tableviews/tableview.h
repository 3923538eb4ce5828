#ifndef TABLEVIEW_H
#define TABLEVIEW_H

#include "persistentmodelindexlist.h"

#include <QItemSelection>
#include <QTableView>

class TableViewHeader;
struct ViewWidgetContext;

// The table of the table view mode: read-only whole-row extended selection of the panel's
// model, reported as one column-0 index per row; sorting by a header click through the model;
// Delete and Backspace as a removal request; stripes continued below the last row and thin
// column separators instead of a grid. Painting is suspended when a search starts, until its
// first rows arrive, it ends or 300 ms passed: the emptied table does not flash meanwhile.
// Rows appended below the shown ones move the scroll bar and repaint nothing.
class TableView : public QTableView
{
    Q_OBJECT
public:
    TableView(const ViewWidgetContext *context, QWidget *parent);

    TableViewHeader *horizontalHeaderView() const { return m_horizontalHeader; }
    TableViewHeader *verticalHeaderView() const { return m_verticalHeader; }

    // Selected rows, ascending.
    QPersistentModelIndexList selectedRows() const;
    // Replaces the selection by those rows and makes the index current, without reporting it.
    void selectIndexes(const QPersistentModelIndexList &rows, const QPersistentModelIndex &current);
    // The same for the rows from first to last, as one range.
    void selectRowRun(int first, int last, const QPersistentModelIndex &current);
    void scrollToIndex(const QModelIndex &index, int hint);

    void setSelectionModel(QItemSelectionModel *selectionModel) override;

signals:
    void removeRecordsRequested();
    void selectionChanged(const QPersistentModelIndexList &rows, const QPersistentModelIndex &current);
    void startDragRequested(const QPersistentModelIndexList &rows);

public slots:
    void horizontalHeaderView_sectionClicked(int section);
    void selectionModel_selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void model_modelReset();
    void model_searching(bool searching);
    void model_sortChanged(int column, Qt::SortOrder order);
    void model_rowsAboutToBeInserted(const QModelIndex &parent, int first);
    void verticalHeader_sectionCountChanged(int oldCount, int newCount);
    void activateUpdates();

protected:
    // The view's own selection handler shares the signal's name; the signal must not hide it.
    using QTableView::selectionChanged;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QItemSelection rowSelection(const QItemSelection &selection) const;
    QItemSelection rowSelection(const QPersistentModelIndexList &rows) const;
    QItemSelection rowSelection(QList<int> rows) const;
    QPersistentModelIndexList rowIndexes(const QItemSelection &selection) const;
    void selectRows(const QItemSelection &selection, const QPersistentModelIndex &current);
    // The same row in the first visible column when the index's column is hidden.
    QModelIndex visibleIndex(const QModelIndex &index) const;

    const ViewWidgetContext *m_context;
    bool m_settingSelection = false;
    TableViewHeader *m_horizontalHeader;
    TableViewHeader *m_verticalHeader;
    // The first row of the insertion under way when it appends to the model's rows, else -1.
    int m_appendedFrom = -1;
};

#endif // TABLEVIEW_H
