#ifndef ACTIONPANELWINDOWBUILDER_H
#define ACTIONPANELWINDOWBUILDER_H

class GUI_splitter;
class PanelControllerInterface;
class QWidget;

// Builds a collection's window from its layout tree: registers, once, the widget of each
// panel class with the layout (splitter, view panel, action panel view, plain widget).
class ActionPanelWindowBuilder
{
public:
    ActionPanelWindowBuilder() = delete;

    static void registerWidgetCreators();
    static QWidget *createSplitterWidget(GUI_splitter *element, QWidget *parent, PanelControllerInterface *proxy);
};

#endif // ACTIONPANELWINDOWBUILDER_H
