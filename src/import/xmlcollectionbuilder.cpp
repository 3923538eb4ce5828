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
#include "sqlselectbuilder.h"
#include "viewdisplayfactory.h"
#include "viewsplitterdisplaydata.h"
#include "viewstatemasks.h"
#include "xmlexportsettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDomImplementation>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <ctime>
#include <memory>

namespace
{
const QString thematicColumn = QStringLiteral("reserved_thematic");
// The rows' lines reach the log together, a few times a second, not one event per row.
constexpr qint64 LineBatchMs = 50;
// Where QDateTime's local time is localtime's: from the epoch to the end of 2037.
constexpr qint64 LocalTimeEnd = 2145916799;

// The local date and time of a stored instant as QDateTime's ISO text, each value at its own
// offset. QDateTime re-reads the zone for every value; run() reads it once and localtime_r
// keeps to it.
QString localIsoDateTime(qint64 seconds)
{
    const time_t instant = time_t(seconds);
    tm local{};
    if (seconds >= 0 && seconds <= LocalTimeEnd && localtime_r(&instant, &local)) {
        const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        const QTime time(local.tm_hour, local.tm_min, qMin(local.tm_sec, 59));
        if (date.isValid() && time.isValid())
            return date.toString(Qt::ISODate) + QLatin1Char('T') + time.toString(Qt::ISODate);
    }
    return QDateTime::fromSecsSinceEpoch(seconds).toString(Qt::ISODate);
}

bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// Everything after the first dot of the file's name, with the dot; empty without one.
QString completeSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).completeSuffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QStringList visibleFiles(const QString &folder)
{
    if (folder.isEmpty())
        return QStringList();
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
}
} // namespace

XmlCollectionBuilder::XmlCollectionBuilder(GuiProxy *controller, QObject *parent)
    : QThread(parent), m_controller(controller)
{
    connect(this, &QThread::finished, this, &XmlCollectionBuilder::_q_finished);
}

XmlCollectionBuilder::~XmlCollectionBuilder()
{
    {
        QMutexLocker locker(&m_mutex);
        m_aborted = true;
    }
    wait();
    closeCsvFiles();
}

bool XmlCollectionBuilder::start(int outputType, bool exportImages, bool exportAttachments,
                                 const QHash<QString, GUI_actionFilter *> &filters, const QString &exportPath)
{
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(exportPath));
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
        // In the layout's order of saved filters (the hash has none), the others after them.
        QList<GUI_actionFilter *> ordered;
        if (GUI_collection *layout = m_controller->layout()) {
            for (GUI_actionFilter *filter : layout->findActionFilters()) {
                if (filters.value(filter->guiId()) == filter)
                    ordered << filter;
            }
        }
        QStringList rest = filters.keys();
        std::sort(rest.begin(), rest.end());
        for (const QString &id : qAsConst(rest)) {
            if (!ordered.contains(filters.value(id)) && filters.value(id))
                ordered << filters.value(id);
        }
        m_plans.clear();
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
    escaped.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    escaped.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (escaped.contains(QLatin1Char(',')) || escaped.contains(QLatin1Char('\n')) ||
        escaped.contains(QLatin1Char('"'))) {
        escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
        escaped = QLatin1Char('"') + escaped + QLatin1Char('"');
    }
    return escaped;
}

QString XmlCollectionBuilder::simplifyStatement(const QString &statement)
{
    QString simplified;
    simplified.reserve(statement.size());
    QChar quote;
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

XmlCollectionBuilder::FilterPlan XmlCollectionBuilder::planFilter(GUI_actionFilter *filter) const
{
    FilterPlan plan;
    plan.guiId = filter->guiId();
    const DBTableFactory *tables = m_controller->tableFactory();
    const MaskLayoutFactory *masks = m_controller->maskFactory();
    const DBFilterData *data = filter->filterData();
    const QStringList tableNames = tables ? data->validTables(tables) : QStringList();
    if (tableNames.isEmpty()) {
        plan.error = QStringLiteral("Invalid filter (%1): no valid tables to use.").arg(plan.guiId);
        return plan;
    }
    ViewDisplayFactory *views = m_controller->viewDisplayFactory();
    const ViewSplitterDisplayData *state = views ? views->viewSplitterDisplayDataForElement(filter) : nullptr;
    const QStringList categories =
        state ? ViewStateMasks::categoryColumnsForTable(state, m_controller, nullptr) : QStringList();
    const bool ascending = state ? ViewStateMasks::categoriesAscendant(state, m_controller) : true;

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
                selected << QStringLiteral("NULL");
                written.clear();
            } else {
                selected << DBSqlUtil::quoteIdentifier(name);
            }
            // Written once, where it first comes.
            if (tablePlan.columns.contains(written))
                written.clear();
            tablePlan.columns << written;
            tablePlan.types << (fields.contains(name) ? fields.value(name).type() : int(DBTableFieldData::Text));
        }
        selected << DBSqlUtil::sqlValueLiteral(tablePlan.thematic) + QLatin1String(" as ") + thematicColumn;
        QString select = QLatin1String("SELECT ") + selected.join(QLatin1String(", ")) + QLatin1Char(' ');
        select = SqlSelectBuilder::loanEnabledColumn(tables, table, select);
        select += QLatin1String("FROM ") + DBSqlUtil::quoteIdentifier(table) +
                  notTrashedWhereClause({data->whereClause(tables, table, nullptr)});
        selects << select;
    }
    QString statement =
        QLatin1String("SELECT * FROM ( ") + selects.join(QLatin1String(" UNION ALL ")) + QLatin1String(" )");
    QStringList ordering;
    for (const QString &column : categories) {
        if (tables->tablesHaveField(builder.tableNames(), column))
            ordering << DBSqlUtil::quoteIdentifier(column);
    }
    if (!ordering.isEmpty())
        statement += QLatin1Char(' ') + SqlSelectBuilder::orderByClause(ordering, ascending);
    plan.statement = simplifyStatement(statement);
    return plan;
}

void XmlCollectionBuilder::removeExportFolder()
{
    QStringList errors;
    if (!FileSystemUtil::removeFolder(m_exportPath, true, &errors) || !errors.isEmpty())
        emit message(QStringLiteral("Error(s):\n%1").arg(errors.join(QLatin1Char('\n'))));
}

void XmlCollectionBuilder::closeCsvFiles()
{
    qDeleteAll(m_csvFiles);
    m_csvFiles.clear();
    m_csvHeaders.clear();
}

void XmlCollectionBuilder::run()
{
    {
        QMutexLocker locker(&m_mutex);
        m_exportedRecords.clear();
        closeCsvFiles();
        m_document = QDomDocument();
        m_pendingLines.clear();
        m_linesTimer.invalidate();
        if (m_outputType == Xml) {
            QDomImplementation implementation;
            m_document = implementation.createDocument(
                QString(), QStringLiteral("records"),
                implementation.createDocumentType(QCoreApplication::applicationName(), QString(), QString()));
        }
    }
    const auto steps = [this] {
        if (QFileInfo::exists(m_exportPath) || QFileInfo(m_exportPath).isSymLink())
            removeExportFolder();
        if (!QDir().mkpath(m_exportPath)) {
            emit message(QStringLiteral("An error occur while creating the export path: '%1'.").arg(m_exportPath));
            return false;
        }
        m_sync = std::make_unique<FileSystemSync>(m_exportPath);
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
        DBThreadConnection connection(m_databasePath);
        if (!connection.isOpen()) {
            emit message(QStringLiteral("Error(s):\n%1").arg(connection.errorText()));
            return false;
        }
        tzset();
        for (const FilterPlan &plan : qAsConst(m_plans)) {
            const bool exported = exportFilter(plan, connection.database());
            flushLines();
            if (!exported) {
                emit message(QStringLiteral("An error occur while exporting the '%1' filter.").arg(plan.guiId));
                return false;
            }
        }
        return true;
    };
    if (!steps() || !flushCsvFiles())
        fail();
    closeCsvFiles();
    if (!isAborted() && m_outputType == Xml) {
        const QString name = QStringLiteral("%1/data.xml").arg(m_exportPath);
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            emit message(QStringLiteral("Can't open file for writing: %1.").arg(name));
            fail();
        } else {
            const QByteArray bytes = m_document.toByteArray(4);
            file.write(bytes);
            file.close();
            if (file.error() != QFileDevice::NoError) {
                emit message(QStringLiteral("Can't write file: %1.").arg(name));
                fail();
            }
        }
    }
    m_document = QDomDocument();
    flushLines();
    // The files are not synced one by one: one sync of the whole folder, before success.
    QString error;
    if (!isAborted() && m_sync && !m_sync->sync(&error)) {
        emit message(QStringLiteral("Error(s):\n%1").arg(error));
        fail();
    }
    m_sync.reset();
    if (isAborted())
        removeExportFolder();
}

void XmlCollectionBuilder::flushLines()
{
    m_linesTimer.start();
    if (m_pendingLines.isEmpty())
        return;
    emit message(m_pendingLines.join(QLatin1Char('\n')));
    m_pendingLines.clear();
}

bool XmlCollectionBuilder::flushCsvFiles()
{
    for (auto it = m_csvFiles.cbegin(); it != m_csvFiles.cend(); ++it) {
        QFile *file = it.value();
        if (!file->isOpen())
            continue;
        file->close();
        if (file->error() != QFileDevice::NoError) {
            emit message(QStringLiteral("Can't write file: %1.").arg(file->fileName()));
            return false;
        }
    }
    return true;
}

bool XmlCollectionBuilder::exportFilter(const FilterPlan &plan, const QSqlDatabase &db)
{
    if (!plan.error.isEmpty()) {
        emit message(plan.error);
        return false;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(plan.statement)) {
        emit message(QStringLiteral("SQL Error when executing:\n%1").arg(plan.statement));
        emit message(QStringLiteral("Error(s):\n%1").arg(query.lastError().text()));
        return false;
    }
    const QSqlRecord header = query.record();
    const int idIndex = header.indexOf(QStringLiteral("id"));
    const int tableIndex = header.indexOf(reservedTableNameName());
    QVector<QVariant> values(header.count());
    while (query.next()) {
        if (isAborted())
            return false;
        for (int i = 0; i < values.size(); ++i)
            values[i] = query.value(i);
        const QString table = values.value(tableIndex).toString();
        const qint64 id = values.value(idIndex).toLongLong();
        if (!exportRecord(plan, table, id, values))
            return false;
    }
    return !isAborted();
}

bool XmlCollectionBuilder::pictureValue(const QString &table, qint64 id, const QString &field, QString *value)
{
    value->clear();
    const QString source = m_dbFactory->recordImagePath(table, id, field);
    // No picture, no path: the reader would look for a file that is not there.
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return true;
    const QString name = QStringLiteral("%1-%2-%3%4").arg(table).arg(id).arg(field, completeSuffix(source));
    const QString destination = QStringLiteral("%1/%2").arg(resourcesPath(), name);
    if (!QFileInfo::exists(destination) && !copyFile(source, destination))
        return false;
    *value = QStringLiteral("resources/") + name;
    return true;
}

bool XmlCollectionBuilder::copyFile(const QString &source, const QString &destination)
{
    // Always a copy, never a link to the collection's file: a program that rewrites the
    // exported file in place would change the collection's through a link. The folder is new
    // and removed whole on failure, so each file is made in place; the run syncs them all once.
    QFile in(source);
    QFile out(destination);
    bool copied = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    while (copied && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        copied = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    if (out.isOpen()) {
        out.close();
        copied = copied && out.error() == QFileDevice::NoError && out.setPermissions(in.permissions());
    }
    if (copied && in.error() == QFileDevice::NoError)
        return true;
    flushLines();
    emit message(QStringLiteral("Can't copy '%1' to '%2'").arg(source, destination));
    return false;
}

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

bool XmlCollectionBuilder::exportRecord(const FilterPlan &plan, const QString &table, qint64 id,
                                        const QVector<QVariant> &values)
{
    QSet<qint64> &written = m_exportedRecords[table];
    if (written.contains(id))
        return true;
    m_pendingLines << QStringLiteral("Exporting %1/%2...").arg(table).arg(id);
    if (!m_linesTimer.isValid() || m_linesTimer.hasExpired(LineBatchMs))
        flushLines();
    const auto tablePlan = plan.tables.constFind(table);
    if (tablePlan == plan.tables.cend())
        return true;
    Pairs pairs;
    for (int i = 0; i < tablePlan->columns.size() && i < values.size(); ++i) {
        const QString &name = tablePlan->columns.at(i);
        if (name.isEmpty())
            continue;
        const QVariant &value = values.at(i);
        QString text;
        if (tablePlan->imageFields.contains(name)) {
            if (!m_exportImages)
                continue;
            if (!pictureValue(table, id, name, &text))
                return false;
        } else if (name == reservedTableNameName()) {
            text = table;
        } else if (tablePlan->types.at(i) == DBTableFieldData::Date) {
            const QDate date = QDate::fromJulianDay(value.toLongLong());
            text =
                value.isNull() || value.toLongLong() == 0 || !date.isValid() ? QString() : date.toString(Qt::ISODate);
        } else if (tablePlan->types.at(i) == DBTableFieldData::DateTime) {
            // No date-time stored, none written: the import would otherwise store 1970.
            bool number = false;
            const qint64 seconds = value.toString().toLongLong(&number);
            text = value.isNull() || !number ? QString() : localIsoDateTime(seconds);
        } else {
            text = value.toString();
        }
        pairs.append(qMakePair(name, text));
    }
    if (!pairs.isEmpty()) {
        pairs.append(qMakePair(thematicColumn, tablePlan->thematic));
        if (m_exportAttachments && !copyAttachments(table, id))
            return false;
    }
    const bool ok = m_outputType == Xml ? writeXmlRecord(pairs) : writeCsvRecord(table, pairs);
    if (ok)
        written.insert(id);
    return ok;
}

bool XmlCollectionBuilder::writeXmlRecord(const Pairs &pairs)
{
    QDomElement record = m_document.createElement(QStringLiteral("record"));
    for (const auto &pair : pairs) {
        if (isBlank(pair.second))
            continue;
        QDomElement element = m_document.createElement(pair.first);
        element.appendChild(m_document.createTextNode(pair.second));
        record.appendChild(element);
    }
    m_document.documentElement().appendChild(record);
    return true;
}

bool XmlCollectionBuilder::writeCsvRecord(const QString &table, const Pairs &pairs)
{
    QFile *&file = m_csvFiles[table];
    if (!file)
        file = new QFile(QStringLiteral("%1/%2.csv").arg(m_exportPath, table));
    QStringList &header = m_csvHeaders[table];
    if (!file->isOpen()) {
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        for (const auto &pair : pairs)
            header << pair.first;
        QStringList names;
        for (const QString &name : qAsConst(header))
            names << csvEscape(name);
        if (!writeCsvLine(file, names))
            return false;
    }
    // By the file's header: a record from another filter may select other columns.
    QStringList fields;
    for (const QString &name : qAsConst(header)) {
        QString value;
        for (const auto &pair : pairs) {
            if (pair.first == name) {
                value = pair.second;
                break;
            }
        }
        fields << csvEscape(value);
    }
    return writeCsvLine(file, fields);
}

bool XmlCollectionBuilder::writeCsvLine(QFile *file, const QStringList &fields)
{
    const QByteArray line = fields.join(QLatin1Char(',')).toUtf8() + '\n';
    return file->write(line) == line.size();
}
