#ifndef VIEWSTATISTICSINTERFACE_H
#define VIEWSTATISTICSINTERFACE_H

class ComponentPageDataSet;
class QWidget;

// The statistics page of the collection window as the global view panel sees it.
// Implemented by ViewStatistics.
class ViewStatisticsInterface
{
public:
    virtual ~ViewStatisticsInterface() = default;

    virtual QWidget *widget() = 0;
    // Stores the pages shown into their set, then shows the given set (none for null).
    virtual void setComponentPageDataSet(ComponentPageDataSet *set) = 0;
    // Stores the shown pages into their set.
    virtual void commit() = 0;
};

#endif // VIEWSTATISTICSINTERFACE_H
