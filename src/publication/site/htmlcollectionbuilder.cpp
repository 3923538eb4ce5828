/*
 * Generates a static web site from a collection's filters on a thread of its own. The caller sets
 * the folders with setSite() and starts the thread with generate(); run() then checks the database
 * and the output folder, and buildSite() copies the resources, writes the index and has each
 * filter built. A list kept in the output folder names the generated files, and each complete run
 * uses it to delete those it no longer makes. m_mutex guards the running context and the error
 * text, the two things other threads reach through abort() and errorMessage().
 */
#include "htmlcollectionbuilder.h"

#include "dbfactory.h"
#include "dbthreadconnection.h"
#include "filesystemsync.h"
#include "filesystemutil.h"
#include "gui_actionfilterinterface.h"
#include "htmlentityencode.h"
#include "htmlfilterbuilder.h"
#include "opencollectioninterface.h"
#include "sitefiltersource.h"
#include "websynchrocontext.h"
#include "websynchrolist.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTextStream>
#include <QUrl>
#include <QtDebug>

HtmlCollectionBuilder::HtmlCollectionBuilder(QObject *parent, OpenCollectionInterface *collection,
                                             const SiteFilterSource *filters)
    : QThread(parent), m_collection(collection), m_filters(filters)
{
}

// The thread works on this object's members, so it must have ended before they go; destroying a
// running QThread is fatal.
HtmlCollectionBuilder::~HtmlCollectionBuilder()
{
    abort();
    wait();
}

// Both folders need a trailing separator, since file names are appended to them directly. Call
// this before generate(): the thread reads these strings without the lock.
void HtmlCollectionBuilder::setSite(const QString &outputFolder, const QString &templateFolder,
                                    const QString &collectionName)
{
    m_outputFolder = outputFolder;
    m_templateFolder = templateFolder;
    m_collectionName = collectionName;
}

// The identifiers are stored before the thread starts, because run() reads them without the lock.
void HtmlCollectionBuilder::generate(const QStringList &filterIds)
{
    m_filterIds = filterIds;
    start();
}

// Only raises a flag that the work looks at between steps. The lock keeps the context alive
// meanwhile, as run() must take it to withdraw the pointer. With no run in progress nothing
// happens.
void HtmlCollectionBuilder::abort()
{
    QMutexLocker locker(&m_mutex);
    if (m_context)
        m_context->aborted = true;
}

// Set as a run ends; until then it still holds the text of the run before.
QString HtmlCollectionBuilder::errorMessage() const
{
    QMutexLocker locker(&m_mutex);
    return m_errorMessage;
}

void HtmlCollectionBuilder::run()
{
    WebSynchroContext ctx;
    // The context belongs to this thread and the builder to the one that created it, so an
    // automatic connection would queue the messages; a direct one passes them on at once.
    connect(&ctx, &WebSynchroContext::logMessage, this, &HtmlCollectionBuilder::logMessage, Qt::DirectConnection);
    {
        QMutexLocker locker(&m_mutex);
        m_context = &ctx;
    }
    // Two cases in which the folder's list must not be written: the folder is not ours, or the
    // collection was not read.
    bool foreignFolder = false;
    bool unread = false;
    {
        // The statements of this thread run on a connection of its own.
        DBFactory *db = m_collection ? m_collection->dbFactory() : nullptr;
        std::unique_ptr<DBThreadConnection> connection;
        // Never a connection at the path the collection's folder left: another file may be there.
        const bool reachable = !db || db->mayConnect(&ctx.errorMessage);
        if (db && reachable)
            connection = std::make_unique<DBThreadConnection>(db->databasePath());
        if (!reachable) {
            // Nothing read: the site and its list are left as they are.
            unread = true;
        } else if (connection && !connection->isOpen()) {
            ctx.errorMessage = connection->errorText();
        } else {
            const QDir output(m_outputFolder);
            // A folder is refused if it holds anything, hidden files included, but no list from an
            // earlier generation. A missing or empty folder is accepted.
            foreignFolder = output.exists() &&
                            !output.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) &&
                            !QFileInfo::exists(m_outputFolder + WebSynchroList::synchronizationFileName());
            if (m_outputFolder.isEmpty() || foreignFolder) {
                ctx.errorMessage = tr("The folder %1 is not empty and holds no site made here: choose an empty "
                                      "folder or a sub folder.")
                                       .arg(QDir::toNativeSeparators(m_outputFolder));
            } else {
                buildSite(&ctx);
            }
        }
    }
    // The files this run wrote reach the disk before the list that names them.
    QString syncError;
    // An error met earlier is kept, since it tells more than a failed sync after it. m_sync is
    // null when buildSite() was not reached.
    if (m_sync && ctx.unsyncedWrites && !m_sync->sync(&syncError) && ctx.errorMessage.isEmpty())
        ctx.errorMessage = syncError;
    m_sync.reset();
    QString error = ctx.aborted ? tr("Aborted by user") : ctx.errorMessage;
    // A folder that was not ours gets no list either: it would make it look like one.
    if (!foreignFolder && !unread && !m_outputFolder.isEmpty())
        ctx.saveSynchronization(m_outputFolder);
    QMutexLocker locker(&m_mutex);
    // Withdrawn under the lock before ctx goes out of scope, so abort() cannot reach a destroyed
    // context.
    m_context = nullptr;
    m_errorMessage = error;
}

// Brings the output folder up to date in a fixed order: old list, resources, index, filters, and
// the removal of leftovers at the end.
void HtmlCollectionBuilder::buildSite(WebSynchroContext *ctx)
{
    FileSystemUtil::makePath(m_outputFolder);
    m_sync = std::make_unique<FileSystemSync>(m_outputFolder);
    if (!QFileInfo(m_templateFolder).isDir()) {
        ctx->errorMessage = QStringLiteral("Export html template path doesn't exists : ") + m_templateFolder;
        return;
    }
    ctx->loadSynchronization(m_outputFolder);
    // Taken before anything is registered, so it names the files of earlier runs alone. If it
    // holds a.html and b.html and this run touches only a.html, b.html is deleted at the end.
    const QStringList previous = ctx->synchroList.toMap().keys();

    QDir res(m_templateFolder + QStringLiteral("res/"));
    const QStringList resources = res.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : resources)
        copyResource(ctx, name);
    // Follows the resources because the index asks the context for the signature of a script.
    buildIndex(ctx);

    for (const QString &id : qAsConst(m_filterIds)) {
        // Identifiers become folder names.
        if (!FileSystemUtil::isPathComponent(id))
            continue;
        // Prefix for the files of this filter: the identifier abc gives abc/. Files at the root of
        // the site need it empty.
        ctx->currentFolder = id + QLatin1Char('/');
        HtmlFilterBuilder builder(m_collection, m_filters, m_collectionName);
        builder.outputFolder = m_outputFolder;
        builder.templateFolder = m_templateFolder;
        builder.dbSearchScript = m_dbSearchScript;
        builder.libScript = m_libScript;
        builder.searchLibScript = m_searchLibScript;
        builder.buildFilter(id, ctx);
        // Leaves before the removal below. The filters not reached have touched nothing yet, and
        // their existing pages would be deleted as leftovers.
        if (ctx->isStopped())
            return;
    }
    ctx->currentFolder.clear();
    removeFiles(m_outputFolder, ctx->untouchedFiles(previous));
}

void HtmlCollectionBuilder::copyResource(WebSynchroContext *ctx, const QString &name)
{
    const QString source = m_templateFolder + QStringLiteral("res/") + name;
    const QString target = m_outputFolder + name;
    ctx->currentFolder.clear();
    // Marked first, so that the file survives the final removal even if it is unchanged or the
    // copy fails.
    ctx->markTouched(name);
    if (QFileInfo::exists(target) && FileSystemUtil::sameFileContents(source, target))
        return;
    // QFile::copy() does not overwrite, so an outdated target has to go first. A failed copy is
    // logged and the run goes on.
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        emit logMessage(QStringLiteral("error copy ") + source + QStringLiteral("  ") + target);
        return;
    }
    ctx->registerFile(name, QString());
    ctx->markChanged(name);
}

// Fills the index template and writes it in any case, but reports it as changed only when its
// contents differ from what was there before.
void HtmlCollectionBuilder::buildIndex(WebSynchroContext *ctx)
{
    ctx->currentFolder.clear();
    const QString target = m_outputFolder + QStringLiteral("index.html");
    // Read before the file is truncated below, for the comparison at the end.
    const QString before = HtmlFilterBuilder::readUtf8File(target);
    QString text;
    if (!HtmlFilterBuilder::readUtf8File(m_templateFolder + QStringLiteral("index.html"), &text))
        qWarning() << "HtmlTemplateBuilder error setTemplateFile" << m_templateFolder + "index.html";

    // The signature becomes part of the addresses, so a browser loads the files again once it
    // changes.
    const QString v = ctx->signatureOf(m_searchLibScript);
    const QString head = QStringLiteral("<link href='tarvisk.css?v=") + v + "' rel='stylesheet' type='text/css' />\n" +
                         "<script type='text/javascript'  src='" + m_libScript + "?v=" + v + "'></script>\n" +
                         "<script type='text/javascript'  src='" + m_searchLibScript + "?v=" + v + "'></script>\n";
    text.replace(QStringLiteral("<!--@TARVISK:HEAD_INDEX-->"), head);
    text.replace(QStringLiteral("<!--@TARVISK:COLLECTION_TITLE-->"), htmlEntityEncode(m_collectionName));

    const QString open = QStringLiteral("<!--@TARVISK:repeat-->");
    const QString close = QStringLiteral("<!--@TARVISK:/repeat-->");
    const int s = text.indexOf(open);
    const int e = text.indexOf(close);
    // The text between the markers is the pattern for one filter: three filters give three copies,
    // inserted where the pattern stood. The closing marker stays in the page as an HTML comment.
    // If a marker is missing or they are in the wrong order, the text is left alone.
    if (s >= 0 && e > s) {
        QString row = text.mid(s, e - s);
        row.remove(open);
        text.remove(s, e - s);
        QString rows;
        for (const QString &id : qAsConst(m_filterIds)) {
            const GUI_actionFilterInterface *filter = m_filters ? m_filters->findFilter(id) : nullptr;
            QString copy = row;
            // Encoded for the address first and for HTML second: the identifier "a b" gives
            // a%20b/listing.html. A filter that is not found gets an empty title.
            copy.replace(QStringLiteral("<!--@TARVISK:FILTER_URL-->"),
                         htmlEntityEncode(QString::fromUtf8(QUrl::toPercentEncoding(id))) +
                             QStringLiteral("/listing.html"));
            copy.replace(QStringLiteral("<!--@TARVISK:FILTER_TITLE-->"),
                         htmlEntityEncode(filter ? filter->labelText() : QString()));
            rows += copy;
        }
        text.insert(s, rows);
    }

    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qWarning() << "HtmlFilterBuilder error" << target;
        return;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << text;
    out.flush();
    file.close();
    // Read back from the disk, because text mode may change line ends and the old contents were
    // read the same way. The file must be closed by then.
    const QString after = HtmlFilterBuilder::readUtf8File(target);
    ctx->markTouched(QStringLiteral("index.html"));
    // An index without a signature is registered even if its text is the same.
    if (after == before && ctx->hasSignature(QStringLiteral("index.html")))
        return;
    ctx->registerFile(QStringLiteral("index.html"), QString());
    ctx->markChanged(QStringLiteral("index.html"));
}

// Deletes the given files, then the folders this leaves empty. Paths are relative to the folder.
void HtmlCollectionBuilder::removeFiles(const QString &folder, const QStringList &paths)
{
    const QString root = QDir::cleanPath(folder);
    QStringList parents;
    for (const QString &path : paths) {
        // The paths come from a list stored on disk; one that fails the check is skipped together
        // with its parent folders.
        if (!WebSynchroList::isSafeKey(path))
            continue;
        const QString file = root + QLatin1Char('/') + path;
        // A link whose target is gone does not count as a file, hence the second test. Removing a
        // link leaves its target in place.
        if (QFileInfo(file).isFile() || QFileInfo(file).isSymLink())
            QFile::remove(file);
        // Collects all folders above the file: a/b/c.html gives a/b and then a. The walk stops at
        // ".", so the root itself is never a candidate.
        QString parent = QFileInfo(path).path();
        while (parent != QLatin1String(".") && !parent.isEmpty()) {
            if (!parents.contains(parent))
                parents << parent;
            parent = QFileInfo(parent).path();
        }
    }
    // Deepest first, so that a folder emptied by its sub folders goes too.
    std::sort(parents.begin(), parents.end(),
              [](const QString &a, const QString &b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    // rmdir() removes empty folders only, so one that still holds other files stays.
    QDir dir(root);
    for (const QString &parent : qAsConst(parents))
        dir.rmdir(parent);
}

// Takes a site out of a folder by its own list, adding the list and the other two bookkeeping
// files. The list has to be read before the removal deletes it.
void HtmlCollectionBuilder::removeGeneratedFiles(const QString &folder)
{
    WebSynchroList list;
    list.loadFrom(folder, WebSynchroList::synchronizationFileName());
    QStringList paths = list.toMap().keys();
    paths << WebSynchroList::synchronizationFileName() << WebSynchroList::publishLogFileName()
          << WebSynchroList::hostingSignatureFileName();
    removeFiles(folder, paths);
    // The user's files that stay keep the folder the site's: an empty list says it is, so the
    // next generation writes into it instead of refusing it as foreign.
    const QDir dir(folder);
    if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        WebSynchroList().saveTo(folder, WebSynchroList::synchronizationFileName());
}
