/*
 * Builds the loan dialog's widget tree in setupUi() and exposes its parts as plain pointers. The
 * dialog stacks title bar, middle row and button bar; the middle row holds the framed panel and
 * the return button, and the panel's inner grid holds the borrower and date fields. DarkFrame
 * supplies the frame's grid, borders and content widget as well as the base style sheet. Object
 * names tie the widgets to the style rules, and the texts are set last, in retranslateUi().
 */
#ifndef UI_LOANDIALOG_H
#define UI_LOANDIALOG_H

#include "datetimeeditcustom.h"
#include "stylizedbutton.h"
#include "tarviskbuttonbar.h"
#include "tarvisktitlebar.h"
#include "ui_darkframe.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Ui
{

// The form of the loan dialog: the title bar, a dark framed panel with the borrower and the
// two dates beside the mark-as-returned button, and the button bar.
class LoanDialog
{
public:
    // All members are null until setupUi() has run. The widgets then belong to the dialog through
    // Qt's parent chain, so this class deletes nothing and its pointers must not be used after the
    // dialog is gone.
    QVBoxLayout *verticalLayout = nullptr;
    TarviskTitleBar *titleBar = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *wFrameTop3 = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    // Border pieces of the frame, in the order in which setupUi() hands their addresses to
    // DarkFrame::addBorders(): top row, the two sides, bottom row.
    QLabel *lTopLeft3 = nullptr, *lTop3 = nullptr, *lTopRight3 = nullptr, *lLeft3 = nullptr, *lRight3 = nullptr,
           *lBottomLeft3 = nullptr, *lBottom3 = nullptr, *lBottomRight3 = nullptr;
    QWidget *wFrameContent3 = nullptr;
    QGridLayout *gridLayout = nullptr;
    // Stacks the borrower's caption above its edit line, as one cell of gridLayout.
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *label = nullptr;
    QLineEdit *edit_borrower = nullptr;
    QLabel *label_3 = nullptr;
    DateTimeEditCustom *dateEdit1 = nullptr;
    QLabel *label_2 = nullptr;
    DateTimeEditCustom *dateEdit2 = nullptr;
    StylizedButton *bt_mark_return = nullptr;
    TarviskButtonBar *buttonBar = nullptr;

    void setupUi(QDialog *dialog)
    {
        // A name given by the caller beforehand is kept.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("LoanDialog"));
        dialog->resize(332, 254);
        // The rules select by object name, so they take hold on the frame once it is named below.
        dialog->setStyleSheet(styleSheet());
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        // No margins here, so that the title and button bars reach the dialog's edges; the middle
        // row brings its own.
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        titleBar = new TarviskTitleBar(dialog, TarviskDraggableBar::DarkTitleBar);
        verticalLayout->addWidget(titleBar);

        widget = new QWidget(dialog);
        widget->setObjectName(QStringLiteral("widget"));
        horizontalLayout = new QHBoxLayout(widget);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(10);
        horizontalLayout->setContentsMargins(13, 3, 13, 13);
        wFrameTop3 = new QWidget(widget);
        // styleSheet() refers to this name; renaming it in one place alone would lose the label
        // and edit styling.
        wFrameTop3->setObjectName(QStringLiteral("wFrameTop3"));
        gridLayout_4 = DarkFrame::grid(wFrameTop3, "gridLayout_4", QMargins(3, 3, 3, 3));
        // Passes the members' addresses so that the helper can store the labels it creates in
        // them.
        DarkFrame::addBorders(
            wFrameTop3, gridLayout_4, "3",
            {&lTopLeft3, &lTop3, &lTopRight3, &lLeft3, &lRight3, &lBottomLeft3, &lBottom3, &lBottomRight3});
        wFrameContent3 = DarkFrame::content(wFrameTop3, gridLayout_4, "3");
        gridLayout = new QGridLayout(wFrameContent3);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(14);
        gridLayout->setContentsMargins(0, 2, 0, 2);
        // Created without a parent; gridLayout adopts it in addLayout() below.
        verticalLayout_2 = new QVBoxLayout();
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(6);
        label = new QLabel(wFrameContent3);
        label->setObjectName(QStringLiteral("label"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        verticalLayout_2->addWidget(label);
        edit_borrower = new QLineEdit(wFrameContent3);
        edit_borrower->setObjectName(QStringLiteral("edit_borrower"));
        verticalLayout_2->addWidget(edit_borrower);
        // Spans both columns, while the date rows below use column 0 for the caption and column 1
        // for the editor.
        gridLayout->addLayout(verticalLayout_2, 0, 0, 1, 2);
        label_3 = new QLabel(wFrameContent3);
        label_3->setObjectName(QStringLiteral("label_3"));
        gridLayout->addWidget(label_3, 1, 0);
        dateEdit1 = new DateTimeEditCustom(wFrameContent3);
        dateEdit1->setObjectName(QStringLiteral("dateEdit1"));
        gridLayout->addWidget(dateEdit1, 1, 1);
        label_2 = new QLabel(wFrameContent3);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        gridLayout->addWidget(label_2, 2, 0);
        dateEdit2 = new DateTimeEditCustom(wFrameContent3);
        dateEdit2->setObjectName(QStringLiteral("dateEdit2"));
        gridLayout->addWidget(dateEdit2, 2, 1);
        horizontalLayout->addWidget(wFrameTop3);
        bt_mark_return = new StylizedButton(widget);
        bt_mark_return->setObjectName(QStringLiteral("bt_mark_return"));
        // Top alignment keeps the button at its own height instead of stretching it along the
        // panel.
        horizontalLayout->addWidget(bt_mark_return, 0, Qt::AlignTop);
        verticalLayout->addWidget(widget);

        buttonBar = new TarviskButtonBar(dialog);
        verticalLayout->addWidget(buttonBar);
        // Must come after the widgets are created, since it writes through their pointers.
        retranslateUi();
    }

    // Can be called again after a language change, because it sets texts and creates nothing. The
    // title and button bars are not touched here.
    void retranslateUi()
    {
        label->setText(QCoreApplication::translate("LoanDialog", "Borrowed by"));
        label_3->setText(QCoreApplication::translate("LoanDialog", "Loan start"));
        label_2->setText(QCoreApplication::translate("LoanDialog", "Loan end"));
        bt_mark_return->setToolTip(QCoreApplication::translate("LoanDialog", "Mark the element as returned"));
    }

    static QString styleSheet()
    {
        // The shared frame rules for suffix "3" come first and the dialog's own follow, so at
        // equal specificity the later ones win.
        return DarkFrame::styleSheet({QStringLiteral("3")}) +
               QStringLiteral("QWidget#wFrameTop3 QLabel { color: rgb(255, 255, 255); font-size: 11px; }\n"
                              "QWidget#wFrameTop3 QLineEdit { font-size: 12px; }\n");
    }
};

} // namespace Ui

#endif // UI_LOANDIALOG_H
