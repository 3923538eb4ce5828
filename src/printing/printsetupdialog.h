#ifndef PRINTSETUPDIALOG_H
#define PRINTSETUPDIALOG_H

#include "viewsplitterdisplaydata.h"

#include <QDialog>
#include <QStringList>

class GuiProxy;
class PrintSetupProperty;
class QAbstractButton;

namespace Ui
{
class PrintSetupDialog;
}

// The print set-up of a list: thumbnails or not, the category sorting and the printed
// columns. It edits a copy of the list's saved view state (the view's own sorting and
// columns until a set-up was first confirmed, the record's afterwards) and writes the
// record only when the user confirms.
class PrintSetupDialog : public QDialog
{
    Q_OBJECT
public:
    // The record and the state must outlive the dialog; the record is normally the state's own.
    PrintSetupDialog(QWidget *parent, PrintSetupProperty *record, GuiProxy *proxy, ViewSplitterDisplayData *state);
    ~PrintSetupDialog() override;

signals:
    // After the settings were stored and the dialog accepted.
    void printRequested();
    void previewRequested();

public slots:
    void printRequestedInternal();
    void previewRequestedInternal();
    // Stores the set-up into the record and accepts; false (nothing stored, still open) when
    // the columns name one field twice.
    bool validate();
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    Ui::PrintSetupDialog *m_form;
    PrintSetupProperty *m_record;
    GuiProxy *m_proxy;
    ViewSplitterDisplayData *m_sourceState;
    ViewSplitterDisplayData m_workingState;
    QStringList m_tables;
};

#endif // PRINTSETUPDIALOG_H
