#ifndef VIEWPANELCONTEXT_H
#define VIEWPANELCONTEXT_H

#include <QMap>

class CollectionWidget;
class DBRequestInfo;
class GroupedItemsManager;
class ViewControllerInterface;
class ItemsManager;
class SQLModel;
class ViewDisplayDataSet;

// What the views of one view panel share; the panel holds it and hands out its address.
// The grouped items managers are created by the views on first use (one per grouped view
// set) and deleted when the collection widget clears its views.
struct ViewPanelContext {
    CollectionWidget *collectionWidget = nullptr;
    ViewControllerInterface *guiProxy = nullptr;
    SQLModel *model = nullptr;
    ItemsManager *itemsManager = nullptr;
    QMap<ViewDisplayDataSet *, GroupedItemsManager *> groupedItemsManagers;
    // The columns of the current request, refreshed when the panel rebuilds its views.
    DBRequestInfo *requestInfo = nullptr;
};

#endif // VIEWPANELCONTEXT_H
