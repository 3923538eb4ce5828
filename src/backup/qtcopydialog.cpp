/*
 * Turns the signals of a file copier into a progress window and asks the user what to do when a
 * copy stops on an error. A batch begins when the copier leaves Idle: loadRequests() then records
 * paths and sizes, and the slots for started, progress and finished requests keep the byte, time
 * and count fields up to date. showProgress() works out the labels, bars and title from those
 * fields alone plus the copier's state, so a slot only changes the numbers and asks for a refresh.
 * The total is an estimate that is corrected as requests start and finish.
 */
#include "qtcopydialog.h"

#include "filesystemutil.h"
#include "qtotherdialog.h"
#include "qtoverwritedialog.h"
#include "ui_qtcopydialog.h"

#include <QFileInfo>
#include <QTimer>

#include <cmath>

QtCopyDialog::QtCopyDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    init();
}

QtCopyDialog::QtCopyDialog(QtFileCopier *copier, QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    init();
    setFileCopier(copier);
}

void QtCopyDialog::init()
{
    ui = new Ui::QtCopyDialog;
    ui->setupUi(this);
    qRegisterMetaType<qint64>("qint64");
    m_showTimer = new QTimer(this);
    // The default delay. A batch that goes idle sooner stops the timer, so without a question its
    // window does not pop up.
    m_showTimer->setInterval(2000);
    m_showTimer->setSingleShot(true);
    connect(m_showTimer, &QTimer::timeout, this, &QtCopyDialog::showDialog);
}

QtCopyDialog::~QtCopyDialog()
{
    delete ui;
}

void QtCopyDialog::setFileCopier(QtFileCopier *copier)
{
    if (copier == m_fileCopier)
        return;
    // The requests are loaded only on the change from Idle to Busy, so a copier attached in the
    // middle of a batch would report ids the dialog has no paths or sizes for.
    if (copier && copier->state() != QtFileCopier::Idle)
        return;
    // Without this the former copier would go on changing the counters of the new one.
    if (m_fileCopier)
        disconnect(m_fileCopier, nullptr, this, nullptr);
    m_fileCopier = copier;
    if (!copier)
        return;
    connect(copier, &QtFileCopier::error, this, &QtCopyDialog::error);
    connect(copier, &QtFileCopier::stateChanged, this, &QtCopyDialog::stateChanged);
    connect(copier, &QtFileCopier::started, this, &QtCopyDialog::started);
    connect(copier, &QtFileCopier::done, this, &QtCopyDialog::copierDone);
    connect(copier, &QtFileCopier::dataTransferProgress, this, &QtCopyDialog::dataTransferProgress);
    connect(copier, &QtFileCopier::finished, this, &QtCopyDialog::finished);
    connect(copier, &QtFileCopier::canceled, this, &QtCopyDialog::canceled);
}

void QtCopyDialog::setMinimumDuration(int milliseconds)
{
    m_showTimer->setInterval(milliseconds);
}

int QtCopyDialog::minimumDuration() const
{
    return m_showTimer->interval();
}

QString QtCopyDialog::durationText(qint64 milliseconds)
{
    // Negative input counts as 0. For example 3725000 ms is 3725 s, which gives 3725 / 3600 = 1,
    // 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05".
    const qint64 seconds = qMax<qint64>(0, milliseconds) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void QtCopyDialog::reject()
{
    if (m_fileCopier && m_fileCopier->state() != QtFileCopier::Idle)
        m_fileCopier->cancelAll();
    QDialog::reject();
}

QtCopyDialog::RequestInfo &QtCopyDialog::request(int id)
{
    return m_requests[id];
}

void QtCopyDialog::loadRequests()
{
    // The counters are cleared before the copier is tested, so that nothing of an earlier batch
    // stays when there is no copier.
    m_finishedCount = 0;
    m_totalBytes = 0;
    m_currentBytes = 0;
    m_doneBytes = 0;
    m_currentElapsed = 0;
    m_doneElapsed = 0;
    m_folderCount = 0;
    m_finishedFolders = 0;
    m_currentId = -1;
    m_requests.clear();
    m_finished.clear();
    if (!m_fileCopier)
        return;
    const QList<int> ids = m_fileCopier->queuedRequests();
    for (int id : ids) {
        RequestInfo info;
        info.source = m_fileCopier->sourceFilePath(id);
        info.destination = m_fileCopier->destinationFilePath(id);
        info.size = QFileInfo(info.source).size();
        if (m_fileCopier->isFolder(id)) {
            // The size a file system gives for a directory itself is not data to copy, so a folder
            // adds nothing to the total and is counted apart from the files.
            info.size = 0;
            ++m_folderCount;
        }
        m_requests.insert(id, info);
        m_totalBytes += info.size;
    }
}

void QtCopyDialog::scheduleRefresh()
{
    // Runs from the event loop after the calling slot has returned, so showProgress() reads the
    // counters and the copier's state as they are by then.
    QTimer::singleShot(0, this, &QtCopyDialog::showProgress);
}

void QtCopyDialog::stateChanged(QtFileCopier::State state)
{
    if (state == QtFileCopier::Busy) {
        // The copier still reports its old state: Idle means a new batch.
        if (m_fileCopier && m_fileCopier->state() == QtFileCopier::Idle) {
            loadRequests();
            showProgress();
            m_showTimer->start();
        }
        // The time a question waited does not count as copying time.
        m_startTime.restart();
        ui->cancelButton->setEnabled(true);
        ui->closeButton->setEnabled(false);
    } else if (state == QtFileCopier::Idle) {
        // A timer still running would open the window for a batch that is already over.
        m_showTimer->stop();
        showProgress();
        setWindowTitle(tr("100% of %1 (Done)").arg(FileSystemUtil::formatSize(m_totalBytes)));
        ui->cancelButton->setEnabled(false);
        ui->closeButton->setEnabled(true);
    } else {
        // The window does not need the timer while an answer is awaited, because error() shows it
        // before asking.
        m_showTimer->stop();
        ui->cancelButton->setEnabled(true);
        ui->closeButton->setEnabled(false);
    }
}

void QtCopyDialog::started(int id)
{
    m_startTime.restart();
    m_currentBytes = 0;
    m_currentElapsed = 0;
    m_currentId = id;
    RequestInfo &info = request(id);
    const QFileInfo source(info.source);
    // The file may have changed since the batch was loaded. If it was 100 bytes then and is 130
    // now, the total grows by 30 and the record keeps 130, which is what finished() later takes
    // off.
    const qint64 size = source.isDir() ? 0 : source.size();
    if (size != info.size) {
        m_totalBytes += size - info.size;
        info.size = size;
    }
    scheduleRefresh();
}

void QtCopyDialog::dataTransferProgress(int id, qint64 progress)
{
    Q_UNUSED(id)
    m_currentElapsed = m_startTime.isValid() ? m_startTime.elapsed() : 0;
    // progress is the amount copied of this request so far, not an increment, so it replaces the
    // former value.
    m_currentBytes = progress;
    scheduleRefresh();
}

// Counts what lies below a failed folder as finished and takes its bytes off the total. The copy
// thread drops those requests without a signal for them, so the counters would otherwise never
// reach the end.
void QtCopyDialog::finishDescendants(int id)
{
    if (!m_fileCopier)
        return;
    const QList<int> children = m_fileCopier->childRequests(id);
    for (int child : children) {
        // An entry that finished on its own before its folder did is counted once.
        if (m_finished.contains(child))
            continue;
        m_finished.insert(child);
        ++m_finishedCount;
        m_totalBytes -= request(child).size;
        if (m_fileCopier->isFolder(child)) {
            ++m_finishedFolders;
            finishDescendants(child);
        }
    }
}

void QtCopyDialog::finished(int id, bool error)
{
    m_finished.insert(id);
    ++m_finishedCount;
    if (m_fileCopier && m_fileCopier->isFolder(id))
        ++m_finishedFolders;
    // The expected size gives way to what was really transferred. A file expected at 100 bytes
    // that ended after 80 lowers the total by 20 and adds 80 to the done bytes; a failed one
    // lowers the total by 100, and its partial bytes are forgotten below.
    m_totalBytes -= request(id).size;
    if (error) {
        finishDescendants(id);
    } else {
        m_doneElapsed += m_currentElapsed;
        m_doneBytes += m_currentBytes;
        m_totalBytes += m_currentBytes;
    }
    const int current = m_fileCopier ? m_fileCopier->currentRequest() : -1;
    // With no request in progress the one just finished stays current, so that its paths remain in
    // the window.
    m_currentId = current == -1 ? id : current;
    // These are cleared once they are in the done sums, or showProgress(), which adds both, would
    // count them twice. It also means that a folder finishing after its entries adds nothing of
    // theirs again.
    m_currentElapsed = 0;
    m_currentBytes = 0;
    scheduleRefresh();
}

void QtCopyDialog::canceled()
{
    // What was not copied leaves the total and the counts are set to their ends, so with no
    // request in progress the batch shows as 100 percent.
    m_totalBytes = m_doneBytes;
    m_finishedFolders = m_folderCount;
    m_finishedCount = m_requests.size();
    showProgress();
}

void QtCopyDialog::copierDone(bool error)
{
    // With autoClose the window also closes after a batch that had errors.
    Q_UNUSED(error)
    if (m_autoClose)
        accept();
}

void QtCopyDialog::showProgress()
{
    const qint64 bytes = m_doneBytes + m_currentBytes;
    const qint64 elapsed = m_currentElapsed + m_doneElapsed;
    // The finished count and the request count both include folders, so the folders are subtracted
    // from each to leave files.
    ui->filesLabel->setText(
        tr("%1 / %2 files").arg(m_finishedCount - m_finishedFolders).arg(m_requests.size() - m_folderCount));
    if (m_folderCount > 0)
        ui->dirsLabel->setText(tr("%1 / %2 dirs").arg(m_finishedFolders).arg(m_folderCount));
    else
        ui->dirsLabel->clear();
    ui->completedLabel->setText(
        tr("%1 of %2 completed").arg(FileSystemUtil::formatSize(bytes), FileSystemUtil::formatSize(m_totalBytes)));
    // Adding 0.5 before truncating rounds to the nearest percent. An empty total, such as a batch
    // of empty files, counts as complete and avoids a division by zero.
    const int percent = m_totalBytes > 0 ? int(std::trunc(double(bytes) * 100.0 / double(m_totalBytes) + 0.5)) : 100;
    ui->totalProgressBar->setValue(percent);
    const bool copying = m_fileCopier && m_fileCopier->state() != QtFileCopier::Idle;
    setWindowTitle(tr("%1% of %2 (%3)")
                       .arg(percent)
                       .arg(FileSystemUtil::formatSize(m_totalBytes), copying ? tr("Copying...") : tr("Done")));
    QString rate = FileSystemUtil::formatSize(0);
    if (elapsed > 0)
        rate = FileSystemUtil::formatSize(qint64(std::trunc(double(bytes) * 1000.0 / double(elapsed))));
    // The remaining time assumes the average rate so far. With 100 of 400 bytes done in 2000 ms
    // the whole would take 400 * 2000 / 100 = 8000 ms, so 6000 ms remain, shown as "00:00:06".
    // Before the first byte there is no rate, and zero is shown.
    QString remaining = durationText(0);
    if (bytes > 0)
        remaining = durationText(
            qint64(std::trunc(double(m_totalBytes) * double(elapsed) / double(bytes) - double(elapsed) + 0.5)));
    ui->remainingLabel->setText(tr("%1/s ( %2 remaining )").arg(rate, remaining));

    if (m_currentId == -1) {
        ui->currentProgressBar->setValue(0);
        ui->sourceLineEdit->clear();
        ui->destLineEdit->clear();
        return;
    }
    const RequestInfo &current = request(m_currentId);
    int value = 0;
    // finished() has already reset the current bytes, so the ratio would show 0 for a request that
    // is complete.
    if (m_fileCopier && m_fileCopier->currentRequest() == -1)
        value = 100;
    else if (current.size > 0)
        value = int(std::trunc(double(m_currentBytes) * 100.0 / double(current.size) + 0.5));
    ui->currentProgressBar->setValue(value);
    ui->sourceLineEdit->setText(current.source);
    ui->destLineEdit->setText(current.destination);
}

void QtCopyDialog::showDialog()
{
    show();
    raise();
}

QString QtCopyDialog::errorMessage(QtFileCopier::Error error)
{
    switch (error) {
    case QtFileCopier::SourceNotExists:
        return QStringLiteral("Source doesn't exist.");
    case QtFileCopier::SourceDirectoryOmitted:
        return QStringLiteral("Source file is a directory. Omitting source directory.");
    case QtFileCopier::SourceFileOmitted:
        return QStringLiteral("Source directory is a file. Omitting source file.");
    case QtFileCopier::PathToDestinationNotExists:
        return QStringLiteral("Path to destination does not exist.");
    case QtFileCopier::CannotCreateDestinationDirectory:
        return QStringLiteral("Cannot create destination directory.");
    case QtFileCopier::CannotOpenSourceFile:
        return QStringLiteral("Cannot open source file. Please check permissions.");
    case QtFileCopier::CannotOpenDestinationFile:
        return QStringLiteral("Cannot open destination file. Please check permissions.");
    case QtFileCopier::CannotRemoveDestinationFile:
        return QStringLiteral("Force: Cannot remove destination file.");
    case QtFileCopier::CannotCreateSymLink:
        return QStringLiteral("Cannot create symbolic link targeting to source.");
    case QtFileCopier::CannotReadSourceFile:
        return QStringLiteral("Cannot read source file.");
    case QtFileCopier::CannotWriteDestinationFile:
        return QStringLiteral("Cannot write destination file.");
    case QtFileCopier::CannotRemoveSource:
        return QStringLiteral("Cannot remove source.");
    // DestinationExists has no text here because error() asks about it with the overwrite
    // question.
    default:
        return QStringLiteral("Error code: %1").arg(int(error));
    }
}

void QtCopyDialog::error(int id, QtFileCopier::Error error, bool stopped)
{
    // A copy rather than a reference, because the records may be reloaded while a question is
    // open.
    const RequestInfo info = request(id);
    // When stopped is false the copy thread has already gone on and waits for no answer.
    if (!stopped)
        return;
    showProgress();
    showDialog();
    // The copier may be destroyed while the question is open; the guarded pointer then turns null
    // and the answer is dropped.
    const QPointer<QtFileCopier> copier = m_fileCopier;
    int answer = -1;
    if (error == QtFileCopier::DestinationExists) {
        QtOverwriteDialog question(this);
        answer = question.ask(info.source, info.destination);
        if (!copier)
            return;
        switch (answer) {
        case QtOverwriteDialog::Cancel:
            // Canceling in the copy thread only marks the requests; it does not wake a worker that
            // waits for an answer. retry() does that, and the worker then finds its request
            // canceled.
            copier->cancelAll();
            copier->retry();
            break;
        case QtOverwriteDialog::Skip:
            copier->skip();
            break;
        case QtOverwriteDialog::SkipAll:
            copier->skipAll();
            break;
        case QtOverwriteDialog::Overwrite:
            copier->overwrite();
            break;
        case QtOverwriteDialog::OverwriteAll:
            copier->overwriteAll();
            break;
        default:
            // An answer not named above still has to wake the waiting worker, so it counts as a
            // retry.
            copier->retry();
            break;
        }
        return;
    }
    QtOtherDialog question(this);
    answer = question.ask(info.source, info.destination, QStringLiteral("Copy Warning"), errorMessage(error));
    if (!copier)
        return;
    switch (answer) {
    case QtOtherDialog::Cancel:
        copier->cancelAll();
        copier->retry();
        break;
    case QtOtherDialog::Skip:
        copier->skip();
        break;
    case QtOtherDialog::SkipAll:
        copier->skipAll();
        break;
    default:
        copier->retry();
        break;
    }
}
