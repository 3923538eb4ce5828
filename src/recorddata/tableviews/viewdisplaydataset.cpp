/*
 * Manages the views of one pane as a list of generic mapping objects. Lookups go through
 * viewDisplayDatas(), which casts each item and drops the ones that are not views, while removal,
 * sorting and clearing work on the raw list. The current index is a plain number beside the list:
 * adding, removing or sorting views does not adjust it.
 */
#include "viewdisplaydataset.h"

#include "viewdisplaydata.h"
#include "xmlobjectmappingregistry.h"

#include <algorithm>

XML_OBJECT_MAPPING_REGISTER(ViewDisplayDataSet)

namespace
{
// An item that is no view counts as NoView and so gets the middle rank 1. For example, the types
// 2, 1, 0 have the ranks 2, 1, 0 and come out as 0, 1, 2.
int sortRank(const XmlObjectMapping *item)
{
    const auto *view = qobject_cast<const ViewDisplayData *>(item);
    const int type = view ? view->typeView() : ViewDisplayData::NoView;
    if (type == ViewDisplayData::CoverFlow)
        return 0;
    return type == ViewDisplayData::Table ? 2 : 1;
}
} // namespace

ViewDisplayDataSet::ViewDisplayDataSet(QObject *parent)
    : XmlObjectMapping(parent), is_grouped(false), m_currentViewIndex(-1)
{
}

void ViewDisplayDataSet::mapFields(XmlObjectMappingContext &context)
{
    mapList(context, QStringLiteral("views"), &views);
    mapBool(context, QStringLiteral("is_grouped"), &is_grouped);
}

QList<ViewDisplayData *> ViewDisplayDataSet::viewDisplayDatas() const
{
    QList<ViewDisplayData *> result;
    for (XmlObjectMapping *item : views.items) {
        if (auto *view = qobject_cast<ViewDisplayData *>(item))
            result.append(view);
    }
    return result;
}

ViewDisplayData *ViewDisplayDataSet::viewDisplayData(int type, bool create)
{
    for (ViewDisplayData *view : viewDisplayDatas()) {
        if (view->typeView() == type)
            return view;
    }
    if (!create)
        return nullptr;
    // A new view goes to the end of the list, not to its sorted place; a caller that needs the
    // order of sortViews() has to call it afterwards.
    auto *view = new ViewDisplayData;
    view->setParent(this);
    view->setTypeView(type);
    views.append(view);
    return view;
}

QList<ViewDisplayData *> ViewDisplayDataSet::viewDisplayDatasOfType(int type) const
{
    QList<ViewDisplayData *> result;
    for (ViewDisplayData *view : viewDisplayDatas()) {
        if (view->typeView() == type)
            result.append(view);
    }
    return result;
}

bool ViewDisplayDataSet::hasViewOfType(int type) const
{
    return indexOfViewOfType(type) >= 0;
}

// The result counts views only. With an item of another class at raw position 0 and a table at 1,
// the answer is 0, so it fits viewDisplayDatas() and not views.items.
int ViewDisplayDataSet::indexOfViewOfType(int type) const
{
    const QList<ViewDisplayData *> datas = viewDisplayDatas();
    for (int i = 0; i < datas.size(); ++i) {
        if (datas.at(i)->typeView() == type)
            return i;
    }
    return -1;
}

void ViewDisplayDataSet::removeViewDisplayData(int type)
{
    // The walk uses the raw list because removeAt() needs the raw position. Only the first view of
    // the type goes; further ones stay.
    for (int i = 0; i < views.items.size(); ++i) {
        auto *view = qobject_cast<ViewDisplayData *>(views.items.at(i));
        if (view && view->typeView() == type) {
            // The item leaves the list before it is deleted, so the list does not keep a dangling
            // pointer.
            views.items.removeAt(i);
            delete view;
            return;
        }
    }
}

void ViewDisplayDataSet::sortViews()
{
    // A rank, not a pairwise rule: views of one type compare equal, so the sort is sound.
    std::stable_sort(views.items.begin(), views.items.end(),
                     [](const XmlObjectMapping *a, const XmlObjectMapping *b) { return sortRank(a) < sortRank(b); });
}

void ViewDisplayDataSet::clearViews()
{
    // The list's own autoDelete setting is remembered and put back, so it is forced on only while
    // this clear runs.
    const bool owned = views.autoDelete();
    views.setAutoDelete(true);
    views.clear();
    views.setAutoDelete(owned);
}

void ViewDisplayDataSet::mapRegistry(GuiLocalizationContext *context)
{
    for (ViewDisplayData *view : viewDisplayDatas())
        view->mapRegistry(context);
}
