#ifndef VIEWCONTROLLERINTERFACE_H
#define VIEWCONTROLLERINTERFACE_H

#include <QList>
#include <QMap>
#include <QString>

class ComponentPageDataSet;
class DBData;
class DBFactory;
class DBSearchContext;
class DBTableFactory;
class MainWindowInterface;
class MaskLayoutFactory;
class OpenCollectionInterface;
class QObject;
class RecordControllerInterface;
class SearchEdit;
class ViewDisplayFactory;
class ViewPanelInterface;

// The controller as the view panel, its views and the view dialogs see it: the signals they
// follow, the window they show in, and the record actions on their selection. Implemented by
// GuiProxy.
class ViewControllerInterface
{
public:
    virtual ~ViewControllerInterface() = default;

    // The same controller as the views' item model sees it.
    virtual RecordControllerInterface *recordController() = 0;
    // The same controller as the open collection that the view dialogs' field lists read.
    virtual OpenCollectionInterface *openCollection() = 0;

    // The open collection's database object, record tables and masks; null while none is open.
    virtual DBFactory *dbFactory() const = 0;
    virtual DBTableFactory *tableFactory() const = 0;
    virtual MaskLayoutFactory *maskFactory() const = 0;

    // The object that emits the controller's signals, for the views to connect to:
    // recordsSaved(QVector<DBRecordSnapshot>,bool), recordsCreated(QVector<DBRecordSnapshot>),
    // recordsRemoved(QVector<DBRecordSnapshot>), selectionChanged() and selectionChanged(bool).
    virtual QObject *signalSource() = 0;
    virtual ViewDisplayFactory *viewDisplayFactory() const = 0;
    // The main window, when it is the program's own; null otherwise.
    virtual MainWindowInterface *mainWindow() const = 0;
    // The quick-search text as the search fields last reported it.
    virtual QString globalSearchText() const = 0;
    virtual QList<SearchEdit *> searchFields() const = 0;
    // Sends the view request of the named panel element (the current selection when empty);
    // with force, also when its SQL did not change since the last one sent.
    virtual void sendViewRequest(bool force, const QString &elementName) = 0;
    // The next view request runs without the row limit; the request clears the flag.
    virtual void setNextRequestUnlimited() = 0;
    // The view panel shown at the moment; null when none is.
    virtual ViewPanelInterface *currentViewPanel() const = 0;

    // The current view panel's selection changed: record buttons, the open card.
    virtual void viewSelectionChanged() = 0;
    // The record actions on the current view panel's selection.
    virtual void editCurrentRecordSelection() = 0;
    virtual void showCurrentRecordSelection() = 0;
    // The map names the mask each table's copies go to; null keeps the tables.
    virtual void duplicateCurrentRecordSelection(const QMap<QString, QString> *maskByTable) = 0;
    virtual void duplicateCurrentRecordSelectionConvertingMask() = 0;
    virtual void removeCurrentRecordSelection() = 0;
    // Closes the web import window and the record card when they are open.
    virtual void closeWebImportAndCard() = 0;
    // The statistics pages stored under the key, a copy of the "$default" set for a new key;
    // null while no collection is open.
    virtual ComponentPageDataSet *componentPageDataSet(const QString &key) = 0;

    // The current view request and the settings it runs under, for the views' dialogs and notices.
    // The "database" settings of the open collection ("sql_request_limit"...).
    virtual const DBData *databaseSettings() const = 0;
    // The last view request, kept by the controller until the next one; null before the first.
    virtual const DBSearchContext *currentSearchContext() const = 0;
};

#endif // VIEWCONTROLLERINTERFACE_H
