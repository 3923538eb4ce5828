/*
 * Gives panels their size limits, a search by identifier and a widget. The search goes depth first
 * through the panels in order, and the widget comes from a table of creators keyed by class name.
 */
#include "gui_panel.h"

#include <QHash>
#include <QMetaObject>

namespace
{
// Built on first use, so a creator can be registered during static initialization in any order.
QHash<QString, GUI_panel::WidgetCreator> &widgetCreators()
{
    static QHash<QString, GUI_panel::WidgetCreator> creators;
    return creators;
}
} // namespace

GUI_panel::GUI_panel(QObject *parent) : GUI_element(parent) {}

void GUI_panel::mapFields(XmlObjectMappingContext &context)
{
    GUI_element::mapFields(context);
    mapSize(context, QStringLiteral("max_size"), &max_size);
    mapSize(context, QStringLiteral("min_size"), &min_size);
}

GUI_element *GUI_panel::findElement(const QString &id, GUI_element **parent) const
{
    // A plain panel has nothing below it; classes that hold elements override this.
    Q_UNUSED(id)
    Q_UNUSED(parent)
    return nullptr;
}

GUI_element *GUI_panel::findInPanels(const QList<GUI_panel *> &panels, const QString &id, GUI_element *holder,
                                     GUI_element **parent)
{
    for (GUI_panel *panel : panels) {
        if (!panel)
            continue;
        if (panel->guiId() == id) {
            if (parent)
                *parent = holder;
            return panel;
        }
        // The nested search sets the parent itself, since holder is only right for the panels in
        // this list.
        if (GUI_element *found = panel->findElement(id, parent))
            return found;
    }
    return nullptr;
}

void GUI_panel::registerWidgetCreator(const QString &className, const WidgetCreator &creator)
{
    // A second registration for the same class replaces the first.
    widgetCreators().insert(className, creator);
}

QWidget *GUI_panel::createWidget(QWidget *parent, PanelControllerInterface *proxy)
{
    // Starts at the object's real class and climbs: a GUI_viewPanel without a creator tries
    // GUI_panel, then GUI_element and so on up to QObject.
    for (const QMetaObject *meta = metaObject(); meta; meta = meta->superClass()) {
        const auto creator = widgetCreators().constFind(QString::fromLatin1(meta->className()));
        if (creator != widgetCreators().constEnd())
            return (*creator)(this, parent, proxy);
    }
    return nullptr;
}
