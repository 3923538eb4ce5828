#ifndef MASKDESIGNERMIME_H
#define MASKDESIGNERMIME_H

#include <QString>

// The one MIME type a drag from the designer's field list carries: the design key of the field,
// encoded in UTF-8. The list starts such drags and the pages take them.
namespace MaskDesignerMime {
QString fieldKeyFormat();
}

#endif // MASKDESIGNERMIME_H
