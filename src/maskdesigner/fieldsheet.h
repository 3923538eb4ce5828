#ifndef INSPECTORFIELDSHEET_H
#define INSPECTORFIELDSHEET_H

#include "wysidatacommon.h"
#include "wysimodulecommon.h"
#include "wysiwygsheet.h"

// The base of the field sheets: each takes a single selected component and asks for 445 pixels.
class InspectorFieldSheet : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorFieldSheet(QWidget *parent = nullptr);

    bool supportsMultipleSelection() const override;
    int preferredHeight() const override;

    // The mask item a designer sheet binds (the decoration's too): the working copy's item when
    // the module is a page component's and the item is of the sheet's type; null otherwise.
    template <class Item> static Item *boundItem(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
    {
        auto *record = qobject_cast<WysiDataCommon *>(workingCopy);
        if (!record || !qobject_cast<WysiModuleCommon *>(module))
            return nullptr;
        return qobject_cast<Item *>(record->itemData());
    }
};

#endif // INSPECTORFIELDSHEET_H
