/*
 * Takes one collection at a time through opening, saving and closing, and checks folders and
 * database files before they are used. Opening closes the previous collection, reads the root
 * record, opens the database, restores the user's state and then builds the window content;
 * closing runs roughly the reverse, saving while paths and objects are still filled. A non-empty
 * m_folderPath is what counts as open, and the file paths derive from it. One localization pass
 * over masks, layout and pages serves restoring state, storing state and finding used pictures,
 * depending on the context's mode. The data, database and mask objects live as long as the space
 * and are emptied between collections, not replaced.
 */
#include "collectionspace.h"

#include "applicationsettings.h"
#include "bwlocalization.h"
#include "collectionregistry.h"
#include "collectionspacecontrollerinterface.h"
#include "collectionspacedata.h"
#include "componentpagedataset.h"
#include "dbatomiccondition.h"
#include "dbconditionset.h"
#include "dbdata.h"
#include "dbfactory.h"
#include "dbfilterdata.h"
#include "dbtablefactory.h"
#include "debuglog.h"
#include "dialogseam.h"
#include "filesystemutil.h"
#include "gui_actionfilter.h"
#include "gui_actionitem.h"
#include "gui_collection.h"
#include "gui_splitter.h"
#include "gui_taglist.h"
#include "guilocalizationcontext.h"
#include "guilocalizedsring.h"
#include "htmlexportsettings.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "secretstore.h"
#include "sqlengine.h"
#include "xmlobjectmappingmap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QtDebug>
#include <QtEndian>

namespace
{

// Flattens the nested condition sets depth first into one list, leaving out conditions without a
// field since there is no column to check for them. The pointers still belong to the set, so the
// list must not outlive it.
void collectAtomicConditions(const DBConditionSet &set, QList<const DBAtomicCondition *> &conditions)
{
    for (const DBCondition *condition : set.conditions()) {
        if (const auto *inner = qobject_cast<const DBConditionSet *>(condition))
            collectAtomicConditions(*inner, conditions);
        else if (const auto *atomic = qobject_cast<const DBAtomicCondition *>(condition))
            if (!atomic->field.isEmpty())
                conditions << atomic;
    }
}

// How the user knows the item: its label, else its identifier.
QString nameOf(const GUI_actionItem *item)
{
    const QString label = item->labelText();
    return label.isEmpty() ? item->guiId() : label;
}

} // namespace

// The record gets its sub-objects from reset() before the factories are made, because the database
// factory is handed the record's database settings at construction.
CollectionSpace::CollectionSpace(QObject *parent, const ControllerFactory &createController) : QObject(parent)
{
    m_data = new CollectionSpaceData(this);
    m_data->reset();
    createFactories(createController);
}

// The shared language pointer is cleared only if it points at this space's settings; one that has
// since been set to other settings is left alone.
CollectionSpace::~CollectionSpace()
{
    if (GuiLocalizedSring::localizationSettings.value() == m_data->localizationSettings())
        GuiLocalizedSring::localizationSettings = nullptr;
    // The query thread sends its results to models the controller owns: it stops before they go,
    // so no result is on its way to an object being destroyed.
    if (m_dbFactory && m_dbFactory->sqlEngine())
        m_dbFactory->sqlEngine()->stop();
    // The database object and the controller point into the data: they go first.
    delete m_proxyObject;
    delete m_dbFactory;
    delete m_maskFactory;
    delete m_data;
}

void CollectionSpace::createFactories(const ControllerFactory &createController)
{
    // The factory receives a pointer to the record's database settings, so that object has to stay
    // the same one from collection to collection: clear() refills it, while reset() would replace
    // it.
    m_dbFactory = new DBFactory(this, this, m_data->database());
    m_maskFactory = new MaskLayoutFactory(this);
    m_maskFactory->setWriteCheck(
        [dbFactory = m_dbFactory](QString *errorText) { return dbFactory->maySave(errorText); });
    // The captured QPointer turns null once the database object is deleted, which the destructor
    // does before it deletes the mask factory. From then on the place counts as unchanged.
    m_maskFactory->setPlaceCheck([dbFactory = m_dbFactory] { return !dbFactory || dbFactory->isInPlace(); });
    if (createController) {
        m_proxy = createController(this);
        // The interface is no QObject, so the cast finds the QObject side of the same controller.
        // The guarded pointer to it turns null if the controller is deleted elsewhere, and the
        // destructor then deletes nothing.
        m_proxyObject = dynamic_cast<QObject *>(m_proxy);
    }
}

// A controller's pass replaces the space's own rather than adding to it, so a new kind of object
// with state has to be handled in both.
void CollectionSpace::localizeObjects(GuiLocalizationContext &context)
{
    if (m_proxy) {
        m_proxy->localize(context);
        return;
    }
    localizeCollection(m_maskFactory, m_data, context);
}

// Each object gets the same context, whose mode decides whether state is restored, stored or used
// files are gathered. Null masks or data are skipped, and so are page entries that are not a
// ComponentPageDataSet.
void CollectionSpace::localizeCollection(MaskLayoutFactory *masks, CollectionSpaceData *data,
                                         GuiLocalizationContext &context)
{
    if (masks)
        masks->localize(context);
    if (!data)
        return;
    if (GUI_collection *layout = data->layout())
        layout->localize(&context);
    if (XmlObjectMappingMap *pages = data->componentPages()) {
        const QStringList keys = pages->keys();
        for (const QString &key : keys)
            if (auto *set = qobject_cast<ComponentPageDataSet *>(pages->value(key)))
                set->localize(context);
    }
}

QSet<QString> CollectionSpace::thematics() const
{
    return m_maskFactory->thematics();
}

QString CollectionSpace::htmlExportFolderPath() const
{
    if (!m_data || !isOpen())
        return QString();
    return HtmlExportSettings::publicationFolder(*m_data->publicationSettings(), m_name);
}

QString CollectionSpace::spacesFolderPath() const
{
    return ApplicationSettings::instance()->spacesFolderPath();
}

QString CollectionSpace::datasPath() const
{
    return m_folderPath.isEmpty() ? QString() : m_folderPath + QStringLiteral("datas/");
}

QString CollectionSpace::folderOf(const QString &path)
{
    return FileSystemUtil::folderOf(path);
}

// While no collection is open the pictures folder is passed as empty, so plain file names give an
// empty path, but library and resource references still resolve.
QString CollectionSpace::resolveImagePath(const QString &reference) const
{
    return resolveImagePath(reference, isOpen() ? uiImagesPath() : QString());
}

// Pure path work: the file need not exist. With the library folder "/lib/", ":tarvisk/icons/a.png"
// leaves "icons/a.png" and gives "/lib/icons/a.png". The folder and the rest are joined as they
// are, so a folder passed in must end with "/".
QString CollectionSpace::resolveImagePath(const QString &reference, const QString &uiImagesFolder,
                                          const QString &libraryFolder)
{
    const QString libraryPrefix = QStringLiteral(":tarvisk/");
    QString folder;
    QString rest;
    if (reference.startsWith(libraryPrefix)) {
        folder = libraryFolder.isEmpty() ? ApplicationSettings::instance()->imagesLibraryFolderPath() : libraryFolder;
        rest = reference.mid(libraryPrefix.size());
    } else if (reference.startsWith(QLatin1String(":/"))) {
        return reference;
    } else {
        if (uiImagesFolder.isEmpty())
            return QString();
        folder = uiImagesFolder;
        rest = reference;
    }
    // Layouts and masks come from files: their references stay inside their folder.
    if (rest.isEmpty() || QDir::isAbsolutePath(rest) || rest.contains(QLatin1Char('\\')))
        return QString();
    // Each part between slashes must be a plain name, so "a/../../b.png" fails at its first "..".
    // Backslashes were refused beforehand because this split would take "..\b.png" for a single
    // part.
    for (const QString &part : rest.split(QLatin1Char('/')))
        if (!FileSystemUtil::isPathComponent(part))
            return QString();
    return folder + rest;
}

// Reads only the 100-byte SQLite header and compares the size it states with the real one; damage
// inside the pages goes unnoticed here. errorText must not be null, as it is written without a
// test.
bool CollectionSpace::checkDatabaseFile(const QString &path, QString *errorText)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return true;
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *errorText = tr("The database file %1 can't be read.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QByteArray header = file.read(100);
    // The explicit length 16 makes the closing zero byte part of the comparison: 15 characters of
    // text and the zero. Without it the byte array would end before that byte.
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16))) {
        *errorText = tr("The file %1 is not a database.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // The header stores its numbers in big-endian order, whatever the machine, so they are
    // converted rather than read directly.
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    qint64 pageSize = qFromBigEndian<quint16>(bytes + 16);
    // The size field has 16 bits and can't hold 65536, so the format writes 1 for it.
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pageCount = qFromBigEndian<quint32>(bytes + 28);
    // The stored page count holds only while its version number matches the change counter.
    const bool countValid = qFromBigEndian<quint32>(bytes + 92) == qFromBigEndian<quint32>(bytes + 24);
    // With a write-ahead log that is not empty, new pages may still be in the log only, so a short
    // main file proves nothing. A missing log has size 0 and counts as none.
    const bool pendingLog = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
    // With 10 pages of 4096 bytes the file needs 40960 bytes; one of 36864 is refused, a longer
    // one passes. The product is made in 64 bits because 65536 pages of 65536 bytes would already
    // overflow 32.
    if (countValid && !pendingLog && pageCount > 0 && file.size() < qint64(pageCount) * pageSize) {
        *errorText = tr("The database file %1 is incomplete: it may have been cut short while it was copied.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// The checks run from cheap to costly and stop at the first reason found. The result is simply
// whether a reason was noted, so a new check only has to fill the error text.
bool CollectionSpace::checkCollectionFolder(const QString &folder, QString *errorText)
{
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString description = root + QStringLiteral("/interface.xml");
    const QFileInfo info(description);
    QString error;
    // The slash added to the root keeps "/spaces/ab" from passing as inside "/spaces/a". A link
    // whose target is gone has an empty canonical path and is refused here too.
    if (info.isSymLink() &&
        !info.canonicalFilePath().startsWith(QFileInfo(root).canonicalFilePath() + QLatin1Char('/'))) {
        // A copy of the folder leaves such a link behind.
        error = tr("The file %1 is a link to a file outside the folder %2.")
                    .arg(QDir::toNativeSeparators(description), QDir::toNativeSeparators(root));
    } else if (!info.isFile()) {
        error = tr("The folder %1 holds no collection (it has no interface.xml).").arg(QDir::toNativeSeparators(root));
    } else {
        // A local record takes the content, so the data of a collection that is open meanwhile
        // stays untouched.
        CollectionSpaceData data;
        QString readError;
        if (!data.loadFile(description, &readError))
            error =
                tr("The collection file %1 can't be read: %2").arg(QDir::toNativeSeparators(description), readError);
        else
            checkDatabaseFile(root + QStringLiteral("/datas/db.sqlite3"), &error);
    }
    if (errorText)
        *errorText = error;
    return error.isEmpty();
}

// There are two kinds of failure. A bad name or a folder without "interface.xml" is found before
// anything is closed, so the open collection remains. Later the old one is already closed, and a
// failure leaves no collection open.
bool CollectionSpace::loadCollection(const QString &name, QMainWindow *mainWindow, QString *errorText)
{
    QString error;
    const QString candidate = QDir::cleanPath(spacesFolderPath()) + QLatin1Char('/') + name + QLatin1Char('/');
    if (!FileSystemUtil::isPathComponent(name)) {
        error = tr("\"%1\" is not the name of a collection folder.").arg(name);
    } else if (!QFileInfo(candidate + QStringLiteral("interface.xml")).isFile()) {
        error =
            tr("The folder %1 holds no collection (it has no interface.xml).").arg(QDir::toNativeSeparators(candidate));
    }
    if (!error.isEmpty()) {
        // Nothing changes: the open collection stays open.
        DialogSeam::information(mainWindow, QString(), error);
        if (errorText)
            *errorText = error;
        return false;
    }

    // This has to come before the name and path below are replaced: close() saves through them,
    // and would otherwise write the old collection's data into the new folder.
    if (isOpen())
        close(mainWindow);

    // From here isOpen() is true although nothing is read yet, as the path helpers need the
    // folder. Every failure below must therefore go through abandonOpening().
    m_name = name;
    m_folderPath = candidate;
    m_maskFactory->setCollectionPath(m_folderPath);

    // The widgets of the old layout point into it: they go before it is read again.
    tearDownCentralWidget(mainWindow);
    // Every member starts from fresh values, so nothing of the previous collection shows
    // through a key the file lacks.
    m_data->clear();
    QString readError;
    if (!m_data->loadFile(interfaceFilePath(), &readError)) {
        error = tr("The collection file %1 can't be read: %2")
                    .arg(QDir::toNativeSeparators(interfaceFilePath()), readError);
        DialogSeam::information(mainWindow, QString(), error);
    } else {
        const QString databasePath = datasPath() + QStringLiteral("db.sqlite3");
        // Both facts about the file are taken before openDatabase(), since afterwards the file
        // exists and is no longer empty.
        const bool hadDatabase = QFileInfo::exists(databasePath);
        // An opening leaves a database in the file, never an empty one: an empty file in a
        // collection closed before ("collection_settings.xml") was emptied outside the program;
        // a new collection's, from its template, was not.
        const bool emptied = hadDatabase && QFileInfo(databasePath).size() == 0 &&
                             QFileInfo::exists(m_folderPath + CollectionRegistry::fileName());
        QString databaseError;
        if (!checkDatabaseFile(databasePath, &databaseError)) {
            error = databaseError;
            DialogSeam::information(mainWindow, QString(), error);
        } else if (!m_dbFactory->openDatabase(&databaseError)) {
            // The database object has told the user.
            error = databaseError;
        } else if (!hadDatabase) {
            // This and the next case only inform the user: the error text stays empty, so the
            // opening goes on.
            DialogSeam::information(mainWindow, QString(),
                                    tr("The collection '%1' had no database file: it opens empty.").arg(name));
        } else if (emptied && m_dbFactory->executeQueryReturningInteger(
                                  QStringLiteral("SELECT count(*) FROM sqlite_master")) == 0) {
            // Unless a log beside it brought the database back.
            DialogSeam::information(mainWindow, QString(),
                                    tr("The database file of the collection '%1' was empty: it opens without "
                                       "records. If it held records, restore a backup of the collection.")
                                        .arg(name));
        }
    }
    if (!error.isEmpty()) {
        abandonOpening();
        if (errorText)
            *errorText = error;
        return false;
    }

    if (m_proxy)
        m_proxy->renewCardCollectionProxy();

    // Set only once the opening can no longer fail, so the shared pointer does not lead to the
    // settings of a refused collection.
    GuiLocalizedSring::localizationSettings = m_data->localizationSettings();
    m_data->localizationSettings()->setDefaultLanguage(BwLocalization::sourceLanguage());
    qCDebug(tarviskDiagnostics) << "default collection language=" << m_data->localizationSettings()->defaultLanguage();

    // A collection that was never closed has no such file yet, so the result of the reading is not
    // tested and the opening continues.
    CollectionRegistry registry;
    registry.loadFile(m_folderPath + CollectionRegistry::fileName());
    GuiLocalizationContext restore(GuiLocalizationContext::RestoreState);
    restore.registry = &registry;
    // The same two calls as in save(), so that what is stored there is what is restored here:
    // first masks, layout and pages, then the view states.
    localizeObjects(restore);
    m_data->localize(restore);
    // After the user's state: the window takes the splitter sizes it holds.
    buildCentralWidget(mainWindow);

    // The repairs made while the layout was read and the findings of the check are told together
    // in one message. They don't turn the opening into a failure.
    QStringList layoutMessages = m_data->layout() ? m_data->layout()->takeLayoutMessages() : QStringList();
    layoutMessages += checkOpenedCollection();
    if (!layoutMessages.isEmpty())
        DialogSeam::information(mainWindow, QString(),
                                tr("The layout of the collection '%1' was repaired while it was read:\n%2")
                                    .arg(name, layoutMessages.join(QLatin1Char('\n'))));
    return true;
}

// Needs the layout loaded and the folder path set. Apart from the list column count, which it
// corrects in memory, it only reports: filters and pictures keep what the file says.
QStringList CollectionSpace::checkOpenedCollection()
{
    QStringList messages;
    GUI_collection *layout = m_data->layout();
    if (!layout)
        return messages;
    DBData *settings = m_data->database();
    const int tagColumns = layout->tagColumnCount();
    // The number is corrected in both directions: with 3 simple lists, a stored 5 and a stored 2
    // both become 3. The message is composed first because it quotes the old number.
    if (settings && settings->maxTagId != tagColumns) {
        // Every record table gets one column per number, and each list needs its own: the
        // lists that exist decide, never a number of the file alone.
        messages << tr("The database settings asked for %1 simple-list columns where the simple lists need %2: "
                       "they now ask for %2.")
                        .arg(settings->maxTagId)
                        .arg(tagColumns);
        settings->maxTagId = tagColumns;
    }

    // The masks as the structure check reads them, on the side: the collection's own
    // factories stay unread until the controller reads them.
    MaskLayoutFactory masks;
    masks.setCollectionPath(m_folderPath);
    masks.reload();
    DBTableFactory tableFactory;
    // The tables come from the masks' definitions, so the masks must have been reloaded before
    // this loop, and the tables loaded before any filter is checked.
    for (MaskLayoutData *mask : masks.masks())
        tableFactory.loadTableFields(mask->tableDefinition());
    tableFactory.loadTables();
    const DBTableFactory *tables = &tableFactory;
    for (GUI_actionFilter *item : layout->findActionFilters()) {
        // A simple list reads every table; its field is its own list column.
        if (qobject_cast<GUI_tagList *>(item))
            continue;
        const DBFilterData *filter = item->filterData();
        QStringList read;
        for (const QString &table : filter->tables()) {
            if (tables->table(table))
                read << table;
            else
                messages << tr("The saved filter \"%1\" names the table \"%2\", which the collection does not "
                               "have: it reads nothing from it.")
                                .arg(nameOf(item), table);
        }
        // A filter that names no table reads them all. The test is on the filter's own list, not
        // on the tables found: if every named table is unknown, nothing is read and no field
        // messages follow.
        if (filter->tables().isEmpty())
            read = tables->tableNames();
        QList<const DBAtomicCondition *> conditions;
        collectAtomicConditions(filter->conditions(), conditions);
        for (const DBAtomicCondition *condition : qAsConst(conditions)) {
            QStringList lacking;
            for (const QString &table : qAsConst(read))
                if (!condition->isValidForTable(tables, table))
                    lacking << table;
            // One message per condition names all tables without the field. The separator closes
            // and reopens the quotes of the text, so the tables a and b appear as "a", "b".
            if (!lacking.isEmpty())
                messages << tr("The saved filter \"%1\" names the field \"%2\", which is no column of \"%3\": it "
                               "reads nothing from there.")
                                .arg(nameOf(item), condition->field, lacking.join(QStringLiteral("\", \"")));
        }
    }

    // The collection is open here, so an empty path means that the reference was refused. A
    // picture whose file is merely missing is not reported.
    for (GUI_actionItem *item : layout->findActionItems())
        if (!item->pixmap.isEmpty() && resolveImagePath(item->pixmap).isEmpty())
            messages << tr("The picture \"%1\" of \"%2\" lies outside the collection folder: it is not shown.")
                            .arg(item->pixmap, nameOf(item));
    return messages;
}

// Used when the new record or database was refused. The widgets are already gone by then and the
// shared language pointer is not yet set, so neither needs handling here.
void CollectionSpace::abandonOpening()
{
    m_maskFactory->clear();
    m_maskFactory->setCollectionPath(QString());
    m_dbFactory->clearTables();
    m_dbFactory->closeDatabase();
    m_data->clear();
    m_folderPath.clear();
    m_name.clear();
}

void CollectionSpace::close(QMainWindow *mainWindow)
{
    // Comes before saving because the views commit their state here; later changes would miss the
    // files. It runs even without an open collection.
    if (m_proxy)
        m_proxy->resetForClose();
    // Remembered because the path is cleared below, while the signal goes out last, when the
    // objects are empty and isOpen() is already false.
    const bool wasOpen = isOpen();
    if (wasOpen) {
        m_dbFactory->emptyTrash();
        if (m_proxy)
            m_proxy->saveWebImportSettings();
        // The purge needs the masks, the layout and the folder path, so it runs before any of them
        // is cleared. After a failed save the pictures stay, since the old file on disk may still
        // name them.
        if (save() && mayPurgeUiImages())
            purgeUnusedUiImages();
        if (m_proxy)
            m_proxy->clearViews();
        m_folderPath.clear();
        m_name.clear();
    }
    m_maskFactory->clear();
    m_maskFactory->setCollectionPath(QString());
    m_dbFactory->clearTables();
    m_dbFactory->closeDatabase();
    tearDownCentralWidget(mainWindow);
    m_data->clear();
    if (GuiLocalizedSring::localizationSettings.value() == m_data->localizationSettings())
        GuiLocalizedSring::localizationSettings = nullptr;
    if (wasOpen)
        emit closed();
}

// The two files are written independently: if "interface.xml" fails, the window state is still
// stored, and the result is false if either failed.
bool CollectionSpace::save()
{
    if (!isOpen())
        return false;
    // Written at the path the collection has left, its files would make a collection there
    // that is not this one.
    if (!m_dbFactory->isInPlace()) {
        if (!m_dbFactory->isMoveTold())
            DialogSeam::information(nullptr, QString(),
                                    tr("The folder of the collection '%1' (%2) was moved or deleted while it was "
                                       "open: its settings and window state were not saved.")
                                        .arg(m_name, QDir::toNativeSeparators(m_folderPath)));
        return false;
    }
    bool saved = true;
    FileSystemUtil::makePath(folderOf(m_folderPath));

    // The file is read back into a second record to find out whether anything changed. It needs
    // reset() first, because mapFields() skips parts that have no object. An unreadable file
    // counts as changed and is written anew.
    CollectionSpaceData onDisk;
    onDisk.reset();
    const bool readBack = onDisk.loadFile(interfaceFilePath());
    FtpSettings *ftp = m_data->publicationSettings()->ftpSettings();
    // A password in clear, in memory or in the file, forces the writing even if both records
    // compare equal, since otherwise it would stay in the file.
    const bool clearPassword =
        ftp->hasClearPassword() || (readBack && onDisk.publicationSettings()->ftpSettings()->hasClearPassword());
    if (!readBack || clearPassword || onDisk != *m_data) {
        QString error;
        if (!m_data->saveFile(interfaceFilePath(), &error)) {
            DialogSeam::information(nullptr, QString(), writeFailureText(error));
            saved = false;
        } else if (clearPassword) {
            // The file now holds the keyring's reference; without a keyring the password lasts
            // this session only.
            SecretStore *secrets = SecretStore::instance();
            if (secrets->persistence() == SecretStore::Persistence::SessionOnly) {
                DialogSeam::MessageRequest told = secrets->takePendingMessage();
                told.kind = DialogSeam::MessageKind::Warning;
                told.title = tr("Passwords and keys");
                told.text = tr("No keyring is available: the FTP password of the collection '%1', which its files "
                               "kept in clear, has left them and is kept for this session only. Please enter it "
                               "again in the publication settings at the next start.")
                                .arg(m_name);
                DialogSeam::message(nullptr, told);
            }
        }
    }

    // The registry starts empty instead of from the old file, so entries of elements that no
    // longer exist are dropped.
    CollectionRegistry registry;
    GuiLocalizationContext store(GuiLocalizationContext::StoreState);
    store.registry = &registry;
    localizeObjects(store);
    m_data->localize(store);
    QString registryError;
    if (!registry.saveFile(m_folderPath + CollectionRegistry::fileName(), &registryError)) {
        DialogSeam::information(nullptr, QString(), writeFailureText(registryError));
        saved = false;
    }
    return saved;
}

QString CollectionSpace::writeFailureText(const QString &error) const
{
    const QString plain = FileSystemUtil::writeFailureText(m_folderPath);
    return plain.isEmpty() ? error : plain;
}

bool CollectionSpace::mayPurgeUiImages() const
{
    // A mask that did not load, or masks never loaded, may still name pictures.
    if (!m_maskFactory->loadErrors().isEmpty())
        return false;
    // Mask files on disk with no mask in memory mean that the masks were not read, so the pictures
    // they name are unknown. Without mask files there is nothing to miss.
    const QStringList maskFiles =
        QDir(m_folderPath + QStringLiteral("mask/")).entryList({QStringLiteral("*.xml")}, QDir::Files);
    return maskFiles.isEmpty() || !m_maskFactory->masks().isEmpty();
}

void CollectionSpace::tearDownCentralWidget(QMainWindow *mainWindow)
{
    QWidget *previous = m_proxy ? m_proxy->centralWidget() : nullptr;
    if (!previous)
        return;
    // The controller forgets the widget first, then the window gives it up, which passes ownership
    // back to the caller; only then is it deleted here, once.
    m_proxy->setCentralWidget(nullptr);
    if (mainWindow && mainWindow->centralWidget() == previous)
        mainWindow->takeCentralWidget();
    // At once, not later: until it is gone it would paint elements that no longer exist.
    delete previous;
}

void CollectionSpace::buildCentralWidget(QMainWindow *mainWindow)
{
    if (!m_proxy)
        return;
    if (QWidget *previous = m_proxy->centralWidget()) {
        m_proxy->setCentralWidget(nullptr);
        previous->hide();
        // The layout is still there in this case, unlike in tearDownCentralWidget(), so the old
        // widget may go later. It is hidden at once because the deletion waits for the event loop.
        previous->deleteLater();
    }
    GUI_splitter *panel = m_data->layout() ? m_data->layout()->centralPanel() : nullptr;
    // Without a window the widget would have no owner.
    if (!panel || !mainWindow)
        return;
    QWidget *widget = m_proxy->createCentralWidget(panel, mainWindow);
    if (!widget)
        return;
    m_proxy->setCentralWidget(widget);
    if (mainWindow) {
        mainWindow->setCentralWidget(widget);
        widget->setContentsMargins(0, 1, 0, 1);
        widget->installEventFilter(mainWindow);
    }
}

// Works by exclusion: the pass gathers the names in use, and whatever else lies directly in the
// folder is removed. With a.png and b.png there and only a.png named, b.png goes. A source of
// picture names left out of the pass would thus lose its files.
void CollectionSpace::purgeUnusedUiImages()
{
    if (!isOpen())
        return;
    GuiLocalizationContext used(GuiLocalizationContext::UsedFiles);
    localizeObjects(used);
    QDir folder(uiImagesPath());
    // Broken links count too (System).
    QStringList entries = folder.entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : qAsConst(used.usedFiles))
        entries.removeAll(name);
    for (const QString &entry : qAsConst(entries)) {
        // A link goes as a link; its target, wherever it is, stays.
        QFile::remove(uiImagesPath() + entry);
    }
}
