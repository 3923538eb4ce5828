/*
 * Tries alias detection, loading, digesting and saving on real files. The row tables in the _data
 * methods feed the test of the same name, which runs once per row. Every test function makes its
 * own temporary folder, so no row can see what another left behind. The expected digests belong to
 * the content written here, so that content and the digest must change together.
 */
#include "mediagalleryalias.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

// Telling a gallery's alias files from its media files.
class TestMediaGalleryAlias : public QObject
{
    Q_OBJECT
private slots:
    void isAlias_data();
    void isAlias();
    void failedLoadKeepsFields();
    void digest_data();
    void digest();
    void savedFileReadsBack();
};

void TestMediaGalleryAlias::isAlias_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("alias");
    QTest::addColumn<QString>("target");

    // Rows with and without this declaration are both accepted as aliases, so its presence must
    // not decide the answer.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    QTest::newRow("alias") << declaration + "<symlink>\n <target val=\"/home/me/a.avi\"/>\n <hash val=\"0cc1\"/>\n"
                                            "</symlink>\n"
                           << true << "/home/me/a.avi";
    // The target does not exist and there is no hash element, yet this is an alias: the content
    // decides, not the state of the target.
    QTest::newRow("target gone") << QByteArray("<symlink><target val=\"/nowhere/b.jpg\"/></symlink>") << true
                                 << "/nowhere/b.jpg";
    QTest::newRow("byte order mark and comment")
        << QByteArray("\xEF\xBB\xBF") + declaration + "<!-- made elsewhere -->\n<symlink><target val=\"/c\"/></symlink>"
        << true << "/c";
    // The root is right, but an alias that points nowhere does not count as one.
    QTest::newRow("empty target") << declaration + "<symlink><target val=\"\"/><hash val=\"\"/></symlink>" << false
                                  << "";
    // The root name must match as a whole; "symlinks" merely begins with the right name.
    QTest::newRow("other root") << declaration + "<symlinks><target val=\"/d\"/></symlinks>" << false << "";
    // The space after \xE0 ends the hex escape. Without it the letter a would be taken as one more
    // hex digit.
    QTest::newRow("not XML") << QByteArray("\xFF\xD8\xFF\xE0 a picture") << false << "";
    // The target is readable before the missing end tag is noticed, but it must not reach the
    // caller: target() is expected to stay empty.
    QTest::newRow("broken XML") << QByteArray("<symlink><target val=\"/e\"/>") << false << "";
    // A complete alias followed by a comment of 71680 spaces. The XML is well formed, so it is the
    // size that has to turn it down.
    QTest::newRow("too large to be one") << QByteArray("<symlink><target val=\"/f\"/></symlink><!--") +
                                                QByteArray(70 * 1024, ' ') + "-->"
                                         << false << "";
    QTest::newRow("empty file") << QByteArray() << false << "";
}

void TestMediaGalleryAlias::isAlias()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, target);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cover.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // QTEST fetches the "alias" column itself, which is why it has no QFETCH above.
    QTEST(MediaGalleryAlias::isAlias(path), "alias");
    // The result of load() is not checked because half of the rows are meant to fail. A fresh
    // object has an empty target, which is what those rows expect.
    MediaGalleryAlias alias;
    alias.load(path);
    QCOMPARE(alias.target(), target);
}

// Loads a good file, then a missing one into the same object. The second call must report failure
// and leave target and hash from the first.
void TestMediaGalleryAlias::failedLoadKeepsFields()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<symlink><target val=\"/first\"/><hash val=\"aa\"/></symlink>");
    file.close();
    MediaGalleryAlias alias;
    QVERIFY(alias.load(path));
    QVERIFY(!alias.load(dir.filePath(QStringLiteral("missing.jpg"))));
    QCOMPARE(alias.target(), QStringLiteral("/first"));
    QCOMPARE(alias.hash(), QStringLiteral("aa"));
    // A folder is answered with false, like a file of the wrong content.
    QVERIFY(!MediaGalleryAlias::isAlias(dir.path()));
}

void TestMediaGalleryAlias::digest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("hash");

    // The digest of the five bytes "cover", which savedFileReadsBack() writes too.
    QTest::newRow("small file") << "small"
                                << "41d0e299ca1abeb2094852da042165c7";
    QTest::newRow("empty file") << "empty"
                                << "";
    QTest::newRow("deleted target") << "missing"
                                    << "";
    QTest::newRow("folder") << "folder"
                            << "";
    // Hashed a slice at a time; the last bytes lie past 2 GiB.
    QTest::newRow("sparse 2 GiB file") << "sparse"
                                       << "6a1ec11900bf4bf6d15aaed82dbd1ec7";
    // Opening a pipe for reading would wait for a writer that never comes.
    QTest::newRow("pipe") << "fifo"
                          << "";
}

void TestMediaGalleryAlias::digest()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target"));
    // "missing" has no branch, so nothing is created for it. Each QFile is local to its branch:
    // its destructor flushes and closes the file before setTarget() reads it.
    if (kind == QLatin1String("small") || kind == QLatin1String("empty")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("small"))
            file.write("cover");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("sparse")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Seeking past the end and writing there leaves a hole, so the file is 2147483651 bytes
        // long but takes little disk space where holes are supported. The cast is needed because 2
        // * 1024 * 1024 * 1024 is one more than a 32-bit int can hold.
        QVERIFY(file.seek(qint64(2) * 1024 * 1024 * 1024));
        QCOMPARE(file.write("end"), qint64(3));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    MediaGalleryAlias alias;
    alias.setTarget(path);
    QCOMPARE(alias.target(), path);
    QTEST(alias.hash(), "hash");
}

void TestMediaGalleryAlias::savedFileReadsBack()
{
    QTemporaryDir dir;
    // The ampersand has to be escaped in XML and the space kept, so this name shows whether both
    // survive the round trip.
    const QString target = dir.filePath(QStringLiteral("a b&c.avi"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("cover");
    file.close();
    MediaGalleryAlias alias;
    alias.setTarget(target);
    // Nothing here creates the "gallery" folder, so save() has to do it.
    const QString path = dir.filePath(QStringLiteral("gallery/a b&c.avi"));
    QVERIFY(alias.save(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY(text.contains("<symlink>"));
    QVERIFY(!text.contains("class="));
    MediaGalleryAlias read;
    QVERIFY(read.load(path));
    QCOMPARE(read.target(), target);
    QCOMPARE(read.hash(), QStringLiteral("41d0e299ca1abeb2094852da042165c7"));
}

QTEST_MAIN(TestMediaGalleryAlias)
#include "tst_mediagalleryalias.moc"
