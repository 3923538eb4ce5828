#include "maskdesignermime.h"

QString MaskDesignerMime::fieldKeyFormat()
{
    return QStringLiteral("mime_mask_item/name");
}
