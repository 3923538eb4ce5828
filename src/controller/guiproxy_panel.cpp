#include "guiproxy.h"

#include "actionpanelcontrol.h"
#include "actionpanelview.h"
#include "dbtablefactory.h"
#include "gui_actionfilter.h"
#include "gui_actionpanel.h"
#include "gui_actionsimple.h"
#include "gui_collection.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>

QWidget *GuiProxy::panelRoot() const
{
    if (m_mainWindow)
        return m_mainWindow;
    return m_centralWidget;
}

QList<ActionPanelView *> GuiProxy::panelViews() const
{
    return ActionPanelControl::panelViews(panelRoot());
}

QList<GUI_element *> GuiProxy::selectedPanelElements(const char *className) const
{
    QList<GUI_element *> result;
    if (m_specialViewKey.isEmpty()) {
        for (ActionPanelView *view : panelViews())
            for (GUI_actionItem *item : view->selectedActionItems())
                if (!className || item->inherits(className))
                    result.append(item);
        return result;
    }
    if (m_specialViewKey == QLatin1String("$web_import"))
        const_cast<GuiProxy *>(this)->prepareWebImportView();
    result.append(const_cast<GUI_actionFilter *>(&m_webImportFilter));
    return result;
}

void GuiProxy::setPanelItemSelected(GUI_element *element, bool selected)
{
    ActionPanelControl::setPanelItemSelected(panelRoot(), element, selected);
}

void GuiProxy::activatePanelItem(GUI_element *element, QAction *action)
{
    if (!element)
        return;
    if (auto *simple = qobject_cast<GUI_actionSimple *>(element)) {
        runSimpleAction(simple, action);
        return;
    }
    m_specialViewKey.clear();
    const QList<GUI_element *> before = selectedPanelElements();
    const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    if (!qobject_cast<GUI_actionFilter *>(element)) {
        clearPanelSelections();
        setPanelItemSelected(element, true);
    } else {
        if (selectedPanelElements("GUI_actionFilter").size() < before.size() || !ctrl)
            clearPanelSelections();
        if (!ctrl) {
            setPanelItemSelected(element, true);
        } else if (!before.contains(element)) {
            setPanelItemSelected(element, true);
        } else if (before.size() > 1) {
            setPanelItemSelected(element, false);
        }
    }
    const QList<GUI_element *> after = selectedPanelElements();
    if (!ctrl && after.size() == 1 && layout())
        layout()->setCurrentGuiElementId(element->guiId());
    showViewForElement(element);
}

bool GuiProxy::runSimpleAction(GUI_actionSimple *element, QAction *action)
{
    if (!element)
        return false;
    switch (element->simpleActionType()) {
    case 0:
        break;
    case 1:
        showCurrentRecordSelection();
        return true;
    case 2:
        removeCurrentRecordSelection();
        return true;
    case 3:
        showWebImportWidget(QString());
        return true;
    case 4:
        goPublishCollectionToWeb();
        return true;
    case 5:
        customizeCurrentView();
        return true;
    default:
        return false;
    }

    QStringList tables;
    for (GUI_element *selected : selectedPanelElements("GUI_actionFilter"))
        if (auto *filter = qobject_cast<GUI_actionFilter *>(selected))
            for (const QString &table : filter->filterData()->validTableList(tableFactory()))
                if (!tables.contains(table))
                    tables.append(table);
    if (DBTableFactory *factory = tableFactory())
        tables = factory->existingTables(tables);
    if (tables.isEmpty() && m_maskFactory)
        tables = m_maskFactory->maskNames();
    if (tables.size() < 2)
        return createRecord(tables.value(0));

    QAbstractButton *button = nullptr;
    if (action)
        for (QWidget *widget : action->associatedWidgets())
            if ((button = qobject_cast<QAbstractButton *>(widget)))
                break;
    // A panel item has no button: the menu comes at the cursor all the same.
    QMenu menu(button ? static_cast<QWidget *>(button) : dialogParent());
    for (const QString &table : qAsConst(tables)) {
        MaskLayoutData *mask = m_maskFactory ? m_maskFactory->mask(table) : nullptr;
        const QString title = mask ? mask->title(true) : table;
        QAction *entry = menu.addAction(tr("Create %1").arg(title), this, &GuiProxy::execMenuCardCreation);
        entry->setData(table);
    }
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("MainWindow", "Import an item from Web"), this,
                   [this]() { showWebImportWidget(QString()); });
    menu.exec(QCursor::pos());
    return false;
}

void GuiProxy::activatePanelItemById(const QString &id)
{
    GUI_element *element = findGuiElement(id);
    if (qobject_cast<GUI_actionItem *>(element))
        activatePanelItem(element, nullptr);
}

QWidget *GuiProxy::actionPanelViewFor(GUI_element *element) const
{
    return ActionPanelControl::actionPanelViewFor(m_centralWidget, element);
}

QList<ActionPanelViewInterface *> GuiProxy::actionPanelViews() const
{
    QList<ActionPanelViewInterface *> views;
    for (ActionPanelView *view : panelViews())
        views.append(view);
    return views;
}

void GuiProxy::relayoutActionPanels()
{
    ActionPanelControl::relayoutActionPanels(m_centralWidget);
}

GUI_element *GuiProxy::findPanelElement(GUI_element *element) const
{
    if (!element || !m_centralWidget)
        return nullptr;
    for (ActionPanelView *view : ActionPanelControl::panelViews(m_centralWidget)) {
        GUI_actionPanel *panel = view->panelElement();
        if (!panel)
            continue;
        for (GUI_actionItem *item : panel->actionItems())
            if (item == element)
                return element;
    }
    return nullptr;
}
