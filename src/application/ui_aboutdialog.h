/*
 * Builds the about box on a dialog given by the caller. setupUi creates the widgets at fixed pixel
 * positions, then calls retranslateUi for their texts and connects the signals. The widgets are
 * children of the dialog, which deletes them, so the form object owns nothing.
 */
#ifndef UI_ABOUTDIALOG_H
#define UI_ABOUTDIALOG_H

#include "stylizedbutton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

// The form of the about box: fixed places on its 350 x 437 background.
class Ui_AboutDialog
{
public:
    QLabel *lVersion;
    StylizedButton *sbClose;
    QWidget *wFrame;
    QVBoxLayout *verticalLayout_2;
    QTextEdit *teInformations;
    QLabel *label_6;
    QLabel *label_7;

    // Call it once, before retranslateUi or any use of the pointers, which have no value until
    // then.
    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("AboutDialog"));
        dialog->resize(350, 437);
        lVersion = new QLabel(dialog);
        lVersion->setObjectName(QStringLiteral("lVersion"));
        // Ends at x 340 and y 434, just inside the 350 x 437 dialog.
        lVersion->setGeometry(QRect(240, 417, 100, 17));
        lVersion->setAlignment(Qt::AlignCenter);
        // A starting text; retranslateUi leaves it alone, so a version set later survives a change
        // of language.
        lVersion->setText(QStringLiteral("0.0"));
        sbClose = new StylizedButton(dialog);
        sbClose->setObjectName(QStringLiteral("sbClose"));
        sbClose->setGeometry(QRect(10, 20, 17, 17));
        wFrame = new QWidget(dialog);
        wFrame->setObjectName(QStringLiteral("wFrame"));
        wFrame->setGeometry(QRect(54, 172, 235, 203));
        wFrame->setMinimumSize(QSize(235, 203));
        wFrame->setMaximumSize(QSize(235, 203));
        // The #wFrame selector ties the picture to this widget by its object name, so the text box
        // inside doesn't repeat it.
        wFrame->setStyleSheet(QStringLiteral("QWidget#wFrame {\n\tbackground-image: url(:/about/frame.png);\n}"));
        verticalLayout_2 = new QVBoxLayout(wFrame);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        // Leaves the text box 221 x 189 of the frame's 235 x 203.
        verticalLayout_2->setContentsMargins(7, 7, 7, 7);
        teInformations = new QTextEdit(wFrame);
        teInformations->setObjectName(QStringLiteral("teInformations"));
        teInformations->setFrameShape(QFrame::NoFrame);
        teInformations->setFrameShadow(QFrame::Plain);
        // Tab moves on to the next widget instead of being taken by the text.
        teInformations->setTabChangesFocus(true);
        teInformations->setUndoRedoEnabled(false);
        teInformations->setReadOnly(true);
        teInformations->setTabStopDistance(40);
        verticalLayout_2->addWidget(teInformations);
        label_6 = new QLabel(dialog);
        label_6->setObjectName(QStringLiteral("label_6"));
        label_6->setGeometry(QRect(54, 381, 235, 11));
        label_6->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum));
        label_6->setStyleSheet(QStringLiteral("font: 11px \"Arial\";"));
        label_6->setAlignment(Qt::AlignCenter);
        // The second line of small print, under the first.
        label_7 = new QLabel(dialog);
        label_7->setObjectName(QStringLiteral("label_7"));
        // The first line ends at y 392 (381 + 11), which leaves 2 pixels between the two.
        label_7->setGeometry(QRect(54, 394, 235, 11));
        label_7->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum));
        label_7->setStyleSheet(QStringLiteral("font: 11px \"Arial\";"));
        label_7->setAlignment(Qt::AlignCenter);

        retranslateUi(dialog);
        QObject::connect(sbClose, &QAbstractButton::clicked, dialog, &QDialog::reject);
        QMetaObject::connectSlotsByName(dialog);
    }

    // Can be called again after a language change. The tooltip is looked up in the "AboutDialog"
    // context; the two lines of small print are fixed English.
    void retranslateUi(QDialog *dialog)
    {
        Q_UNUSED(dialog)
        sbClose->setToolTip(QCoreApplication::translate("AboutDialog", "Close"));
        label_6->setText(QStringLiteral("Tarvisk, a program to catalogue collections."));
        label_7->setText(QStringLiteral("Free software, built with Qt and SQLite."));
    }
};

namespace Ui
{
class AboutDialog : public Ui_AboutDialog
{
};
} // namespace Ui

#endif // UI_ABOUTDIALOG_H
