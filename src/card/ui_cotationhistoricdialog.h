/*
 * Builds a dialog with a sortable two-column list above a Close button. setupUi() creates the
 * widgets, sets the header texts through retranslateUi() and connects the buttons last; the rows
 * are left to the caller.
 */
#ifndef UI_COTATIONHISTORICDIALOG_H
#define UI_COTATIONHISTORICDIALOG_H

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

// The form of the value history dialog.
class Ui_CotationHistoricDialog
{
public:
    // Null until setupUi() has run; the dialog then owns the widgets as their parent, so nothing
    // is deleted here.
    QVBoxLayout *verticalLayout = nullptr;
    QTreeWidget *list = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("CotationHistoricDialog"));
        dialog->resize(349, 336);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        list = new QTreeWidget(dialog);
        list->setObjectName(QStringLiteral("list"));
        list->setUniformRowHeights(true);
        // With sorting on, a row takes its place by the sort column as it is added, so its
        // insertion index does not tell where it ends up.
        list->setSortingEnabled(true);
        list->setAnimated(true);
        list->setColumnCount(2);
        // Two columns of 150 take 300 of the dialog's initial width of 349.
        list->header()->setDefaultSectionSize(150);
        list->setRootIsDecorated(false);
        verticalLayout->addWidget(list);
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Close);
        verticalLayout->addWidget(buttonBox);
        // Needs the list, whose header item it fills.
        retranslateUi(dialog);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        // Close has the reject role, so this is the connection that ends the dialog.
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *)
    {
        QTreeWidgetItem *header = list->headerItem();
        header->setText(0, QCoreApplication::translate("CotationHistoricDialog", "Date"));
        header->setText(1, QCoreApplication::translate("CotationHistoricDialog", "Value"));
    }
};

#endif // UI_COTATIONHISTORICDIALOG_H
