#ifndef PRINTDIALOGRUNNER_H
#define PRINTDIALOGRUNNER_H

class QPrinter;
class QWidget;

// The print dialog of the toolkit on a printer, or the dialog seam's answer when a handler
// is set (the tests', which choose a PDF file as the user would).
class PrintDialogRunner
{
public:
    // True when the user accepted: the printer then holds the chosen output.
    static bool exec(QPrinter *printer, QWidget *parent);
};

#endif // PRINTDIALOGRUNNER_H
