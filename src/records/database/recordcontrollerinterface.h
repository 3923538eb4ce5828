#ifndef RECORDCONTROLLERINTERFACE_H
#define RECORDCONTROLLERINTERFACE_H

#include <QStringList>

class CardCollectionProxyInterface;
class DBFactory;
class ViewPanelInterface;

// The controller as the record commands on the undo stack and the views' item model see it:
// what a change of records refreshes once it ran. Implemented by GuiProxy.
class RecordControllerInterface
{
public:
    virtual ~RecordControllerInterface() = default;

    // The open collection's database object; null while none is open.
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
    // The view panel shown at the moment (the model reads its grouping); null when none is.
    virtual ViewPanelInterface *currentViewPanel() const = 0;
};

#endif // RECORDCONTROLLERINTERFACE_H
