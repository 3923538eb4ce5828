#ifndef MASKREADABILITY_H
#define MASKREADABILITY_H

#include "fieldframe.h"
#include "itemrenderercontext.h"
#include "masklayoutdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdata.h"

#include <QFontMetrics>
#include <QStringList>

namespace TestSupport {

// The mask's captioned text fields whose frame, drawn with the mask's theme, leaves less than
// one line of the value font for what the user types: "code (inner height < line height)".
inline QStringList crampedFields(const MaskLayoutData &mask)
{
    ItemRendererContext context;
    context.theme.copyFrom(&mask.theme());
    const int line = QFontMetrics(context.theme.valueFont()).height();
    QStringList cramped;
    for (const MaskLayoutItemData *item : mask.items()) {
        const bool captioned = qobject_cast<const MaskLayoutFieldStringData *>(item) ||
                               qobject_cast<const MaskLayoutFieldNumberData *>(item) ||
                               qobject_cast<const MaskLayoutFieldDateData *>(item) ||
                               qobject_cast<const MaskLayoutFieldEANData *>(item) ||
                               qobject_cast<const MaskLayoutFieldCotationData *>(item);
        if (!captioned)
            continue;
        FieldFrame frame(item->fieldLabel().displayText(), item->itemRect(), &context);
        frame.layout();
        if (frame.innerArea.height() < line)
            cramped << QStringLiteral("%1 (%2 < %3)").arg(item->fieldCode()).arg(frame.innerArea.height()).arg(line);
    }
    return cramped;
}

} // namespace TestSupport

#endif // MASKREADABILITY_H
