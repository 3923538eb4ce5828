/*
 * Checks how window geometries are stored, how an old profile moves to the data folder, and how
 * the spaces folder follows the settings. Tests that write a profile or settings create a TempHome
 * first, so that the paths below the home folder are temporary ones. The old profile lies beside
 * the test program, outside that home, and migration() has to clear it away itself. The
 * organization and application names set at the start decide where the data folder and the default
 * QSettings are found.
 */
#include "applicationsettings.h"
#include "profileregistry.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

// The user's window geometries in "user_profile.xml", and the application's folders.
class TestProfileRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fileForm();
    void readBack();
    void migration_data();
    void migration();
    void failedSaveKeepsOldFile();
    void spacesFolder_data();
    void spacesFolder();
    void setSpacesFolder();
    void dataFolders();

private:
    static QString oldProfilePath()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/user_profile.xml");
    }
    // A file that cannot be opened gives the same empty result as an empty file, so callers check
    // first that the save succeeded.
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void TestProfileRegistry::initTestCase()
{
    // Both names must be set before the first path or QSettings is asked for, because Qt builds
    // those locations from them.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_profileregistry"));
}

void TestProfileRegistry::fileForm()
{
    TestSupport::TempHome home;
    ProfileRegistry profile;
    // QRect counts its corners as inside, so the width is -3 - (-1) + 1 = -1, and the height
    // likewise. The file stores x, y, width and height, hence four times -1.
    profile.geo_app = QRect(QPoint(-1, -1), QPoint(-3, -3)); // a maximized window
    profile.geo_help = QRect(100, 40, 1024, 768);
    // The length is given because the first byte is zero. In Base64 the two bytes 00 FF become
    // "AP8=".
    profile.geo_help_state = QByteArray("\x00\xff", 2);
    QVERIFY(profile.save());
    const QString path = ProfileRegistry::profileFilePath();
    QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    const QString text = QString::fromUtf8(fileBytes(path));
    // Dropping empty parts removes the piece after the last line break, so blank lines make no
    // difference to the comparison.
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    const QStringList expected{
        "<?xml version='1.0' encoding='UTF-8'?>",
        "<undefined>",
        "    <geo_app val=\"(-1 -1 -1 -1)\"/>",
        "    <geo_mask_editor val=\"(0 0 0 0)\"/>",
        "    <geo_view_layout_editor val=\"(0 0 0 0)\"/>",
        "    <geo_help val=\"(100 40 1024 768)\"/>",
        "    <geo_help_state val=\"AP8=\"/>",
        "</undefined>",
    };
    QCOMPARE(lines, expected);
}

void TestProfileRegistry::readBack()
{
    TestSupport::TempHome home;
    ProfileRegistry profile;
    profile.geo_mask_editor = QRect(5, 6, 700, 500);
    QVERIFY(profile.save());
    ProfileRegistry read;
    QVERIFY(read.load());
    QCOMPARE(read.geo_mask_editor, QRect(5, 6, 700, 500));
    // A geometry that was never set is written as (0 0 0 0) and has to come back as a null
    // rectangle.
    QVERIFY(read.geo_app.isNull());
}

void TestProfileRegistry::migration_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("newFile");
    QTest::addColumn<QRect>("used");

    // An old profile beside the program moves to the data folder; a newer one there wins.
    QTest::newRow("old only") << true << false << QRect(1, 1, 640, 480);
    QTest::newRow("both") << true << true << QRect(2, 2, 800, 600);
    QTest::newRow("new only") << false << true << QRect(2, 2, 800, 600);
    QTest::newRow("none") << false << false << QRect();
}

void TestProfileRegistry::migration()
{
    QFETCH(bool, oldFile);
    QFETCH(bool, newFile);
    TestSupport::TempHome home;
    // A failed check leaves the function before the removal at the end, so a file from an earlier
    // row or run may still be here.
    QFile::remove(oldProfilePath());
    if (newFile) {
        ProfileRegistry profile;
        profile.geo_app = QRect(2, 2, 800, 600);
        QVERIFY(profile.save());
    }
    QByteArray oldBytes;
    if (oldFile) {
        ProfileRegistry old;
        old.geo_app = QRect(1, 1, 640, 480);
        // Writes straight to the old place, which save() does not do.
        QVERIFY(old.saveToFile(oldProfilePath(), QString(), nullptr));
        oldBytes = fileBytes(oldProfilePath());
    }
    ProfileRegistry profile;
    // The result is not checked, since the row "none" has nothing to load.
    profile.load();
    QTEST(profile.geo_app, "used");
    // With both files the old one stays byte for byte as it was. In the other rows it was moved
    // away or never existed.
    if (oldFile && newFile)
        QCOMPARE(fileBytes(oldProfilePath()), oldBytes);
    else
        QVERIFY(!QFile::exists(oldProfilePath()));
    QFile::remove(oldProfilePath());
}

void TestProfileRegistry::failedSaveKeepsOldFile()
{
    TestSupport::TempHome home;
    ProfileRegistry profile;
    profile.geo_app = QRect(1, 2, 3, 4);
    QVERIFY(profile.save());
    const QByteArray before = fileBytes(ProfileRegistry::profileFilePath());
    // 4096 bytes grow to 5464 characters in Base64, far more than the 16 bytes of room that the
    // limit below leaves.
    profile.geo_help_state = QByteArray(4096, 'x');
    QString error;
    {
        // The limit holds for this block alone, so that the later checks and tests run without it.
        TestSupport::FileSizeLimit limit(before.size() + 16);
        QVERIFY(limit.isActive());
        QVERIFY(!profile.save(&error));
    }
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileBytes(ProfileRegistry::profileFilePath()), before);
}

void TestProfileRegistry::spacesFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    // Placeholders: "<home>" is the temporary home, "<default>" the default spaces folder.
    QTest::newRow("absent") << QString() << "<default>";
    QTest::newRow("empty") << ""
                           << "<default>";
    QTest::newRow("trailing separator") << "<home>/mine/"
                                        << "<home>/mine/";
    QTest::newRow("doubled separators") << "<home>//mine//"
                                        << "<home>/mine/";
    // This folder is never created; the test makes just "mine".
    QTest::newRow("gone") << "<home>/gone"
                          << "<default>";
}

void TestProfileRegistry::spacesFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestSupport::TempHome home;
    home.makeDir(QStringLiteral("mine"));
    QSettings settings;
    settings.clear();
    if (!stored.isNull())
        settings.setValue(QStringLiteral("collection_spaces_path"), QString(stored).replace("<home>", home.path()));
    // Writes the value out before ApplicationSettings is asked about it.
    settings.sync();
    ApplicationSettings *app = ApplicationSettings::instance();
    QCOMPARE(app->defaultSpacesFolderPath(), home.spacesPath());
    expected.replace("<home>", home.path()).replace("<default>", home.spacesPath());
    // Each row expects its own path, so an answer remembered from an earlier row would fail here.
    QCOMPARE(app->spacesFolderPath(), expected);
    // The file name is added directly, which works because the folder path ends in a separator
    // even when the default is used.
    QCOMPARE(app->settingsFilePath(), expected + QStringLiteral("settings.xml"));
    QCOMPARE(app->translationsFolderPath(), expected + QStringLiteral("$traductor/"));
    // Asking for the folder must not rewrite the setting: doubled separators and a folder that is
    // gone stay stored as they were.
    if (!stored.isNull())
        QCOMPARE(QSettings().value(QStringLiteral("collection_spaces_path")).toString(),
                 QString(stored).replace("<home>", home.path()));
}

void TestProfileRegistry::setSpacesFolder()
{
    TestSupport::TempHome home;
    QSettings().clear();
    ApplicationSettings *app = ApplicationSettings::instance();
    // The result tells whether a new folder was taken: an empty path is refused, and so is the
    // same path a second time, although the getter returns it with a separator added.
    QVERIFY(!app->setSpacesFolderPath(QString()));
    QVERIFY(app->setSpacesFolderPath(home.path()));
    QVERIFY(!app->setSpacesFolderPath(home.path()));
    QCOMPARE(app->spacesFolderPath(), home.path() + QLatin1Char('/'));
}

void TestProfileRegistry::dataFolders()
{
    ApplicationSettings *app = ApplicationSettings::instance();
    const QString data = QDir::cleanPath(QCoreApplication::applicationDirPath()) + QStringLiteral("/datas/");
    QCOMPARE(app->dataFolderPath(), data);
    QCOMPARE(app->templatesFolderPath(), data + QStringLiteral("collections/templates/"));
    QCOMPARE(app->imagesLibraryFolderPath(), data + QStringLiteral("collections/images_library/"));
}

QTEST_MAIN(TestProfileRegistry)
#include "tst_profileregistry.moc"
