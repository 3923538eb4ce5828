/*
 * Builds the widgets of a small form: a title bar, an icon beside a mask title edit and a template
 * box, a separator line and the buttons. setupUi must run once before any member is used; it
 * creates the widgets from top to bottom, sets their texts through retranslateUi and ties the
 * buttons to accept and reject. The template box gets no entries here and the title isn't checked,
 * so both are left to the code that uses the form.
 */
#ifndef UI_FIRSTMASKDIALOG_H
#define UI_FIRSTMASKDIALOG_H

#include "tarvisktitlebar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

// The form of the first mask dialog.
class Ui_FirstMaskDialog
{
public:
    // The pointers have no value until setupUi has run. The widgets belong to the dialog through
    // their parents, so this class deletes nothing and the pointers must not be used after the
    // dialog is gone.
    QVBoxLayout *verticalLayout;
    TarviskTitleBar *ttbTop;
    QWidget *wTop;
    QGridLayout *gridLayout;
    QWidget *wIcon;
    QLabel *lIconBackground;
    QLabel *lIcon;
    QLabel *lIconForeground;
    QLabel *label_2;
    QLineEdit *edit_mask_title;
    QLabel *label;
    QLabel *label_3;
    QHBoxLayout *horizontalLayout;
    QComboBox *cb_template_mask;
    QFrame *lHorizontal;
    QWidget *wBottom;
    QVBoxLayout *verticalLayout_2;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("FirstMaskDialog"));
        dialog->resize(644, 337);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        ttbTop = new TarviskTitleBar(dialog);
        ttbTop->setObjectName(QStringLiteral("ttbTop"));
        ttbTop->setMinimumHeight(15);
        verticalLayout->addWidget(ttbTop);

        wTop = new QWidget(dialog);
        wTop->setObjectName(QStringLiteral("wTop"));
        gridLayout = new QGridLayout(wTop);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(26, 12, 16, 16);
        gridLayout->setHorizontalSpacing(26);
        wIcon = new QWidget(wTop);
        wIcon->setObjectName(QStringLiteral("wIcon"));
        wIcon->setMinimumWidth(101);
        // The three labels share one rectangle and no layout, so they lie on top of each other.
        // Later children are drawn over earlier ones, which makes the order of the calls below
        // matter: background, icon, foreground. The offset of 20 puts their lower edge at 121
        // within wIcon.
        const auto iconLabel = [this](const char *name, const QString &picture) {
            auto *icon = new QLabel(wIcon);
            icon->setObjectName(QString::fromLatin1(name));
            icon->setGeometry(0, 20, 101, 101);
            icon->setPixmap(QPixmap(picture));
            return icon;
        };
        lIconBackground = iconLabel("lIconBackground", QStringLiteral(":/new-collection/icon-under.png"));
        lIcon = iconLabel("lIcon", QStringLiteral(":/new-collection/icon-new.png"));
        lIconForeground = iconLabel("lIconForeground", QStringLiteral(":/new-collection/icon-above.png"));
        // The icon spans rows 0 to 6 of the first column, while the fields use rows 0 to 4 of the
        // second; its height is thus spread over the rows and doesn't stretch a single one.
        gridLayout->addWidget(wIcon, 0, 0, 7, 1);
        label_2 = new QLabel(wTop);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setStyleSheet(QStringLiteral("font: bold 14px \"Arial\";"));
        gridLayout->addWidget(label_2, 0, 1);
        edit_mask_title = new QLineEdit(wTop);
        edit_mask_title->setObjectName(QStringLiteral("edit_mask_title"));
        edit_mask_title->setMaximumWidth(250);
        gridLayout->addWidget(edit_mask_title, 1, 1);
        label = new QLabel(wTop);
        label->setObjectName(QStringLiteral("label"));
        label->setStyleSheet(QStringLiteral("font: 14px \"Arial\";"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        gridLayout->addWidget(label, 2, 1);
        label_3 = new QLabel(wTop);
        label_3->setObjectName(QStringLiteral("label_3"));
        gridLayout->addWidget(label_3, 3, 1);
        // Made without a parent: addLayout below hands it to the grid, which then owns it. The box
        // has wTop as its parent from the start.
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        cb_template_mask = new QComboBox(wTop);
        cb_template_mask->setObjectName(QStringLiteral("cb_template_mask"));
        horizontalLayout->addWidget(cb_template_mask);
        // The expanding spacer takes the spare width, so the box keeps its own size at the left.
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        gridLayout->addLayout(horizontalLayout, 4, 1);
        verticalLayout->addWidget(wTop);

        lHorizontal = new QFrame(dialog);
        lHorizontal->setObjectName(QStringLiteral("lHorizontal"));
        lHorizontal->setFrameShape(QFrame::HLine);
        lHorizontal->setFrameShadow(QFrame::Sunken);
        lHorizontal->setStyleSheet(QStringLiteral("border-top: 1px solid rgba(0, 0, 0, 76);"));
        verticalLayout->addWidget(lHorizontal);

        wBottom = new QWidget(dialog);
        wBottom->setObjectName(QStringLiteral("wBottom"));
        verticalLayout_2 = new QVBoxLayout(wBottom);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        buttonBox = new QDialogButtonBox(wBottom);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        // Close has the reject role in Qt, so it emits rejected and ends the dialog just as Cancel
        // would.
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Close);
        verticalLayout_2->addWidget(buttonBox);
        verticalLayout->addWidget(wBottom);

        // Needs every labelled widget to exist, so it comes after all of them.
        retranslateUi(dialog);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }

    // Sets texts only, so it can run again after a change of language without losing the typed
    // title or the chosen template.
    void retranslateUi(QDialog *dialog)
    {
        // The context and the English text together are the key of a translation; changing either
        // one makes the lookup fall back to the English text until the translations follow.
        const char *context = "FirstMaskDialog";
        dialog->setWindowTitle(QCoreApplication::translate(context, "Create a first mask in your collection"));
        label_2->setText(QCoreApplication::translate(context, "Mask name"));
        label->setText(QCoreApplication::translate(
            context, "You have just create a new collection\nThis collection no contain any mask\nType a mask name, "
                     "a default mask will be created, you can customize it in advanced menu"));
        label_3->setText(QCoreApplication::translate(context, "Use a existing template"));
    }
};

#endif // UI_FIRSTMASKDIALOG_H
