#ifndef GUIPROXYINTERFACE_H
#define GUIPROXYINTERFACE_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CardCollectionProxyInterface;
class DBFactory;
class DBRequestInfo;
class GuiLocalizationContext;
class MaskLayoutFactory;
class QWidget;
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

    // Fills the description with the columns of the current view request.
    virtual void buildCurrentViewColumns(DBRequestInfo &requestInfo) = 0;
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
};

#endif // GUIPROXYINTERFACE_H
