#ifndef CONTROLLERFIXTURE_H
#define CONTROLLERFIXTURE_H

#include "actionpanelcontrol.h"
#include "actionpanelview.h"
#include "actiontoolbar.h"
#include "applicationsettings.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "collectionwidget.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbtablefactory.h"
#include "dialoganswerer.h"
#include "filesystemutil.h"
#include "globalviewpanel.h"
#include "gui_actionfilter.h"
#include "gui_collection.h"
#include "guiproxy.h"
#include "masklayoutfactory.h"
#include "sqlmodel.h"
#include "testsupport.h"
#include "undoframework.h"
#include "viewpanel.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// A collection made from a shipped template (header only, for tests that link the
// controller), opened as the main window will open it: a plain window with the action tool
// bar, the controller with the application undo stack, the central widget built from the
// layout (panel, view panel), the structure check ending in onStartupApplication. The
// dialogs go to the answerer; everything runs offscreen.
class ControllerFixture
{
public:
    explicit ControllerFixture(const QString &templateName = QStringLiteral("multimedia"),
                               const QString &name = QStringLiteral("Multimedia"))
        : m_name(name)
    {
        answers = std::make_unique<DialogAnswerer>();
        const QString source = ApplicationSettings::instance()->templatesFolderPath() + templateName;
        m_ready = home.isValid() && FileSystemUtil::copyFolder(source, home.spacesPath() + name, QString());
        space = std::make_unique<CollectionSpace>(nullptr, GuiProxy::factory());
        proxy = static_cast<GuiProxy *>(space->proxy());
        undo = std::make_unique<UndoFramework>();
        proxy->setUndoFramework(undo.get());
        window = std::make_unique<QMainWindow>();
        proxy->setMainWindow(window.get());
        window->resize(1200, 760);
    }
    ~ControllerFixture()
    {
        if (space)
            space->close(window.get());
        if (toolBar)
            delete toolBar;
        undo->clear();
    }
    ControllerFixture(const ControllerFixture &) = delete;
    ControllerFixture &operator=(const ControllerFixture &) = delete;

    // Opens the collection, runs the structure check and waits for collectionOpened().
    bool open()
    {
        if (!m_ready)
            return false;
        QSignalSpy opened(proxy, &GuiProxy::collectionOpened);
        if (!space->loadCollection(m_name, window.get()))
            return false;
        if (GUI_collection *layout = space->data()->layout()) {
            toolBar = new ActionToolBar(window.get(), proxy, layout->toolbarPanel());
            toolBar->buildButtons();
            toolBar->connectSearchField();
            window->addToolBar(toolBar);
            proxy->setActionToolBar(toolBar);
        }
        window->show();
        undo->clear();
        proxy->synchronizeDatabaseStructure();
        if (opened.isEmpty() && !opened.wait(10000))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    DBFactory *db() const { return space->dbFactory(); }
    QUndoStack *stack() const { return undo->undoStack(); }
    GUI_collection *layout() const { return space->data()->layout(); }
    ViewPanel *viewPanel() const { return proxy->currentViewPanelWidget(); }
    SQLModel *model() const
    {
        ViewPanel *panel = viewPanel();
        return panel ? panel->context()->model : nullptr;
    }
    ActionPanelView *panelView() const
    {
        const QList<ActionPanelView *> views = ActionPanelControl::panelViews(window.get());
        return views.isEmpty() ? nullptr : views.first();
    }
    SearchEdit *searchField() const { return toolBar ? toolBar->searchField() : nullptr; }

    // Records written through the database object, as the card would insert them; their ids.
    QList<qint64> addRecords(const QString &table, const QList<QMap<QString, QVariant>> &rows)
    {
        QVector<DBRecordSnapshot> snapshots;
        for (const auto &row : rows) {
            DBRecordSnapshot snapshot(table);
            for (auto it = row.begin(); it != row.end(); ++it)
                snapshot.setValue(it.key(), it.value());
            snapshots.append(snapshot);
        }
        QList<qint64> ids;
        if (!db()->insertNewRecords(snapshots))
            return ids;
        for (const DBRecordSnapshot &snapshot : qAsConst(snapshots))
            ids.append(snapshot.id());
        return ids;
    }
    QList<qint64> addTitles(const QString &table, const QStringList &titles, const QString &field)
    {
        QList<QMap<QString, QVariant>> rows;
        for (const QString &title : titles)
            rows.append({{field, title}});
        return addRecords(table, rows);
    }

    // Every column of the record's row, by name.
    QMap<QString, QVariant> row(const QString &table, qint64 id) const
    {
        QMap<QString, QVariant> values;
        QSqlQuery query(db()->database());
        query.prepare(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table));
        query.addBindValue(id);
        if (!query.exec() || !query.next())
            return values;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            values.insert(record.fieldName(i), query.value(i));
        return values;
    }
    QVariant scalar(const QString &sql) const
    {
        QSqlQuery query(db()->database());
        if (!query.exec(sql) || !query.next())
            return QVariant();
        return query.value(0);
    }

    // Selects every loaded row of the current view, as a user's selection would.
    void selectAllRows() const
    {
        SQLModel *rows = model();
        ViewPanel *panel = viewPanel();
        if (!rows || !panel)
            return;
        QPersistentModelIndexList list;
        for (int row = 0; row < rows->rowCount(); ++row)
            list.append(QPersistentModelIndex(rows->index(row, 0)));
        panel->collectionWidget()->setSelection(list, list.value(0), QAbstractItemView::EnsureVisible);
    }

    // Waits until the current view's model has loaded its rows.
    bool waitForRows(int expected, int timeout = 10000) const
    {
        return QTest::qWaitFor([&]() { return model() && model()->rowCount() == expected; }, timeout);
    }

    TestSupport::TempHome home;
    std::unique_ptr<DialogAnswerer> answers;
    std::unique_ptr<CollectionSpace> space;
    GuiProxy *proxy = nullptr;
    std::unique_ptr<UndoFramework> undo;
    std::unique_ptr<QMainWindow> window;
    ActionToolBar *toolBar = nullptr;

private:
    QString m_name;
    bool m_ready = false;
};

#endif // CONTROLLERFIXTURE_H
