#include "webimporter.h"

#include "abstractsearchdriver.h"
#include "dbfactory.h"
#include "dbsearchcontext.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "dialogseam.h"
#include "guiproxy.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "webpictureloader.h"

#include <QProgressDialog>

WebImporter::WebImporter(GuiProxy *proxy, WebPictureLoader *pictures, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_proxy(proxy), m_pictures(pictures), m_dialogParent(dialogParent)
{
    connect(pictures, &WebPictureLoader::loaded, this, &WebImporter::pictures_loaded);
    connect(pictures, &WebPictureLoader::failed, this, &WebImporter::pictures_failed);
}

WebImporter::~WebImporter()
{
    delete m_progress;
}

QString WebImporter::importThematic(const AbstractSearchDriver *driver, const AbstractSearchResult &result,
                                    const QString &maskThematic)
{
    if (!driver || maskThematic.isEmpty())
        return QString();
    const QStringList thematics = driver->resultThematics(result);
    for (const QString &thematic : thematics)
        if (thematic.compare(maskThematic, Qt::CaseInsensitive) == 0)
            return thematic;
    return QString();
}

DBRecordSnapshot WebImporter::snapshotOf(GuiProxy *proxy, const Entry &entry, const QImage &picture)
{
    DBRecordSnapshot snapshot(entry.table);
    MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr;
    DBTableFactory *tables = proxy ? proxy->tableFactory() : nullptr;
    const MaskLayoutData *mask = masks ? masks->mask(entry.table) : nullptr;
    const DBTableData *table = tables ? tables->table(entry.table) : nullptr;
    const AbstractSearchDriver *driver = entry.driver;
    if (!mask || !table || !driver)
        return snapshot;
    AbstractSearchResult result = entry.result;
    // The result is read as a record of the mask's kind.
    result.thematicRef() = importThematic(driver, result, mask->thematic());
    const QString thematic = result.thematic();
    const QString imageField = table->hasField(AbstractSearchDriver::imageFieldName()) &&
                                       table->field(AbstractSearchDriver::imageFieldName()).isImage()
                                   ? AbstractSearchDriver::imageFieldName()
                                   : table->firstImageFieldName();
    const QList<DBTableFieldData> fields = table->fields();
    for (const DBTableFieldData &field : fields) {
        const QString &name = field.name();
        // A picture is the bytes fetched, never a text of the reply (which could name a file).
        if (field.isImage())
            continue;
        const MaskLayoutItemData *item = field.isTextTab() ? nullptr : field.maskItem();
        if (!field.isTextTab() && !item)
            continue;
        if (driver->fieldPath(thematic, name).isEmpty())
            continue;
        const QVariant value = driver->fieldValue(thematic, item, name, result);
        if (!value.isValid() || (value.userType() == QMetaType::QString && value.toString().isEmpty()))
            continue;
        // Day 0 is no date.
        if (field.isDate() && value.toLongLong() == 0)
            continue;
        snapshot.setValue(name, value);
    }
    if (!picture.isNull() && !imageField.isEmpty())
        snapshot.setValue(imageField, picture);
    snapshot.setValue(reservedWebImportSourceName(), driver->name());
    snapshot.setValue(reservedWebImportIdName(), result.variantTreeValue(QStringLiteral("#Id")).toString());
    return snapshot;
}

bool WebImporter::start(const QList<Entry> &entries)
{
    if (m_running || entries.isEmpty() || !m_pictures)
        return false;
    m_running = true;
    m_entries = entries;
    m_fetched.clear();
    m_waiting.clear();
    for (const Entry &entry : entries) {
        if (WebPictureLoader::isAccepted(entry.pictureUrl) && !m_waiting.contains(entry.pictureUrl))
            m_waiting.append(entry.pictureUrl);
    }
    m_progress = new QProgressDialog(m_dialogParent);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setWindowTitle(tr("Import"));
    m_progress->setLabelText(tr("Fetching the pictures..."));
    m_progress->setRange(0, m_waiting.size() + 1);
    m_progress->setValue(0);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    connect(m_progress.data(), &QProgressDialog::canceled, this, &WebImporter::cancel);
    m_progress->show();
    const QList<QUrl> waiting = m_waiting;
    // Before the pictures of the results still to come.
    for (const QUrl &url : waiting) {
        if (!m_pictures->load(url, true))
            pictureDone(url);
    }
    if (m_waiting.isEmpty())
        write();
    return true;
}

void WebImporter::cancel()
{
    if (!m_running)
        return;
    const QList<QUrl> waiting = m_waiting;
    m_waiting.clear();
    if (m_pictures)
        for (const QUrl &url : waiting)
            m_pictures->abort(url);
    end(false, {});
}

void WebImporter::pictures_loaded(const QUrl &url, const QImage &image)
{
    if (!m_running || !m_waiting.contains(url))
        return;
    m_fetched.insert(url, image);
    pictureDone(url);
}

void WebImporter::pictures_failed(const QUrl &url, const QString &reason)
{
    Q_UNUSED(reason)
    // The record comes without its picture.
    if (m_running && m_waiting.contains(url))
        pictureDone(url);
}

void WebImporter::pictureDone(const QUrl &url)
{
    if (!m_waiting.removeOne(url))
        return;
    if (m_progress)
        m_progress->setValue(m_progress->value() + 1);
    if (m_waiting.isEmpty() && m_running)
        write();
}

void WebImporter::write()
{
    if (!m_running)
        return;
    GuiProxy *proxy = m_proxy;
    DBFactory *db = proxy ? proxy->dbFactory() : nullptr;
    if (!db) {
        end(false, {});
        return;
    }
    if (m_progress) {
        m_progress->setLabelText(tr("Saving the records..."));
        // Past this point nothing can be taken back but by Undo.
        m_progress->setCancelButton(nullptr);
    }
    QVector<DBRecordSnapshot> records;
    QStringList tables;
    for (const Entry &entry : qAsConst(m_entries)) {
        DBRecordSnapshot snapshot = snapshotOf(proxy, entry, m_fetched.value(entry.pictureUrl));
        if (snapshot.record().isEmpty())
            continue;
        records.append(snapshot);
        if (!tables.contains(entry.table))
            tables.append(entry.table);
    }
    QString error;
    if (records.isEmpty() || !db->insertNewRecords(records, &error)) {
        if (!error.isEmpty())
            DialogSeam::warning(m_dialogParent, QString(), tr("The items can't be imported: %1").arg(error));
        end(false, {});
        return;
    }
    // The views add the rows they would show.
    if (const DBSearchContext *request = proxy->currentSearchContext())
        for (DBRecordSnapshot &record : records)
            record.matchesView = request->matchesRecord(proxy->tableFactory(), record);
    if (!proxy->updateNewRecords(records, true)) {
        end(false, {});
        return;
    }
    end(true, tables);
}

void WebImporter::end(bool imported, const QStringList &tables)
{
    m_running = false;
    m_entries.clear();
    m_fetched.clear();
    if (m_progress) {
        m_progress->disconnect(this);
        m_progress->hide();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
    emit finished(imported, tables);
}
