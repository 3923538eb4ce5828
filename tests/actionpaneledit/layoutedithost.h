#ifndef LAYOUTEDITHOST_H
#define LAYOUTEDITHOST_H

#include "actionpanelviewinterface.h"
#include "applicationsettings.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "dbfactory.h"
#include "dbtablefactory.h"
#include "gui_actionfilter.h"
#include "gui_actionpanel.h"
#include "gui_collection.h"
#include "gui_undocommand.h"
#include "guiproxyinterface.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldstringdata.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <QUndoStack>

// The controller's part in layout edits, over a real collection folder with its
// "db.sqlite3": lookups in the layout, counts run on the database, and a record of the view
// requests, list clearings and view calls the edits make.
class LayoutEditHost : public GuiProxyInterface
{
public:
    // A collection folder with the layout the function fills and one mask per (name, title),
    // each with a text field "title".
    static bool writeCollection(const QString &folder, void (*fillLayout)(GUI_collection *),
                                const QList<QPair<QString, QString>> &masks)
    {
        CollectionSpaceData data;
        data.reset();
        if (fillLayout)
            fillLayout(data.layout());
        if (!data.saveFile(folder + QStringLiteral("interface.xml")))
            return false;
        for (const auto &entry : masks) {
            MaskLayoutData mask;
            mask.setName(entry.first);
            mask.setTitle(entry.second);
            auto *item = new MaskLayoutFieldStringData;
            item->setFieldCode(QStringLiteral("title"));
            item->setPlacement(0);
            mask.appendItem(item);
            if (!mask.saveToFolder(folder + QStringLiteral("mask/")))
                return false;
        }
        return true;
    }

    CollectionSpace space;
    QUndoStack stack;
    QStringList viewRequests;
    QStringList clearedLists;
    // Identifiers of the filters recounted, in order, and their last counts.
    QStringList recounted;
    QMap<QString, qint64> counts;
    QList<ActionPanelViewInterface *> views;

    // Opens the collection of the spaces folder with its masks, tables and simple-list columns.
    bool open(const QString &name, int listColumns)
    {
        if (!space.loadCollection(name, nullptr))
            return false;
        space.data()->database()->maxTagId = listColumns;
        DBFactory *db = space.dbFactory();
        db->reloadTables(space.maskFactory());
        DBSchemaPlan plan;
        return db->applySchema(db->database(), plan);
    }

    bool exec(const QString &statement)
    {
        QSqlQuery query(space.dbFactory()->database());
        return query.exec(statement);
    }
    qint64 number(const QString &statement) { return space.dbFactory()->executeQueryReturningInteger(statement); }

    DBFactory *dbFactory() const override { return space.dbFactory(); }
    DBTableFactory *tableFactory() const override { return space.dbFactory()->tableFactory(); }
    CardCollectionProxyInterface *cardCollectionProxy() const override { return nullptr; }
    void updateFilterCounters(const QStringList &, bool, bool) override {}
    void updateTagListCounters() override {}
    void sendViewRequest(bool force, const QString &elementName) override
    {
        viewRequests << QStringLiteral("%1:%2").arg(force ? "forced" : "plain", elementName);
    }
    ViewPanelInterface *currentViewPanel() const override { return nullptr; }
    MaskLayoutFactory *maskFactory() const override { return space.maskFactory(); }

    GUI_collection *layout() const override { return space.data()->layout(); }
    QUndoStack *undoStack() const override { return const_cast<QUndoStack *>(&stack); }
    GUI_element *findGuiElement(const QString &id, GUI_element **parent) const override
    {
        return layout()->findElement(id, parent);
    }
    GUI_itemContainer *containerById(const QString &id) const override
    {
        return dynamic_cast<GUI_itemContainer *>(layout()->findElement(id));
    }
    GUI_itemContainer *containerItems(const QString &id) const override
    {
        GUI_element *parent = nullptr;
        return layout()->findElement(id, &parent) ? dynamic_cast<GUI_itemContainer *>(parent) : nullptr;
    }
    QList<ActionPanelViewInterface *> actionPanelViews() const override { return views; }
    void updateFilterCountersOf(const QList<GUI_actionFilter *> &filters, const QStringList &) override
    {
        for (GUI_actionFilter *filter : filters) {
            if (!filter || !filter->hasCounter())
                continue;
            recounted << filter->guiId();
            counts[filter->guiId()] = number(filter->filter.countSql(tableFactory()));
        }
    }
    void clearTagList(int listId) override
    {
        clearedLists << QString::number(listId);
        space.dbFactory()->clearTagColumn(listId);
    }
    int nextFreeTagListId() override
    {
        return layout()->nextFreeTagListId(GUI_UndoCommand::heldTagListIds(&stack),
                                           &space.data()->database()->maxTagId);
    }
};

// A panel view that only notes what it is told.
class NotingPanelView : public ActionPanelViewInterface
{
public:
    explicit NotingPanelView(GUI_actionPanel *panel) : m_panel(panel) {}
    QStringList calls;

    GUI_actionPanel *panelElement() const override { return m_panel; }
    void relayout() override { calls << QStringLiteral("relayout"); }
    void unselectItems(bool) override {}
    void setItemSelected(GUI_element *, bool) override {}
    QList<GUI_actionItem *> selectedActionItems() const override { return {}; }
    bool setItemCounter(GUI_element *, int) override { return false; }
    void elementInserted(GUI_activeItem *element) override { calls << "inserted " + element->guiId(); }
    void elementRemoved(GUI_activeItem *element) override { calls << "removed " + element->guiId(); }
    void elementMoved(GUI_activeItem *element) override { calls << "moved " + element->guiId(); }
    void elementChanged(GUI_activeItem *element) override { calls << "changed " + element->guiId(); }

private:
    GUI_actionPanel *m_panel;
};

#endif // LAYOUTEDITHOST_H
