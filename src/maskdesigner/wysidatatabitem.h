#ifndef WYSIDATATABITEM_H
#define WYSIDATATABITEM_H

#include "wysidatacommon.h"

// The data record of a tab item on a designer page: its controller edits the tabs on the page.
class WysiDataTabItem : public WysiDataCommon
{
    Q_OBJECT
public:
    WysiDataTabItem();

    WysiwygModuleGeneric *createModule() override;
};

#endif // WYSIDATATABITEM_H
