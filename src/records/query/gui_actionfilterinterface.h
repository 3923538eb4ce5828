#ifndef GUI_ACTIONFILTERINTERFACE_H
#define GUI_ACTIONFILTERINTERFACE_H

#include <QString>

class DBFilterData;
class OpenCollectionInterface;
class QColor;
class QIcon;
class QRect;

// A saved-filter element of the action panel (a simple list is one too) as the view requests
// see it: its filter, its identifier, its label and its icon. Implemented by GUI_actionFilter.
class GUI_actionFilterInterface
{
public:
    virtual ~GUI_actionFilterInterface() = default;

    // The filter the element holds as its "filter" field; it lives as long as the element.
    virtual const DBFilterData *filterData() const = 0;
    // The element's identifier, stored as "gui_id".
    virtual QString guiId() const = 0;
    // The element's label in the current language; empty when it has none.
    virtual QString labelText() const = 0;
    // The element's picture as the action panel draws it, composed for the rectangle over the
    // background colour; a null icon when the element has no picture.
    virtual QIcon panelIcon(OpenCollectionInterface *guiProxy, const QColor &background, const QRect &rect) const = 0;
};

#endif // GUI_ACTIONFILTERINTERFACE_H
