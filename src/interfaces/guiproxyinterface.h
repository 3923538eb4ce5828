#ifndef GUIPROXYINTERFACE_H
#define GUIPROXYINTERFACE_H

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>

class ActionPanelViewInterface;
class CardCollectionProxyInterface;
class GUI_collection;
class GUI_element;
class GUI_itemContainer;
class QAction;
class QUndoStack;
class DBData;
class DBRecordModification;
class DBRecordSnapshot;
class DBFactory;
class DBSearchContext;
class DBTableFactory;
class GUI_actionFilter;
class GUI_collection;
class GUI_element;
class GUI_itemContainer;
class GuiLocalizationContext;
class MainWindowInterface;
class MaskLayoutFactory;
class QObject;
class QUndoStack;
class QWidget;
class SearchEdit;
class ViewDisplayFactory;
class ViewPanelInterface;

// The collection controller as the layers below it see it. Implemented by GuiProxy; code
// that sits below the workspace GUI (the record commands) reaches the controller only
// through here. Each caller that needs more of the controller adds its calls here.
class GuiProxyInterface
{
public:
    virtual ~GuiProxyInterface() = default;

    // The open collection's database object.
    virtual DBFactory *dbFactory() const = 0;
    // The record table definitions of the open collection (the database object's).
    virtual DBTableFactory *tableFactory() const = 0;
    // The owner of the record card; null while the collection has none.
    virtual CardCollectionProxyInterface *cardCollectionProxy() const = 0;

    // Recounts the panel's counter filters that cover one of the tables (all record tables
    // when empty); with onlyDependent, only those whose conditions depend on one of them.
    // With reuseStoredCounts, a count already stored for a filter's statement is shown as is.
    virtual void updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent) = 0;
    // Recounts the records of every simple list of the panel.
    virtual void updateTagListCounters() = 0;
    // Sends the view request of the named panel element (the current selection when empty);
    // with force, also when its SQL did not change since the last one sent.
    virtual void sendViewRequest(bool force, const QString &elementName) = 0;

    // The view panel shown at the moment; null when none is.
    virtual ViewPanelInterface *currentViewPanel() const = 0;

    // --- What the collection space calls when it opens, saves and closes a collection ---
    // The open collection's masks; null for a controller without them.
    virtual MaskLayoutFactory *maskFactory() const { return nullptr; }
    // Hands the pass to the masks, every element of the layout and the statistics pages.
    virtual void localize(GuiLocalizationContext &context) { Q_UNUSED(context) }
    // Before the collection is saved and closed: designer mode off, search state emptied,
    // the views and statistics pages commit their state, the card and web-import windows
    // go. Pictures no longer used are purged by the collection space itself, after saving.
    virtual void resetForClose() {}
    // Stores the web import window's choices into the collection's settings.
    virtual void saveWebImportSettings() {}
    // Once the collection is saved: the views let go of the collection's rows.
    virtual void clearViews() {}
    // The widget built from the layout's central panel; null while there is none.
    virtual QWidget *centralWidget() const { return nullptr; }
    virtual void setCentralWidget(QWidget *widget) { Q_UNUSED(widget) }
    // A new owner of the record card for the opened collection, its card hidden.
    virtual void renewCardCollectionProxy() {}

    // --- What the views ask of the controller ---
    // GuiProxy answers every call; the defaults (nothing, null, empty) keep the small
    // controllers of the lower layers' tests small.

    // The object that emits the controller's signals, for the views to connect to:
    // recordsSaved(QVector<DBRecordSnapshot>,bool), recordsCreated(QVector<DBRecordSnapshot>),
    // recordsRemoved(QVector<DBRecordSnapshot>), selectionChanged() and selectionChanged(bool).
    virtual QObject *signalSource() { return nullptr; }
    virtual ViewDisplayFactory *viewDisplayFactory() const { return nullptr; }
    // The "database" settings of the open collection ("sql_request_limit"...).
    virtual const DBData *databaseSettings() const { return nullptr; }
    virtual MainWindowInterface *mainWindow() const { return nullptr; }
    // The quick-search text as the search fields last reported it.
    virtual QString globalSearchText() const { return QString(); }
    virtual QList<SearchEdit *> searchFields() const { return {}; }
    // The last view request, kept by the controller until the next one; null before the first.
    virtual const DBSearchContext *currentSearchContext() const { return nullptr; }
    // The next view request runs without the row limit; the request clears the flag.
    virtual void setNextRequestUnlimited() {}

    // The current view panel's selection changed: record buttons, the open card.
    virtual void viewSelectionChanged() {}
    // The record actions on the current view panel's selection.
    virtual void editCurrentRecordSelection() {}
    virtual void showCurrentRecordSelection() {}
    // The map names the mask each table's copies go to; null keeps the tables.
    virtual void duplicateCurrentRecordSelection(const QMap<QString, QString> *maskByTable) { Q_UNUSED(maskByTable) }
    virtual void duplicateCurrentRecordSelectionConvertingMask() {}
    virtual void removeCurrentRecordSelection() {}
    // Closes the web import window and the record card when they are open.
    virtual void closeWebImportAndCard() {}

    // --- Action panel and its edits ---
    // The panel widgets and the layout commands reach the controller only through these; the
    // lookups over the layout and the panel views have their shared implementation in
    // ActionPanelControl.
    // The open collection's layout tree; null for a controller without one.
    virtual GUI_collection *layout() const { return nullptr; }
    // The file of an image reference of the layout; empty when it names none, or leaves its folder.
    virtual QString resolveImagePath(const QString &reference) const
    {
        return reference.startsWith(QLatin1String(":/")) ? reference : QString();
    }
    // The application's one undo stack, of the record changes and of the layout edits; null
    // while the main window has not set it.
    virtual QUndoStack *undoStack() const { return nullptr; }
    virtual bool isDesignerModeEnabled() const { return false; }
    // The "Designer locked" notice at the widget.
    virtual void showDesignerLockedMessage(QWidget *widget) { Q_UNUSED(widget) }
    // A click on a panel item or a tool bar button (the action, or null).
    virtual void activatePanelItem(GUI_element *element, QAction *action)
    {
        Q_UNUSED(element)
        Q_UNUSED(action)
    }
    virtual void activatePanelItemById(const QString &id) { Q_UNUSED(id) }
    // The element of the layout with that identifier, with its parent when asked; null when absent.
    virtual GUI_element *findGuiElement(const QString &id, GUI_element **parent = nullptr) const
    {
        Q_UNUSED(id)
        Q_UNUSED(parent)
        return nullptr;
    }
    // The folder or action panel with that identifier; null for any other element.
    virtual GUI_itemContainer *containerById(const QString &id) const
    {
        Q_UNUSED(id)
        return nullptr;
    }
    // The folder or action panel holding the element with that identifier; null when none.
    virtual GUI_itemContainer *containerItems(const QString &id) const
    {
        Q_UNUSED(id)
        return nullptr;
    }
    // The panel views of the main window.
    virtual QList<ActionPanelViewInterface *> actionPanelViews() const { return {}; }
    virtual void relayoutActionPanels() {}
    // Recounts the listed saved filters that have a counter (all record tables when none are given).
    virtual void updateFilterCountersOf(const QList<GUI_actionFilter *> &filters, const QStringList &tableNames)
    {
        Q_UNUSED(filters)
        Q_UNUSED(tableNames)
    }
    // Takes every record out of the simple list with that number (not undoable) and recounts it.
    virtual void clearTagList(int listId) { Q_UNUSED(listId) }
    // The number for a new simple list: one that no list of the layout uses and that no layout
    // edit on the undo stack can bring back; -1 when there is none.
    virtual int nextFreeTagListId() { return -1; }
    // Reloads the masks and table definitions and brings the database in line with them (a new
    // simple list's column); then calls done while its context lives, the controller's start-up
    // without a context.
    virtual void synchronizeDatabaseStructure(QObject *context = nullptr, const std::function<void()> &done = {})
    {
        Q_UNUSED(context)
        Q_UNUSED(done)
    }
    // The panel view showing the element (a panel), else the item widget showing it, else null.
    virtual QWidget *actionPanelViewFor(GUI_element *element) const
    {
        Q_UNUSED(element)
        return nullptr;
    }
    virtual void unselectAllPanelItems() {}
    virtual void setPanelItemSelected(GUI_element *element, bool selected)
    {
        Q_UNUSED(element)
        Q_UNUSED(selected)
    }
    // Keeps every search field of the window showing the same text.
    virtual void registerSearchField(SearchEdit *field) { Q_UNUSED(field) }
    virtual void onGlobalTextSearchChanged(const QString &text) { Q_UNUSED(text) }
    // The view panel of the window (a GlobalViewPanel); null while there is none.
    virtual QWidget *globalViewPanel() const { return nullptr; }

    // --- Record card ---
    // The card reaches the masks through maskFactory() and its parent through centralWidget().
    // Pushes one update command of the two lists on the undo stack; its first run writes the
    // database. True when it did (the command stays on the stack); then recordsSaved is
    // emitted, or a fresh view request asked for when a record has no row.
    virtual bool pushRecordsUpdate(const QList<DBRecordModification> &oldValues,
                                   const QList<DBRecordModification> &newValues,
                                   const QVector<DBRecordSnapshot> &records)
    {
        Q_UNUSED(oldValues) Q_UNUSED(newValues) Q_UNUSED(records) return false;
    }
    // Records just inserted: pushes their creation on the undo stack; with notify, emits
    // recordsCreated (after switching to the recent imports when the one record is not shown).
    // True when the command stays on the stack; a creation the database refused is told by
    // its command and emits nothing.
    virtual bool updateNewRecords(const QVector<DBRecordSnapshot> &records, bool notify)
    {
        Q_UNUSED(records)
        Q_UNUSED(notify)
        return false;
    }
    virtual void emitRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect)
    {
        Q_UNUSED(records) Q_UNUSED(reselect)
    }
    // Hides the card; with toTrash, moves the records to the trash through the undo stack.
    // True when the command stays on the stack; then recordsRemoved is emitted.
    virtual bool removeRecords(const QVector<DBRecordSnapshot> &records, bool toTrash)
    {
        Q_UNUSED(records)
        Q_UNUSED(toTrash)
        return false;
    }
    virtual void showWebImportWidget(const QString &thematic) { Q_UNUSED(thematic) }
    // The records selected in the current view (table, id and row); none without a view.
    virtual void selectedRecords(QVector<DBRecordSnapshot> &records) const { Q_UNUSED(records) }
    // Move the current view's selection one record on or back; false without a view.
    virtual bool goToNextItem() { return false; }
    virtual bool goToPreviousItem() { return false; }
    virtual bool hasNextItem() const { return false; }
    virtual bool hasPreviousItem() const { return false; }
};

#endif // GUIPROXYINTERFACE_H
