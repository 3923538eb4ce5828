#include "thirdpartyimportthread.h"

#include "dbfactory.h"
#include "dbpendingfiles.h"
#include "dbthreadconnection.h"
#include "guiproxy.h"
#include "thematicsfactory.h"
#include "thirdpartyreaderinterface.h"
#include "thirdpartyreadersregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QSqlRecord>
#include <QThreadPool>

#include <algorithm>

ThirdPartyImportThread::ThirdPartyImportThread(QObject *parent) : QThread(parent)
{
    qRegisterMetaType<QVector<DBRecordSnapshot>>("QVector<DBRecordSnapshot>");
    connect(&m_messages, &MessageRelay::message, this, &ThirdPartyImportThread::message);
    // The run's end is told once its last lines are out.
    connect(this, &QThread::finished, &m_messages, &MessageRelay::close);
    connect(&m_messages, &MessageRelay::delivered, this, &ThirdPartyImportThread::_q_finished);
}

ThirdPartyImportThread::~ThirdPartyImportThread()
{
    {
        QMutexLocker locker(&m_mutex);
        m_cancelled = true;
    }
    wait();
}

bool ThirdPartyImportThread::start(GuiProxy *proxy, int readerType, bool importImages, const QString &fileName)
{
    if (isRunning()) {
        emit message(QStringLiteral("Can't start, thread is already running"));
        return false;
    }
    {
        QMutexLocker locker(&m_mutex);
        if (m_reader)
            m_reader->deleteLater();
        m_reader = nullptr;
    }
    ThirdPartyReaderInterface *reader = ThirdPartyReadersRegistry::createReader(readerType, this);
    m_guiProxy = proxy;
    if (!reader) {
        emit message(QStringLiteral("Can't start, invalid reader"));
        return false;
    }
    // Relayed where the reader speaks: its lines keep their order among the thread's own.
    connect(
        reader, &ThirdPartyReaderInterface::message, this, [this](const QString &line) { m_messages.tell(line); },
        Qt::DirectConnection);
    // The file is read in the run: a large source would hold up the window.
    if (!proxy || !reader->canRead(fileName)) {
        emit message(QStringLiteral("Can't start, reader can't read file name"));
        reader->deleteLater();
        return false;
    }
    reader->setGuiProxy(proxy);
    reader->setImportImages(importImages);
    {
        QMutexLocker locker(&m_mutex);
        m_reader = reader;
    }
    m_fileName = fileName;
    m_dbFactory = proxy->dbFactory();
    m_databasePath = m_dbFactory ? m_dbFactory->databasePath() : QString();
    m_searchContext = proxy->currentSearchContext() ? *proxy->currentSearchContext() : DBSearchContext();
    {
        // Here, not in the run: an Abort pressed before the run begins must hold.
        QMutexLocker locker(&m_mutex);
        m_cancelled = false;
    }
    QThread::start(QThread::InheritPriority);
    return true;
}

void ThirdPartyImportThread::abort()
{
    {
        QMutexLocker locker(&m_mutex);
        m_cancelled = true;
    }
    // Outside the lock: a receiver may ask for the skipped count.
    emit message(QStringLiteral("Cancel by user."));
    emit aborted();
}

int ThirdPartyImportThread::skippedItemCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_reader ? m_reader->skippedItemCount() : 0;
}

bool ThirdPartyImportThread::isCancelled() const
{
    QMutexLocker locker(&m_mutex);
    return m_cancelled;
}

void ThirdPartyImportThread::_q_finished()
{
    // After the records' hand-over, which is done, and the run's last lines.
    QVector<DBRecordSnapshot> delivered;
    {
        QMutexLocker locker(&m_mutex);
        delivered.swap(m_delivered);
    }
    if (!delivered.isEmpty())
        QThreadPool::globalInstance()->start([released = std::move(delivered)]() mutable { released.clear(); });
    emit finished(!isCancelled());
}

void ThirdPartyImportThread::run()
{
    bool succeeded = false;
    const auto end = [this, &succeeded] {
        {
            QMutexLocker locker(&m_mutex);
            m_cancelled = !succeeded;
        }
        m_messages.flushRepeats();
    };
    ThirdPartyReaderInterface *reader = m_reader;
    DBFactory *factory = m_dbFactory;
    if (!reader || !factory) {
        end();
        return;
    }
    if (!reader->setFileName(m_fileName)) {
        m_messages.tell(QStringLiteral("Can't start, reader can't read file name"));
        end();
        return;
    }
    const QList<QHash<QString, QString>> items = reader->readItems();
    // A source read only in part is not imported: the user would not know what is missing.
    if (reader->hasError()) {
        m_messages.tell(QStringLiteral("Can't read the source: %1").arg(reader->errorString()));
        end();
        return;
    }

    // A collection whose folder left, or whose database is damaged, takes no record.
    QString refusal;
    if (!factory->maySave(&refusal)) {
        m_messages.tell(QStringLiteral("Can't insert the records: %1").arg(refusal));
        end();
        return;
    }
    DBThreadConnection connection(m_databasePath);
    if (!connection.isOpen()) {
        m_messages.tell(QStringLiteral("Can't open the collection's database: %1").arg(connection.errorText()));
        end();
        return;
    }
    const QSqlDatabase db = connection.database();
    const QSet<QString> excluded{QStringLiteral("id"), QStringLiteral("reserved_trash_tag"),
                                 QStringLiteral("#original_reserved_table_name")};
    const DBTableFactory *tables = factory->tableFactory();
    QVector<DBRecordSnapshot> newRecords;
    QHash<QString, QString> tableMap;
    QHash<QPair<QString, qint64>, int> indexMap;
    // The columns of each table, by lower-case name, and their own spellings.
    QHash<QString, QHash<QString, QString>> columnsOf;
    QHash<QString, QStringList> columnListOf;

    bool loopEnded = true;
    for (const QHash<QString, QString> &item : items) {
        const QString table = item.value(QStringLiteral("table"));
        if (isCancelled()) {
            loopEnded = false;
            break;
        }
        if (table.isEmpty())
            continue;
        auto columns = columnsOf.find(table);
        if (columns == columnsOf.end()) {
            const QSqlRecord record = db.record(table);
            QHash<QString, QString> names;
            QStringList list;
            for (int i = 0; i < record.count(); ++i) {
                names.insert(record.fieldName(i).toLower(), record.fieldName(i));
                list.append(record.fieldName(i));
            }
            columns = columnsOf.insert(table, names);
            columnListOf.insert(table, list);
        }
        const QString thematic = item.value(QStringLiteral("reserved_thematic"));
        DBRecordSnapshot snapshot(table, -1);
        snapshot.stampCreation(tables);
        bool hasValue = false;
        // In name order: of a remapped numbered text tab and its named column, the named one wins.
        QStringList keys = item.keys();
        keys.sort();
        for (const QString &key : qAsConst(keys)) {
            QString column = key;
            if (!columns->contains(column.toLower()) &&
                key.startsWith(QLatin1String("reserved_text_tab"), Qt::CaseInsensitive)) {
                bool numbered = false;
                key.mid(key.lastIndexOf(QLatin1Char('_')) + 1).toInt(&numbered);
                if (numbered)
                    column = ThematicsFactory::translatedTextTabColumn(key, table, thematic, columnListOf.value(table));
            }
            const QString stored = columns->value(column.toLower());
            if (stored.isEmpty() || excluded.contains(stored.toLower()))
                continue;
            snapshot.setValue(stored, item.value(key));
            hasValue = true;
        }
        if (!hasValue)
            continue;
        snapshot.matchesView = m_searchContext.matchesRecord(tables, snapshot);
        newRecords.append(snapshot);
        const QString sourceTable = item.value(QStringLiteral("#original_reserved_table_name"));
        tableMap.insert(sourceTable, table);
        indexMap.insert(qMakePair(sourceTable, item.value(QStringLiteral("id")).toLongLong()), newRecords.size() - 1);
    }
    if (!loopEnded || isCancelled()) {
        end();
        return;
    }

    // The pictures the items name are read from the reader's folder for this insertion only.
    const QString pictures = reader->imageFolder();
    const bool addedPictures = !pictures.isEmpty() && !factory->imageFolders().contains(pictures);
    if (addedPictures)
        factory->addImageFolder(pictures);
    QString error;
    // The attachments go with the records' commit: a stop at any moment leaves the records
    // with all their files, or neither.
    const bool inserted = factory->insertNewRecords(
        newRecords, &error, DBFactory::KeepStamps,
        [&](const QVector<DBRecordSnapshot> &records, DBPendingFiles &files, QString *failure) {
            return copyAttachments(records, tableMap, indexMap, files, failure);
        });
    if (addedPictures)
        factory->removeImageFolder(pictures);
    if (!inserted) {
        m_messages.tell(QStringLiteral("Can't insert the records: %1").arg(error));
        end();
        return;
    }
    {
        QMutexLocker locker(&m_mutex);
        m_delivered = newRecords;
    }
    emit requestNewRecordsUpdate(newRecords, true);
    succeeded = true;
    end();
}

bool ThirdPartyImportThread::copyAttachments(const QVector<DBRecordSnapshot> &records,
                                             const QHash<QString, QString> &tableMap,
                                             const QHash<QPair<QString, qint64>, int> &indexMap, DBPendingFiles &files,
                                             QString *failure)
{
    DBFactory *factory = m_dbFactory;
    const QString folder = QFileInfo(m_reader->fileName()).absolutePath() + QStringLiteral("/attachments");
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : names) {
        const QString source = QStringLiteral("%1/%2").arg(folder, name);
        // A link would bring a file from anywhere into the collection.
        if (QFileInfo(source).isSymLink())
            continue;
        // "<table>-<id>-<file name>": the file's own name keeps its dashes.
        const int first = name.indexOf(QLatin1Char('-'));
        const int second = first < 0 ? -1 : name.indexOf(QLatin1Char('-'), first + 1);
        const QString sourceTable = first < 0 ? name : name.left(first);
        const qint64 sourceId = first < 0 ? 0 : name.mid(first + 1, second < 0 ? -1 : second - first - 1).toLongLong();
        const QString filePart = second < 0 ? QString() : name.mid(second + 1);
        const auto found = indexMap.constFind(qMakePair(sourceTable, sourceId));
        if (found == indexMap.constEnd() || filePart.isEmpty())
            continue;
        const QString table = tableMap.value(sourceTable);
        const qint64 id = records.at(found.value()).id();
        if (id == -1)
            continue;
        const QString target = filePart.startsWith(QLatin1String("image"), Qt::CaseInsensitive)
                                   ? factory->recordGalleryPath(table, id)
                                   : factory->recordFilesPath(table, id);
        if (target.isEmpty()) {
            m_messages.tell(QStringLiteral("Can't create directory %1").arg(target));
            continue;
        }
        const QString destination = QStringLiteral("%1/%2").arg(QDir::cleanPath(target), filePart);
        // A second file for a name is left out and told; a copy the disk refuses fails the
        // import, which would otherwise end as a success without that file.
        if (QFileInfo::exists(destination) || files.writes(destination)) {
            m_messages.tell(QStringLiteral("Can't copy %1 to %2").arg(source, destination));
            continue;
        }
        QString error;
        if (!files.copyFrom(destination, source, &error)) {
            m_messages.tell(QStringLiteral("Can't copy %1 to %2").arg(source, destination));
            *failure = error;
            return false;
        }
    }
    return true;
}
