/*
 * Checks the order in which LanguageChoice::choose() tries its candidates. A code from the
 * settings that has a catalogue and is not among the shipped ones wins first, then the initial
 * language, then a shipped code from the settings, then the system locale, and finally en. A
 * candidate without a catalogue is passed over. Each row of the table supplies the four arguments
 * and the code expected from them.
 */
#include "languagechoice.h"

#include <QtTest>

// The interface language a start chooses from the settings, the installation's initial
// language, the system locale and the catalogues found.
class TestLanguageChoice : public QObject
{
    Q_OBJECT
private slots:
    void choose_data();
    void choose();
};

void TestLanguageChoice::choose_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QString>("expected");

    const QString none;
    // The function under test receives only the available codes, yet against an initial fr it
    // keeps eo and gives up it, so it has to tell shipped languages from added ones by itself.
    const QStringList shipped{"en", "it", "fr", "es", "ja", "de", "pt"};
    const QStringList withUser = shipped + QStringList{"eo", "pt_BR"};

    QTest::newRow("first start, system language") << none << none << "de_DE" << shipped << "de";
    // The system locale is cut to its language part and lower-cased before the lookup, so pt_BR
    // finds pt and FR_fr finds fr.
    QTest::newRow("system pt_BR counts as pt") << none << none << "pt_BR" << shipped << "pt";
    QTest::newRow("system code in upper case") << none << none << "FR_fr" << shipped << "fr";
    QTest::newRow("system without country") << none << none << "ja" << shipped << "ja";
    QTest::newRow("system without catalogue") << none << none << "ru_RU" << shipped << "en";
    QTest::newRow("C locale") << none << none << "C" << shipped << "en";
    QTest::newRow("settings beat the system") << "it" << none << "de_DE" << shipped << "it";
    QTest::newRow("initial beats shipped settings") << "it"
                                                    << "fr"
                                                    << "de_DE" << shipped << "fr";
    QTest::newRow("initial without catalogue") << "it"
                                               << "ru"
                                               << "de_DE" << shipped << "it";
    QTest::newRow("user catalogue beats initial") << "eo"
                                                  << "fr"
                                                  << "de_DE" << withUser << "eo";
    QTest::newRow("user catalogue pt_BR stays") << "pt_BR"
                                                << "fr"
                                                << "pt_BR" << withUser << "pt_BR";
    QTest::newRow("user catalogue gone") << "eo" << none << "es_ES" << shipped << "es";
    QTest::newRow("user catalogue gone, initial") << "eo"
                                                  << "fr"
                                                  << "es_ES" << shipped << "fr";
    // Codes from the settings are not lower-cased: FR does not match fr, the locale C has no
    // catalogue, and en remains.
    QTest::newRow("codes compare exactly") << "FR" << none << "C" << shipped << "en";
    QTest::newRow("shipped settings without catalogue") << "ja" << none << "it_IT" << QStringList{"en", "it"} << "it";
    QTest::newRow("no catalogue at all") << "fr"
                                         << "de"
                                         << "it_IT" << QStringList() << "en";
    // The locale becomes pt before the lookup, so the pt_BR catalogue is not matched and en
    // results.
    QTest::newRow("system pt_BR, only a pt_BR catalogue") << none << none << "pt_BR" << QStringList{"pt_BR"} << "en";
}

void TestLanguageChoice::choose()
{
    QFETCH(QString, settings);
    QFETCH(QString, initial);
    QFETCH(QString, system);
    QFETCH(QStringList, available);
    QTEST(LanguageChoice::choose(settings, initial, system, available), "expected");
}

QTEST_MAIN(TestLanguageChoice)
#include "tst_languagechoice.moc"
