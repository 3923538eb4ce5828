#ifndef ABSTRACTWKWIDGET_H
#define ABSTRACTWKWIDGET_H

#include "persistentmodelindexlist.h"
#include "viewwidgetcontext.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QImage>
#include <QScrollArea>

class CollectionWidget;
class GroupedItemsManager;
class ViewDisplayData;
class ViewToolBar;
struct ViewPanelContext;

// The base of every view widget of a view panel (cover flow, thumbnail grid, table): what the
// collection widget, the renderers and the panel may ask of any view, and the services that
// depend on the panel (the grouped items manager of a grouped set, captions, picture keys).
//
// A view reports its selection through _q_selectionChanged and its double clicks through
// _q_itemDoubleClicked, and calls startDrag when the user drags records; Delete and Ctrl+D
// become record requests here.
class AbstractWKWidget : public QScrollArea
{
    Q_OBJECT
public:
    explicit AbstractWKWidget(const ViewWidgetContext *context);
    ~AbstractWKWidget() override;

    ViewWidgetContext *viewWidgetContext() { return &m_context; }
    const ViewWidgetContext *viewWidgetContext() const { return &m_context; }
    ViewPanelContext *viewPanelContext() const { return m_context.panelContext; }
    CollectionWidget *collectionWidget() const;
    ViewDisplayData *viewDisplayData() const { return m_context.viewDisplayData; }
    int groupedColumn() const { return m_context.groupedColumn; }
    // The main sort column, else the grouped column.
    int sortColumn() const;
    void setImageMap(QMap<QString, QImage> *map) { m_context.imageMap = map; }
    // Shared by the views of a grouped set (created on first use); null for other views.
    GroupedItemsManager *groupedItemsManager() const;
    // The caption of a record (its mask's description field) or of a group (its category); of a
    // long text, the start that a caption or a tool tip shows.
    QString itemDescription(bool isGroup, const QPersistentModelIndex &index) const;
    // The record's picture file, or "default" with "_cf" for a cover flow and
    // "_categorized" when asked so, for a record without one.
    QString imageKey(const QPersistentModelIndex &index, bool categorized) const;
    // The picture of the key fitted into the size; one resized copy is kept per picture.
    QImage resizedImage(const QString &key, const QSize &size) const;

    // 0 cover flow, 1 thumbnail grid, 2 table, -1 without saved state.
    virtual int viewType() const;
    // Called once, right after construction and configuration.
    virtual bool init();
    virtual void installToolBar(ViewToolBar *toolBar);
    virtual QPersistentModelIndexList selectedIndexes() const;
    // The records behind the selection: those of the selected groups in a grouped view.
    virtual QPersistentModelIndexList selectedItemIndexes() const;
    virtual QPersistentModelIndexList indexesUnderCursor() const = 0;
    virtual int sizeStretch() const;
    virtual QBrush selectionBrush() const;
    virtual bool hasSelection() const = 0;
    virtual bool hasItemUnderCursor() const = 0;
    virtual void scrollTo(const QModelIndex &index, QAbstractItemView::ScrollHint hint) = 0;
    virtual void saveState(ViewDisplayData *data);
    // Whether the view lets its tiles go while it is out of sight (it is rebuilt when shown);
    // dropTiles deletes them for at most the given time, true once it holds none.
    virtual bool dropsTilesWhenHidden() const { return false; }
    virtual bool dropTiles(int milliseconds);

public slots:
    virtual void setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current);
    // The same for a selection of valid indexes of column 0 in row order, each row once: a view
    // that can take it as ranges of rows does, a single run without a look at each row.
    virtual void setRunSelection(const QPersistentModelIndexList &run, const QPersistentModelIndex &current);
    virtual void startDrag(const QPersistentModelIndexList &indexes);
    virtual void setGroupedColumn(int column);
    virtual void setMainSortColumn(int column);
    virtual void setSizeStretch(int stretch);
    void emitAvailableData();
    void _q_selectionChanged(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current);
    void _q_itemDoubleClicked(const QPersistentModelIndexList &indexes);

signals:
    void addRecordsRequested();
    void editRecordsRequested();
    void removeRecordsRequested();
    void duplicateRecordsRequested();
    void selectionChanged();
    void selectionChanged(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current,
                          AbstractWKWidget *view);
    void itemDoubleClicked(const QPersistentModelIndexList &indexes, AbstractWKWidget *view);
    void dragRequested(const QPersistentModelIndexList &indexes);
    // The panel's items manager announces every loaded row again (the collection widget
    // connects it to ItemsManager::emitAvailableItems).
    void availableItemsRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ViewWidgetContext m_context;
};

#endif // ABSTRACTWKWIDGET_H
