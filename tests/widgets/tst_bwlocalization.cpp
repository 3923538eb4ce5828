#include "bwlocalization.h"
#include "guilocalizedsring.h"

#include <QTranslator>
#include <QtTest>

namespace
{

// A catalogue that names one language, as the program's catalogues do.
class NamesCatalogue : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "BwLocalizationCountries") == 0 && qstrcmp(source, "fr_language") == 0)
            return QStringLiteral("Français");
        return QString();
    }
};

} // namespace

// How languages are named and flagged in the language lists.
class TestBwLocalization : public QObject
{
    Q_OBJECT
private slots:
    void languageName_data();
    void languageName();
    void flags_data();
    void flags();
};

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
                                        << "German";
    QTest::newRow("another display language") << "fr"
                                              << "de"
                                              << "French";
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
    GuiLocalizedSring::guiLanguage = QStringLiteral("fr");
    NamesCatalogue catalogue;
    QCoreApplication::installTranslator(&catalogue);
    const QString result = BwLocalization::languageName(code, display);
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(result, name);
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
