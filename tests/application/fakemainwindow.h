#ifndef FAKEMAINWINDOW_H
#define FAKEMAINWINDOW_H

#include "applicationsettings.h"
#include "mainwindowinterface.h"

#include <QDir>
#include <QStringList>
#include <QWidget>

// The main window as the start page reaches it: opening sets "current_collection" when the
// folder holds a collection, closing clears it; every call is recorded with whether the
// collection's folder existed at that moment.
class FakeMainWindow : public MainWindowInterface
{
public:
    QWidget *window() override { return &widget; }
    QAction *debugSqlAction() const override { return nullptr; }
    MainWindowStatusBarInterface *mainStatusBar() const override { return nullptr; }
    ActionToolBarInterface *actionToolBar() const override { return nullptr; }

    bool openCollection(const QString &name, bool showErrors) override
    {
        const bool exists = QDir(ApplicationSettings::instance()->spacesFolderPath()).exists(name);
        calls << QStringLiteral("open %1 %2 %3").arg(name, showErrors ? "errors" : "quiet", exists ? "there" : "gone");
        if (exists)
            ApplicationSettings::instance()->currentCollection = name;
        return exists;
    }
    void closeCollection() override
    {
        const QString name = ApplicationSettings::instance()->currentCollection;
        const bool exists = QDir(ApplicationSettings::instance()->spacesFolderPath()).exists(name);
        calls << QStringLiteral("close %1 %2").arg(name, exists ? "there" : "gone");
        ApplicationSettings::instance()->currentCollection.clear();
    }

    QWidget widget;
    QStringList calls;
};

#endif // FAKEMAINWINDOW_H
