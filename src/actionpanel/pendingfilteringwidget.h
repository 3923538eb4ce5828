#ifndef PENDINGFILTERINGWIDGET_H
#define PENDINGFILTERINGWIDGET_H

#include "dbfilteringwidgetinterface.h"

#include <QLabel>

// Stands for the filter editor until the statistics bring it: it says so, and the filter
// passes through unchanged.
class PendingFilteringWidget : public QLabel, public DBFilteringWidgetInterface
{
    Q_OBJECT
public:
    explicit PendingFilteringWidget(QWidget *parent = nullptr);

    void setFilterData(PanelControllerInterface *proxy, DBFilterData *target) override;
    bool filterData() override { return true; }
};

#endif // PENDINGFILTERINGWIDGET_H
