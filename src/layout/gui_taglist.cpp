/*
 * Maps the number of a simple list and builds the filter that selects its records. The column name
 * is put together from tag_id at that moment, so the filter must be built again when the number
 * changes.
 */
#include "gui_taglist.h"

#include "dbatomiccondition.h"
#include "dbnames.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_tagList)

GUI_tagList::GUI_tagList(QObject *parent) : GUI_actionFilter(parent) {}

void GUI_tagList::mapFields(XmlObjectMappingContext &context)
{
    GUI_actionFilter::mapFields(context);
    mapInt(context, QStringLiteral("tag_id"), &tag_id);
}

QString GUI_tagList::typeName() const
{
    return tr("Simple list");
}

void GUI_tagList::buildFilter(const QStringList &tables)
{
    filter.setTables(tables);
    // Without this, a repeated call would add a second condition beside the old one.
    filter.clearConditions();
    auto *condition = new DBAtomicCondition;
    condition->comparator = DBAtomicCondition::Equals;
    condition->field = DBNames::reservedPrefix + DBNames::tagColumnPrefix + QString::number(tag_id);
    condition->value = 1;
    filter.addCondition(condition);
}
