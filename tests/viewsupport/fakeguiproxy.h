/*
 * Answers the views' questions from public fields that a test fills in, and logs the actions they
 * ask for. One object plays all the roles, so the main window, status bar, tool bar and signal
 * source it hands out are itself. The factories, database and panel are borrowed pointers that
 * start null and are not deleted here, so their owner must keep them alive while views use them.
 * Actions are appended to one list in call order, whereas status bar and tool bar values overwrite
 * the previous ones.
 */
#ifndef FAKEGUIPROXY_H
#define FAKEGUIPROXY_H

#include "actiontoolbarinterface.h"
#include "controllersignals.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbsearchcontext.h"
#include "guiproxyinterface.h"
#include "mainwindowinterface.h"
#include "mainwindowstatusbarinterface.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class DBData;
class MaskLayoutFactory;
class ViewDisplayFactory;

// The collection controller, main window, status bar and action tool bar as the views see
// them, recording what the views ask of them. Its record signals are the controller's.
class FakeGuiProxy : public ControllerSignals,
                     public GuiProxyInterface,
                     public MainWindowInterface,
                     public MainWindowStatusBarInterface,
                     public ActionToolBarInterface
{
    Q_OBJECT
public:
    FakeGuiProxy();
    ~FakeGuiProxy() override;

    // GuiProxyInterface
    DBFactory *dbFactory() const override { return factory; }
    // Without a factory this gives null instead of dereferencing it, so a proxy that has not been
    // filled in can still be asked.
    DBTableFactory *tableFactory() const override { return factory ? factory->tableFactory() : nullptr; }
    CardCollectionProxyInterface *cardCollectionProxy() const override { return nullptr; }
    void updateFilterCounters(const QStringList &, bool, bool) override {}
    void updateTagListCounters() override {}
    void sendViewRequest(bool force, const QString &element) override;
    ViewPanelInterface *currentViewPanel() const override { return panel; }
    QObject *signalSource() override { return this; }
    MaskLayoutFactory *maskFactory() const override { return masks; }
    ViewDisplayFactory *viewDisplayFactory() const override { return views; }
    const DBData *databaseSettings() const override { return database; }
    // The cast is needed because the getter is const but hands out a mutable interface of this
    // same object.
    MainWindowInterface *mainWindow() const override { return const_cast<FakeGuiProxy *>(this); }
    QString globalSearchText() const override { return searchText; }
    QList<SearchEdit *> searchFields() const override { return fields; }
    // Clearing hasRequest simulates having no current search, while the contents of request stay
    // intact.
    const DBSearchContext *currentSearchContext() const override { return hasRequest ? &request : nullptr; }
    void setNextRequestUnlimited() override { calls << QStringLiteral("setNextRequestUnlimited"); }
    void viewSelectionChanged() override { calls << QStringLiteral("viewSelectionChanged"); }
    void editCurrentRecordSelection() override { calls << QStringLiteral("edit"); }
    void showCurrentRecordSelection() override { calls << QStringLiteral("show"); }
    // The map of values is ignored, so a test sees only that a duplicate was asked for.
    void duplicateCurrentRecordSelection(const QMap<QString, QString> *) override
    {
        calls << QStringLiteral("duplicate");
    }
    void duplicateCurrentRecordSelectionConvertingMask() override { calls << QStringLiteral("duplicateConverting"); }
    void removeCurrentRecordSelection() override { calls << QStringLiteral("remove"); }
    void closeWebImportAndCard() override { calls << QStringLiteral("closeWebImportAndCard"); }

    // MainWindowInterface
    QWidget *window() override { return &windowWidget; }
    QAction *debugSqlAction() const override { return const_cast<QAction *>(&debugSql); }
    MainWindowStatusBarInterface *mainStatusBar() const override { return const_cast<FakeGuiProxy *>(this); }
    ActionToolBarInterface *actionToolBar() const override { return const_cast<FakeGuiProxy *>(this); }

    // MainWindowStatusBarInterface
    void setItemsInformation(int selected, int total, const QStringList &sortLabels) override;
    // Only the flag is raised: the counts and labels from the last setItemsInformation() stay
    // readable.
    void clear() override { statusCleared = true; }

    // ActionToolBarInterface
    void setTitle(const QString &title) override { toolBarTitle = title; }

    DBFactory *factory = nullptr;
    MaskLayoutFactory *masks = nullptr;
    ViewDisplayFactory *views = nullptr;
    DBData *database = nullptr;
    ViewPanelInterface *panel = nullptr;
    QString searchText;
    QList<SearchEdit *> fields;
    DBSearchContext request;
    bool hasRequest = true;
    QStringList calls;
    // Being a widget held by value, it needs a QApplication to exist before the proxy is
    // constructed.
    QWidget windowWidget;
    QAction debugSql;
    // -1 means that nothing was reported yet, which a reported count of 0 could not show.
    int statusSelected = -1;
    int statusTotal = -1;
    QStringList statusLabels;
    bool statusCleared = false;
    QString toolBarTitle;

    // Its signals are the controller's, from ControllerSignals.
};

#endif // FAKEGUIPROXY_H
