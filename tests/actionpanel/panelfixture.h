#ifndef PANELFIXTURE_H
#define PANELFIXTURE_H

#include "actionpanelcontrol.h"
#include "actionpanelview.h"
#include "dbfactory.h"
#include "gui_actionfilter.h"
#include "gui_actiongraphicsview.h"
#include "gui_activeitemcontainer.h"
#include "gui_collection.h"
#include "gui_searchitem.h"
#include "gui_taglist.h"
#include "testcollection.h"
#include "testcontroller.h"

#include <QObject>
#include <QPointer>
#include <QSqlQuery>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>

#include <memory>

// The test controller over a real collection database ("books" with a title, simple lists
// 0 to 9), a layout and an undo stack held here, and a window root for the panel views.
class PanelFixture : public TestController
{
public:
    PanelFixture()
    {
        collection.dbData.maxTagId = 9;
        collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
        collection.setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
        opened = collection.openAndSync();
        factory = collection.factory();
        collectionLayout = &layoutTree;
        undo = &stack;
        central = &root;
        root.resize(400, 600);
    }
    ~PanelFixture() override
    {
        stack.clear();
        delete root.findChild<QWidget *>();
    }

    // The records' ids.
    QList<qint64> addBooks(int count, const QString &table = QStringLiteral("books"))
    {
        QList<qint64> ids;
        QSqlQuery query(collection.factory()->database());
        for (int i = 0; i < count; ++i) {
            query.exec(QStringLiteral("INSERT INTO %1 (title) VALUES ('t%2')").arg(table).arg(i));
            ids.append(query.lastInsertId().toLongLong());
        }
        return ids;
    }
    int flagged(int tagId, const QString &table = QStringLiteral("books")) const
    {
        return collection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE reserved_tag_%2 = 1").arg(table).arg(tagId))
            .toInt();
    }

    // The panel of the central area, with its view under root.
    GUI_actionGraphicsView *addPanel(Qt::Orientation orientation = Qt::Vertical)
    {
        auto *panel = new GUI_actionGraphicsView;
        panel->generateGuiId();
        panel->setOrientation(orientation);
        layoutTree.centralPanel()->addPanel(panel);
        return panel;
    }
    ActionPanelView *showPanel(GUI_actionGraphicsView *panel, const QSize &size = QSize(200, 600))
    {
        auto *view = new ActionPanelView(&root, this, panel);
        view->resize(size);
        root.show();
        view->show();
        // Scroll bars settle once the view has its size.
        QCoreApplication::processEvents();
        view->relayout();
        return view;
    }

    TestCollection collection;
    bool opened = false;
    GUI_collection layoutTree;
    QUndoStack stack;
    QWidget root;
};

inline GUI_actionFilter *newFilter(const QString &label, bool counter = true)
{
    auto *filter = new GUI_actionFilter;
    filter->generateGuiId();
    filter->label.setText(label);
    filter->has_counter = counter;
    return filter;
}

inline GUI_activeItemContainer *newFolder(const QString &label, bool expandable = true)
{
    auto *folder = new GUI_activeItemContainer;
    folder->generateGuiId();
    folder->label.setText(label);
    folder->expandable = expandable;
    return folder;
}

#endif // PANELFIXTURE_H
