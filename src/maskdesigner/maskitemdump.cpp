#include "maskitemdump.h"

#include "masklayoutitemdata.h"

QString MaskItemDump::dump(const MaskLayoutItemData &item)
{
    return item.toXml(QStringLiteral("dump"), true, true);
}

std::unique_ptr<MaskLayoutItemData> MaskItemDump::rebuild(const QString &xml)
{
    std::unique_ptr<XmlObjectMapping> record(XmlObjectMapping::createFromXml(xml));
    if (!qobject_cast<MaskLayoutItemData *>(record.get()))
        return nullptr;
    return std::unique_ptr<MaskLayoutItemData>(static_cast<MaskLayoutItemData *>(record.release()));
}
