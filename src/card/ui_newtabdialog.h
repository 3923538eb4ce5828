/*
 * Builds a small form in a vertical layout: a type box, a title field and the OK and Cancel
 * buttons. setupUi() creates and names the widgets, then connects them to the dialog. The type box
 * is left empty, so its entries must come from the code that uses the form.
 */
#ifndef UI_NEWTABDIALOG_H
#define UI_NEWTABDIALOG_H

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui
{

// The form of the new tab dialog: the tab type above the tab title, and OK and Cancel.
class NewTabDialog
{
public:
    // All null before setupUi(); afterwards the widgets belong to the dialog and the spacers to
    // their layouts.
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *lType = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QComboBox *cbType = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QLabel *lTitle = nullptr;
    QLineEdit *leTitle = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QDialogButtonBox *dbbButtons = nullptr;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("NewTabDialog"));
        dialog->resize(323, 202);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        lType = new QLabel(dialog);
        lType->setObjectName(QStringLiteral("lType"));
        lType->setStyleSheet(QStringLiteral("*{font-size:11px;}"));
        lType->setText(QStringLiteral("Type"));
        verticalLayout->addWidget(lType);
        // Made without a parent, because addLayout() below hands it to the vertical layout.
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        cbType = new QComboBox(dialog);
        cbType->setObjectName(QStringLiteral("cbType"));
        horizontalLayout->addWidget(cbType);
        // Takes the spare width, so the type box keeps to its own size at the left.
        horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);
        verticalLayout->addLayout(horizontalLayout);
        lTitle = new QLabel(dialog);
        lTitle->setObjectName(QStringLiteral("lTitle"));
        lTitle->setStyleSheet(QStringLiteral("*{font-size:11px;}"));
        lTitle->setText(QStringLiteral("Title"));
        verticalLayout->addWidget(lTitle);
        leTitle = new QLineEdit(dialog);
        leTitle->setObjectName(QStringLiteral("leTitle"));
        // Typed or pasted text is cut at 25 characters.
        leTitle->setMaxLength(25);
        verticalLayout->addWidget(leTitle);
        // Takes the spare height, so the buttons stay at the bottom when the dialog grows.
        verticalSpacer = new QSpacerItem(20, 23, QSizePolicy::Minimum, QSizePolicy::Expanding);
        verticalLayout->addItem(verticalSpacer);
        dbbButtons = new QDialogButtonBox(dialog);
        dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
        dbbButtons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        verticalLayout->addWidget(dbbButtons);

        // accept() is virtual, so OK runs the dialog's own override, which can refuse and leave
        // the dialog open.
        QObject::connect(dbbButtons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(dbbButtons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        // Finds slots by object name: on_cbType_currentIndexChanged is connected only because the
        // box is named cbType, so renaming it would cut that link. It must follow the creation of
        // the widgets.
        QMetaObject::connectSlotsByName(dialog);
    }
};

} // namespace Ui

#endif // UI_NEWTABDIALOG_H
