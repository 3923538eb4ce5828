#ifndef GUI_ITEMCONTAINER_H
#define GUI_ITEMCONTAINER_H

#include <QString>

class GUI_activeItem;

// What holds panel items: an action panel ("actions") or a folder ("items").
class GUI_itemContainer
{
public:
    virtual ~GUI_itemContainer() = default;

    virtual void appendItem(GUI_activeItem *item) = 0;
    // The index as for a list insertion.
    virtual void insertItem(GUI_activeItem *item, int index) = 0;
    // -1 for an item the container does not hold.
    virtual int indexOfItem(GUI_activeItem *item) const = 0;
    // Null out of range.
    virtual GUI_activeItem *itemAt(int index) const = 0;
    virtual QString containerId() const = 0;
};

#endif // GUI_ITEMCONTAINER_H
