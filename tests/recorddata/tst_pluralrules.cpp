/*
 * Looks up plural rules by language and country, then proves the bytes by letting a real
 * QTranslator use them. initTestCase() compiles one message whose forms are named after their
 * index and keeps the result in m_catalogue. For each language translatorPicksTheForm() puts the
 * looked-up bytes into a copy of it and compares the text returned for each count with a formula
 * written out by hand. QtTest runs initTestCase() first and skips the rest when it fails, so the
 * tests can rely on the catalogue.
 */
#include "pluralrules.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTranslator>
#include <QtEndian>
#include <QtTest>

#include <functional>

// The plural rules of each language: which row a language and country find, and whether the
// row's bytes make QTranslator pick the form its rules describe for every count.
class TestPluralRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lookup_data();
    void lookup();
    void notFound();
    void translatorPicksTheForm_data();
    void translatorPicksTheForm();

private:
    QTemporaryDir m_dir;
    QByteArray m_catalogue;
};

namespace
{
// The header of a compiled catalogue. initTestCase() checks for it, and withRules() copies these
// 16 bytes unchanged before it looks at the sections.
const uchar qmMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                           0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
// The cast matters where char is signed: the tag byte read from the catalogue is then negative and
// would never equal the int 0x88.
const char numerusRulesTag = char(0x88);

// The catalogue with its plural-rules section replaced by the rules (added when it has none).
QByteArray withRules(const QByteArray &catalogue, const QByteArray &rules)
{
    QByteArray result = catalogue.left(16);
    int at = 16;
    // A section is one tag byte, a big-endian length of four bytes and then that many bytes of
    // content, so a length of 10 moves on by 15. The condition makes sure that the five header
    // bytes are there before they are read.
    while (at + 5 <= catalogue.size()) {
        const char tag = catalogue.at(at);
        const quint32 length = qFromBigEndian<quint32>(catalogue.constData() + at + 1);
        if (tag != numerusRulesTag)
            result.append(catalogue.mid(at, 5 + int(length)));
        at += 5 + int(length);
    }
    uchar size[4];
    qToBigEndian<quint32>(quint32(rules.size()), size);
    // The explicit 4 is needed because the length holds zero bytes: two bytes of rules give 00 00
    // 00 02, and appending that as a C string would add nothing. Empty rules still get a section,
    // with length 0.
    result.append(numerusRulesTag).append(reinterpret_cast<const char *>(size), 4).append(rules);
    return result;
}
} // namespace

void TestPluralRules::initTestCase()
{
    // One plural message with six forms "f0" to "f5", compiled by the toolkit's own tool.
    const QString ts = m_dir.filePath(QStringLiteral("plural.ts"));
    QFile file(ts);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"ar\">\n"
               "<context><name>Counter</name><message numerus=\"yes\"><source>%n items</source><translation>"
               "<numerusform>f0</numerusform><numerusform>f1</numerusform><numerusform>f2</numerusform>"
               "<numerusform>f3</numerusform><numerusform>f4</numerusform><numerusform>f5</numerusform>"
               "</translation></message></context>\n</TS>\n");
    // The release tool reads the file from disk, so the text has to be flushed first.
    file.close();
    const QString qm = m_dir.filePath(QStringLiteral("plural.qm"));
    QVERIFY(TestSupport::releaseCatalogue(ts, qm));
    QFile compiled(qm);
    QVERIFY(compiled.open(QIODevice::ReadOnly));
    m_catalogue = compiled.readAll();
    QVERIFY(m_catalogue.startsWith(QByteArray(reinterpret_cast<const char *>(qmMagic), 16)));
}

void TestPluralRules::lookup_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("country");
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<QStringList>("forms");
    const QStringList two{"Singular", "Plural"};
    // The country changes the answer here. Brazil has the same bytes as French, for which the
    // translator test expects the singular at 0 and 1, while Portugal has others.
    QTest::newRow("Brazilian Portuguese")
        << int(QLocale::Portuguese) << int(QLocale::Brazil) << QByteArray("\x03\x01", 2) << two;
    QTest::newRow("Portuguese of Portugal")
        << int(QLocale::Portuguese) << int(QLocale::Portugal) << QByteArray("\x01\x01", 2) << two;
    QTest::newRow("Portuguese") << int(QLocale::Portuguese) << int(QLocale::AnyCountry) << QByteArray("\x01\x01", 2)
                                << two;
    // Found only by the second search, without country.
    QTest::newRow("French of France") << int(QLocale::French) << int(QLocale::France) << QByteArray("\x03\x01", 2)
                                      << two;
    QTest::newRow("Japanese") << int(QLocale::Japanese) << int(QLocale::AnyCountry) << QByteArray()
                              << QStringList{"Unique Form"};
    // The toolkit's names for the languages of old: Tagalog is Filipino, Moldavian Romanian.
    QTest::newRow("Filipino") << int(QLocale::Filipino) << int(QLocale::Philippines) << QByteArray("\x01\x01", 2)
                              << two;
    // The length is spelled out because the rules contain a zero byte; as a C string they would
    // end after four of the nine bytes.
    QTest::newRow("Romanian") << int(QLocale::Romanian) << int(QLocale::Moldova)
                              << QByteArray("\x01\x01\xff\x01\x00\xfe\x24\x01\x13", 9)
                              << QStringList{"Singular", "Plural Form for 2 to 19", "Plural"};
    QTest::newRow("Arabic") << int(QLocale::Arabic) << int(QLocale::AnyCountry)
                            << QByteArray("\x01\x00\xff\x01\x01\xff\x01\x02\xff\x24\x03\x0a\xff\x29\x00", 15)
                            << QStringList{"Nullar",          "Singular", "Dual",
                                           "Minority Plural", "Plural",   "Plural Form for 100, 200, ..."};
}

void TestPluralRules::lookup()
{
    QFETCH(int, language);
    QFETCH(int, country);
    QFETCH(QByteArray, rules);
    QFETCH(QStringList, forms);
    // The two outputs start filled to tell their treatment apart: the rules are replaced, the
    // names are added after "kept".
    QByteArray foundRules("stale");
    QStringList foundForms{"kept"};
    QVERIFY(lookupPluralRules(QLocale::Language(language), QLocale::Country(country), &foundRules, &foundForms));
    QCOMPARE(foundRules, rules);
    // Names are appended to what the list holds.
    QCOMPARE(foundForms, QStringList{"kept"} + forms);
    // Both outputs may be left out by a caller who just wants to know whether there is a row.
    QVERIFY(lookupPluralRules(QLocale::Language(language), QLocale::Country(country)));
}

void TestPluralRules::notFound()
{
    QByteArray rules("untouched");
    QStringList forms{"untouched"};
    for (QLocale::Language language : {QLocale::C, QLocale::Marshallese, QLocale::Ossetic, QLocale::Sardinian}) {
        QVERIFY2(!lookupPluralRules(language, QLocale::AnyCountry, &rules, &forms),
                 qPrintable(QLocale::languageToString(language)));
        // With a country the search falls back to the language alone, and that must fail too.
        // After both calls the outputs have to be as they were.
        QVERIFY(!lookupPluralRules(language, QLocale::France, &rules, &forms));
    }
    QCOMPARE(rules, QByteArray("untouched"));
    QCOMPARE(forms, QStringList{"untouched"});
}

using FormOf = std::function<int(int)>;
// Makes the function type storable in a QVariant, so that a test row can carry a formula as its
// value. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FormOf)

void TestPluralRules::translatorPicksTheForm_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<FormOf>("formOf");
    // Both bounds are included. The formulas below capture this helper by value because they are
    // called after this method has returned.
    const auto in = [](int v, int low, int high) { return v >= low && v <= high; };
    QTest::newRow("one form") << int(QLocale::Japanese) << FormOf([](int) { return 0; });
    QTest::newRow("n = 1") << int(QLocale::English) << FormOf([](int n) { return n == 1 ? 0 : 1; });
    QTest::newRow("n <= 1") << int(QLocale::French) << FormOf([](int n) { return n <= 1 ? 0 : 1; });
    // 1, 21 and 101 take form 0, 11 takes form 1, and 0 has the last form to itself.
    QTest::newRow("Latvian") << int(QLocale::Latvian) << FormOf([](int n) {
        return n % 10 == 1 && n % 100 != 11 ? 0 : n != 0 ? 1 : 2;
    });
    QTest::newRow("dual") << int(QLocale::Irish) << FormOf([](int n) { return n == 1 ? 0 : n == 2 ? 1 : 2; });
    // Czech looks at the last two digits, so 101 takes form 0 and 102 form 1. Slovak below
    // compares the whole number and puts both in form 2.
    QTest::newRow("Czech") << int(QLocale::Czech) << FormOf([in](int n) {
        return n % 100 == 1 ? 0 : in(n % 100, 2, 4) ? 1 : 2;
    });
    QTest::newRow("Slovak") << int(QLocale::Slovak) << FormOf([in](int n) { return n == 1 ? 0 : in(n, 2, 4) ? 1 : 2; });
    QTest::newRow("Macedonian") << int(QLocale::Macedonian) << FormOf([](int n) {
        return n % 10 == 1 ? 0 : n % 10 == 2 ? 1 : 2;
    });
    // 2 and 22 take form 1, but 12 falls in the excluded teens and takes form 2, as does 10.
    QTest::newRow("Lithuanian") << int(QLocale::Lithuanian) << FormOf([in](int n) {
        return n % 10 == 1 && n % 100 != 11 ? 0 : n % 10 == 2 && !in(n % 100, 10, 19) ? 1 : 2;
    });
    QTest::newRow("Russian") << int(QLocale::Russian) << FormOf([in](int n) {
        return n % 10 == 1 && n % 100 != 11 ? 0 : in(n % 10, 2, 4) && !in(n % 100, 10, 19) ? 1 : 2;
    });
    // Differs from Russian at counts such as 21: there it shares the form of 1, here it takes form
    // 2.
    QTest::newRow("Polish") << int(QLocale::Polish) << FormOf([in](int n) {
        return n == 1 ? 0 : in(n % 10, 2, 4) && !in(n % 100, 10, 19) ? 1 : 2;
    });
    // The test for exactly 1 comes first, since 101 also ends in 01 but belongs to form 1. 20 and
    // 100 take form 2.
    QTest::newRow("Romanian") << int(QLocale::Romanian) << FormOf([in](int n) {
        return n == 1 ? 0 : n == 0 || in(n % 100, 1, 19) ? 1 : 2;
    });
    QTest::newRow("Slovenian") << int(QLocale::Slovenian) << FormOf([in](int n) {
        return n % 100 == 1 ? 0 : n % 100 == 2 ? 1 : in(n % 100, 3, 4) ? 2 : 3;
    });
    QTest::newRow("Maltese") << int(QLocale::Maltese) << FormOf([in](int n) {
        return n == 1 ? 0 : n == 0 || in(n % 100, 1, 10) ? 1 : in(n % 100, 11, 19) ? 2 : 3;
    });
    QTest::newRow("Welsh") << int(QLocale::Welsh) << FormOf([in](int n) {
        return n == 0 ? 0 : n == 1 ? 1 : in(n, 2, 5) ? 2 : n == 6 ? 3 : 4;
    });
    // The order of the tests matters: 0, 1 and 2 are taken out before the remainders are looked
    // at. 103 then takes form 3, 102 form 4 and 100 form 5.
    QTest::newRow("Arabic") << int(QLocale::Arabic) << FormOf([in](int n) {
        return n == 0 ? 0 : n == 1 ? 1 : n == 2 ? 2 : in(n % 100, 3, 10) ? 3 : n % 100 != 0 ? 4 : 5;
    });
}

void TestPluralRules::translatorPicksTheForm()
{
    QFETCH(int, language);
    QFETCH(FormOf, formOf);
    QByteArray rules;
    QStringList forms;
    QVERIFY(lookupPluralRules(QLocale::Language(language), QLocale::AnyCountry, &rules, &forms));
    // QTranslator does not copy the data it is given, so these bytes must outlive it. Declared
    // before the translator, they are destroyed after it.
    const QByteArray catalogue = withRules(m_catalogue, rules);
    QTranslator translator;
    QVERIFY(translator.load(reinterpret_cast<const uchar *>(catalogue.constData()), catalogue.size()));
    // Going to 200 covers the teens after 100 and two full hundreds, where rules on the last two
    // digits part from rules on the whole number.
    for (int n = 0; n <= 200; ++n) {
        const int form = formOf(n);
        // The language must name at least as many forms as its formula uses, or a form would have
        // no label.
        QVERIFY2(form < forms.size(), qPrintable(QString::number(n)));
        QCOMPARE(translator.translate("Counter", "%n items", nullptr, n), QStringLiteral("f%1").arg(form));
    }
}

QTEST_MAIN(TestPluralRules)
#include "tst_pluralrules.moc"
