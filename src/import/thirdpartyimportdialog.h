#ifndef THIRDPARTYIMPORTDIALOG_H
#define THIRDPARTYIMPORTDIALOG_H

#include "dbrecordsnapshot.h"
#include "ui_thirdpartyimportdialog.h"

#include <QDialog>
#include <QVector>

class GuiProxy;
class QAbstractButton;
class ThirdPartyImportThread;
class ThirdPartyReadersModel;

// The modal dialog that imports another program's export into the open collection: the
// readers fit for the collection's thematics, the chosen reader's description, the file, and
// the import run by a ThirdPartyImportThread. It stays open for another import, and refuses to
// close while one runs. The log goes to the debug log window.
class ThirdPartyImportDialog : public QDialog, public Ui::ThirdPartyImportDialog
{
    Q_OBJECT
public:
    ThirdPartyImportDialog(GuiProxy *proxy, QWidget *parent = nullptr);
    ~ThirdPartyImportDialog() override;

    ThirdPartyReadersModel *model() const { return m_model; }
    ThirdPartyImportThread *importer() const { return m_importer; }

public slots:
    void appendLog(const QString &line);
    void checkValidity();
    void importer_started();
    void importer_requestNewRecordsUpdate(const QVector<DBRecordSnapshot> &records, bool notify);
    void importer_aborted();
    void importer_finished(bool success);
    void on_tbFile_clicked();
    void on_dbbButtons_clicked(QAbstractButton *button);
    // Ignored while an import runs.
    void done(int result) override;

private:
    void startImport();
    void setRunningButtons();
    void setSpent(bool spent);

    GuiProxy *m_guiProxy = nullptr;
    ThirdPartyReadersModel *m_model = nullptr;
    ThirdPartyImportThread *m_importer = nullptr;
    // From a successful start to the thread's finished(bool); aborted once Abort was pressed.
    bool m_running = false;
    bool m_aborted = false;
    // The records the current run has added to the collection.
    int m_imported = 0;
    // The last run put records in: Ok stays off, Close the default, until another reader or
    // file is chosen, so that a second Ok or Enter does not import the same file again.
    bool m_spent = false;
};

#endif // THIRDPARTYIMPORTDIALOG_H
