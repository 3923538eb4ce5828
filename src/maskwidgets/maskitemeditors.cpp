// The editors of the item types, registered by item class name before main() runs.
#include "maskitemeditors.h"

#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "decoitemwidget.h"
#include "fieldcheckwidget.h"
#include "fieldcotationwidget.h"
#include "fielddatewidget.h"
#include "fieldeanwidget.h"
#include "fieldframe.h"
#include "fieldimagewidget.h"
#include "fieldnumberwidget.h"
#include "fieldrankwidget.h"
#include "fieldstringwidget.h"
#include "fieldtabwidget.h"
#include "loanitemmultieditionwidget.h"
#include "loanitemwidget.h"
#include "maskfieldquery.h"
#include "maskitemeditorregistry.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "opencollectioninterface.h"

void MaskItemEditors::setUpCardWidget(CommonFieldWidget *widget, MaskLayoutItemData *item,
                                      OpenCollectionInterface *proxy, bool withLabel)
{
    widget->setGuiProxy(proxy);
    widget->setFieldCode(item->fieldCode());
    // The label is the only step that is optional; unlabelledCardWidget leaves it out.
    if (withLabel)
        widget->setLabel(item->fieldLabel().displayText());
    // The widget's margin is read during this call, so it has to be set before; a later setMargin
    // does not move the widget.
    widget->applyItemGeometry(item->itemRect());
}

// Position and size are rounded separately, so the width does not depend on where the rectangle
// lies: x 10.4 and width 20.4 give 10 and 20, although the exact right edge, 30.8, would round to
// 31.
QRect MaskItemEditors::rounded(const QRectF &rect)
{
    return QRect(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height()));
}

QRectF MaskItemEditors::frameInnerArea(const QRect &rect, ItemRendererContext *context)
{
    // Only the geometry is taken from the frame, so it is laid out with an empty caption and never
    // painted.
    FieldFrame frame(QString(), rect, context);
    frame.layout();
    return frame.innerArea;
}

QRect MaskItemEditors::lineIn(const QRectF &area)
{
    // An area at y 10 with height 45 gives a line of 25 around the centre 32.5, so its top is 20.
    // An area 18 high is filled completely.
    const qreal height = qMin<qreal>(area.height(), 25);
    return rounded(QRectF(area.x(), area.center().y() - height / 2, area.width(), height));
}

MaskLayoutItemData *MaskItemEditors::setUpMultiEditWidget(CommonFieldWidget *widget, const MaskLayoutItemData *item,
                                                          OpenCollectionInterface *proxy)
{
    widget->setGuiProxy(proxy);
    widget->setFieldCode(item->fieldCode());
    // The widget works on its own copy, so later changes to it leave the given item alone, and the
    // given item may be destroyed once this function returns. The cast gives null if the clone is
    // not a MaskLayoutItemData, so callers check the result before using it.
    auto *copy = qobject_cast<MaskLayoutItemData *>(item->clone());
    widget->setItemData(copy);
    return copy;
}

namespace
{

using namespace MaskItemEditors;

// Adapts a widget class to the card factory signature, so that one template serves each type that
// needs only the shared steps. The collection widget argument is not used.
template <class Widget>
MaskLayoutItemWidget *cardWidget(MaskLayoutItemData *item, QWidget *parent, OpenCollectionInterface *proxy,
                                 CardCollectionWidgetInterface *)
{
    auto *widget = new Widget(parent);
    setUpCardWidget(widget, item, proxy);
    return widget;
}

// Widgets without a caption of their own: the decoration and the picture.
template <class Widget>
MaskLayoutItemWidget *unlabelledCardWidget(MaskLayoutItemData *item, QWidget *parent, OpenCollectionInterface *proxy,
                                           CardCollectionWidgetInterface *)
{
    auto *widget = new Widget(parent);
    setUpCardWidget(widget, item, proxy, false);
    return widget;
}

// The query is ignored: these types get the same editor for several records and for a filter. A
// type that must tell the two apart needs a factory of its own, as the text and loan items have.
template <class Widget>
MaskLayoutItemWidget *multiEditWidget(MaskLayoutItemData *item, QWidget *parent, OpenCollectionInterface *proxy,
                                      const MaskFieldQuery *)
{
    auto *widget = new Widget(parent);
    setUpMultiEditWidget(widget, item, proxy);
    return widget;
}

// In the filter editor a text condition needs a value.
MaskLayoutItemWidget *stringMultiEditWidget(MaskLayoutItemData *item, QWidget *parent, OpenCollectionInterface *proxy,
                                            const MaskFieldQuery *query)
{
    auto *widget = new FieldStringWidget(parent);
    MaskLayoutItemData *copy = setUpMultiEditWidget(widget, item, proxy);
    // The flag is set on the widget's copy, so the item in the card's layout keeps its own
    // setting. Without a query, or in another mode, the copied setting stands.
    if (copy && query && query->mode == MaskFieldQuery::FilterMode)
        copy->setMandatory(true);
    return widget;
}

// The loan box keeps no field code of its own: it writes the four loan columns.
MaskLayoutItemWidget *loanWidget(MaskLayoutItemData *item, QWidget *parent, OpenCollectionInterface *proxy,
                                 CardCollectionWidgetInterface *)
{
    auto *widget = new LoanItemWidget(parent);
    widget->setGuiProxy(proxy);
    widget->setLabel(item->fieldLabel().displayText());
    widget->applyItemGeometry(item->itemRect());
    return widget;
}

// The filter editor asks for one loan column at a time: a borrower is a text, the dates are
// dates; the loan state needs no value. The multiple-record editor gets the whole loan.
MaskLayoutItemWidget *loanMultiEditWidget(MaskLayoutItemData *item, QWidget *parent, OpenCollectionInterface *proxy,
                                          const MaskFieldQuery *query)
{
    // A null result means that there is no editor for this request, so callers have to expect it;
    // without a query the mode and the column are unknown.
    if (!query)
        return nullptr;
    if (query->mode == MaskFieldQuery::MultiEditMode) {
        auto *widget = new LoanItemMultiEditionWidget(parent);
        setUpMultiEditWidget(widget, item, proxy);
        return widget;
    }
    if (query->mode != MaskFieldQuery::FilterMode)
        return nullptr;
    const QString column = query->columnName;
    if (column == MaskLayoutLoanItemData::loanBorrowerColumn()) {
        // No mask item describes a single loan column, so one is built here on the stack. It may
        // go out of scope at the end of the block because setUpMultiEditWidget gives the widget a
        // clone.
        MaskLayoutFieldStringData borrower;
        borrower.setFieldCode(column);
        borrower.setFieldType(MaskLayoutFieldStringData::NormalText);
        borrower.setAutoCompletion(true);
        borrower.setMandatory(true);
        QStringList sources;
        DBTableFactory *tables = proxy ? proxy->tableFactory() : nullptr;
        for (const QString &table : query->tables) {
            // Without a proxy or a table factory no definition is found and the source list stays
            // empty. Tables that lack the column are left out: if only the first of two tables has
            // it, the list holds one "table/column" entry.
            const DBTableData *definition = tables ? tables->table(table) : nullptr;
            if (definition && definition->hasField(column))
                sources.append(table + QLatin1Char('/') + column);
        }
        // Everything set on the local item has to come before setUpMultiEditWidget, since the
        // clone made there does not follow later changes.
        borrower.setCustomAutoCompletionCodes(sources);
        auto *widget = new FieldStringWidget(parent);
        setUpMultiEditWidget(widget, &borrower, proxy);
        return widget;
    }
    if (column == MaskLayoutLoanItemData::loanDateStartColumn() ||
        column == MaskLayoutLoanItemData::loanDateEndColumn()) {
        // The dates follow the same pattern as the borrower, a temporary item that is cloned into
        // the widget, but are not made mandatory here.
        MaskLayoutFieldDateData date;
        date.setFieldCode(column);
        auto *widget = new FieldDateWidget(parent);
        setUpMultiEditWidget(widget, &date, proxy);
        return widget;
    }
    return nullptr;
}

} // namespace

// The first factory builds the editor on the card, the second the one for the multiple-record and
// filter editors. The decoration, check, image and tab types pass nullptr as the second and so
// offer none there.
MASK_ITEM_EDITORS_REGISTER(MaskLayoutItemDecoData, unlabelledCardWidget<DecoItemWidget>, nullptr)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutFieldCheckData, cardWidget<FieldCheckWidget>, nullptr)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutFieldRankData, cardWidget<FieldRankWidget>, multiEditWidget<FieldRankWidget>)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutFieldNumberData, cardWidget<FieldNumberWidget>, multiEditWidget<FieldNumberWidget>)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutFieldEANData, cardWidget<FieldEANWidget>, multiEditWidget<FieldEANWidget>)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutFieldDateData, cardWidget<FieldDateWidget>, multiEditWidget<FieldDateWidget>)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutFieldStringData, cardWidget<FieldStringWidget>, stringMultiEditWidget)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutFieldCotationData, cardWidget<FieldCotationWidget>,
                           multiEditWidget<FieldCotationWidget>)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutFieldImageData, unlabelledCardWidget<FieldImageWidget>, nullptr)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutTabItemData, unlabelledCardWidget<FieldTabWidget>, nullptr)
MASK_ITEM_EDITORS_REGISTER(MaskLayoutLoanItemData, loanWidget, loanMultiEditWidget)
