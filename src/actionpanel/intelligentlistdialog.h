#ifndef INTELLIGENTLISTDIALOG_H
#define INTELLIGENTLISTDIALOG_H

#include "genericitemdialog.h"
#include "gui_actionfilter.h"
#include "itemdialogform.h"

#include <QPointer>

class DBFilteringWidget;

// The settings of a saved filter: name, picture, counter, and its tables and conditions.
class IntelligentListDialog : public GenericItemDialog
{
    Q_OBJECT
public:
    IntelligentListDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_actionFilter *filter);
    ~IntelligentListDialog() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void accept() override;

private:
    ItemDialogForm *m_ui;
    QPointer<GUI_actionFilter> m_filter;
    GUI_actionFilter m_copy;
    QWidget *m_wBottom = nullptr;
    DBFilteringWidget *m_filterEditor = nullptr;
};

#endif // INTELLIGENTLISTDIALOG_H
