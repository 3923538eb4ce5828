#include "bwlocalization.h"
#include "bwlocalizationwidgets.h"
#include "localizationfixture.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

// Language combos and flags: names in each language's own words, flags or badges, the
// selection kept across a refill, and no change signal from the fill itself.
class TestLanguageCombo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fill();
    void keepsSelection_data();
    void keepsSelection();
    void flags_data();
    void flags();
    void badge();

private:
    LocalizationFixture m_fixture;
};

void TestLanguageCombo::initTestCase()
{
    QVERIFY(m_fixture.load());
}

void TestLanguageCombo::fill()
{
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("en")));
    QComboBox combo;
    QSignalSpy changes(&combo, qOverload<int>(&QComboBox::currentIndexChanged));
    BwLocalizationWidgets::fillLanguageCombo(&combo, {"fr", "pt", "ja"});
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QStringLiteral("Français"));
    QCOMPARE(combo.itemText(1), QStringLiteral("Português"));
    // Japanese has no catalogue: the toolkit's name, in Japanese.
    QCOMPARE(combo.itemText(2), QStringLiteral("日本語"));
    QCOMPARE(combo.itemData(1).toString(), QStringLiteral("pt"));
    QVERIFY(!combo.itemIcon(0).isNull());
    QVERIFY(!combo.itemIcon(2).isNull());
    // The interface language is not listed: nothing is current.
    QCOMPARE(combo.currentIndex(), -1);
    QVERIFY(changes.isEmpty());

    BwLocalization::setAvailableLanguages({"en", "fr", "pt"});
    BwLocalizationWidgets::fillLanguageCombo(&combo);
    QCOMPARE(combo.currentData().toString(), QStringLiteral("en"));
    // The fixture's English catalogue does not name English: the toolkit's own name.
    QCOMPARE(combo.itemText(0), QLocale(QStringLiteral("en")).nativeLanguageName());
    QVERIFY(changes.isEmpty());
}

void TestLanguageCombo::keepsSelection_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("refill");
    QTest::addColumn<QString>("current");
    QTest::newRow("the selected code") << "pt" << QStringList{"ja", "pt", "fr"} << "pt";
    QTest::newRow("nothing selected: the interface language") << "" << QStringList{"ja", "fr"} << "fr";
    QTest::newRow("selected code gone: none") << "pt" << QStringList{"ja", "fr"} << "";
}

void TestLanguageCombo::keepsSelection()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, refill);
    QFETCH(QString, current);
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
    QComboBox combo;
    BwLocalizationWidgets::fillLanguageCombo(&combo, {"pt", "ja"});
    combo.setCurrentIndex(combo.findData(selected));
    QSignalSpy changes(&combo, qOverload<int>(&QComboBox::currentIndexChanged));
    BwLocalizationWidgets::fillLanguageCombo(&combo, refill);
    QCOMPARE(combo.currentData().toString(), current);
    QCOMPARE(combo.currentIndex() < 0, current.isEmpty());
    QVERIFY(changes.isEmpty());
    QVERIFY(!combo.signalsBlocked());
}

void TestLanguageCombo::flags_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("flag");
    QTest::newRow("the locale's country") << "fr"
                                          << ":/flags/fr.png";
    QTest::newRow("British English") << "en_GB"
                                     << ":/flags/gb.png";
    // No Brazilian flag: the first country of Portuguese that has one.
    QTest::newRow("another country of the language") << "pt_BR"
                                                     << ":/flags/pt.png";
}

void TestLanguageCombo::flags()
{
    QFETCH(QString, locale);
    QFETCH(QString, flag);
    const QImage expected(flag);
    QVERIFY2(!expected.isNull(), qPrintable(flag));
    const QImage image = BwLocalization::flagImage(QLocale(locale));
    QCOMPARE(image.size(), QSize(20, 20));
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

void TestLanguageCombo::badge()
{
    // Dutch has no flag in any of its countries: a badge with the country's code.
    const QImage belgian = BwLocalization::flagImage(QLocale(QStringLiteral("nl_BE")));
    const QImage dutch = BwLocalization::flagImage(QLocale(QStringLiteral("nl_NL")));
    const QImage none = BwLocalization::flagImage(QLocale::c());
    QCOMPARE(belgian.size(), QSize(32, 32));
    QCOMPARE(none.size(), QSize(32, 32));
    QCOMPARE(qAlpha(belgian.pixel(0, 0)), 0);
    QVERIFY(qAlpha(belgian.pixel(16, 16)) > 0);
    QVERIFY(belgian != dutch);
    QVERIFY(belgian != none);
}

QTEST_MAIN(TestLanguageCombo)
#include "tst_languagecombo.moc"
