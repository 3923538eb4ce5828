#include "collationkeys.h"

#include <QCollator>
#include <QtTest>

#include <cstring>

namespace
{

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Texts whose order tells collations apart: accents, case, punctuation, digits, ligatures,
// scripts other than Latin, a character outside the BMP beside the last BMP ones, and texts
// long enough to need a block of their own.
QStringList trickyTexts()
{
    const QString longText(200000, QLatin1Char('m'));
    return {"a",
            "A",
            "b",
            "é",
            "e",
            "É",
            "ete",
            "été",
            "être",
            "ä",
            "ae",
            "z",
            "ö",
            "oe",
            "œuvre",
            "ﬁn",
            "fin",
            "Straße",
            "strasse",
            "-a",
            " a",
            "'a",
            "a.b",
            "10",
            "9",
            "1 000",
            "Ωmega",
            "ωmega",
            "Алфавит",
            "日本",
            "中文",
            QString::fromUcs4(U"\U0001F600"),
            QString::fromUcs4(U"a\U0001D11E"),
            QString(QChar(0xFFFD)),
            QString(QChar(0xE000)),
            "i",
            "ı",
            "İ",
            longText,
            longText + "a",
            longText + "b"};
}

} // namespace

// The collation keys of the view model's sort.
class TestCollationKeys : public QObject
{
    Q_OBJECT
private slots:
    void orderIsTheCollatorsIgnoringCase_data();
    void orderIsTheCollatorsIgnoringCase();
    void prefixesAndBytesAgreeWithTheOrder_data();
    void prefixesAndBytesAgreeWithTheOrder();
    void eachTextKeyedOnce();
};

void TestCollationKeys::orderIsTheCollatorsIgnoringCase_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("collator"); // the locale whose QCollator gives the order
    // C sorts by the root collation, which English keeps as it stands: accents with their
    // letters, not the code points' order of QCollator's C.
    QTest::newRow("C") << "C"
                       << "en";
    QTest::newRow("French") << "fr_FR"
                            << "fr_FR";
    QTest::newRow("German") << "de_DE"
                            << "de_DE";
    QTest::newRow("Swedish") << "sv_SE"
                             << "sv_SE";
    QTest::newRow("Turkish") << "tr_TR"
                             << "tr_TR";
}

void TestCollationKeys::orderIsTheCollatorsIgnoringCase()
{
    QFETCH(QString, locale);
    QFETCH(QString, collator);
    const QStringList texts = trickyTexts();
    CollationKeys keys{QLocale(locale)};
    const QCollator order{QLocale(collator)};
    QVector<int> ids;
    for (const QString &text : texts)
        ids << keys.idOf(text);
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = 0; j < texts.size(); ++j) {
            const int expected = sign(order.compare(texts.at(i).toLower(), texts.at(j).toLower()));
            QVERIFY2(
                sign(keys.compare(ids.at(i), ids.at(j))) == expected,
                qPrintable(
                    QString("%1 / %2: expected %3").arg(texts.at(i).left(12), texts.at(j).left(12)).arg(expected)));
        }
    }
}

void TestCollationKeys::prefixesAndBytesAgreeWithTheOrder_data()
{
    orderIsTheCollatorsIgnoringCase_data();
}

// A sort decides by the keys' first bytes where they differ and by the bytes themselves
// elsewhere: both must give the order compare() gives.
void TestCollationKeys::prefixesAndBytesAgreeWithTheOrder()
{
    QFETCH(QString, locale);
    QStringList texts = trickyTexts();
    // Keys that share their first eight bytes, and texts ending in zeros, which the C keys hold.
    texts += QStringList{"The lord of the rings",
                         "The lord of the flies",
                         "The lord",
                         "abcdefgh",
                         "abcdefg",
                         QStringLiteral("a") + QChar(0),
                         QStringLiteral("a") + QChar(0) + QChar(0)};
    CollationKeys keys{QLocale(locale)};
    QVector<int> ids;
    for (const QString &text : qAsConst(texts))
        ids << keys.idOf(text);
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = 0; j < texts.size(); ++j) {
            const int expected = sign(keys.compare(ids.at(i), ids.at(j)));
            const QString pair = QString("%1 / %2").arg(texts.at(i).left(12), texts.at(j).left(12));
            const quint64 p = keys.prefix(ids.at(i));
            const quint64 q = keys.prefix(ids.at(j));
            if (p != q)
                QVERIFY2((p < q ? -1 : 1) == expected, qPrintable(pair));
            quint32 m = 0;
            quint32 n = 0;
            const char *a = keys.keyAt(ids.at(i), &m);
            const char *b = keys.keyAt(ids.at(j), &n);
            int bytes = sign(std::memcmp(a, b, qMin(m, n)));
            if (bytes == 0)
                bytes = m < n ? -1 : (m > n ? 1 : 0);
            QVERIFY2(bytes == expected, qPrintable(pair));
        }
    }
}

void TestCollationKeys::eachTextKeyedOnce()
{
    CollationKeys keys{QLocale("fr_FR")};
    QCOMPARE(keys.idOf(QString()), -1);
    QCOMPARE(keys.idOf(""), -1);
    QCOMPARE(keys.count(), 0);
    // Enough texts to grow the table several times; each asked again finds its own id.
    QVector<int> ids;
    for (int i = 0; i < 5000; ++i)
        ids << keys.idOf(QString("title %1").arg(i));
    for (int i = 0; i < 5000; ++i)
        QCOMPARE(keys.idOf(QString("title %1").arg(i)), ids.at(i));
    QCOMPARE(keys.count(), 5000);
    // A text in another case is another text with an equal key.
    const int upper = keys.idOf("TITLE 7");
    QVERIFY(upper != ids.at(7));
    QCOMPARE(keys.compare(upper, ids.at(7)), 0);
    QCOMPARE(keys.count(), 5001);
}

QTEST_GUILESS_MAIN(TestCollationKeys)
#include "tst_collationkeys.moc"
