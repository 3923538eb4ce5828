#ifndef UIBACKUPMANAGER_H
#define UIBACKUPMANAGER_H

#include "backupmanager.h"
#include "ui_uibackupmanager.h"

#include <QDialog>
#include <QStringList>

class QTimer;

// Runs one backup or one restore of a folder through its worker, logs every file, shows the
// progress and tells the outcome. Its mode comes from the task flags: Backup shows the backup
// fields and button, otherwise the restore ones; Zip makes the backup target and the restore
// source archives. Two hooks run around the worker: moveTargetAside() before it starts (may
// refuse the run) and finishRestore() once it ended (may turn the outcome into a failure).
// Closing the dialog deletes it; it refuses to close while a run is in progress, so that every
// run ends through its hooks.
class UIBackupManager : public QDialog
{
    Q_OBJECT
public:
    UIBackupManager(const QString &source, const QString &target, BackupManager::TaskFlags flags,
                    QWidget *parent = nullptr);
    ~UIBackupManager() override;

    void setSourcesLocked(bool locked);
    void setTargetsLocked(bool locked);
    void setExcludedPath(const QString &text);
    // Folders in which a backup target may not lie; each gets a trailing "/".
    void setForbiddenFolders(const QStringList &folders);
    QStringList forbiddenFolders() const { return m_forbiddenFolders; }
    QString source() const;
    QString target() const;
    QString archiveRootFolder() const;
    // Application-modal, without waiting.
    void showModal();
    void log(const QString &text, bool newLine = true);
    // The log as shown once the lines waiting for the next refresh are in.
    QString logText();
    bool isRunning() const { return m_running; }
    BackupManager *worker() const { return m_worker; }
    // Where the folder a restore replaced went; empty when none.
    QString movedTarget() const { return m_movedTarget; }

public slots:
    void reject() override;
    virtual void linkActivated(const QString &address);

signals:
    // Once at the end of every run, also of one refused before the worker started.
    void finished(bool ok);

protected:
    // Before the worker starts: false refuses the run. The default checks the forbidden
    // folders and, for a restore, names the place the replaced folder goes.
    virtual bool moveTargetAside();
    // Once the worker ended: the outcome to report.
    virtual bool finishRestore(bool ok);
    bool checkFolder();
    void closeEvent(QCloseEvent *event) override;
    Ui::UIBackupManager ui;

protected slots:
    virtual void internal_requestUserConfirmation(const QString &question);
    virtual void _q_internal_taskFinished(bool ok);
    virtual void internal_taskFinished(bool ok);
    virtual void internal_message(const QString &text);
    virtual void internal_error(const QString &text);
    virtual void internal_zipFileStarted(const QString &path);
    virtual void internal_zipFileFinished(const QString &path, bool ok);
    virtual void internal_unZipFileStarted(const QString &name);
    virtual void internal_unZipFileFinished(const QString &name, bool ok);
    virtual void internal_copyFileStarted(const QString &relativePath);
    virtual void internal_copyFileFinished(const QString &relativePath, bool ok);
    virtual void internal_progressChanged(int index, int last);
    virtual void on_tbBackupSource_clicked();
    virtual void on_tbBackupTarget_clicked();
    virtual void on_tbRestoreSource_clicked();
    virtual void on_tbRestoreTarget_clicked();
    virtual void on_pbAbort_clicked();
    virtual void on_pbBackup_clicked();
    virtual void on_pbRestore_clicked();
    virtual void on_pbClose_clicked();

protected:
    // What a log line ends with: the toolkit's "OK", or "Failed".
    static QString okText();
    static QString failedText();
    QString m_movedTarget;

private:
    void startRun(const QString &source, const QString &target, const QString &state);
    void flushLog();
    void fileFinished(bool ok);

    BackupManager *m_worker = nullptr;
    QStringList m_forbiddenFolders;
    bool m_running = false;
    // Lines not yet in the log: a run reports every file, faster than a text view takes
    // them one at a time.
    QString m_pendingLog;
    bool m_pendingNewLine = false;
    QTimer *m_logTimer = nullptr;
};

#endif // UIBACKUPMANAGER_H
