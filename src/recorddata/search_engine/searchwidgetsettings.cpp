/*
 * Ties the remembered state of the web import window to its stored keys, one list of fields
 * serving both reading and writing.
 */
#include "searchwidgetsettings.h"

SearchWidgetSettings::SearchWidgetSettings(QObject *parent) : XmlObjectMapping(parent) {}

void SearchWidgetSettings::mapFields(XmlObjectMappingContext &context)
{
    mapInt(context, QStringLiteral("country"), &country);
    mapRect(context, QStringLiteral("geometry"), &geometry);
    mapInt(context, QStringLiteral("view_type"), &viewType);
    mapIntList(context, QStringLiteral("column_widths"), &columnWidths);
}
