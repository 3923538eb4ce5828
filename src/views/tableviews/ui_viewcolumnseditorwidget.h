/*
 * Builds the editor's widgets on a grid of 3 x 3 cells: eight labels form the border and the
 * middle cell holds the content. The labels are given no picture in setupUi(); the style sheet set
 * on the editor finds them by object name and supplies the images. setupUi() has to run once
 * before the members are used, and the editor then owns what was created. No entries are added to
 * the column count box here, and no signals are connected.
 */
#ifndef UI_VIEWCOLUMNSEDITORWIDGET_H
#define UI_VIEWCOLUMNSEDITORWIDGET_H

#include "stylizedbutton.h"
#include "tableviewdefinitionwidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui
{

// The form of the columns and categories editor: a dark frame drawn from images around the
// title, the row of the column count, the category button and its summary, and the grid.
class ViewColumnsEditorWidget
{
public:
    QGridLayout *gridLayout = nullptr;
    QLabel *lTopLeft = nullptr, *lTop = nullptr, *lTopRight = nullptr, *lLeft = nullptr, *lRight = nullptr,
           *lBottomLeft = nullptr, *lBottom = nullptr, *lBottomRight = nullptr;
    QWidget *wTopFrameContent = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *lLists = nullptr;
    QWidget *wFrameList = nullptr;
    QVBoxLayout *vlFrameList = nullptr;
    QHBoxLayout *hlCategorySorting = nullptr;
    QComboBox *cb_nb_columns = nullptr;
    StylizedButton *bt_category_sorting = nullptr;
    QLabel *label_category_sorting = nullptr;
    TableViewDefinitionWidget *definition_table_view = nullptr;

    void setupUi(QWidget *editor)
    {
        // The fallback name applies only when the caller has not named the editor.
        if (editor->objectName().isEmpty())
            editor->setObjectName(QStringLiteral("ViewColumnsEditorWidget"));
        editor->resize(670, 240);
        // Set on the editor, the sheet also reaches the widgets created below it later in this
        // method.
        editor->setStyleSheet(styleSheet());
        gridLayout = new QGridLayout(editor);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        // With no spacing between the cells, the border images join each other and the content
        // without gaps.
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(12, 3, 12, 3);
        // A border piece needs 16 pixels only across the frame: corners in both directions, top
        // and bottom in height, the sides in width. The 0 leaves the other direction free, so the
        // edges stretch with the content.
        lTopLeft = border(editor, "lTopLeft", QSize(16, 16));
        lTop = border(editor, "lTop", QSize(0, 16));
        lTopRight = border(editor, "lTopRight", QSize(16, 16));
        lLeft = border(editor, "lLeft", QSize(16, 0));
        lRight = border(editor, "lRight", QSize(16, 0));
        lBottomLeft = border(editor, "lBottomLeft", QSize(16, 16));
        lBottom = border(editor, "lBottom", QSize(0, 16));
        lBottomRight = border(editor, "lBottomRight", QSize(16, 16));
        gridLayout->addWidget(lTopLeft, 0, 0);
        gridLayout->addWidget(lTop, 0, 1);
        gridLayout->addWidget(lTopRight, 0, 2);
        gridLayout->addWidget(lLeft, 1, 0);
        gridLayout->addWidget(lRight, 1, 2);
        gridLayout->addWidget(lBottomLeft, 2, 0);
        gridLayout->addWidget(lBottom, 2, 1);
        gridLayout->addWidget(lBottomRight, 2, 2);

        wTopFrameContent = new QWidget(editor);
        wTopFrameContent->setObjectName(QStringLiteral("wTopFrameContent"));
        // The expanding content claims the spare room, so the border's rows and columns stay
        // narrow when the editor grows.
        wTopFrameContent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        verticalLayout = new QVBoxLayout(wTopFrameContent);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        lLists = new QLabel(wTopFrameContent);
        lLists->setObjectName(QStringLiteral("lLists"));
        // Maximum keeps the title from growing beyond its own height, so extra height goes to the
        // part below it.
        lLists->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        verticalLayout->addWidget(lLists);

        wFrameList = new QWidget(wTopFrameContent);
        wFrameList->setObjectName(QStringLiteral("wFrameList"));
        vlFrameList = new QVBoxLayout(wFrameList);
        vlFrameList->setObjectName(QStringLiteral("vlFrameList"));
        // Has no parent until vlFrameList takes it over with addLayout(); its widgets belong to
        // wFrameList from the start.
        hlCategorySorting = new QHBoxLayout();
        hlCategorySorting->setObjectName(QStringLiteral("hlCategorySorting"));
        hlCategorySorting->setSpacing(9);
        cb_nb_columns = new QComboBox(wFrameList);
        cb_nb_columns->setObjectName(QStringLiteral("cb_nb_columns"));
        cb_nb_columns->setMinimumWidth(100);
        hlCategorySorting->addWidget(cb_nb_columns);
        bt_category_sorting = new StylizedButton(wFrameList);
        bt_category_sorting->setObjectName(QStringLiteral("bt_category_sorting"));
        hlCategorySorting->addWidget(bt_category_sorting);
        label_category_sorting = new QLabel(wFrameList);
        label_category_sorting->setObjectName(QStringLiteral("label_category_sorting"));
        hlCategorySorting->addWidget(label_category_sorting);
        // Pushes the three widgets to the left. The 273 pixels are only a preferred width: the
        // expanding policy lets the spacer shrink as well as grow.
        hlCategorySorting->addItem(new QSpacerItem(273, 19, QSizePolicy::Expanding, QSizePolicy::Minimum));
        vlFrameList->addLayout(hlCategorySorting);
        definition_table_view = new TableViewDefinitionWidget(wFrameList);
        definition_table_view->setObjectName(QStringLiteral("definition_table_view"));
        // Scrolling by pixel lets a row or column larger than the visible area be read to its end;
        // scrolling by item would jump from one start to the next.
        definition_table_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        definition_table_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        vlFrameList->addWidget(definition_table_view);
        verticalLayout->addWidget(wFrameList);
        gridLayout->addWidget(wTopFrameContent, 1, 1);

        retranslateUi(editor);
    }

    // Resets label_category_sorting to its default text, so a summary written there has to be set
    // again after each call.
    void retranslateUi(QWidget *)
    {
        lLists->setText(QCoreApplication::translate("ViewColumnsEditorWidget", "Lists tweaking"));
        label_category_sorting->setText(QCoreApplication::translate("ViewColumnsEditorWidget", "Category sorting"));
    }

    static QString styleSheet()
    {
        // The more specific selector wins, whatever the order of the rules: the star rule makes
        // text white for the dark frame, and type selectors such as QComboBox turn it black again.
        // QToolTip is listed because a tooltip takes on the style sheet of its widget and would
        // otherwise get the white text too.
        return QStringLiteral(
            "/* Frame background image */\n"
            "QLabel#lTopLeft { background-image: url(:/customization/views/frame-top-left.png); }\n"
            "QLabel#lTop { background-image: url(:/customization/views/frame-top.png); }\n"
            "QLabel#lTopRight { background-image: url(:/customization/views/frame-top-right.png); }\n"
            "QLabel#lRight { background-image: url(:/customization/views/frame-right.png); }\n"
            "QLabel#lBottomRight { background-image: url(:/customization/views/frame-bottom-right.png); }\n"
            "QLabel#lBottom { background-image: url(:/customization/views/frame-bottom.png); }\n"
            "QLabel#lBottomLeft { background-image: url(:/customization/views/frame-bottom-left.png); }\n"
            "QLabel#lLeft { background-image: url(:/customization/views/frame-left.png); }\n"
            "/* Frame background color */\n"
            "QWidget#wTopFrameContent { background-color: #3e3d40; }\n"
            "/* Table header view background color */\n"
            "QTableWidget QHeaderView { background-color: rgb( 255,255, 255 ); }\n"
            "/* check box indent width */\n"
            "QCheckBox#cb_is_categorized_view { margin-left: 5px; }\n"
            "/* Default font / color for some widgets */\n"
            "* { color: rgb(255, 255, 255); font-size: 11px; }\n"
            "QLabel#lLists { font-weight: bold; }\n"
            "/* Overwrite some default properties */\n"
            "QComboBox, QComboBox QAbstractItemView, QMenu, QHeaderView, QTableView { color: rgb(0, 0, 0); }\n"
            "QComboBox, QMenu, QComboBox QAbstractItemView { selection-color: rgb( 255, 255, 255 ); }\n"
            "/* patch tooltip color*/\n"
            "QWidget#lFiltersIcon *, QToolTip { color: rgb(0, 0, 0); }\n");
    }

private:
    // The name has to match a label selector in styleSheet(), or the label stays without a
    // picture. The minimum size gives the empty label its room in the grid.
    static QLabel *border(QWidget *parent, const char *name, const QSize &minimum)
    {
        auto *label = new QLabel(parent);
        label->setObjectName(QLatin1String(name));
        label->setMinimumSize(minimum);
        return label;
    }
};

} // namespace Ui

#endif // UI_VIEWCOLUMNSEDITORWIDGET_H
