/*
 * Keeps the record counts shown beside the panel's filters up to date. Each recount here ends in
 * the four-argument updateFilterCounters, which hands the layout and the open database to one
 * lazily created FilterCounters object. Its counterChanged signal brings the results back, and the
 * slot passes them to the panel. The tag list methods build a restriction first, so that they name
 * just the lists concerned.
 */
#include "guiproxy.h"

#include "actionpanelcontrol.h"
#include "dbfactory.h"
#include "filtercounters.h"
#include "gui_collection.h"
#include "gui_taglist.h"

FilterCounters *GuiProxy::filterCounters() const
{
    if (!m_filterCounters) {
        // This const getter creates the object on first use, and the constructor and the
        // connection both need a non-const pointer.
        auto *self = const_cast<GuiProxy *>(this);
        m_filterCounters = new FilterCounters(self);
        connect(m_filterCounters, &FilterCounters::counterChanged, self, &GuiProxy::filterCounters_counterChanged);
    }
    return m_filterCounters;
}

void GuiProxy::filterCounters_counterChanged(const QString &guiId, qint64 count)
{
    if (panelRoot() && layout())
        ActionPanelControl::showCounter(panelRoot(), layout(), guiId, count);
}

void GuiProxy::updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent)
{
    updateFilterCounters(tableNames, reuseStoredCounts, onlyDependent, nullptr);
}

void GuiProxy::updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent,
                                    const QList<GUI_actionFilter *> *restriction)
{
    if (!layout() || !m_dbFactory || !m_dbFactory->isOpen())
        return;
    filterCounters()->update(layout(), m_dbFactory, tableNames, reuseStoredCounts, onlyDependent, restriction);
}

void GuiProxy::updateFilterCountersOf(const QList<GUI_actionFilter *> &filters, const QStringList &tableNames)
{
    updateFilterCounters(tableNames, false, false, &filters);
}

void GuiProxy::updateTagListCounters()
{
    if (!layout())
        return;
    // With no tag list in the layout this stays empty, but its address is still passed, not null.
    QList<GUI_actionFilter *> lists;
    for (GUI_actionFilter *filter : layout()->findActionFilters())
        if (qobject_cast<GUI_tagList *>(filter))
            lists.append(filter);
    updateFilterCounters(QStringList(), false, false, &lists);
}

void GuiProxy::clearTagList(int listId)
{
    if (!m_dbFactory || !layout())
        return;
    QString error;
    // A failure is only logged; the recount below still runs.
    if (!m_dbFactory->clearTagColumn(listId, &error))
        qWarning("The simple list %d could not be emptied: %s", listId, qPrintable(error));
    for (GUI_actionFilter *filter : layout()->findActionFilters()) {
        auto *list = qobject_cast<GUI_tagList *>(filter);
        if (list && list->tag_id == listId) {
            const QList<GUI_actionFilter *> only{list};
            updateFilterCounters(QStringList(), false, false, &only);
        }
    }
}
