#ifndef VIEWCUSTOMIZATIONDIALOG_H
#define VIEWCUSTOMIZATIONDIALOG_H

#include "stylizedbutton.h"
#include "viewsplitterdisplaydata.h"

#include <QColor>
#include <QDialog>
#include <QMap>
#include <QStringList>

#include <functional>

class ViewControllerInterface;
class DBRequestInfo;
class QButtonGroup;
class QTimer;
class Ui_ViewCustomizationDialog;
class ViewPanel;

// "Customize main view": how many views the panel of the current request shows, the view
// types and grouping of each, its default table columns and category sorting. Every control
// edits a copy of the panel's saved state; "Ok" copies it back once the checks pass.
class ViewCustomizationDialog : public QDialog
{
    Q_OBJECT

public:
    // The columns are those the panel's table shows, which its column order counts in.
    ViewCustomizationDialog(QWidget *parent, ViewControllerInterface *guiProxy, const DBRequestInfo *shownColumns = nullptr);
    ~ViewCustomizationDialog() override;

    ViewSplitterDisplayData *workingState() { return &m_workingState; }
    int currentView() const { return m_currentView; }

    // What the controller does for "Customize main view": closes the web import and the card,
    // has the panel store its views' state, runs the dialog on it and, once accepted, clears
    // the panel's views and sends the request again, forced. True when it was accepted.
    static bool customizeCurrentView(ViewControllerInterface *guiProxy, ViewPanel *panel);
    // The view buttons' text colours by state, before they are fitted to the theme.
    static QMap<StylizedButton::States, QColor> viewButtonTextColors();

public slots:
    void updateViewArrow();
    void showNormalOrShowMaximized();
    void onToogleCategorization(bool grouped);
    void onToogleViewButton(bool checked);
    void onChangeNbViews(int index);
    void accept() override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void showView(int index);
    void storeCurrentView();
    void fitTypeList();
    void updateViewButtons(int count);
    void foldInColumnOrder(const DBRequestInfo *shownColumns);
    void showRequestElements();

    Ui_ViewCustomizationDialog *m_form;
    ViewControllerInterface *m_guiProxy;
    int m_currentView = -1;
    ViewSplitterDisplayData *m_savedState = nullptr;
    ViewSplitterDisplayData m_workingState;
    QStringList m_tables;
    QButtonGroup *m_viewButtons = nullptr;
    QTimer *m_arrowTimer = nullptr;
    std::function<void()> m_beforeSaving;
};

#endif // VIEWCUSTOMIZATIONDIALOG_H
