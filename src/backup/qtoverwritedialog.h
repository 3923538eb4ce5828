#ifndef QTOVERWRITEDIALOG_H
#define QTOVERWRITEDIALOG_H

#include "ui_qtoverwritedialog.h"

#include <QDialog>

// Asks what to do with a destination that exists: both paths with the files' sizes, and the
// answers Skip, Skip All, Overwrite, Overwrite All and Cancel (also Escape and the close box).
// It knows no copier: ask() returns the answer's code.
class QtOverwriteDialog : public QDialog
{
    Q_OBJECT
public:
    enum Answer { Cancel = 0, Skip = 1, SkipAll = 2, Overwrite = 3, OverwriteAll = 4 };

    explicit QtOverwriteDialog(QWidget *parent = nullptr);
    ~QtOverwriteDialog() override;

    int ask(const QString &sourceFile, const QString &destinationFile);

public slots:
    void cancel();
    void skip();
    void skipAll();
    void overwrite();
    void overwriteAll();

private:
    Ui::QtOverwriteDialog ui;
};

#endif // QTOVERWRITEDIALOG_H
