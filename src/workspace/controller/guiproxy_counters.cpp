/*
 * The filter counter entry points of GuiProxy, which funnel into the updateFilterCounters overload
 * that takes a restriction. That overload ignores its arguments.
 */
#include "guiproxy.h"

void GuiProxy::updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent)
{
    updateFilterCounters(tableNames, reuseStoredCounts, onlyDependent, nullptr);
}

void GuiProxy::updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent,
                                    const QList<GUI_actionFilter *> *restriction)
{
    Q_UNUSED(tableNames)
    Q_UNUSED(reuseStoredCounts)
    Q_UNUSED(onlyDependent)
    Q_UNUSED(restriction)
}

// Passes the list by address as the restriction, with both flags false, so it must live until the
// call returns.
void GuiProxy::updateFilterCountersOf(const QList<GUI_actionFilter *> &filters, const QStringList &tableNames)
{
    updateFilterCounters(tableNames, false, false, &filters);
}

void GuiProxy::updateTagListCounters() {}

void GuiProxy::clearTagList(int listId)
{
    Q_UNUSED(listId)
}
