#ifndef PANELCONTROLLERINTERFACE_H
#define PANELCONTROLLERINTERFACE_H

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ActionPanelViewInterface;
class DBFactory;
class DBTableFactory;
class GUI_actionFilter;
class GUI_collection;
class GUI_element;
class GUI_itemContainer;
class MaskLayoutFactory;
class OpenCollectionInterface;
class QAction;
class QObject;
class QUndoStack;
class QWidget;
class RecordControllerInterface;
class SearchEdit;
class ViewControllerInterface;
class ViewPanelInterface;

// The controller as the panel's widgets, its item dialogs, the layout's undoable edits and the
// statistics pages see it. The lookups over the layout and the panel views have their shared
// implementation in ActionPanelControl. Implemented by GuiProxy.
class PanelControllerInterface
{
public:
    virtual ~PanelControllerInterface() = default;

    // The same controller as the views that the window builder makes see it.
    virtual ViewControllerInterface *viewController() = 0;
    // The same controller as the record commands that the simple lists push see it.
    virtual RecordControllerInterface *recordController() = 0;
    // The same controller as the open collection of the field lists, editors and pictures
    // that the panel's dialogs and the statistics pages hold.
    virtual OpenCollectionInterface *openCollection() = 0;

    // The open collection's database object, record tables and masks; null while none is open.
    virtual DBFactory *dbFactory() const = 0;
    virtual DBTableFactory *tableFactory() const = 0;
    virtual MaskLayoutFactory *maskFactory() const = 0;
    // The file of an image reference of the layout: a resource as it stands, a picture of the
    // collection folder; empty when it names none, or leaves its folder.
    virtual QString resolveImagePath(const QString &reference) const = 0;

    // The open collection's layout tree.
    virtual GUI_collection *layout() const = 0;
    // The application's one undo stack, of the record changes and of the layout edits; null
    // while the main window has not set it.
    virtual QUndoStack *undoStack() const = 0;
    // The object that emits the controller's signals (ControllerSignals), for the panel and
    // the statistics pages to connect to.
    virtual QObject *signalSource() = 0;
    virtual bool isDesignerModeEnabled() const = 0;
    // The "Designer locked" notice at the widget.
    virtual void showDesignerLockedMessage(QWidget *widget) = 0;

    // A click on a panel item or a tool bar button (the action, or null).
    virtual void activatePanelItem(GUI_element *element, QAction *action) = 0;
    virtual void activatePanelItemById(const QString &id) = 0;
    // The element of the layout with that identifier, with its parent when asked; null when absent.
    virtual GUI_element *findGuiElement(const QString &id, GUI_element **parent = nullptr) const = 0;
    // The folder or action panel with that identifier; null for any other element.
    virtual GUI_itemContainer *containerById(const QString &id) const = 0;
    // The folder or action panel holding the element with that identifier; null when none.
    virtual GUI_itemContainer *containerItems(const QString &id) const = 0;

    // The panel views of the main window.
    virtual QList<ActionPanelViewInterface *> actionPanelViews() const = 0;
    // The panel view showing the element (a panel), else the item widget showing it, else null.
    virtual QWidget *actionPanelViewFor(GUI_element *element) const = 0;
    virtual void relayoutActionPanels() = 0;
    virtual void unselectAllPanelItems() = 0;
    // The view panel of the window (a GlobalViewPanel); null while there is none.
    virtual QWidget *globalViewPanel() const = 0;
    // The view panel shown at the moment; null when none is.
    virtual ViewPanelInterface *currentViewPanel() const = 0;
    // Sends the view request of the named panel element (the current selection when empty);
    // with force, also when its SQL did not change since the last one sent.
    virtual void sendViewRequest(bool force, const QString &elementName) = 0;
    // Closes the web import window and the record card when they are open.
    virtual void closeWebImportAndCard() = 0;

    // Recounts the panel's counter filters that cover one of the tables (all record tables
    // when empty); with onlyDependent, only those whose conditions depend on one of them.
    // With reuseStoredCounts, a count already stored for a filter's statement is shown as is.
    virtual void updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent) = 0;
    // Recounts the listed saved filters that have a counter (all record tables when none are given).
    virtual void updateFilterCountersOf(const QList<GUI_actionFilter *> &filters, const QStringList &tableNames) = 0;
    // Takes every record out of the simple list with that number (not undoable) and recounts it.
    virtual void clearTagList(int listId) = 0;
    // The number for a new simple list: one that no list of the layout uses and that no layout
    // edit on the undo stack can bring back; -1 when there is none.
    virtual int nextFreeTagListId() = 0;
    // Reloads the masks and table definitions and brings the database in line with them (a new
    // simple list's column); then calls done while its context lives, the controller's start-up
    // without a context.
    virtual void synchronizeDatabaseStructure(QObject *context = nullptr, const std::function<void()> &done = {}) = 0;

    // Keeps every search field of the window showing the same text.
    virtual void registerSearchField(SearchEdit *field) = 0;
    virtual void onGlobalTextSearchChanged(const QString &text) = 0;
    // A code a scanner typed into a search field: an online look-up.
    virtual void onBarcodeDetectedOnSearchField(const QString &code) = 0;
};

#endif // PANELCONTROLLERINTERFACE_H
