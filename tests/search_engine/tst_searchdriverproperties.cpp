#include "amazonproperties.h"
#include "applicationsettings.h"
#include "bdgestproperties.h"
#include "genericproperties.h"
#include "searchserviceconfiguration.h"
#include "secretstore.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QFile>
#include <QtTest>

// The settings records of the search drivers: their defaults, the values they hand their
// driver, validity, the order of their XML, and their secrets, which here (no session bus)
// last the session only: the file never holds them and the user is told.
class TestSearchDriverProperties : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults_data();
    void defaults();
    void activeCountries();
    void validity_data();
    void validity();
    void defaultAccount();
    void xmlForm();
    void readingKeeps();
    void secretsSessionOnly();
    void plainSecretWithoutKeyringIsTold();

private:
    static SearchDriverProperties *create(const QString &className);
    QTemporaryDir m_dir;
};

SearchDriverProperties *TestSearchDriverProperties::create(const QString &className)
{
    return qobject_cast<SearchDriverProperties *>(
        XmlObjectMapping::createFromXml(QStringLiteral("<dump class='%1'/>").arg(className)));
}

void TestSearchDriverProperties::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // No installation account unless a test writes one.
    SearchServiceConfiguration::setFilePath(m_dir.filePath(QStringLiteral("none.ini")));
}

void TestSearchDriverProperties::defaults_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("type");
    QTest::newRow("Amazon") << "AmazonProperties" << 1;
    QTest::newRow("BDGest") << "BDGestProperties" << 0;
    QTest::newRow("generic") << "GenericProperties" << -1;
}

void TestSearchDriverProperties::defaults()
{
    QFETCH(QString, className);
    QFETCH(int, type);
    QScopedPointer<SearchDriverProperties> record(create(className));
    QVERIFY(record);
    QCOMPARE(record->type(), type);
    QVERIFY(record->isEnabled());
    QVERIFY(record->countries().isEmpty());
    QHash<QString, QString> values;
    record->fillValues(values);
    QVERIFY(values.contains(QStringLiteral("ActiveCountries")));
    QCOMPARE(values.value(QStringLiteral("ActiveCountries")), QString());
}

void TestSearchDriverProperties::activeCountries()
{
    BDGestProperties record;
    const SearchDriverProperties::CountryList countries{
        {QLocale::UnitedStates, true}, {QLocale::UnitedKingdom, false}, {QLocale::Germany, true}};
    record.setCountries(countries);
    QCOMPARE(record.countries(), countries);
    QHash<QString, QString> values{{QStringLiteral("Other"), QStringLiteral("kept")}};
    record.fillValues(values);
    QCOMPARE(values.value(QStringLiteral("ActiveCountries")), QStringLiteral("225;82"));
    QCOMPARE(values.value(QStringLiteral("Other")), QStringLiteral("kept"));

    GenericProperties generic;
    generic.setValue(QStringLiteral("ActiveCountries"), QStringLiteral("1;2"));
    generic.setCountries({{QLocale::France, true}});
    values.clear();
    generic.fillValues(values);
    QCOMPARE(values.value(QStringLiteral("ActiveCountries")), QStringLiteral("74"));
}

void TestSearchDriverProperties::validity_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("valid");
    // Amazon: Key, SecretKey, AccountId; BDGest: KeyType, Key; generic: key=value pairs.
    QTest::newRow("Amazon blank, no installation account") << "AmazonProperties" << QStringList{"", "", ""} << false;
    QTest::newRow("Amazon white space") << "AmazonProperties" << QStringList{" ", "\t", "  "} << false;
    QTest::newRow("Amazon key only") << "AmazonProperties" << QStringList{"K", "", ""} << false;
    QTest::newRow("Amazon all three") << "AmazonProperties" << QStringList{" K ", "S", "1"} << true;
    QTest::newRow("BDGest iBede, no key") << "BDGestProperties" << QStringList{"iBede", ""} << false;
    QTest::newRow("BDGest no type") << "BDGestProperties" << QStringList{"", "KEY"} << false;
    QTest::newRow("BDGest both") << "BDGestProperties" << QStringList{"BDGest7", "KEY"} << true;
    QTest::newRow("generic empty key") << "GenericProperties"
                                       << QStringList{"Backend=Discogs", "reg-url=https://r", "Key="} << false;
    QTest::newRow("generic key filled") << "GenericProperties"
                                        << QStringList{"Backend=Discogs", "reg-url=https://r", "Key=abc"} << true;
    QTest::newRow("generic blanks count as filled") << "GenericProperties" << QStringList{"Key= "} << true;
    QTest::newRow("generic empty map") << "GenericProperties" << QStringList() << true;
}

void TestSearchDriverProperties::validity()
{
    QFETCH(QString, className);
    QFETCH(QStringList, fields);
    QFETCH(bool, valid);
    QScopedPointer<SearchDriverProperties> record(create(className));
    if (auto *amazon = qobject_cast<AmazonProperties *>(record.data())) {
        amazon->setKey(fields.at(0));
        amazon->setSecretKey(fields.at(1));
        amazon->setAccountId(fields.at(2));
        if (valid) {
            QHash<QString, QString> values;
            amazon->fillValues(values);
            QCOMPARE(values.value(QStringLiteral("Key")), fields.at(0));
        }
    } else if (auto *bdgest = qobject_cast<BDGestProperties *>(record.data())) {
        bdgest->setKeyType(fields.at(0));
        bdgest->setKey(fields.at(1));
    } else if (auto *generic = qobject_cast<GenericProperties *>(record.data())) {
        for (const QString &field : fields)
            generic->setValue(field.section('=', 0, 0), field.section('=', 1));
    }
    QCOMPARE(record->isValid(), valid);
}

void TestSearchDriverProperties::defaultAccount()
{
    const QString path = m_dir.filePath(QStringLiteral("search_services.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Amazon]\nKey=AKIAABCDEFGHIJKLMNOP\nSecretKey=abcdefghijABCDEFGHIJ0123456789+/abcdefgh\n"
               "AccountId=1234-5678-9012\n");
    file.close();
    SearchServiceConfiguration::setFilePath(path);
    AmazonProperties record;
    record.setAccountId(QStringLiteral("   "));
    QVERIFY(record.usesDefaultAccount());
    QVERIFY(record.isValid());
    QHash<QString, QString> values;
    record.fillValues(values);
    QCOMPARE(values.value(QStringLiteral("Key")), QStringLiteral("AKIAABCDEFGHIJKLMNOP"));
    QCOMPARE(values.value(QStringLiteral("AccountId")), QStringLiteral("1234-5678-9012"));
    SearchServiceConfiguration::setFilePath(m_dir.filePath(QStringLiteral("none.ini")));
    QVERIFY(!record.isValid());
}

void TestSearchDriverProperties::xmlForm()
{
    BDGestProperties bdgest;
    const QString xml = bdgest.toXml(QStringLiteral("dump"), false, true);
    QVERIFY(xml.indexOf(QLatin1String("<KeyType")) >= 0);
    QVERIFY(xml.indexOf(QLatin1String("<KeyType")) < xml.indexOf(QLatin1String("<Key ")));
    QVERIFY(xml.indexOf(QLatin1String("<Type")) < xml.indexOf(QLatin1String("<KeyType")));

    GenericProperties generic;
    generic.setValue(QStringLiteral("b"), QStringLiteral("2"));
    generic.setValue(QStringLiteral("a"), QStringLiteral("1"));
    const QString pairs = generic.toXml(QStringLiteral("dump"), false, true);
    QVERIFY(pairs.indexOf(QLatin1String("\"a\"")) >= 0);
    QVERIFY(pairs.indexOf(QLatin1String("\"a\"")) < pairs.indexOf(QLatin1String("\"b\"")));
}

void TestSearchDriverProperties::readingKeeps()
{
    const QByteArray xml = TestSupport::readData(QStringLiteral("search_engine/generic-repeated-pair.xml"));
    QVERIFY(!xml.isEmpty());
    QScopedPointer<XmlObjectMapping> read(XmlObjectMapping::createFromXml(QString::fromUtf8(xml)));
    auto *generic = qobject_cast<GenericProperties *>(read.data());
    QVERIFY(generic);
    QCOMPARE(generic->type(), 501);
    QCOMPARE(generic->value(QStringLiteral("Backend")), QStringLiteral("second"));
    // The entry without "country" keeps the country it was created with.
    QCOMPARE(generic->countries(),
             (SearchDriverProperties::CountryList{{QLocale::France, true}, {QLocale::AnyCountry, true}}));
}

void TestSearchDriverProperties::secretsSessionOnly()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    SecretStore *store = SecretStore::instance();
    QCOMPARE(store->persistence(), SecretStore::Persistence::SessionOnly);
    ApplicationSettings settings;
    auto *amazon = new AmazonProperties;
    amazon->setKey(QStringLiteral("KEY-IN-CLEAR"));
    amazon->setSecretKey(QStringLiteral("SECRET-IN-CLEAR"));
    amazon->setAccountId(QStringLiteral("1234"));
    settings.backendsProperties.append(amazon);
    QVERIFY(settings.save());
    QFile written(settings.settingsFilePath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    QVERIFY(!content.contains("IN-CLEAR"));
    QVERIFY(content.contains("keyring:"));
    // Within the session the copy read back still has them.
    ApplicationSettings again;
    again.load();
    auto *read = qobject_cast<AmazonProperties *>(again.backendsProperties.items.value(0));
    QVERIFY(read);
    QCOMPARE(read->secretKey(), QStringLiteral("SECRET-IN-CLEAR"));
    const DialogSeam::MessageRequest told = store->takePendingMessage();
    QVERIFY(!told.text.isEmpty());
    QVERIFY(store->takePendingMessage().text.isEmpty());
}

// A key an older version wrote in clear cannot reach a keyring here: the load says so, before
// the save at the window's close takes it out of the file.
void TestSearchDriverProperties::plainSecretWithoutKeyringIsTold()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    const QString path = ApplicationSettings().settingsFilePath();
    {
        ApplicationSettings written;
        QVERIFY(written.save());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(file.readAll()));
        file.close();
        QDomDocument item;
        QVERIFY(item.setContent(QByteArray("<OBJECT class=\"BDGestProperties\"><Type val=\"0\"/>"
                                           "<KeyType val=\"iBede\"/><Key val=\"OLD-PLAIN-KEY\"/></OBJECT>")));
        document.documentElement()
            .firstChildElement(QStringLiteral("backends_properties"))
            .appendChild(document.importNode(item.documentElement(), true));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(document.toByteArray());
    }
    ApplicationSettings settings;
    settings.load();
    auto *read = qobject_cast<BDGestProperties *>(settings.backendsProperties.items.value(0));
    QVERIFY(read);
    QCOMPARE(read->key(), QStringLiteral("OLD-PLAIN-KEY"));
    const DialogSeam::MessageRequest told = settings.takePendingMessage();
    QCOMPARE(told.kind, DialogSeam::MessageKind::Warning);
    QVERIFY2(told.text.contains(QLatin1String("session only")), qPrintable(told.text));
    // Told once: the preferences' OK has nothing more to say.
    QVERIFY(SecretStore::instance()->takePendingMessage().text.isEmpty());
}

int main(int argc, char **argv)
{
    // No keyring reachable, whatever the developer's desktop runs.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarvisk-bus");
    QApplication app(argc, argv);
    TestSearchDriverProperties test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchdriverproperties.moc"
