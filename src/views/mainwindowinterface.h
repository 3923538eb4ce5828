#ifndef MAINWINDOWINTERFACE_H
#define MAINWINDOWINTERFACE_H

class ActionToolBarInterface;
class MainWindowStatusBarInterface;
class QAction;
class QString;
class QWidget;

// The main window as the collection's views and the start page see it. Implemented by
// MainWindow.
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

    // Opening and closing collections, as the start page asks for them when it renames or
    // deletes the open one. True when the collection is open; with showErrors a failure is
    // told to the user. Also clears "current_collection" on close.
    virtual bool openCollection(const QString &name, bool showErrors)
    {
        (void)name;
        (void)showErrors;
        return false;
    }
    virtual void closeCollection() {}
    // The start page after a collection was closed without the user's asking for it; shown
    // once the caller has returned.
    virtual void showStartPageLater() {}
};

#endif // MAINWINDOWINTERFACE_H
