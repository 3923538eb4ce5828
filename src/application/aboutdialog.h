#ifndef ABOUTDIALOG_H
#define ABOUTDIALOG_H

#include "transparentdialog.h"
#include "ui_aboutdialog.h"

// The about box: the installed version, a few lines about the program and two lines of
// small print on a picture. Closed by its button or Escape.
class AboutDialog : public TransparentDialog, public Ui::AboutDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;
};

#endif // ABOUTDIALOG_H
