/*
 * Holds the two root panels of a window layout, a central splitter and a toolbar panel, and the
 * identifier of the current element. Mapping, localization and searches are passed on to both
 * roots, and each step copes with a root that is gone. Searches for items run through nested
 * splitters down to the action panels.
 */
#include "gui_collection.h"

#include "gui_actionfilter.h"
#include "gui_actionpanel.h"
#include "gui_splitter.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_collection)

namespace
{

void collectActionItems(GUI_panel *panel, QList<GUI_actionItem *> &items)
{
    // Panels of other kinds add nothing, and a null panel fails both casts, so callers need not
    // check.
    if (auto *actionPanel = qobject_cast<GUI_actionPanel *>(panel)) {
        items += actionPanel->actionItems();
    } else if (auto *splitter = qobject_cast<GUI_splitter *>(panel)) {
        for (GUI_panel *child : splitter->panels())
            collectActionItems(child, items);
    }
}

} // namespace

GUI_collection::GUI_collection(QObject *parent)
    : XmlObjectMapping(parent), m_centralPanel(new GUI_splitter(this)), m_toolbarPanel(new GUI_actionPanel(this))
{
}

GUI_collection::~GUI_collection()
{
    delete m_centralPanel;
    delete m_toolbarPanel;
}

void GUI_collection::mapFields(XmlObjectMappingContext &context)
{
    if (m_centralPanel)
        mapObject(context, QStringLiteral("central_panel"), m_centralPanel);
    if (m_toolbarPanel)
        mapObject(context, QStringLiteral("toolbar_panel"), m_toolbarPanel);
    mapString(context, QStringLiteral("current_gui_element_id"), &current_gui_element_id);
}

void GUI_collection::localize(GuiLocalizationContext *context)
{
    if (m_centralPanel)
        m_centralPanel->localize(context);
    if (m_toolbarPanel)
        m_toolbarPanel->localize(context);
}

GUI_element *GUI_collection::findElement(const QString &id, GUI_element **parent) const
{
    // The toolbar is searched before the central panel, so it wins if both hold the same
    // identifier.
    for (GUI_panel *panel :
         {static_cast<GUI_panel *>(m_toolbarPanel.data()), static_cast<GUI_panel *>(m_centralPanel.data())}) {
        if (!panel)
            continue;
        if (panel->guiId() == id) {
            // A root panel has no parent, so the caller's pointer is cleared rather than left with
            // an old value.
            if (parent)
                *parent = nullptr;
            return panel;
        }
        if (GUI_element *found = panel->findElement(id, parent))
            return found;
    }
    return nullptr;
}

QList<GUI_actionItem *> GUI_collection::findActionItems() const
{
    QList<GUI_actionItem *> items;
    // The order matters to selectFirstFilter: a filter in the central panel comes before one in
    // the toolbar.
    collectActionItems(m_centralPanel, items);
    collectActionItems(m_toolbarPanel, items);
    return items;
}

QList<GUI_actionFilter *> GUI_collection::findActionFilters() const
{
    QList<GUI_actionFilter *> filters;
    for (GUI_actionItem *item : findActionItems())
        if (auto *filter = qobject_cast<GUI_actionFilter *>(item))
            filters.append(filter);
    return filters;
}

void GUI_collection::selectFirstFilter()
{
    const QList<GUI_actionFilter *> filters = findActionFilters();
    // Without a filter the current element becomes empty, so no stale identifier remains.
    current_gui_element_id = filters.isEmpty() ? QString() : filters.first()->guiId();
}
