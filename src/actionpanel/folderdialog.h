#ifndef FOLDERDIALOG_H
#define FOLDERDIALOG_H

#include "genericitemdialog.h"
#include "gui_activeitemcontainer.h"

#include <QPointer>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The settings of a folder: its name and whether it opens and closes.
class FolderDialog : public GenericItemDialog
{
    Q_OBJECT
public:
    FolderDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_activeItemContainer *folder);

public slots:
    void accept() override;

private:
    QPointer<GUI_activeItemContainer> m_folder;
    QLabel *m_label;
    QLineEdit *m_editName;
    QCheckBox *m_expandable;
    QDialogButtonBox *m_buttonBox;
};

#endif // FOLDERDIALOG_H
