#ifndef GUI_VIEWPANEL_H
#define GUI_VIEWPANEL_H

#include "gui_panel.h"

// The area of the window that shows the record views.
class GUI_viewPanel : public GUI_panel
{
    Q_OBJECT
public:
    explicit GUI_viewPanel(QObject *parent = nullptr);
};

#endif // GUI_VIEWPANEL_H
