#include "applicationsettings.h"
#include "bwlocalization.h"
#include "testsupport.h"
#include "urlregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

// The registry of interface languages: which catalogues a folder holds, which one a later
// folder replaces, the switch, translation into a language not installed, the names of
// languages and countries, and the web addresses that follow the language chosen.
class TestBwLocalization : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void noCatalogue();
    void findLanguages();
    void languagesOfFiles();
    void switching();
    void urls_data();
    void urls();
    void translateInLanguage_data();
    void translateInLanguage();
    void languageName_data();
    void languageName();
    void countryName_data();
    void countryName();
    void builtinCountries();
    void allLanguageCodes();

private:
    // A real catalogue under another name, so that QTranslator loads it.
    bool writeCatalogue(const QString &folder, const QString &name) const;
    // Compiles tests/data/localization/<name>.ts into the folder.
    bool release(const QString &name, const QString &folder) const;
    QString m_catalogue;
    QTemporaryDir m_fixtures;
};

void TestBwLocalization::initTestCase()
{
    m_catalogue = ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("languages/tarvisk_en.qm");
    QVERIFY2(QFile::exists(m_catalogue), qPrintable(m_catalogue));
    for (const char *name : {"tarvisk_fr", "tarvisk_pt", "tarvisk_en", "tarvisk_dependencies_fr"})
        QVERIFY2(release(QLatin1String(name), m_fixtures.path()), name);
}

bool TestBwLocalization::release(const QString &name, const QString &folder) const
{
    return TestSupport::releaseCatalogue(TestSupport::dataPath(QStringLiteral("localization/%1.ts").arg(name)),
                                         QStringLiteral("%1/%2.qm").arg(folder, name));
}

void TestBwLocalization::noCatalogue()
{
    // Before any switch the interface shows its source texts, whatever the localisable texts say.
    QVERIFY(BwLocalization::currentLanguage().isEmpty());
    QVERIFY(!BwLocalization::setCurrentLanguage(QStringLiteral("en")));
    QVERIFY(BwLocalization::currentLanguage().isEmpty());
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
    QTest::newRow("it gets the English page") << "it"
                                              << "https://example.org/resources/changes_en.html";
}

void TestBwLocalization::urls()
{
    QFETCH(QString, language);
    QFETCH(QString, changeLog);
    QVERIFY(BwLocalization::setCurrentLanguage(language));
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

void TestBwLocalization::languagesOfFiles()
{
    QTemporaryDir first;
    QTemporaryDir second;
    for (const char *name : {"tarvisk_pt_br.ts", "tarvisk_fr.ts", "tarvisk_dependencies_fr.ts", "tarvisk_xx.ts"})
        QVERIFY(QFile(first.filePath(QLatin1String(name))).open(QIODevice::WriteOnly));
    for (const char *name : {"tarvisk_fr.ts", "tarvisk_DE.ts", "notes_it.ts", "tarvisk_es.qm"})
        QVERIFY(QFile(second.filePath(QLatin1String(name))).open(QIODevice::WriteOnly));
    // The code follows the base name and its "_": a Brazilian file is not Breton, and the
    // second base name's files name no language.
    QCOMPARE(BwLocalization::languagesOfFiles({first.path(), second.path(), QStringLiteral("/nonexistent")},
                                              QStringLiteral("tarvisk*.ts")),
             (QStringList{"de", "fr", "pt_br"}));
}

void TestBwLocalization::translateInLanguage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("translation");
    QTest::newRow("the language's own") << "Hello"
                                        << "fr"
                                        << "Bonjour";
    QTest::newRow("codes in any case") << "Hello"
                                       << "FR"
                                       << "Bonjour";
    // The first base name answers first, unlike the installed catalogues.
    QTest::newRow("base names in order") << "Goodbye"
                                         << "fr"
                                         << "Au revoir";
    QTest::newRow("a country falls back on its language") << "Hello"
                                                          << "pt_br"
                                                          << "Olá";
    QTest::newRow("no catalogue: the source language's") << "Hello"
                                                         << "nl"
                                                         << "Hello (en)";
    QTest::newRow("untranslated: the source language's") << "Only English"
                                                         << "fr"
                                                         << "Only English (en)";
    QTest::newRow("translated nowhere: the text") << "Nowhere"
                                                  << "nl"
                                                  << "Nowhere";
    QTest::newRow("the source language itself") << "Nowhere"
                                                << "en"
                                                << "Nowhere";
}

void TestBwLocalization::translateInLanguage()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(QString, translation);
    BwLocalization::setAvailableLanguages({"en", "fr", "pt"});
    QVERIFY(BwLocalization::loadTranslators({m_fixtures.path()}, {"tarvisk", "tarvisk_dependencies"}));
    // Asked of the catalogues loaded, not of those installed.
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("pt")));
    QCOMPARE(BwLocalization::translateInLanguage("Greeting", text.toUtf8().constData(), code), translation);
}

void TestBwLocalization::languageName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("name");
    QTest::newRow("in its own words") << "fr"
                                      << "fr"
                                      << "Français";
    QTest::newRow("upper case code") << "PT"
                                     << "pt"
                                     << "Português";
    QTest::newRow("in the interface language") << "pt"
                                               << ""
                                               << "Português";
    QTest::newRow("no entry: the toolkit's name in the language") << "it"
                                                                  << "fr"
                                                                  << "italiano";
    QTest::newRow("no language: the code") << "zz"
                                           << "fr"
                                           << "zz";
    QTest::newRow("empty") << ""
                           << "fr"
                           << "";
}

void TestBwLocalization::languageName()
{
    QFETCH(QString, code);
    QFETCH(QString, display);
    QFETCH(QString, name);
    BwLocalization::setAvailableLanguages({"en", "fr", "pt"});
    QVERIFY(BwLocalization::loadTranslators({m_fixtures.path()}, {"tarvisk"}));
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("pt")));
    QCOMPARE(BwLocalization::languageName(code, display), name);
}

void TestBwLocalization::countryName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("a language and country names the country") << "fr_ca"
                                                              << "fr"
                                                              << "Canada (fr)";
    QTest::newRow("installed catalogues") << "fr_CA"
                                          << ""
                                          << "Canada (fr)";
    QTest::newRow("no entry: the source language's") << "de"
                                                     << "fr"
                                                     << "Germany (en)";
    QTest::newRow("named nowhere: the code") << "xx"
                                             << "fr"
                                             << "xx";
    QTest::newRow("empty") << ""
                           << "fr"
                           << "";
}

void TestBwLocalization::countryName()
{
    QFETCH(QString, code);
    QFETCH(QString, language);
    QFETCH(QString, name);
    BwLocalization::setAvailableLanguages({"en", "fr"});
    QVERIFY(BwLocalization::loadTranslators({m_fixtures.path()}, {"tarvisk"}));
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
    QCOMPARE(BwLocalization::countryName(code, language), name);
}

void TestBwLocalization::builtinCountries()
{
    QCOMPARE(BwLocalization::builtinCountryName(QStringLiteral("fr_ca"), QStringLiteral("de")),
             QStringLiteral("Canada"));
    QCOMPARE(BwLocalization::builtinCountryName(QStringLiteral("gb"), QStringLiteral("fr_FR")),
             QStringLiteral("Royaume-Uni"));
    QCOMPARE(BwLocalization::builtinCountryName(QStringLiteral("US"), QStringLiteral("fr")),
             QStringLiteral("Etats-Unis"));
    QCOMPARE(BwLocalization::builtinCountryName(QStringLiteral("zz"), QStringLiteral("fr")), QStringLiteral("zz"));
    QCOMPARE(BwLocalization::countryNames(QStringLiteral("fr")).value(QStringLiteral("YU")),
             QStringLiteral("Yougoslavie"));

    const QStringList codes = BwLocalization::countryCodes();
    QCOMPARE(codes.first(), QStringLiteral("AD"));
    QCOMPARE(codes.last(), QStringLiteral("ZW"));
    QVERIFY(codes.contains(QStringLiteral("AN")));

    QCOMPARE(BwLocalization::countryCode(QLocale::UnitedKingdom), QStringLiteral("GB"));
    QCOMPARE(BwLocalization::countryCode(QLocale::Antarctica), QStringLiteral("AQ"));
    // The countries gone from the toolkit's list must not answer for "any country".
    QCOMPARE(BwLocalization::countryCode(QLocale::AnyCountry), QString());
    QCOMPARE(BwLocalization::countryCode(QLocale::Kosovo), QString());

    const QStringList union27 = BwLocalization::europeanUnionCountryCodes();
    QCOMPARE(union27.size(), BwLocalization::europeanUnionCountries().size());
    QCOMPARE(union27.first(), QStringLiteral("DE"));
    QCOMPARE(union27.last(), QStringLiteral("CZ"));
    QVERIFY(!union27.contains(QString()));
}

void TestBwLocalization::allLanguageCodes()
{
    const QStringList bare = BwLocalization::allLanguageCodes(false);
    const QStringList full = BwLocalization::allLanguageCodes(true);
    QCOMPARE(QSet<QString>(bare.begin(), bare.end()).size(), bare.size());
    // Filipino lies past the toolkit's old range of languages.
    for (const char *code : {"fr", "pt", "fil", "nn"})
        QVERIFY2(bare.contains(QLatin1String(code)), code);
    QVERIFY(full.contains(QStringLiteral("pt_br")));
    QVERIFY(full.contains(QStringLiteral("fr_fr")));
    for (const QString &code : bare) {
        QVERIFY2(!code.contains(QLatin1Char('_')), qPrintable(code));
        QVERIFY2(QLocale(code).language() != QLocale::C, qPrintable(code));
    }
}

QTEST_MAIN(TestBwLocalization)
#include "tst_bwlocalization.moc"
