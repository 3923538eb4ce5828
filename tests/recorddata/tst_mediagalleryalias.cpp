#include "mediagalleryalias.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Telling a gallery's alias files from its media files.
class TestMediaGalleryAlias : public QObject
{
    Q_OBJECT
private slots:
    void isAlias_data();
    void isAlias();
    void failedLoadKeepsFields();
};

void TestMediaGalleryAlias::isAlias_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("alias");
    QTest::addColumn<QString>("target");

    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    QTest::newRow("alias") << declaration + "<symlink>\n <target val=\"/home/me/a.avi\"/>\n <hash val=\"0cc1\"/>\n"
                                            "</symlink>\n"
                           << true << "/home/me/a.avi";
    QTest::newRow("target gone") << QByteArray("<symlink><target val=\"/nowhere/b.jpg\"/></symlink>") << true
                                 << "/nowhere/b.jpg";
    QTest::newRow("byte order mark and comment")
        << QByteArray("\xEF\xBB\xBF") + declaration + "<!-- made elsewhere -->\n<symlink><target val=\"/c\"/></symlink>"
        << true << "/c";
    QTest::newRow("empty target") << declaration + "<symlink><target val=\"\"/><hash val=\"\"/></symlink>" << false
                                  << "";
    QTest::newRow("other root") << declaration + "<symlinks><target val=\"/d\"/></symlinks>" << false << "";
    QTest::newRow("not XML") << QByteArray("\xFF\xD8\xFF\xE0 a picture") << false << "";
    QTest::newRow("broken XML") << QByteArray("<symlink><target val=\"/e\"/>") << false << "";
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
    QTEST(MediaGalleryAlias::isAlias(path), "alias");
    MediaGalleryAlias alias;
    alias.load(path);
    QCOMPARE(alias.target(), target);
}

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
    QVERIFY(!MediaGalleryAlias::isAlias(dir.path()));
}

QTEST_MAIN(TestMediaGalleryAlias)
#include "tst_mediagalleryalias.moc"
