/*
 * Keeps an ordered list of child panels, maps it with the orientation and passes searches and
 * localization down to them. The part sizes take another way: localize stores them in the
 * collection's registry under the splitter's identifier and restores them from there, so that
 * identifier must stay the same between the two.
 */
#include "gui_splitter.h"

#include "collectionregistry.h"
#include "gui_layoutcheck.h"
#include "gui_splitterregistry.h"
#include "guilocalizationcontext.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_splitter)

GUI_splitter::GUI_splitter(QObject *parent) : GUI_panel(parent) {}

GUI_splitter::~GUI_splitter()
{
    clearPanels();
}

void GUI_splitter::mapFields(XmlObjectMappingContext &context)
{
    GUI_panel::mapFields(context);
    mapInt(context, QStringLiteral("orientation"), &m_orientation);
    // Runs after the base fields, so the messages can name this splitter, and before mapList,
    // which reads what is left in the element.
    GUI_layoutCheck::dropMisplacedEntries(context, QStringLiteral("panels"), GUI_layoutCheck::PanelList, this);
    mapList(context, QStringLiteral("panels"), &panelList);
    if (context.isReading())
        for (GUI_panel *panel : panels())
            panel->setParent(this);
}

void GUI_splitter::localize(GuiLocalizationContext *context)
{
    if (!context)
        return;
    // The children come first and do not depend on the registry check below, which concerns only
    // this splitter's sizes.
    for (GUI_panel *panel : panels())
        panel->localize(context);
    if (!context->registry)
        return;
    if (context->mode == GuiLocalizationContext::StoreState) {
        // Emitted before m_sizes is copied, so that a directly connected widget can still call
        // setSizes with what it shows.
        emit sizesAboutToBeStored();
        auto *entry = new GUI_splitterRegistry;
        entry->splitter_sizes = m_sizes;
        context->registry->objects().insert(guiId(), entry);
    } else if (context->mode == GuiLocalizationContext::RestoreState) {
        // Without an entry of the right class the cast gives null and the present sizes stay.
        if (auto *entry = qobject_cast<GUI_splitterRegistry *>(context->registry->objects().value(guiId())))
            m_sizes = entry->splitter_sizes;
    }
}

GUI_element *GUI_splitter::findElement(const QString &id, GUI_element **parent) const
{
    // This splitter is the holder, so it is reported as the parent of a direct child.
    return findInPanels(panels(), id, const_cast<GUI_splitter *>(this), parent);
}

QList<GUI_panel *> GUI_splitter::panels() const
{
    QList<GUI_panel *> result;
    for (XmlObjectMapping *entry : panelList.items)
        if (auto *panel = qobject_cast<GUI_panel *>(entry))
            result.append(panel);
    return result;
}

void GUI_splitter::addPanel(GUI_panel *panel)
{
    panel->setParent(this);
    panelList.append(panel);
}

void GUI_splitter::clearPanels()
{
    // The list deletes its items; they must not be deleted a second time as children.
    for (XmlObjectMapping *entry : panelList.items)
        if (entry && entry->parent() == this)
            entry->setParent(nullptr);
    panelList.clear();
}
