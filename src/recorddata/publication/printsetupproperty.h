#ifndef PRINTSETUPPROPERTY_H
#define PRINTSETUPPROPERTY_H

#include "categorysortingdata.h"
#include "tableviewcolumndefinition.h"
#include "xmlobjectmapping.h"

// The print settings of one list (one per saved view state): whether thumbnails are
// printed, the grouping and the columns. While "default", printing starts from the view's
// own sorting and columns. It has no meta-object of its own, so it is written with the
// class "XmlObjectMapping".
class PrintSetupProperty : public XmlObjectMapping
{
public:
    PrintSetupProperty();
    PrintSetupProperty(const PrintSetupProperty &other);
    PrintSetupProperty &operator=(const PrintSetupProperty &other);

    void mapFields(XmlObjectMappingContext &context) override;

    bool isDefault() const { return is_default; }
    // Back to default also turns the thumbnails off.
    void setDefault(bool isDefault);

    bool is_default;
    bool print_thumbnails;
    CategorySortingData category_sorting;
    TableViewColumnDefinition def_columns_table_view;
};

#endif // PRINTSETUPPROPERTY_H
