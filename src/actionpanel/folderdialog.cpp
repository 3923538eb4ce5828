/*
 * Edits the name and the expandable flag of a folder. The constructor fills the fields from the
 * folder, which must not be null; OK applies them to a local copy and passes its XML on through
 * setDump.
 */
#include "folderdialog.h"

#include "gui_activeitemcontainer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>

FolderDialog::FolderDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_activeItemContainer *folder)
    : GenericItemDialog(parent, proxy), m_folder(folder)
{
    resize(407, 144);
    m_label = new QLabel(QCoreApplication::translate("FolderDialog", "Name"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(20, 10, 371, 31);
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QStringLiteral("editName"));
    m_editName->setGeometry(20, 40, 311, 22);
    m_expandable = new QCheckBox(QCoreApplication::translate("FolderDialog", "Expendable"), this);
    m_expandable->setObjectName(QStringLiteral("cb_expendable"));
    m_expandable->setGeometry(20, 70, 311, 21);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setGeometry(70, 100, 321, 32);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &FolderDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &FolderDialog::reject);

    setWindowTitle(titleFor(folder->typeName()));
    m_editName->setText(folder->labelText());
    m_expandable->setChecked(folder->expandable);
    setFixedSize(size());
}

void FolderDialog::accept()
{
    // The folder may be destroyed while the dialog is open; closing then counts as a cancel and
    // the caller's string stays untouched.
    if (!m_folder) {
        reject();
        return;
    }
    GUI_activeItemContainer copy;
    copy.copyFrom(m_folder);
    copy.label.setText(cleanName(m_editName->text()));
    copy.expandable = m_expandable->isChecked();
    // A folder accepted as expandable comes out open, even if it was collapsed before.
    if (copy.expandable)
        copy.expanded = true;
    // The dump is stored before the dialog closes, so it is ready when the accepted signal reaches
    // the caller.
    setDump(copy.toXml(QStringLiteral("dump"), true, false));
    QDialog::accept();
}
