/*
 * Runs one backup or restore in a BackupManager and shows its log, progress and outcome. A click
 * leads to startRun(), which passes the edited paths to the worker, has moveTargetAside() check
 * them and starts the thread. The worker's signals feed the log and the bar; its end arrives at
 * _q_internal_taskFinished(), which settles the old target through finishRestore() and then resets
 * the dialog and emits finished(). While m_running is set, closing and further starts are refused.
 * Log text gathers in m_pendingLog and is written in batches by a timer.
 */
#include "uibackupmanager.h"

#include "debuglog.h"
#include "dialogseam.h"
#include "stylizedmessagebox.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

namespace
{

// Names from a folder or an archive may hold any character: a line feed or a terminal's escape
// written as it stands would forge a line of the log.
QString withControlsEscaped(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category != QChar::Other_Control && category != QChar::Separator_Line &&
            category != QChar::Separator_Paragraph) {
            // Halves of a surrogate pair have a category of their own and pass here one by one, so
            // characters beyond 16 bits stay whole.
            shown += c;
        } else if (c == QLatin1Char('\n')) {
            shown += QLatin1String("\\n");
        } else if (c == QLatin1Char('\r')) {
            shown += QLatin1String("\\r");
        } else if (c == QLatin1Char('\t')) {
            shown += QLatin1String("\\t");
        } else if (c.unicode() <= 0xff) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

} // namespace

UIBackupManager::UIBackupManager(const QString &source, const QString &target, BackupManager::TaskFlags flags,
                                 QWidget *parent)
    : QDialog(parent)
{
    // The dialog deletes itself once it is closed, so it must be created with new and not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    ui.setupUi(this);
    ui.pbProgress->hide();
    ui.pbAbort->setEnabled(false);
    ui.dvDetails->setTitle(tr("Details") + QLatin1Char('.'));
    ui.dvDetails->setWidget(ui.teLog);
    ui.pbAbort->setText(QCoreApplication::translate("QDialogButtonBox", "Abort"));
    ui.pbClose->setText(QCoreApplication::translate("QDialogButtonBox", "Close"));
    m_worker = new BackupManager(source, target, flags, this);
    m_logTimer = new QTimer(this);
    m_logTimer->setSingleShot(true);
    m_logTimer->setInterval(100);
    connect(m_logTimer, &QTimer::timeout, this, &UIBackupManager::flushLog);

    for (QLabel *label : {ui.lInformations, ui.lSmallInformations, ui.lStateLogo, ui.lState})
        connect(label, &QLabel::linkActivated, this, &UIBackupManager::linkActivated);
    // These connections are of the default type: what the worker's thread emits is queued to the
    // dialog's thread, so the hooks may touch the widgets.
    connect(m_worker, &BackupManager::requestUserConfirmation, this,
            &UIBackupManager::internal_requestUserConfirmation);
    connect(m_worker, &BackupManager::taskFinished, this, &UIBackupManager::_q_internal_taskFinished);
    connect(m_worker, &BackupManager::message, this, &UIBackupManager::internal_message);
    connect(m_worker, &BackupManager::error, this, &UIBackupManager::internal_error);
    connect(m_worker, &BackupManager::zipFileStarted, this, &UIBackupManager::internal_zipFileStarted);
    connect(m_worker, &BackupManager::zipFileFinished, this, &UIBackupManager::internal_zipFileFinished);
    connect(m_worker, &BackupManager::unZipFileStarted, this, &UIBackupManager::internal_unZipFileStarted);
    connect(m_worker, &BackupManager::unZipFileFinished, this, &UIBackupManager::internal_unZipFileFinished);
    connect(m_worker, &BackupManager::copyFileStarted, this, &UIBackupManager::internal_copyFileStarted);
    connect(m_worker, &BackupManager::copyFileFinished, this, &UIBackupManager::internal_copyFileFinished);
    connect(m_worker, &BackupManager::progressChanged, this, &UIBackupManager::internal_progressChanged);

    // Only the Backup flag picks the visible half; without it the dialog is one for restoring.
    if (flags.testFlag(BackupManager::Backup)) {
        ui.gbRestore->hide();
        ui.pbRestore->hide();
        ui.leBackupSource->setText(m_worker->source());
        ui.leBackupTarget->setText(m_worker->target());
    } else {
        ui.gbBackup->hide();
        ui.pbBackup->hide();
        ui.leRestoreSource->setText(m_worker->source());
        ui.leRestoreTarget->setText(m_worker->target());
    }
}

// The worker, a child, answers a waiting question with no and ends its run first.
UIBackupManager::~UIBackupManager() = default;

QString UIBackupManager::okText()
{
    return QCoreApplication::translate("QDialogButtonBox", "OK");
}

QString UIBackupManager::failedText()
{
    return tr("Failed");
}

// The fields become read-only rather than disabled, so a path can still be selected and copied.
void UIBackupManager::setSourcesLocked(bool locked)
{
    ui.leBackupSource->setReadOnly(locked);
    ui.leRestoreSource->setReadOnly(locked);
    ui.tbBackupSource->setEnabled(!locked);
    ui.tbRestoreSource->setEnabled(!locked);
}

void UIBackupManager::setTargetsLocked(bool locked)
{
    ui.leBackupTarget->setReadOnly(locked);
    ui.leRestoreTarget->setReadOnly(locked);
    ui.tbBackupTarget->setEnabled(!locked);
    ui.tbRestoreTarget->setEnabled(!locked);
}

void UIBackupManager::setExcludedPath(const QString &text)
{
    m_worker->setExcludedPath(text);
}

// Stores each folder with a closing slash, so that checkFolder() matches whole names: /data/music/
// is found in /data/music/x.zip but not in /data/musical/x.zip.
void UIBackupManager::setForbiddenFolders(const QStringList &folders)
{
    m_forbiddenFolders.clear();
    for (const QString &folder : folders)
        m_forbiddenFolders << (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// The worker's path, not the field's: an edit or a chosen folder shows up here only after
// startRun() has passed it on.
QString UIBackupManager::source() const
{
    return m_worker->source();
}

QString UIBackupManager::target() const
{
    return m_worker->target();
}

QString UIBackupManager::archiveRootFolder() const
{
    return m_worker->archiveRootFolder();
}

void UIBackupManager::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
}

// The line feed goes before a text, not after it, so a later call with newLine false can still add
// to the last line: "Copying a.txt..." becomes "Copying a.txt... OK". The very first text gets
// none.
void UIBackupManager::log(const QString &text, bool newLine)
{
    if (newLine && (!m_pendingLog.isEmpty() || !ui.teLog->document()->isEmpty()))
        m_pendingLog += QLatin1Char('\n');
    m_pendingLog += withControlsEscaped(text);
    // A running timer is not restarted; a steady stream of messages would otherwise put off the
    // display for as long as it lasts.
    if (!m_logTimer->isActive())
        m_logTimer->start();
}

void UIBackupManager::flushLog()
{
    m_logTimer->stop();
    if (m_pendingLog.isEmpty())
        return;
    // Works on a copy of the view's cursor moved to the end, so text goes there even if the user
    // has clicked or selected elsewhere. Setting it back takes the view along.
    QTextCursor cursor = ui.teLog->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_pendingLog);
    ui.teLog->setTextCursor(cursor);
    m_pendingLog.clear();
}

// Writes the waiting text first; without that the last 100 ms of messages could be absent.
QString UIBackupManager::logText()
{
    flushLog();
    return ui.teLog->toPlainText();
}

void UIBackupManager::linkActivated(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

void UIBackupManager::reject()
{
    // The run ends through its hooks (the clean-up, the outcome, a reopening), never midway.
    if (m_running)
        return;
    QDialog::reject();
}

void UIBackupManager::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        // An ignored event keeps the window open, and with it the worker, which would be deleted
        // along with the dialog.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Only backup targets are checked. A forbidden folder counts wherever it occurs in the path, not
// just at its start, and in either case of letters.
bool UIBackupManager::checkFolder()
{
    if (!m_worker->flags().testFlag(BackupManager::Backup))
        return true;
    const QString target = m_worker->target();
    for (const QString &folder : qAsConst(m_forbiddenFolders)) {
        if (folder.isEmpty() || !target.contains(folder, Qt::CaseInsensitive))
            continue;
        // Names the folder that holds the target: /data/music/x.zip gives /data/music.
        QString holder = BackupManager::withoutTrailingSlash(target);
        holder = holder.left(holder.lastIndexOf(QLatin1Char('/')));
        StylizedMessageBox::information(this, QString(), tr("this folder %1 is forbidden").arg(holder),
                                        tr("Please choose a valid folder."), QString(), QDialogButtonBox::Ok);
        return false;
    }
    return true;
}

// Moves nothing itself: it checks the target and, for a restore, settles the name the old folder
// will get, the target's path with a dash and a timestamp. False means the run must not start.
bool UIBackupManager::moveTargetAside()
{
    if (!checkFolder())
        return false;
    if (!m_worker->flags().testFlag(BackupManager::Restore))
        return true;
    const QString target = BackupManager::withoutTrailingSlash(m_worker->target());
    m_movedTarget = target + QLatin1Char('-') + DebugLog::timestamp(1);
    // The folder is moved once the restored one is complete beside it (the worker does it): up
    // to then the collection stays as it is.
    const QFileInfo info(target);
    QString problem;
    if (!info.isDir())
        problem = QStringLiteral("%1: No such file or directory").arg(target);
    else if (QFileInfo::exists(m_movedTarget))
        problem = QStringLiteral("%1: File exists").arg(m_movedTarget);
    if (!problem.isEmpty()) {
        // The refusal is logged like a move that was tried and failed, with the reason on a line
        // of its own.
        log(QStringLiteral("Moving target '%1' to '%2'...").arg(m_worker->target(), m_movedTarget));
        log(QLatin1Char(' ') + failedText(), false);
        log(QStringLiteral("Error: %1").arg(problem));
        // The name was only planned; left set, it would stand for a folder that does not exist.
        m_movedTarget.clear();
        return false;
    }
    m_worker->setReplacedTargetPath(m_movedTarget);
    return true;
}

// Settles what became of the old target and passes ok through. After a successful restore that
// moved it, m_movedTarget goes on naming the place where the old folder lies.
bool UIBackupManager::finishRestore(bool ok)
{
    const bool restore = !m_worker->flags().testFlag(BackupManager::Backup);
    // The planned name counts only if the worker got as far as the move.
    if (restore && !m_worker->replacedTargetMoved())
        m_movedTarget.clear();
    if (ok)
        return true;
    // A failed run removed what it wrote and nothing else; what it moved aside it put back.
    if (restore && !m_movedTarget.isEmpty()) {
        const QString target = BackupManager::withoutTrailingSlash(m_worker->target());
        log(QStringLiteral("Restore old target '%1' to '%2'...").arg(m_movedTarget, target));
        QString error;
        // Puts the folder back only if its old path is free. If something is there, the log says
        // failed without an error line, and m_movedTarget keeps the name under which the old
        // folder can be found.
        const bool back = !QFileInfo::exists(target) && BackupManager::renameFile(m_movedTarget, target, &error);
        log(QLatin1Char(' ') + (back ? okText() : failedText()), false);
        if (!error.isEmpty())
            log(QStringLiteral("Error: %1").arg(error));
        if (back)
            m_movedTarget.clear();
    }
    return false;
}

void UIBackupManager::startRun(const QString &source, const QString &target, const QString &state)
{
    ui.lStateLogo->clear();
    // A still picture until the animated one can be drawn into the resources.
    ui.lStateLogo->setPixmap(QPixmap(QStringLiteral(":/io/loading.png")));
    ui.lState->clear();
    ui.lState->setText(state);
    // The paths must be set before moveTargetAside(), which reads the target back from the worker.
    m_worker->setSource(source);
    m_worker->setTarget(target);
    if (!moveTargetAside()) {
        // A refused start takes the same way out as a failed run, so the outcome is shown and
        // finished(false) emitted. m_running is still false here, which keeps an earlier run's
        // write failure out of the log.
        _q_internal_taskFinished(false);
        return;
    }
    // Set before the thread starts, so there is no moment at which the dialog could be closed over
    // a running worker.
    m_running = true;
    m_worker->start(QThread::InheritPriority);
    // The buttons can be set after the start: a queued end report is handled only once control is
    // back in the event loop, so even a very short run resets them after these lines.
    ui.pbAbort->setEnabled(true);
    ui.pbBackup->setEnabled(false);
    ui.pbRestore->setEnabled(false);
    ui.pbClose->setEnabled(false);
}

// Connected by its name through setupUi(), like the other on_..._clicked() slots; renaming the
// button or the slot alone cuts the connection without a compile error.
void UIBackupManager::on_pbBackup_clicked()
{
    if (m_running)
        return;
    startRun(ui.leBackupSource->text(), ui.leBackupTarget->text(), tr("Backup in progress..."));
}

void UIBackupManager::on_pbRestore_clicked()
{
    if (m_running)
        return;
    startRun(ui.leRestoreSource->text(), ui.leRestoreTarget->text(), tr("Restore in progress") + QStringLiteral("..."));
}

// The old target is settled first, so that its log lines come before the closing ones and
// finished() finds the folders in their final place.
void UIBackupManager::_q_internal_taskFinished(bool ok)
{
    const bool outcome = finishRestore(ok);
    internal_taskFinished(ok && outcome);
}

void UIBackupManager::internal_taskFinished(bool ok)
{
    if (!ok) {
        log(QStringLiteral("Finished with errors"));
        // An abort takes precedence: the archive is not blamed in the log for a run the user
        // stopped.
        if (m_worker->isAborted())
            log(QStringLiteral("Aborted by user"));
        else if (m_worker->isArchiveCorrupted())
            log(QStringLiteral("The archive seem corrupt, maybe it bypass the 2Go file limit."));
        // The cause once more, where the user reads the outcome (a refused run has none).
        const QString cause = m_running ? m_worker->writeFailure() : QString();
        if (!cause.isEmpty())
            log(cause);
    } else {
        log(QStringLiteral("Successed operation !"));
    }
    // The log is complete before finished() goes out; waiting for the timer would leave the
    // closing lines out.
    flushLog();
    ui.teLog->moveCursor(QTextCursor::End);
    ui.lStateLogo->clear();
    ui.lStateLogo->setPixmap(QPixmap(ok ? QStringLiteral(":/io/success.png") : QStringLiteral(":/io/error.png")));
    const bool backup = m_worker->flags().testFlag(BackupManager::Backup);
    if (backup)
        ui.lState->setText(ok ? tr("Backup succesfully done.") : tr("Backup failed."));
    else
        ui.lState->setText(ok ? tr("Restore succesfully done.") : tr("Restore failed."));
    ui.pbProgress->hide();
    ui.pbAbort->setEnabled(false);
    ui.pbBackup->setEnabled(true);
    ui.pbRestore->setEnabled(true);
    ui.pbClose->setEnabled(true);
    // Cleared after the cause was read above, which depends on it, and before finished(), so that
    // a slot of that signal can close the dialog.
    m_running = false;
    // The message box is modal: finished() is emitted only after the user has closed it.
    if (m_worker->isArchiveCorrupted())
        StylizedMessageBox::information(this, QString(),
                                        tr("The archive seem corrupt, maybe it bypass the 2Go file limit."), QString(),
                                        QString(), QDialogButtonBox::Ok);
    emit finished(ok);
}

void UIBackupManager::internal_requestUserConfirmation(const QString &question)
{
    // No is the default button, and anything but Yes, such as closing the box, is passed on as no.
    const int answer = StylizedMessageBox::question(window(), QString(), question, QString(), QString(),
                                                    QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    m_worker->answerUserConfirmation(answer == QDialogButtonBox::Yes);
}

void UIBackupManager::internal_message(const QString &text)
{
    log(text);
}

void UIBackupManager::internal_error(const QString &text)
{
    log(QStringLiteral("Error: %1").arg(text));
}

// Completes the line opened by the matching started hook. It relies on the two coming in a pair: a
// message logged between them would get the result on its own line.
void UIBackupManager::fileFinished(bool ok)
{
    log(QLatin1Char(' ') + (ok ? okText() : failedText()), false);
}

void UIBackupManager::internal_zipFileStarted(const QString &path)
{
    // Shortens the path for display: with the source /data/src/, the file /data/src/a/b.txt is
    // logged as a/b.txt. The removal works on a copy, as the path is const.
    log(QStringLiteral("Compressing %1...").arg(QString(path).remove(m_worker->source())));
}

void UIBackupManager::internal_zipFileFinished(const QString &path, bool ok)
{
    Q_UNUSED(path)
    fileFinished(ok);
}

void UIBackupManager::internal_unZipFileStarted(const QString &name)
{
    log(QStringLiteral("Uncompressing %1...").arg(name));
}

void UIBackupManager::internal_unZipFileFinished(const QString &name, bool ok)
{
    Q_UNUSED(name)
    fileFinished(ok);
}

void UIBackupManager::internal_copyFileStarted(const QString &relativePath)
{
    log(QStringLiteral("Copying %1...").arg(relativePath));
}

void UIBackupManager::internal_copyFileFinished(const QString &relativePath, bool ok)
{
    Q_UNUSED(relativePath)
    fileFinished(ok);
}

void UIBackupManager::internal_progressChanged(int index, int last)
{
    // After the last file the run still goes on (the copy is made durable and put in place, a
    // restore's end follows) for as long as the disk takes: a busy bar, where a full one would
    // read as frozen.
    if (index >= last) {
        ui.pbProgress->setRange(0, 0);
    } else {
        // With last at 4, index 3 shows 75 % and index 4 turns the bar busy. The range is set on
        // each report because the busy phase of an earlier run leaves it at 0 to 0.
        ui.pbProgress->setRange(0, last);
        ui.pbProgress->setValue(index);
    }
    // The bar is hidden at first and after each run, so the first report of a run brings it up.
    if (ui.pbProgress->isHidden())
        ui.pbProgress->show();
}

void UIBackupManager::on_tbBackupSource_clicked()
{
    const QString chosen = DialogSeam::getExistingDirectory(window(), tr("Choose a folder to backup"));
    // An empty result means the choice was canceled and leaves the field as it was; the other
    // choosers do the same.
    if (!chosen.isEmpty())
        ui.leBackupSource->setText(chosen);
}

void UIBackupManager::on_tbBackupTarget_clicked()
{
    const bool zip = m_worker->flags().testFlag(BackupManager::Zip);
    // An archive to be written need not exist yet, hence the save dialog; a plain backup goes into
    // a folder.
    const QString chosen = zip ? DialogSeam::getSaveFileName(window(), tr("Choose a file for your backup"))
                               : DialogSeam::getExistingDirectory(window(), tr("Choose a folder for your backup"));
    if (!chosen.isEmpty())
        ui.leBackupTarget->setText(chosen);
}

void UIBackupManager::on_tbRestoreSource_clicked()
{
    const bool zip = m_worker->flags().testFlag(BackupManager::Zip);
    // Here the archive must already exist, so the open dialog is used.
    const QString chosen = zip ? DialogSeam::getOpenFileName(window(), tr("Choose the file to restore"))
                               : DialogSeam::getExistingDirectory(window(), tr("Choose the folder to restore"));
    if (!chosen.isEmpty())
        ui.leRestoreSource->setText(chosen);
}

void UIBackupManager::on_tbRestoreTarget_clicked()
{
    const QString chosen = DialogSeam::getExistingDirectory(window(), tr("Choose a folder to restore your bakup to"));
    if (!chosen.isEmpty())
        ui.leRestoreTarget->setText(chosen);
}

void UIBackupManager::on_pbAbort_clicked()
{
    // Only asks the worker to stop. The buttons and m_running stay as they are until its end is
    // reported.
    m_worker->abort();
}

void UIBackupManager::on_pbClose_clicked()
{
    if (m_running)
        return;
    // The dialog's result tells the caller how the run went: accepted after a success, rejected
    // otherwise, also when nothing was run.
    if (m_worker->succeeded())
        accept();
    else
        reject();
}
