#include "itemdialogform.h"

#include "imagewidgetpickerinterface.h"
#include "stylizedbutton.h"
#include "tarviskbuttonbar.h"
#include "tarvisktitlebar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The form's texts are looked up in the context of the dialog that builds it; listed here so that
// the catalogues hold them in each of those contexts.
[[maybe_unused]] const char *const FormTexts[] = {
    QT_TRANSLATE_NOOP("IntelligentListDialog", "Choosing a picture is not possible: the images library is missing."),
    QT_TRANSLATE_NOOP("IntelligentListDialog", "Name"),
    QT_TRANSLATE_NOOP("IntelligentListDialog", "Show counter"),
    QT_TRANSLATE_NOOP("IntelligentListDialog", "Cancel"),
    QT_TRANSLATE_NOOP("IntelligentListDialog", "Ok"),
    QT_TRANSLATE_NOOP("TagListDialog", "Choosing a picture is not possible: the images library is missing."),
    QT_TRANSLATE_NOOP("TagListDialog", "Name"),
    QT_TRANSLATE_NOOP("TagListDialog", "Show counter"),
    QT_TRANSLATE_NOOP("TagListDialog", "Cancel"),
    QT_TRANSLATE_NOOP("TagListDialog", "Ok"),
};

const char *const StyleSheet =
    "QLabel#lTopLeft1, QLabel#lTopLeft2, QLabel#lTopLeft3 { background-image: "
    "url(:/customization/views/frame-top-left.png); }"
    "QLabel#lTop1, QLabel#lTop2, QLabel#lTop3 { background-image: url(:/customization/views/frame-top.png); }"
    "QLabel#lTopRight1, QLabel#lTopRight2, QLabel#lTopRight3 { background-image: "
    "url(:/customization/views/frame-top-right.png); }"
    "QLabel#lRight1, QLabel#lRight2, QLabel#lRight3 { background-image: url(:/customization/views/frame-right.png); }"
    "QLabel#lBottomRight1, QLabel#lBottomRight2, QLabel#lBottomRight3 { background-image: "
    "url(:/customization/views/frame-bottom-right.png); }"
    "QLabel#lBottom1, QLabel#lBottom2, QLabel#lBottom3 { background-image: "
    "url(:/customization/views/frame-bottom.png); }"
    "QLabel#lBottomLeft1, QLabel#lBottomLeft2, QLabel#lBottomLeft3 { background-image: "
    "url(:/customization/views/frame-bottom-left.png); }"
    "QLabel#lLeft1, QLabel#lLeft2, QLabel#lLeft3 { background-image: url(:/customization/views/frame-left.png); }"
    "QWidget#wFrameContent1, QWidget#wFrameContent2, QWidget#wFrameContent3 { background-color: #3e3d40; }"
    "QLabel#lName, QCheckBox#cb_counter { font-size: 11px; color: white; }"
    "QLineEdit#editName { font-size: 11px; padding: 0px 2px; }";

// A box of eight border pieces around its content widget; returns the content.
QWidget *framedBox(QWidget *box, int number, int margin)
{
    auto *grid = new QGridLayout(box);
    grid->setObjectName(QStringLiteral("gridLayout_%1").arg(number + 2));
    grid->setSpacing(0);
    grid->setContentsMargins(margin, margin, margin, margin);
    const char *names[3][3] = {
        {"lTopLeft", "lTop", "lTopRight"}, {"lLeft", nullptr, "lRight"}, {"lBottomLeft", "lBottom", "lBottomRight"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!names[row][column])
                continue;
            auto *piece = new QLabel(box);
            piece->setObjectName(QString::fromLatin1(names[row][column]) + QString::number(number));
            piece->setMinimumSize(16, 16);
            grid->addWidget(piece, row, column);
        }
    }
    auto *content = new QWidget(box);
    content->setObjectName(QStringLiteral("wFrameContent%1").arg(number));
    content->setAttribute(Qt::WA_StyledBackground);
    grid->addWidget(content, 1, 1);
    return content;
}

} // namespace

void ItemDialogForm::setupUi(QDialog *dialog, const char *context)
{
    dialog->setStyleSheet(QString::fromLatin1(StyleSheet));
    mainLayout = new QVBoxLayout(dialog);
    mainLayout->setSpacing(9);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    ttbTop = new TarviskTitleBar(dialog, TarviskTitleBar::DarkTitleBar);
    ttbTop->setObjectName(QStringLiteral("ttbTop"));
    mainLayout->addWidget(ttbTop);

    wTop = new QWidget(dialog);
    wTop->setObjectName(QStringLiteral("wTop"));
    wTop->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *top = new QHBoxLayout(wTop);
    top->setObjectName(QStringLiteral("horizontalLayout_3"));
    top->setContentsMargins(30, 0, 12, 0);
    mainLayout->addWidget(wTop);

    wFrameTop1 = new QWidget(wTop);
    wFrameTop1->setObjectName(QStringLiteral("wFrameTop1"));
    wFrameTop1->setFixedSize(130, 130);
    QWidget *content1 = framedBox(wFrameTop1, 1, 3);
    wFrameContent1Layout = new QVBoxLayout(content1);
    wFrameContent1Layout->setObjectName(QStringLiteral("wFrameContent1Layout"));
    wFrameContent1Layout->setSpacing(0);
    wFrameContent1Layout->setContentsMargins(0, 0, 0, 0);
    wImage = new QWidget(content1);
    wImage->setObjectName(QStringLiteral("wImage"));
    imageLayout = new QHBoxLayout(wImage);
    imageLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    imageLayout->setContentsMargins(3, 3, 3, 3);
    imagePicker = ImageWidgetPickerInterface::create(wImage);
    if (imagePicker) {
        bt_image = imagePicker->widget();
    } else {
        auto *unavailable = new QToolButton(wImage);
        unavailable->setEnabled(false);
        unavailable->setAutoRaise(true);
        unavailable->setToolTip(
            QCoreApplication::translate(context, "Choosing a picture is not possible: the images library is missing."));
        bt_image = unavailable;
    }
    bt_image->setObjectName(QStringLiteral("bt_image"));
    bt_image->setFixedSize(86, 86);
    imageLayout->addWidget(bt_image);
    wFrameContent1Layout->addWidget(wImage, 0, Qt::AlignCenter);
    top->addWidget(wFrameTop1);

    wFrameTop2 = new QWidget(wTop);
    wFrameTop2->setObjectName(QStringLiteral("wFrameTop2"));
    wFrameTop2->setFixedHeight(50);
    QWidget *content2 = framedBox(wFrameTop2, 2, 0);
    auto *nameLayout = new QHBoxLayout(content2);
    nameLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // Between its border pieces a box of 50 pixels keeps 18 for its content.
    nameLayout->setContentsMargins(6, 0, 6, 0);
    lName = new QLabel(QCoreApplication::translate(context, "Name"), content2);
    lName->setObjectName(QStringLiteral("lName"));
    lName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editName = new QLineEdit(content2);
    editName->setObjectName(QStringLiteral("editName"));
    editName->setFixedHeight(18);
    nameLayout->addWidget(lName);
    nameLayout->addWidget(editName);
    top->addWidget(wFrameTop2);

    wFrameTop3 = new QWidget(wTop);
    wFrameTop3->setObjectName(QStringLiteral("wFrameTop3"));
    wFrameTop3->setFixedHeight(50);
    QWidget *content3 = framedBox(wFrameTop3, 3, 0);
    auto *counterLayout = new QGridLayout(content3);
    counterLayout->setObjectName(QStringLiteral("gridLayout_8"));
    counterLayout->setHorizontalSpacing(9);
    counterLayout->setContentsMargins(6, 0, 6, 0);
    cb_counter = new QCheckBox(QCoreApplication::translate(context, "Show counter"), content3);
    cb_counter->setObjectName(QStringLiteral("cb_counter"));
    counterLayout->addWidget(cb_counter, 0, 0);
    top->addWidget(wFrameTop3);

    tbbBottom = new TarviskButtonBar(dialog);
    tbbBottom->setObjectName(QStringLiteral("tbbBottom"));
    mainLayout->addWidget(tbbBottom);
    ttbTop->setWindow(dialog);
}

void ItemDialogForm::bindImage(PanelControllerInterface *proxy, QString *reference, const QPixmap &defaultPixmap)
{
    if (!imagePicker)
        return;
    imagePicker->setDefaultPixmap(defaultPixmap);
    imagePicker->setPaintFlag(false);
    imagePicker->setImage(proxy, 0, reference);
}

void ItemDialogForm::addButtons(QDialog *dialog, const char *context)
{
    StylizedButton *cancel = tbbBottom->addButton(QCoreApplication::translate(context, "Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, &QDialog::reject);
    StylizedButton *ok = tbbBottom->addButton(QCoreApplication::translate(context, "Ok"));
    ok->setObjectName(QStringLiteral("okButton"));
    QObject::connect(ok, &QAbstractButton::clicked, dialog, &QDialog::accept);
}
