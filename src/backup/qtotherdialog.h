#ifndef QTOTHERDIALOG_H
#define QTOTHERDIALOG_H

#include "ui_qtotherdialog.h"

#include <QDialog>

// Asks what to do after a failed copy: both paths, the error's message and title, and the
// answers Retry, Skip, Skip All and Cancel (also Escape and the close box). It knows no
// copier: ask() returns the answer's code.
class QtOtherDialog : public QDialog
{
    Q_OBJECT
public:
    enum Answer { Cancel = 0, Skip = 1, SkipAll = 2, Retry = 3 };

    explicit QtOtherDialog(QWidget *parent = nullptr);
    ~QtOtherDialog() override;

    int ask(const QString &sourceFile, const QString &destinationFile, const QString &title, const QString &message);

public slots:
    void cancel();
    void skip();
    void skipAll();
    void retry();

private:
    Ui::QtOtherDialog ui;
};

#endif // QTOTHERDIALOG_H
