#include "amazonproperties.h"
#include "applicationsettings.h"
#include "bdgestproperties.h"
#include "genericproperties.h"
#include "secretstore.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

// Secrets of the driver settings in a real keyring (a daemon on a private session bus, started
// by the test's wrapper): the saved "settings.xml" holds only references, a new start reads
// them back from the keyring, and a secret an old file held in clear moves into the keyring.
class TestSecretStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void savedFileHoldsNoSecret();
    void plainSecretMigrates_data();
    void plainSecretMigrates();

private:
    static QByteArray fileContent(const QString &path);
    // Waits until the keyring answered for every reference of the record's secrets.
    static bool waitFetched(const std::function<QString()> &secret, const QString &expected);
};

QByteArray TestSecretStore::fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestSecretStore::waitFetched(const std::function<QString()> &secret, const QString &expected)
{
    QSignalSpy fetched(SecretStore::instance(), &SecretStore::fetched);
    for (int i = 0; i < 10 && secret() != expected; ++i)
        fetched.wait(2000);
    return secret() == expected;
}

void TestSecretStore::initTestCase()
{
    QVERIFY2(!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty(), "run through with-keyring.sh");
    QVERIFY(SecretStore::instance()->persistence() != SecretStore::Persistence::SessionOnly);
}

void TestSecretStore::savedFileHoldsNoSecret()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    {
        ApplicationSettings settings;
        auto *amazon = new AmazonProperties;
        amazon->setKey(QStringLiteral("AKIA-KEY-VALUE"));
        amazon->setSecretKey(QStringLiteral("the-secret-access-key"));
        amazon->setAccountId(QStringLiteral("1234-5678-9012"));
        settings.backendsProperties.append(amazon);
        QVERIFY(settings.save());
    }
    const QByteArray content = fileContent(ApplicationSettings().settingsFilePath());
    QVERIFY(!content.contains("the-secret-access-key"));
    QVERIFY(!content.contains("AKIA-KEY-VALUE"));
    QVERIFY(content.contains("keyring:"));
    // Let the writes reach the keyring, then start afresh.
    QSignalSpy sessionOnly(SecretStore::instance(), &SecretStore::sessionOnly);
    QTRY_COMPARE(SecretStore::instance()->persistence(), SecretStore::Persistence::Keyring);
    SecretStore::instance()->clearSessionCache();

    ApplicationSettings reloaded;
    reloaded.load();
    auto *amazon = qobject_cast<AmazonProperties *>(reloaded.backendsProperties.items.value(0));
    QVERIFY(amazon);
    QVERIFY(waitFetched([amazon] { return amazon->secretKey(); }, QStringLiteral("the-secret-access-key")));
    QVERIFY(waitFetched([amazon] { return amazon->key(); }, QStringLiteral("AKIA-KEY-VALUE")));
    QCOMPARE(amazon->accountId(), QStringLiteral("1234-5678-9012"));
    QCOMPARE(sessionOnly.count(), 0);
}

void TestSecretStore::plainSecretMigrates_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("plain");
    QTest::newRow("Amazon SecretKey")
        << QByteArray("<OBJECT class=\"AmazonProperties\"><Type val=\"1\"/><SecretKey val=\"OLD-PLAIN-SECRET\"/>"
                      "</OBJECT>")
        << "OLD-PLAIN-SECRET";
    QTest::newRow("BDGest Key") << QByteArray("<OBJECT class=\"BDGestProperties\"><Type val=\"0\"/>"
                                              "<KeyType val=\"iBede\"/><Key val=\"OLD-PLAIN-KEY\"/></OBJECT>")
                                << "OLD-PLAIN-KEY";
    QTest::newRow("generic Key")
        << QByteArray("<OBJECT class=\"GenericProperties\"><Type val=\"501\"/><Values><OBJECT "
                      "class=\"GenericPropertiesPair\"><key val=\"Key\"/><value val=\"OLD-PLAIN-TOKEN\"/></OBJECT>"
                      "</Values></OBJECT>")
        << "OLD-PLAIN-TOKEN";
}

void TestSecretStore::plainSecretMigrates()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, plain);
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    const QString path = ApplicationSettings().settingsFilePath();
    {
        // A file as an older version wrote it: the program's own, with the record in clear.
        ApplicationSettings written;
        QVERIFY(written.save());
        QDomDocument document;
        QVERIFY(document.setContent(fileContent(path)));
        QDomDocument item;
        QVERIFY(item.setContent(record));
        document.documentElement()
            .firstChildElement(QStringLiteral("backends_properties"))
            .appendChild(document.importNode(item.documentElement(), true));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(document.toByteArray());
    }
    QVERIFY(fileContent(path).contains(plain.toUtf8()));
    {
        ApplicationSettings settings;
        settings.load();
        // Nothing else changed: the save still writes, for the secret's sake.
        QVERIFY(settings.save());
    }
    const QByteArray content = fileContent(path);
    QVERIFY2(!content.contains(plain.toUtf8()), content.constData());
    QVERIFY(content.contains("keyring:"));
    QTRY_COMPARE(SecretStore::instance()->persistence(), SecretStore::Persistence::Keyring);
    SecretStore::instance()->clearSessionCache();

    ApplicationSettings reloaded;
    reloaded.load();
    XmlObjectMapping *item = reloaded.backendsProperties.items.value(0);
    std::function<QString()> secret;
    if (auto *amazon = qobject_cast<AmazonProperties *>(item))
        secret = [amazon] { return amazon->secretKey(); };
    else if (auto *bdgest = qobject_cast<BDGestProperties *>(item))
        secret = [bdgest] { return bdgest->key(); };
    else if (auto *generic = qobject_cast<GenericProperties *>(item))
        secret = [generic] { return generic->value(QStringLiteral("Key")); };
    QVERIFY(secret);
    QVERIFY(waitFetched(secret, plain));
}

QTEST_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
