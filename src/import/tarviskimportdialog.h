#ifndef TARVISKIMPORTDIALOG_H
#define TARVISKIMPORTDIALOG_H

#include "dbrecordsnapshot.h"
#include "ui_tarviskimportdialog.h"

#include <QDialog>
#include <QVector>

class GuiProxy;
class QAbstractButton;
class ThirdPartyImportThread;

// The modal dialog that brings one of the program's own export folders (its "data.xml") into
// the open collection through the import thread and the native reader: the records become one
// undoable creation. The folder is remembered in the collection's "native_import_file_path".
// It refuses to close while the import runs and closes itself when it ends, after saying what
// was not imported.
class TarviskImportDialog : public QDialog, public Ui::TarviskImportDialog
{
    Q_OBJECT
public:
    TarviskImportDialog(GuiProxy *proxy, QWidget *parent = nullptr);
    ~TarviskImportDialog() override;

    ThirdPartyImportThread *importer() const { return m_importer; }
    QString folder() const { return m_folder; }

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
    // "<folder>/data.xml" when the folder exists, else null.
    QString dataFile() const;
    void setRunningButtons();

    GuiProxy *m_guiProxy = nullptr;
    ThirdPartyImportThread *m_importer = nullptr;
    QString m_folder;
    // From a successful start to the thread's finished(bool), Abort or not.
    bool m_running = false;
};

#endif // TARVISKIMPORTDIALOG_H
