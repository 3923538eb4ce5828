/*
 * Reduces a view's context to the two values image requests are compared by; a null context or
 * null display data is accepted.
 */
#include "viewimagekey.h"

#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewwidgetcontext.h"

ViewImageKey::ViewImageKey(const ViewWidgetContext *context)
    : m_context(context)
    , m_viewType(context && context->viewDisplayData ? context->viewDisplayData->typeView() : -1)
    , m_grouped(context && context->viewDisplayDataSet && context->viewDisplayDataSet->isGrouped() &&
                context->groupedColumn != -1)
{
}
