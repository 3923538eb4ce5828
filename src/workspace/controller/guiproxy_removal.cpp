/*
 * Defines the record removal entry points of GuiProxy with empty bodies.
 */
#include "guiproxy.h"

void GuiProxy::removeCurrentRecordSelection() {}

void GuiProxy::removeRecords(const QVector<DBRecordSnapshot> &records, bool toTrash)
{
    Q_UNUSED(records)
    Q_UNUSED(toTrash)
}
