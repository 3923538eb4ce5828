#include "manualcompiler.h"

#include <QCoreApplication>
#include <QTest>

class TestManualCompiler : public QObject
{
    Q_OBJECT
private slots:
    void shortName_data();
    void shortName();
    void overrides();
    void pageForAlias_data();
    void pageForAlias();
    void aliasForPage();
};

void TestManualCompiler::shortName_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::newRow("name and version") << "Foo 2.5"
                                      << "foo"
                                      << "2.5";
    QTest::newRow("two words") << "Foo Bar 2"
                               << "foo"
                               << "1.0";
    QTest::newRow("name only") << "Tarvisk"
                               << "tarvisk"
                               << "1.0";
    QTest::newRow("no word") << "--"
                             << "--"
                             << "1.0";
}

void TestManualCompiler::shortName()
{
    QFETCH(QString, application);
    QFETCH(QString, name);
    QFETCH(QString, version);
    const QString before = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(application);
    const QPair<QString, QString> shortName = ManualCompiler::applicationShortName();
    QCoreApplication::setApplicationName(before);
    QCOMPARE(shortName.first, name);
    QCOMPARE(shortName.second, version);
}

void TestManualCompiler::overrides()
{
    QCoreApplication::setApplicationName(QStringLiteral("Foo 2.5"));
    ManualCompiler::setApplicationShortName(QStringLiteral("Bar"), QString());
    QCOMPARE(ManualCompiler::applicationShortName(), qMakePair(QStringLiteral("foo"), QStringLiteral("2.5")));
    ManualCompiler::setApplicationShortName(QStringLiteral("Bar"), QStringLiteral("3B"));
    QCOMPARE(ManualCompiler::applicationShortName(), qMakePair(QStringLiteral("bar"), QStringLiteral("3b")));
    ManualCompiler::setApplicationShortName(QString(), QString());
}

void TestManualCompiler::pageForAlias_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("page");
    QTest::newRow("plain") << "setup"
                           << "setup.html";
    QTest::newRow("anchor") << "setup#proxy"
                            << "setup.html#proxy";
    QTest::newRow("empty anchor") << "setup#"
                                  << "setup.html#";
    QTest::newRow("web") << "https://example.org/a#b"
                         << "https://example.org/a#b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestManualCompiler::pageForAlias()
{
    QFETCH(QString, alias);
    QFETCH(QString, page);
    QCOMPARE(ManualCompiler::pageForAlias(alias), page);
}

void TestManualCompiler::aliasForPage()
{
    QCOMPARE(ManualCompiler::aliasForPage(QStringLiteral("setup.html#proxy")), QStringLiteral("setup#proxy"));
    QCOMPARE(ManualCompiler::aliasForPage(QStringLiteral("setup.HTML")), QStringLiteral("setup.HTML"));
}

QTEST_MAIN(TestManualCompiler)
#include "tst_manualcompiler.moc"
