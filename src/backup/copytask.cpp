/*
 * Carries out one attempt at a copy, move or link request as a chain of nested tasks. createChain
 * builds the chain from the inside out, and run() on the outermost task passes control inwards
 * through handOn() until one task settles the attempt; RemoveSourceTask also acts on the way back.
 * Request, worker, id and error live in or are answered by the innermost task, so all of them see
 * the same values. The worker's copied mark outlasts the attempt: it tells a retry of a move that
 * only the source is left to delete.
 */
#include "copytask.h"

#include "qtcopythread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace
{

// exists() follows links and is false for one whose target is gone, so links are asked for
// separately.
bool isPresentOrLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A hidden name beside the path, for content that is renamed over it once complete.
QString siblingName(const QString &path)
{
    const QFileInfo info(path);
    // For /data/a.txt this gives a name like /data/.a.txt.tarvisk-0000beef, with the random number
    // padded to eight hex digits. Staying in the same folder lets rename(2) work without crossing
    // file systems.
    return QStringLiteral("%1/.%2.tarvisk-%3")
        .arg(info.absolutePath(), info.fileName())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Replaces the path by the temporary one in one step (rename(2) replaces a file or a link).
bool renameOver(const QString &temporary, const QString &path)
{
    return std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
}

// A link at the path to the target; an existing file or link there is replaced only once the
// new link exists.
bool makeLink(const QString &target, const QString &path)
{
    if (!isPresentOrLink(path))
        return QFile::link(target, path);
    // A real folder is not replaced. isDir() follows links, so a link to a folder needs the second
    // test to remain replaceable.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        return false;
    const QString temporary = siblingName(path);
    if (!QFile::link(target, temporary))
        return false;
    if (renameOver(temporary, path))
        return true;
    // The rename failed and the old entry is still in place, so only the temporary link is cleaned
    // up.
    QFile::remove(temporary);
    return false;
}

// Returns true with the Canceled error set: the attempt is settled, yet error() shows that nothing
// was done.
class CancelCheckTask : public CopyTask
{
public:
    CancelCheckTask(CopyTask *wrapped, bool canceled) : CopyTask(wrapped), m_canceled(canceled) {}
    bool run() override
    {
        if (!m_canceled)
            return handOn();
        // A canceled request never touches the disk, and its entries are never reported.
        if (request().folder)
            thread()->dropChildren(requestId());
        setError(QtFileCopier::Canceled);
        return true;
    }

private:
    bool m_canceled;
};

// A link whose target is gone passes as a source, since it can still be copied as a link.
class SourceCheckTask : public CopyTask
{
public:
    using CopyTask::CopyTask;
    bool run() override
    {
        if (!isPresentOrLink(request().source)) {
            setError(QtFileCopier::SourceNotExists);
            return false;
        }
        return handOn();
    }
};

// An existing destination stops the attempt unless the request is unattended or this attempt was
// given leave to overwrite.
class DestinationCheckTask : public CopyTask
{
public:
    DestinationCheckTask(CopyTask *wrapped, bool overwrite) : CopyTask(wrapped), m_overwrite(overwrite) {}
    bool run() override
    {
        // A move whose copy is complete only has its source left to delete.
        if (request().move && thread()->isCopied(requestId()))
            return handOn();
        const bool allowed = request().flags.testFlag(QtFileCopier::Unattended) || m_overwrite;
        if (!allowed && isPresentOrLink(request().destination)) {
            setError(QtFileCopier::DestinationExists);
            return false;
        }
        return handOn();
    }

private:
    bool m_overwrite;
};

class MakeLinkTask : public CopyTask
{
public:
    using CopyTask::CopyTask;
    bool run() override
    {
        if (!request().flags.testFlag(QtFileCopier::MakeLinks))
            return handOn();
        // The absolute path is needed because a relative link target is resolved from the link's
        // own folder, not from the working directory.
        if (!makeLink(QFileInfo(request().source).absoluteFilePath(), request().destination)) {
            setError(QtFileCopier::CannotCreateSymLink);
            return false;
        }
        return true;
    }
};

// Recreates a source link at the destination instead of copying what it points to, unless links
// are to be followed. For a move it deletes the old link itself, as RemoveSourceTask is not
// reached.
class CopyLinkTask : public CopyTask
{
public:
    using CopyTask::CopyTask;
    bool run() override
    {
        const QFileInfo source(request().source);
        if (!source.isSymLink() || request().flags.testFlag(QtFileCopier::FollowLinks))
            return handOn();
        QtCopyThread *worker = thread();
        const int id = requestId();
        const bool move = request().move;
        if (!move || !worker->isCopied(id)) {
            // symLinkTarget() gives an absolute path, so the new link points to the same place
            // even when the old one was relative.
            if (!makeLink(source.symLinkTarget(), request().destination)) {
                setError(QtFileCopier::CannotCreateSymLink);
                return false;
            }
        }
        if (!move)
            return true;
        // A moved link is made anew and the old one goes: a retry only deletes.
        const bool removed = QFile::remove(source.filePath());
        // Marked as copied only while the old link is still there; the next attempt then skips
        // making the link and tries the deletion again.
        worker->setCopied(id, !removed);
        if (!removed) {
            setError(QtFileCopier::CannotRemoveSource);
            return false;
        }
        return true;
    }
};

// Tries a move as a plain rename first. When that fails, for instance across file systems or onto
// an existing destination, the request goes on to be copied and deleted.
class RenameTask : public CopyTask
{
public:
    using CopyTask::CopyTask;
    bool run() override
    {
        const CopyRequest &req = request();
        if (!req.move)
            return handOn();
        const bool sourceIsLink = QFileInfo(req.source).isSymLink();
        // A rename would move links as links, whereas following them calls for their content. A
        // folder is passed on as well, since it may hold links further down.
        if (req.flags.testFlag(QtFileCopier::FollowLinks) && (req.folder || sourceIsLink))
            return handOn();
        // QDir's rename never copies and never replaces: it fails instead.
        const QFileInfo source(req.source);
        if (!QDir(source.absolutePath()).rename(source.fileName(), req.destination))
            return handOn();
        QtCopyThread *worker = thread();
        if (!req.folder) {
            // No blocks were copied, so the full size is reported in one step.
            worker->reportProgress(requestId(), QFileInfo(req.destination).size());
            return true;
        }
        // The children moved along with their folder; they are reported as completed without being
        // run.
        const QList<int> children = req.childIds;
        for (int child : children)
            worker->reportCompleted(child);
        return true;
    }
};

// Wraps both copy tasks, so the source goes only after the copy has returned.
class RemoveSourceTask : public CopyTask
{
public:
    using CopyTask::CopyTask;
    bool run() override
    {
        QtCopyThread *worker = thread();
        const int id = requestId();
        const bool copied = worker->isCopied(id);
        // A copy already complete is not made again.
        const bool result = copied ? true : handOn();
        const CopyRequest &req = request();
        // A true result is not enough: a canceled copy also returns true, and without the error
        // test its source would be deleted.
        if (result && error() == QtFileCopier::NoError && req.move) {
            const QFileInfo source(req.source);
            bool removed = false;
            // rmdir removes only an empty folder, so a child that stayed behind keeps its parent.
            // A link to a folder is removed as a link, leaving the target alone.
            if (req.folder && !source.isSymLink())
                removed = QDir(source.absolutePath()).rmdir(source.fileName());
            else
                removed = QDir(source.absolutePath()).remove(source.fileName());
            // A failed deletion leaves the mark set, so the retry goes straight to deleting;
            // success clears it.
            worker->setCopied(id, !removed);
            if (!removed) {
                setError(QtFileCopier::CannotRemoveSource);
                return false;
            }
        }
        return result;
    }
};

// Makes the destination folder and lets the worker handle each child as a request of its own. The
// children's results are not read here. An existing real folder is used as it is, so contents
// merge.
class FolderCopyTask : public CopyTask
{
public:
    using CopyTask::CopyTask;
    bool run() override
    {
        const CopyRequest &req = request();
        if (!req.folder)
            return handOn();
        if (!QFileInfo(req.source).isDir()) {
            setError(QtFileCopier::SourceFileOmitted);
            return false;
        }
        const QFileInfo destination(req.destination);
        // Only the last level is created; the parent must already exist.
        if (!destination.exists() && !destination.isSymLink()) {
            const QDir parent(destination.absolutePath());
            if (!parent.exists()) {
                setError(QtFileCopier::PathToDestinationNotExists);
                return false;
            }
            if (!parent.mkdir(destination.fileName())) {
                setError(QtFileCopier::CannotCreateDestinationDirectory);
                return false;
            }
        } else if (destination.isSymLink() || !destination.isDir()) {
            // Even a link to a folder is refused, since the children would otherwise be written
            // through it to another place.
            setError(QtFileCopier::CannotCreateDestinationDirectory);
            return false;
        }
        QtCopyThread *worker = thread();
        const QList<int> children = req.childIds;
        for (int child : children)
            worker->handleRequest(child);
        if (worker->isCanceled(requestId()))
            setError(QtFileCopier::Canceled);
        return true;
    }
};

// The end of the chain: it holds its own copy of the request and answers for the tasks around it.
// Content goes to a sibling file first and is renamed over the destination once complete.
class FileCopyTask : public CopyTask
{
public:
    FileCopyTask(const CopyRequest &request, QtCopyThread *worker, int id)
        : m_request(request), m_worker(worker), m_id(id)
    {
    }

    CopyRequest &request() override { return m_request; }
    QtCopyThread *thread() override { return m_worker; }
    int requestId() override { return m_id; }

    bool run() override
    {
        if (m_request.folder) {
            setError(QtFileCopier::SourceDirectoryOmitted);
            return false;
        }
        // Only regular files are read: a fifo or a device would block or never end.
        QFile source(m_request.source);
        if (!QFileInfo(m_request.source).isFile() || !source.open(QIODevice::ReadOnly)) {
            setError(QtFileCopier::CannotOpenSourceFile);
            return false;
        }
        const bool force = m_request.flags.testFlag(QtFileCopier::Force);
        const QFileInfo existing(m_request.destination);
        const bool destinationExists = existing.exists() || existing.isSymLink();
        if (destinationExists && existing.isDir() && !existing.isSymLink()) {
            // With Force the obstacle counts as one that could not be removed, without it as one
            // that could not be opened.
            setError(force ? QtFileCopier::CannotRemoveDestinationFile : QtFileCopier::CannotOpenDestinationFile);
            return false;
        }
        // A destination that is not writable is replaced only with Force, and then only by the
        // rename that puts the complete copy in its place.
        if (destinationExists && !existing.isSymLink() && !existing.isWritable() && !force) {
            setError(QtFileCopier::CannotOpenDestinationFile);
            return false;
        }
        QFile out;
        if (!openSibling(out)) {
            setError(QtFileCopier::CannotOpenDestinationFile);
            return false;
        }

        bool canceled = false;
        qint64 total = 0;
        char buffer[4096];
        // Cancellation is checked before every block. Progress is sent on request and once more at
        // the end: 10000 bytes are read as 4096, 4096 and 1808, then a read of 0 reports the total
        // of 10000.
        for (;;) {
            if (m_worker->isCanceled(m_id)) {
                setError(QtFileCopier::Canceled);
                canceled = true;
                break;
            }
            const qint64 read = source.read(buffer, sizeof buffer);
            if (read == 0) {
                m_worker->reportProgress(m_id, total);
                break;
            }
            if (read < 0) {
                setError(QtFileCopier::CannotReadSourceFile);
                break;
            }
            if (out.write(buffer, read) != read) {
                setError(QtFileCopier::CannotWriteDestinationFile);
                break;
            }
            total += read;
            if (m_worker->progressRequested())
                m_worker->reportProgress(m_id, total);
        }
        source.close();
        out.close();

        if (error() == QtFileCopier::NoError) {
            // Done before the rename, so the file does not appear under its final name with the
            // temporary file's permissions.
            out.setPermissions(QFileInfo(m_request.source).permissions());
            if (renameOver(out.fileName(), m_request.destination))
                return true;
            setError(force ? QtFileCopier::CannotRemoveDestinationFile : QtFileCopier::CannotOpenDestinationFile);
        }
        // Whatever happened, the destination is as it was: only the sibling goes.
        out.remove();
        // True only for a cancel, which settles the attempt; any error that leads here returns
        // false.
        return canceled;
    }

private:
    bool openSibling(QFile &out) const
    {
        // NewOnly fails when the name is taken, so each try draws a new random one. Without the
        // folder no name can work, and the loop stops early.
        for (int attempt = 0; attempt < 8; ++attempt) {
            out.setFileName(siblingName(m_request.destination));
            // Unbuffered: a refused block shows at its own write.
            if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
                return true;
            if (!QFileInfo(QFileInfo(m_request.destination).absolutePath()).isDir())
                return false;
        }
        return false;
    }

    CopyRequest m_request;
    QtCopyThread *m_worker;
    int m_id;
};

} // namespace

CopyTask::CopyTask(CopyTask *wrapped) : m_wrapped(wrapped) {}

CopyTask::~CopyTask()
{
    // Each destructor deletes the next task, so the whole chain goes in turn; a wrapped task must
    // not be deleted separately.
    delete m_wrapped;
}

bool CopyTask::run()
{
    return handOn();
}

CopyRequest &CopyTask::request()
{
    // Unlike thread() and requestId(), this needs a wrapped task, so a chain must end in one that
    // overrides it.
    return m_wrapped->request();
}

QtCopyThread *CopyTask::thread()
{
    return m_wrapped ? m_wrapped->thread() : nullptr;
}

int CopyTask::requestId()
{
    return m_wrapped ? m_wrapped->requestId() : -1;
}

void CopyTask::setError(QtFileCopier::Error error)
{
    // Kept in the innermost task so that a task can read after handOn() what a deeper one has set.
    innermost()->m_error = error;
}

QtFileCopier::Error CopyTask::error() const
{
    return innermost()->m_error;
}

bool CopyTask::handOn()
{
    return m_wrapped ? m_wrapped->run() : false;
}

CopyTask *CopyTask::innermost()
{
    CopyTask *task = this;
    while (task->m_wrapped)
        task = task->m_wrapped;
    return task;
}

const CopyTask *CopyTask::innermost() const
{
    const CopyTask *task = this;
    while (task->m_wrapped)
        task = task->m_wrapped;
    return task;
}

CopyTask *CopyTask::createChain(const CopyRequest &request, QtCopyThread *worker, int id, bool canceled, bool overwrite)
{
    // The last task created runs first, and the order matters: source removal must enclose both
    // copies, link copying must come before the rename, and the checks before anything that
    // changes the disk. The caller owns the returned task.
    CopyTask *task = new FileCopyTask(request, worker, id);
    task = new FolderCopyTask(task);
    task = new RemoveSourceTask(task);
    task = new RenameTask(task);
    task = new CopyLinkTask(task);
    task = new MakeLinkTask(task);
    task = new DestinationCheckTask(task, overwrite);
    task = new SourceCheckTask(task);
    return new CancelCheckTask(task, canceled);
}
