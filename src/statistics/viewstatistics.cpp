#include "viewstatistics.h"

#include "componentpagedata.h"
#include "componentpagedataset.h"
#include "controllersignals.h"
#include "dialogseam.h"
#include "globalviewpanel.h"
#include "masklayoutfactory.h"
#include "panelcontrollerinterface.h"
#include "repartitiondiagrampropertydialog.h"
#include "statcompdata.h"
#include "statcontentwidget.h"
#include "statcountercompdata.h"
#include "statcountercontentwidget.h"
#include "stylizedbutton.h"
#include "tarviskutils.h"
#include "viewcontrollerinterface.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{

// Wide enough for the default line's label beside its result.
const QSize counterSize(440, 220);
const QSize distributionSize(600, 300);
const int pageMargin = 12;
// Narrower than this, a distribution's table and diagram no longer both fit.
const int minimumFittedWidth = 420;
const int titleHeight = 30;

// The ground under the components.
class StatisticsCanvas : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, TarviskUtils::panelBackgroundColor());
        fill.setColorAt(1, QColor(214, 219, 230));
        painter.fillRect(rect(), fill);
    }
};

} // namespace

// The view panel makes the page with the controller as its views see it; the page and its
// dialogs ask the same controller as the panel does.
ViewStatistics::ViewStatistics(QWidget *parent, ViewControllerInterface *controller)
    : QWidget(parent), m_guiProxy(dynamic_cast<PanelControllerInterface *>(controller))
{
    setObjectName(QStringLiteral("ViewStatistics"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_designerBar = new QWidget(this);
    m_designerBar->setObjectName(QStringLiteral("statistics_designer_bar"));
    auto *bar = new QHBoxLayout(m_designerBar);
    bar->setContentsMargins(pageMargin, 6, pageMargin, 6);
    m_addCounter = new StylizedButton(m_designerBar);
    m_addCounter->setObjectName(QStringLiteral("bt_add_counter_component"));
    m_addCounter->loadTheme(QStringLiteral(":/StylizedButton"));
    m_addCounter->setAdjustToContents(true);
    m_addDistribution = new StylizedButton(m_designerBar);
    m_addDistribution->setObjectName(QStringLiteral("bt_add_distribution_component"));
    m_addDistribution->loadTheme(QStringLiteral(":/StylizedButton"));
    m_addDistribution->setAdjustToContents(true);
    retranslate();
    bar->addWidget(m_addCounter);
    bar->addWidget(m_addDistribution);
    bar->addStretch();
    layout->addWidget(m_designerBar);
    connect(m_addCounter, &StylizedButton::clicked, this, &ViewStatistics::addCounterComponent);
    connect(m_addDistribution, &StylizedButton::clicked, this, &ViewStatistics::addDistributionComponent);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_canvas = new StatisticsCanvas;
    m_canvas->setObjectName(QStringLiteral("statistics_canvas"));
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);

    if (m_guiProxy) {
        if (auto *signals_ = qobject_cast<ControllerSignals *>(m_guiProxy->signalSource()))
            connect(signals_, &ControllerSignals::designerModeChanged, this, &ViewStatistics::onDesignerModeChanged);
    }
    m_designerBar->setVisible(isDesignerMode());
}

ViewStatistics::~ViewStatistics()
{
    clearComponents();
}

void ViewStatistics::retranslate()
{
    m_addCounter->setText(tr("Add counters"));
    m_addCounter->setToolTip(tr("Add a component that counts records"));
    m_addDistribution->setText(tr("Add a distribution"));
    m_addDistribution->setToolTip(tr("Add a component that shows how the values of a field are spread"));
}

void ViewStatistics::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ViewStatistics::installPageCreator()
{
    GlobalViewPanel::setStatisticsPageCreator(
        [](QWidget *parent, ViewControllerInterface *controller) { return new ViewStatistics(parent, controller); });
}

bool ViewStatistics::isDesignerMode() const
{
    return m_guiProxy && m_guiProxy->isDesignerModeEnabled();
}

ComponentPageData *ViewStatistics::currentPage() const
{
    const QList<ComponentPageData *> pages = m_set ? m_set->pages() : QList<ComponentPageData *>();
    if (pages.isEmpty())
        return nullptr;
    return pages.value(m_set->currentPage, pages.first());
}

void ViewStatistics::setComponentPageDataSet(ComponentPageDataSet *set)
{
    commit();
    clearComponents();
    m_set = set;
    if (!set)
        return;
    if (set->pages().isEmpty()) {
        auto *page = new ComponentPageData;
        auto *counters = new StatCounterCompData;
        counters->title.setText(tr("Counters"));
        MaskLayoutFactory *masks = m_guiProxy ? m_guiProxy->maskFactory() : nullptr;
        counters->addDefaultLine(masks ? masks->maskNames() : QStringList());
        counters->rect = QRect(QPoint(pageMargin, pageMargin), counterSize);
        page->appendComponent(counters);
        set->appendPage(page);
    }
    for (DynComponentData *data : currentPage()->components())
        createComponentWidget(data);
    updateCanvasSize();
}

DynComponentWidget *ViewStatistics::createComponentWidget(DynComponentData *data)
{
    DynComponentWidget *component = nullptr;
    if (qobject_cast<StatCounterCompData *>(data)) {
        component = new StatCounterContentWidget(m_canvas, m_guiProxy);
    } else if (qobject_cast<StatCompData *>(data)) {
        auto *distribution =
            new StatContentWidget(m_canvas, m_guiProxy, m_guiProxy ? m_guiProxy->signalSource() : nullptr);
        if (m_set)
            distribution->setColors(m_set->palette().colorList());
        component = distribution;
    }
    if (!component)
        return nullptr;
    component->loadData(data);
    component->setDesignerMode(isDesignerMode());
    connect(component, &DynComponentWidget::removeRequested, this, &ViewStatistics::removeComponent);
    connect(component, &DynComponentWidget::modified, this, [this, component] {
        component->saveData();
        updateCanvasSize();
    });
    component->show();
    m_components.append(component);
    return component;
}

void ViewStatistics::clearComponents()
{
    // Each component stops and awaits its own counts.
    qDeleteAll(m_components);
    m_components.clear();
}

void ViewStatistics::commit()
{
    for (DynComponentWidget *component : qAsConst(m_components))
        component->saveData();
}

void ViewStatistics::addComponent(DynComponentData *data, const QSize &size)
{
    ComponentPageData *page = currentPage();
    if (!page) {
        delete data;
        return;
    }
    int bottom = 0;
    for (DynComponentWidget *component : qAsConst(m_components))
        bottom = qMax(bottom, component->geometry().bottom() + 1);
    // A new component fits the page's width when it can, so that nothing of it is cut off.
    // The page is likely to grow a vertical scroll bar with it.
    const QScrollBar *vertical = m_scroll->verticalScrollBar();
    const int room =
        m_scroll->viewport()->width() - 2 * pageMargin - (vertical->isVisible() ? 0 : vertical->sizeHint().width());
    const QSize fitted(qBound(minimumFittedWidth, room, size.width()), size.height());
    data->rect = QRect(QPoint(pageMargin, bottom + pageMargin), fitted);
    page->appendComponent(data);
    DynComponentWidget *component = createComponentWidget(data);
    updateCanvasSize();
    // Down to its title, never sideways: the page's left edge and the components above stay
    // in view as far as the page's height allows.
    if (component)
        m_scroll->ensureVisible(0, component->y() + titleHeight, 0, pageMargin);
}

void ViewStatistics::addCounterComponent()
{
    if (!isDesignerMode() || !m_set)
        return;
    auto *counters = new StatCounterCompData;
    counters->title.setText(tr("Counters"));
    MaskLayoutFactory *masks = m_guiProxy ? m_guiProxy->maskFactory() : nullptr;
    counters->addDefaultLine(masks ? masks->maskNames() : QStringList());
    addComponent(counters, counterSize);
}

void ViewStatistics::addDistributionComponent()
{
    if (!isDesignerMode() || !m_set)
        return;
    auto *distribution = new StatCompData;
    distribution->title.setText(tr("Distribution"));
    // It counts at once what its settings show chosen, not nothing until they are confirmed.
    RepartitionDiagramPropertyDialog::presetField(m_guiProxy, distribution);
    addComponent(distribution, distributionSize);
}

void ViewStatistics::removeComponent(DynComponentWidget *component)
{
    if (!component || !m_components.contains(component) || !isDesignerMode())
        return;
    if (DialogSeam::question(this, QString(), tr("Do you want to remove this component from the page ?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    DynComponentData *data = component->componentData();
    m_components.removeAll(component);
    component->hide();
    component->deleteLater();
    if (ComponentPageData *page = currentPage())
        page->removeComponent(data);
    updateCanvasSize();
}

void ViewStatistics::onDesignerModeChanged(bool designer)
{
    m_designerBar->setVisible(designer);
    for (DynComponentWidget *component : qAsConst(m_components))
        component->setDesignerMode(designer);
}

void ViewStatistics::updateCanvasSize()
{
    QRect used;
    for (DynComponentWidget *component : qAsConst(m_components))
        used |= component->geometry();
    m_canvas->setMinimumSize(used.right() + 1 + pageMargin, used.bottom() + 1 + pageMargin);
}
