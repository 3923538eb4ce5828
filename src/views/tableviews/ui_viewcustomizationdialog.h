/*
 * Builds the dialog's widgets on a grid of three columns: the title bar, the two frames side by
 * side, the columns editor and the button bar, with the wide parts spanning all columns. The
 * frames are put together with the Ui::DarkFrame helpers, and one style sheet on the dialog
 * selects widgets by object name, so names and selectors have to change together. setupUi() has to
 * run once before the members are used; the dialog then owns the widgets and the members only
 * point to them. No signals are connected and no entries are added to the number box or the type
 * list here.
 */
#ifndef UI_VIEWCUSTOMIZATIONDIALOG_H
#define UI_VIEWCUSTOMIZATIONDIALOG_H

#include "maclabel.h"
#include "stylizedbutton.h"
#include "tarviskbuttonbar.h"
#include "tarvisktitlebar.h"
#include "ui_darkframe.h"
#include "viewcolumnseditorwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>
#include <QVBoxLayout>

// The form of "Customize main view": the title bar, the information frame (icon and label of
// the request's elements), the views frame (number of views, the view buttons over their
// preview, the view types of the shown view and its grouping), the columns editor and the
// button bar.
class Ui_ViewCustomizationDialog
{
public:
    QGridLayout *gridLayout_2 = nullptr;
    TarviskTitleBar *ttbTop = nullptr;
    QWidget *wFrameTop3 = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QLabel *lTopLeft3 = nullptr, *lTop3 = nullptr, *lTopRight3 = nullptr, *lLeft3 = nullptr, *lRight3 = nullptr,
           *lBottomLeft3 = nullptr, *lBottom3 = nullptr, *lBottomRight3 = nullptr;
    QWidget *wFrameContent3 = nullptr;
    QVBoxLayout *vlInfos = nullptr;
    QLabel *lFiltersIcon = nullptr;
    MacLabel *lFilters = nullptr;
    QWidget *wFrameTop = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QLabel *lTopLeft1 = nullptr, *lTop1 = nullptr, *lTopRight1 = nullptr, *lLeft1 = nullptr, *lRight1 = nullptr,
           *lBottomLeft1 = nullptr, *lBottom1 = nullptr, *lBottomRight1 = nullptr;
    QWidget *wFrameContent1 = nullptr;
    QGridLayout *gridLayout_6 = nullptr;
    QLabel *lViews = nullptr;
    QComboBox *cb_nb_views = nullptr;
    QLabel *label_27 = nullptr;
    QWidget *wFramePreview = nullptr;
    QVBoxLayout *vlFramePreview = nullptr;
    StylizedButton *bt_view_0 = nullptr, *bt_view_1 = nullptr, *bt_view_2 = nullptr;
    QWidget *wArrow = nullptr;
    QLabel *lArrow = nullptr;
    QLabel *label_parenthese = nullptr;
    QListWidget *list_type_view = nullptr;
    QCheckBox *cb_is_categorized_view = nullptr;
    // This is the widget class, not the form Ui::ViewColumnsEditorWidget that shares its name.
    ViewColumnsEditorWidget *wFrameBottom = nullptr;
    TarviskButtonBar *tbbBottom = nullptr;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("ViewCustomizationDialog"));
        dialog->resize(675, 480);
        // Applied to the dialog, the sheet also covers children added afterwards, so it can be set
        // before they exist.
        dialog->setStyleSheet(styleSheet());
        gridLayout_2 = new QGridLayout(dialog);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->setSpacing(9);
        // Only the left and right margins are narrowed to 3 pixels; top and bottom keep the values
        // the layout got from the style.
        const QMargins defaults = gridLayout_2->contentsMargins();
        gridLayout_2->setContentsMargins(3, defaults.top(), 3, defaults.bottom());
        ttbTop = new TarviskTitleBar(dialog, TarviskDraggableBar::DarkTitleBar);
        ttbTop->setObjectName(QStringLiteral("ttbTop"));
        gridLayout_2->addWidget(ttbTop, 0, 0, 1, 3);

        // The information frame.
        wFrameTop3 = new QWidget(dialog);
        wFrameTop3->setObjectName(QStringLiteral("wFrameTop3"));
        // The height equals the fixed height of the views frame, so both frames in this grid row
        // end on the same line.
        wFrameTop3->setFixedSize(170, 170);
        // The wide margin of 12 faces the dialog's edge and the 3 faces the neighbouring frame;
        // the views frame mirrors this with 12 on the right.
        gridLayout_4 = Ui::DarkFrame::grid(wFrameTop3, "gridLayout_4", QMargins(12, 3, 3, 3));
        // The addresses of the members are passed so that the helper can set them, which makes
        // their order in the list matter. The suffix 3 is also given to DarkFrame::styleSheet() in
        // styleSheet(); the two have to agree.
        Ui::DarkFrame::addBorders(
            wFrameTop3, gridLayout_4, "3",
            {&lTopLeft3, &lTop3, &lTopRight3, &lLeft3, &lRight3, &lBottomLeft3, &lBottom3, &lBottomRight3});
        wFrameContent3 = Ui::DarkFrame::content(wFrameTop3, gridLayout_4, "3");
        vlInfos = new QVBoxLayout(wFrameContent3);
        vlInfos->setObjectName(QStringLiteral("vlInfos"));
        vlInfos->setSpacing(0);
        vlInfos->setContentsMargins(0, 0, 0, 0);
        lFiltersIcon = new QLabel(wFrameContent3);
        lFiltersIcon->setObjectName(QStringLiteral("lFiltersIcon"));
        lFiltersIcon->setFixedSize(100, 100);
        lFiltersIcon->setAlignment(Qt::AlignCenter);
        // This is a copy of the label's palette, so the changes take effect only through
        // setPalette(). All three groups are set, because otherwise the colour would change when
        // the window loses focus or the label is disabled.
        QPalette white = lFiltersIcon->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            white.setColor(group, QPalette::WindowText, Qt::white);
            white.setColor(group, QPalette::Text, Qt::white);
            white.setColor(group, QPalette::ButtonText, Qt::white);
        }
        lFiltersIcon->setPalette(white);
        vlInfos->addWidget(lFiltersIcon);
        lFilters = new MacLabel(wFrameContent3);
        lFilters->setObjectName(QStringLiteral("lFilters"));
        lFilters->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        // This text does not go through translate(), and retranslateUi() leaves it alone, so a
        // text set later survives a change of language.
        lFilters->setText(QStringLiteral("Multimedia"));
        vlInfos->addWidget(lFilters);
        gridLayout_2->addWidget(wFrameTop3, 1, 0, 1, 2);

        // The views frame.
        wFrameTop = new QWidget(dialog);
        wFrameTop->setObjectName(QStringLiteral("wFrameTop"));
        // Only the height is fixed; the width follows the grid column, which takes what the 170
        // pixels of the information frame leave.
        wFrameTop->setFixedHeight(170);
        gridLayout_3 = Ui::DarkFrame::grid(wFrameTop, "gridLayout_3", QMargins(3, 3, 12, 3));
        Ui::DarkFrame::addBorders(
            wFrameTop, gridLayout_3, "1",
            {&lTopLeft1, &lTop1, &lTopRight1, &lLeft1, &lRight1, &lBottomLeft1, &lBottom1, &lBottomRight1});
        wFrameContent1 = Ui::DarkFrame::content(wFrameTop, gridLayout_3, "1");
        // Below the heading in row 0, rows 1 to 3 hold, from left to right, the number of views,
        // an arrow, the preview with its buttons, a second arrow, the bracket, the type list above
        // its check box, and a stretching column. A new column also needs a wider span for the
        // heading.
        gridLayout_6 = new QGridLayout(wFrameContent1);
        gridLayout_6->setObjectName(QStringLiteral("gridLayout_6"));
        gridLayout_6->setSpacing(5);
        gridLayout_6->setContentsMargins(0, 0, 0, 0);
        lViews = new QLabel(wFrameContent1);
        lViews->setObjectName(QStringLiteral("lViews"));
        // The heading spans the row, so that its width leaves the type list the room it needs.
        gridLayout_6->addWidget(lViews, 0, 0, 1, 7);
        cb_nb_views = new QComboBox(wFrameContent1);
        cb_nb_views->setObjectName(QStringLiteral("cb_nb_views"));
        gridLayout_6->addWidget(cb_nb_views, 1, 0);
        label_27 = new QLabel(wFrameContent1);
        label_27->setObjectName(QStringLiteral("label_27"));
        label_27->setMinimumWidth(20);
        label_27->setPixmap(QPixmap(QStringLiteral(":/customization/views/arrow.png")));
        label_27->setAlignment(Qt::AlignCenter);
        gridLayout_6->addWidget(label_27, 1, 1);
        wFramePreview = new QWidget(wFrameContent1);
        wFramePreview->setObjectName(QStringLiteral("wFramePreview"));
        // The margins below leave 144 - 24 - 8 = 112 pixels of width for a button. In height, 110
        // - 3 - 3 = 104 less two gaps of 3 leaves 98, or about 32 for each of the three buttons.
        wFramePreview->setFixedSize(144, 110);
        vlFramePreview = new QVBoxLayout(wFramePreview);
        vlFramePreview->setObjectName(QStringLiteral("vlFramePreview"));
        vlFramePreview->setSpacing(3);
        vlFramePreview->setContentsMargins(24, 3, 8, 3);
        // viewButton() appends to vlFramePreview, so the layout has to exist by now and the order
        // of these calls is the order from top to bottom.
        bt_view_0 = viewButton(wFramePreview, "bt_view_0");
        bt_view_1 = viewButton(wFramePreview, "bt_view_1");
        bt_view_2 = viewButton(wFramePreview, "bt_view_2");
        gridLayout_6->addWidget(wFramePreview, 1, 2, 3, 1);
        wArrow = new QWidget(wFrameContent1);
        wArrow->setObjectName(QStringLiteral("wArrow"));
        wArrow->setFixedWidth(20);
        // wArrow has no layout, so the label stays where setGeometry() puts it and can be moved up
        // and down beside the three buttons.
        lArrow = new QLabel(wArrow);
        lArrow->setObjectName(QStringLiteral("lArrow"));
        lArrow->setGeometry(0, 0, 20, 20);
        lArrow->setPixmap(QPixmap(QStringLiteral(":/customization/views/arrow.png")));
        lArrow->setAlignment(Qt::AlignCenter);
        gridLayout_6->addWidget(wArrow, 1, 3, 3, 1);
        label_parenthese = new QLabel(wFrameContent1);
        label_parenthese->setObjectName(QStringLiteral("label_parenthese"));
        label_parenthese->setMinimumWidth(10);
        label_parenthese->setPixmap(QPixmap(QStringLiteral(":/customization/views/parenthese.png")));
        gridLayout_6->addWidget(label_parenthese, 1, 4, 3, 1);
        list_type_view = new QListWidget(wFrameContent1);
        list_type_view->setObjectName(QStringLiteral("list_type_view"));
        list_type_view->setMaximumWidth(300);
        // A size of zero leaves no room for icons, whereas an invalid size would fall back to the
        // style's icon size.
        list_type_view->setIconSize(QSize(0, 0));
        list_type_view->setSpacing(2);
        // Long type names wrap within the list's width, which matters because the horizontal
        // scroll bar is switched off on the next line.
        list_type_view->setWordWrap(true);
        list_type_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The list covers rows 1 and 2 only, leaving row 3 of the same column for the check box.
        gridLayout_6->addWidget(list_type_view, 1, 5, 2, 1);
        cb_is_categorized_view = new QCheckBox(wFrameContent1);
        cb_is_categorized_view->setObjectName(QStringLiteral("cb_is_categorized_view"));
        gridLayout_6->addWidget(cb_is_categorized_view, 3, 5);
        // Fills rows 2 and 3 under the number box and the first arrow, so that both stay at the
        // top beside the preview.
        gridLayout_6->addItem(new QSpacerItem(16, 16, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0, 2, 2);
        // Takes the spare width in column 6, so the other columns stay together at the left when
        // the dialog is widened.
        gridLayout_6->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 6, 3, 1);
        gridLayout_2->addWidget(wFrameTop, 1, 2);

        wFrameBottom = new ViewColumnsEditorWidget(dialog);
        // The style sheet reaches the editor's tables, boxes and menus through this name.
        wFrameBottom->setObjectName(QStringLiteral("wFrameBottom"));
        // With the frames above fixed in height, the expanding policy gives the extra height of a
        // taller dialog to the editor.
        wFrameBottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        gridLayout_2->addWidget(wFrameBottom, 2, 0, 1, 3);
        tbbBottom = new TarviskButtonBar(dialog);
        tbbBottom->setObjectName(QStringLiteral("tbbBottom"));
        gridLayout_2->addWidget(tbbBottom, 3, 0, 1, 3);

        retranslateUi(dialog);
    }

    // Covers the heading and the grouping check box only; other texts have to be set again by the
    // code that provides them.
    void retranslateUi(QDialog *)
    {
        lViews->setText(QCoreApplication::translate("ViewCustomizationDialog", "Views tweaking"));
        cb_is_categorized_view->setText(QCoreApplication::translate("ViewCustomizationDialog", "Is categorized view"));
    }

    static QString styleSheet()
    {
        QString sheet = Ui::DarkFrame::styleSheet({QStringLiteral("1"), QStringLiteral("3")});
        // The more specific selector wins: the star rule for wFrameTop counts one id and one type,
        // the QComboBox rule one id and two types, so a combo box there gets black text whatever
        // the order. A widget type with a light background has to be added to the black list, or
        // its text is white. The bold rule sets only the weight, so those headings keep the colour
        // and size of the star rule.
        sheet += QStringLiteral(
            "QWidget#wFramePreview { background-image: url(:/customization/views/preview.png); }\n"
            "QWidget#wFrameBottom QTableWidget QHeaderView { background-color: rgb( 255,255, 255 ); }\n"
            "QWidget#wFrameTop QListWidget { background-color: rgb( 83, 83, 85 ); border-width: 1px; "
            "border-style: solid; border-color: rgb( 0, 0, 0 ); }\n"
            "QCheckBox#cb_is_categorized_view { margin-left: 5px; }\n"
            "QWidget#wFrameTop *, QWidget#wFrameBottom *, QWidget#wFrameTop3 QLabel { color: rgb(255, 255, 255); "
            "font-size: 11px; }\n"
            "QLabel#lViews, QLabel#lLists { font-weight: bold; }\n"
            "QWidget#wFrameTop QComboBox, QWidget#wFrameTop QComboBox QAbstractItemView, QWidget#wFrameTop QMenu, "
            "QWidget#wFrameTop QToolButton, QWidget#wFrameBottom QComboBox, "
            "QWidget#wFrameBottom QComboBox QAbstractItemView, QWidget#wFrameBottom QMenu, "
            "QWidget#wFrameBottom QHeaderView, QWidget#wFrameBottom QTableView { color: rgb(0, 0, 0); }\n"
            "QWidget#wFrameTop QComboBox, QWidget#wFrameTop QMenu, QWidget#wFrameTop QComboBox QAbstractItemView, "
            "QWidget#wFrameBottom QComboBox, QWidget#wFrameBottom QMenu, "
            "QWidget#wFrameBottom QComboBox QAbstractItemView { selection-color: rgb( 255, 255, 255 ); }\n"
            "QWidget#lFiltersIcon *, QWidget#wFrameBottom QToolTip { color: rgb(0, 0, 0); }\n");
        return sheet;
    }

private:
    // Not static, unlike the helpers of the other forms, because it adds the button to
    // vlFramePreview itself.
    StylizedButton *viewButton(QWidget *parent, const char *name)
    {
        auto *button = new StylizedButton(parent);
        button->setObjectName(QLatin1String(name));
        // Checkable buttons can show which view is selected. They join no button group here, so
        // the code using the form has to keep their states consistent.
        button->setCheckable(true);
        // Buttons share the full width but do not grow beyond their own height, even when fewer
        // than three are visible.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        vlFramePreview->addWidget(button);
        return button;
    }
};

#endif // UI_VIEWCUSTOMIZATIONDIALOG_H
