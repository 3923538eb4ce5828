#ifndef COLLECTIONWIDGET_H
#define COLLECTIONWIDGET_H

#include "persistentmodelindexlist.h"
#include "viewselectioninterface.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QMetaMethod>
#include <QPointer>
#include <QSet>
#include <QVector>

class AbstractWKWidget;
class ViewControllerInterface;
class MacSplitter;
class QAction;
class QElapsedTimer;
class QMenu;
class QMimeData;
class QTimer;
class ViewDisplayData;
class ViewSplitterDisplayData;
class WKViewInfoWidget;
struct ViewPanelContext;
struct ViewWidgetContext;

// The frame of a view panel. It builds a view widget for every saved view of every view set
// of the panel's display state at once, shows the current one of each set in a vertical
// splitter with a tool bar whose buttons switch the set's view (a reparenting: nothing is
// built or queried again), and reacts to the end of each query (result bar, search field
// tint, status counts).
//
// It also keeps the panel's one selection: a view that reports a selection hands it here
// and every other view of the panel, shown or not, selects the same records. The record
// context menu and the drag of records start here too.
//
// A view out of the splitter is parked: it stops following the items managers and drops its
// tiles, so that they are neither built, laid out nor kept while nobody sees them. When it is
// put back, it is rebuilt from the model as it stands, with the panel's selection, so that it
// shows what it would have shown had it followed all along; when nothing changed meanwhile it
// also goes back to where it was scrolled.
class CollectionWidget : public QFrame, public ViewSelectionInterface
{
    Q_OBJECT
public:
    // The view panel (a ViewPanelHostInterface) is the parent and gives the panel context.
    explicit CollectionWidget(QWidget *panel);
    // For a panel context of one's own; the parent is the widget's only.
    CollectionWidget(ViewPanelContext *panelContext, QWidget *parent);
    ~CollectionWidget() override;

    void buildViews(ViewSplitterDisplayData *state, ViewPanelContext *panelContext);
    void saveViewsState();
    QList<AbstractWKWidget *> views() const { return m_viewWidgets.values(); }
    QMap<int, QList<AbstractWKWidget *>> viewsByType() const;
    AbstractWKWidget *viewForDisplayData(ViewDisplayData *data) const { return m_viewWidgets.value(data, nullptr); }
    void setDefaultImage(const QString &key, const QImage &image) { m_defaultImages.insert(key, image); }
    ViewSplitterDisplayData *displayState() const;
    MacSplitter *splitter() const;
    WKViewInfoWidget *infoWidget() const;
    bool dontShowAgain() const { return m_dontShowAgain; }

    // The panel's selection.
    bool hasSelection() const override { return !m_selection.isEmpty(); }
    bool hasMultipleSelection() const { return m_selection.size() > 1; }
    const QPersistentModelIndexList &selection() const override { return m_selection; }
    const QPersistentModelIndex &currentIndex() const override { return m_currentIndex; }
    // The records of the groups selected in grouped views.
    const QSet<QPersistentModelIndex> &selectedGroupRecords() const override { return m_selectedGroupItems; }
    // The view that last reported a selection or a double click; null once it is gone.
    AbstractWKWidget *currentView() const override;
    bool hasNextItem() const;
    bool hasPreviousItem() const;
    // Shows the selection in every view and tells it (selectionChanged).
    void setSelection(const QPersistentModelIndexList &list, const QPersistentModelIndex &current,
                      QAbstractItemView::ScrollHint scrollHint);
    // The same for a list of valid indexes of column 0 in row order, each row once, which
    // `records` holds exactly: the views take it as ranges of rows and a table's share of the
    // selected records is that set, so that a large selection (an import's) costs no work per
    // record here.
    void setSelection(const QPersistentModelIndexList &run, const QPersistentModelIndex &current,
                      QAbstractItemView::ScrollHint scrollHint, const QSet<QPersistentModelIndex> &records);

    QMenu *buildContextMenu();
    // The drag of records: the "view/selection" dump of the records, and the picture files of
    // the first four that have one.
    QMimeData *dragMimeData(AbstractWKWidget *source, const QPersistentModelIndexList &indexes,
                            QStringList *imagePaths) const;
    // The record actions, enabled while the widget (null: none) has a selection and then
    // following the controller's selectionChanged(bool).
    static void addRecordActions(QMenu *menu, ViewControllerInterface *guiProxy, CollectionWidget *widget);

signals:
    void addRecordsRequested();
    void editRecordsRequested();
    void removeRecordsRequested();
    void duplicateRecordsRequested();
    void selectionChanged();
    void selectionChanged(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current,
                          AbstractWKWidget *view);
    void itemDoubleClicked(const QPersistentModelIndexList &indexes, AbstractWKWidget *view);

public slots:
    void resetDontShowAgainInfoWidget();
    // Deletes every view and the grouped items managers and forgets the selection.
    void clear();
    bool goToPreviousItem();
    bool goToNextItem();
    void selectChildrenOfSelectedGroups();
    void updateStatusBar(bool clear);
    void updateStatusBar();
    void mouseTracker_cursorMoved(const QPoint &globalPos);
    void infosWidget_dontShowAgainChecked();
    void actionGroup_triggered(QAction *action);
    void model_reset();
    void model_searching(bool searching);
    void itemsManager_groupedItemsManager_selectionMaybeChanged();
    void view_selectionChanged();
    void view_selectionChanged(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current,
                               AbstractWKWidget *view);
    void view_itemDoubleClicked(const QPersistentModelIndexList &indexes, AbstractWKWidget *view);
    void view_dragRequested(const QPersistentModelIndexList &indexes);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void parkedViewsManager_signalled();

private:
    // A connection of an items manager's signal to a view's slot, cut while the view is parked.
    struct ManagerLink {
        QPointer<QObject> manager;
        QMetaMethod signal;
        QPointer<QObject> receiver;
        QMetaMethod slot;
    };
    struct ParkedView {
        QVector<ManagerLink> links;
        bool stale = false;  // the managers spoke since it was parked: rebuild it when shown
        bool sorted = false; // a sort came among that
        // The last scroll it missed: to a selection with its hint, or the sort's to the current
        // record.
        bool scrollPending = false;
        bool scrolledBySort = false;
        QAbstractItemView::ScrollHint scrollHint = QAbstractItemView::EnsureVisible;
        // Where its scroll area stood when parked, while no manager spoke (-1: nowhere to go).
        QPointer<QAbstractScrollArea> scrollArea;
        int scrollValue = -1;
        // Shown, and being rebuilt over turns of the event loop; the rows it holds (-1: none yet).
        bool catchingUp = false;
        int fedRows = -1;
        // Its tiles are being deleted, some each turn.
        bool dropping = false;
    };
    void parkView(AbstractWKWidget *view);
    // Replays onto a view shown again what it missed: a reset, every row (or group) as it
    // stands now, the sort and the selection; then it follows its managers again.
    void unparkView(AbstractWKWidget *view);
    void catchUpTurn();
    // Feeds a catching-up view at most `slices` slices of rows (-1: as many as the turn takes),
    // after its reset when it holds none yet; true once it holds every row.
    bool feedRows(ParkedView &parked, const QElapsedTimer &turn, int slices);
    void scheduleTurn();
    // Has the tiles of a view cut from its managers dropped, and notes where it was scrolled.
    void dropTiles(ParkedView &parked);
    void restoreScroll(ParkedView &parked, bool rowsComplete);
    void finishCatchUp(AbstractWKWidget *view, ParkedView &parked);
    void callFollowers(const ParkedView &parked, const char *signal, const void *argument = nullptr);
    void reconnect(const ParkedView &parked);
    // Parked with something missed, or still catching up.
    bool isStaleParked(AbstractWKWidget *view) const;

    AbstractWKWidget *createView(ViewWidgetContext *context);
    void applySelection(const QPersistentModelIndexList &list, const QPersistentModelIndex &current,
                        AbstractWKWidget *source, QAbstractItemView::ScrollHint scrollHint,
                        const QSet<QPersistentModelIndex> *runRecords = nullptr);
    // The record next to the last selected one (the first row when nothing is selected).
    QModelIndex neighbour(int step) const;
    AbstractWKWidget *viewUnderCursor() const;
    ViewControllerInterface *guiProxy() const;

    QPointer<ViewSplitterDisplayData> m_displayState;
    QMap<QString, QImage> m_defaultImages;
    QPointer<QWidget> m_panel;
    ViewPanelContext *m_panelContext;
    QPointer<MacSplitter> m_splitter;
    QMap<ViewDisplayData *, AbstractWKWidget *> m_viewWidgets;
    QPersistentModelIndexList m_selection;
    QPersistentModelIndex m_currentIndex;
    // Hashed by each index's shared data, which follows its row: rows that move leave it whole.
    QSet<QPersistentModelIndex> m_selectedGroupItems;
    QPointer<AbstractWKWidget> m_currentView;
    QPointer<WKViewInfoWidget> m_infoWidget;
    bool m_dontShowAgain = false;
    QHash<AbstractWKWidget *, ParkedView> m_parkedViews;
    QTimer *m_catchUpTimer = nullptr;
};

#endif // COLLECTIONWIDGET_H
