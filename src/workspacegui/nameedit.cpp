/*
 * Starts from the application's palette at each call, so an accepted name clears the red of an
 * earlier refusal without a separate reset.
 */
#include "nameedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

bool markNameEdit(QLineEdit *edit, bool valid, bool focusOnError)
{
    if (!edit)
        return valid;
    QPalette palette = QApplication::palette();
    if (!valid) {
        palette.setBrush(QPalette::All, edit->backgroundRole(), QColor(255, 0, 0, 100));
        palette.setBrush(QPalette::All, edit->foregroundRole(), QColor(0, 0, 0, 102));
    }
    edit->setPalette(palette);
    if (!valid && focusOnError)
        edit->setFocus(Qt::OtherFocusReason);
    return valid;
}
