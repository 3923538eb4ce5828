/*
 * Holds the saved settings of a single view and maps them to and from XML through one mapFields()
 * for both directions. When writing, the column lists are left out if they are too short to
 * matter, while reading accepts them at any length. The type is kept as a plain number, which
 * typeName() turns into a label for display.
 */
#include "viewdisplaydata.h"

#include "xmlobjectmappingregistry.h"

#include <QCoreApplication>

XML_OBJECT_MAPPING_REGISTER(ViewDisplayData)

namespace
{
const int ViewDisplayDataMetaType = qRegisterMetaType<ViewDisplayData *>("ViewDisplayData*");
} // namespace

ViewDisplayData::ViewDisplayData(QObject *parent) : XmlObjectMapping(parent), size_thumbnail(10), type_view(NoView)
{
    // Naming the constant here keeps it from being reported as unused; the metatype registration
    // itself happens when the constant is initialised.
    Q_UNUSED(ViewDisplayDataMetaType)
}

void ViewDisplayData::mapFields(XmlObjectMappingContext &context)
{
    mapInt(context, QStringLiteral("type_view"), &type_view);
    mapInt(context, QStringLiteral("size_thumbnail"), &size_thumbnail);
    // A single width or position says nothing of a table: such lists are not written.
    if (context.isReading() || size_table_view_columns.size() >= 2)
        mapIntList(context, QStringLiteral("size_table_view_columns"), &size_table_view_columns);
    // Each list is tested by its own length, so one can be written without the other.
    if (context.isReading() || order_table_view_columns.size() >= 2)
        mapIntList(context, QStringLiteral("order_table_view_columns"), &order_table_view_columns);
}

QString ViewDisplayData::typeName(int type)
{
    switch (type) {
    case CoverFlow:
        return QCoreApplication::translate("ViewDisplayData", "view_type_coverflow");
    case Thumbnails:
        return QCoreApplication::translate("ViewDisplayData", "view_type_thumbnail");
    case Table:
        return QCoreApplication::translate("ViewDisplayData", "view_type_table");
    // NoView lands here too, as does an unknown number, since setTypeView() and the reading take
    // over numbers unchecked.
    default:
        return QString();
    }
}

void ViewDisplayData::mapRegistry(GuiLocalizationContext *) {}
