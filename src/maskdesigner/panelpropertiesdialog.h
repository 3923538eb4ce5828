#ifndef PANELPROPERTIESDIALOG_H
#define PANELPROPERTIESDIALOG_H

#include "gui_actiongraphicsview.h"
#include "ui_panelpropertiesdialog.h"

#include <QDialog>
#include <QPointer>

class OpenCollectionInterface;

// The look of an action panel: its seven colours and its picture (image kind 2), edited on a
// working copy of the panel's look record and written back only when accepted. The panel's
// other fields are not edited here.
class PanelPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    PanelPropertiesDialog(QWidget *parent, OpenCollectionInterface *proxy, GUI_actionGraphicsView *look);
    ~PanelPropertiesDialog() override;

    // Has the action panel's "Edit panel properties" open this dialog.
    static void installMaker();

public slots:
    void accept() override;

private:
    Ui_PanelPropertiesDialog m_ui;
    QPointer<GUI_actionGraphicsView> m_look;
    GUI_actionGraphicsView m_copy;
    OpenCollectionInterface *m_proxy;
};

#endif // PANELPROPERTIESDIALOG_H
