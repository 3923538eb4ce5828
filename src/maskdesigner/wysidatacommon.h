#ifndef WYSIDATACOMMON_H
#define WYSIDATACOMMON_H

#include "owningguardedpointer.h"
#include "wysiwygdatageneric.h"

class MaskLayoutItemData;

// The data record of a component on a designer page: the framework's geometry and per-language
// records, followed by the mask item it holds under "datas" (rebuilt from the item's class
// attribute on reading; an unknown class leaves the record without item).
class WysiDataCommon : public WysiwygDataGeneric
{
    Q_OBJECT
public:
    WysiDataCommon();
    ~WysiDataCommon() override;

    // Null when the record holds no item.
    MaskLayoutItemData *itemData() const;
    // Takes a parentless item; the previous one is deleted.
    void setItemData(MaskLayoutItemData *item);

    WysiwygModuleGeneric *createModule() override;
    // Only items the clipboard may carry (the decoration) are copied.
    bool isCopyable() override;
    void pasted() override;
    void mapExtraFields(XmlObjectMappingContext &context) override;

private:
    OwningGuardedPointer<MaskLayoutItemData> m_item;
};

#endif // WYSIDATACOMMON_H
