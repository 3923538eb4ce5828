/*
 * Stores an address under both Dropbox keys, runs the start-up registration and compares what the
 * URL registry then returns. Rows cover accepted addresses, which come back without surrounding
 * blanks or a final slash, and refused ones, which leave the entry empty.
 */
#include "startup.h"
#include "urlregistry.h"

#include <QSettings>
#include <QTest>

// The Dropbox addresses the publication dialog opens come from the settings, web ones only.
class TestStartupUrls : public QObject
{
    Q_OBJECT
private slots:
    void dropboxAddresses_data();
    void dropboxAddresses();
};

void TestStartupUrls::dropboxAddresses_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("registered");
    QTest::newRow("unset") << QString() << QString();
    QTest::newRow("https") << "https://files.example.org/"
                           << "https://files.example.org";
    QTest::newRow("http, blanks around") << "  http://example.org/public "
                                         << "http://example.org/public";
    QTest::newRow("javascript") << "javascript:alert(1)" << QString();
    QTest::newRow("file") << "file:///etc/passwd" << QString();
    QTest::newRow("no host") << "https:///path" << QString();
}

void TestStartupUrls::dropboxAddresses()
{
    QFETCH(QString, stored);
    QFETCH(QString, registered);
    for (const char *key : {"dropbox_public_host", "dropbox_install"}) {
        // The registry is shared by the whole process, so an address from the previous row has to
        // be cleared, or a refused one could seem to be registered.
        UrlRegistry::setUrl(QString::fromLatin1(key), QString());
        QSettings store;
        // The empty row removes the key, so it tests a missing setting and not an empty stored
        // one.
        if (stored.isEmpty())
            store.remove(QStringLiteral("urls/") + QLatin1String(key));
        else
            store.setValue(QStringLiteral("urls/") + QLatin1String(key), stored);
    }
    // A build naming no site of its own still takes them.
    Startup::registerUrls(QString(), QStringLiteral("en"));
    QCOMPARE(UrlRegistry::url(QStringLiteral("dropbox_public_host")), registered);
    QCOMPARE(UrlRegistry::url(QStringLiteral("dropbox_install")), registered);
    QVERIFY(UrlRegistry::url(QStringLiteral("website")).isEmpty());
}

QTEST_MAIN(TestStartupUrls)
#include "tst_startupurls.moc"
