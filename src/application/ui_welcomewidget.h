/*
 * Builds the start page in code: setupUi creates the child widgets on a dialog, gives them places,
 * colours and object names, and then hands over to retranslateUi for the translatable texts. The
 * class owns nothing itself; its public pointers give the dialog's code access to widgets that
 * Qt's parent-child tree deletes along with the dialog. setupUi has to run once before a pointer
 * is used or retranslateUi is called, whereas retranslateUi may run again whenever the language
 * changes. The object names matter as much as the pointers, since slots are connected through
 * them.
 */
#ifndef UI_WELCOMEWIDGET_H
#define UI_WELCOMEWIDGET_H

#include "stylizedbutton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QPixmap>

// The form of the start page: fixed places, no layout; a later widget lies above an earlier
// one (the list's frame above the list).
class Ui_WelcomeWidget
{
public:
    // The pointers have no value until setupUi has run. Afterwards they stay valid as long as the
    // dialog does, because it is the parent of each widget.
    StylizedButton *sbClose;
    QLabel *lTitle;
    QListView *listCollection;
    StylizedButton *sbNew;
    StylizedButton *sbOpen;
    StylizedButton *sbDelete;
    QLabel *lVersion;
    QLabel *lBorder;
    QCheckBox *cbShowAtStartup;

    void setupUi(QDialog *dialog)
    {
        // A name the caller gave the dialog beforehand is kept.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("WelcomeWidget"));
        // The rectangles below are measured in this 700 by 437 area. Nothing moves or stretches
        // with the dialog, so a new size means new rectangles.
        dialog->resize(700, 437);
        QPalette palette;
        const QColor orange(232, 155, 56);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setBrush(group, QPalette::Base, QColor(255, 255, 255));
        // Disabled fields take the window's orange as their background, so they blend into the
        // page instead of showing as white boxes.
        palette.setBrush(QPalette::Disabled, QPalette::Base, orange);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, QPalette::Window, orange);
        dialog->setPalette(palette);

        // A second palette, since only the two labels that receive it below should have white
        // text; the dialog's own palette leaves the text colour alone.
        QPalette labels;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            labels.setBrush(group, QPalette::WindowText, QColor(255, 255, 255));
        labels.setBrush(QPalette::Disabled, QPalette::WindowText, QColor(69, 69, 69));

        sbClose = new StylizedButton(dialog);
        sbClose->setObjectName(QStringLiteral("sbClose"));
        sbClose->setGeometry(QRect(10, 20, 17, 17));
        lTitle = new QLabel(dialog);
        lTitle->setObjectName(QStringLiteral("lTitle"));
        lTitle->setGeometry(QRect(5, 156, 347, 41));
        lTitle->setPalette(labels);
        lTitle->setAlignment(Qt::AlignCenter);
        listCollection = new QListView(dialog);
        listCollection->setObjectName(QStringLiteral("listCollection"));
        listCollection->setGeometry(QRect(357, 69, 305, 272));
        // The list shows no menu by itself; it emits customContextMenuRequested, and the receiver
        // has to open one.
        listCollection->setContextMenuPolicy(Qt::CustomContextMenu);
        listCollection->setStyleSheet(QStringLiteral("font: 13px \"Arial\";"));
        listCollection->setFrameShape(QFrame::NoFrame);
        listCollection->setFrameShadow(QFrame::Plain);
        listCollection->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        listCollection->setEditTriggers(QAbstractItemView::NoEditTriggers);
        listCollection->setIconSize(QSize(55, 55));
        listCollection->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        listCollection->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The view measures one item and takes that size for the rest, so items must really be of
        // equal size.
        listCollection->setUniformItemSizes(true);
        sbNew = new StylizedButton(dialog);
        sbNew->setObjectName(QStringLiteral("sbNew"));
        sbNew->setGeometry(QRect(82, 368, 197, 40));
        sbOpen = new StylizedButton(dialog);
        sbOpen->setObjectName(QStringLiteral("sbOpen"));
        sbOpen->setGeometry(QRect(434, 368, 98, 40));
        sbDelete = new StylizedButton(dialog);
        sbDelete->setObjectName(QStringLiteral("sbDelete"));
        sbDelete->setGeometry(QRect(534, 368, 41, 40));
        lVersion = new QLabel(dialog);
        lVersion->setObjectName(QStringLiteral("lVersion"));
        lVersion->setGeometry(QRect(597, 417, 91, 17));
        lVersion->setPalette(labels);
        lVersion->setAlignment(Qt::AlignCenter);
        // Set here and not in retranslateUi, so a version text put in later survives a change of
        // language.
        lVersion->setText(QStringLiteral("0.0"));
        lBorder = new QLabel(dialog);
        lBorder->setObjectName(QStringLiteral("lBorder"));
        // Reaches past the list on each side: horizontally 355 to 664 around 357 to 662,
        // vertically 34 to 365 around 69 to 341. Move or resize the two together.
        lBorder->setGeometry(QRect(355, 34, 309, 331));
        lBorder->setPixmap(QPixmap(QStringLiteral(":/home/border.png")));
        cbShowAtStartup = new QCheckBox(dialog);
        cbShowAtStartup->setObjectName(QStringLiteral("cbShowAtStartup"));
        cbShowAtStartup->setGeometry(QRect(364, 415, 215, 20));

        // Has to follow the creation of the widgets, since it dereferences their pointers.
        retranslateUi(dialog);
        // Connects slots of the dialog named on_<object name>_<signal> to its children, so it
        // needs the children and their names in place. Renaming an object here silently cuts such
        // a slot off.
        QMetaObject::connectSlotsByName(dialog);
    }

    // Sets only texts and tooltips, so repeating it loses no other state of the widgets.
    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("WelcomeWidget", "Welcome dialog"));
        sbClose->setToolTip(QCoreApplication::translate("WelcomeWidget", "Close"));
        lTitle->setText(QCoreApplication::translate("WelcomeWidget", "The collection software"));
        sbNew->setText(QCoreApplication::translate("WelcomeWidget", "New collection"));
        sbNew->setToolTip(QCoreApplication::translate("WelcomeWidget", "Create a new collection"));
        sbOpen->setText(QCoreApplication::translate("WelcomeWidget", "Open"));
        sbOpen->setToolTip(QCoreApplication::translate("WelcomeWidget", "Open the selected collection"));
        sbDelete->setToolTip(QCoreApplication::translate("WelcomeWidget", "Delete the selected collection"));
        cbShowAtStartup->setText(QCoreApplication::translate("WelcomeWidget", "Show at startup"));
    }
};

namespace Ui
{
// Adds no members; it makes the form available as Ui::WelcomeWidget.
class WelcomeWidget : public Ui_WelcomeWidget
{
};
} // namespace Ui

#endif // UI_WELCOMEWIDGET_H
