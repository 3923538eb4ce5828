/*
 * Holds the record views and the statistics page in one layout, both hidden until setCurrentView()
 * shows one and hides the other. The switch updates the status bar, announces the mode and, for
 * the record views, sends the view request. commit() stores both pages, whichever is shown.
 */
#include "globalviewpanel.h"

#include "actiontoolbarinterface.h"
#include "collectionwidget.h"
#include "dbsearchcontext.h"
#include "mainwindowinterface.h"
#include "mainwindowstatusbarinterface.h"
#include "viewcontrollerinterface.h"
#include "viewpanel.h"
#include "viewstatisticsinterface.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace
{

// What stands for the statistics page where the program installs none (the views' own tests).
class BlankStatisticsPage : public QWidget, public ViewStatisticsInterface
{
public:
    explicit BlankStatisticsPage(QWidget *parent) : QWidget(parent) {}
    QWidget *widget() override { return this; }
    void setComponentPageDataSet(ComponentPageDataSet *) override {}
    void commit() override {}
};

// A static inside the function exists from its first use, so a creator can be installed before
// there is a panel. Panels already built keep the page they have.
GlobalViewPanel::StatisticsPageCreator &statisticsPageCreator()
{
    static GlobalViewPanel::StatisticsPageCreator creator = [](QWidget *parent, ViewControllerInterface *) {
        return new BlankStatisticsPage(parent);
    };
    return creator;
}

} // namespace

GlobalViewPanel::GlobalViewPanel(QWidget *parent, ViewControllerInterface *guiProxy)
    : QWidget(parent, Qt::WindowFlags()), m_guiProxy(guiProxy)
{
    if (!layout()) {
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    m_viewPanel = new ViewPanel(this, guiProxy);
    m_viewPanel->hide();
    layout()->addWidget(m_viewPanel);
    m_statisticsPage = statisticsPageCreator()(this, guiProxy);
    m_statisticsPage->widget()->hide();
    layout()->addWidget(m_statisticsPage->widget());
}

GlobalViewPanel::~GlobalViewPanel() = default;

void GlobalViewPanel::setStatisticsPageCreator(const StatisticsPageCreator &creator)
{
    statisticsPageCreator() = creator;
}

void GlobalViewPanel::setCurrentView(int mode, bool force)
{
    MainWindowInterface *window = m_guiProxy ? m_guiProxy->mainWindow() : nullptr;
    ActionToolBarInterface *toolBar = window ? window->actionToolBar() : nullptr;
    // Emptied on each switch, so the title set below does not outlast its request.
    if (toolBar)
        toolBar->setTitle(QString());
    if (mode == 0) {
        m_viewPanel->show();
        m_statisticsPage->widget()->hide();
        m_viewPanel->collectionWidget()->updateStatusBar(false);
    } else if (mode == 1) {
        m_viewPanel->hide();
        m_statisticsPage->widget()->show();
        m_statisticsPage->setComponentPageDataSet(
            m_guiProxy ? m_guiProxy->componentPageDataSet(QStringLiteral("$default")) : nullptr);
        if (MainWindowStatusBarInterface *statusBar = window ? window->mainStatusBar() : nullptr)
            statusBar->clear();
    }
    // Stored before the signal, so that a slot asking mode() gets the new one.
    m_mode = mode;
    emit viewChanged(mode);
    // The statistics page got its data set above and needs no view request.
    if (mode != 0 || !m_guiProxy)
        return;
    // Sent first, because the search context read next is to be the one of this request.
    m_guiProxy->sendViewRequest(force, QString());
    const DBSearchContext *request = m_guiProxy->currentSearchContext();
    if (toolBar && request && joinGuiIds(request->elements()) == QLatin1String("$web_import"))
        toolBar->setTitle(QCoreApplication::translate("GUI_actionFilter", "Latest items added on collection"));
}

void GlobalViewPanel::commit()
{
    m_viewPanel->saveViewsState();
    m_statisticsPage->commit();
}
