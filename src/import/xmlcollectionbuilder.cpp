/*
 * Exports the records that a set of saved filters select into a folder made anew, as one data.xml
 * or a CSV file per table, with copies of pictures and attachments if asked for. start() works on
 * the caller's thread and turns the filters into plans of plain data, a statement and what its
 * columns are. run(), on the worker thread, steps through the rows of each plan and hands them to
 * exportRecord(), which fills buffers written out in chunks. The flag m_aborted, guarded by the
 * mutex, stands for a cancel and a failure alike: when it is set at the end, the folder is
 * removed.
 */
#include "xmlcollectionbuilder.h"

#include "dbfactory.h"
#include "dbfilterdata.h"
#include "dbrecordsnapshot.h"
#include "dbsearchcontext.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "dbthreadconnection.h"
#include "filesystemsync.h"
#include "filesystemutil.h"
#include "gui_actionfilter.h"
#include "gui_collection.h"
#include "guiproxy.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "sqliterowreader.h"
#include "sqlselectbuilder.h"
#include "viewdisplayfactory.h"
#include "viewsplitterdisplaydata.h"
#include "viewstatemasks.h"
#include "xmlexportsettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Each table's SELECT ends with this column, and it is also the last name written for a record.
// Its value comes from the plan, not from the row.
const QString thematicColumn = QStringLiteral("reserved_thematic");
// The rows' lines reach the log in batches, not one event per row; small ones, so that the log
// takes them while the run goes on instead of all at its end.
constexpr qint64 LineBatchMs = 20;
// Where QDateTime's local time is localtime's: from the epoch to the end of 2037.
constexpr qint64 LocalTimeEnd = 2145916799;
// The output files are written in writes of about this size.
constexpr int OutputChunk = 1 << 16;

// What a column of a filter's statement writes.
enum ColumnKind { Skipped, Picture, TableName, DateColumn, DateTimeColumn, PlainColumn };

// Writes exactly width characters from the last digit back and moves out past them, so 7 in two
// places becomes "07". The value must not be negative, digits beyond the width are lost, and the
// caller provides the room.
void appendDigits(char *&out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = char('0' + value % 10);
    out += width;
}

// QDate's ISO text ("yyyy-MM-dd", nothing outside the years 0 to 9999), without its formatter.
QByteArray isoDate(int year, int month, int day)
{
    // Four places cannot hold such a year, so the caller gets an empty text, which is then written
    // as no date.
    if (year < 0 || year > 9999)
        return QByteArray();
    // The bytes start out unset and are all filled below: 4 for the year, 2 each for month and
    // day, and 2 dashes.
    QByteArray text(10, Qt::Uninitialized);
    char *out = text.data();
    appendDigits(out, year, 4);
    *out++ = '-';
    appendDigits(out, month, 2);
    *out++ = '-';
    appendDigits(out, day, 2);
    return text;
}

// The local date and time of a stored instant as QDateTime's ISO text, each value at its own
// offset. QDateTime re-reads the zone for every value; run() reads it once and localtime_r
// keeps to it.
QByteArray localIsoDateTime(qint64 seconds)
{
    const time_t instant = time_t(seconds);
    tm local{};
    // Instants outside this range, or that localtime_r refuses, take the slower way through
    // QDateTime at the end.
    if (seconds >= 0 && seconds <= LocalTimeEnd && localtime_r(&instant, &local)) {
        const int year = local.tm_year + 1900;
        // A leap second comes as 60, which QTime does not accept; it is written as 59.
        const int second = qMin(local.tm_sec, 59);
        if (QDate::isValid(year, local.tm_mon + 1, local.tm_mday) &&
            QTime::isValid(local.tm_hour, local.tm_min, second)) {
            // Within the range tested above the year lies near 1970 to 2038, so isoDate() gives
            // its ten characters here and the time can start at offset 10. The full text has 19,
            // as in "2024-03-05T09:07:00". The pointer is taken after the resize, which may move
            // the bytes.
            QByteArray text = isoDate(year, local.tm_mon + 1, local.tm_mday);
            text.resize(19);
            char *out = text.data() + 10;
            *out++ = 'T';
            appendDigits(out, local.tm_hour, 2);
            *out++ = ':';
            appendDigits(out, local.tm_min, 2);
            *out++ = ':';
            appendDigits(out, second, 2);
            return text;
        }
    }
    return QDateTime::fromSecsSinceEpoch(seconds).toString(Qt::ISODate).toUtf8();
}

// Lets exportRecord() copy SQLite's bytes without decoding them; an empty text counts as ASCII.
bool isAscii(const char *text, int size)
{
    for (int i = 0; i < size; ++i) {
        if (uchar(text[i]) >= 0x80)
            return false;
    }
    return true;
}

// A field as csvEscape() writes it, appended to a line of UTF-8: the characters it looks for
// are ASCII, which no other character's UTF-8 holds.
void appendCsvField(QByteArray &line, const char *text, int size)
{
    const char *end = text + size;
    bool quoted = false;
    for (const char *p = text; p < end && !quoted; ++p)
        quoted = *p == ',' || *p == '\n' || *p == '\r' || *p == '"';
    // Most plain text ends here, copied as it stands; an empty field adds nothing to the line.
    if (!quoted) {
        line.append(text, size);
        return;
    }
    const int start = line.size();
    // Room for the worst case, in which each byte is a quote to be doubled, plus the two enclosing
    // quotes; the end of the function cuts it back. For a"b that is 8 bytes, of which 6 are used.
    // start is kept as an offset because the resize may move the buffer.
    line.resize(start + 2 * size + 2);
    char *out = line.data() + start;
    *out++ = '"';
    for (const char *p = text; p < end; ++p) {
        if (*p == '\r') {
            // CR LF and a lone CR are both one LF.
            if (p + 1 == end || p[1] != '\n')
                *out++ = '\n';
        } else {
            if (*p == '"')
                *out++ = '"';
            *out++ = *p;
        }
    }
    *out++ = '"';
    line.resize(int(out - line.constData()));
}

void appendCsvField(QByteArray &line, const QByteArray &text)
{
    appendCsvField(line, text.constData(), text.size());
}

// An element's text as QDomDocument writes it, appended to UTF-8: "<" and "&" as references,
// ">" after "]]" and carriage returns too, everything else as it is.
void appendXmlText(QByteArray &out, const QByteArray &text)
{
    const char *begin = text.constData();
    const char *end = begin + text.size();
    // Marks the start of the stretch not yet copied. Plain characters are appended in one go when
    // a reference is due or the text ends: a<b appends "a", then the reference, then "b".
    const char *plain = begin;
    for (const char *p = begin; p < end; ++p) {
        const char *reference;
        if (*p == '<')
            reference = "&lt;";
        else if (*p == '&')
            reference = "&amp;";
        else if (*p == '>' && p - begin >= 2 && p[-1] == ']' && p[-2] == ']')
            reference = "&gt;";
        else if (*p == '\r')
            reference = "&#xd;";
        else
            continue;
        out.append(plain, int(p - plain));
        out.append(reference);
        plain = p + 1;
    }
    out.append(plain, int(end - plain));
}

// An empty text is blank too, as all_of is true for no characters.
bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// Decides on the bytes while they are ASCII, where white space is the blank and the codes from tab
// to carriage return. The first byte beyond ASCII sends the whole text through QString, since
// Unicode has further spaces.
bool isBlank(const QByteArray &utf8)
{
    for (const char c : utf8) {
        if (uchar(c) >= 0x80)
            return isBlank(QString::fromUtf8(utf8));
        if (c != ' ' && (c < '\t' || c > '\r'))
            return false;
    }
    return true;
}

// Everything after the first dot of the file's name, with the dot; empty without one.
QString completeSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).completeSuffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

bool isFolder(const QString &path)
{
    // stat follows links, so a link to a folder counts as one, and a failure of any kind means no.
    struct stat status {
    };
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// As QDir lists a folder's files (QDir::Files | QDir::NoDotAndDotDot, unsorted): no hidden
// file, a link to a file as a file, in the file system's order; none when there is no folder,
// found by one failed open.
QStringList visibleFiles(const QString &folder)
{
    QStringList names;
    DIR *dir = folder.isEmpty() ? nullptr : ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        // The type in the directory entry saves a stat for ordinary files. Links, and file systems
        // that give no type, need the stat, which follows the link: one that leads to a folder or
        // to nothing is left out.
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {
            };
            file = ::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
        }
        if (file)
            names << QFile::decodeName(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

// The process's file mode creation mask, read without setting it (which would race the other
// threads' new files); all bits when it cannot be told.
mode_t creationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    const QByteArray text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
    // The leading line break ties the match to the start of a line. With it the mark is 7
    // characters long, so for a line "Umask:", tab, "0022" the text from at + 7 to the next line
    // break is the tab and "0022", read as octal 022.
    const int at = text.indexOf("\nUmask:");
    bool ok = false;
    const uint mask = at < 0 ? 0 : text.mid(at + 7, text.indexOf('\n', at + 1) - at - 7).trimmed().toUInt(&ok, 8);
    // With all bits set, copyFile() sets the permissions again on each file that has any, which
    // costs a call but gives the right result.
    return ok ? mode_t(mask & 0777) : mode_t(0777);
}

// The file's bytes from the one descriptor's offset written at the other's, in the kernel where
// the file systems allow it, up to the size it had (read through to its end when it has none,
// as files made up by the kernel say): 0, or the errno of the failed call.
int copyBytes(int in, int out, qint64 size, QByteArray *buffer)
{
    bool kernel = size > 0;
    // Without explicit offsets the call moves both descriptors' own positions. That is what lets
    // the loop further down take over in the middle of a file when the kernel declines.
    for (qint64 copied = 0; kernel && copied < size;) {
        const ssize_t done = ::copy_file_range(in, nullptr, out, nullptr, size_t(size - copied), 0);
        if (done > 0)
            copied += done;
        else if (done == 0)
            return 0; // it got shorter
        else if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF)
            kernel = false; // on from where it stopped
        else if (errno != EINTR)
            return errno;
    }
    // All of the size has been copied; what was added to the source since its size was read is
    // not.
    if (kernel)
        return 0;
    // The buffer belongs to the caller and is sized once, 256 KiB, then serves the later files as
    // well.
    if (buffer->isEmpty())
        buffer->resize(1 << 18);
    // An interrupted read leaves done at -1, so the write loop is passed over and the read is
    // tried again. A write may take less than it was given and goes on from written; an
    // interrupted one counts as 0 bytes.
    for (;;) {
        const ssize_t done = ::read(in, buffer->data(), size_t(buffer->size()));
        if (done == 0)
            return 0;
        if (done < 0 && errno != EINTR)
            return errno;
        for (ssize_t written = 0; written < done;) {
            const ssize_t step = ::write(out, buffer->constData() + written, size_t(done - written));
            if (step < 0 && errno != EINTR)
                return errno;
            written += qMax<ssize_t>(step, 0);
        }
    }
}
} // namespace

XmlCollectionBuilder::XmlCollectionBuilder(GuiProxy *controller, QObject *parent)
    : QThread(parent), m_controller(controller)
{
    // QThread emits this signal from the worker, while the builder object belongs to the thread
    // that made it, so _q_finished() is queued to that thread instead of running in the worker.
    connect(this, &QThread::finished, this, &XmlCollectionBuilder::_q_finished);
}

// The run uses the members, so it has to end before they go: the flag makes it stop at its next
// row.
XmlCollectionBuilder::~XmlCollectionBuilder()
{
    {
        QMutexLocker locker(&m_mutex);
        m_aborted = true;
    }
    // The mutex must be free by now, as the worker takes it in isAborted(); waiting with it held
    // would never end.
    wait();
    closeCsvFiles();
}

// Returns true once the thread is started. All that the run reads is put into members before that,
// and nothing is touched while a run is going on. A refusal is told by message() and returns
// false.
bool XmlCollectionBuilder::start(int outputType, bool exportImages, bool exportAttachments,
                                 const QHash<QString, GUI_actionFilter *> &filters, const QString &exportPath)
{
    // cleanPath also drops a slash at the end, so the test of the suffix sees the folder's own
    // name.
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(exportPath));
    // This branch does not return: the message on the name is followed by the general one at the
    // end, and by false.
    if (!isRunning() && !filters.isEmpty() && !exportPath.isEmpty() &&
        !folder.endsWith(XmlExportSettings::extractFolderSuffix())) {
        // The run empties the folder first: only a folder named as an export is ever emptied.
        emit message(QStringLiteral("The export folder must end with '%1': '%2'.")
                         .arg(XmlExportSettings::extractFolderSuffix(), exportPath));
    } else if (!isRunning() && !filters.isEmpty() && m_controller && m_controller->dbFactory() &&
               !exportPath.isEmpty()) {
        m_outputType = outputType;
        m_exportImages = exportImages;
        m_exportAttachments = exportAttachments;
        m_exportPath = folder;
        m_dbFactory = m_controller->dbFactory();
        m_databasePath = m_dbFactory->databasePath();
        // Never a connection at the path the collection's folder left, where another file may be;
        // a former export stays as it is.
        QString unreachable;
        if (!m_dbFactory->mayConnect(&unreachable)) {
            emit message(unreachable);
            return false;
        }
        // In the layout's order of saved filters (the hash has none), the others after them.
        QList<GUI_actionFilter *> ordered;
        if (GUI_collection *layout = m_controller->layout()) {
            for (GUI_actionFilter *filter : layout->findActionFilters()) {
                // The layout's filter must be the very object handed over under that id, not
                // merely one with the same id.
                if (filters.value(filter->guiId()) == filter)
                    ordered << filter;
            }
        }
        // Sorted by id because a hash's order may differ from run to run. The order shows in the
        // result: the first filter to select a record writes it, and the first to write a table's
        // CSV file sets its header.
        QStringList rest = filters.keys();
        std::sort(rest.begin(), rest.end());
        for (const QString &id : qAsConst(rest)) {
            if (!ordered.contains(filters.value(id)) && filters.value(id))
                ordered << filters.value(id);
        }
        m_plans.clear();
        // planFilter() reads the filters, the layout's masks and the view state, so the plans are
        // made here on the caller's thread and the worker gets only their data.
        for (GUI_actionFilter *filter : qAsConst(ordered))
            m_plans << planFilter(filter);
        {
            // Here, not in the run: an Abort pressed before the run begins must hold.
            QMutexLocker locker(&m_mutex);
            m_aborted = false;
        }
        QThread::start(QThread::InheritPriority);
        return true;
    }
    emit message(QStringLiteral("Can't start."));
    return false;
}

// Only sets the flag and returns without waiting. aborted() is emitted at once, while the run may
// still be busy with a record; the end of the run is told by finished(false).
void XmlCollectionBuilder::abort()
{
    {
        QMutexLocker locker(&m_mutex);
        m_aborted = true;
    }
    emit message(QStringLiteral("Cancel by user."));
    emit aborted();
}

bool XmlCollectionBuilder::isAborted() const
{
    QMutexLocker locker(&m_mutex);
    return m_aborted;
}

// Shares the flag with abort(), so that a failure leads to the same removal of the folder and the
// same finished(false). The caller has to report the reason itself.
void XmlCollectionBuilder::fail()
{
    QMutexLocker locker(&m_mutex);
    m_aborted = true;
}

void XmlCollectionBuilder::_q_finished()
{
    emit finished(!isAborted());
}

QString XmlCollectionBuilder::csvEscape(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString escaped = text;
    // CR LF has to go first: were lone CRs replaced before it, each CR LF would become two line
    // breaks.
    escaped.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    escaped.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (escaped.contains(QLatin1Char(',')) || escaped.contains(QLatin1Char('\n')) ||
        escaped.contains(QLatin1Char('"'))) {
        // Quotes are doubled before the enclosing pair is added, which must stay single: a"b
        // becomes "a""b".
        escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
        escaped = QLatin1Char('"') + escaped + QLatin1Char('"');
    }
    return escaped;
}

// Makes each run of white space outside quotes one blank and drops it at both ends, while quoted
// literals and names keep theirs: SELECT   'a  b' followed by a line break and FROM becomes SELECT
// 'a  b' FROM.
QString XmlCollectionBuilder::simplifyStatement(const QString &statement)
{
    QString simplified;
    simplified.reserve(statement.size());
    QChar quote;
    // A blank is owed rather than written at once, so that white space at the end leaves nothing
    // behind.
    bool pendingSpace = false;
    for (const QChar c : statement) {
        if (quote.isNull()) {
            if (c.isSpace()) {
                pendingSpace = true;
                continue;
            }
            if (pendingSpace && !simplified.isEmpty())
                simplified += QLatin1Char(' ');
            pendingSpace = false;
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                quote = c;
        } else if (c == quote) {
            // A doubled quote closes and opens again, leaving the literal whole.
            quote = QChar();
        }
        simplified += c;
    }
    return simplified;
}

// Builds one statement over all of the filter's tables, and for each table a TablePlan that says
// what the statement's columns mean for it.
XmlCollectionBuilder::FilterPlan XmlCollectionBuilder::planFilter(GUI_actionFilter *filter) const
{
    FilterPlan plan;
    plan.guiId = filter->guiId();
    const DBTableFactory *tables = m_controller->tableFactory();
    const MaskLayoutFactory *masks = m_controller->maskFactory();
    const DBFilterData *data = filter->filterData();
    const QStringList tableNames = tables ? data->validTables(tables) : QStringList();
    if (tableNames.isEmpty()) {
        // The error travels in the plan: exportFilter() reports it when its turn comes, and the
        // whole export fails then.
        plan.error = QStringLiteral("Invalid filter (%1): no valid tables to use.").arg(plan.guiId);
        return plan;
    }
    ViewDisplayFactory *views = m_controller->viewDisplayFactory();
    const ViewSplitterDisplayData *state = views ? views->viewSplitterDisplayDataForElement(filter) : nullptr;
    const QStringList categories =
        state ? ViewStateMasks::categoryColumnsForTable(state, m_controller, nullptr) : QStringList();
    const bool ascending = state ? ViewStateMasks::categoriesAscendant(state, m_controller) : true;

    // The fields of each valid table in the table's own order, from which the builder works out
    // the columns.
    QMap<QString, QStringList> fieldNames;
    for (const QString &table : tableNames) {
        for (const DBTableFieldData &field : tables->fieldList(table))
            fieldNames[table] << field.name();
    }
    SqlSelectBuilder builder(tables, masks, {data}, fieldNames, categories);
    builder.buildColumns();

    const QString loanState = SqlSelectBuilder::loanStatePlaceholder();
    QStringList selects;
    for (const QString &table : builder.tableNames()) {
        const SelectColumnList *columns = builder.tableColumns(table);
        const DBTableData *definition = tables->table(table);
        if (!columns || !definition)
            continue;
        const MaskLayoutData *mask = masks ? masks->mask(table) : nullptr;
        const QMap<QString, DBTableFieldData> fields = tables->fieldMap(table);
        TablePlan &tablePlan = plan.tables[table];
        tablePlan.thematic = mask ? mask->thematic() : QString();
        const QStringList images = definition->imageFieldNames();
        tablePlan.imageFields = QSet<QString>(images.cbegin(), images.cend());
        QStringList selected;
        // Each column adds exactly one entry to selected, columns and types, even when it has
        // nothing to write, because tableColumns() and exportRecord() use one index for the row
        // and for the plan. An empty name in columns means that the place is read past.
        for (const SelectColumn &column : *columns) {
            const QString &name = column.name;
            QString written = name;
            if (name.isEmpty()) {
                selected << QStringLiteral("NULL");
            } else if (name == loanState) {
                selected << name; // the table's loan state, or NULL, below
            } else if (name == reservedTableNameName()) {
                selected << DBSqlUtil::sqlValueLiteral(table) + QLatin1String(" as ") + name;
            } else if (!tables->containsField(table, name)) {
                // The table lacks this field, but its SELECT must keep the place, as the parts of
                // a UNION need the same number of columns.
                selected << QStringLiteral("NULL");
                written.clear();
            } else {
                selected << DBSqlUtil::quoteIdentifier(name);
            }
            // Written once, where it first comes.
            if (tablePlan.columns.contains(written))
                written.clear();
            tablePlan.columns << written;
            // A column that is no field of the table, such as the table's name, is treated as
            // text.
            tablePlan.types << (fields.contains(name) ? fields.value(name).type() : int(DBTableFieldData::Text));
        }
        // Added after the loop, so it comes behind the planned columns and shifts none of their
        // places.
        selected << DBSqlUtil::sqlValueLiteral(tablePlan.thematic) + QLatin1String(" as ") + thematicColumn;
        QString select = QLatin1String("SELECT ") + selected.join(QLatin1String(", ")) + QLatin1Char(' ');
        select = SqlSelectBuilder::loanEnabledColumn(tables, table, select);
        select += QLatin1String("FROM ") + DBSqlUtil::quoteIdentifier(table) +
                  notTrashedWhereClause({data->whereClause(tables, table, nullptr)});
        selects << select;
    }
    // The union is wrapped in an outer SELECT so that the ordering applies to the rows of all
    // tables together, not table by table.
    QString statement =
        QLatin1String("SELECT * FROM ( ") + selects.join(QLatin1String(" UNION ALL ")) + QLatin1String(" )");
    QStringList ordering;
    for (const QString &column : categories) {
        if (tables->tablesHaveField(builder.tableNames(), column))
            ordering << DBSqlUtil::quoteIdentifier(column);
    }
    if (!ordering.isEmpty())
        statement += QLatin1Char(' ') + SqlSelectBuilder::orderByClause(ordering, ascending);
    // Quoted parts stay untouched, so the meaning is the same; the shorter text is also what
    // exportFilter() shows in its error messages.
    plan.statement = simplifyStatement(statement);
    return plan;
}

void XmlCollectionBuilder::removeExportFolder()
{
    QStringList errors;
    if (!FileSystemUtil::removeFolder(m_exportPath, true, &errors) || !errors.isEmpty())
        emit message(QStringLiteral("Error(s):\n%1").arg(errors.join(QLatin1Char('\n'))));
}

// The map owns its OutputFile objects. What is still in their buffers is dropped here, so
// flushCsvFiles() must come before this when the export is to be kept.
void XmlCollectionBuilder::closeCsvFiles()
{
    qDeleteAll(m_csvFiles);
    m_csvFiles.clear();
}

// The preparation and the filters are in one lambda, so that each early return leads through the
// same closing, syncing and removal at the end.
void XmlCollectionBuilder::run()
{
    {
        QMutexLocker locker(&m_mutex);
        m_exportedRecords.clear();
        closeCsvFiles();
        m_xmlFile = OutputFile();
        m_xmlHasRecords = false;
        m_madeFolders.clear();
        m_pendingLines.clear();
        m_linesTimer.invalidate();
    }
    m_creationMask = creationMask();
    const auto steps = [this] {
        // exists() follows links and is false for one that leads nowhere, hence the second test.
        if (QFileInfo::exists(m_exportPath) || QFileInfo(m_exportPath).isSymLink())
            removeExportFolder();
        // The folders about to be made, and the one that gets the first of them.
        for (QString folder = m_exportPath;; folder = QFileInfo(folder).path()) {
            // Collected before mkpath, after which nothing would be missing any more. For /a/b/c
            // with only /a present the list is /a/b/c, /a/b and /a. A folder that is its own
            // parent, the root, also ends the loop.
            m_madeFolders << folder;
            if (QFileInfo(folder).isDir() || QFileInfo(folder).path() == folder)
                break;
        }
        if (!QDir().mkpath(m_exportPath)) {
            emit message(QStringLiteral("An error occur while creating the export path: '%1'.").arg(m_exportPath));
            return false;
        }
        m_sync = std::make_unique<FileSystemSync>(m_exportPath);
        for (const QString &folder : qAsConst(m_madeFolders))
            m_sync->add(folder);
        if (m_exportImages && !QDir().mkpath(resourcesPath())) {
            emit message(
                QStringLiteral("An error occur while creating the resources path: '%1'.").arg(resourcesPath()));
            return false;
        }
        if (m_exportAttachments && !QDir().mkpath(attachmentsPath())) {
            emit message(
                QStringLiteral("An error occur while creating the attachments path: '%1'.").arg(attachmentsPath()));
            return false;
        }
        if (m_exportImages)
            m_sync->add(resourcesPath());
        if (m_exportAttachments)
            m_sync->add(attachmentsPath());
        if (m_outputType == Xml) {
            if (!openOutput(&m_xmlFile, QStringLiteral("%1/data.xml").arg(m_exportPath))) {
                emit message(QStringLiteral("Can't open file for writing: %1.").arg(m_xmlFile.file->fileName()));
                return false;
            }
            // The <records> element is not opened yet: writeXmlRecord() does so with the first
            // record, and finishXmlFile() writes an empty one when there was none.
            m_xmlFile.buffer += "<!DOCTYPE " + QCoreApplication::applicationName().toUtf8() + ">\n";
        }
        // A Qt database connection may be used only in the thread that made it, so the run has its
        // own, which lasts until the lambda returns.
        DBThreadConnection connection(m_databasePath);
        if (!connection.isOpen()) {
            emit message(QStringLiteral("Error(s):\n%1").arg(connection.errorText()));
            return false;
        }
        // localtime_r need not read the time zone by itself, so this has to come before the first
        // date-time is written.
        tzset();
        for (const FilterPlan &plan : qAsConst(m_plans)) {
            const bool exported = exportFilter(plan, connection.database());
            // The pending record lines go out first, so that the log shows them before the message
            // on the failure.
            flushLines();
            if (!exported) {
                emit message(QStringLiteral("An error occur while exporting the '%1' filter.").arg(plan.guiId));
                return false;
            }
        }
        return true;
    };
    // The remaining buffers are written only when all the filters went through; after a failure
    // they are dropped, as the folder goes anyway. Both calls return true when they have nothing
    // to write.
    if (!steps() || !flushCsvFiles() || !finishXmlFile())
        fail();
    closeCsvFiles();
    m_xmlFile = OutputFile();
    flushLines();
    // The files are not synced as they are written: once, all of them, before success.
    QString error;
    // The files are closed by now. An aborted run skips this, as its files are about to be
    // removed.
    if (!isAborted() && m_sync && !m_sync->sync(&error)) {
        emit message(QStringLiteral("Error(s):\n%1").arg(error));
        fail();
    }
    m_sync.reset();
    // Asked again after the sync, so that a cancel during it still removes the folder.
    if (isAborted())
        removeExportFolder();
}

// Sends the collected lines as one message. The timer starts again even when there are none, so a
// batch is measured from the last flush; code that reports an error among the records calls this
// first to keep the log in order.
void XmlCollectionBuilder::flushLines()
{
    m_linesTimer.start();
    if (m_pendingLines.isEmpty())
        return;
    emit message(m_pendingLines);
    m_pendingLines.clear();
}

bool XmlCollectionBuilder::openOutput(OutputFile *output, const QString &path)
{
    output->file = std::make_unique<QFile>(path);
    // A buffer is flushed once it reaches OutputChunk, so the last record added may run past that;
    // the second half is room for it.
    output->buffer.reserve(2 * OutputChunk);
    // QFile's own buffer is off, as the data already comes in large pieces. When opening fails the
    // file object stays, and run() takes the name for its message from it.
    if (!output->file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    if (m_sync)
        m_sync->add(path);
    return true;
}

// Writes the buffer out and, with last, closes the file. A failure sticks: later data is discarded
// and each further call returns false.
bool XmlCollectionBuilder::flushOutput(OutputFile *output, bool last)
{
    QFile *file = output->file.get();
    if (!output->failed && !output->buffer.isEmpty() && file->write(output->buffer) != output->buffer.size())
        output->failed = true;
    // The memory reserved in openOutput() is kept by resize(0) and used for the next chunk;
    // clear() would give it back.
    output->buffer.resize(0);
    if (last) {
        // Closing can bring out an error of its own, so it is looked at before success is told.
        file->close();
        output->failed = output->failed || file->error() != QFileDevice::NoError;
    }
    if (!output->failed)
        return true;
    emit message(QStringLiteral("Can't write file: %1.").arg(file->fileName()));
    return false;
}

bool XmlCollectionBuilder::flushCsvFiles()
{
    for (auto it = m_csvFiles.cbegin(); it != m_csvFiles.cend(); ++it) {
        if (it.value()->file->isOpen() && !flushOutput(it.value(), true))
            return false;
    }
    return true;
}

bool XmlCollectionBuilder::finishXmlFile()
{
    // An export to CSV has no such file, which is no failure.
    if (!m_xmlFile.file || !m_xmlFile.file->isOpen())
        return true;
    m_xmlFile.buffer += m_xmlHasRecords ? "</records>\n" : "<records/>\n";
    return flushOutput(&m_xmlFile, true);
}

// kinds has an entry for each statement column, names only those that are written and then the
// thematic one, so their indexes differ. For id, a picture and title with no pictures exported,
// kinds holds plain, skipped, plain and names holds id, title, reserved_thematic.
XmlCollectionBuilder::TableColumns XmlCollectionBuilder::tableColumns(const TablePlan &plan, int statementColumns) const
{
    TableColumns columns;
    // Only a pointer is kept, so the plan has to outlive the result; it does, as exportFilter()
    // drops its table columns on return. A null pointer marks a table without a plan.
    columns.plan = &plan;
    const int count = qMin(plan.columns.size(), statementColumns);
    columns.kinds.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString &name = plan.columns.at(i);
        int kind = PlainColumn;
        // The order of the tests matters: a picture field is settled before its type is looked at,
        // so it is skipped or copied whatever that type is.
        if (name.isEmpty())
            kind = Skipped;
        else if (plan.imageFields.contains(name))
            kind = m_exportImages ? Picture : Skipped;
        else if (name == reservedTableNameName())
            kind = TableName;
        else if (plan.types.at(i) == DBTableFieldData::Date)
            kind = DateColumn;
        else if (plan.types.at(i) == DBTableFieldData::DateTime)
            kind = DateTimeColumn;
        columns.kinds << kind;
        if (kind != Skipped)
            columns.names << name;
        columns.pictures = columns.pictures || kind == Picture;
    }
    if (!columns.names.isEmpty())
        columns.names << thematicColumn;
    for (const QString &name : qAsConst(columns.names))
        columns.utf8Names << name.toUtf8();
    columns.thematic = plan.thematic.toUtf8();
    return columns;
}

// Returns false on an SQL error, a failed record or a cancel, and run() then gives up the
// remaining filters too.
bool XmlCollectionBuilder::exportFilter(const FilterPlan &plan, const QSqlDatabase &db)
{
    if (!plan.error.isEmpty()) {
        emit message(plan.error);
        return false;
    }
    // Stepped straight: each value is written out as it comes, with no QVariant for each.
    SQLiteRowReader rows(db, plan.statement);
    if (!rows.isValid()) {
        emit message(QStringLiteral("SQL Error when executing:\n%1").arg(plan.statement));
        emit message(QStringLiteral("Error(s):\n%1").arg(rows.errorText()));
        return false;
    }
    const int idIndex = rows.indexOf(QStringLiteral("id"));
    const int tableIndex = rows.indexOf(reservedTableNameName());
    // What each table's columns write, worked out at its first row.
    QHash<QString, TableColumns> tables;
    QByteArray lastTable;
    QString table;
    while (rows.next()) {
        if (isAborted())
            return false;
        if (tableIndex >= 0 && rows.type(tableIndex) == SQLITE_TEXT) {
            int size = 0;
            const char *text = rows.text(tableIndex, &size);
            // Rows of one table often follow each other, so the raw bytes are compared with the
            // last row's and a new QString is made only when they differ.
            if (lastTable.size() != size || std::memcmp(lastTable.constData(), text, size_t(size)) != 0) {
                lastTable = QByteArray(text, size);
                table = rows.value(tableIndex).toString();
            }
        } else {
            lastTable.clear();
            table = tableIndex >= 0 ? rows.value(tableIndex).toString() : QString();
        }
        qint64 id = 0;
        if (idIndex >= 0)
            id = rows.type(idIndex) == SQLITE_INTEGER ? rows.integer(idIndex) : rows.value(idIndex).toLongLong();
        // Kept for this filter alone, since another filter may select other columns of the same
        // table. A table that the plan does not know gets empty columns, and exportRecord() passes
        // over its rows.
        auto columns = tables.find(table);
        if (columns == tables.end()) {
            const auto tablePlan = plan.tables.constFind(table);
            columns = tables.insert(
                table, tablePlan == plan.tables.cend() ? TableColumns() : tableColumns(*tablePlan, rows.columnCount()));
        }
        if (!exportRecord(*columns, table, id, rows))
            return false;
    }
    // A read that failed half way is no export.
    if (rows.hasError()) {
        flushLines();
        emit message(QStringLiteral("SQL Error when executing:\n%1").arg(plan.statement));
        emit message(QStringLiteral("Error(s):\n%1").arg(rows.errorText()));
        return false;
    }
    // A cancel during the last record is not seen by the loop any more, so it is asked for once
    // again.
    return !isAborted();
}

// Copies the picture and sets value to its path relative to the export folder: field cover of
// record 12 in books, stored as x.jpg, gives resources/books-12-cover.jpg. Without a picture the
// value stays empty and the result is true; false means that the copy failed.
bool XmlCollectionBuilder::pictureValue(const QString &table, qint64 id, const QString &field, QString *value)
{
    value->clear();
    const QString source = m_dbFactory->recordImagePath(table, id, field);
    if (source.isEmpty())
        return true;
    const QString name = QStringLiteral("%1-%2-%3%4").arg(table).arg(id).arg(field, completeSuffix(source));
    bool present = false;
    if (!copyFile(source, QStringLiteral("%1/%2").arg(resourcesPath(), name), true, &present))
        return false;
    // No picture, no path: the reader would look for a file that is not there.
    if (present)
        *value = QStringLiteral("resources/") + name;
    return true;
}

// With picture set, a missing source and a destination already in place both count as success, and
// present tells them apart. Otherwise, as for attachments, either one is a failure.
bool XmlCollectionBuilder::copyFile(const QString &source, const QString &destination, bool picture, bool *present)
{
    // Always a copy, never a link to the collection's file: a program that rewrites the
    // exported file in place would change the collection's through a link. The folder is new
    // and removed whole on failure, so each file is made in place; the run syncs them all once.
    // Opened without waiting, should a pipe stand where a file belongs.
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat status {
    };
    int error = in < 0 || ::fstat(in, &status) != 0 ? errno : 0;
    // A picture that is not there is none; one already in place is kept.
    const bool none = error == ENOENT || error == ENOTDIR || (error == 0 && !S_ISREG(status.st_mode));
    bool kept = false;
    if (error == 0 && !S_ISREG(status.st_mode)) {
        // Stands for anything that is no regular file; a nonzero error keeps it from being taken
        // for copied.
        error = EISDIR;
    } else if (error == 0) {
        // O_EXCL never overwrites: a file already there gives EEXIST. The mode is asked for at
        // creation, so fchmod is needed only where the umask took a bit: with umask 022 a source
        // of 0644 comes out right, one of 0664 is made as 0644 and set again.
        const int out = ::open(QFile::encodeName(destination).constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, status.st_mode & 0777);
        error = out < 0 ? errno : copyBytes(in, out, status.st_size, &m_copyBuffer);
        kept = out < 0 && error == EEXIST;
        // The source's permissions, also those the umask took from the new file.
        if (error == 0 && (status.st_mode & m_creationMask) != 0 && ::fchmod(out, status.st_mode & 0777) != 0)
            error = errno;
        // A write error may show only when the file is closed, so that counts as well, unless an
        // earlier error is already held.
        if (out >= 0 && ::close(out) != 0 && error == 0)
            error = errno;
    }
    if (in >= 0)
        ::close(in);
    if (picture && (none || kept)) {
        if (present)
            *present = kept;
        return true;
    }
    if (error == 0) {
        // Only a file made by this call is added here; one that was kept was added when it was
        // made.
        m_sync->add(destination);
        if (present)
            *present = true;
        return true;
    }
    flushLines();
    emit message(QStringLiteral("Can't copy '%1' to '%2'").arg(source, destination));
    return false;
}

// The number in the file system's order keeps the names apart and replaces the original ones: two
// gallery files of record 12 in books become books-12-image0.jpg and books-12-image1.png, an
// attached one books-12-file0.pdf. A missing folder has no files and is no failure; a file that
// cannot be copied ends the export.
bool XmlCollectionBuilder::copyAttachments(const QString &table, qint64 id)
{
    const QString gallery = m_dbFactory->recordGalleryPath(table, id);
    const QStringList pictures = visibleFiles(gallery);
    for (int i = 0; i < pictures.size(); ++i) {
        const QString source = QDir(gallery).filePath(pictures.at(i));
        if (!copyFile(source, QStringLiteral("%1/%2-%3-image%4%5")
                                  .arg(attachmentsPath(), table)
                                  .arg(id)
                                  .arg(i)
                                  .arg(completeSuffix(source))))
            return false;
    }
    const QString files = m_dbFactory->recordFilesPath(table, id);
    const QStringList attached = visibleFiles(files);
    for (int i = 0; i < attached.size(); ++i) {
        const QString source = QDir(files).filePath(attached.at(i));
        if (!copyFile(source, QStringLiteral("%1/%2-%3-file%4%5")
                                  .arg(attachmentsPath(), table)
                                  .arg(id)
                                  .arg(i)
                                  .arg(completeSuffix(source))))
            return false;
    }
    return true;
}

bool XmlCollectionBuilder::exportRecord(TableColumns &columns, const QString &table, qint64 id,
                                        const SQLiteRowReader &row)
{
    // Kept for the whole run, so a record that several filters select is written once, by the
    // first of them.
    QSet<qint64> &written = m_exportedRecords[table];
    if (written.contains(id))
        return true;
    if (!m_pendingLines.isEmpty())
        m_pendingLines += QLatin1Char('\n');
    m_pendingLines +=
        QLatin1String("Exporting ") + table + QLatin1Char('/') + QString::number(id) + QLatin1String("...");
    // The timer is not valid before the first flush, so the first line of a run goes out at once
    // and starts it.
    if (!m_linesTimer.isValid() || m_linesTimer.hasExpired(LineBatchMs))
        flushLines();
    // A table without a plan is named in the log but writes nothing.
    if (!columns.plan)
        return true;
    // A record without a folder of its own has no picture, gallery or file: one look instead
    // of one per field and folder.
    const bool ownFolder = (columns.pictures || (m_exportAttachments && !columns.names.isEmpty())) &&
                           isFolder(m_dbFactory->recordDataPath(table, id));
    // One text for each written name, reused from record to record to save allocations.
    m_texts.resize(columns.names.size());
    int next = 0;
    for (int i = 0; i < columns.kinds.size(); ++i) {
        const int kind = columns.kinds.at(i);
        if (kind == Skipped)
            continue;
        // next counts only the written columns while i counts the statement's, so next - 1 is this
        // column's place in names. The old text is emptied first, and a NULL leaves it so.
        QByteArray &text = m_texts[next++];
        text.resize(0);
        const int type = row.type(i);
        if (kind == Picture) {
            QString path;
            if (ownFolder && !pictureValue(table, id, columns.names.at(next - 1), &path))
                return false;
            text = path.toUtf8();
        } else if (kind == TableName) {
            text = table.toUtf8();
        } else if (kind == DateColumn) {
            const QVariant value = row.value(i);
            // The date is stored as a Julian day number, 2451545 being 2000-01-01; NULL and 0 both
            // mean no date.
            const qint64 day = value.toLongLong();
            const QDate date = QDate::fromJulianDay(day);
            int year = 0, month = 0, dayOfMonth = 0;
            if (!value.isNull() && day != 0 && date.isValid())
                date.getDate(&year, &month, &dayOfMonth);
            // QDate has no year 0, so a year still at 0 means that there was no date to read.
            if (year != 0)
                text = isoDate(year, month, dayOfMonth);
        } else if (kind == DateTimeColumn) {
            // No date-time stored, none written: the import would otherwise store 1970.
            if (type == SQLITE_INTEGER) {
                text = localIsoDateTime(row.integer(i));
            } else if (type != SQLITE_NULL) {
                bool number = false;
                // Values not stored as integers count only if their text is a whole number of
                // seconds: "86400" is written as a date-time, while "soon" leaves the field empty.
                const qint64 seconds = row.value(i).toString().toLongLong(&number);
                if (number)
                    text = localIsoDateTime(seconds);
            }
        } else if (type == SQLITE_TEXT) {
            int size = 0;
            const char *bytes = row.text(i, &size);
            // As the driver's string would write it: ASCII as it is, the rest through it.
            if (isAscii(bytes, size))
                text.append(bytes, size);
            else
                text = row.value(i).toString().toUtf8();
        } else if (type == SQLITE_INTEGER) {
            text.setNum(row.integer(i));
        } else if (type != SQLITE_NULL) {
            text = row.value(i).toString().toUtf8();
        }
    }
    if (!columns.names.isEmpty()) {
        // next has passed all the other columns and stands at the last place, the one
        // tableColumns() gave to the thematic name.
        m_texts[next] = columns.thematic;
        if (m_exportAttachments && ownFolder && !copyAttachments(table, id))
            return false;
    }
    const bool ok = m_outputType == Xml ? writeXmlRecord(columns) : writeCsvRecord(table, columns);
    // Noted only once it is written, so the set never holds a record that failed.
    if (ok)
        written.insert(id);
    return ok;
}

// Blank fields are left out, so records of one table may have different elements. The fields are
// gathered in m_line first, because only afterwards is it known whether the record is empty and
// becomes <record/>.
bool XmlCollectionBuilder::writeXmlRecord(const TableColumns &columns)
{
    // As QDomDocument::toByteArray(4) writes a record element of text elements.
    m_line.resize(0);
    for (int i = 0; i < columns.names.size(); ++i) {
        const QByteArray &text = m_texts.at(i);
        if (isBlank(text))
            continue;
        const QByteArray &name = columns.utf8Names.at(i);
        m_line += "        <";
        m_line += name;
        m_line += '>';
        appendXmlText(m_line, text);
        m_line += "</";
        m_line += name;
        m_line += ">\n";
    }
    if (!m_xmlHasRecords)
        m_xmlFile.buffer += "<records>\n";
    m_xmlHasRecords = true;
    if (m_line.isEmpty()) {
        m_xmlFile.buffer += "    <record/>\n";
    } else {
        m_xmlFile.buffer += "    <record>\n";
        m_xmlFile.buffer += m_line;
        m_xmlFile.buffer += "    </record>\n";
    }
    // Below the chunk size nothing is written and nothing can fail; an error therefore shows at a
    // later record or at the end.
    return m_xmlFile.buffer.size() < OutputChunk || flushOutput(&m_xmlFile, false);
}

bool XmlCollectionBuilder::writeCsvRecord(const QString &table, TableColumns &columns)
{
    // A reference to the map's own entry, so the new file is owned by the map before it is opened
    // and closeCsvFiles() frees it even when opening fails.
    OutputFile *&output = m_csvFiles[table];
    if (!output) {
        output = new OutputFile;
        if (!openOutput(output, QStringLiteral("%1/%2.csv").arg(m_exportPath, table)))
            return false;
        // The first filter that writes this table settles the header for the whole run.
        output->header = columns.names;
        m_csvFields.resize(0);
        for (const QByteArray &name : qAsConst(columns.utf8Names))
            m_csvFields << &name;
        if (!writeCsvLine(output, m_csvFields))
            return false;
    }
    // By the file's header: a record from another filter may select other columns.
    if (!columns.csvSlotsReady) {
        // For a header of id, title, year, reserved_thematic and names of title, id,
        // reserved_thematic the slots are 1, 0, -1, 2. A slot of -1 writes an empty field, and a
        // column that the header lacks is not written. The header stays as it is, so this is
        // worked out once for each filter and table.
        for (const QString &name : qAsConst(output->header))
            columns.csvSlots << columns.names.indexOf(name);
        columns.csvSlotsReady = true;
    }
    static const QByteArray none;
    m_csvFields.resize(0);
    for (const int slot : qAsConst(columns.csvSlots))
        m_csvFields << (slot >= 0 ? &m_texts.at(slot) : &none);
    return writeCsvLine(output, m_csvFields);
}

// Appends straight to the file's buffer and flushes only after a whole line. The pointers in
// fields are not kept, so the texts need to last only for the call.
bool XmlCollectionBuilder::writeCsvLine(OutputFile *output, const QVector<const QByteArray *> &fields)
{
    QByteArray &line = output->buffer;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        appendCsvField(line, *fields.at(i));
    }
    line += '\n';
    return line.size() < OutputChunk || flushOutput(output, false);
}
