#include "bwlocalization.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

// How languages are named and flagged in the language lists.
class TestBwLocalization : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void languageName_data();
    void languageName();
    void flags_data();
    void flags();

private:
    QTemporaryDir m_catalogues;
};

void TestBwLocalization::initTestCase()
{
    // The French catalogue names French ("fr_language"), as the program's catalogues do.
    QVERIFY(TestSupport::releaseCatalogue(TestSupport::dataPath(QStringLiteral("localization/tarvisk_fr.ts")),
                                          m_catalogues.filePath(QStringLiteral("tarvisk_fr.qm"))));
    BwLocalization::setAvailableLanguages({"fr"});
    QVERIFY(BwLocalization::loadTranslators({m_catalogues.path()}, {"tarvisk"}));
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
}

void TestBwLocalization::languageName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("name");
    QTest::newRow("named by the catalogue") << "fr"
                                            << "fr"
                                            << "Français";
    QTest::newRow("upper-case code") << "FR"
                                     << "fr"
                                     << "Français";
    QTest::newRow("in the interface language") << "fr"
                                               << ""
                                               << "Français";
    QTest::newRow("no catalogue entry") << "de"
                                        << "de"
                                        << "Deutsch";
    QTest::newRow("another display language") << "fr"
                                              << "de"
                                              << "français";
    QTest::newRow("not a language") << "zz"
                                    << "zz"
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
    QCOMPARE(BwLocalization::languageName(code, display), name);
}

void TestBwLocalization::flags_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("flag");
    QTest::newRow("own country") << "fr_FR"
                                 << ":/flags/fr.png";
    QTest::newRow("language alone") << "de"
                                    << ":/flags/de.png";
    QTest::newRow("English") << "en"
                             << ":/flags/us.png";
    QTest::newRow("country without a flag, language with one") << "pt_BR"
                                                               << ":/flags/pt.png";
    QTest::newRow("no flag at all") << "nl_NL"
                                    << "";
}

void TestBwLocalization::flags()
{
    QFETCH(QString, locale);
    QFETCH(QString, flag);
    const QImage image = BwLocalization::flagImage(QLocale(locale));
    if (!flag.isEmpty()) {
        QCOMPARE(image, QImage(flag));
        QCOMPARE(BwLocalization::flagPixmap(QLocale(locale)).size(), QSize(20, 20));
        return;
    }
    // The badge: 32 pixels, transparent corners, a light middle.
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QVERIFY(image.pixelColor(16, 3).alpha() > 100);
}

QTEST_MAIN(TestBwLocalization)
#include "tst_bwlocalization.moc"
