#ifndef GLOBALVIEWPANEL_H
#define GLOBALVIEWPANEL_H

#include <QWidget>

#include <functional>

class ViewControllerInterface;
class ViewPanel;
class ViewStatisticsInterface;

// The central area of an open collection: the record views of the selected panel elements
// (mode 0) or the collection's statistics page (mode 1), one at a time.
class GlobalViewPanel : public QWidget
{
    Q_OBJECT
public:
    using StatisticsPageCreator = std::function<ViewStatisticsInterface *(QWidget *parent, ViewControllerInterface *)>;

    GlobalViewPanel(QWidget *parent, ViewControllerInterface *guiProxy);
    ~GlobalViewPanel() override;

    // How the statistics page is made (the controller installs the statistics' own); a blank
    // page without one.
    static void setStatisticsPageCreator(const StatisticsPageCreator &creator);

    ViewPanel *viewPanel() const { return m_viewPanel; }
    ViewStatisticsInterface *statisticsPage() const { return m_statisticsPage; }
    int mode() const { return m_mode; }
    bool isViewMode() const { return m_mode == 0; }
    bool isStatisticsMode() const { return m_mode == 1; }
    void setCurrentView(int mode, bool force);
    // Stores the state of both pages (before the collection's files are written).
    void commit();

signals:
    void viewChanged(int mode);

private:
    // No page before the first switch.
    int m_mode = -1;
    ViewControllerInterface *m_guiProxy;
    ViewPanel *m_viewPanel;
    ViewStatisticsInterface *m_statisticsPage;
};

#endif // GLOBALVIEWPANEL_H
