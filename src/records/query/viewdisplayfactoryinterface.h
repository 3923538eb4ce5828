#ifndef VIEWDISPLAYFACTORYINTERFACE_H
#define VIEWDISPLAYFACTORYINTERFACE_H

class DBSearchContext;
class ViewSplitterDisplayData;

// The collection's saved view states, one per combination of selected panel elements, as
// the view statements read them. Implemented by ViewDisplayFactory.
class ViewDisplayFactoryInterface
{
public:
    virtual ~ViewDisplayFactoryInterface() = default;

    // The saved view state of the request's element set (its joinGuiIds key), created with
    // defaults and stored when missing; owned by the factory.
    virtual ViewSplitterDisplayData *viewSplitterDisplayDataForRequest(const DBSearchContext &request) = 0;
};

#endif // VIEWDISPLAYFACTORYINTERFACE_H
