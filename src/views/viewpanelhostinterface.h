#ifndef VIEWPANELHOSTINTERFACE_H
#define VIEWPANELHOSTINTERFACE_H

struct ViewPanelContext;

// A view panel as the widgets it opens see it (its collection widget and group explorer):
// the record it shares with its views, and the group explorer. Implemented by ViewPanel.
class ViewPanelHostInterface
{
public:
    virtual ~ViewPanelHostInterface() = default;

    virtual ViewPanelContext *context() = 0;
    virtual void onExplodeGroupedView() = 0;
};

#endif // VIEWPANELHOSTINTERFACE_H
