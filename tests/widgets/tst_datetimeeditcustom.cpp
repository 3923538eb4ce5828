#include "dateformatutil.h"
#include "datetimeeditcustom.h"
#include "guilocalizedsring.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

class TestDateTimeEditCustom : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parseDate_data();
    void parseDate();
    void localeShortFormats_data();
    void localeShortFormats();
    void programFormatHasFourDigitYears_data();
    void programFormatHasFourDigitYears();
    void fourDigitYears_data();
    void fourDigitYears();
    void shownDatesReadBack_data();
    void shownDatesReadBack();
    void setDateSignals_data();
    void setDateSignals();
    void unparsableTypingStays();
    void validator_data();
    void validator();
    void editableDateFormat_data();
    void editableDateFormat();
    void placeholder_data();
    void placeholder();
    void formatChain();
};

void TestDateTimeEditCustom::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    DateTimeEditCustom::setDefaultDateFormat(QStringLiteral("dd/MM/yyyy"));
    GuiLocalizedSring::guiLanguage.clear();
}

void TestDateTimeEditCustom::cleanup()
{
    DateTimeEditCustom::setDefaultDateFormat(QString());
    QLocale::setDefault(QLocale::c());
    GuiLocalizedSring::guiLanguage.clear();
}

void TestDateTimeEditCustom::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("expected");

    const QDate christmas(2010, 12, 25);
    QTest::newRow("day first") << "25/12/2010"
                               << "dd/MM/yyyy" << christmas;
    QTest::newRow("month first") << "12/25/2010"
                                 << "MM/dd/yyyy" << christmas;
    QTest::newRow("year first") << "2010/12/25"
                                << "yyyy/MM/dd" << christmas;
    QTest::newRow("empty parts dropped") << "25//12/2010/"
                                         << "dd/MM/yyyy" << christmas;
    QTest::newRow("no day means the 1st") << "12/2010"
                                          << "MM/yyyy" << QDate(2010, 12, 1);
    QTest::newRow("year format reads a year") << "2010"
                                              << "yyyy" << QDate(2010, 1, 1);
    QTest::newRow("year 0 is no date") << "0"
                                       << "yyyy" << QDate();
    QTest::newRow("bare year under a day format") << "2010"
                                                  << "dd/MM/yyyy" << QDate();
    QTest::newRow("negative number is a year") << "-44"
                                               << "dd/MM/yyyy" << QDate(-44, 1, 1);
    QTest::newRow("dots under slashes") << "25.12.2010"
                                        << "dd/MM/yyyy" << QDate();
    QTest::newRow("no 31 February") << "31/02/2010"
                                    << "dd/MM/yyyy" << QDate();
    QTest::newRow("letters") << "aa/12/2010"
                             << "dd/MM/yyyy" << QDate();
    QTest::newRow("two-digit year stays below 100") << "05/06/10"
                                                    << "dd/MM/yy" << QDate(10, 6, 5);
    QTest::newRow("empty format uses the program's") << "25/12/2010"
                                                     << "" << christmas;
    QTest::newRow("empty format reads a bare year") << "1999"
                                                    << "" << QDate(1999, 1, 1);
    QTest::newRow("long names read in the program's format") << "25/12/2010"
                                                             << "dddd d MMMM yyyy" << christmas;
    QTest::newRow("dots") << "25.12.2010"
                          << "dd.MM.yyyy" << christmas;
    QTest::newRow("dashes") << "2010-12-25"
                            << "yyyy-MM-dd" << christmas;
    QTest::newRow("spaces") << "25 12 2010"
                            << "dd MM yyyy" << christmas;
    QTest::newRow("dotted month and year") << "12.2010"
                                           << "MM.yyyy" << QDate(2010, 12, 1);
    QTest::newRow("negative year under dashes") << "-44"
                                                << "yyyy-MM-dd" << QDate(-44, 1, 1);
    QTest::newRow("slashes under dots") << "25/12/2010"
                                        << "dd.MM.yyyy" << QDate();
    QTest::newRow("empty text") << ""
                                << "dd/MM/yyyy" << QDate();
}

void TestDateTimeEditCustom::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QTEST(DateTimeEditCustom::parseDate(text, format), "expected");
}

void TestDateTimeEditCustom::localeShortFormats_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");

    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "25.12.2010";
    QTest::newRow("sv_SE") << QLocale(QLocale::Swedish, QLocale::Sweden) << "2010-12-25";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/25/2010";
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "25/12/2010";
    QTest::newRow("C, with a month name") << QLocale::c() << "25 12 2010";
}

// With no program-wide format, the locale's short format is shown, read back and typed.
void TestDateTimeEditCustom::localeShortFormats()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QLocale::setDefault(locale);
    DateTimeEditCustom::setDefaultDateFormat(QString());
    const QDate christmas(2010, 12, 25);

    DateTimeEditCustom edit;
    edit.setDate(christmas, true);
    QCOMPARE(edit.lineEdit()->text(), shown);
    QCOMPARE(edit.textDate(), christmas);
    QCOMPARE(DateTimeEditCustom::parseDate(shown, QString()), christmas);

    edit.lineEdit()->clear();
    QTest::keyClicks(edit.lineEdit(), shown);
    QCOMPARE(edit.lineEdit()->text(), shown);
    QCOMPARE(edit.textDate(), christmas);
}

void TestDateTimeEditCustom::programFormatHasFourDigitYears_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");

    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "M/d/yyyy"
                           << "3/4/1862";
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "dd/MM/yyyy"
                           << "04/03/1862";
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "dd/MM/yyyy"
                           << "04/03/1862";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "dd.MM.yyyy"
                           << "04.03.1862";
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << "yyyy/MM/dd"
                           << "1862/03/04";
}

// Without a format of the user's, dates are written in the locale's short format, whose
// two-digit year would show 1862 as 62.
void TestDateTimeEditCustom::programFormatHasFourDigitYears()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QLocale::setDefault(locale);
    DateTimeEditCustom::setDefaultDateFormat(QString());
    QCOMPARE(DateTimeEditCustom::dateFormat(), format);
    // The settings offer it under the same name.
    QCOMPARE(DateTimeEditCustom::localeDateFormat(), format);
    QCOMPARE(QLocale().toString(QDate(1862, 3, 4), DateTimeEditCustom::dateFormat()), shown);
    // A format the user chose is the user's.
    DateTimeEditCustom::setDefaultDateFormat(QStringLiteral("dd/MM/yy"));
    QCOMPARE(DateTimeEditCustom::dateFormat(), QStringLiteral("dd/MM/yy"));
}

void TestDateTimeEditCustom::fourDigitYears_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two digits") << "d.M.yy"
                                << "d.M.yyyy";
    QTest::newRow("four digits kept") << "yyyy/MM/dd"
                                      << "yyyy/MM/dd";
    QTest::newRow("with a time") << "M/d/yy h:mm AP"
                                 << "M/d/yyyy h:mm AP";
    QTest::newRow("quoted text kept") << "d 'yy' yy"
                                      << "d 'yy' yyyy";
    QTest::newRow("an escaped quote") << "d''yy"
                                      << "d''yyyy";
}

void TestDateTimeEditCustom::fourDigitYears()
{
    QFETCH(QString, format);
    QTEST(DateFormatUtil::withFourDigitYears(format), "expected");
}

void TestDateTimeEditCustom::shownDatesReadBack_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("date");

    const QStringList formats{"dd/MM/yyyy", "yyyy/MM/dd", "MM/dd/yyyy", "d.M.yy", "yyyy-MM-dd", "dd MM yyyy"};
    const QList<QDate> dates{QDate(1901, 3, 4), QDate(2040, 7, 8), QDate(7999, 12, 31), QDate(-44, 1, 1)};
    for (const QString &format : formats)
        for (const QDate &date : dates)
            QTest::addRow("%s %s", qPrintable(format), qPrintable(QString::number(date.toJulianDay())))
                << format << date;
}

void TestDateTimeEditCustom::shownDatesReadBack()
{
    QFETCH(QString, format);
    QFETCH(QDate, date);
    DateTimeEditCustom edit;
    edit.setDateFormat(format);
    edit.setDate(date, true);
    QCOMPARE(edit.textDate(), date);
    if (date.year() < 1)
        QCOMPARE(edit.lineEdit()->text(), QString::number(date.year()));
}

void TestDateTimeEditCustom::setDateSignals_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("emitted");

    QTest::newRow("silent set") << "dd/MM/yyyy" << QDate(2010, 12, 25) << true << 0;
    QTest::newRow("silent set without days") << "MM/yyyy" << QDate(2010, 12, 25) << true << 0;
    QTest::newRow("silent set of a year before the era") << "dd/MM/yyyy" << QDate(-44, 3, 15) << true << 0;
    QTest::newRow("silent null") << "dd/MM/yyyy" << QDate() << true << 0;
    QTest::newRow("set") << "dd/MM/yyyy" << QDate(2010, 12, 25) << false << 1;
    QTest::newRow("set without days") << "MM/yyyy" << QDate(2010, 12, 25) << false << 1;
}

// A silent set (loading a record) reports nothing; a plain one reports the date given, never
// the date read back from the text.
void TestDateTimeEditCustom::setDateSignals()
{
    QFETCH(QString, format);
    QFETCH(QDate, date);
    QFETCH(bool, silent);
    QFETCH(int, emitted);

    DateTimeEditCustom edit;
    edit.setDateFormat(format);
    edit.lineEdit()->setText(QStringLiteral("01/01/2000"));
    QSignalSpy spy(&edit, &DateTimeEditCustom::dateChanged);
    edit.setDate(date, silent);
    QCOMPARE(spy.count(), emitted);
    if (emitted)
        QCOMPARE(spy.at(0).at(0).toDate(), date);
}

void TestDateTimeEditCustom::unparsableTypingStays()
{
    DateTimeEditCustom edit;
    edit.setDate(QDate(2010, 12, 25), true);
    edit.lineEdit()->clear();
    QSignalSpy spy(&edit, &DateTimeEditCustom::dateChanged);
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("31/02/2010"));
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("31/02/2010"));
    QVERIFY(edit.textDate().isNull());
    // Every keystroke reports what the text reads as: never another date.
    QCOMPARE(spy.count(), 10);
    for (const QList<QVariant> &arguments : qAsConst(spy))
        QVERIFY(arguments.at(0).toDate().isNull());
}

void TestDateTimeEditCustom::validator_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("minus first") << "dd/MM/yyyy"
                                 << "-44"
                                 << "-44";
    QTest::newRow("minus later refused") << "dd/MM/yyyy"
                                         << "12-05"
                                         << "1205";
    QTest::newRow("letters refused") << "dd/MM/yyyy"
                                     << "1a2/b"
                                     << "12/";
    QTest::newRow("low line refused first") << "dd/MM/yyyy"
                                            << "_1"
                                            << "1";
    QTest::newRow("dots and spaces") << "dd/MM/yyyy"
                                     << "1. 2"
                                     << "1. 2";
    QTest::newRow("dashes of the format") << "yyyy-MM-dd"
                                          << "2010-12-25"
                                          << "2010-12-25";
    QTest::newRow("commas of the format") << "dd,MM,yyyy"
                                          << "25,12,2010"
                                          << "25,12,2010";
}

void TestDateTimeEditCustom::validator()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    DateTimeEditCustom edit;
    edit.setDateFormat(format);
    QTest::keyClicks(edit.lineEdit(), typed);
    QTEST(edit.lineEdit()->text(), "kept");
}

void TestDateTimeEditCustom::editableDateFormat_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("long names take the program's") << "dd.MM.yyyy"
                                                   << "dddd d MMMM yyyy"
                                                   << "dd.MM.yyyy";
    QTest::newRow("both long") << "d MMMM yyyy"
                               << "dddd d MMMM yyyy"
                               << "dd/MM/yyyy";
    QTest::newRow("two-digit year") << "dd/MM/yyyy"
                                    << "d/M/yy"
                                    << "d/M/yyyy";
    QTest::newRow("dots unchanged") << "dd/MM/yyyy"
                                    << "dd.MM.yyyy"
                                    << "dd.MM.yyyy";
    QTest::newRow("short month name as a number") << "dd/MM/yyyy"
                                                  << "d MMM yyyy"
                                                  << "d MM yyyy";
}

void TestDateTimeEditCustom::editableDateFormat()
{
    QFETCH(QString, program);
    QFETCH(QString, format);
    DateTimeEditCustom::setDefaultDateFormat(program);
    QTEST(DateTimeEditCustom::editableDateFormat(format), "expected");
}

void TestDateTimeEditCustom::placeholder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("english") << "en"
                             << "MM/dd/yyyy"
                             << "MM/DD/YYYY";
    QTest::newRow("french") << "fr"
                            << "MM/dd/yyyy"
                            << "MM/JJ/AAAA";
    QTest::newRow("french day first") << "fr"
                                      << "dd/MM/yyyy"
                                      << "JJ/MM/AAAA";
    QTest::newRow("german") << "de"
                            << "dd.MM.yyyy"
                            << "DD.MM.YYYY";
}

void TestDateTimeEditCustom::placeholder()
{
    QFETCH(QString, language);
    QFETCH(QString, format);
    GuiLocalizedSring::guiLanguage = language;
    QTEST(DateTimeEditCustom::formatPlaceholder(format), "expected");
}

// Own format, then the program's, then the locale's.
void TestDateTimeEditCustom::formatChain()
{
    DateTimeEditCustom edit;
    QCOMPARE(edit.effectiveDateFormat(), QStringLiteral("dd/MM/yyyy"));
    edit.setDateFormat(QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(edit.effectiveDateFormat(), QStringLiteral("yyyy/MM/dd"));
    edit.setDateFormat(QString());
    DateTimeEditCustom::setDefaultDateFormat(QString());
    QCOMPARE(DateTimeEditCustom::dateFormat(), QLocale().dateFormat(QLocale::ShortFormat));
    QCOMPARE(edit.effectiveDateFormat(), DateTimeEditCustom::localeDateFormat());
    QCOMPARE(DateTimeEditCustom::availableDateFormats(), QStringList({"dd/MM/yyyy", "yyyy/MM/dd", "MM/dd/yyyy"}));
}

QTEST_MAIN(TestDateTimeEditCustom)
#include "tst_datetimeeditcustom.moc"
