/*
 * Runs a publish twice on the same pair of files, once with WebSynchroList and once with
 * WebSynchroListFile, and expects the same outcome at each step. A row supplies the bytes of the
 * site list and of the server list, further edits, and whether each file can be held as bytes. The
 * test loads both files in both ways, compares site with server, applies uploads, removals and
 * edits to the two server lists in the same order, and saves them. WebSynchroList serves as the
 * reference, so expected keys and ids are taken from it and not written out in the rows.
 */
#include "websynchrolist.h"
#include "websynchrolistfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The bookkeeping lists as the publisher holds them, as the bytes of their files where it can:
// whatever the two files hold, the same changes, ids and saved bytes as WebSynchroList gives
// when a publish compares them, records its uploads and removals and saves its log.
class TestWebSynchroListFile : public QObject
{
    Q_OBJECT
private slots:
    void sameAsTheList_data();
    void sameAsTheList();

private:
    // The bytes WebSynchroList writes for the "key:id" pairs.
    QByteArray writtenBytes(const QStringList &pairs);
    static QStringList pairsOf(const WebSynchroList &list);
    static void write(const QString &path, const QByteArray &bytes);
    static QByteArray read(const QString &path);
    QTemporaryDir m_dir;
};

// Goes through a real file so that the rows hold exactly what saveTo() produces. Each call
// overwrites the same file, so the bytes are read back at once.
QByteArray TestWebSynchroListFile::writtenBytes(const QStringList &pairs)
{
    WebSynchroList list;
    for (const QString &pair : pairs)
        list.appendItem(pair.section(QLatin1Char(':'), 0, 0), pair.section(QLatin1Char(':'), 1));
    list.saveTo(m_dir.path() + QStringLiteral("/written/"), QStringLiteral("list.xml"));
    return read(m_dir.path() + QStringLiteral("/written/list.xml"));
}

QStringList TestWebSynchroListFile::pairsOf(const WebSynchroList &list)
{
    QStringList pairs;
    for (const WebSynchroListItem &item : list.items())
        pairs << item.key + QLatin1Char(':') + item.id;
    return pairs;
}

// Replaces the whole file. The folder has to exist already, as QFile does not create one.
void TestWebSynchroListFile::write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray TestWebSynchroListFile::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestWebSynchroListFile::sameAsTheList_data()
{
    QTest::addColumn<QByteArray>("site");   // "synchronization.xml"; none when null
    QTest::addColumn<QByteArray>("server"); // "$publish_log.xml"; none when null
    QTest::addColumn<QStringList>("edits"); // "key:id" set after the publish's own changes
    QTest::addColumn<bool>("siteBytes");    // held as bytes
    QTest::addColumn<bool>("serverBytes");
    QTest::addColumn<int>("warnings"); // of keys left out, by each way of reading

    const QStringList site{"f1/a.js:1", "f1/b.js:2", "index.html:3", "z.css:4"};
    const QByteArray written = writtenBytes(site);
    // "index.html" is equal on both sides, "z.css" is new, "gone.html" is removed, and "f1/a.js"
    // and "f1/b.js" differ. The ids 1 and 12 share their first character, so a comparison of bytes
    // has to cover the whole id. The server entries are also in another order than the site's.
    QTest::newRow("changed, new and gone files")
        << written << writtenBytes({"index.html:3", "f1/b.js:old", "gone.html:5", "f1/a.js:12"}) << QStringList()
        << true << true << 0;
    // A null array means that there is no file at all. Such a list is empty, still counts as held
    // in bytes, and makes every site file an upload.
    QTest::newRow("first publication") << written << QByteArray() << QStringList() << true << true << 0;
    QTest::newRow("nothing changed") << written << written << QStringList() << true << true << 0;
    // Files that exist but contain no entries, unlike the null arrays of the rows around this one.
    QTest::newRow("empty lists") << writtenBytes({}) << writtenBytes({}) << QStringList() << true << true << 0;
    // With nothing on the site side, all four server entries are removals.
    QTest::newRow("no site list left") << QByteArray() << written << QStringList() << true << true << 0;
    QTest::newRow("accents and byte order marks")
        << writtenBytes({QStringLiteral("l'été.jpg:ñ"), QStringLiteral("\uFEFFb.html:\uFEFF"), "c.html:1"})
        << writtenBytes({QStringLiteral("l'été.jpg:n"), "c.html:1", QStringLiteral("d€.html:2")})
        << QStringList{QStringLiteral("e€.html:\u00e9")} << true << true << 0;
    // "gone.html" is removed by the publish and then set again by the edit, so it has to come back
    // with id 6 after its old entry was dropped.
    QTest::newRow("a removed file published again")
        << written << writtenBytes({"gone.html:5", "index.html:3"}) << QStringList{"gone.html:6"} << true << true << 0;
    // Both files start out as bytes. The edits then bring in "&", "<" and "]]>", and the saved
    // file still has to match the reference.
    QTest::newRow("an edit the bytes cannot hold")
        << written << writtenBytes({"index.html:3"}) << QStringList{"a&b.html:x<y", "z.css:]]>"} << true << true << 0;
    // Duplicate keys rule out holding the server file as bytes. The later "z.css:4" counts in the
    // comparison and equals the site's id, so that file is not an upload.
    QTest::newRow("a key twice") << written << writtenBytes({"z.css:9", "index.html:3", "z.css:4"}) << QStringList()
                                 << true << false << 0;
    // The reader drops "../up.html" with a warning, so the raw bytes no longer equal the list and
    // cannot be kept.
    QTest::newRow("a key the list leaves out")
        << written << writtenBytes({"../up.html:1", "index.html:3"}) << QStringList() << true << false << 1;
    // The writer has to escape these characters, so the bytes in the file differ from the values
    // they stand for and the site list is not held as bytes.
    QTest::newRow("values written with references")
        << writtenBytes({"a&b.html:1", "c.html:]]>", "d.html:\"q\""}) << written << QStringList() << false << true << 0;
    QTest::newRow("another form of the file")
        << written
        << QByteArray("<undefined><items><OBJECT class=\"WebSynchroListItem\"><key val=\"z.css\"/><id val=\"4\"/>"
                      "</OBJECT></items></undefined>")
        << QStringList() << true << false << 0;
    // With no server file all 300 entries are added one by one. The edit then replaces an entry
    // from the middle, "db/it_books_5.js", whose id was 35 (5 * 7).
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("db/it_books_%1.js:%2").arg(i).arg(i * 7);
    QTest::newRow("a first publication of many files")
        << writtenBytes(many) << QByteArray() << QStringList{"db/it_books_5.js:again"} << true << true << 0;
}

// Each way reads the two files, compares them, records the uploads of the changed files (and
// the edits) and the removals, and saves the log: the same keys, ids and bytes.
void TestWebSynchroListFile::sameAsTheList()
{
    QFETCH(QByteArray, site);
    QFETCH(QByteArray, server);
    QFETCH(QStringList, edits);
    QFETCH(int, warnings);
    const QString folder = m_dir.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder));
    for (const auto &file : {qMakePair(WebSynchroList::synchronizationFileName(), site),
                             qMakePair(WebSynchroList::publishLogFileName(), server)}) {
        // The rows share one folder, so a file left by the previous row has to go before a row
        // that is meant to run without it.
        QFile::remove(folder + file.first);
        // Tests for null and not for empty, as null is the value that stands for a missing file.
        if (!file.second.isNull())
            write(folder + file.first, file.second);
    }
    // Twice the number in the row, because each of the two classes reads the file and warns for
    // itself.
    for (int i = 0; i < 2 * warnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside its folder")));

    WebSynchroList siteList;
    siteList.loadFrom(folder, WebSynchroList::synchronizationFileName());
    WebSynchroList serverList;
    serverList.loadFrom(folder, WebSynchroList::publishLogFileName());
    WebSynchroListFile siteFile;
    siteFile.loadFrom(folder, WebSynchroList::synchronizationFileName());
    WebSynchroListFile serverFile;
    serverFile.loadFrom(folder, WebSynchroList::publishLogFileName());
    // Checked right after loading, before any edit can change how the list is held.
    QTEST(siteFile.isBytes(), "siteBytes");
    QTEST(serverFile.isBytes(), "serverBytes");
    QCOMPARE(pairsOf(siteFile.list()), pairsOf(siteList));
    QCOMPARE(pairsOf(serverFile.list()), pairsOf(serverList));

    QStringList updated;
    QStringList removed;
    siteList.compare(serverList, updated, removed);
    QStringList fileUpdated;
    QStringList fileRemoved;
    siteFile.compare(serverFile, fileUpdated, fileRemoved);
    QCOMPARE(fileUpdated, updated);
    QCOMPARE(fileRemoved, removed);
    // qAsConst keeps the loop from detaching the shared QStringList.
    for (const QString &key : qAsConst(updated)) {
        QCOMPARE(siteFile.id(key), siteList.item(key).id);
        serverList.setItem(key, siteList.item(key).id);
        serverFile.setItem(key, siteFile.id(key));
    }
    // Uploads first and removals second, in the same order for both lists, since the saved files
    // are compared byte by byte and the order of entries counts.
    serverList.removeItems(removed);
    serverFile.removeItems(removed);
    // value(0) gives an empty string when nothing was removed, so such rows check instead that
    // both ways agree on the lookup of an empty key.
    QCOMPARE(serverFile.id(removed.value(0)), serverList.item(removed.value(0)).id);
    for (const QString &edit : qAsConst(edits)) {
        const QString key = edit.section(QLatin1Char(':'), 0, 0);
        serverList.setItem(key, edit.section(QLatin1Char(':'), 1));
        serverFile.setItem(key, edit.section(QLatin1Char(':'), 1));
        QCOMPARE(serverFile.id(key), serverList.item(key).id);
    }
    // Saved under two other names, so neither result overwrites the other or the files that were
    // read.
    serverList.saveTo(folder, QStringLiteral("list.xml"));
    serverFile.saveTo(folder, QStringLiteral("file.xml"));
    QCOMPARE(read(folder + QStringLiteral("file.xml")), read(folder + QStringLiteral("list.xml")));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWebSynchroListFile)
#include "tst_websynchrolistfile.moc"
