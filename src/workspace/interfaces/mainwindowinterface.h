#ifndef MAINWINDOWINTERFACE_H
#define MAINWINDOWINTERFACE_H

class ActionToolBarInterface;
class MainWindowStatusBarInterface;
class QAction;
class QWidget;

// The main window as the collection's views see it. Implemented by MainWindow.
class MainWindowInterface
{
public:
    virtual ~MainWindowInterface() = default;

    // The window itself, parent of the views' dialogs.
    virtual QWidget *window() = 0;
    // The checkable "Show/Hide Debug SQL TextEdit" action of the "Debug" menu.
    virtual QAction *debugSqlAction() const = 0;
    virtual MainWindowStatusBarInterface *mainStatusBar() const = 0;
    virtual ActionToolBarInterface *actionToolBar() const = 0;
};

#endif // MAINWINDOWINTERFACE_H
