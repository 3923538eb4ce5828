#include "catalogmessage.h"
#include "similaritymatcher.h"
#include "translationcatalog.h"

#include <QtTest>

// The similar-text score on its known values and edge cases, and the search for translation
// candidates in a catalogue: threshold, filtering, order, capacity and duplicates.
class TestSimilarityMatcher : public QObject
{
    Q_OBJECT
private slots:
    void score_data();
    void score();
    void candidates_data();
    void candidates();
};

namespace
{

struct Entry {
    const char *context;
    const char *source;
    const char *translation;
    CatalogMessage::Type type;
};

} // namespace

Q_DECLARE_METATYPE(QList<Entry>)

void TestSimilarityMatcher::score_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    QTest::newRow("accelerator and colon") << QStringLiteral("Translation") << QByteArray("&Translation:") << 592;
    QTest::newRow("parentheses") << QStringLiteral("(New Phrase)") << QByteArray("&New Phrase") << 640;
    QTest::newRow("different words") << QStringLiteral("Source") << QByteArray("Target") << 78;
    QTest::newRow("one longer") << QStringLiteral("abc") << QByteArray("abcd") << 585;
    QTest::newRow("empty against text") << QString() << QByteArray("abc") << 102;
    QTest::newRow("both empty") << QString() << QByteArray() << 1024;
    QTest::newRow("case ignored") << QStringLiteral("Close") << QByteArray("close") << 1024;
    QTest::newRow("letter and digit alike") << QStringLiteral("A") << QByteArray("0") << 1024;
    QTest::newRow("high byte as the byte 0x80 lower") << QStringLiteral("cafi") << QByteArray("caf\xe9") << 1024;
    QTest::newRow("beyond latin-1 as a question mark") << QStringLiteral("x\u0436") << QByteArray("x?") << 1024;
    QTest::newRow("ends at a zero byte") << QStringLiteral("ab") << QByteArray("ab\0cd", 5) << 1024;
    // The pair set holds "aa" once; the length counts every letter.
    QTest::newRow("repeated pair") << QStringLiteral("aaaa") << QByteArray("aa") << 438;
}

void TestSimilarityMatcher::score()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    QCOMPARE(similarityScore(text, bytes.constData()), expected);
    const QString other = QString::fromLatin1(bytes.constData());
    QCOMPARE(SimilarityMatcher(text).score(other), expected);
    QCOMPARE(SimilarityMatcher(other).score(text), expected);
}

void TestSimilarityMatcher::candidates_data()
{
    using T = CatalogMessage::Type;
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("maxCandidates");
    QTest::addColumn<QStringList>("expected");

    // Against "Open the file", the first scores 189 and the second 190.
    QTest::newRow("threshold") << QList<Entry>{{"A", "epnthe le", "low", T::Finished},
                                               {"B", "fO  eptheilen  yqzzqq", "high", T::Finished}}
                               << 5 << QStringList{"fO  eptheilen  yqzzqq=high"};
    QTest::newRow("only finished and translated") << QList<Entry>{{"A", "Open the file", "unfinished", T::Unfinished},
                                                                  {"B", "Open the file", "obsolete", T::Obsolete},
                                                                  {"C", "Open the file", "", T::Finished},
                                                                  {"D", "Open the file", "kept", T::Finished}}
                                                  << 5 << QStringList{"Open the file=kept"};
    QTest::newRow("best first, equal scores in catalogue order, duplicates once")
        << QList<Entry>{{"A", "Open the fil", "near", T::Finished},
                        {"B", "Open the file", "same", T::Finished},
                        {"C", "Open the file", "other", T::Finished},
                        {"D", "Open the file", "same", T::Finished}}
        << 5 << QStringList{"Open the file=same", "Open the file=other", "Open the fil=near"};
    QTest::newRow("capacity") << QList<Entry>{{"A", "Open the fil", "near", T::Finished},
                                              {"B", "Open the file", "same", T::Finished}}
                              << 1 << QStringList{"Open the file=same"};
    QTest::newRow("full list and an equal score")
        << QList<Entry>{{"A", "Open the file", "first", T::Finished}, {"B", "Open the file", "second", T::Finished}}
        << 1 << QStringList{"Open the file=first"};
    // A better duplicate still pushes the last candidate out.
    QTest::newRow("duplicate after a full list") << QList<Entry>{{"A", "Open the file", "same", T::Finished},
                                                                 {"B", "Open the fil", "near", T::Finished},
                                                                 {"C", "Open the file", "same", T::Finished}}
                                                 << 2 << QStringList{"Open the file=same"};
    QTest::newRow("no capacity") << QList<Entry>{{"A", "Open the file", "same", T::Finished}} << 0 << QStringList{};
    QTest::newRow("negative capacity") << QList<Entry>{{"A", "Open the file", "same", T::Finished}} << -1
                                       << QStringList{};
}

void TestSimilarityMatcher::candidates()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, maxCandidates);
    QFETCH(QStringList, expected);
    TranslationCatalog catalogue;
    for (const Entry &entry : entries)
        catalogue.insert(CatalogMessage(entry.context, entry.source, QByteArray(), QByteArray(), QString(), -1,
                                        {QString::fromUtf8(entry.translation)}, false, entry.type, false));
    QStringList found;
    for (const TranslationCandidate &candidate :
         similarTranslationCandidates(catalogue, "Open the file", maxCandidates))
        found.append(candidate.source + QLatin1Char('=') + candidate.translation);
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestSimilarityMatcher)
#include "tst_similaritymatcher.moc"
