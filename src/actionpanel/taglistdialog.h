#ifndef TAGLISTDIALOG_H
#define TAGLISTDIALOG_H

#include "genericitemdialog.h"
#include "gui_actioncustomview.h"
#include "gui_taglist.h"
#include "itemdialogform.h"

#include <QPointer>

// The settings of a simple list (name, picture, counter) or of a custom view (name, picture).
class TagListDialog : public GenericItemDialog
{
    Q_OBJECT
public:
    TagListDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_tagList *list);
    TagListDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_actionCustomView *view);
    ~TagListDialog() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void accept() override;

private:
    void initUi(GUI_actionItem *copy);

    ItemDialogForm *m_ui;
    GUI_tagList m_listCopy;
    QPointer<GUI_tagList> m_list;
    GUI_actionCustomView m_viewCopy;
    QPointer<GUI_actionCustomView> m_view;
};

#endif // TAGLISTDIALOG_H
