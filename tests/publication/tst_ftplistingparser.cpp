#include "ftplistingparser.h"

#include <QtTest>

// Listing lines as servers send them: MLSD facts, Unix and DOS LIST lines, and the lines no
// entry comes of.
class TestFtpListingParser : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
};

void TestFtpListingParser::lines_data()
{
    QTest::addColumn<bool>("mlsd");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dir");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QDateTime>("modified");

    const QDateTime none;
    QTest::newRow("mlsd file") << true << "type=file;size=1234;modify=20230102030405;perm=r; a b.txt" << true
                               << "a b.txt" << false << qint64(1234)
                               << QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC);
    QTest::newRow("mlsd folder") << true << "type=dir;modify=20230102030405.123;perm=el; sub" << true << "sub" << true
                                 << qint64(0) << QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC);
    QTest::newRow("mlsd facts in upper case")
        << true << "Type=File;Size=7; x" << true << "x" << false << qint64(7) << none;
    QTest::newRow("mlsd own folder") << true << "type=cdir;perm=el; ." << false << "" << false << qint64(0) << none;
    QTest::newRow("mlsd parent") << true << "type=pdir;perm=el; .." << false << "" << false << qint64(0) << none;
    QTest::newRow("mlsd without facts") << true << "name-only" << false << "" << false << qint64(0) << none;
    QTest::newRow("mlsd name with a slash") << true << "type=file; ../x" << false << "" << false << qint64(0) << none;
    QTest::newRow("unix file with year") << false
                                         << "-rw-r--r--   1 owner    group        1234 Jan 02  2020 file name.txt"
                                         << true << "file name.txt" << false << qint64(1234)
                                         << QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    QTest::newRow("unix folder") << false << "drwxr-xr-x   2 owner    group        4096 Mar 15  2021 sub" << true
                                 << "sub" << true << qint64(4096) << QDateTime(QDate(2021, 3, 15), QTime(0, 0));
    QTest::newRow("unix without group") << false << "-rw-r--r--   1 owner   77 Feb  3  2019 g.txt" << true << "g.txt"
                                        << false << qint64(77) << QDateTime(QDate(2019, 2, 3), QTime(0, 0));
    QTest::newRow("unix link") << false << "lrwxrwxrwx   1 o g  7 Feb  3  2019 link -> target" << true << "link"
                               << false << qint64(7) << QDateTime(QDate(2019, 2, 3), QTime(0, 0));
    QTest::newRow("unix total") << false << "total 12" << false << "" << false << qint64(0) << none;
    QTest::newRow("unix dot") << false << "drwxr-xr-x   2 o g 4096 Mar 15  2021 ." << false << "" << false << qint64(0)
                              << none;
    QTest::newRow("dos file") << false << "01-02-23  01:05PM                 1234 report.doc" << true << "report.doc"
                              << false << qint64(1234) << QDateTime(QDate(2023, 1, 2), QTime(13, 5));
    QTest::newRow("dos folder") << false << "12-31-99  12:00AM       <DIR>          old stuff" << true << "old stuff"
                                << true << qint64(0) << QDateTime(QDate(1999, 12, 31), QTime(0, 0));
    QTest::newRow("blank") << false << "" << false << "" << false << qint64(0) << none;
    QTest::newRow("garbage") << false << "not a listing line at all" << false << "" << false << qint64(0) << none;
}

void TestFtpListingParser::lines()
{
    QFETCH(bool, mlsd);
    QFETCH(QString, line);
    QFETCH(bool, parsed);
    VirtualFileInfo entry;
    const bool ok =
        mlsd ? FtpListingParser::parseMlsdLine(line, &entry) : FtpListingParser::parseListLine(line, &entry);
    QCOMPARE(ok, parsed);
    if (!parsed)
        return;
    QTEST(entry.name(), "name");
    QTEST(entry.isDir(), "dir");
    QTEST(entry.size(), "size");
    QFETCH(QDateTime, modified);
    if (modified.isValid())
        QCOMPARE(entry.lastModified(), modified);
    QCOMPARE(entry.isFile(), !entry.isDir() && !entry.isSymLink());
}

QTEST_GUILESS_MAIN(TestFtpListingParser)
#include "tst_ftplistingparser.moc"
