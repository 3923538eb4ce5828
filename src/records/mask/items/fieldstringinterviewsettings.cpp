/*
 * Maps the saved filter's id after the fields of the base class.
 */
#include "fieldstringinterviewsettings.h"

void FieldStringInterviewSettings::mapFields(XmlObjectMappingContext &context)
{
    XmlObjectMapping::mapFields(context);
    mapString(context, QStringLiteral("filter_id"), &m_filterId);
}
