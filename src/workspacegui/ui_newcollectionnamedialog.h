/*
 * Builds the widgets of the name form: an icon, an explanation, the name edit with a line for
 * problems under it, and the Ok and Cancel buttons. setupUi must run once before any member is
 * used, and it finishes by setting the texts and connecting the buttons. Two texts are left for
 * the dialog to complete: the number in the explanation and the problem line. Whether Ok is
 * enabled is also decided outside the form.
 */
#ifndef UI_NEWCOLLECTIONNAMEDIALOG_H
#define UI_NEWCOLLECTIONNAMEDIALOG_H

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

// The form of the new-collection name dialog.
class Ui_NewCollectionNameDialog
{
public:
    // Set by setupUi and without a value before it. The dialog owns the widgets through their
    // parents; these pointers only give access to them.
    QVBoxLayout *verticalLayout_2;
    QWidget *wTop;
    QGridLayout *gridLayout_2;
    QWidget *wIcon;
    QLabel *lIconBackground;
    QLabel *lIcon;
    QLabel *lIconForeground;
    QLabel *lInformations;
    QLabel *lName;
    QLineEdit *leName;
    QLabel *lProblem;
    QFrame *lHorizontal;
    QWidget *wBottom;
    QVBoxLayout *verticalLayout;
    QDialogButtonBox *dbbButtons;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("NewCollectionNameDialog"));
        dialog->resize(450, 209);
        verticalLayout_2 = new QVBoxLayout(dialog);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(0);
        // No outer margins, so that the separator line reaches both edges of the window; the grid
        // and the bottom layout bring their own.
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);

        wTop = new QWidget(dialog);
        wTop->setObjectName(QStringLiteral("wTop"));
        gridLayout_2 = new QGridLayout(wTop);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->setHorizontalSpacing(26);
        gridLayout_2->setContentsMargins(26, 12, 16, 16);
        wIcon = new QWidget(wTop);
        wIcon->setObjectName(QStringLiteral("wIcon"));
        wIcon->setMinimumWidth(101);
        // The labels lie outside any layout, all at the same place, and a later one is drawn over
        // an earlier one. lIcon must therefore be made between the other two, so that a picture
        // set on it later still shows under the foreground.
        const auto iconLabel = [this](const char *name, const QString &picture) {
            auto *label = new QLabel(wIcon);
            label->setObjectName(QString::fromLatin1(name));
            label->setGeometry(0, 0, 101, 101);
            label->setMinimumSize(101, 101);
            label->setPixmap(QPixmap(picture));
            return label;
        };
        lIconBackground = iconLabel("lIconBackground", QStringLiteral(":/new-collection/icon-under.png"));
        lIcon = iconLabel("lIcon", QStringLiteral(":/new-collection/icon-new.png"));
        lIconForeground = iconLabel("lIconForeground", QStringLiteral(":/new-collection/icon-above.png"));
        // Rows 0 to 3 hold the explanation, the gap, the caption and the edit; the icon stands
        // beside all four, and row 4 stays free for the problem line.
        gridLayout_2->addWidget(wIcon, 0, 0, 4, 1);

        lInformations = new QLabel(wTop);
        lInformations->setObjectName(QStringLiteral("lInformations"));
        lInformations->setStyleSheet(QStringLiteral("*{font-size:11px;font-weight:normal}"));
        lInformations->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lInformations->setWordWrap(true);
        lInformations->setOpenExternalLinks(true);
        // The Maximum policy keeps the explanation from growing beyond its size hint; the
        // expanding spacer below takes the spare height and holds the caption and edit at the
        // bottom.
        lInformations->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        gridLayout_2->addWidget(lInformations, 0, 1);
        gridLayout_2->addItem(new QSpacerItem(20, 27, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
        lName = new QLabel(wTop);
        lName->setObjectName(QStringLiteral("lName"));
        gridLayout_2->addWidget(lName, 2, 1);
        leName = new QLineEdit(wTop);
        leName->setObjectName(QStringLiteral("leName"));
        leName->setMaximumWidth(250);
        leName->setStyleSheet(QStringLiteral("font: 14px \"Arial\";"));
        gridLayout_2->addWidget(leName, 3, 1);
        lProblem = new QLabel(wTop);
        lProblem->setObjectName(QStringLiteral("lProblem"));
        lProblem->setStyleSheet(QStringLiteral("*{font-size:11px;font-weight:normal;color:#a40000}"));
        lProblem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Spans both columns, since a reason can be longer than the edit is wide. It has no text
        // here and none in retranslateUi: it depends on the typed name.
        gridLayout_2->addWidget(lProblem, 4, 0, 1, 2);
        verticalLayout_2->addWidget(wTop);

        lHorizontal = new QFrame(dialog);
        lHorizontal->setObjectName(QStringLiteral("lHorizontal"));
        lHorizontal->setFrameShape(QFrame::HLine);
        lHorizontal->setFrameShadow(QFrame::Sunken);
        lHorizontal->setStyleSheet(QStringLiteral("border-top: 1px solid rgba(0, 0, 0, 76);"));
        verticalLayout_2->addWidget(lHorizontal);

        wBottom = new QWidget(dialog);
        wBottom->setObjectName(QStringLiteral("wBottom"));
        verticalLayout = new QVBoxLayout(wBottom);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        dbbButtons = new QDialogButtonBox(wBottom);
        dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
        dbbButtons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        verticalLayout->addWidget(dbbButtons);
        verticalLayout_2->addWidget(wBottom);

        // The texts must be in place when setupUi returns, because the dialog then reads the
        // explanation back to fill in its number.
        retranslateUi(dialog);
        QObject::connect(dbbButtons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(dbbButtons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }

    void retranslateUi(QDialog *dialog)
    {
        // This form sets no window title, so the dialog isn't needed here.
        Q_UNUSED(dialog)
        lInformations->setText(QCoreApplication::translate(
            "NewCollectionNameDialog", "Choose a name for your collection.\nThe collection name should be at least %1 "
                                       "characters long and not contains characteres $ and ~."));
        // Running this again puts the bare "%1" back into the explanation, so the minimum length
        // has to be filled in after each call.
        lName->setText(QCoreApplication::translate("NewCollectionNameDialog", "Collection Name"));
    }
};

#endif // UI_NEWCOLLECTIONNAMEDIALOG_H
