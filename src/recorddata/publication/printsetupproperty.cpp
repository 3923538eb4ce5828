#include "printsetupproperty.h"

PrintSetupProperty::PrintSetupProperty() : is_default(true), print_thumbnails(false) {}

PrintSetupProperty::PrintSetupProperty(const PrintSetupProperty &other)
    : XmlObjectMapping()
    , is_default(other.is_default)
    , print_thumbnails(other.print_thumbnails)
    , category_sorting(other.category_sorting)
    , def_columns_table_view(other.def_columns_table_view)
{
}

PrintSetupProperty &PrintSetupProperty::operator=(const PrintSetupProperty &other)
{
    is_default = other.is_default;
    print_thumbnails = other.print_thumbnails;
    category_sorting = other.category_sorting;
    def_columns_table_view = other.def_columns_table_view;
    return *this;
}

void PrintSetupProperty::mapFields(XmlObjectMappingContext &context)
{
    mapBool(context, QStringLiteral("print_thumbnails"), &print_thumbnails);
    mapObject(context, QStringLiteral("category_sorting"), &category_sorting);
    mapObject(context, QStringLiteral("def_columns_table_view"), &def_columns_table_view);
    mapBool(context, QStringLiteral("is_default"), &is_default);
}

void PrintSetupProperty::setDefault(bool isDefault)
{
    is_default = isDefault;
    if (isDefault)
        print_thumbnails = false;
}
