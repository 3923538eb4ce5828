#ifndef VIEWSELECTIONINTERFACE_H
#define VIEWSELECTIONINTERFACE_H

#include "persistentmodelindexlist.h"

#include <QSet>

class AbstractWKWidget;
class CollectionWidget;

// The panel's one selection as its views and their painters see it. Implemented by
// CollectionWidget, which sits above them.
class ViewSelectionInterface
{
public:
    virtual ~ViewSelectionInterface() = default;

    // The selection of the collection widget a view belongs to (null for none). Defined with
    // CollectionWidget: only there is it known to implement this interface.
    static ViewSelectionInterface *of(CollectionWidget *widget);

    virtual bool hasSelection() const = 0;
    virtual const QPersistentModelIndexList &selection() const = 0;
    virtual const QPersistentModelIndex &currentIndex() const = 0;
    // The records of the groups selected in grouped views.
    virtual const QSet<QPersistentModelIndex> &selectedGroupRecords() const = 0;
    // The view that last reported a selection or a double click; null once it is gone.
    virtual AbstractWKWidget *currentView() const = 0;
};

#endif // VIEWSELECTIONINTERFACE_H
