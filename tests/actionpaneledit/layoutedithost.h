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
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldstringdata.h"
#include "testcontroller.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <QUndoStack>

// The test controller of layout edits over a real collection folder with its "db.sqlite3",
// opened by the collection space held here, and the application's undo stack.
class LayoutEditHost : public TestController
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

    LayoutEditHost() { undo = &stack; }

    CollectionSpace space;
    QUndoStack stack;

    // Opens the collection of the spaces folder with its masks, tables and simple-list columns.
    bool open(const QString &name, int listColumns)
    {
        if (!space.loadCollection(name, nullptr))
            return false;
        space.data()->database()->maxTagId = listColumns;
        DBFactory *db = space.dbFactory();
        factory = db;
        masks = space.maskFactory();
        collectionLayout = space.data()->layout();
        collectionData = space.data();
        imagesFolder = space.uiImagesPath();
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
