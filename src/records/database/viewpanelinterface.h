#ifndef VIEWPANELINTERFACE_H
#define VIEWPANELINTERFACE_H

#include <QPersistentModelIndex>
#include <QSet>

// A view panel as the item model of its views sees it. Implemented by ViewPanel.
class ViewPanelInterface
{
public:
    virtual ~ViewPanelInterface() = default;

    // The groups selected in the grouped view of the panel's collection widget.
    virtual const QSet<QPersistentModelIndex> &selectedGroups() const = 0;
};

#endif // VIEWPANELINTERFACE_H
