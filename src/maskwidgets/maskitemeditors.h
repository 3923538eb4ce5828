#ifndef MASKITEMEDITORS_H
#define MASKITEMEDITORS_H

#include <QRect>
#include <QRectF>

class CommonFieldWidget;
class OpenCollectionInterface;
class ItemRendererContext;
class MaskLayoutItemData;

// The steps every item's widget factory shares.
namespace MaskItemEditors
{

// The card's editor: the proxy, the field code, the label (interface language, falling back
// to the default one) and the item's rectangle.
void setUpCardWidget(CommonFieldWidget *widget, MaskLayoutItemData *item, OpenCollectionInterface *proxy,
                     bool withLabel = true);
// A multiple-record or filter editor: the proxy, the field code and a clone of the item; the
// host places it. Returns the clone (owned by the widget).
MaskLayoutItemData *setUpMultiEditWidget(CommonFieldWidget *widget, const MaskLayoutItemData *item,
                                         OpenCollectionInterface *proxy);

// Each of x, y, width and height rounded to the nearest integer.
QRect rounded(const QRectF &rect);
// The inner area of a field frame laid out on the rectangle.
QRectF frameInnerArea(const QRect &rect, ItemRendererContext *context);
// A line editor in an area: its full width, at most 25 pixels high, centred vertically.
QRect lineIn(const QRectF &area);

} // namespace MaskItemEditors

#endif // MASKITEMEDITORS_H
