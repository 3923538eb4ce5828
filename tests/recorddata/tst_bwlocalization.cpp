#include "applicationsettings.h"
#include "bwlocalization.h"
#include "guilocalizedsring.h"
#include "urlregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

// The registry of interface languages: which catalogues a folder holds, which one a later
// folder replaces, the switch, and the web addresses that follow the language chosen.
class TestBwLocalization : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void urls_data();
    void urls();
    void findLanguages();
    void switching();

private:
    // A real catalogue under another name, so that QTranslator loads it.
    bool writeCatalogue(const QString &folder, const QString &name) const;
    QString m_catalogue;
};

void TestBwLocalization::initTestCase()
{
    m_catalogue = ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("languages/tarvisk_en.qm");
    QVERIFY2(QFile::exists(m_catalogue), qPrintable(m_catalogue));
}

bool TestBwLocalization::writeCatalogue(const QString &folder, const QString &name) const
{
    return QFile::copy(m_catalogue, folder + QLatin1Char('/') + name);
}

void TestBwLocalization::urls_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("changeLog");
    QTest::newRow("fr keeps the page") << "fr"
                                       << "https://example.org/resources/changes.html";
    QTest::newRow("de gets the English page") << "de"
                                              << "https://example.org/resources/changes_en.html";
}

void TestBwLocalization::urls()
{
    QFETCH(QString, language);
    QFETCH(QString, changeLog);
    // Before any switch, the language of the localisable texts is the interface language.
    GuiLocalizedSring::guiLanguage = language;
    QCOMPARE(BwLocalization::currentLanguage(), language);
    UrlRegistry::setUrl(QStringLiteral("change_log"), QStringLiteral("https://example.org/resources/changes.html"));
    UrlRegistry::localizeUrls(QStringLiteral("change_log"));
    QCOMPARE(UrlRegistry::url(QStringLiteral("change_log")), changeLog);
    QVERIFY(UrlRegistry::url(QStringLiteral("never registered")).isEmpty());
    UrlRegistry::setUrl(QStringLiteral("website"), QStringLiteral("a"));
    UrlRegistry::setUrl(QStringLiteral("website"), QStringLiteral("b"));
    QCOMPARE(UrlRegistry::url(QStringLiteral("website")), QStringLiteral("b"));
}

void TestBwLocalization::findLanguages()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(writeCatalogue(first.path(), QStringLiteral("tarvisk_fr.qm")));
    QVERIFY(writeCatalogue(first.path(), QStringLiteral("tarvisk_dependencies_fr.qm")));
    QVERIFY(writeCatalogue(first.path(), QStringLiteral("tarvisk_xx.qm")));
    QVERIFY(writeCatalogue(second.path(), QStringLiteral("tarvisk_pt_BR.qm")));
    QVERIFY(writeCatalogue(second.path(), QStringLiteral("tarvisk_fr.qm")));
    QVERIFY(writeCatalogue(second.path(), QStringLiteral("notes_de.qm")));
    // A second base name's files and codes without a language do not count; each code once.
    QCOMPARE(BwLocalization::findLanguages({first.path(), second.path()}, QStringLiteral("tarvisk")),
             (QStringList{"fr", "pt_br"}));
    QVERIFY(BwLocalization::findLanguages({first.path() + QStringLiteral("/missing")}, QStringLiteral("tarvisk"))
                .isEmpty());
}

void TestBwLocalization::switching()
{
    QTemporaryDir shipped;
    QTemporaryDir user;
    QVERIFY(writeCatalogue(shipped.path(), QStringLiteral("tarvisk_fr.qm")));
    QVERIFY(writeCatalogue(user.path(), QStringLiteral("tarvisk_fr.qm")));
    QVERIFY(writeCatalogue(user.path(), QStringLiteral("tarvisk_it.qm")));
    BwLocalization::setAvailableLanguages({"fr", "it", "ja"});
    QVERIFY(BwLocalization::loadTranslators({shipped.path(), user.path()}, {"tarvisk", "tarvisk_dependencies"}));

    // No catalogue of the code: nothing changes.
    const QLocale before;
    QVERIFY(!BwLocalization::setCurrentLanguage(QStringLiteral("ja")));
    QCOMPARE(QLocale().name(), before.name());

    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
    QCOMPARE(BwLocalization::currentLanguage(), QStringLiteral("fr"));
    QCOMPARE(QLocale().language(), QLocale::French);
    // The user's folder comes later: its catalogue is the one kept for "fr".
    const QList<QTranslator *> installed = QCoreApplication::instance()->findChildren<QTranslator *>();
    QStringList names;
    for (QTranslator *translator : installed)
        names << translator->objectName();
    QVERIFY(names.contains(QDir::cleanPath(user.path() + QStringLiteral("/tarvisk_fr"))));
    QVERIFY(!names.contains(QDir::cleanPath(shipped.path() + QStringLiteral("/tarvisk_fr"))));

    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("it")));
    QCOMPARE(BwLocalization::currentLanguage(), QStringLiteral("it"));
    QCOMPARE(QLocale().language(), QLocale::Italian);
    QLocale::setDefault(before);
}

QTEST_MAIN(TestBwLocalization)
#include "tst_bwlocalization.moc"
