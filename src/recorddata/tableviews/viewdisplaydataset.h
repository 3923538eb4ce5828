#ifndef VIEWDISPLAYDATASET_H
#define VIEWDISPLAYDATASET_H

#include "xmlobjectmapping.h"
#include "xmlobjectmappinglist.h"

#include <QList>

class GuiLocalizationContext;
class ViewDisplayData;

// One pane of a view panel's splitter: the views the user switches between there, the one
// shown (per user, kept in the registry rather than in "interface.xml") and whether the
// pane groups its items by category.
class ViewDisplayDataSet : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit ViewDisplayDataSet(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    // Items of other classes in the list are skipped by every operation.
    QList<ViewDisplayData *> viewDisplayDatas() const;
    // The first view of the type; with create, a new one appended when there is none.
    ViewDisplayData *viewDisplayData(int type, bool create = false);
    QList<ViewDisplayData *> viewDisplayDatasOfType(int type) const;
    bool hasViewOfType(int type) const;
    int indexOfViewOfType(int type) const;
    void removeViewDisplayData(int type);
    // Cover flows first, then thumbnail grids and other views, then tables; views of one
    // type keep their order.
    void sortViews();
    void clearViews();

    // -1 when none was chosen; not clamped here (the panel clamps it).
    int currentViewIndex() const { return m_currentViewIndex; }
    void setCurrentViewIndex(int index) { m_currentViewIndex = index; }
    bool isGrouped() const { return is_grouped; }
    void setGrouped(bool grouped) { is_grouped = grouped; }

    void mapRegistry(GuiLocalizationContext *context);

    // Owned items; read through viewDisplayDatas(), which skips items of other classes.
    XmlObjectMappingList views;
    bool is_grouped;

private:
    int m_currentViewIndex;
};

#endif // VIEWDISPLAYDATASET_H
