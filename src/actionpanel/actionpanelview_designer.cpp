// The designer edits of a panel: its context menu, adding, editing and removing items, and
// items dropped on the panel. Every change of the layout is an undo command.
#include "actionitemcommon.h"
#include "actionitemcontainer.h"
#include "actionitemdragrecord.h"
#include "actionpaneledits.h"
#include "actionpanelview.h"
#include "dbfactory.h"
#include "dbsqlutil.h"
#include "dbtablefactory.h"
#include "dialogseam.h"
#include "gui_actioncustomview.h"
#include "gui_actionfilter.h"
#include "gui_actiongraphicsview.h"
#include "gui_activeitemcontainer.h"
#include "gui_addelementcommand.h"
#include "gui_collection.h"
#include "gui_itemcontainer.h"
#include "gui_moveelementcommand.h"
#include "gui_removeelementcommand.h"
#include "gui_searchitem.h"
#include "gui_taglist.h"
#include "gui_updateelementcommand.h"
#include "panelcontrollerinterface.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QUndoCommand>

#include <memory>

namespace
{
ActionPanelView::PanelPropertiesDialogMaker &panelPropertiesDialogMaker()
{
    static ActionPanelView::PanelPropertiesDialogMaker maker;
    return maker;
}

QString panelPropertiesMissingText()
{
    return QCoreApplication::translate("ActionPanelView", "The panel properties dialog is not part of this program.");
}
} // namespace

void ActionPanelView::setPanelPropertiesDialogMaker(const PanelPropertiesDialogMaker &maker)
{
    panelPropertiesDialogMaker() = maker;
}

bool ActionPanelView::isDesignerMode() const
{
    return m_proxy && m_proxy->isDesignerModeEnabled();
}

QWidget *ActionPanelView::senderWidget() const
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return nullptr;
    // Matched against the live item widgets, never followed.
    return ActionItemCommon::liveItemWidget(action->data().toLongLong());
}

bool ActionPanelView::hasStatView() const
{
    if (!m_proxy || !m_proxy->layout())
        return false;
    for (GUI_actionItem *item : m_proxy->layout()->findActionItems())
        if (qobject_cast<GUI_actionCustomView *>(item))
            return true;
    return false;
}

void ActionPanelView::buildContextMenu(QMenu *menu, ActionPanelView *view, ActionItemCommon *item)
{
    if (!menu || !view)
        return;
    menu->setToolTipsVisible(true);
    const qint64 address = ActionItemCommon::addressOf(item);
    auto add = [menu, view, address](const QString &text, void (ActionPanelView::*slot)()) {
        QAction *action = menu->addAction(text);
        action->setData(address);
        QObject::connect(action, &QAction::triggered, view, slot);
        return action;
    };
    auto tr = [](const char *text) { return QCoreApplication::translate("ActionPanelView", text); };
    if (item) {
        QString name;
        auto *actionItem = qobject_cast<GUI_actionItem *>(item->element());
        if (actionItem && !actionItem->labelText().isEmpty())
            name = actionItem->labelText();
        else if (GUI_activeItem *active = item->activeItem())
            name = active->typeName();
        add(tr("Edit gui element '%1'").arg(name), &ActionPanelView::exec_editItem);
        add(tr("Remove gui element '%1'").arg(name), &ActionPanelView::exec_removeAction);
        menu->addSeparator();
    }
    add(tr("Add gui element '%1'").arg(GUI_actionFilter().typeName()), &ActionPanelView::exec_addIntelligentList);
    const bool inFolder = item && qobject_cast<ActionItemContainer *>(item->parentWidget());
    const bool isFolder = item && qobject_cast<GUI_activeItemContainer *>(item->element());
    if (view->orientation() == Qt::Vertical && !inFolder && !isFolder)
        add(tr("Add gui element '%1'").arg(GUI_activeItemContainer().typeName()), &ActionPanelView::exec_addFolder);
    QAction *stat =
        add(tr("Add gui element '%1'").arg(GUI_actionCustomView().typeName()), &ActionPanelView::exec_addStatView);
    stat->setEnabled(!view->hasStatView());
    add(tr("Add gui element '%1'").arg(GUI_tagList().typeName()), &ActionPanelView::exec_addSimpleList);
    menu->addSeparator();
    QAction *properties = add(tr("Edit panel properties"), &ActionPanelView::exec_editPanelProperties);
    if (!panelPropertiesDialogMaker()) {
        properties->setEnabled(false);
        properties->setToolTip(panelPropertiesMissingText());
    }
}

void ActionPanelView::exec_addIntelligentList()
{
    auto *element = new GUI_actionFilter;
    element->generateGuiId();
    element->label.setText(tr("Default filter name"));
    element->pixmap = QStringLiteral(":tarvisk/generic/panel_items/list_intelligent.png");
    element->filter.setTables(QStringList());
    addGuiElement(element);
}

void ActionPanelView::exec_addFolder()
{
    auto *element = new GUI_activeItemContainer;
    element->generateGuiId();
    element->setExpandable(true);
    element->label.setText(tr("Default folder name"));
    addGuiElement(element);
}

void ActionPanelView::exec_addStatView()
{
    if (hasStatView()) {
        DialogSeam::information(this, QString(), tr("Stat Element already exists"));
        return;
    }
    auto *element = new GUI_actionCustomView;
    element->generateGuiId();
    element->pixmap = QStringLiteral(":tarvisk/generic/panel_items/stats.png");
    addGuiElement(element);
}

void ActionPanelView::exec_addSimpleList()
{
    const int tagId = m_proxy ? m_proxy->nextFreeTagListId() : -1;
    if (tagId < 0) {
        DialogSeam::information(this, QString(), tr("Every simple-list number is in use: remove a list first."));
        return;
    }
    auto *element = new GUI_tagList;
    element->generateGuiId();
    element->label.setText(tr("Default list name"));
    element->pixmap = QStringLiteral(":tarvisk/generic/panel_items/list_simple.png");
    element->tag_id = tagId;
    DBTableFactory *tables = m_proxy->tableFactory();
    element->buildFilter(tables ? tables->tableNames() : QStringList());
    const QString id = element->guiId();
    addGuiElement(element);
    // A list number past the database's columns gets its column now: its counter and the
    // "add to list" command query it straight away.
    if (m_proxy->findGuiElement(id) && tables && m_proxy->dbFactory()) {
        const QSqlDatabase db = m_proxy->dbFactory()->database();
        const QString column = DBSqlUtil::tagColumnName(tagId);
        for (const QString &table : tables->tableNames()) {
            if (db.record(table).indexOf(column) < 0) {
                m_proxy->synchronizeDatabaseStructure();
                break;
            }
        }
    }
}

void ActionPanelView::exec_addSearchEngine()
{
    auto *element = new GUI_searchItem;
    element->generateGuiId();
    addGuiElement(element);
}

void ActionPanelView::addGuiElement(GUI_activeItem *newElement)
{
    // The command keeps its own copy; this one is only the model of the dialog.
    std::unique_ptr<GUI_activeItem> element(newElement);
    auto *item = qobject_cast<ActionItemCommon *>(senderWidget());
    QString dump;
    const ActionPanelEdits::DialogResult result = ActionPanelEdits::runItemDialog(this, m_proxy, element.get(), &dump);
    if (result == ActionPanelEdits::Rejected)
        return;
    if (result == ActionPanelEdits::Accepted) {
        const QString id = element->guiId();
        element->fromXml(dump, QStringLiteral("dump"), nullptr);
        if (element->guiId().isEmpty())
            element->setGuiId(id);
    }
    QString containerId;
    int index = 0;
    if (!item) {
        containerId = m_look->containerId();
        // First in the panel, but below the search fields at its head: they keep their place.
        const QList<XmlObjectMapping *> items = m_look->items();
        while (index < items.size() && qobject_cast<GUI_searchItem *>(items.at(index)))
            ++index;
    } else {
        GUI_activeItem *active = item->activeItem();
        GUI_itemContainer *container = active ? m_proxy->containerItems(active->guiId()) : nullptr;
        if (!container)
            return;
        // Folders hold no folders: a folder added from a folder's child goes beside the folder.
        index = container->indexOfItem(active) + 1;
        containerId = container->containerId();
    }
    const QString newId = element->guiId();
    const bool isActionItem = qobject_cast<GUI_actionItem *>(element.get()) != nullptr;
    if (!ActionPanelEdits::pushOrTell(this, m_proxy,
                                      new GUI_AddElementCommand(m_proxy, containerId, index, element.get())))
        return;
    if (isActionItem)
        m_proxy->activatePanelItemById(newId);
}

void ActionPanelView::exec_editItem()
{
    editItem(qobject_cast<ActionItemCommon *>(senderWidget()));
}

void ActionPanelView::editItem(ActionItemCommon *item)
{
    if (!item || !item->element() || !m_proxy)
        return;
    auto *filter = qobject_cast<GUI_actionFilter *>(item->element());
    const bool hadCounter = filter && filter->has_counter;
    QString dump;
    if (ActionPanelEdits::runItemDialog(this, m_proxy, item->element(), &dump) != ActionPanelEdits::Accepted)
        return;
    QPointer<ActionItemCommon> guard(item);
    auto *active = qobject_cast<GUI_activeItem *>(item->element());
    QUndoCommand *command = active ? new GUI_UpdateElementCommand(m_proxy, active, dump) : nullptr;
    if (!ActionPanelEdits::pushOrTell(this, m_proxy, command))
        return;
    if (filter && guard && filter->has_counter && !hadCounter)
        m_proxy->updateFilterCounters(filter->validTables(m_proxy->tableFactory()), false, false);
    if (guard) {
        guard->clearPixmapCache();
        guard->updateLayout();
    }
    relayout();
    m_proxy->sendViewRequest(true, QString());
}

void ActionPanelView::exec_removeAction()
{
    auto *item = qobject_cast<ActionItemCommon *>(senderWidget());
    GUI_activeItem *element = item ? item->activeItem() : nullptr;
    if (!element || !m_proxy)
        return;
    GUI_itemContainer *container = m_proxy->containerItems(element->guiId());
    if (!container)
        return;
    ActionPanelEdits::pushOrTell(
        this, m_proxy,
        new GUI_RemoveElementCommand(m_proxy, container->containerId(), container->indexOfItem(element), element));
}

void ActionPanelView::exec_editPanelProperties()
{
    const PanelPropertiesDialogMaker maker = panelPropertiesDialogMaker();
    if (!maker) {
        DialogSeam::information(this, QString(), panelPropertiesMissingText());
        return;
    }
    if (!m_look || !m_proxy)
        return;
    m_proxy->closeWebImportAndCard();
    QPointer<ActionPanelView> self(this);
    QPointer<QDialog> dialog = maker(this, m_proxy, m_look);
    if (!dialog)
        return;
    dialog->setWindowTitle(tr("Edit panel properties"));
    const int result = dialog->exec();
    // A panel closed meanwhile took the dialog with it.
    delete dialog.data();
    if (!self || result != QDialog::Accepted)
        return;
    rebuild();
    viewport()->update();
    update();
}

void ActionPanelView::mousePressEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::RightButton) && !isDesignerMode() && m_proxy)
        m_proxy->showDesignerLockedMessage(this);
    QScrollArea::mousePressEvent(event);
}

void ActionPanelView::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    if (isDesignerMode())
        exec_editPanelProperties();
    else if (m_proxy)
        m_proxy->showDesignerLockedMessage(this);
}

void ActionPanelView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!isDesignerMode())
        return;
    QMenu menu(this);
    buildContextMenu(&menu, this, nullptr);
    menu.exec(event->globalPos());
}

void ActionPanelView::dragEnterEvent(QDragEnterEvent *event)
{
    if (isDesignerMode() && event->mimeData()->hasFormat(ActionItemDragRecord::mimeType()))
        event->acceptProposedAction();
}

void ActionPanelView::dragMoveEvent(QDragMoveEvent *event)
{
    if (isDesignerMode() && event->mimeData()->hasFormat(ActionItemDragRecord::mimeType()))
        event->acceptProposedAction();
}

void ActionPanelView::dropEvent(QDropEvent *event)
{
    if (!isDesignerMode() || !event->mimeData()->hasFormat(ActionItemDragRecord::mimeType()))
        return;
    ActionItemCommon *dragged = ActionItemCommon::draggedItemWidget(event->mimeData(), event->source());
    GUI_activeItem *element = dragged ? dragged->activeItem() : nullptr;
    GUI_itemContainer *source = element ? m_proxy->containerItems(element->guiId()) : nullptr;
    if (!source)
        return;
    if (qobject_cast<GUI_activeItemContainer *>(element) && orientation() == Qt::Horizontal)
        return;
    event->acceptProposedAction();
    // The end of the panel: an index past the end once the element is out appends.
    ActionPanelEdits::pushOrTell(this, m_proxy,
                                 new GUI_MoveElementCommand(m_proxy, source->containerId(),
                                                            source->indexOfItem(element), m_look->containerId(),
                                                            m_look->items().size(), element->guiId()));
}
