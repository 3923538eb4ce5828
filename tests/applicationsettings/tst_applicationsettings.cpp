/*
 * Checks how ApplicationSettings loads and saves its XML file, and which folder paths and platform
 * store values it reports. Each test works in a temporary home and, apart from the backups one,
 * clears QSettings before building the settings object. The file tests put bytes on disk or start
 * with none, load, perhaps change a field, save, then compare the bytes or read them back through
 * a second object. Data rows with paths hold placeholders that the test replaces once the
 * temporary home exists.
 */
#include "applicationsettings.h"
#include "profileregistry.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

// The user's settings in "settings.xml": what a start reads from each kind of file, when
// a close writes it again, failed saves, and the folders and values of the platform store.
class TestApplicationSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls the slot named with _data first and then runs the test once per row, so
    // loadAndClose() runs seven times.
    void loadAndClose_data();
    void loadAndClose();
    void changeAfterCorruptFile();
    void fileForm();
    void failedSaveKeepsOldFile();
    void failedProfileSaveIsReported();
    void backupsFolder_data();
    void backupsFolder();
    void storeValues();
    void setSpacesFolderPath_data();
    void setSpacesFolderPath();

private:
    // Gives an empty array both for an empty file and for one that cannot be opened, so an empty
    // result alone does not prove that the file exists.
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The parent folder is made first because QFile does not create folders. QVERIFY and QCOMPARE
    // return from the enclosing function on failure, so this helper has to return void.
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
};

// Both names select the store that a plain QSettings() opens, so they must be set before a test
// touches it. The application name is also part of the default backups folder that backupsFolder()
// expects.
void TestApplicationSettings::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_applicationsettings"));
}

// A null content means that no file is written, while an empty but non-null one gives a file of
// zero bytes: the first is a quiet first run, the second raises a warning. Values the file does
// not supply are expected as defaults: empty language, 1024 and true.
void TestApplicationSettings::loadAndClose_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("gallery");
    QTest::addColumn<bool>("askDeletion");

    const QByteArray header("<?xml version='1.0' encoding='UTF-8'?>\n");
    // Language, size and deletion flag all differ from the defaults, so a fallback would show. The
    // excel_import block that a save writes is left out, so a needless rewrite would show too.
    QTest::newRow("valid") << header + "<undefined>\n"
                                       "    <backups_path val=\"\"/>\n"
                                       "    <current_collection val=\"\"/>\n"
                                       "    <app_language val=\"fr\"/>\n"
                                       "    <show_welcome_widget_at_startup val=\"false\"/>\n"
                                       "    <ask_user_confirmation_for_deletion val=\"false\"/>\n"
                                       "    <backends_properties/>\n"
                                       "    <gallery_image_max_size val=\"500\"/>\n"
                                       "    <default_currency val=\"CHF\"/>\n"
                                       "    <default_date_format val=\"dd.MM.yyyy\"/>\n"
                                       "    <scanning_sound_enabled val=\"false\"/>\n"
                                       "    <scanning_already_show_infos val=\"true\"/>\n"
                                       "</undefined>\n"
                           << false << "fr" << 500 << false;
    QTest::newRow("missing elements") << header + "<undefined>\n    <app_language val=\"de\"/>\n</undefined>\n"
                                      << false << "de" << 1024 << true;
    QTest::newRow("empty root") << header + "<undefined/>\n" << false << "" << 1024 << true;
    QTest::newRow("empty file") << QByteArray("") << true << "" << 1024 << true;
    QTest::newRow("not XML") << QByteArray("app_language=fr\n\x01\x02<undefined") << true << "" << 1024 << true;
    QTest::newRow("wrong root") << header + "<settings>\n    <app_language val=\"fr\"/>\n</settings>\n"
                                << true << "" << 1024 << true;
    QTest::newRow("absent") << QByteArray() << false << "" << 1024 << true;
}

void TestApplicationSettings::loadAndClose()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, message);
    TestSupport::TempHome home;
    // A collection_spaces_path left in the store could move settingsFilePath() out of the
    // temporary home, so the store is emptied before the object is built.
    QSettings().clear();
    ApplicationSettings settings;
    const QString path = settings.settingsFilePath();
    QCOMPARE(path, home.spacesPath() + QStringLiteral("settings.xml"));
    if (!content.isNull())
        writeBytes(path, content);
    // Values left from before the load give way to the defaults and the file.
    settings.appLanguage = QStringLiteral("xx");
    settings.galleryImageMaxSize = 7;
    // Qt Test fails the test if an announced message does not come, so this both silences the
    // warning and demands it. It must be registered before load() emits it.
    if (message)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not read"));
    settings.load();
    QTEST(settings.appLanguage, "language");
    QTEST(settings.galleryImageMaxSize, "gallery");
    QTEST(settings.askUserConfirmationForDeletion, "askDeletion");

    // The warning waits in the settings object until it is taken. Taking it also removes it, so
    // the second call below gets an empty text.
    const DialogSeam::MessageRequest request = settings.takePendingMessage();
    QCOMPARE(!request.text.isEmpty(), message);
    if (message) {
        QCOMPARE(request.kind, DialogSeam::MessageKind::Warning);
        QVERIFY(request.text.contains(path));
    }
    QVERIFY(settings.takePendingMessage().text.isEmpty());

    // A close that changed nothing leaves the file as it was; a first run creates it.
    QString error;
    QVERIFY(settings.save(&error));
    QVERIFY(error.isEmpty());
    // With no file at first, the save has to create one that reads back as equal. In the other
    // rows the bytes stay as written, even unreadable ones, because falling back to defaults does
    // not count as a change.
    if (content.isNull()) {
        ApplicationSettings read;
        QVERIFY(read.loadFromFile(path, QString(), nullptr));
        QVERIFY(read == settings);
    } else {
        QCOMPARE(fileBytes(path), content);
    }
    QVERIFY(QFile::exists(ProfileRegistry::profileFilePath()));
}

// A corrupt file is replaced once a setting has really changed: load() falls back to the defaults,
// the new language makes save() write, and the result is readable again.
void TestApplicationSettings::changeAfterCorruptFile()
{
    TestSupport::TempHome home;
    QSettings().clear();
    ApplicationSettings settings;
    writeBytes(settings.settingsFilePath(), "not a settings file");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not read"));
    settings.load();
    settings.appLanguage = QStringLiteral("pt");
    QVERIFY(settings.save());
    ApplicationSettings read;
    QVERIFY(read.loadFromFile(settings.settingsFilePath(), QString(), nullptr));
    QCOMPARE(read.appLanguage, QStringLiteral("pt"));

    // Once written, a close without changes leaves it again.
    const QDateTime written = QFileInfo(settings.settingsFilePath()).lastModified();
    const QByteArray bytes = fileBytes(settings.settingsFilePath());
    {
        // Moves the modification time back by a minute, since a rewrite with identical bytes could
        // otherwise go unnoticed. Append opens the file without truncating it, and the block
        // closes it before the save.
        QFile file(settings.settingsFilePath());
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
    }
    QVERIFY(settings.save());
    QCOMPARE(QFileInfo(settings.settingsFilePath()).lastModified(), written.addSecs(-60));
    QCOMPARE(fileBytes(settings.settingsFilePath()), bytes);
}

// Fixes the text of a saved file: element order, indentation by four spaces per level, and the
// defaults of settings that were not touched.
void TestApplicationSettings::fileForm()
{
    TestSupport::TempHome home;
    QSettings().clear();
    ApplicationSettings settings;
    settings.load();
    settings.appLanguage = QStringLiteral("en");
    settings.galleryImageMaxSize = -1;
    QVERIFY(settings.save());
    // Skipping empty parts drops the empty piece that a final newline leaves at the end of the
    // list.
    const QStringList lines = QString::fromUtf8(fileBytes(settings.settingsFilePath())).split('\n', Qt::SkipEmptyParts);
    const QStringList expected{
        "<?xml version='1.0' encoding='UTF-8'?>",
        "<undefined>",
        "    <backups_path val=\"\"/>",
        "    <current_collection val=\"\"/>",
        "    <app_language val=\"en\"/>",
        "    <show_welcome_widget_at_startup val=\"true\"/>",
        "    <ask_user_confirmation_for_deletion val=\"true\"/>",
        "    <backends_properties/>",
        "    <gallery_image_max_size val=\"-1\"/>",
        "    <excel_import class=\"ExcelObjectMapping\">",
        "        <file_name val=\"\"/>",
        "        <mask val=\"\"/>",
        "        <sheet_index val=\"-1\"/>",
        "        <starting_row val=\"-1\"/>",
        "        <ending_row val=\"-1\"/>",
        "        <text_codec val=\"windows-1254\"/>",
        "        <fields class=\"XmlObjectMappingMap\">",
        "            <map_keys val=\"\"/>",
        "            <values/>",
        "        </fields>",
        "    </excel_import>",
        "    <default_currency val=\"\"/>",
        "    <default_date_format val=\"\"/>",
        "    <scanning_sound_enabled val=\"true\"/>",
        "    <scanning_already_show_infos val=\"false\"/>",
        "</undefined>",
    };
    QCOMPARE(lines, expected);
}

void TestApplicationSettings::failedSaveKeepsOldFile()
{
    TestSupport::TempHome home;
    QSettings().clear();
    ApplicationSettings settings;
    settings.load();
    settings.appLanguage = QStringLiteral("fr");
    QVERIFY(settings.save());
    const QByteArray before = fileBytes(settings.settingsFilePath());
    settings.currentCollection = QString(8192, QLatin1Char('c'));
    QString error;
    {
        // The old file fits this limit with 64 bytes to spare, while the new one needs room for
        // 8192 characters of collection name, so writing must fail. The limit ends with the block,
        // which lets the later save succeed.
        TestSupport::FileSizeLimit limit(before.size() + 64);
        QVERIFY(limit.isActive());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("settings could not be saved"));
        QVERIFY(!settings.save(&error));
    }
    QVERIFY(error.contains(settings.settingsFilePath()));
    QCOMPARE(fileBytes(settings.settingsFilePath()), before);
    // The change is still unsaved, so the next close tries again.
    QVERIFY(settings.save());
    ApplicationSettings read;
    QVERIFY(read.loadFromFile(settings.settingsFilePath(), QString(), nullptr));
    QCOMPARE(read.currentCollection, settings.currentCollection);
}

// One save() covers both settings.xml and the profile file. Between the two saves only the profile
// changes, so the failure comes from that file alone, and save() must still return false and name
// it.
void TestApplicationSettings::failedProfileSaveIsReported()
{
    TestSupport::TempHome home;
    QSettings().clear();
    ApplicationSettings settings;
    settings.load();
    settings.profile()->geo_app = QRect(1, 2, 3, 4);
    QVERIFY(settings.save());
    const QByteArray before = fileBytes(ProfileRegistry::profileFilePath());
    settings.profile()->geo_help_state = QByteArray(8192, 'x');
    QString error;
    {
        TestSupport::FileSizeLimit limit(before.size() + 64);
        QVERIFY(limit.isActive());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("window geometries could not be saved"));
        QVERIFY(!settings.save(&error));
    }
    QVERIFY(error.contains(ProfileRegistry::profileFilePath()));
    QCOMPARE(fileBytes(ProfileRegistry::profileFilePath()), before);
}

// An empty or missing folder falls back to the default. The doubled slash shows that an existing
// folder comes back exactly as stored, without being normalised.
void TestApplicationSettings::backupsFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    // "<home>" is the temporary home, "<default>" the default backups folder.
    QTest::newRow("empty") << ""
                           << "<default>";
    QTest::newRow("existing, as stored") << "<home>/saves//"
                                         << "<home>/saves//";
    QTest::newRow("missing") << "<home>/unplugged/"
                             << "<default>";
}

void TestApplicationSettings::backupsFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestSupport::TempHome home;
    home.makeDir(QStringLiteral("saves"));
    ApplicationSettings settings;
    const QString defaultFolder = home.path() + QStringLiteral("/Documents/tst_applicationsettings Backups/");
    QCOMPARE(settings.defaultBackupsFolderPath(), defaultFolder);
    // replace() changes the string in place, so stored holds the real path from here on and serves
    // the later comparisons.
    settings.backupsPath = stored.replace("<home>", home.path());
    expected.replace("<home>", home.path()).replace("<default>", defaultFolder);
    QCOMPARE(settings.backupsFolderPath(), expected);
    // A missing folder stays chosen: an unplugged drive is used again once it is back.
    QCOMPARE(settings.backupsPath, stored);
    // The same object, without a new load, now returns the stored folder, so its existence has to
    // be tested at the call and not remembered.
    if (stored.contains(QStringLiteral("unplugged"))) {
        home.makeDir(QStringLiteral("unplugged"));
        QCOMPARE(settings.backupsFolderPath(), stored);
    }
}

// Neither load() nor save() is called: the setters write to the store, and a second object reads
// the values from there. With an empty store the date is invalid and the seconds are 0.
void TestApplicationSettings::storeValues()
{
    TestSupport::TempHome home;
    QSettings().clear();
    ApplicationSettings settings;
    QVERIFY(!settings.lastVersionCheckup().isValid());
    QCOMPARE(settings.secondsSinceBackupWarning(), 0);
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    settings.setLastVersionCheckup(when);
    settings.setSecondsSinceBackupWarning(3600);
    ApplicationSettings other;
    QCOMPARE(other.lastVersionCheckup(), when);
    QCOMPARE(other.secondsSinceBackupWarning(), 3600);
}

// The changed column follows the text, not the folder it leads to: adding a slash to mine counts
// as a change although the effective folder stays the same. No key and an empty choice count as
// equal. A missing folder is still a change, yet the default takes effect.
void TestApplicationSettings::setSpacesFolderPath_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("effective");

    // "<home>" is the temporary home, "<default>" the default spaces folder; a null stored
    // text means no key.
    QTest::newRow("default kept, no key") << QString() << "" << false << "<default>";
    QTest::newRow("folder, no key") << QString() << "<home>/mine" << true << "<home>/mine/";
    QTest::newRow("same folder") << "<home>/mine"
                                 << "<home>/mine" << false << "<home>/mine/";
    QTest::newRow("same folder, other spelling") << "<home>/mine"
                                                 << "<home>/mine/" << true << "<home>/mine/";
    QTest::newRow("back to the default") << "<home>/mine"
                                         << "" << true << "<default>";
    QTest::newRow("missing folder") << "<home>/mine"
                                    << "<home>/gone" << true << "<default>";
}

void TestApplicationSettings::setSpacesFolderPath()
{
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QFETCH(QString, effective);
    TestSupport::TempHome home;
    home.makeDir(QStringLiteral("mine"));
    QSettings().clear();
    if (!stored.isNull())
        QSettings().setValue(QStringLiteral("collection_spaces_path"), stored.replace("<home>", home.path()));
    chosen.replace("<home>", home.path());
    effective.replace("<home>", home.path()).replace("<default>", home.spacesPath());
    ApplicationSettings settings;
    QTEST(settings.setSpacesFolderPath(chosen), "changed");
    // The choice is stored as given, and every derived path follows it at once.
    QCOMPARE(QSettings().value(QStringLiteral("collection_spaces_path")).toString(), chosen);
    QCOMPARE(settings.spacesFolderPath(), effective);
    QCOMPARE(settings.settingsFilePath(), effective + QStringLiteral("settings.xml"));
    QCOMPARE(settings.translationsFolderPath(), effective + QStringLiteral("$traductor/"));
}

QTEST_MAIN(TestApplicationSettings)
#include "tst_applicationsettings.moc"
