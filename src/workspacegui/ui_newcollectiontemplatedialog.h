#ifndef UI_NEWCOLLECTIONTEMPLATEDIALOG_H
#define UI_NEWCOLLECTIONTEMPLATEDIALOG_H

#include "stylizedbutton.h"
#include "tarvisktitlebar.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

// The form of the new-collection template dialog: title bar, yellow side panel with the two
// page buttons, the template list and the page of a collection of one's own, and the bottom
// panel showing the chosen template.
class Ui_NewCollectionTemplateDialog
{
public:
    QGridLayout *gridLayout_2;
    TarviskTitleBar *ttbTop;
    QWidget *wLeft;
    QVBoxLayout *verticalLayout_4;
    StylizedButton *sbTemplates;
    StylizedButton *sbCustomTemplate;
    QWidget *wLeftGradient;
    QStackedWidget *swPages;
    QWidget *wTemplates;
    QVBoxLayout *verticalLayout;
    QListView *lvTemplates;
    QWidget *wCustomTemplate;
    QVBoxLayout *verticalLayout_3;
    QLabel *lDefineCollection1;
    QLabel *lDefineCollection2;
    QWidget *wLine2;
    QLabel *lCollectionName1;
    QLineEdit *leCollectionName;
    QWidget *wBottom;
    QGridLayout *gridLayout;
    QFrame *fBottom;
    QGridLayout *gridLayout_3;
    QLabel *lIcon;
    QLabel *lName;
    QWidget *wBottomSeparator;
    QHBoxLayout *horizontalLayout_3;
    QWidget *wSeparator;
    QTextBrowser *tbDescription;
    QVBoxLayout *verticalLayout_2;
    QDialogButtonBox *dbbButtons;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("NewCollectionTemplateDialog"));
        dialog->resize(1028, 602);
        dialog->setMinimumSize(770, 600);
        QPalette palette = dialog->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setBrush(group, QPalette::Base, QColor(255, 255, 255));
            palette.setBrush(group, QPalette::Window, QColor(206, 206, 206));
        }
        palette.setBrush(QPalette::Disabled, QPalette::Base, QColor(206, 206, 206));
        palette.setBrush(QPalette::Disabled, QPalette::Window, QColor(206, 206, 206));
        dialog->setPalette(palette);

        gridLayout_2 = new QGridLayout(dialog);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->setSpacing(0);
        gridLayout_2->setContentsMargins(0, 0, 0, 0);

        ttbTop = new TarviskTitleBar(dialog);
        ttbTop->setObjectName(QStringLiteral("ttbTop"));
        gridLayout_2->addWidget(ttbTop, 0, 0, 1, 4);

        wLeft = new QWidget(dialog);
        wLeft->setObjectName(QStringLiteral("wLeft"));
        wLeft->setFixedWidth(174);
        wLeft->setAttribute(Qt::WA_StyledBackground);
        wLeft->setStyleSheet(QStringLiteral("QWidget#wLeft {\n\tbackground-color: #fed01b;\n\tbackground-image: "
                                            "url(:/new-collection/left-panel.png);\n\tbackground-repeat: "
                                            "no-repeat;\n}\n\n* {\n\tfont-size: 11px;\n\tfont-weight: bold;\n}"));
        verticalLayout_4 = new QVBoxLayout(wLeft);
        verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
        sbTemplates = new StylizedButton(wLeft);
        sbTemplates->setObjectName(QStringLiteral("sbTemplates"));
        sbTemplates->setCheckable(true);
        verticalLayout_4->addWidget(sbTemplates);
        sbCustomTemplate = new StylizedButton(wLeft);
        sbCustomTemplate->setObjectName(QStringLiteral("sbCustomTemplate"));
        sbCustomTemplate->setCheckable(true);
        verticalLayout_4->addWidget(sbCustomTemplate);
        verticalLayout_4->addItem(new QSpacerItem(16, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));
        gridLayout_2->addWidget(wLeft, 1, 0, 2, 1);

        wLeftGradient = new QWidget(dialog);
        wLeftGradient->setObjectName(QStringLiteral("wLeftGradient"));
        wLeftGradient->setFixedWidth(8);
        wLeftGradient->setAttribute(Qt::WA_StyledBackground);
        wLeftGradient->setStyleSheet(QStringLiteral("background-image: url(:/new-collection/gradient.png);"));
        gridLayout_2->addWidget(wLeftGradient, 1, 1, 2, 1);

        swPages = new QStackedWidget(dialog);
        swPages->setObjectName(QStringLiteral("swPages"));
        wTemplates = new QWidget;
        wTemplates->setObjectName(QStringLiteral("wTemplates"));
        verticalLayout = new QVBoxLayout(wTemplates);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        lvTemplates = new QListView(wTemplates);
        lvTemplates->setObjectName(QStringLiteral("lvTemplates"));
        QPalette listPalette = lvTemplates->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            listPalette.setBrush(group, QPalette::Base, QColor(0, 0, 0, 0));
        listPalette.setBrush(QPalette::Disabled, QPalette::Base, QColor(206, 206, 206));
        lvTemplates->setPalette(listPalette);
        lvTemplates->setFrameShape(QFrame::NoFrame);
        lvTemplates->setFrameShadow(QFrame::Plain);
        lvTemplates->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lvTemplates->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lvTemplates->setIconSize(QSize(101, 101));
        lvTemplates->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        lvTemplates->setMovement(QListView::Static);
        lvTemplates->setResizeMode(QListView::Adjust);
        lvTemplates->setLayoutMode(QListView::Batched);
        lvTemplates->setViewMode(QListView::IconMode);
        lvTemplates->setUniformItemSizes(true);
        verticalLayout->addWidget(lvTemplates);
        swPages->addWidget(wTemplates);

        wCustomTemplate = new QWidget;
        wCustomTemplate->setObjectName(QStringLiteral("wCustomTemplate"));
        wCustomTemplate->setStyleSheet(QStringLiteral(
            "QWidget#wLine1, QWidget#wLine2 {\n\tbackground-image: url(:/new-collection/separator2.png);\n}"));
        verticalLayout_3 = new QVBoxLayout(wCustomTemplate);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setSpacing(12);
        verticalLayout_3->setContentsMargins(25, 25, 25, 25);
        QFont bold;
        bold.setBold(true);
        QFont normal;
        normal.setWeight(QFont::Normal);
        lDefineCollection1 = new QLabel(wCustomTemplate);
        lDefineCollection1->setObjectName(QStringLiteral("lDefineCollection1"));
        lDefineCollection1->setFont(bold);
        lDefineCollection1->setStyleSheet(QStringLiteral("*{font-size:13px;font-weight:bold}"));
        lDefineCollection1->setWordWrap(true);
        verticalLayout_3->addWidget(lDefineCollection1);
        verticalLayout_3->addItem(new QSpacerItem(16, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
        lDefineCollection2 = new QLabel(wCustomTemplate);
        lDefineCollection2->setObjectName(QStringLiteral("lDefineCollection2"));
        lDefineCollection2->setFont(normal);
        lDefineCollection2->setStyleSheet(QStringLiteral("*{font-size:11px;font-weight:normal}"));
        lDefineCollection2->setWordWrap(true);
        verticalLayout_3->addWidget(lDefineCollection2);
        verticalLayout_3->addItem(new QSpacerItem(16, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
        wLine2 = new QWidget(wCustomTemplate);
        wLine2->setObjectName(QStringLiteral("wLine2"));
        wLine2->setFixedHeight(1);
        wLine2->setAttribute(Qt::WA_StyledBackground);
        verticalLayout_3->addWidget(wLine2);
        verticalLayout_3->addItem(new QSpacerItem(16, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
        lCollectionName1 = new QLabel(wCustomTemplate);
        lCollectionName1->setObjectName(QStringLiteral("lCollectionName1"));
        lCollectionName1->setFont(bold);
        lCollectionName1->setStyleSheet(QStringLiteral("*{font-size:13px;font-weight:bold}"));
        lCollectionName1->setWordWrap(true);
        verticalLayout_3->addWidget(lCollectionName1);
        leCollectionName = new QLineEdit(wCustomTemplate);
        leCollectionName->setObjectName(QStringLiteral("leCollectionName"));
        leCollectionName->setMaximumWidth(300);
        leCollectionName->setStyleSheet(QStringLiteral("*{font-size:11px;font-weight:normal}"));
        verticalLayout_3->addWidget(leCollectionName);
        verticalLayout_3->addItem(new QSpacerItem(16, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
        swPages->addWidget(wCustomTemplate);
        gridLayout_2->addWidget(swPages, 1, 2, 1, 2);

        wBottom = new QWidget(dialog);
        wBottom->setObjectName(QStringLiteral("wBottom"));
        wBottom->setFixedHeight(108);
        gridLayout = new QGridLayout(wBottom);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setHorizontalSpacing(0);
        gridLayout->setVerticalSpacing(3);
        gridLayout->setContentsMargins(9, 9, 9, 4);
        fBottom = new QFrame(wBottom);
        fBottom->setObjectName(QStringLiteral("fBottom"));
        gridLayout_3 = new QGridLayout(fBottom);
        gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
        gridLayout_3->setContentsMargins(0, 0, 0, 0);
        gridLayout_3->setHorizontalSpacing(0);
        gridLayout_3->setVerticalSpacing(3);
        lIcon = new QLabel(fBottom);
        lIcon->setObjectName(QStringLiteral("lIcon"));
        lIcon->setFixedSize(83, 83);
        gridLayout_3->addWidget(lIcon, 0, 0, 3, 1);
        lName = new QLabel(fBottom);
        lName->setObjectName(QStringLiteral("lName"));
        lName->setMinimumHeight(24);
        lName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lName->setIndent(10);
        gridLayout_3->addWidget(lName, 0, 1);
        wBottomSeparator = new QWidget(fBottom);
        wBottomSeparator->setObjectName(QStringLiteral("wBottomSeparator"));
        wBottomSeparator->setFixedHeight(1);
        wBottomSeparator->setMaximumWidth(149);
        wBottomSeparator->setAttribute(Qt::WA_StyledBackground);
        wBottomSeparator->setStyleSheet(
            QStringLiteral("QWidget#wBottomSeparator {\n\tbackground-image: url(:/new-collection/separator.png);\n}"));
        gridLayout_3->addWidget(wBottomSeparator, 1, 1);
        horizontalLayout_3 = new QHBoxLayout;
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        horizontalLayout_3->setSpacing(0);
        wSeparator = new QWidget(fBottom);
        wSeparator->setObjectName(QStringLiteral("wSeparator"));
        wSeparator->setMinimumWidth(6);
        horizontalLayout_3->addWidget(wSeparator);
        tbDescription = new QTextBrowser(fBottom);
        tbDescription->setObjectName(QStringLiteral("tbDescription"));
        QPalette descriptionPalette = tbDescription->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            descriptionPalette.setBrush(group, QPalette::Base, QColor(0, 0, 0, 0));
        descriptionPalette.setBrush(QPalette::Disabled, QPalette::Base, QColor(212, 208, 200));
        tbDescription->setPalette(descriptionPalette);
        tbDescription->setStyleSheet(QStringLiteral("*{font-size:11px;font-weight:normal}"));
        tbDescription->setFrameShape(QFrame::NoFrame);
        tbDescription->setTabChangesFocus(true);
        tbDescription->setTabStopDistance(40);
        tbDescription->setOpenExternalLinks(true);
        horizontalLayout_3->addWidget(tbDescription);
        gridLayout_3->addLayout(horizontalLayout_3, 2, 1);
        gridLayout->addWidget(fBottom, 0, 0, 2, 2);
        verticalLayout_2 = new QVBoxLayout;
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->addItem(new QSpacerItem(16, 6, QSizePolicy::Minimum, QSizePolicy::Expanding));
        dbbButtons = new QDialogButtonBox(wBottom);
        dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
        dbbButtons->setMinimumSize(164, 32);
        dbbButtons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        verticalLayout_2->addWidget(dbbButtons);
        gridLayout->addLayout(verticalLayout_2, 0, 2, 2, 1);
        gridLayout_2->addWidget(wBottom, 2, 2, 1, 2);

        swPages->setCurrentIndex(1);
        retranslateUi(dialog);
        QObject::connect(dbbButtons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(dbbButtons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        const char *context = "NewCollectionTemplateDialog";
        dialog->setWindowTitle(QCoreApplication::translate(context, "Collection template choice"));
        sbTemplates->setText(QCoreApplication::translate(context, "Choose a collection"));
        sbCustomTemplate->setText(QCoreApplication::translate(context, "Define a new collection"));
        lDefineCollection1->setText(
            QCoreApplication::translate(context, "new-collection: define own collection title"));
        lDefineCollection2->setText(
            QCoreApplication::translate(context, "new-collection: define own collection description"));
        lCollectionName1->setText(QCoreApplication::translate(context, "Collection Name"));
    }
};

#endif // UI_NEWCOLLECTIONTEMPLATEDIALOG_H
