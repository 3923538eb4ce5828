#ifndef MAINWINDOWSTATUSBARINTERFACE_H
#define MAINWINDOWSTATUSBARINTERFACE_H

#include <QStringList>

// The main window's status bar as the views see it. Implemented by MainWindowStatusBar.
class MainWindowStatusBarInterface
{
public:
    virtual ~MainWindowStatusBarInterface() = default;

    // The record counts of the shown view and the labels of the columns it is sorted by.
    virtual void setItemsInformation(int selected, int total, const QStringList &sortLabels) = 0;
    virtual void clear() = 0;
};

#endif // MAINWINDOWSTATUSBARINTERFACE_H
