#ifndef FILTERTABLES_H
#define FILTERTABLES_H

#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "testsupport.h"

// The table definitions of the masks of tests/data/query/filter-masks ("books" with loans,
// "films" without), without a database: for the tests of the SQL texts.
class FilterTables
{
public:
    MaskLayoutFactory masks;
    DBTableFactory tables;

    FilterTables()
    {
        masks.loadMasks(TestSupport::dataPath(QStringLiteral("query/filter-masks")));
        for (MaskLayoutData *mask : masks.masks())
            tables.loadTableFields(mask->tableDefinition());
        tables.loadTables();
    }
};

#endif // FILTERTABLES_H
