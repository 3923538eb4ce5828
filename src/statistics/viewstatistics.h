#ifndef VIEWSTATISTICS_H
#define VIEWSTATISTICS_H

#include "componentpagedataset.h"
#include "viewstatisticsinterface.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ComponentPageData;
class DynComponentData;
class DynComponentWidget;
class PanelControllerInterface;
class QScrollArea;
class StylizedButton;
class ViewControllerInterface;

// The statistics page: the current page of a page set, each of its components at its place. A
// set without pages gets one, with a counter component counting the collection's records. In
// designer mode components are added, removed, moved and resized; the page's record follows
// each change, and commit() stores every component's state.
class ViewStatistics : public QWidget, public ViewStatisticsInterface
{
    Q_OBJECT
public:
    ViewStatistics(QWidget *parent, ViewControllerInterface *controller);
    ~ViewStatistics() override;

    // Makes the global view panel show this page; the controller calls it.
    static void installPageCreator();

    QWidget *widget() override { return this; }
    void setComponentPageDataSet(ComponentPageDataSet *set) override;
    void commit() override;

    ComponentPageDataSet *componentPageDataSet() const { return m_set; }
    ComponentPageData *currentPage() const;
    QList<DynComponentWidget *> components() const { return m_components; }
    StylizedButton *addCounterButton() const { return m_addCounter; }
    StylizedButton *addDistributionButton() const { return m_addDistribution; }

public slots:
    void addCounterComponent();
    void addDistributionComponent();
    // Asks first; designer mode only.
    void removeComponent(DynComponentWidget *component);
    void onDesignerModeChanged(bool designer);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    DynComponentWidget *createComponentWidget(DynComponentData *data);
    void clearComponents();
    void addComponent(DynComponentData *data, const QSize &size);
    // Room for every component and a margin.
    void updateCanvasSize();
    bool isDesignerMode() const;

    PanelControllerInterface *m_guiProxy;
    QPointer<ComponentPageDataSet> m_set;
    QWidget *m_designerBar;
    StylizedButton *m_addCounter;
    StylizedButton *m_addDistribution;
    QScrollArea *m_scroll;
    QWidget *m_canvas;
    QList<DynComponentWidget *> m_components;
};

#endif // VIEWSTATISTICS_H
