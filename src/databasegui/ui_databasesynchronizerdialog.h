#ifndef UI_DATABASESYNCHRONIZERDIALOG_H
#define UI_DATABASESYNCHRONIZERDIALOG_H

#include "loadingwaitingwidget.h"
#include "tarvisktitlebar.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

// The form of the database reorganisation dialog.
class Ui_DatabaseSynchronizerDialog
{
public:
    QVBoxLayout *verticalLayout_2;
    TarviskTitleBar *ttbTop;
    QWidget *wFrame;
    QVBoxLayout *verticalLayout;
    QLabel *lMessage;
    QHBoxLayout *horizontalLayout;
    LoadingWaitingWidget *wLoading;
    QPlainTextEdit *log;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("DatabaseSynchronizerDialog"));
        dialog->resize(662, 485);
        verticalLayout_2 = new QVBoxLayout(dialog);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(0);
        ttbTop = new TarviskTitleBar(dialog, TarviskDraggableBar::DarkTitleBar);
        ttbTop->setObjectName(QStringLiteral("ttbTop"));
        verticalLayout_2->addWidget(ttbTop);

        wFrame = new QWidget(dialog);
        wFrame->setObjectName(QStringLiteral("wFrame"));
        verticalLayout = new QVBoxLayout(wFrame);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(16, 16, 16, 16);
        lMessage = new QLabel(wFrame);
        lMessage->setObjectName(QStringLiteral("lMessage"));
        lMessage->setStyleSheet(QStringLiteral("*{font-size:11px;font-weight:bold;}"));
        lMessage->setAlignment(Qt::AlignCenter);
        lMessage->setWordWrap(true);
        verticalLayout->addWidget(lMessage);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        wLoading = new LoadingWaitingWidget(wFrame);
        wLoading->setObjectName(QStringLiteral("wLoading"));
        wLoading->setMinimumSize(QSize(30, 30));
        wLoading->setMaximumSize(QSize(30, 30));
        horizontalLayout->addWidget(wLoading);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);
        verticalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));

        log = new QPlainTextEdit(wFrame);
        log->setObjectName(QStringLiteral("log"));
        log->setFrameShape(QFrame::NoFrame);
        log->setFrameShadow(QFrame::Plain);
        log->setReadOnly(true);
        verticalLayout->addWidget(log);
        verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
        verticalLayout_2->addWidget(wFrame);

        retranslateUi(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("DatabaseSynchronizerDialog", "Database synchronization"));
        lMessage->setText(QCoreApplication::translate(
            "DatabaseSynchronizerDialog", "Structure of your collection has been modified\nDB Reorganization in "
                                          "progress\nThis can take several minutes\nDon't stop application before "
                                          "process has finished"));
    }
};

#endif // UI_DATABASESYNCHRONIZERDIALOG_H
