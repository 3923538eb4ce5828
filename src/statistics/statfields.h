#ifndef STATFIELDS_H
#define STATFIELDS_H

#include "dbtablefielddata.h"

#include <QList>
#include <QStringList>

#include <functional>

class MaskLayoutItemData;
class OpenCollectionInterface;

// The fields the statistics dialogs offer: those that every mask of the chosen tables places
// on a page with one item class.
namespace StatFields
{
// The listed tables that the collection has; every table for an empty list.
QStringList existingTables(OpenCollectionInterface *proxy, const QStringList &tables);
// The plain columns of those fields, in the masks' field order, labels kept; with a test,
// only the fields whose merged item passes it.
QList<DBTableFieldData> sharedColumns(OpenCollectionInterface *proxy, const QStringList &tables,
                                      const std::function<bool(const MaskLayoutItemData *)> &accepts = {});
} // namespace StatFields

#endif // STATFIELDS_H
