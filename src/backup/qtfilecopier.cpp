/*
 * Turns copy and move calls into numbered requests, hands them to the worker thread and turns the
 * worker's reports back into state changes and signals. A call builds its requests with
 * makeRequest(), for folder trees through the recursive scan(), stores them in m_requests, passes
 * them to the worker's own table and posts its start. The reports arrive at the copy...() slots;
 * copyFinished() and copyCanceled() take requests out again, and the batch is over once the table
 * is empty. m_state decides which calls are taken: copies need Idle, answers need
 * WaitingForAnswer.
 */
#include "qtfilecopier.h"

#include "qtcopythread.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtDebug>

QtFileCopier::QtFileCopier(QObject *parent) : QObject(parent)
{
    // The worker's reports cross threads as queued signals, and Qt can only store an argument of
    // this type in its event queue once the type is registered under the name the signal uses.
    qRegisterMetaType<QtFileCopier::Error>("QtFileCopier::Error");
    qRegisterMetaType<QtFileCopier::State>("QtFileCopier::State");
    m_worker = new QtCopyThread(this);
    m_progressTimer = new QTimer(this);
    // The timer runs only while the state is Busy; setState() starts and stops it.
    m_progressTimer->setInterval(200);
    connect(m_progressTimer, &QTimer::timeout, this, &QtFileCopier::progressRequest);
}

// The worker hears of the end through destroyed() and ends on its own.
QtFileCopier::~QtFileCopier() = default;

// Drops the flags a move cannot honour instead of refusing the call: Force with MakeLinks (2 + 4)
// goes on as Force alone (2), with a warning.
QtFileCopier::CopyFlags QtFileCopier::moveFlags(CopyFlags flags)
{
    if (flags.testFlag(MakeLinks)) {
        qWarning("QtFileCopier: cannot move with MakeLinks option specified, option cleared.");
        flags &= ~CopyFlags(MakeLinks);
    }
    if (flags.testFlag(FollowLinks)) {
        qWarning("QtFileCopier: cannot move with FollowLinks option specified, option cleared.");
        flags &= ~CopyFlags(FollowLinks);
    }
    return flags;
}

// Fills one request from the paths as they are now; whether the destination is a folder is decided
// here, not when the request is carried out. With intoFolder an existing folder receives the file
// under its own name. scan() passes false because its destinations are already complete: an
// existing dst/sub would otherwise become dst/sub/sub.
CopyRequest QtFileCopier::makeRequest(const QString &source, const QString &destination, CopyFlags flags, bool move,
                                      bool folder, bool intoFolder) const
{
    const QFileInfo sourceInfo(source);
    QString target = QFileInfo(destination).absoluteFilePath();
    if (intoFolder && QFileInfo(target).isDir())
        target = QDir(target).filePath(sourceInfo.fileName());
    CopyRequest request;
    request.source = source;
    request.destination = target;
    // A followed link is copied as what it points to, yet the destination keeps the link's own
    // name.
    if (sourceInfo.isSymLink() && flags.testFlag(FollowLinks)) {
        request.source = sourceInfo.symLinkTarget();
#ifdef Q_OS_WIN
        // The content of the target is no shortcut, so the ending goes: notes.txt.lnk becomes
        // notes.txt.
        if (QFileInfo(request.destination).suffix() == QLatin1String("lnk"))
            request.destination.chop(4);
    } else if ((sourceInfo.isSymLink() || flags.testFlag(MakeLinks)) &&
               QFileInfo(request.destination).suffix() != QLatin1String("lnk")) {
        // Links of this platform are shortcut files with that ending.
        request.destination += QLatin1String(".lnk");
#endif
    }
    request.flags = flags;
    request.folder = folder;
    request.move = move;
    return request;
}

// Posts the start to the event loop instead of calling it, so a caller has its ids before an idle
// worker is started for them. The worker is the context object: if it is gone by then, the call is
// dropped.
void QtFileCopier::scheduleStart()
{
    QTimer::singleShot(0, m_worker, &QtCopyThread::restart);
}

// Takes a file or a link, including a link to a folder, which isDir() alone would turn away. The
// id is used up only after that check, so a refused call leaves no gap.
int QtFileCopier::queueFile(const QString &source, const QString &destination, CopyFlags flags, bool move)
{
    const QFileInfo info(source);
    if (info.isDir() && !info.isSymLink())
        return -1;
    const CopyRequest request = makeRequest(source, destination, flags, move, false, true);
    const int id = m_nextId++;
    m_requests.insert(id, request);
    m_worker->copy(id, request);
    scheduleStart();
    return id;
}

int QtFileCopier::copy(const QString &sourceFile, const QString &destination, CopyFlags flags)
{
    if (m_state != Idle)
        return -1;
    return queueFile(sourceFile, destination, flags, false);
}

int QtFileCopier::move(const QString &sourceFile, const QString &destination, CopyFlags flags)
{
    return queueFile(sourceFile, destination, moveFlags(flags), true);
}

// Sources that are folders are left out silently, so the returned ids may be fewer than the
// sources and cannot be matched to them by position. The worker gets the whole batch in one call.
QList<int> QtFileCopier::queueFiles(const QStringList &sources, const QString &destination, CopyFlags flags, bool move)
{
    if (!QFileInfo(destination).isDir())
        return {};
    QMap<int, CopyRequest> batch;
    for (const QString &source : sources) {
        const QFileInfo info(source);
        if (info.isDir() && !info.isSymLink())
            continue;
        const CopyRequest request = makeRequest(source, destination, flags, move, false, true);
        const int id = m_nextId++;
        m_requests.insert(id, request);
        batch.insert(id, request);
    }
    if (batch.isEmpty())
        return {};
    m_worker->copy(batch);
    scheduleStart();
    return batch.keys();
}

QList<int> QtFileCopier::copyFiles(const QStringList &sourceFiles, const QString &destinationFolder, CopyFlags flags)
{
    if (m_state != Idle)
        return {};
    return queueFiles(sourceFiles, destinationFolder, flags, false);
}

QList<int> QtFileCopier::moveFiles(const QStringList &sourceFiles, const QString &destinationFolder, CopyFlags flags)
{
    return queueFiles(sourceFiles, destinationFolder, moveFlags(flags), true);
}

// Scans the whole tree before the worker hears of it, so entries that appear in the source later
// are not part of the batch. The root is kept in canonical form because mayFollow() compares link
// targets against it.
QList<int> QtFileCopier::queueDirectory(const QString &source, const QString &destination, CopyFlags flags, bool move)
{
    const QFileInfo sourceInfo(QFileInfo(source).absoluteFilePath());
    if (!sourceInfo.isDir())
        return {};
    QString target = QFileInfo(destination).absoluteFilePath();
    if (QFileInfo(target).isDir())
        target = QDir(target).filePath(sourceInfo.fileName());
    QMap<int, CopyRequest> batch;
    QStringList ancestors;
    const QString root = sourceInfo.canonicalFilePath();
    scan(sourceInfo.absoluteFilePath(), target, flags, move, root, ancestors, batch);
    for (auto it = batch.cbegin(); it != batch.cend(); ++it)
        m_requests.insert(it.key(), it.value());
    m_worker->copy(batch);
    scheduleStart();
    return batch.keys();
}

QList<int> QtFileCopier::copyDirectory(const QString &sourceFolder, const QString &destination, CopyFlags flags)
{
    if (m_state != Idle)
        return {};
    return queueDirectory(sourceFolder, destination, flags, false);
}

QList<int> QtFileCopier::moveDirectory(const QString &sourceFolder, const QString &destination, CopyFlags flags)
{
    return queueDirectory(sourceFolder, destination, moveFlags(flags), true);
}

namespace
{

// Whether a link may be followed during a folder copy: only to a place inside the copied tree
// that is not one of the folders being scanned (which would never end).
bool mayFollow(const QFileInfo &link, const QString &root, const QStringList &ancestors)
{
    const QString target = QFileInfo(link.symLinkTarget()).canonicalFilePath();
    // A dangling link has an empty canonical path. The added slash keeps siblings apart: with the
    // root /data/a, the target /data/ab/x starts with the same letters but lies outside.
    if (target.isEmpty() || (target != root && !target.startsWith(root + QLatin1Char('/'))))
        return false;
    return !ancestors.contains(target);
}

} // namespace

// Numbers a folder before its entries, then subfolders with their trees, links and plain files.
// For a first folder holding a subfolder with one file, a link and a plain file, the ids are 0 for
// the folder, 1 and 2 for the subfolder and its file, 3 for the link and 4 for the plain file; the
// childIds of 0 are 1, 3 and 4.
int QtFileCopier::scan(const QString &source, const QString &destination, CopyFlags flags, bool move,
                       const QString &root, QStringList &ancestors, QMap<int, CopyRequest> &batch)
{
    const int id = m_nextId++;
    batch.insert(id, makeRequest(source, destination, flags, move, true, false));
    const QFileInfo info(source);
    // A folder that is to become a link is one request without children; its content is not
    // listed.
    if ((info.isSymLink() && !flags.testFlag(FollowLinks)) || flags.testFlag(MakeLinks))
        return id;

    // Hidden entries are the dot-files here: they are copied like any other.
    const QDir folder(info.isSymLink() ? info.symLinkTarget() : source);
    // The list holds the folders from the root down to this one, in the canonical form mayFollow()
    // looks for. It must be taken back after the subfolders, or a link to a folder already left
    // would be refused.
    ancestors.append(QFileInfo(folder.absolutePath()).canonicalFilePath());
    QList<int> children;
    const QFileInfoList folders =
        folder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : folders) {
        const QString entrySource = QDir(source).filePath(entry.fileName());
        const QString entryDestination = QDir(destination).filePath(entry.fileName());
        CopyFlags entryFlags = flags;
        // Only this entry loses the flag, so the link is copied as a link while its siblings may
        // still be followed.
        if (entry.isSymLink() && flags.testFlag(FollowLinks) && !mayFollow(entry, root, ancestors))
            entryFlags &= ~CopyFlags(FollowLinks);
        children.append(scan(entrySource, entryDestination, entryFlags, move, root, ancestors, batch));
    }
    ancestors.removeLast();

    // Sockets, fifos and devices are no files to copy; dangling links are links.
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The System filter lets dangling links into the listing, but special files come with them;
    // those are neither links nor regular files and fall out here.
    QFileInfoList links;
    QFileInfoList plain;
    for (const QFileInfo &entry : files) {
        if (entry.isSymLink())
            links.append(entry);
        else if (entry.isFile())
            plain.append(entry);
    }
    for (const QFileInfoList *group : {&links, &plain}) {
        for (const QFileInfo &entry : *group) {
            CopyFlags entryFlags = flags;
            if (entry.isSymLink() && flags.testFlag(FollowLinks) && !mayFollow(entry, root, ancestors))
                entryFlags &= ~CopyFlags(FollowLinks);
            const int child = m_nextId++;
            batch.insert(child,
                         makeRequest(QDir(source).filePath(entry.fileName()),
                                     QDir(destination).filePath(entry.fileName()), entryFlags, move, false, false));
            children.append(child);
        }
    }
    // The children are known only now. queueDirectory() fills both tables after the scan, so each
    // gets the complete list.
    batch[id].childIds = children;
    return id;
}

QList<int> QtFileCopier::queuedRequests() const
{
    return m_requests.keys();
}

// An unknown id gives an empty or neutral answer, here and in the queries below. A request leaves
// the table right after its finished() signal, so its paths can still be asked for in a slot
// called directly by that signal.
QString QtFileCopier::sourceFilePath(int id) const
{
    const auto it = m_requests.constFind(id);
    return it == m_requests.cend() ? QString() : it->source;
}

QString QtFileCopier::destinationFilePath(int id) const
{
    const auto it = m_requests.constFind(id);
    return it == m_requests.cend() ? QString() : it->destination;
}

bool QtFileCopier::isFolder(int id) const
{
    const auto it = m_requests.constFind(id);
    return it != m_requests.cend() && it->folder;
}

QList<int> QtFileCopier::childRequests(int id) const
{
    const auto it = m_requests.constFind(id);
    return it == m_requests.cend() ? QList<int>() : it->childIds;
}

// Folders stay on the stack while their entries are carried out, so the top is the entry and not
// its folder.
int QtFileCopier::currentRequest() const
{
    return m_startedStack.isEmpty() ? -1 : m_startedStack.top();
}

int QtFileCopier::progressInterval() const
{
    return m_progressTimer->interval();
}

void QtFileCopier::setProgressInterval(int milliseconds)
{
    m_progressTimer->setInterval(milliseconds);
}

void QtFileCopier::setAutoReset(bool autoReset)
{
    m_autoReset = autoReset;
    m_worker->setAutoReset(autoReset);
}

// Changes nothing on this side: the state and the table follow when the worker reports back.
void QtFileCopier::cancelAll()
{
    m_worker->cancel();
}

void QtFileCopier::cancel(int id)
{
    m_worker->cancel(id);
}

// An answer counts once: the state turns Busy at once, so a second answer is ignored until the
// worker asks again. The other answers below work the same way.
void QtFileCopier::skip()
{
    if (m_state != WaitingForAnswer)
        return;
    m_worker->skip();
    setState(Busy);
}

void QtFileCopier::skipAll()
{
    if (m_state != WaitingForAnswer)
        return;
    m_worker->skipAll();
    setState(Busy);
}

void QtFileCopier::retry()
{
    if (m_state != WaitingForAnswer)
        return;
    m_worker->retry();
    setState(Busy);
}

void QtFileCopier::overwrite()
{
    if (m_state != WaitingForAnswer)
        return;
    m_worker->overwrite();
    setState(Busy);
}

void QtFileCopier::overwriteAll()
{
    if (m_state != WaitingForAnswer)
        return;
    m_worker->overwriteAll();
    setState(Busy);
}

void QtFileCopier::reset()
{
    resetSkip();
    resetOverwrite();
}

void QtFileCopier::resetSkip()
{
    m_worker->resetSkip();
}

void QtFileCopier::resetOverwrite()
{
    m_worker->resetOverwrite();
}

void QtFileCopier::setState(State state)
{
    if (state == m_state)
        return;
    // The failure mark is cleared only on the way out of Idle; coming back from a question must
    // not forget an earlier failure of the same batch.
    if (state == Busy) {
        m_progressTimer->start();
        if (m_state == Idle)
            m_batchFailed = false;
    } else {
        m_progressTimer->stop();
    }
    emit stateChanged(state);
    m_state = state;
}

void QtFileCopier::removeDescendants(int id)
{
    const auto it = m_requests.constFind(id);
    if (it == m_requests.cend())
        return;
    // The list is copied because the loop removes entries from the map it came from.
    const QList<int> children = it->childIds;
    for (int child : children) {
        removeDescendants(child);
        m_requests.remove(child);
    }
}

// The state leaves Idle only with the first report, not with the call that queued the work, so
// several copy calls made in a row before it are all accepted.
void QtFileCopier::copyStarted(int id)
{
    setState(Busy);
    m_startedStack.push(id);
    emit started(id);
}

void QtFileCopier::copyFinished(int id, bool error)
{
    // Pops the top without comparing ids, which relies on started and finished reports nesting
    // like brackets.
    if (!m_startedStack.isEmpty())
        m_startedStack.pop();
    emit finished(id, error);
    if (error) {
        m_batchFailed = true;
        // The worker never reports the entries of a failed folder. Left here, they would keep the
        // table from emptying, and done() would not come.
        removeDescendants(id);
    }
    m_requests.remove(id);
    if (m_requests.isEmpty()) {
        // Idle is stored before done() goes out, so a slot of done() may queue the next copy,
        // while one of stateChanged() would still be refused.
        setState(Idle);
        emit done(m_batchFailed);
    }
}

// Ends the whole batch at once, with both tables cleared before the first signal. A cancel is not
// reported as a failure: done() carries false, and only canceled() tells it from a success.
void QtFileCopier::copyCanceled()
{
    m_requests.clear();
    m_startedStack.clear();
    emit canceled();
    setState(Idle);
    emit done(false);
}

void QtFileCopier::copyError(int id, QtFileCopier::Error error, bool stopped)
{
    // The state is stored before the signal, so a slot of error() can answer right away.
    if (stopped)
        setState(WaitingForAnswer);
    emit this->error(id, error, stopped);
}

// Only asks for a count; the worker reports it when it next looks at the request.
void QtFileCopier::progressRequest()
{
    if (m_state == Busy)
        m_worker->progress();
}
