#ifndef GUIPROXY_H
#define GUIPROXY_H

#include "actiontoolbar.h"
#include "cardcontrollerinterface.h"
#include "collectionspace.h"
#include "collectionspacecontrollerinterface.h"
#include "controllersignals.h"
#include "dbrecordsnapshot.h"
#include "dbsearchcontext.h"
#include "dbsearchrequest.h"
#include "dyncomponentpagefactory.h"
#include "globalviewpanel.h"
#include "gui_actionfilter.h"
#include "opencollectioninterface.h"
#include "panelcontrollerinterface.h"
#include "recordcontrollerinterface.h"
#include "undoframework.h"
#include "viewcontrollerinterface.h"
#include "webimportwindowinterface.h"
#include "wktooltip.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

class ActionPanelView;
class CardCollectionProxy;
class CollectionSpaceData;
class DBMultipleRecordModification;
class FilterCounters;
class GUI_actionSimple;
class QUndoCommand;
class UserSettings;
class ViewPanel;

// The controller of the open collection: the one object through which the panel, the views,
// the record card and the main window reach the collection's data, masks, tables, views,
// card and undo stack. It turns panel selections and the global search text into view
// requests, runs every record change as one command on the application undo stack and
// reports it by signals. One exists for the program's lifetime and serves each collection
// in turn; it is reset when a collection closes.
class GuiProxy : public ControllerSignals,
                 public OpenCollectionInterface,
                 public RecordControllerInterface,
                 public ViewControllerInterface,
                 public PanelControllerInterface,
                 public CardControllerInterface,
                 public CollectionSpaceControllerInterface
{
    Q_OBJECT
public:
    GuiProxy(CollectionSpace *collectionSpace, DBFactory *dbFactory, GUI_collection *layout);
    ~GuiProxy() override;

    // Where the main window plugs in the windows of the libraries above this one; a controller
    // without them says the feature opens only from the main window and changes nothing.
    // The web import window of the collection, for a preferred thematic (may be empty).
    using WebImportWindowCreator = std::function<WebImportWindowInterface *(GuiProxy *proxy, UserSettings *settings,
                                                                            QWidget *parent, const QString &thematic)>;
    // Runs the modal publication dialog.
    using PublicationDialogRunner = std::function<void(GuiProxy *proxy, QWidget *parent)>;
    // Runs the modal mask conversion dialog over the tables; true with the table mapping
    // when the user accepted it.
    using MaskConversionRunner = std::function<bool(GuiProxy *proxy, QWidget *parent, const QStringList &tables,
                                                    QMap<QString, QString> *mapping)>;
    void setWebImportWindowCreator(const WebImportWindowCreator &creator) { m_webImportWindowCreator = creator; }
    // The masks the enabled search drivers can fill (the search driver registry's answer).
    using WebImportableMasksProvider = std::function<QStringList(const GuiProxy *proxy)>;
    void setWebImportableMasksProvider(const WebImportableMasksProvider &provider)
    {
        m_webImportableMasksProvider = provider;
    }
    void setPublicationDialogRunner(const PublicationDialogRunner &runner) { m_publicationDialogRunner = runner; }
    void setMaskConversionRunner(const MaskConversionRunner &runner) { m_maskConversionRunner = runner; }
    // What CollectionSpace calls to make its controller.
    static CollectionSpace::ControllerFactory factory();

    // --- Accessors ---
    // The controller as each lower client hands it on.
    OpenCollectionInterface *openCollection() override { return this; }
    RecordControllerInterface *recordController() override { return this; }
    ViewControllerInterface *viewController() override { return this; }
    DBFactory *dbFactory() const override;
    DBTableFactory *tableFactory() const override;
    MaskLayoutFactory *maskFactory() const override;
    CardCollectionProxyInterface *cardCollectionProxy() const override;
    CardCollectionProxy *cardProxy() const;
    CollectionSpace *collectionSpace() const { return m_collectionSpace; }
    CollectionSpaceData *collectionSpaceData() const { return m_collectionData; }
    ViewDisplayFactory *viewDisplayFactory() const override;
    DynComponentPageFactory *dynComponentPageFactory() const { return m_dynComponentPageFactory; }
    const DBData *databaseSettings() const override;
    // The collection data's layout (its object is replaced when a collection is read afresh).
    GUI_collection *layout() const override;
    QWidget *centralWidget() const override { return m_centralWidget; }
    void setCentralWidget(QWidget *widget) override { m_centralWidget = widget; }
    QWidget *createCentralWidget(GUI_splitter *panel, QWidget *parent) override;
    QString resolveImagePath(const QString &reference) const override;
    QString uiImagesPath() const override;
    QString imagesLibraryPath() const override;
    QObject *signalSource() override { return this; }

    // The window (a plain QMainWindow until the program's own main window); parent of the
    // controller's dialogs. mainWindow() answers only for a window that implements the
    // views' interface.
    void setMainWindow(QMainWindow *window) { m_mainWindow = window; }
    QMainWindow *mainWindowWidget() const { return m_mainWindow; }
    MainWindowInterface *mainWindow() const override;
    void setActionToolBar(ActionToolBar *toolBar) { m_actionToolBar = toolBar; }
    ActionToolBar *actionToolBar() const { return m_actionToolBar; }
    void setUndoFramework(UndoFramework *framework);
    UndoFramework *undoFramework() const { return m_undoFramework; }
    QUndoStack *undoStack() const override;

    // --- View requests ---
    bool isDesignerModeEnabled() const override { return m_designerMode; }
    QString globalSearchText() const override { return m_globalSearchText; }
    const DBSearchRequest &globalSearchRequest() const { return m_globalSearchRequest; }
    void setGlobalSearchRequest(const QString &text);
    const DBSearchContext *currentSearchContext() const override { return &m_currentSearchContext; }
    const QString &lastViewSql() const { return m_lastViewSql; }
    QString specialViewKey() const { return m_specialViewKey; }
    GUI_actionFilter *webImportElement() { return &m_webImportFilter; }
    void requestUnlimitedReload() { m_reloadWithoutLimit = true; }
    void setNextRequestUnlimited() override { requestUnlimitedReload(); }
    bool isReloadWithoutLimit() const { return m_reloadWithoutLimit; }
    void registerSearchField(QObject *field);
    void registerSearchField(SearchEdit *field) override;
    QList<SearchEdit *> searchFields() const override;
    QWidget *globalViewPanel() const override;
    GlobalViewPanel *globalViewPanelWidget() const;
    ViewPanelInterface *currentViewPanel() const override;
    ViewPanel *currentViewPanelWidget() const;
    void localize(GuiLocalizationContext &context) override;
    void resetForClose() override;
    void clearViews() override;
    void renewCardCollectionProxy() override;
    // The request as sendViewRequest would build it now from the elements.
    DBSearchContext buildSearchContext(const QList<GUI_element *> &elements) const;
    // Told of every sendViewRequest that reaches the views, so that a test can count them; none
    // by default.
    using ViewRequestObserver = void (*)(GuiProxy *proxy);
    static void setViewRequestObserver(ViewRequestObserver observer);

    // --- Record commands, card and navigation ---
    bool pushRecordsUpdate(const QList<DBRecordModification> &oldValues, const QList<DBRecordModification> &newValues,
                           const QVector<DBRecordSnapshot> &records) override;
    // False when the database refused the update: then nothing is emitted nor asked again.
    bool updateRecords(const QList<DBRecordModification> &oldValues, const QList<DBRecordModification> &newValues,
                       const QVector<DBRecordSnapshot> &records);
    void notifyRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect);
    void emitRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect) override;
    bool createRecord(const QString &tableName);
    void updateCardFromSelection();
    void viewSelectionChanged() override { updateCardFromSelection(); }
    QVector<DBRecordSnapshot> selectedRecords() const;
    void selectedRecords(QVector<DBRecordSnapshot> &records) const override;
    bool canGoToNextItem() const;
    bool canGoToPreviousItem() const;
    bool hasNextItem() const override { return canGoToNextItem(); }
    bool hasPreviousItem() const override { return canGoToPreviousItem(); }

    // --- Designer mode, web import and structure check ---
    void showDesignerLockedMessage(QWidget *widget) override;
    WKToolTip *designerLockedTip() const { return m_designerLockedTip; }
    WebImportWindowInterface *webImportWindow() const;
    QStringList webImportableMasks() const override;
    void closeWebImportAndCard() override;
    ComponentPageDataSet *componentPageDataSet(const QString &key) override;
    void saveWebImportSettings() override;
    void clearPanelSelections();
    // Reloads the masks and table definitions and brings the database in line with them; then
    // calls done while its context lives, onStartupApplication() without a context.
    void synchronizeDatabaseStructure(QObject *context = nullptr, const std::function<void()> &done = {}) override;
    void runDatabaseSynchronizer(QObject *context, const std::function<void()> &done);
    GUI_element *findGuiElement(const QString &id, GUI_element **parent = nullptr) const override;
    GUI_element *findParentElement(const QString &id) const;
    GUI_itemContainer *containerById(const QString &id) const override;
    GUI_itemContainer *containerItems(const QString &id) const override;
    GUI_itemContainer *parentContainerItems(const QString &id) const;
    void showViewForElement(GUI_element *element);
    int nextFreeTagListId() override;

    // --- Filter counters ---
    void updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent) override;
    // With a restriction, only those elements are met (and counted when affected).
    void updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent,
                              const QList<GUI_actionFilter *> *restriction);
    void updateFilterCountersOf(const QList<GUI_actionFilter *> &filters, const QStringList &tableNames) override;
    void updateTagListCounters() override;
    void clearTagList(int listId) override;
    // The panel's counts (stored, and counted off the window's thread); made on first use.
    FilterCounters *filterCounters() const;

    // --- Panel selection and item activation ---
    QList<GUI_element *> selectedPanelElements(const char *className = nullptr) const;
    void setPanelItemSelected(GUI_element *element, bool selected);
    void unselectAllPanelItems() override { clearPanelSelections(); }
    void activatePanelItem(GUI_element *element, QAction *action) override;
    bool runSimpleAction(GUI_actionSimple *element, QAction *action);
    void activatePanelItemById(const QString &id) override;
    QWidget *actionPanelViewFor(GUI_element *element) const override;
    QList<ActionPanelViewInterface *> actionPanelViews() const override;
    void relayoutActionPanels() override;
    GUI_element *findPanelElement(GUI_element *element) const;

    // --- Record removal ---
    bool removeRecords(const QVector<DBRecordSnapshot> &records, bool toTrash) override;

    // --- Record duplication ---
    // Copies of the records (full rows, new ids, their files), put into the mapped tables;
    // one creation command. Copies the database refused are left out and reported. The copies
    // made come back; none when the database refused their creation command.
    QVector<DBRecordSnapshot> duplicateRecords(const QVector<DBRecordSnapshot> &records,
                                               const QMap<QString, QString> &mapping);

    // --- Editing and showing the selection ---
    // True when an edit of several records was pushed (and recordsSaved emitted).
    bool editRecords(const QVector<DBRecordSnapshot> &records);

public slots:
    void force_sendViewRequest(const QString &custom_key = QString());
    // Sent only when forced, when the set of elements changed or when its SQL differs from
    // the last one sent; a call made while one runs does nothing.
    void sendViewRequest(bool b_force, const QString &custom_key) override;
    void sendViewRequest(bool b_force = false) { sendViewRequest(b_force, QString()); }
    // Records already inserted: one creation command; with b_select_object, the views are told.
    bool updateNewRecords(const QVector<DBRecordSnapshot> &records, bool b_select_object) override;
    void goPublishCollectionToWeb();
    void showCurrentRecordSelection() override;
    void editCurrentRecordSelection() override;
    void removeCurrentRecordSelection() override;
    void duplicateCurrentRecordSelection(const QMap<QString, QString> *map_mask_conversion = nullptr) override;
    void duplicateCurrentRecordSelectionConvertingMask() override;
    void setDesignerModeEnabled(bool b = true);
    void onStartupApplication();
    bool goToPreviousItem() override;
    bool goToNextItem() override;
    void showWebImportWidget(const QString &prefered_thematic = QString()) override;
    void goToWebImportView();
    void customizeCurrentView();
    void onGlobalTextSearchChanged(const QString &text) override;

protected slots:
    void webImportFinished();
    void onSelectionChanged();
    void execMenuCardCreation();
    void onTimerSearch();
    void onBarcodeDetected(const QString &code);
    void onBarcodeDetectedOnSearchField(const QString &code) override;

signals:
    // The view, record and selection signals come from ControllerSignals.
    void databaseItemsModified(const DBMultipleRecordModification *modification);
    void collectionOpened();

private:
    // Says, through the dialog seam, that a feature of a later part of the program is not there.
    void showNotAvailable(const QString &feature) const;
    QWidget *dialogParent() const;
    // The web import window, created on first need; null while no window is registered.
    WebImportWindowInterface *ensureWebImportWindow(const QString &thematic);
    // Ends the window without its question; the next need makes a new one, for the masks and
    // drivers of that moment.
    void endWebImportWindow();
    void prepareWebImportView();
    QList<ActionPanelView *> panelViews() const;
    QWidget *panelRoot() const;
    void filterCounters_counterChanged(const QString &guiId, qint64 count);
    // The numbers of the simple lists among the current view request's elements, and how
    // many elements it has.
    QList<qint64> currentTagListIds(int *elementCount = nullptr) const;
    // Pushes a record command; false when its first run was refused and it left the stack.
    bool pushRecordCommand(QUndoCommand *command);

    DBSearchRequest m_globalSearchRequest;
    QPointer<DBFactory> m_dbFactory;
    QPointer<MaskLayoutFactory> m_maskFactory;
    QPointer<ViewDisplayFactory> m_viewDisplayFactory;
    QPointer<DynComponentPageFactory> m_dynComponentPageFactory;
    QList<QPointer<QObject>> m_searchFields;
    QPointer<WKToolTip> m_designerLockedTip;
    QTimer m_searchTimer;
    QPointer<CollectionSpace> m_collectionSpace;
    QPointer<CollectionSpaceData> m_collectionData;
    WebImportWindowCreator m_webImportWindowCreator;
    WebImportableMasksProvider m_webImportableMasksProvider;
    PublicationDialogRunner m_publicationDialogRunner;
    MaskConversionRunner m_maskConversionRunner;
    WebImportWindowInterface *m_webImportWindow = nullptr;
    QPointer<QWidget> m_webImportWidget;
    QPointer<GUI_collection> m_layout;
    QPointer<ActionToolBar> m_actionToolBar;
    QPointer<QWidget> m_centralWidget;
    QPointer<UndoFramework> m_undoFramework;
    QPointer<QMainWindow> m_mainWindow;
    DBSearchContext m_currentSearchContext;
    QString m_lastViewSql;
    QPointer<CardCollectionProxy> m_cardProxy;
    bool m_designerMode = false;
    QString m_globalSearchText;
    bool m_reloadWithoutLimit = false;
    QString m_specialViewKey;
    GUI_actionFilter m_webImportFilter;
    // Guards sendViewRequest against itself (activating the first filter re-enters it).
    bool m_sendingViewRequest = false;
    mutable QPointer<GlobalViewPanel> m_globalViewPanel;
    mutable FilterCounters *m_filterCounters = nullptr;
};

#endif // GUIPROXY_H
