#ifndef DBFILTERINGWIDGETINTERFACE_H
#define DBFILTERINGWIDGETINTERFACE_H

class DBFilterData;
class PanelControllerInterface;

// The filter editor that the saved-filter dialog embeds. Implemented by the statistics'
// DBFilteringWidget.
class DBFilteringWidgetInterface
{
public:
    virtual ~DBFilteringWidgetInterface() = default;

    // Edits a copy of the target; the target is written only by filterData().
    virtual void setFilterData(PanelControllerInterface *proxy, DBFilterData *target) = 0;
    // False, with the first invalid value marked and focused, when a condition is invalid;
    // otherwise writes the edited tables and conditions into the target.
    virtual bool filterData() = 0;
};

#endif // DBFILTERINGWIDGETINTERFACE_H
