#ifndef TESTCONTROLLER_H
#define TESTCONTROLLER_H

#include "actiontoolbarinterface.h"
#include "cardcontrollerinterface.h"
#include "collectionspacecontrollerinterface.h"
#include "controllersignals.h"
#include "dbrecordsnapshot.h"
#include "dbsearchcontext.h"
#include "dyncomponentpagefactory.h"
#include "mainwindowinterface.h"
#include "mainwindowstatusbarinterface.h"
#include "masklayoutfactory.h"
#include "opencollectioninterface.h"
#include "panelcontrollerinterface.h"
#include "recordcontrollerinterface.h"
#include "viewcontrollerinterface.h"
#include "xmlobjectmappingmap.h"

#include <QAction>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class CollectionSpace;
class CollectionSpaceData;
class DBData;
class QUndoCommand;

// The controller of the tests, over the real record database of a test collection: it serves
// every client interface as GuiProxy does (record changes pushed as the controller's commands,
// lookups over the layout and the panel views through ActionPanelControl, the current view's
// moves through the view panel) and records what its clients told it. It also stands for the
// main window, its status bar and its action tool bar as the views see them. What a test
// leaves unset is absent, as it is for the controller while no collection is open. Its
// signals are the controller's, from ControllerSignals.
class TestController : public ControllerSignals,
                       public OpenCollectionInterface,
                       public RecordControllerInterface,
                       public ViewControllerInterface,
                       public PanelControllerInterface,
                       public CardControllerInterface,
                       public CollectionSpaceControllerInterface,
                       public MainWindowInterface,
                       public MainWindowStatusBarInterface,
                       public ActionToolBarInterface
{
    Q_OBJECT
public:
    explicit TestController(DBFactory *factory = nullptr, QUndoStack *undo = nullptr, QObject *parent = nullptr);
    ~TestController() override;

    // What was told, one line a call, in order: "view[ forced][ element]",
    // "counters tables[ reused][ dependent]", "list counters", "setNextRequestUnlimited",
    // "viewSelectionChanged", "edit", "show", "duplicate", "duplicateConverting", "remove",
    // "closeWebImportAndCard", "synchronize".
    QStringList takeCalls();
    // The view requests alone, in the lines of calls.
    QStringList requestedViews() const;

    // For CollectionSpace's constructor: a controller over the space's database, masks and
    // root record, a child of the space.
    static std::function<CollectionSpaceControllerInterface *(CollectionSpace *space)> spaceFactory();

    // --- Where the answers come from ---
    QPointer<DBFactory> factory;
    QPointer<MaskLayoutFactory> masks;
    GUI_collection *collectionLayout = nullptr;
    // The collection's pictures folder ("ui_images/", ending with "/"); none without a collection space.
    QString imagesFolder;
    // The images library that ":tarvisk/" references name (ending with "/"); the installed one when empty.
    QString libraryFolder;
    // Of the collection space's root record, for the passes over it.
    CollectionSpaceData *collectionData = nullptr;
    ViewDisplayFactory *views = nullptr;
    // The settings of the request; the database object's own when unset.
    const DBData *database = nullptr;
    // The view shown: without one there is no current view to move in.
    ViewPanelInterface *panel = nullptr;
    CardCollectionProxyInterface *cardProxy = nullptr;
    QUndoStack *undo = nullptr;
    // The window's widget below which the panel views are looked for, and the card's parent.
    QPointer<QWidget> central;
    QPointer<QWidget> viewPanelWidget;
    QString searchText;
    QList<SearchEdit *> fields;
    DBSearchContext request;
    QVector<DBRecordSnapshot> selection;
    bool hasNext = false;
    bool hasPrevious = false;
    bool designerMode = false;

    // --- What the clients did ---
    QStringList calls;
    QList<QPair<bool, QString>> viewRequests;
    QList<QStringList> counterRequests;
    int tagListRecounts = 0;
    QVector<DBRecordSnapshot> saved;
    QVector<DBRecordSnapshot> created;
    QVector<DBRecordSnapshot> emitted;
    QStringList webImports;
    // Codes the search fields recognised, and the masks said to be importable from the web.
    QStringList searchFieldBarcodes;
    QStringList importableMasks;
    int nextMoves = 0;
    int previousMoves = 0;
    QList<QPointer<QWidget>> lockedNotices;
    QList<GUI_element *> activated;
    QStringList searchTexts;
    // Identifiers of the filters recounted, in order, and the counts the database gave.
    QStringList recounted;
    QMap<QString, qint64> counts;
    QStringList clearedLists;
    // Panel views that are no widgets of the window, told of the layout edits beside those found there.
    QList<ActionPanelViewInterface *> extraPanelViews;

    // The statistics page sets.
    XmlObjectMappingMap pageSets;
    DynComponentPageFactory pageSetFactory;

    // --- The window as the views see it ---
    QWidget windowWidget;
    QAction debugSql;
    int statusSelected = -1;
    int statusTotal = -1;
    QStringList statusLabels;
    bool statusCleared = false;
    QString toolBarTitle;

    // A function that several client interfaces name is one override, listed under the first.
    // The controller as each lower client hands it on.
    OpenCollectionInterface *openCollection() override { return this; }
    RecordControllerInterface *recordController() override { return this; }
    ViewControllerInterface *viewController() override { return this; }

    // OpenCollectionInterface
    DBFactory *dbFactory() const override;
    DBTableFactory *tableFactory() const override;
    MaskLayoutFactory *maskFactory() const override { return masks; }
    QString resolveImagePath(const QString &reference) const override;
    QString uiImagesPath() const override { return imagesFolder; }
    QString imagesLibraryPath() const override;

    // RecordControllerInterface
    CardCollectionProxyInterface *cardCollectionProxy() const override { return cardProxy; }
    void updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent) override;
    void updateTagListCounters() override;
    void sendViewRequest(bool force, const QString &elementName) override;
    ViewPanelInterface *currentViewPanel() const override { return panel; }

    // ViewControllerInterface
    QObject *signalSource() override { return this; }
    ViewDisplayFactory *viewDisplayFactory() const override { return views; }
    MainWindowInterface *mainWindow() const override { return const_cast<TestController *>(this); }
    QString globalSearchText() const override { return searchText; }
    QList<SearchEdit *> searchFields() const override { return fields; }
    void setNextRequestUnlimited() override { calls << QStringLiteral("setNextRequestUnlimited"); }
    void viewSelectionChanged() override { calls << QStringLiteral("viewSelectionChanged"); }
    void editCurrentRecordSelection() override { calls << QStringLiteral("edit"); }
    void showCurrentRecordSelection() override { calls << QStringLiteral("show"); }
    void duplicateCurrentRecordSelection(const QMap<QString, QString> *) override
    {
        calls << QStringLiteral("duplicate");
    }
    void duplicateCurrentRecordSelectionConvertingMask() override { calls << QStringLiteral("duplicateConverting"); }
    void removeCurrentRecordSelection() override { calls << QStringLiteral("remove"); }
    void closeWebImportAndCard() override { calls << QStringLiteral("closeWebImportAndCard"); }
    // Over the root record's map when there is one, else over a map of its own.
    ComponentPageDataSet *componentPageDataSet(const QString &key) override;
    const DBData *databaseSettings() const override;
    const DBSearchContext *currentSearchContext() const override { return &request; }

    // PanelControllerInterface
    GUI_collection *layout() const override { return collectionLayout; }
    QUndoStack *undoStack() const override { return undo; }
    bool isDesignerModeEnabled() const override { return designerMode; }
    void showDesignerLockedMessage(QWidget *widget) override { lockedNotices.append(widget); }
    void activatePanelItem(GUI_element *element, QAction *action) override;
    void activatePanelItemById(const QString &id) override;
    GUI_element *findGuiElement(const QString &id, GUI_element **parent = nullptr) const override;
    GUI_itemContainer *containerById(const QString &id) const override;
    GUI_itemContainer *containerItems(const QString &id) const override;
    QList<ActionPanelViewInterface *> actionPanelViews() const override;
    QWidget *actionPanelViewFor(GUI_element *element) const override;
    void relayoutActionPanels() override;
    void unselectAllPanelItems() override;
    // What activatePanelItem selects with; no client asks it.
    void setPanelItemSelected(GUI_element *element, bool selected);
    QWidget *globalViewPanel() const override { return viewPanelWidget; }
    void updateFilterCountersOf(const QList<GUI_actionFilter *> &filters, const QStringList &tableNames) override;
    void clearTagList(int listId) override;
    int nextFreeTagListId() override;
    void synchronizeDatabaseStructure(QObject *context = nullptr, const std::function<void()> &done = {}) override;
    void registerSearchField(SearchEdit *field) override;
    void onGlobalTextSearchChanged(const QString &text) override;
    void onBarcodeDetectedOnSearchField(const QString &code) override { searchFieldBarcodes.append(code); }

    // CardControllerInterface
    QWidget *centralWidget() const override { return central; }
    bool pushRecordsUpdate(const QList<DBRecordModification> &oldValues, const QList<DBRecordModification> &newValues,
                           const QVector<DBRecordSnapshot> &records) override;
    bool updateNewRecords(const QVector<DBRecordSnapshot> &records, bool notify) override;
    void emitRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect) override;
    bool removeRecords(const QVector<DBRecordSnapshot> &records, bool toTrash) override;
    void showWebImportWidget(const QString &thematic) override { webImports.append(thematic); }
    QStringList webImportableMasks() const override { return importableMasks; }
    void selectedRecords(QVector<DBRecordSnapshot> &records) const override;
    bool goToNextItem() override;
    bool goToPreviousItem() override;
    bool hasNextItem() const override { return panel && hasNext; }
    bool hasPreviousItem() const override { return panel && hasPrevious; }

    // CollectionSpaceControllerInterface
    void localize(GuiLocalizationContext &context) override;
    void resetForClose() override {}
    void saveWebImportSettings() override {}
    void clearViews() override {}
    void renewCardCollectionProxy() override {}
    QWidget *createCentralWidget(GUI_splitter *panel, QWidget *parent) override;
    void setCentralWidget(QWidget *widget) override { central = widget; }

    // MainWindowInterface
    QWidget *window() override { return &windowWidget; }
    QAction *debugSqlAction() const override { return const_cast<QAction *>(&debugSql); }
    MainWindowStatusBarInterface *mainStatusBar() const override { return const_cast<TestController *>(this); }
    ActionToolBarInterface *actionToolBar() const override { return const_cast<TestController *>(this); }
    // The start page's opening by name, beside the lower clients' openCollection().
    using MainWindowInterface::openCollection;

    // MainWindowStatusBarInterface
    void setItemsInformation(int selected, int total, const QStringList &sortLabels) override;
    void clear() override { statusCleared = true; }

    // ActionToolBarInterface
    void setTitle(const QString &title) override { toolBarTitle = title; }

private:
    // As the controller: false when the command's first run was refused and it left the stack.
    bool pushRecordCommand(QUndoCommand *command);
};

#endif // TESTCONTROLLER_H
