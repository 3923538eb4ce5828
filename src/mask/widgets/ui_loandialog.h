/*
 * Builds the widgets and layouts of a loan dialog in code and leaves pointers to them for the
 * dialog to use. setupUi() creates the tree from top to bottom and finishes with retranslateUi(),
 * which fills in the translated texts. The look of the framed panel comes from styleSheet(), whose
 * rules find their widgets by object name, so the names set in setupUi() and the selectors have to
 * change together.
 */
#ifndef UI_LOANDIALOG_H
#define UI_LOANDIALOG_H

#include "datetimeeditcustom.h"
#include "stylizedbutton.h"
#include "tarviskbuttonbar.h"
#include "tarvisktitlebar.h"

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
    // The pointers are null until setupUi() has run. The widgets belong to their Qt parents, so
    // this class deletes nothing, and the pointers must not be used once the dialog is gone.
    QVBoxLayout *verticalLayout = nullptr;
    TarviskTitleBar *titleBar = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *wFrameTop3 = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    // The eight outer cells of a three by three grid: corners and edges that show the frame's
    // pictures. The middle cell is wFrameContent3.
    QLabel *lTopLeft3 = nullptr, *lTop3 = nullptr, *lTopRight3 = nullptr, *lLeft3 = nullptr, *lRight3 = nullptr,
           *lBottomLeft3 = nullptr, *lBottom3 = nullptr, *lBottomRight3 = nullptr;
    QWidget *wFrameContent3 = nullptr;
    QGridLayout *gridLayout = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *label = nullptr;
    QLineEdit *edit_borrower = nullptr;
    QLabel *label_3 = nullptr;
    DateTimeEditCustom *dateEdit1 = nullptr;
    QLabel *label_2 = nullptr;
    DateTimeEditCustom *dateEdit2 = nullptr;
    StylizedButton *bt_mark_return = nullptr;
    TarviskButtonBar *buttonBar = nullptr;

    // Meant to run once, on a dialog that has no layout yet: a second run would create another set
    // of widgets and overwrite the pointers to the first.
    void setupUi(QDialog *dialog)
    {
        // A name the caller has already given is kept.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("LoanDialog"));
        dialog->resize(332, 254);
        // The sheet can be set before the children exist, since Qt applies it to them as
        // descendants of the dialog.
        dialog->setStyleSheet(styleSheet());
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        // Without spacing and margins the title bar and button bar reach the dialog's edges; the
        // middle part brings its own margins.
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        titleBar = new TarviskTitleBar(dialog, TarviskDraggableBar::DarkTitleBar);
        verticalLayout->addWidget(titleBar);

        widget = new QWidget(dialog);
        widget->setObjectName(QStringLiteral("widget"));
        horizontalLayout = new QHBoxLayout(widget);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(10);
        // Left, top, right, bottom. At the width of 332 this leaves 306 pixels, and the spacing of
        // 10 leaves 296 for the panel and the button together.
        horizontalLayout->setContentsMargins(13, 3, 13, 13);
        wFrameTop3 = new QWidget(widget);
        wFrameTop3->setObjectName(QStringLiteral("wFrameTop3"));
        gridLayout_4 = new QGridLayout(wFrameTop3);
        gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
        gridLayout_4->setSpacing(0);
        gridLayout_4->setContentsMargins(3, 3, 3, 3);
        // Makes one frame label and puts it in the grid, so wFrameTop3 and gridLayout_4 must exist
        // before the first call. The labels have no text, so the minimum size is what keeps the
        // frame's thickness; a 0 leaves that direction to the grid.
        const auto piece = [this](const char *name, int row, int column, const QSize &minimum) {
            auto *l = new QLabel(wFrameTop3);
            l->setObjectName(QString::fromLatin1(name));
            l->setMinimumSize(minimum);
            gridLayout_4->addWidget(l, row, column);
            return l;
        };
        // Corners are held at 16 by 16 at least. The top and bottom edges fix the height alone and
        // the side edges the width alone, so they can stretch with the panel.
        lTopLeft3 = piece("lTopLeft3", 0, 0, QSize(16, 16));
        lTop3 = piece("lTop3", 0, 1, QSize(0, 16));
        lTopRight3 = piece("lTopRight3", 0, 2, QSize(16, 16));
        lLeft3 = piece("lLeft3", 1, 0, QSize(16, 0));
        lRight3 = piece("lRight3", 1, 2, QSize(16, 0));
        lBottomLeft3 = piece("lBottomLeft3", 2, 0, QSize(16, 16));
        lBottom3 = piece("lBottom3", 2, 1, QSize(0, 16));
        lBottomRight3 = piece("lBottomRight3", 2, 2, QSize(16, 16));
        wFrameContent3 = new QWidget(wFrameTop3);
        wFrameContent3->setObjectName(QStringLiteral("wFrameContent3"));
        // The middle cell asks for the spare room, so that growth goes to the content before the
        // frame pieces.
        wFrameContent3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        gridLayout_4->addWidget(wFrameContent3, 1, 1);
        gridLayout = new QGridLayout(wFrameContent3);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(14);
        gridLayout->setContentsMargins(0, 2, 0, 2);
        // Created without a parent: addLayout() below hands it to gridLayout, which then owns it.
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
        // One row high and two columns wide, so the borrower field runs over both the caption
        // column and the date column beneath it.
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
        // Aligned to the top, the button keeps its own height instead of being stretched to that
        // of the panel.
        horizontalLayout->addWidget(bt_mark_return, 0, Qt::AlignTop);
        verticalLayout->addWidget(widget);

        buttonBar = new TarviskButtonBar(dialog);
        verticalLayout->addWidget(buttonBar);
        // Comes last because it writes to labels and a button created above.
        retranslateUi();
    }

    // Can be called again after a change of language, as it only sets texts. Before setupUi() it
    // would go through null pointers.
    void retranslateUi()
    {
        label->setText(QCoreApplication::translate("LoanDialog", "Borrowed by"));
        label_3->setText(QCoreApplication::translate("LoanDialog", "Loan start"));
        label_2->setText(QCoreApplication::translate("LoanDialog", "Loan end"));
        // The button gets a tool tip but no caption here.
        bt_mark_return->setToolTip(QCoreApplication::translate("LoanDialog", "Mark the element as returned"));
    }

    // The names after each # are the object names given in setupUi(); a label renamed there alone
    // would lose its picture. The last two rules go by descent instead: they reach the labels and
    // line edits anywhere inside wFrameTop3, so a caption added to the panel turns white at 11
    // pixels without a rule of its own.
    static QString styleSheet()
    {
        return QStringLiteral(
            "QLabel#lTopLeft3 { background-image: url(:/customization/views/frame-top-left.png); }\n"
            "QLabel#lTop3 { background-image: url(:/customization/views/frame-top.png); }\n"
            "QLabel#lTopRight3 { background-image: url(:/customization/views/frame-top-right.png); }\n"
            "QLabel#lRight3 { background-image: url(:/customization/views/frame-right.png); }\n"
            "QLabel#lBottomRight3 { background-image: url(:/customization/views/frame-bottom-right.png); }\n"
            "QLabel#lBottom3 { background-image: url(:/customization/views/frame-bottom.png); }\n"
            "QLabel#lBottomLeft3 { background-image: url(:/customization/views/frame-bottom-left.png); }\n"
            "QLabel#lLeft3 { background-image: url(:/customization/views/frame-left.png); }\n"
            "QWidget#wFrameContent3 { background-color: #3e3d40; }\n"
            "QWidget#wFrameTop3 QLabel { color: rgb(255, 255, 255); font-size: 11px; }\n"
            "QWidget#wFrameTop3 QLineEdit { font-size: 12px; }\n");
    }
};

} // namespace Ui

#endif // UI_LOANDIALOG_H
