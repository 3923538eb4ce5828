/*
 * Takes collections through their life on disk: opened from a folder, switched, saved on closing,
 * and refused when a file is broken or the folder has gone. CollectionSpace is the centre of it:
 * loadCollection fills its data and opens the database, and close writes the changes and empties
 * the objects. Masks and tables are read in a further step, so tests that need them go through
 * openWithMasks. Each test has a temporary home of its own and a DialogAnswerer that collects the
 * messages shown, and compares snapshots of a folder to find out which files a step touched.
 */
#include "applicationsettings.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "dbfactory.h"
#include "dbtablefactory.h"
#include "dialoganswerer.h"
#include "htmlexportsettings.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "testsupport.h"
#include "workspacefixture.h"

#include <QSqlQuery>
#include <QtTest>

using namespace WorkspaceFixture;

// Opening, saving and closing collection folders.
class TestCollectionSpace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openAndClose();
    void reopenSameCollection();
    void openFailures_data();
    void openFailures();
    void missingDatabase();
    void emptyDatabaseFile_data();
    void emptyDatabaseFile();
    void inheritsNothing();
    void saveAndPurge();
    void failedWriteKeepsOldFile();
    void closingOnceTheFolderLeftWritesNothing_data();
    void closingOnceTheFolderLeftWritesNothing();
    void maskSavesRefusedOnceTheFolderLeft_data();
    void maskSavesRefusedOnceTheFolderLeft();
    void maskRefusedKeepsPictures();
    void masksKeptOnceTheFolderLeft_data();
    void masksKeptOnceTheFolderLeft();
    void clearPasswordMigrates();
    void siteFolder();
    void resolveImagePath_data();
    void resolveImagePath();
    void folderOf_data();
    void folderOf();

private:
    // Opens the collection and loads its masks and tables as the structure check does.
    bool openWithMasks(CollectionSpace &space, const QString &name)
    {
        if (!space.loadCollection(name, nullptr))
            return false;
        DBFactory *db = space.dbFactory();
        // This reads the masks and sets the list of tables from them, so it has to come before
        // applySchema, which brings the database in line with that list. After loadCollection
        // alone a new database has no tables, and an INSERT into books would fail.
        db->reloadTables(space.maskFactory());
        DBSchemaPlan plan;
        return db->applySchema(db->database(), plan);
    }

    // Made anew by init and dropped by cleanup, so that no test finds the files of another.
    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
    // Ends with a slash, since the tests append folder names to it directly.
    QString m_spaces;
};

void TestCollectionSpace::initTestCase()
{
    // No keyring: secrets last the session.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Qt derives the places for settings and application data from these two names, so what the
    // tests store there lies apart from an installed program's.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_collectionspace"));
}

void TestCollectionSpace::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_spaces = m_home->spacesPath();
    // The settings object is a single shared one and has to follow each new home. Otherwise
    // collections would be made in one folder and looked for in another.
    QCOMPARE(ApplicationSettings::instance()->spacesFolderPath(), m_spaces);
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestCollectionSpace::cleanup()
{
    m_answers.reset();
    m_home.reset();
}

void TestCollectionSpace::openAndClose()
{
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    QVERIFY(!folder.isEmpty());
    CollectionSpace space;
    QVERIFY(!space.isOpen());
    QVERIFY(openWithMasks(space, QStringLiteral("Books")));
    QVERIFY(space.isOpen());
    QCOMPARE(space.folderPath(), folder);
    QCOMPARE(space.name(), QStringLiteral("Books"));
    QCOMPARE(space.datasPath(), folder + QStringLiteral("datas/"));
    QCOMPARE(space.data()->uuid(), QStringLiteral("{00000000-0000-0000-0000-000000000005}"));
    QCOMPARE(space.data()->layout()->currentGuiElementId(), QStringLiteral("all"));
    QCOMPARE(space.maskFactory()->maskNames(), QStringList{"books"});
    QVERIFY(space.dbFactory()->isOpen());

    space.close(nullptr);
    QVERIFY(!space.isOpen());
    QVERIFY(!space.dbFactory()->isOpen());
    QVERIFY(space.maskFactory()->masks().isEmpty());
    QVERIFY(space.data()->layout()->centralPanel()->panels().isEmpty());
    // A fresh collection has no such file, and opening does not make one: it is written on
    // closing. openFailures relies on this to tell whether a collection was closed.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("collection_settings.xml")));
    // Closing again only empties the objects.
    const auto files = snapshot(folder);
    space.close(nullptr);
    QCOMPARE(snapshot(folder), files);
}

void TestCollectionSpace::reopenSameCollection()
{
    makeCollection(m_spaces, QStringLiteral("Books"));
    CollectionSpace space;
    QVERIFY(openWithMasks(space, QStringLiteral("Books")));
    // Loading the collection that is already open has to replace what is in memory: the layout
    // must come back with 2 panels, not with 4 from a second load added to the first.
    QVERIFY(space.loadCollection(QStringLiteral("Books"), nullptr));
    QVERIFY(space.isOpen());
    QCOMPARE(space.data()->layout()->centralPanel()->panels().size(), 2);
    QVERIFY(space.dbFactory()->isOpen());
}

void TestCollectionSpace::openFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    // Separates two kinds of faults. A bad name or a missing interface.xml is found before the
    // open collection is given up, so that one stays. The others show only when the new files are
    // read, after the old collection was closed, and then nothing is left open.
    QTest::addColumn<bool>("previousStaysOpen");

    QTest::newRow("no interface.xml") << "no interface"
                                      << "interface.xml" << true;
    QTest::newRow("interface.xml cut in half") << "cut interface"
                                               << "can't be read" << false;
    QTest::newRow("another root") << "other root"
                                  << "can't be read" << false;
    QTest::newRow("interface.xml declaring an entity") << "entity interface"
                                                       << "declares an entity on line 2" << false;
    QTest::newRow("database is text") << "text database"
                                      << "not a database" << false;
    QTest::newRow("database truncated") << "truncated database"
                                        << "incomplete" << false;
    QTest::newRow("name leaving the spaces folder") << "bad name"
                                                    << "not the name" << true;
}

void TestCollectionSpace::openFailures()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    QFETCH(bool, previousStaysOpen);

    const QString first = makeCollection(m_spaces, QStringLiteral("First"));
    QString name = QStringLiteral("Second");
    const QString folder = makeCollection(m_spaces, name);
    const QString interface = folder + QStringLiteral("interface.xml");
    const QString database = folder + QStringLiteral("datas/db.sqlite3");
    if (fault == QLatin1String("no interface")) {
        QVERIFY(QFile::remove(interface));
    } else if (fault == QLatin1String("cut interface")) {
        const QByteArray whole = readFile(interface);
        QVERIFY(writeFile(interface, whole.left(whole.size() / 2)));
    } else if (fault == QLatin1String("other root")) {
        QByteArray whole = readFile(interface);
        // Both tags are changed, so the XML stays well formed and only the name of its root is
        // wrong, unlike the file cut in half above.
        whole.replace("<collection>", "<layout>").replace("</collection>", "</layout>");
        QVERIFY(writeFile(interface, whole));
    } else if (fault == QLatin1String("entity interface")) {
        QVERIFY(writeFile(interface, TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"))));
    } else if (fault == QLatin1String("text database")) {
        QVERIFY(writeFile(database, QByteArray("these are not the records you are looking for\n").repeated(40)));
    } else if (fault == QLatin1String("truncated database")) {
        {
            // A space of its own creates and fills the database. It is closed and its block ends
            // before the file is read and cut, so nothing holds the database open by then.
            CollectionSpace maker;
            QVERIFY(openWithMasks(maker, name));
            QSqlQuery query(maker.dbFactory()->database());
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE padding (x TEXT)")));
            // 50 rows of 2000 characters make at least 100,000 bytes. The half that is kept still
            // starts with a proper SQLite header, so the fault is found as an incomplete database
            // and not as a file of another kind.
            for (int i = 0; i < 50; ++i)
                QVERIFY(query.exec(QStringLiteral("INSERT INTO padding VALUES ('%1')").arg(QString(2000, 'x'))));
            maker.close(nullptr);
        }
        const QByteArray whole = readFile(database);
        QVERIFY(whole.size() > 8192);
        QVERIFY(writeFile(database, whole.left(whole.size() / 2)));
    } else if (fault == QLatin1String("bad name")) {
        // The name holds a path with "..", so it is turned down as a name, with Second's own files
        // left intact.
        name = QStringLiteral("../Tarvisk/Second");
    }
    // Taken after the fault was planted: the refused load must leave the folder as it found it,
    // with the broken file neither repaired nor replaced.
    const auto before = snapshot(folder);

    CollectionSpace space;
    QVERIFY(openWithMasks(space, QStringLiteral("First")));
    QVERIFY(!QFileInfo::exists(first + QStringLiteral("collection_settings.xml")));
    // The checks below must see only what the failing load says, not messages from opening the
    // first collection.
    m_answers->clear();
    QString error;
    QVERIFY(!space.loadCollection(name, nullptr, &error));
    // The cause has to reach both sides: the caller through the error string and the user through
    // a message.
    QVERIFY2(error.contains(cause), qPrintable(error));
    QVERIFY(!m_answers->messageTexts().isEmpty());
    QVERIFY2(m_answers->messageTexts().join('\n').contains(cause), qPrintable(m_answers->messageTexts().join('\n')));
    QCOMPARE(snapshot(folder), before);
    if (previousStaysOpen) {
        QVERIFY(space.isOpen());
        QCOMPARE(space.name(), QStringLiteral("First"));
        QVERIFY(space.dbFactory()->isOpen());
        // Still no settings file, so the first collection was never closed, not even to be opened
        // again.
        QVERIFY(!QFileInfo::exists(first + QStringLiteral("collection_settings.xml")));
        return;
    }
    QVERIFY(!space.isOpen());
    QVERIFY(!space.dbFactory()->isOpen());
    QVERIFY(space.maskFactory()->masks().isEmpty());
    QVERIFY(space.data()->layout()->centralPanel()->panels().isEmpty());
    // The first collection was saved once, when it closed.
    QVERIFY(QFileInfo::exists(first + QStringLiteral("collection_settings.xml")));
    const auto firstFiles = snapshot(first);
    // The objects are empty after the failed load. If this close saved them, it would write that
    // emptiness over the files of one of the two collections.
    space.close(nullptr);
    QCOMPARE(snapshot(folder), before);
    QCOMPARE(snapshot(first), firstFiles);
}

void TestCollectionSpace::missingDatabase()
{
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    const auto before = snapshot(folder);
    CollectionSpace space;
    QVERIFY(space.loadCollection(QStringLiteral("Books"), nullptr));
    QVERIFY(m_answers->messageTexts().join('\n').contains(QStringLiteral("no database file")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("datas/db.sqlite3")));
    QSqlQuery query(space.dbFactory()->database());
    // The database made in place of the missing one holds no tables, since building them is left
    // to the structure check.
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    auto after = snapshot(folder);
    // Each file that was there before must be unchanged, and the loop after this one allows new
    // files only under datas/.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
    for (const QString &file : after.keys())
        QVERIFY2(before.contains(file) || file.startsWith(QLatin1String("datas/")), qPrintable(file));
}

void TestCollectionSpace::emptyDatabaseFile_data()
{
    QTest::addColumn<bool>("usedBefore");
    QTest::addColumn<bool>("told");
    QTest::newRow("emptied after the collection was used") << true << true;
    QTest::newRow("new collection, its template's empty file") << false << false;
}

void TestCollectionSpace::emptyDatabaseFile()
{
    QFETCH(bool, usedBefore);
    QFETCH(bool, told);
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    const QString database = folder + QStringLiteral("datas/db.sqlite3");
    // Both rows load the same file of zero bytes and differ only in what came before. In a
    // collection that was opened and closed once, an empty file means that records were lost, and
    // the user must be told. In a new one it is the normal state and is passed over in silence.
    if (usedBefore) {
        CollectionSpace space;
        QVERIFY(openWithMasks(space, QStringLiteral("Books")));
        space.close(nullptr);
        QVERIFY(QFileInfo(database).size() > 0);
    }
    QVERIFY(writeFile(database, QByteArray()));
    // The first opening above found no database file and said so. That message has to go, or the
    // last check would find it.
    m_answers->clear();

    CollectionSpace space;
    QVERIFY(space.loadCollection(QStringLiteral("Books"), nullptr));
    QVERIFY(space.dbFactory()->isOpen());
    const QString texts = m_answers->messageTexts().join('\n');
    QCOMPARE(texts.contains(QStringLiteral("was empty")), told);
    QVERIFY2(!texts.contains(QStringLiteral("no database file")), qPrintable(texts));
}

void TestCollectionSpace::inheritsNothing()
{
    makeCollection(m_spaces, QStringLiteral("Own"), true, 50);
    const QString bare = m_spaces + QStringLiteral("Bare/");
    // The file gives a uuid and nothing else, so everything other than that has to come from the
    // defaults. The request limit shows it: 50 in the first collection, -1 here, where a value
    // carried over would still be 50.
    QVERIFY(writeFile(bare + QStringLiteral("interface.xml"),
                      "<?xml version=\"1.0\"?>\n<collection><uuid val=\"{bare}\"/></collection>\n"));
    CollectionSpace space;
    QVERIFY(space.loadCollection(QStringLiteral("Own"), nullptr));
    QCOMPARE(space.data()->database()->sqlRequestLimit, 50);
    QVERIFY(space.loadCollection(QStringLiteral("Bare"), nullptr));
    QCOMPARE(space.data()->uuid(), QStringLiteral("{bare}"));
    QCOMPARE(space.data()->database()->sqlRequestLimit, -1);
    QVERIFY(space.data()->layout()->centralPanel()->panels().isEmpty());
    QCOMPARE(space.data()->layout()->currentGuiElementId(), QString());
    // The controller and the database object still see the same records.
    QCOMPARE(space.dbFactory()->dbData(), space.data()->database());
}

void TestCollectionSpace::saveAndPurge()
{
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    QVERIFY(writeFile(folder + QStringLiteral("ui_images/used.png"), "used"));
    QVERIFY(writeFile(folder + QStringLiteral("ui_images/unused.png"), "unused"));
    const QString outside = m_home->writeFile(QStringLiteral("outside.png"), "outside");
    QVERIFY(QFile::link(outside, folder + QStringLiteral("ui_images/link.png")));
    QVERIFY(writeFile(folder + QStringLiteral("collection_settings.xml"), "old"));
    const QByteArray interface = readFile(folder + QStringLiteral("interface.xml"));
    // Compared after the close together with the content, to show that an unchanged interface.xml
    // is not even rewritten with the same bytes.
    const QDateTime stamp = QFileInfo(folder + QStringLiteral("interface.xml")).lastModified();

    CollectionSpace space;
    QVERIFY(openWithMasks(space, QStringLiteral("Books")));
    // With the masks read, this close also clears ui_images of the pictures that nothing in the
    // collection names.
    space.close(nullptr);

    QCOMPARE(readFile(folder + QStringLiteral("interface.xml")), interface);
    QCOMPARE(QFileInfo(folder + QStringLiteral("interface.xml")).lastModified(), stamp);
    QVERIFY(readFile(folder + QStringLiteral("collection_settings.xml")).contains("reg_objects"));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("ui_images/used.png")));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("ui_images/unused.png")));
    // isSymLink asks about the link itself, where exists would follow it to its target. The link
    // is removed, and the file it points to keeps its content.
    QVERIFY(!QFileInfo(folder + QStringLiteral("ui_images/link.png")).isSymLink());
    QCOMPARE(readFile(outside), QByteArray("outside"));
}

void TestCollectionSpace::failedWriteKeepsOldFile()
{
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    QVERIFY(writeFile(folder + QStringLiteral("ui_images/unused.png"), "unused"));
    CollectionSpace space;
    QVERIFY(openWithMasks(space, QStringLiteral("Books")));
    const QByteArray interface = readFile(folder + QStringLiteral("interface.xml"));
    // The 20,000 characters make the new interface.xml far larger than the old one. The limit
    // below leaves room for only 100 bytes more, so the write is bound to fail.
    space.data()->setNativeImportFilePath(QString(20000, QLatin1Char('x')));
    m_answers->clear();
    {
        // The limit holds only within this block, so that the checks below run without it.
        TestSupport::FileSizeLimit limit(interface.size() + 100);
        QVERIFY(limit.isActive());
        space.close(nullptr);
    }
    QCOMPARE(readFile(folder + QStringLiteral("interface.xml")), interface);
    QVERIFY(!m_answers->messageTexts().isEmpty());
    // A close that saves well deletes this picture, as saveAndPurge shows. That it is still here
    // means the purge does not run after a failed save.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("ui_images/unused.png")));
    // Said so that the user knows what to do, and where.
    const QString message = m_answers->messageTexts().first();
    QVERIFY2(message.contains(QStringLiteral("The disk is full")), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(folder)), qPrintable(message));
}

void TestCollectionSpace::closingOnceTheFolderLeftWritesNothing_data()
{
    QTest::addColumn<bool>("renamed");
    QTest::newRow("renamed") << true;
    QTest::newRow("deleted") << false;
}

void TestCollectionSpace::closingOnceTheFolderLeftWritesNothing()
{
    QFETCH(bool, renamed);
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    const QString moved = m_spaces + QStringLiteral("Books moved/");
    CollectionSpace space;
    QVERIFY(openWithMasks(space, QStringLiteral("Books")));
    QVERIFY(space.dbFactory()->executeQuery(QStringLiteral("INSERT INTO books (title, reserved_trash_tag) VALUES "
                                                           "('Dune', 1)")));
    // A static flag, shared by every DBFactory, so it is set back after the close. With it on and
    // a row tagged as trash, the reopened database can show whether closing left the trash alone.
    DBFactory::recordsTrashed = true;
    // A change that closing would write into "interface.xml".
    space.data()->setNativeImportFilePath(QStringLiteral("/elsewhere/export.xml"));
    // The folder goes while its database is open. On Unix the open file follows the rename, or
    // lives on without a name after the deletion, so the space gets no notice of either.
    if (renamed)
        QCOMPARE(std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData()), 0);
    else
        QVERIFY(QDir(folder).removeRecursively());
    // The database itself takes its log back at the close, wherever it lies: read again below.
    const auto filesBesideDatabase = [&moved] {
        auto files = snapshot(moved);
        // keys() returns a copy, so entries can be removed from files inside the loop. The prefix
        // also covers the log files that SQLite keeps next to the database, such as
        // db.sqlite3-wal.
        for (const QString &name : files.keys())
            if (name.startsWith(QLatin1String("datas/db.sqlite3")))
                files.remove(name);
        return files;
    };
    const auto files = filesBesideDatabase();
    m_answers->clear();

    space.close(nullptr);
    DBFactory::recordsTrashed = false;
    QVERIFY(!space.isOpen());
    // Nothing made again where the collection was, nothing changed where it went.
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(filesBesideDatabase(), files);
    QCOMPARE(m_answers->messageTexts().size(), 1);
    const QString message = m_answers->messageTexts().first();
    QVERIFY2(message.contains(QStringLiteral("moved or deleted")) && message.contains(QStringLiteral("not saved")),
             qPrintable(message));
    if (!renamed)
        return;
    // Opened again under its new name, with what it held: the record still in the trash.
    QVERIFY(openWithMasks(space, QStringLiteral("Books moved")));
    QCOMPARE(space.dbFactory()->executeQueryReturningInteger(
                 QStringLiteral("SELECT count(*) FROM books WHERE reserved_trash_tag = 1")),
             qint64(1));
    // The path set before the folder left is not there: the close reported it as not saved, and it
    // was not written to the new place either.
    QVERIFY(space.data()->nativeImportFilePath() != QLatin1String("/elsewhere/export.xml"));
}

void TestCollectionSpace::maskSavesRefusedOnceTheFolderLeft_data()
{
    QTest::addColumn<bool>("renamed");
    QTest::newRow("renamed") << true;
    QTest::newRow("deleted") << false;
}

void TestCollectionSpace::maskSavesRefusedOnceTheFolderLeft()
{
    QFETCH(bool, renamed);
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    const QString moved = m_spaces + QStringLiteral("Books moved/");
    CollectionSpace space;
    QVERIFY(openWithMasks(space, QStringLiteral("Books")));
    MaskLayoutFactory *masks = space.maskFactory();
    QVERIFY(!masks->masks().isEmpty());
    MaskLayoutData *mask = masks->masks().first();
    QString error;
    // This save has to succeed while the folder is in place, so that the refusal below can only
    // come from the folder's absence and not from the mask.
    QVERIFY2(masks->saveMask(mask, &error), qPrintable(error));
    if (renamed)
        QCOMPARE(std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData()), 0);
    else
        QVERIFY(QDir(folder).removeRecursively());
    const auto files = snapshot(moved);
    m_answers->clear();

    // The designer's save and removal of a mask: refused, nothing made where the collection was.
    QVERIFY(!masks->saveMask(mask, &error));
    QVERIFY2(error.contains(QStringLiteral("moved or deleted")), qPrintable(error));
    QVERIFY(!masks->removeMask(space.dbFactory(), mask->name()));
    QVERIFY(!QFileInfo::exists(folder));
    // The renamed folder must not be written to either: the save is refused and not sent after the
    // collection to its new place.
    QCOMPARE(snapshot(moved), files);
    space.close(nullptr);
}

void TestCollectionSpace::masksKeptOnceTheFolderLeft_data()
{
    QTest::addColumn<bool>("renamed");
    QTest::newRow("renamed") << true;
    QTest::newRow("deleted") << false;
}

// The structure check reads the masks again: from a folder that left, it keeps those it has, so
// that no table is taken for one no mask uses.
void TestCollectionSpace::masksKeptOnceTheFolderLeft()
{
    QFETCH(bool, renamed);
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    const QString moved = m_spaces + QStringLiteral("Books moved/");
    CollectionSpace space;
    QVERIFY(openWithMasks(space, QStringLiteral("Books")));
    if (renamed)
        QCOMPARE(std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData()), 0);
    else
        QVERIFY(QDir(folder).removeRecursively());
    m_answers->clear();

    space.dbFactory()->reloadTables(space.maskFactory());
    QCOMPARE(space.maskFactory()->maskNames(), QStringList{"books"});
    QCOMPARE(space.dbFactory()->tableFactory()->tableNames(), QStringList{"books"});
    // Keeping the masks raises no message. The user hears about the lost folder on closing, as
    // closingOnceTheFolderLeftWritesNothing checks.
    QCOMPARE(m_answers->messageTexts(), QStringList());
    space.close(nullptr);
    QVERIFY(!QFileInfo::exists(folder));
}

void TestCollectionSpace::maskRefusedKeepsPictures()
{
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    QVERIFY(writeFile(folder + QStringLiteral("ui_images/unused.png"), "unused"));
    // The elements are never closed, so the mask cannot be read. The collection still opens and
    // the failure is kept in loadErrors. As such a mask may name any picture, the purge on closing
    // has to be left out.
    QVERIFY(writeFile(folder + QStringLiteral("mask/broken.xml"), "<mask><items>"));
    CollectionSpace space;
    QVERIFY(openWithMasks(space, QStringLiteral("Books")));
    QVERIFY(!space.maskFactory()->loadErrors().isEmpty());
    space.close(nullptr);
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("ui_images/unused.png")));

    // Masks that were never read may name pictures too.
    CollectionSpace unread;
    // With the broken mask gone, the only reason left to keep the picture is that loadCollection
    // alone reads no masks.
    QVERIFY(QFile::remove(folder + QStringLiteral("mask/broken.xml")));
    QVERIFY(unread.loadCollection(QStringLiteral("Books"), nullptr));
    unread.close(nullptr);
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("ui_images/unused.png")));
}

void TestCollectionSpace::siteFolder()
{
    makeCollection(m_spaces, QStringLiteral("Site"));
    CollectionSpace space;
    // With no collection open there is no name to build a path from, and the result is empty.
    QCOMPARE(space.htmlExportFolderPath(), QString());
    QVERIFY(space.loadCollection(QStringLiteral("Site"), nullptr));
    HtmlExportSettings *settings = space.data()->publicationSettings();
    QCOMPARE(space.htmlExportFolderPath(), HtmlExportSettings::htmlExportFolder() + QStringLiteral("Site/"));
    QTemporaryDir local;
    // A site in a local folder needs the type, the chosen folder and a sub-folder together. The
    // path is then the chosen folder followed by "/web/".
    settings->type_publication = HtmlExportSettings::LocalFolder;
    settings->custom_local_folder = local.path();
    settings->sub_folder = QStringLiteral("web");
    QCOMPARE(space.htmlExportFolderPath(), local.path() + QStringLiteral("/web/"));
    // Never the chosen folder itself.
    settings->sub_folder.clear();
    // Without a sub-folder the path falls back to the default place under the collection's name,
    // although the type is still LocalFolder.
    QCOMPARE(space.htmlExportFolderPath(), HtmlExportSettings::htmlExportFolder() + QStringLiteral("Site/"));
    m_answers->clear();
    space.close(nullptr);
}

void TestCollectionSpace::clearPasswordMigrates()
{
    const QString folder = makeCollection(m_spaces, QStringLiteral("Site"));
    QByteArray interface = readFile(folder + QStringLiteral("interface.xml"));
    // Guards the replacement below, which would silently do nothing if the element were written in
    // another way.
    QVERIFY(interface.contains("<password val=\"\"/>"));
    interface.replace("<password val=\"\"/>", "<password val=\"hunter2\"/>");
    QVERIFY(writeFile(folder + QStringLiteral("interface.xml"), interface));
    {
        CollectionSpace space;
        QVERIFY(space.loadCollection(QStringLiteral("Site"), nullptr));
        QCOMPARE(space.data()->publicationSettings()->ftpSettings()->password(), QStringLiteral("hunter2"));
        m_answers->clear();
        // Nothing was edited, yet this close rewrites interface.xml: a password found in clear
        // text is reason enough to save, unlike the unchanged collection in saveAndPurge.
        space.close(nullptr);
    }
    const QByteArray saved = readFile(folder + QStringLiteral("interface.xml"));
    QVERIFY(!saved.contains("hunter2"));
    // The file now holds a reference that starts with "keyring:" where the password stood.
    QVERIFY(saved.contains("<password val=\"keyring:"));
    // The tests run without a session bus: the password lasts the session, and the user hears so.
    const QString told = m_answers->messageTexts().join('\n');
    QVERIFY2(told.contains(QStringLiteral("publication settings")), qPrintable(told));
    QVERIFY(!told.contains(QStringLiteral("hunter2")));
    CollectionSpace reopened;
    QVERIFY(reopened.loadCollection(QStringLiteral("Site"), nullptr));
    // The file no longer holds the password, so the second space can only get it by following the
    // reference to the secret kept for this session.
    QCOMPARE(reopened.data()->publicationSettings()->ftpSettings()->password(), QStringLiteral("hunter2"));
    reopened.close(nullptr);
}

void TestCollectionSpace::resolveImagePath_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("expected");

    // The start of a reference decides where it is looked up: ":tarvisk/" means the images
    // library, another ":/" path is a compiled-in resource and stays as it is, and a bare name
    // lies in the collection's ui_images folder. A reference that would lead out of its folder
    // gives an empty string.
    QTest::newRow("images library") << ":tarvisk/filters/all.png"
                                    << "<library>filters/all.png";
    QTest::newRow("compiled in") << ":/views/coll_thumbnail_default.png"
                                 << ":/views/coll_thumbnail_default.png";
    QTest::newRow("collection picture") << "cover.png"
                                        << "<images>cover.png";
    QTest::newRow("out of the library") << ":tarvisk/../../secret.png"
                                        << "";
    // Once the prefix is taken off, the rest is "/etc/passwd", an absolute path, which must not be
    // accepted in place of one inside the library.
    QTest::newRow("absolute library rest") << ":tarvisk//etc/passwd"
                                           << "";
    QTest::newRow("out of the pictures") << "../interface.xml"
                                         << "";
    QTest::newRow("absolute picture") << "/etc/passwd"
                                      << "";
    QTest::newRow("backslash") << "..\\x.png"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCollectionSpace::resolveImagePath()
{
    QFETCH(QString, reference);
    QFETCH(QString, expected);
    const QString folder = makeCollection(m_spaces, QStringLiteral("Books"));
    CollectionSpace space;
    QVERIFY(space.loadCollection(QStringLiteral("Books"), nullptr));
    // The folders are known only at run time, so the rows carry placeholders. Both paths end with
    // a slash: "cover.png" is expected as the collection's folder followed by
    // "ui_images/cover.png".
    expected.replace(QLatin1String("<library>"), ApplicationSettings::instance()->imagesLibraryFolderPath());
    expected.replace(QLatin1String("<images>"), folder + QStringLiteral("ui_images/"));
    QCOMPARE(space.resolveImagePath(reference), expected);
}

void TestCollectionSpace::folderOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");

    // Everything up to and including the last slash is kept, so a path that already ends with a
    // slash comes back unchanged.
    QTest::newRow("folders") << "/a/b/c.xml"
                             << "/a/b/";
    QTest::newRow("folder path") << "/a/b/"
                                 << "/a/b/";
    // Without a slash the name itself comes back, not an empty string, so a caller cannot take
    // every result for a folder.
    QTest::newRow("bare name") << "c.xml"
                               << "c.xml";
}

void TestCollectionSpace::folderOf()
{
    QFETCH(QString, path);
    QTEST(CollectionSpace::folderOf(path), "folder");
}

QTEST_MAIN(TestCollectionSpace)
#include "tst_collectionspace.moc"
