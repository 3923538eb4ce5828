#ifndef ITEMDIALOGFORM_H
#define ITEMDIALOGFORM_H

#include <QString>

class PendingImagePicker;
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
    PendingImagePicker *bt_image = nullptr;
    QLabel *lName = nullptr;
    QLineEdit *editName = nullptr;
    QCheckBox *cb_counter = nullptr;
    TarviskButtonBar *tbbBottom = nullptr;
    QVBoxLayout *mainLayout = nullptr;

    // Builds the form into the dialog; the texts are translated in the form's context.
    void setupUi(QDialog *dialog, const char *context);
    // The button bar's "Cancel" and "Ok", bound to the dialog's reject() and accept().
    void addButtons(QDialog *dialog, const char *context);
};

#endif // ITEMDIALOGFORM_H
