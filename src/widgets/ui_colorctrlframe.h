#ifndef UI_COLORCTRLFRAME_H
#define UI_COLORCTRLFRAME_H

#include "pickertransparencysliderwidget.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace Ui
{

// The form of the colour matrix pop-up: the matrix picture, the opacity slider, the preview
// square with its code, the custom colour and pipette buttons, "transparent" and Close.
class color_frameClass
{
public:
    QLabel *label = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    PickerTransparencySliderWidget *slider_opacity = nullptr;
    QLineEdit *edit_rgb = nullptr;
    QPushButton *butTransparent = nullptr;
    QToolButton *butGrabColor = nullptr;
    QToolButton *butCustom = nullptr;
    QFrame *color_preview = nullptr;

    void setupUi(QFrame *form)
    {
        form->setObjectName(QStringLiteral("color_frameClass"));
        form->resize(391, 180);
        form->setMinimumSize(391, 180);
        form->setMaximumSize(391, 180);
        form->setAutoFillBackground(false);
        form->setStyleSheet(QString());
        const QString small = QStringLiteral("*{font-size:11px;}");

        label = new QLabel(form);
        label->setObjectName(QStringLiteral("label"));
        label->setGeometry(0, 0, 391, 91);
        label->setPixmap(QPixmap(QStringLiteral(":/color_picker/img_matrice_colors.png")));
        label->setMouseTracking(true);

        buttonBox = new QDialogButtonBox(form);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setGeometry(295, 150, 96, 31);
        buttonBox->setStandardButtons(QDialogButtonBox::Close);
        buttonBox->setStyleSheet(small);

        slider_opacity = new PickerTransparencySliderWidget(form);
        slider_opacity->setObjectName(QStringLiteral("slider_opacity"));
        slider_opacity->setGeometry(7, 100, 220, 45);
        slider_opacity->setMouseTracking(true);

        edit_rgb = new QLineEdit(form);
        edit_rgb->setObjectName(QStringLiteral("edit_rgb"));
        edit_rgb->setGeometry(54, 150, 66, 22);
        edit_rgb->setReadOnly(true);
        edit_rgb->setDragEnabled(true);
        edit_rgb->setStyleSheet(small);

        butTransparent = new QPushButton(form);
        butTransparent->setObjectName(QStringLiteral("butTransparent"));
        butTransparent->setGeometry(231, 107, 155, 26);
        butTransparent->setStyleSheet(small);

        butGrabColor = new QToolButton(form);
        butGrabColor->setObjectName(QStringLiteral("butGrabColor"));
        butGrabColor->setGeometry(155, 148, 26, 26);
        butGrabColor->setIcon(QIcon(QStringLiteral(":/color_picker/img_icon_color_pipette.png")));
        butGrabColor->setAutoRepeatInterval(100);

        butCustom = new QToolButton(form);
        butCustom->setObjectName(QStringLiteral("butCustom"));
        butCustom->setGeometry(125, 148, 26, 26);
        butCustom->setIcon(QIcon(QStringLiteral(":/color_picker/img_icon_color_chooser.png")));

        color_preview = new QFrame(form);
        color_preview->setObjectName(QStringLiteral("color_preview"));
        color_preview->setGeometry(7, 148, 41, 26);
        color_preview->setMinimumSize(41, 26);
        color_preview->setAutoFillBackground(true);
        color_preview->setFrameShape(QFrame::StyledPanel);
        color_preview->setFrameShadow(QFrame::Raised);

        retranslateUi(form);
    }

    void retranslateUi(QFrame *form)
    {
        form->setWindowTitle(QString());
        butTransparent->setText(keyText("make_transparency", "Transparent"));
        butTransparent->setToolTip(keyText("tooltip_make_transparency", "Remove the colour: fully transparent"));
        butGrabColor->setToolTip(keyText("tooltip_grab_color", "Pick a colour on the screen"));
    }

private:
    // The texts of this form are keys of the translation catalogues; without a catalogue
    // entry the key itself would show, so the English text stands in.
    static QString keyText(const char *key, const char *english)
    {
        const QString translated = QCoreApplication::translate("color_frameClass", key);
        return translated == QLatin1String(key) ? QString::fromLatin1(english) : translated;
    }
};

} // namespace Ui

#endif // UI_COLORCTRLFRAME_H
