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
#include "guiproxyinterface.h"
#include "testcollection.h"

#include <QObject>
#include <QPointer>
#include <QSqlQuery>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>

#include <memory>

// A controller over a real collection database ("books" with a title, simple lists 0 to 9)
// and a layout held here, with the panel lookups of the program and a record of what the
// panel asked of it.
class PanelTestProxy : public GuiProxyInterface
{
public:
    PanelTestProxy()
    {
        collection.dbData.maxTagId = 9;
        collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
        collection.setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
        opened = collection.openAndSync();
        root.resize(400, 600);
    }
    ~PanelTestProxy() override
    {
        undo.clear();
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

    DBFactory *dbFactory() const override { return collection.factory(); }
    DBTableFactory *tableFactory() const override { return collection.factory()->tableFactory(); }
    CardCollectionProxyInterface *cardCollectionProxy() const override { return nullptr; }
    void updateFilterCounters(const QStringList &tables, bool, bool) override { counterRequests.append(tables); }
    void updateTagListCounters() override { ++tagListRecounts; }
    void sendViewRequest(bool, const QString &) override { ++viewRequests; }
    ViewPanelInterface *currentViewPanel() const override { return nullptr; }

    GUI_collection *layout() const override { return const_cast<GUI_collection *>(&layoutTree); }
    QUndoStack *undoStack() const override { return withUndoStack ? const_cast<QUndoStack *>(&undo) : nullptr; }
    bool isDesignerModeEnabled() const override { return designerMode; }
    void showDesignerLockedMessage(QWidget *widget) override { lockedNotices.append(widget); }
    void activatePanelItem(GUI_element *element, QAction *) override
    {
        activated.append(element);
        ActionPanelControl::unselectAllPanelItems(&root);
        ActionPanelControl::setPanelItemSelected(&root, element, true);
    }
    void activatePanelItemById(const QString &id) override { activatePanelItem(findGuiElement(id), nullptr); }
    GUI_element *findGuiElement(const QString &id, GUI_element **parent = nullptr) const override
    {
        return ActionPanelControl::findGuiElement(&layoutTree, id, parent);
    }
    GUI_itemContainer *containerById(const QString &id) const override
    {
        return ActionPanelControl::containerById(&layoutTree, id);
    }
    GUI_itemContainer *containerItems(const QString &id) const override
    {
        return ActionPanelControl::containerItems(&layoutTree, id);
    }
    QWidget *actionPanelViewFor(GUI_element *element) const override
    {
        return ActionPanelControl::actionPanelViewFor(&root, element);
    }
    QList<ActionPanelViewInterface *> actionPanelViews() const override
    {
        QList<ActionPanelViewInterface *> views;
        for (ActionPanelView *view : ActionPanelControl::panelViews(&root))
            views.append(view);
        return views;
    }
    void relayoutActionPanels() override { ActionPanelControl::relayoutActionPanels(&root); }
    void unselectAllPanelItems() override { ActionPanelControl::unselectAllPanelItems(&root); }
    void setPanelItemSelected(GUI_element *element, bool selected) override
    {
        ActionPanelControl::setPanelItemSelected(&root, element, selected);
    }
    void registerSearchField(SearchEdit *field) override { searchFields.append(field); }
    void onGlobalTextSearchChanged(const QString &text) override { searchTexts.append(text); }
    int nextFreeTagListId() override { return ActionPanelControl::nextFreeTagListId(&layoutTree, &undo); }

    TestCollection collection;
    bool opened = false;
    GUI_collection layoutTree;
    QUndoStack undo;
    QWidget root;
    bool designerMode = false;
    bool withUndoStack = true;
    QList<QPointer<QWidget>> lockedNotices;
    QList<GUI_element *> activated;
    QList<QStringList> counterRequests;
    QList<SearchEdit *> searchFields;
    QStringList searchTexts;
    int tagListRecounts = 0;
    int viewRequests = 0;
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
