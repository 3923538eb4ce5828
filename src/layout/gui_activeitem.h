#ifndef GUI_ACTIVEITEM_H
#define GUI_ACTIVEITEM_H

#include "gui_element.h"

// Base of every item of an action panel.
class GUI_activeItem : public GUI_element
{
    Q_OBJECT
public:
    explicit GUI_activeItem(QObject *parent = nullptr);

    // The kind of item as the user reads it; empty for kinds without a name.
    virtual QString typeName() const;
};

#endif // GUI_ACTIVEITEM_H
