/*
 * Holds the two root panels of a layout, maps them to and from XML and answers searches over their
 * action items. Reading keeps a fixed order: the panels are mapped while a collector gathers
 * messages, then repeated identifiers are renewed, then simple lists with an unusable number are
 * removed. The filter queries, the first filter and the tag numbers rest on one recursive walk
 * through the panels.
 */
#include "gui_collection.h"

#include "dbsqlutil.h"
#include "gui_actionfilter.h"
#include "gui_actionpanel.h"
#include "gui_layoutcheck.h"
#include "gui_splitter.h"
#include "gui_taglist.h"
#include "xmlobjectmappingregistry.h"

#include <memory>

XML_OBJECT_MAPPING_REGISTER(GUI_collection)

namespace
{

// Goes down through nested splitters and adds the items of the action panels in layout order.
// Other panel classes add nothing, and neither does a null panel, because both casts then fail.
void collectActionItems(GUI_panel *panel, QList<GUI_actionItem *> &items)
{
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
    // The members are QPointers, so a panel that was already deleted elsewhere is null here and
    // the delete does nothing.
    delete m_centralPanel;
    delete m_toolbarPanel;
}

void GUI_collection::mapFields(XmlObjectMappingContext &context)
{
    // Stays null when writing. It has to exist before the panels are mapped, because entries are
    // left out, and noted, during that mapping.
    std::unique_ptr<GUI_layoutCheck::Collector> check;
    if (context.isReading()) {
        m_layoutMessages.clear();
        check.reset(new GUI_layoutCheck::Collector);
    }
    if (m_centralPanel)
        mapObject(context, QStringLiteral("central_panel"), m_centralPanel);
    if (m_toolbarPanel)
        mapObject(context, QStringLiteral("toolbar_panel"), m_toolbarPanel);
    mapString(context, QStringLiteral("current_gui_element_id"), &current_gui_element_id);
    if (check) {
        // Waits for both panels, since an identifier can be repeated across them. The tool bar
        // panel is gone through first, as in findElement.
        GUI_layoutCheck::renewRepeatedIds(this);
        GUI_layoutCheck::dropUnnumberedTagLists(this);
        m_layoutMessages = check->messages;
    }
}

QStringList GUI_collection::takeLayoutMessages()
{
    QStringList messages;
    // The swap empties the member, so a second call returns nothing until the next reading.
    messages.swap(m_layoutMessages);
    return messages;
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
    return GUI_panel::findInPanels({m_toolbarPanel.data(), m_centralPanel.data()}, id, nullptr, parent);
}

QList<GUI_actionItem *> GUI_collection::findActionItems() const
{
    QList<GUI_actionItem *> items;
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
    // The central panel's items come first in the walk, so a filter of the tool bar panel is
    // chosen only when the central area has none.
    current_gui_element_id = filters.isEmpty() ? QString() : filters.first()->guiId();
}

int GUI_collection::nextFreeTagListId(const QSet<int> &heldElsewhere, int *maxTagId) const
{
    QSet<int> used = heldElsewhere;
    for (GUI_actionFilter *filter : findActionFilters())
        if (auto *list = qobject_cast<GUI_tagList *>(filter))
            used.insert(list->tag_id);
    int highest = 0;
    // A number past the range comes only from a file: it must not make the schema add columns.
    for (int id : qAsConst(used))
        if (id <= 999)
            highest = qMax(highest, id);
    int result = -1;
    for (int id = 0; id <= 999; ++id) {
        if (!used.contains(id)) {
            result = id;
            break;
        }
    }
    // With 0, 1 and 3 in use, result is 2 and highest is 3, so the caller's value becomes at least
    // 4. It never falls. With no number left, result is -1 and highest is 999, which gives 1000.
    if (maxTagId)
        *maxTagId = qMax(*maxTagId, qMax(highest, result) + 1);
    return result;
}

int GUI_collection::tagColumnCount() const
{
    int count = 0;
    for (GUI_actionFilter *filter : findActionFilters())
        if (auto *list = qobject_cast<GUI_tagList *>(filter))
            if (DBSqlUtil::isTagId(list->tag_id))
                count = qMax(count, list->tag_id + 1);
    // Gaps count too: lists numbered 2 and 5 give 6, for the columns 0 to 5.
    return count;
}
