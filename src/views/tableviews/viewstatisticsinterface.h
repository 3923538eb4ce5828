#ifndef VIEWSTATISTICSINTERFACE_H
#define VIEWSTATISTICSINTERFACE_H

#include <QString>

class QWidget;

// The statistics page of the collection window as the global view panel sees it.
// Implemented by ViewStatistics.
class ViewStatisticsInterface
{
public:
    virtual ~ViewStatisticsInterface() = default;

    virtual QWidget *widget() = 0;
    // Shows the collection's statistics pages stored under the key.
    virtual void setComponentPageDataSet(const QString &key) = 0;
    // Stores the shown pages into their set.
    virtual void commit() = 0;
};

#endif // VIEWSTATISTICSINTERFACE_H
