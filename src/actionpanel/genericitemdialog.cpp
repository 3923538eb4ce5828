/*
 * Picks the settings dialog that fits a panel element and gives it the way to return its result.
 * createDialog stores the caller's string pointer in the new dialog, and setDump later writes the
 * XML through it, so the string must outlive the dialog.
 */
#include "genericitemdialog.h"

#include "folderdialog.h"
#include "gui_actioncustomview.h"
#include "gui_actionfilter.h"
#include "gui_activeitemcontainer.h"
#include "gui_taglist.h"
#include "intelligentlistdialog.h"
#include "panelcontrollerinterface.h"
#include "taglistdialog.h"

GenericItemDialog::GenericItemDialog(QWidget *parent, PanelControllerInterface *proxy) : QDialog(parent), m_proxy(proxy)
{
    // Closing deletes the object, so a dialog has to be created with new and must not be used
    // after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

GenericItemDialog *GenericItemDialog::createDialog(QWidget *parent, PanelControllerInterface *proxy,
                                                   GUI_element *element, QString *dump)
{
    if (!element || !dump)
        return nullptr;
    if (proxy)
        proxy->closeWebImportAndCard();
    GenericItemDialog *dialog = nullptr;
    // A simple list is a saved filter too: it is asked first.
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element))
        dialog = new FolderDialog(parent, proxy, folder);
    else if (auto *list = qobject_cast<GUI_tagList *>(element))
        dialog = new TagListDialog(parent, proxy, list);
    else if (auto *filter = qobject_cast<GUI_actionFilter *>(element))
        dialog = new IntelligentListDialog(parent, proxy, filter);
    else if (auto *view = qobject_cast<GUI_actionCustomView *>(element))
        dialog = new TagListDialog(parent, proxy, view);
    // Set after construction: a setDump call from a dialog's constructor would find no target and
    // write nothing.
    if (dialog)
        dialog->m_result = dump;
    return dialog;
}

void GenericItemDialog::setDump(const QString &xml)
{
    if (m_result)
        *m_result = xml;
}

QString GenericItemDialog::titleFor(const QString &kindName)
{
    return tr("Settings of '%1'").arg(kindName);
}

QString GenericItemDialog::cleanName(const QString &text)
{
    // For example, "  My   list " becomes "My list".
    return text.simplified().trimmed();
}
