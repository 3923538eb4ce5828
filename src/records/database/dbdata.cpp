/*
 * Binds the database settings to their element names in the XML mapping, after the fields of the
 * base class are mapped.
 */
#include "dbdata.h"

DBData::DBData(QObject *parent) : XmlObjectMapping(parent) {}

DBData::~DBData() = default;

void DBData::mapFields(XmlObjectMappingContext &ctx)
{
    XmlObjectMapping::mapFields(ctx);
    mapInt(ctx, QStringLiteral("sql_request_limit"), &sqlRequestLimit);
    mapBool(ctx, QStringLiteral("display_dialog_when_sql_result_out_limit"), &displayDialogWhenSqlResultOutLimit);
    mapInt(ctx, QStringLiteral("max_tag_id"), &maxTagId);
}
