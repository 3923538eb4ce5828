#ifndef WKTABLEWIDGET_H
#define WKTABLEWIDGET_H

#include "abstractwkwidget.h"

class DBTableFieldData;
class QVBoxLayout;
class TableView;

// The table view widget (type 2): one TableView under the view tool bar. Each time the model
// sets its columns the saved widths and order of the view are applied; once they applied,
// the user's column moves and border drags are written back at once. Until then (a view never
// saved, or one whose column count changed) only the collection widget's saving writes them.
class WKTableWidget : public AbstractWKWidget
{
    Q_OBJECT
public:
    explicit WKTableWidget(const ViewWidgetContext *context);

    TableView *tableView() const { return m_tableView; }
    bool isRestoringColumns() const { return m_restoringColumns; }

    bool init() override;
    void installToolBar(ViewToolBar *toolBar) override;
    QPersistentModelIndexList selectedIndexes() const override;
    QPersistentModelIndexList indexesUnderCursor() const override;
    QBrush selectionBrush() const override;
    bool hasSelection() const override;
    bool hasItemUnderCursor() const override;
    void scrollTo(const QModelIndex &index, QAbstractItemView::ScrollHint hint) override;
    void saveState(ViewDisplayData *data) override;

public slots:
    void setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current) override;
    void setRunSelection(const QPersistentModelIndexList &run, const QPersistentModelIndex &current) override;
    void model_columnsUpdated();
    void tableViewHeader_sectionMoved();
    void tableViewHeader_sectionResized();
    void tableView_selectionChanged(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current);
    void tableView_doubleClicked(const QModelIndex &index);

private:
    QModelIndex indexUnderCursor() const;
    // A view never saved: each column as wide as its kind, and the room left in the view
    // shared by the texts.
    void sizeColumnsByKind();
    // The width of a column no saved state sizes: wide for a title or a text, narrow for a
    // number, a date's or the stars' width, never narrower than the caption.
    int defaultColumnWidth(int column) const;
    static QString longDate(const DBTableFieldData *field);

    QWidget *m_innerWidget = nullptr;
    QVBoxLayout *m_layout = nullptr;
    TableView *m_tableView = nullptr;
    bool m_restoringColumns = false;
};

#endif // WKTABLEWIDGET_H
