#include "htmlexportsettings.h"

#include <QtTest>

// Where a site is generated and what identifies its target: a local target is generated in
// place only below a safe sub folder, never into the chosen folder itself or outside it.
class TestHtmlExportFolders : public QObject
{
    Q_OBJECT
private slots:
    void publicationFolder_data();
    void publicationFolder();
    void hostSignature();
    void dropbox_data();
    void dropbox();
    void templateFolder();
};

void TestHtmlExportFolders::publicationFolder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("expected"); // empty: the application's own tree

    QTest::newRow("in place") << 2 << "/home/u/Documents"
                              << "site"
                              << "/home/u/Documents/site/";
    QTest::newRow("slashes") << 2 << "/home/u/Documents/"
                             << "a/b/"
                             << "/home/u/Documents/a/b/";
    QTest::newRow("empty sub folder") << 2 << "/home/u/Documents"
                                      << ""
                                      << "";
    QTest::newRow("root sub folder") << 2 << "/home/u/Documents"
                                     << "/"
                                     << "";
    QTest::newRow("absolute sub folder") << 2 << "/home/u/Documents"
                                         << "/etc"
                                         << "";
    QTest::newRow("parent") << 2 << "/home/u/Documents"
                            << ".."
                            << "";
    QTest::newRow("climbing") << 2 << "/home/u/Documents"
                              << "a/../.."
                              << "";
    QTest::newRow("dot") << 2 << "/home/u/Documents"
                         << "."
                         << "";
    QTest::newRow("backslash") << 2 << "/home/u/Documents"
                               << "a\\..\\.."
                               << "";
    QTest::newRow("no local folder") << 2 << ""
                                     << "site"
                                     << "";
    QTest::newRow("ftp") << 0 << "/home/u/Documents"
                         << "site"
                         << "";
}

void TestHtmlExportFolders::publicationFolder()
{
    QFETCH(int, type);
    QFETCH(QString, local);
    QFETCH(QString, sub);
    QFETCH(QString, expected);
    HtmlExportSettings settings;
    settings.type_publication = type;
    settings.custom_local_folder = local;
    settings.sub_folder = sub;
    const QString folder = HtmlExportSettings::publicationFolder(settings, QStringLiteral("Books"));
    if (expected.isEmpty()) {
        QCOMPARE(folder, HtmlExportSettings::htmlExportFolder() + QStringLiteral("Books/"));
        QVERIFY(HtmlExportSettings::htmlExportFolder().endsWith(QStringLiteral("/$html_export/")));
    } else {
        QCOMPARE(folder, expected);
    }
}

void TestHtmlExportFolders::hostSignature()
{
    HtmlExportSettings settings;
    settings.type_publication = HtmlExportSettings::Ftp;
    settings.sub_folder = QStringLiteral("www");
    FtpSettings *ftp = settings.ftpSettings();
    ftp->host = QStringLiteral("example.org");
    ftp->login = QStringLiteral("me");
    ftp->folder = QStringLiteral("/site");
    const QString base = HtmlExportSettings::hostSignature(settings);
    QCOMPARE(base, QStringLiteral("|example.org|me|/site|www"));
    ftp->port = 2121;
    ftp->passive = false;
    ftp->setPassword(QStringLiteral("other"));
    ftp->viewing_url = QStringLiteral("http://example.org/");
    QCOMPARE(HtmlExportSettings::hostSignature(settings), base);
    settings.type_publication = HtmlExportSettings::MobileMe;
    QCOMPARE(HtmlExportSettings::hostSignature(settings), QStringLiteral("MOBILEME_PUBLICATION|www"));
    settings.type_publication = HtmlExportSettings::LocalFolder;
    QCOMPARE(HtmlExportSettings::hostSignature(settings), QStringLiteral("|www"));
}

void TestHtmlExportFolders::dropbox_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("expected");
    QTest::newRow("public") << 2 << "/home/u/Dropbox/Public" << true;
    QTest::newRow("case") << 2 << "/home/u/dropbox/public/x" << true;
    QTest::newRow("other") << 2 << "/home/u/Dropbox/Private" << false;
    QTest::newRow("ftp") << 0 << "/home/u/Dropbox/Public" << false;
}

void TestHtmlExportFolders::dropbox()
{
    QFETCH(int, type);
    QFETCH(QString, local);
    QFETCH(bool, expected);
    HtmlExportSettings settings;
    settings.type_publication = type;
    settings.custom_local_folder = local;
    QCOMPARE(HtmlExportSettings::isDropboxPublicFolder(settings), expected);
}

void TestHtmlExportFolders::templateFolder()
{
    QTemporaryDir dir;
    HtmlExportSettings settings;
    settings.has_custom_template_folder = true;
    settings.custom_path_export_html_template = dir.path() + QStringLiteral("/missing");
    QCOMPARE(HtmlExportSettings::templateFolder(settings), HtmlExportSettings::defaultTemplateFolder());
    QVERIFY(HtmlExportSettings::defaultTemplateFolder().endsWith(QStringLiteral("/template_export_html/")));
    settings.custom_path_export_html_template = dir.path();
    QCOMPARE(HtmlExportSettings::templateFolder(settings), dir.path() + QLatin1Char('/'));
    settings.has_custom_template_folder = false;
    QCOMPARE(HtmlExportSettings::templateFolder(settings), HtmlExportSettings::defaultTemplateFolder());
}

QTEST_GUILESS_MAIN(TestHtmlExportFolders)
#include "tst_htmlexportfolders.moc"
