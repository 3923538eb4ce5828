/*
 * Logs view requests as text and keeps the latest status bar values for tests to compare.
 */
#include "fakeguiproxy.h"

#include "dbfactory.h"
#include "dbrequestinfo.h"
#include "viewdisplayfactory.h"

FakeGuiProxy::FakeGuiProxy()
{
    debugSql.setCheckable(true);
}

FakeGuiProxy::~FakeGuiProxy() = default;

void FakeGuiProxy::sendViewRequest(bool force, const QString &element)
{
    // The bool is written as a number: "sendViewRequest 1 a" when forced.
    calls << QStringLiteral("sendViewRequest %1 %2").arg(force).arg(element);
}

void FakeGuiProxy::setItemsInformation(int selected, int total, const QStringList &sortLabels)
{
    statusSelected = selected;
    statusTotal = total;
    statusLabels = sortLabels;
}
