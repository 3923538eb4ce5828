#include "readercollection.h"

#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldrankdata.h"

#include <memory>

ReaderCollection::ReaderCollection() : m_controller(m_collection.factory())
{
    m_controller.masks = &m_masks;
}

void ReaderCollection::addMask(const QString &name, const QString &thematic, const QStringList &fields)
{
    MaskLayoutData mask;
    mask.setName(name);
    mask.setThematic(thematic);
    for (const QString &entry : fields) {
        const QString code = entry.section(QLatin1Char(':'), 0, 0);
        const QString kind = entry.section(QLatin1Char(':'), 1, 1);
        MaskLayoutItemData *item = nullptr;
        if (kind == QLatin1String("number")) {
            item = new MaskLayoutFieldNumberData;
        } else if (kind == QLatin1String("rank")) {
            item = new MaskLayoutFieldRankData;
        } else if (kind == QLatin1String("check")) {
            item = new MaskLayoutFieldCheckData;
        } else if (kind == QLatin1String("date") || kind == QLatin1String("datetime")) {
            auto *date = new MaskLayoutFieldDateData;
            date->setForceDateTimeConv(kind == QLatin1String("datetime"));
            item = date;
        } else if (kind == QLatin1String("price")) {
            item = new MaskLayoutFieldCotationData;
        } else if (kind == QLatin1String("ean")) {
            item = new MaskLayoutFieldEANData;
        } else if (kind == QLatin1String("image")) {
            item = new MaskLayoutFieldImageData;
        } else {
            auto *text = new MaskLayoutFieldStringData;
            if (kind == QLatin1String("multi"))
                text->setFieldType(1);
            item = text;
        }
        item->setFieldCode(code);
        item->setPlacement(0);
        mask.appendItem(item);
    }
    QString error;
    if (!mask.saveToFolder(m_collection.path() + QStringLiteral("mask"), &error))
        qWarning("%s", qPrintable(error));
}

bool ReaderCollection::load()
{
    m_masks.setCollectionPath(m_collection.path());
    m_masks.loadMasks(m_collection.path() + QStringLiteral("mask"));
    m_collection.useMasks(m_masks.masks());
    return !m_masks.masks().isEmpty();
}
