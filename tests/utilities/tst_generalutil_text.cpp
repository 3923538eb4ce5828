#include "generalutil.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class TestGeneralUtilText : public QObject
{
    Q_OBJECT
private slots:
    void toDouble_data();
    void toDouble();
    void toDoubleWithCommaDecimalPoint();
    void formatDecimal_data();
    void formatDecimal();
    void amountsSurviveFormatAndParse_data();
    void amountsSurviveFormatAndParse();
    void doubleEncodedTexts_data();
    void doubleEncodedTexts();
    void colorText_data();
    void colorText();
    void colorToText_data();
    void colorToText();
    void removeAccents_data();
    void removeAccents();
    void uniqueName_data();
    void uniqueName();
    void timeStampId();
    void replaceKeys_data();
    void replaceKeys();
    void isValidEmail_data();
    void isValidEmail();
    void shownPart_data();
    void shownPart();
};

// The expected value depends on the system decimal point; the comma rows run again
// in a child process with a French locale.
void TestGeneralUtilText::toDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("withDot");
    QTest::addColumn<double>("withComma");

    const double untouched = -42;
    QTest::newRow("space groups") << "1 234,56" << true << 1234.56 << 1234.56;
    QTest::newRow("comma groups") << "1,234.56" << true << 1234.56 << 1234.56;
    QTest::newRow("dot groups") << "1.234.567,89" << true << 1234567.89 << 1234567.89;
    QTest::newRow("apostrophe") << "1'234.5" << true << 1234.5 << 1234.5;
    QTest::newRow("negative") << "-1,5" << true << -1.5 << -1.5;
    QTest::newRow("exponent") << "1e3" << true << 1000.0 << 1000.0;
    QTest::newRow("integer") << "12" << true << 12.0 << 12.0;
    QTest::newRow("padded") << "  7,25 " << true << 7.25 << 7.25;
    QTest::newRow("commas twice") << "1,234,567" << false << untouched << untouched;
    QTest::newRow("dots twice") << "1.234.567" << false << untouched << untouched;
    QTest::newRow("letters") << "abc" << false << 0.0 << 0.0;
    QTest::newRow("empty") << "" << false << 0.0 << 0.0;
    QTest::newRow("three after dot") << "1.234" << true << 1.234 << 1234.0;
    QTest::newRow("three after comma") << "0,123" << true << 123.0 << 0.123;
}

void TestGeneralUtilText::toDouble()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, withDot);
    QFETCH(double, withComma);
    const bool comma = QLocale::system().decimalPoint() == QLatin1Char(',');
    if (qEnvironmentVariableIsSet("TARVISK_EXPECT_COMMA"))
        QVERIFY(comma);
    double value = -42;
    QCOMPARE(GeneralUtil::toDouble(text, &value), ok);
    QCOMPARE(value, comma ? withComma : withDot);
    QVERIFY(!GeneralUtil::toDouble(text, nullptr));
}

void TestGeneralUtilText::toDoubleWithCommaDecimalPoint()
{
    if (QLocale::system().decimalPoint() == QLatin1Char(','))
        QSKIP("already running with a comma decimal point");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
    env.insert(QStringLiteral("TARVISK_EXPECT_COMMA"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("toDouble")});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    QVERIFY2(!output.contains(QLatin1String("SKIP")), qPrintable(output));
}

void TestGeneralUtilText::formatDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("no decimals") << 1234.5 << 0 << english << "1,234";
    QTest::newRow("padded decimals") << 1234.5 << 3 << english << "1,234.500";
    QTest::newRow("cut not rounded") << 2.675 << 2 << english << "2.67";
    QTest::newRow("rounded at eleventh") << 0.999999999999 << 2 << english << "1.00";
    QTest::newRow("at most eleven") << 1.5 << 15 << english << "1.50000000000";
    QTest::newRow("negative zero decimals") << -0.5 << 0 << english << "-0";
    QTest::newRow("locale separators") << 1234.5 << 2 << german << "1.234,50";
    QTest::newRow("infinity") << qInf() << 2 << QLocale::c() << QLocale::c().toString(qInf(), 'f', 11);
}

void TestGeneralUtilText::formatDecimal()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(GeneralUtil::formatDecimal(value, decimals, locale), text);
}

// Large amounts must not lose a cent to the eleven-decimal cut.
void TestGeneralUtilText::amountsSurviveFormatAndParse_data()
{
    QTest::addColumn<QString>("text");
    for (const char *amount : {"0.29", "19.99", "100000.01", "1000000.01", "12345678.01", "9999999999.99"})
        QTest::newRow(amount) << QString::fromLatin1(amount);
}

void TestGeneralUtilText::amountsSurviveFormatAndParse()
{
    QFETCH(QString, text);
    double value = 0;
    QVERIFY(GeneralUtil::toDouble(text, &value));
    const QString written = GeneralUtil::formatDecimal(value, 2, QLocale::c());
    QCOMPARE(written, text);
    double again = 0;
    QVERIFY(GeneralUtil::toDouble(written, &again));
    QCOMPARE(again, value);
}

void TestGeneralUtilText::doubleEncodedTexts_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<bool>("doubleEncoded");
    QTest::addColumn<QString>("repaired");

    QTest::newRow("summer") << QString::fromUtf8("Ã©tÃ©") << true << QString::fromUtf8("été");
    QTest::newRow("umlaut") << QString::fromUtf8("BjÃ¶rk") << true << QString::fromUtf8("Björk");
    QTest::newRow("pound") << QString::fromUtf8("Â£5") << true << QString::fromUtf8("£5");
    // À is C3 80: Latin-1 gives a C1 control, Windows-1252 gives the euro sign.
    QTest::newRow("latin-1 control") << QString::fromUtf8("\xc3\x83\xc2\x80 bout") << true
                                     << QString::fromUtf8("À bout");
    QTest::newRow("cp1252 quote") << QString::fromUtf8("Lâ€™Ã©tÃ©") << true << QString::fromUtf8("L’été");
    // Not caught by the test (the euro sign is no Latin-1 character) but repaired all the same.
    QTest::newRow("cp1252 capital a grave") << QString::fromUtf8("Ã€ bout") << false << QString::fromUtf8("À bout");
    QTest::newRow("three-byte sequences") << QString::fromUtf8("Ã© æ—¥æœ¬") << true << QString::fromUtf8("é 日本");
    QTest::newRow("line breaks kept") << QString::fromUtf8("Ã©\tÃ©\n") << true << QString::fromUtf8("é\té\n");
    QTest::newRow("mixed with genuine") << QString::fromUtf8("Ã©t été ½") << true << QString::fromUtf8("ét été ½");
    QTest::newRow("genuine") << QString::fromUtf8("été") << false << QString::fromUtf8("été");
    QTest::newRow("capital a tilde then x") << QString::fromUtf8("Ãx") << false << QString::fromUtf8("Ãx");
    QTest::newRow("outside the bmp") << QString::fromUtf8("Ã© 😀") << true << QString::fromUtf8("é 😀");
    QTest::newRow("ascii") << "plain" << false << "plain";
}

void TestGeneralUtilText::doubleEncodedTexts()
{
    QFETCH(QString, received);
    QFETCH(bool, doubleEncoded);
    QFETCH(QString, repaired);
    QCOMPARE(GeneralUtil::looksDoubleEncoded(received), doubleEncoded);
    QCOMPARE(GeneralUtil::repairUtf8(received), repaired);
    QCOMPARE(GeneralUtil::repairUtf8(GeneralUtil::utf8AsLatin1(repaired)), repaired);
}

void TestGeneralUtilText::colorText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");

    QTest::newRow("hash upper") << "#FF0080" << QColor(255, 0, 128, 255);
    QTest::newRow("plain") << "ff0080" << QColor(255, 0, 128, 255);
    QTest::newRow("alpha") << "ff008080" << QColor(255, 0, 128, 128);
    QTest::newRow("seven digits") << "1234567" << QColor(0x12, 0x34, 0x56, 255);
    QTest::newRow("short") << "#12345" << QColor(255, 255, 255, 255);
    QTest::newRow("empty") << "" << QColor(255, 255, 255, 255);
    QTest::newRow("not hex") << "zz0000" << QColor(0, 0, 0, 255);
    QTest::newRow("signed pair") << "#5TIS-62075f7d" << QColor(0, 0, 0, 255);
}

void TestGeneralUtilText::colorText()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    const QColor read = GeneralUtil::colorFromString(text);
    QVERIFY(read.isValid());
    QCOMPARE(read.rgba(), color.rgba());
}

void TestGeneralUtilText::colorToText_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("withAlpha");
    QTest::addColumn<QString>("text");

    QTest::newRow("opaque") << QColor(255, 0, 128, 255) << true << "ff0080";
    QTest::newRow("translucent") << QColor(255, 0, 128, 128) << true << "ff008080";
    QTest::newRow("alpha not asked") << QColor(255, 0, 128, 128) << false << "ff0080";
    QTest::newRow("leading zeros") << QColor(1, 2, 3, 4) << true << "01020304";
    QTest::newRow("invalid") << QColor() << true << "";
}

void TestGeneralUtilText::colorToText()
{
    QFETCH(QColor, color);
    QFETCH(bool, withAlpha);
    QFETCH(QString, text);
    QCOMPARE(GeneralUtil::colorToString(color, withAlpha), text);
    if (color.isValid() && withAlpha)
        QCOMPARE(GeneralUtil::colorFromString(text).rgba(), color.rgba());
}

void TestGeneralUtilText::removeAccents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("cedilla and acute") << QString::fromUtf8("Ça Été") << "ca ete";
    QTest::newRow("tilde") << QString::fromUtf8("Ñandú") << "nandu";
    QTest::newRow("every row") << QString::fromUtf8("ÈÅÜÏÇÑØ") << "eauicno";
    QTest::newRow("outside the table") << QString::fromUtf8("Œuvre ÿß") << QString::fromUtf8("œuvre ÿß");
}

void TestGeneralUtilText::removeAccents()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(GeneralUtil::removeAccents(text), folded);
}

void TestGeneralUtilText::uniqueName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("name");

    QTest::newRow("taken twice") << QStringList{"a.png", "a0.png"} << "a"
                                 << "png"
                                 << "a1.png";
    QTest::newRow("free") << QStringList() << "a"
                          << ".png"
                          << "a.png";
    QTest::newRow("case matters") << QStringList{"A.png"} << "a"
                                  << "png"
                                  << "a.png";
    QTest::newRow("empty base") << QStringList{"0.png"} << ""
                                << "png"
                                << "1.png";
    QTest::newRow("no extension") << QStringList{"photo"} << "photo"
                                  << ""
                                  << "photo0";
}

void TestGeneralUtilText::uniqueName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, base);
    QFETCH(QString, extension);
    QFETCH(QString, name);
    QCOMPARE(GeneralUtil::uniqueName(existing, base, extension), name);
}

void TestGeneralUtilText::timeStampId()
{
    const QDateTime at(QDate(2012, 3, 4), QTime(5, 6, 7, 89));
    QCOMPARE(GeneralUtil::timeStampId(at), QStringLiteral("ya17th"));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-z]+$")).match(GeneralUtil::timeStampId()).hasMatch());
}

void TestGeneralUtilText::replaceKeys_data()
{
    QTest::addColumn<QVariantMap>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("two keys") << QVariantMap{{"%title%", "Dune"}, {"%year%", "1965"}} << "%title% (%year%)"
                              << "Dune (1965)";
    QTest::newRow("no match") << QVariantMap{{"x", "y"}} << "abc"
                              << "abc";
    QTest::newRow("empty map ends") << QVariantMap() << "abc"
                                    << "abc";
    QTest::newRow("empty key ends") << QVariantMap{{"", "-"}} << "ab"
                                    << "-a-b-";
}

void TestGeneralUtilText::replaceKeys()
{
    QFETCH(QVariantMap, keys);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QMap<QString, QString> map;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        map.insert(it.key(), it.value().toString());
    QCOMPARE(GeneralUtil::replaceKeys(map, text), result);
}

void TestGeneralUtilText::isValidEmail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("simple") << "jo.smith@example.org" << true;
    QTest::newRow("upper case") << "Jo@Example.ORG" << true;
    QTest::newRow("no at") << "example.org" << false;
    QTest::newRow("no domain dot") << "jo@localhost" << false;
    QTest::newRow("trailing digit") << "jo@example.o1" << false;
}

void TestGeneralUtilText::isValidEmail()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(GeneralUtil::isValidEmail(text), valid);
}

void TestGeneralUtilText::shownPart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("shown");
    const QString ellipsis(QChar(0x2026));
    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("short, whole") << "Dune" << 10 << "Dune";
    QTest::newRow("as long as the bound, whole") << "Dune" << 4 << "Dune";
    QTest::newRow("longer, cut with an ellipsis") << "Dune Messiah" << 4 << QString("Dune" + ellipsis);
    QTest::newRow("cut inside a pair, the pair left out")
        << QString("ab" + face + "cd") << 3 << QString("ab" + ellipsis);
    QTest::newRow("cut after a pair, the pair kept")
        << QString("ab" + face + "cd") << 4 << QString("ab" + face + ellipsis);
    QTest::newRow("no room at all") << "Dune" << 0 << ellipsis;
}

void TestGeneralUtilText::shownPart()
{
    QFETCH(QString, text);
    QFETCH(int, characters);
    QFETCH(QString, shown);
    QCOMPARE(GeneralUtil::shownPart(text, characters), shown);
}

QTEST_MAIN(TestGeneralUtilText)
#include "tst_generalutil_text.moc"
