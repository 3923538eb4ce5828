#include "statfields.h"

#include "dbtablefactory.h"
#include "maskfieldquery.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "opencollectioninterface.h"

QList<DBTableFieldData> StatFields::sharedColumns(OpenCollectionInterface *proxy, const QStringList &tables,
                                                  const std::function<bool(const MaskLayoutItemData *)> &accepts)
{
    MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr;
    if (!masks)
        return {};
    MaskFieldQuery query(MaskFieldQuery::FilterMode);
    query.tables = tables;
    const QList<MaskLayoutItemData *> shared = masks->sharedFields(query);
    QList<MaskLayoutItemData *> kept;
    for (MaskLayoutItemData *item : shared)
        if (!accepts || accepts(item))
            kept.append(item);
    // The labels are fixed: the merged items go with this call.
    const QList<DBTableFieldData> columns = DBTableFactory::maskFields(kept, true, true);
    qDeleteAll(shared);
    return columns;
}

QStringList StatFields::existingTables(OpenCollectionInterface *proxy, const QStringList &tables)
{
    DBTableFactory *factory = proxy ? proxy->tableFactory() : nullptr;
    if (!factory)
        return {};
    return tables.isEmpty() ? factory->tableNames() : factory->existingTables(tables);
}
