/*
 * Asks the seam first, so no window opens when it answers, and counts a null printer as a refusal.
 */
#include "printdialogrunner.h"

#include "dialogseam.h"

#include <QPrintDialog>

bool PrintDialogRunner::exec(QPrinter *printer, QWidget *parent)
{
    if (!printer)
        return false;
    bool accepted = false;
    if (DialogSeam::answerPrint(printer, &accepted))
        return accepted;
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
