#ifndef GUI_SEARCHITEM_H
#define GUI_SEARCHITEM_H

#include "gui_activeitem.h"

// The search field of an action panel.
class GUI_searchItem : public GUI_activeItem
{
    Q_OBJECT
public:
    explicit GUI_searchItem(QObject *parent = nullptr);
};

#endif // GUI_SEARCHITEM_H
