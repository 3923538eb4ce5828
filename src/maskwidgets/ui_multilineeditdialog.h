/*
 * Lays out a multi-value editor above an Ok and Cancel row and wires those buttons to the dialog's
 * accept() and reject(). The widgets are children of the dialog, which deletes them.
 */
#ifndef UI_MULTILINEEDITDIALOG_H
#define UI_MULTILINEEDITDIALOG_H

#include "multilineeditwidget.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMetaObject>
#include <QVBoxLayout>

namespace Ui
{

// The form of the multi-value dialog: the editor above Ok and Cancel.
class MultilineEditDialog
{
public:
    // Null until setupUi() has run, and not to be used once the dialog is destroyed.
    QVBoxLayout *verticalLayout = nullptr;
    MultilineEditWidget *edit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        // Keeps a name the caller has already set.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("MultilineEditDialog"));
        dialog->resize(403, 261);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(12);
        verticalLayout->setContentsMargins(12, 12, 12, 12);
        edit = new MultilineEditWidget(dialog);
        edit->setObjectName(QStringLiteral("edit"));
        verticalLayout->addWidget(edit);
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
        verticalLayout->addWidget(buttonBox);
        // These two connections are what end a dialog started with exec(), with the matching
        // result.
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        // Looks children up by object name, so it has to follow their creation and naming.
        QMetaObject::connectSlotsByName(dialog);
    }
};

} // namespace Ui

#endif // UI_MULTILINEEDITDIALOG_H
