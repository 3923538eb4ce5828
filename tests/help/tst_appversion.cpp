#include "appversion.h"
#include "appversionlist.h"
#include "appversionmanager.h"

#include <QTemporaryDir>
#include <QtTest>

// Version entries and lists as the update check reads them: which entries count, their order,
// and the installed list of the version folder.
class TestAppVersion : public QObject
{
    Q_OBJECT
private slots:
    void validity_data();
    void validity();
    void order_data();
    void order();
    void firstValidEntry_data();
    void firstValidEntry();
    void installedVersion_data();
    void installedVersion();
    void currentNumberKeepsTrying();
    void buildInstallsVersionFolder();
    void cleanup();
};

namespace
{
QByteArray entry(const QString &number, const QString &edition = QString(), const QString &os = QString(),
                 const QString &url = QString())
{
    return QStringLiteral("<OBJECT><edition val=\"%1\"/><auto_notification val=\"true\"/><os val=\"%2\"/>"
                          "<number val=\"%3\"/><url val=\"%4\"/></OBJECT>")
        .arg(edition, os, number, url)
        .toUtf8();
}

QByteArray list(const QByteArray &entries, const QByteArray &root = "version")
{
    return "<?xml version=\"1.0\"?><" + root + "><version_list>" + entries + "</version_list></" + root + ">";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}
} // namespace

void TestAppVersion::cleanup()
{
    AppVersionManager::setVersionFolder(QString());
}

void TestAppVersion::validity_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("os");
    QTest::addColumn<bool>("valid");

    QTest::newRow("three parts") << "1.2.7" << QString() << QString() << true;
    QTest::newRow("two parts") << "1.2" << QString() << QString() << false;
    QTest::newRow("four parts") << "1.2.7.0" << QString() << QString() << false;
    QTest::newRow("empty") << QString() << QString() << QString() << false;
    QTest::newRow("empty middle part kept") << "1..7" << QString() << QString() << true;
    QTest::newRow("this edition") << "1.2.7"
                                  << "premium_edition" << QString() << true;
    QTest::newRow("another edition") << "1.2.7"
                                     << "free_edition" << QString() << false;
    QTest::newRow("this system") << "1.2.7" << QString() << "linux" << true;
    QTest::newRow("another system") << "1.2.7" << QString() << "win" << false;
}

void TestAppVersion::validity()
{
    QFETCH(QString, number);
    QFETCH(QString, edition);
    QFETCH(QString, os);
    QFETCH(bool, valid);
    AppVersion version;
    version.setEdition(edition);
    version.setOs(os);
    version.setNumber(number);
    QCOMPARE(version.isValid(), valid);
    QCOMPARE(version.number(), number);

    // Read from a list, the record has the same validity.
    AppVersionList versions;
    QVERIFY(versions.read(QString::fromUtf8(list(entry(number, edition, os)))));
    QCOMPARE(versions.versions().size(), 1);
    QCOMPARE(versions.versions().first().isValid(), valid);
}

void TestAppVersion::order_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected");

    QTest::newRow("newer minor") << "1.3.0"
                                 << "1.2.7" << 1;
    QTest::newRow("older revision") << "1.2.6"
                                    << "1.2.7" << -1;
    QTest::newRow("numbers, not text") << "1.10.0"
                                       << "1.9.5" << 1;
    QTest::newRow("newer major") << "2.0.0"
                                 << "1.99.99" << 1;
    QTest::newRow("same") << "1.2.7"
                          << "1.2.7" << 0;
    QTest::newRow("leading zero") << "1.02.7"
                                  << "1.2.7" << 0;
    QTest::newRow("text part counts as 0") << "1.2.x"
                                           << "1.2.0" << 0;
}

void TestAppVersion::order()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, expected);
    const AppVersion a(left);
    const AppVersion b(right);
    QCOMPARE(a.greaterThan(b), expected > 0);
    QCOMPARE(a.lessThan(b), expected < 0);
    QCOMPARE(b.greaterThan(a), expected < 0);
    QCOMPARE(b.lessThan(a), expected > 0);
}

void TestAppVersion::firstValidEntry_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("taken");

    QTest::newRow("first entry") << list(entry("1.3.0") + entry("1.4.0")) << true << "1.3.0";
    QTest::newRow("other edition skipped")
        << list(entry("9.0.0", "free_edition") + entry("1.3.0", "premium_edition")) << true << "1.3.0";
    QTest::newRow("other system skipped, untagged taken")
        << list(entry("9.0.0", QString(), "win") + entry("1.4.0")) << true << "1.4.0";
    QTest::newRow("only a four-part number") << list(entry("1.2.7.1")) << true << QString();
    QTest::newRow("empty list") << list(QByteArray()) << true << QString();
    QTest::newRow("comments between entries") << list("<!-- x -->" + entry("1.5.0")) << true << "1.5.0";
    QTest::newRow("another root") << list(entry("1.3.0"), "versions") << false << QString();
    QTest::newRow("not XML") << QByteArray("<html><body>Not found") << false << QString();
    QTest::newRow("empty") << QByteArray() << false << QString();
}

void TestAppVersion::firstValidEntry()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, readable);
    QFETCH(QString, taken);
    AppVersionList versions;
    QCOMPARE(versions.read(QString::fromUtf8(document)), readable);
    if (!readable)
        QVERIFY(versions.versions().isEmpty());
    const AppVersion first = versions.firstValid();
    QCOMPARE(first.isValid(), !taken.isEmpty());
    QCOMPARE(first.number(), taken);
}

void TestAppVersion::installedVersion_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("number");

    QTest::newRow("missing file") << false << QByteArray() << false << QString();
    QTest::newRow("one entry") << true << list(entry("1.2.7", "premium_edition", "linux", "https://a/b")) << true
                               << "1.2.7";
    QTest::newRow("no valid entry") << true << list(entry("1.2")) << false << QString();
    QTest::newRow("another root") << true << list(entry("1.2.7"), "other") << false << QString();
    QTest::newRow("bytes after a zero are dropped")
        << true << list(entry("1.2.8")) + QByteArray(1, '\0') + "garbage<" << true << "1.2.8";
    QTest::newRow("zero inside the list") << true << list(entry("1.2.8")).insert(20, '\0') << false << QString();
}

void TestAppVersion::installedVersion()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(bool, loaded);
    QFETCH(QString, number);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    AppVersionManager::setVersionFolder(folder.path());
    if (exists)
        writeFile(folder.filePath(QStringLiteral("version.xml")), content);
    QVERIFY(!AppVersionManager::loadInstalledVersion(nullptr));
    AppVersion installed(QStringLiteral("7.7.7"));
    QCOMPARE(AppVersionManager::loadInstalledVersion(&installed), loaded);
    // A failed read leaves the record as it was.
    QCOMPARE(installed.number(), loaded ? number : QStringLiteral("7.7.7"));
    if (loaded) {
        QVERIFY(installed.isValid());
        QCOMPARE(installed.major(), number.section('.', 0, 0).toInt());
        QCOMPARE(installed.revision(), number.section('.', 2, 2).toInt());
    }
    QCOMPARE(AppVersionManager::currentVersionNumber(), number);
}

void TestAppVersion::currentNumberKeepsTrying()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    AppVersionManager::setVersionFolder(folder.path());
    QCOMPARE(AppVersionManager::currentVersionNumber(), QString());
    QCOMPARE(AppVersionManager::currentVersionNumber(), QString());
    const QString path = folder.filePath(QStringLiteral("version.xml"));
    writeFile(path, list(entry("2.0.1")));
    QCOMPARE(AppVersionManager::currentVersionNumber(), QStringLiteral("2.0.1"));
    // Read once: a later change of the file is not seen in this run.
    writeFile(path, list(entry("3.0.0")));
    QCOMPARE(AppVersionManager::currentVersionNumber(), QStringLiteral("2.0.1"));
}

void TestAppVersion::buildInstallsVersionFolder()
{
    // The data folder the build fills holds the list of the version built, and the change logs
    // that the update dialog accepts.
    AppVersionManager::setVersionFolder(QStringLiteral(TARVISK_VERSION_FOLDER));
    AppVersion installed;
    QVERIFY(AppVersionManager::loadInstalledVersion(&installed));
    QCOMPARE(installed.number(), QStringLiteral(TARVISK_PROJECT_VERSION));
    QCOMPARE(installed.edition(), AppVersion::buildEdition());
    QCOMPARE(installed.os(), AppVersion::buildOs());
    for (const QString &name : {QStringLiteral("changes.html"), QStringLiteral("changes_en.html")}) {
        QFile file(QStringLiteral(TARVISK_VERSION_FOLDER "/") + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY2(QString::fromUtf8(file.readAll()).contains(QLatin1String("changes marker")), qPrintable(name));
    }
}

QTEST_MAIN(TestAppVersion)
#include "tst_appversion.moc"
