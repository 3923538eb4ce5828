#ifndef VIEWWIDGETCONTEXT_H
#define VIEWWIDGETCONTEXT_H

#include <QImage>
#include <QMap>
#include <QString>

class ViewDisplayData;
class ViewDisplayDataSet;
class ViewSplitterDisplayData;
struct ViewPanelContext;

// The record each view widget keeps a copy of: which saved view it shows and the panel it
// belongs to.
struct ViewWidgetContext {
    // The result column the view groups by; -1 when it does not group.
    int groupedColumn = -1;
    // The column the view sorts by; -1: the grouped column.
    int mainSortColumn = -1;
    ViewSplitterDisplayData *splitterData = nullptr;
    ViewDisplayDataSet *viewDisplayDataSet = nullptr;
    ViewDisplayData *viewDisplayData = nullptr;
    ViewPanelContext *panelContext = nullptr;
    // The collection widget's shared pictures ("default", "default_cf" and resized copies).
    QMap<QString, QImage> *imageMap = nullptr;
};

#endif // VIEWWIDGETCONTEXT_H
