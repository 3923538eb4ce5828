#ifndef ITEMDIALOGFORM_H
#define ITEMDIALOGFORM_H

#include <QString>

class ImageWidgetPickerInterface;
class PanelControllerInterface;
class QPixmap;

class QBoxLayout;
class QCheckBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class TarviskButtonBar;
class TarviskTitleBar;

// The themed form that the simple-list and saved-filter dialogs share: the title bar, a top
// band of three framed boxes (picture, name, counter) and the button bar.
struct ItemDialogForm {
    TarviskTitleBar *ttbTop = nullptr;
    QWidget *wTop = nullptr;
    QWidget *wFrameTop1 = nullptr;
    QWidget *wFrameTop2 = nullptr;
    QWidget *wFrameTop3 = nullptr;
    QWidget *wImage = nullptr;
    QHBoxLayout *imageLayout = nullptr;
    QBoxLayout *wFrameContent1Layout = nullptr;
    // The picture chooser of the images library; without its maker a disabled button that
    // says the library is not there, and imagePicker is null.
    QWidget *bt_image = nullptr;
    ImageWidgetPickerInterface *imagePicker = nullptr;
    QLabel *lName = nullptr;
    QLineEdit *editName = nullptr;
    QCheckBox *cb_counter = nullptr;
    TarviskButtonBar *tbbBottom = nullptr;
    QVBoxLayout *mainLayout = nullptr;

    // Builds the form into the dialog; the texts are translated in the form's context.
    void setupUi(QDialog *dialog, const char *context);
    // Binds the chooser (when there is one) to the copy's picture reference, with the
    // picture shown while it names none, and without a frame.
    void bindImage(PanelControllerInterface *proxy, QString *reference, const QPixmap &defaultPixmap);
    // The button bar's "Cancel" and "Ok", bound to the dialog's reject() and accept().
    void addButtons(QDialog *dialog, const char *context);
};

#endif // ITEMDIALOGFORM_H
