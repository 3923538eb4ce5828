#ifndef VIEWPANEL_H
#define VIEWPANEL_H

#include "dbrecordsnapshot.h"
#include "groupedviewfullwidget.h"
#include "groupedviewitem.h"
#include "persistentmodelindexlist.h"
#include "viewpanelcontext.h"
#include "viewpanelhostinterface.h"
#include "viewpanelinterface.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QWidget>

class AbstractWKWidget;
class CreatedRecordsHandOver;
class DBRecordSnapshot;
class DBSearchContext;
class ViewRequest;
class QPlainTextEdit;
class QVBoxLayout;

// Shows the records of one view request: it hands the request's SQL and columns to its model,
// rebuilds its views when the set of panel elements changes, and patches the rows already
// loaded when records are created (through its CreatedRecordsHandOver), saved or removed
// elsewhere, so that the views follow without a new query. It owns what its views share
// (model, items manager, request columns, collection widget) and answers the controller's
// questions about the selection.
class ViewPanel : public QWidget, public ViewPanelInterface, public ViewPanelHostInterface
{
    Q_OBJECT
public:
    ViewPanel(QWidget *parent, ViewControllerInterface *guiProxy);
    ~ViewPanel() override;

    ViewPanelContext *context() override { return &m_context; }
    CollectionWidget *collectionWidget() const { return m_context.collectionWidget; }
    QPlainTextEdit *sqlDebugEdit() const { return m_sqlDebugEdit; }
    // The group explorer opened last; null once it is closed.
    GroupedViewFullWidget *explodedView() const { return m_explodedView; }

    // Before a request that rebuilds the views: the views store their state, and the saved
    // state of the request's elements gets the default columns its statement then reads.
    // True when it chose new ones.
    bool prepareViews(const DBSearchContext &request);
    // Runs a view request: the views are rebuilt first when it asks so; the rows of the
    // previous request go at once.
    void sendRequest(const ViewRequest &request);
    QVector<DBRecordSnapshot> selectedRecords() const;
    bool hasSelection() const;
    bool hasMultipleSelection() const;
    bool hasPreviousItem() const;
    bool hasNextItem() const;
    // Stores the views' splitter sizes and own state into the saved view state.
    void saveViewsState();

    // The order the user gave the rows, by the record columns it reads ("table/column" of
    // each table), which the views of a later request may place elsewhere; no columns while
    // the rows keep the order their request gave them.
    struct RowsOrder {
        QStringList columns;
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    RowsOrder rowsOrder() const;
    // Sorts the rows in that order again when a column reads the same record columns; false
    // when none does.
    bool restoreRowsOrder(const RowsOrder &order);

    const QSet<QPersistentModelIndex> &selectedGroups() const override;

public slots:
    bool goToPreviousItem();
    bool goToNextItem();
    void onEditSelection();
    void onShowSelection();
    void onDuplicateSelection();
    void onRemoveSelection();
    void onExplodeGroupedView() override;
    void collectionWidget_selectionChanged();
    void collectionWidget_itemDoubleClicked(const QPersistentModelIndexList &indexes, AbstractWKWidget *view);
    void guiProxy_recordsCreated(const QVector<DBRecordSnapshot> &records);
    void guiProxy_recordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect);
    void guiProxy_recordsRemoved(const QVector<DBRecordSnapshot> &records);

signals:
    // The records of the selected groups as the explorer shows them, with the group's title.
    void groupExplorerRequested(const QList<GroupedViewItem> &items, const QString &title);

private:
    void rebuildViews(const ViewRequest &request);
    QList<GroupedViewItem> groupExplorerItems(QString *title) const;
    // A batch of created records is in: its rows become the selection.
    void selectCreatedRows(const QList<QPersistentModelIndex> &rows, const QPersistentModelIndex &current,
                           const QSet<QPersistentModelIndex> *records);

    ViewPanelContext m_context;
    QVBoxLayout *m_layout;
    QPlainTextEdit *m_sqlDebugEdit;
    QPointer<GroupedViewFullWidget> m_explodedView;
    // The order the last request gave its rows, before any the user chose.
    int m_requestSortColumn = -1;
    Qt::SortOrder m_requestSortOrder = Qt::AscendingOrder;
    // Puts created records into the rows; the panel selects them.
    CreatedRecordsHandOver *m_createdRecords;
};

#endif // VIEWPANEL_H
