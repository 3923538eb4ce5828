#include "currencyutil.h"

#include <QtTest>

class TestCurrencyUtil : public QObject
{
    Q_OBJECT
private slots:
    void defaultCurrency();
    void currencyOfText_data();
    void currencyOfText();
    void parsePrice_data();
    void parsePrice();
    void comparePrices_data();
    void comparePrices();
    void normalizePrice_data();
    void normalizePrice();
    void formatPrice_data();
    void formatPrice();
};

void TestCurrencyUtil::defaultCurrency()
{
    QCOMPARE(CurrencyUtil::defaultCurrency(), QStringLiteral("EUR"));
    CurrencyUtil::setDefaultCurrency(QStringLiteral("CHF"));
    QCOMPARE(CurrencyUtil::defaultCurrency(), QStringLiteral("CHF"));
    CurrencyUtil::setDefaultCurrency(QString());
    QCOMPARE(CurrencyUtil::defaultCurrency(), QStringLiteral("EUR"));
}

void TestCurrencyUtil::currencyOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("currency");

    QTest::newRow("code any case") << "12 eur"
                                   << "EUR";
    QTest::newRow("code inside a word") << "15 euros"
                                        << "EUR";
    QTest::newRow("dollar notation") << "$ 5"
                                     << "USD";
    QTest::newRow("longer notation wins") << "CDN$ 4"
                                          << "CAD";
    QTest::newRow("australian dollar") << "A$ 4"
                                       << "AUD";
    QTest::newRow("yen word") << "YEN 300"
                              << "JPY";
    QTest::newRow("yen sign") << QString::fromUtf8("1500 ¥") << "JPY";
    QTest::newRow("francs") << "3 Francs"
                            << "FRF";
    QTest::newRow("euro sign") << QString::fromUtf8("12,50 €") << "EUR";
    QTest::newRow("pound sign") << QString::fromUtf8("£3") << "GBP";
    QTest::newRow("fullwidth yen sign") << QString::fromUtf8("300 ￥") << "JPY";
    QTest::newRow("marks") << "5 DM"
                           << "DEM";
    QTest::newRow("dinars of tunisia") << "3 DT"
                                       << "TND";
    QTest::newRow("dinars of algeria") << "2 DA"
                                       << "DZD";
    QTest::newRow("cfa") << "500 F CFA"
                         << "F CFA";
    QTest::newRow("none") << "12.5"
                          << "";
}

void TestCurrencyUtil::currencyOfText()
{
    QFETCH(QString, text);
    QFETCH(QString, currency);
    QCOMPARE(CurrencyUtil::currencyOfText(text), currency);
}

void TestCurrencyUtil::parsePrice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("currency");

    QTest::newRow("code after") << "12.50 EUR" << true << 12.5 << "EUR";
    QTest::newRow("lower-case code") << "7 usd" << true << 7.0 << "USD";
    QTest::newRow("notation before") << "$ 9.99" << true << 9.99 << "USD";
    QTest::newRow("francs") << "12 Francs" << true << 12.0 << "FRF";
    QTest::newRow("franc") << "1 franc" << true << 1.0 << "FRF";
    QTest::newRow("fr") << "30 Fr" << true << 30.0 << "FRF";
    QTest::newRow("canadian") << "CDN$ 4" << true << 4.0 << "CAD";
    QTest::newRow("canadian spaced") << "4 $ CA" << true << 4.0 << "CAD";
    QTest::newRow("yen word") << "YEN 300" << true << 300.0 << "JPY";
    QTest::newRow("grouped euros") << QString::fromUtf8("1 234,56 €") << true << 1234.56 << "EUR";
    QTest::newRow("no currency") << "12.5" << true << 12.5 << "";
    QTest::newRow("largest") << "9999999999 EUR" << true << 9999999999.0 << "EUR";
    QTest::newRow("too large") << "10000000000 EUR" << false << 10000000000.0 << "EUR";
    QTest::newRow("negative") << "-5 EUR" << false << -5.0 << "EUR";
    QTest::newRow("empty") << "" << false << 0.0 << "";
    QTest::newRow("words") << "n/a" << false << 0.0 << "";
}

void TestCurrencyUtil::parsePrice()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    QFETCH(QString, currency);
    double read = -1;
    QString code = QStringLiteral("unset");
    QCOMPARE(CurrencyUtil::parsePrice(text, &read, &code), valid);
    QCOMPARE(read, value);
    QCOMPARE(code, currency);
    QCOMPARE(CurrencyUtil::parsePrice(text, &read), valid);
}

void TestCurrencyUtil::comparePrices_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("dollars below euros") << "10 USD"
                                         << "10 EUR" << -1;
    QTest::newRow("pounds above euros") << "1 GBP"
                                        << "1 EUR" << 1;
    QTest::newRow("no currency is euro") << "2 EUR"
                                         << "2" << 0;
    QTest::newRow("notation and code") << QString::fromUtf8("12,50 €") << "12.5 EUR" << 0;
    QTest::newRow("francs at the fixed rate") << "6.55957 Francs"
                                              << "1 EUR" << 0;
    QTest::newRow("marks above francs") << "1 DM"
                                        << "3 Francs" << 1;
    QTest::newRow("yen") << "98.06 YEN"
                         << "1.2771 USD" << 0;
    // One euro in each of the other currencies with a fixed rate.
    QTest::newRow("australian dollars") << "1.2364 AUD"
                                        << "1 EUR" << 0;
    QTest::newRow("canadian dollars") << "1.3019 CAD"
                                      << "1 EUR" << 0;
    QTest::newRow("swiss francs") << "1.2100 CHF"
                                  << "1 EUR" << 0;
    QTest::newRow("new zealand dollars") << "1.6090 NZD"
                                         << "1 EUR" << 0;
    QTest::newRow("pounds") << "0.8332 GBP"
                            << "1 EUR" << 0;
    QTest::newRow("marks") << "1.95583 DEM"
                           << "1 EUR" << 0;
    QTest::newRow("no fixed rate") << "1 DKK"
                                   << "1 EUR" << 0;
    QTest::newRow("a cent apart") << "100000.01 EUR"
                                  << "100000.00 EUR" << 1;
    QTest::newRow("invalid first") << ""
                                   << "5 EUR" << -1;
    QTest::newRow("invalid second") << "5 EUR"
                                    << "abc" << 1;
    QTest::newRow("both invalid") << "abc"
                                  << "" << 0;
}

void TestCurrencyUtil::comparePrices()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    bool ok = false;
    QCOMPARE(CurrencyUtil::comparePrices(a, b, &ok), order);
    QVERIFY(ok);
    QCOMPARE(CurrencyUtil::comparePrices(b, a), -order);
}

void TestCurrencyUtil::normalizePrice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    QTest::newRow("euro sign") << QString::fromUtf8("12.50 €") << "12.50 EUR";
    QTest::newRow("no currency") << "7"
                                 << "7.00 ";
    QTest::newRow("francs") << "12 Francs"
                            << "12.00 FRF";
    QTest::newRow("grouped") << "1,234.5 USD"
                             << "1234.50 USD";
    QTest::newRow("large keeps its cent") << "100000.01 EUR"
                                          << "100000.01 EUR";
    QTest::newRow("larger keeps its cent") << "12345678.01 EUR"
                                           << "12345678.01 EUR";
    QTest::newRow("ten digits keep their cent") << "1234567890.01 EUR"
                                                << "1234567890.01 EUR";
    QTest::newRow("cut not rounded") << "2.675 EUR"
                                     << "2.67 EUR";
    QTest::newRow("not a price") << "abc"
                                 << "";
}

void TestCurrencyUtil::normalizePrice()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(CurrencyUtil::normalizePrice(text), stored);
    if (!stored.isEmpty())
        QCOMPARE(CurrencyUtil::normalizePrice(stored), stored);
}

void TestCurrencyUtil::formatPrice_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("yen first, no decimals") << 1500.0 << "JPY" << english << QString::fromUtf8("¥ 1,500");
    QTest::newRow("yen any case") << 1500.0 << "jpy" << english << QString::fromUtf8("¥ 1,500");
    QTest::newRow("euro after") << 12.5 << "EUR" << english << QString::fromUtf8("12.50 €");
    QTest::newRow("locale separators") << 1234.5 << "EUR" << german << QString::fromUtf8("1.234,50 €");
    QTest::newRow("unknown code") << 3.0 << "XYZ" << english << "3.00 XYZ";
    QTest::newRow("no currency") << 3.0 << "" << english << "3.00";
}

void TestCurrencyUtil::formatPrice()
{
    QFETCH(double, value);
    QFETCH(QString, currency);
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QCOMPARE(CurrencyUtil::formatPrice(value, currency, locale), shown);
}

QTEST_MAIN(TestCurrencyUtil)
#include "tst_currencyutil.moc"
