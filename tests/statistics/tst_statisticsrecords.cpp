/*
 * Checks that the statistics' records come back unchanged from their XML and that their texts take
 * part in a translation pass. pageSetXml() writes a real page set and splices an unregistered
 * component between its two known ones, while filledLine() makes a counter line with label, filter
 * and formulas filled. The tests read such text back with fromXml() or createFromXml() and largely
 * compare the rewritten text with the original, so a lost or moved element shows as a difference.
 * The interface language is global state, set to English before each test and put back after it.
 */
#include "componentpagedata.h"
#include "componentpagedataset.h"
#include "dbatomiccondition.h"
#include "dyncomponentpagefactory.h"
#include "guilocalizationcontext.h"
#include "guilocalizedsring.h"
#include "statcompdata.h"
#include "statcountercompdata.h"
#include "statcounterlinedata.h"
#include "xmlobjectmappingmap.h"

#include <QtTest>

#include <memory>

// The statistics' records: counter lines, counter components and the page sets that keep the
// components no library of the program knows.
class TestStatisticsRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lineRoundTrip();
    void defaultLine();
    void unregisteredLine();
    void unknownComponentKeptInPlace();
    void newKeyCopiesDefaultSet();
    void translationPassReachesLabels();

private:
    // The interface language init() found, kept so that cleanup() can put it back.
    QString m_language;
};

namespace
{

// Element name for a record written on its own. createFromXml() is not told it, whereas fromXml()
// has to be given the name its text was written under.
const QString Dump = QStringLiteral("dump");

// A component of a later version (nested records, a list, a value with an ampersand), as the
// program writes it among the components of a page.
const QString unknownComponent = QStringLiteral("                <OBJECT class=\"FutureChartData\">\n"
                                                "                    <rect val=\"(5 5 300 200)\"/>\n"
                                                "                    <series>\n"
                                                "                        <OBJECT class=\"FutureSerie\">\n"
                                                "                            <name val=\"a &amp; b\"/>\n"
                                                "                        </OBJECT>\n"
                                                "                    </series>\n"
                                                "                </OBJECT>\n");

// A page of a counter component, the unknown one and a distribution, as written to a file.
QString pageSetXml()
{
    ComponentPageDataSet set;
    auto *page = new ComponentPageData;
    auto *counters = new StatCounterCompData;
    counters->rect = QRect(10, 10, 380, 220);
    counters->title.setText(QStringLiteral("Counters"));
    page->appendComponent(counters);
    auto *distribution = new StatCompData;
    distribution->rect = QRect(10, 240, 600, 300);
    distribution->title.setText(QStringLiteral("Genres"));
    distribution->field = QStringLiteral("genres");
    distribution->tables = QStringList{QStringLiteral("books")};
    page->appendComponent(distribution);
    set.appendPage(page);
    // Written with the same name and flags as in the tests, since they compare this text with
    // their own toXml() output character by character.
    QString xml = set.toXml(QStringLiteral("set"), false, true);
    // The search text includes the sixteen spaces of indentation, so the insertion falls at the
    // start of the distribution's line, between the two known components. If toXml() indented
    // otherwise, indexOf() would give -1, insert() would change nothing and the kept count of 1
    // would fail.
    xml.insert(xml.indexOf(QStringLiteral("                <OBJECT class=\"StatCompData\">")), unknownComponent);
    return xml;
}

// The caller takes over the line: two tests hold it in a unique_ptr, the translation test hands it
// to appendLine().
StatCounterLineData *filledLine()
{
    auto *line = new StatCounterLineData;
    line->label.setText(QStringLiteral("en"), QStringLiteral("Read books"));
    line->label.setText(QStringLiteral("fr"), QStringLiteral("Livres lus"));
    line->filter.setTables({QStringLiteral("books"), QStringLiteral("comics")});
    auto *condition = new DBAtomicCondition;
    condition->field = QStringLiteral("title");
    condition->comparator = DBAtomicCondition::Contains;
    // The apostrophe and the percent sign mean something in SQL strings and LIKE patterns, so they
    // must come through the record exactly as typed.
    condition->value = QStringLiteral("O'Brien 100%");
    line->filter.addCondition(condition);
    line->sumFormula = QStringLiteral("price*2");
    line->fieldCustomCounting = QStringLiteral("copies");
    return line;
}

} // namespace

// Qt Test runs this before each test function. The titles in pageSetXml() are set without naming a
// language, and the translation test looks for them as English texts, so the language must not
// depend on the machine.
void TestStatisticsRecords::init()
{
    m_language = GuiLocalizedSring::guiLanguage.value();
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
}

void TestStatisticsRecords::cleanup()
{
    GuiLocalizedSring::guiLanguage = m_language;
}

void TestStatisticsRecords::lineRoundTrip()
{
    const std::unique_ptr<StatCounterLineData> line(filledLine());
    const QString xml = line->toXml(Dump, true, true);
    // The class attribute in the text decides which type is built. The unique_ptr owns the result,
    // and again is only a typed view of it.
    const std::unique_ptr<XmlObjectMapping> rebuilt(XmlObjectMapping::createFromXml(xml));
    auto *again = qobject_cast<StatCounterLineData *>(rebuilt.get());
    QVERIFY(again);
    QCOMPARE(again->label.text(QStringLiteral("fr")), QStringLiteral("Livres lus"));
    QCOMPARE(again->filter.tables(), (QStringList{"books", "comics"}));
    QCOMPARE(again->filter.conditions().conditionCount(), 1);
    QCOMPARE(again->sumFormula, QStringLiteral("price*2"));
    QCOMPARE(again->fieldCustomCounting, QStringLiteral("copies"));
    // Comparing the whole text also covers what is not checked one by one, such as the condition's
    // comparator and value.
    QCOMPARE(again->toXml(Dump, true, true), xml);
}

void TestStatisticsRecords::defaultLine()
{
    StatCounterLineData line;
    // A filter without tables still counts as initialized, and the unset formulas are written as
    // empty elements instead of being left out.
    QVERIFY(line.filter.isInitialized());
    QVERIFY(line.filter.tables().isEmpty());
    const QString xml = line.toXml(Dump, false, true);
    QVERIFY(xml.contains(QStringLiteral("<sum_formula val=\"\"/>")));
    QVERIFY(xml.contains(QStringLiteral("<field_custom_counting val=\"\"/>")));
    QVERIFY(xml.contains(QStringLiteral("<is_initialized val=\"true\"/>")));
}

void TestStatisticsRecords::unregisteredLine()
{
    const std::unique_ptr<StatCounterLineData> line(filledLine());
    QString xml = line->toXml(Dump, true, true);
    // Only the class name changes and the rest stays well formed, so the null result comes from
    // the class lookup. A page treats the same case differently: it keeps the unknown component's
    // text.
    xml.replace(QStringLiteral("class=\"StatCounterLineData\""), QStringLiteral("class=\"NoSuchLine\""));
    QVERIFY(!XmlObjectMapping::createFromXml(xml));
}

void TestStatisticsRecords::unknownComponentKeptInPlace()
{
    ComponentPageDataSet set;
    QString error;
    QVERIFY2(set.fromXml(pageSetXml(), QStringLiteral("set"), &error), qPrintable(error));
    QCOMPARE(set.pages().size(), 1);
    ComponentPageData *page = set.pages().first();
    // Three components were written, but components() lists the two known ones and the third shows
    // only in keptComponentCount(). The distribution is therefore at index 1 although it comes
    // third in the text.
    QCOMPARE(page->components().size(), 2);
    QCOMPARE(page->keptComponentCount(), 1);
    QVERIFY(qobject_cast<StatCounterCompData *>(page->components().at(0)));
    QVERIFY(qobject_cast<StatCompData *>(page->components().at(1)));
    // pageSetXml() builds the same text at each call, so a second call serves as the expected
    // value.
    QCOMPARE(set.toXml(QStringLiteral("set"), false, true), pageSetXml());

    // Edited known components around it leave it as it was, where it was.
    page->components().at(0)->rect = QRect(20, 20, 400, 230);
    qobject_cast<StatCompData *>(page->components().at(1))->field = QStringLiteral("bought");
    const QString written = set.toXml(QStringLiteral("set"), false, true);
    QVERIFY2(written.contains(unknownComponent), qPrintable(written));
    // These searches take the first match. "StatCompData" is not contained in
    // "StatCounterCompData", so the last search cannot stop at the counters.
    QVERIFY(written.indexOf(QStringLiteral("StatCounterCompData")) < written.indexOf(unknownComponent));
    QVERIFY(written.indexOf(unknownComponent) < written.indexOf(QStringLiteral("StatCompData")));
    QVERIFY(written.contains(QStringLiteral("<field val=\"bought\"/>")));

    // Removing a known one keeps it too.
    page->removeComponent(page->components().at(0));
    // The component before the kept one is gone now, so only its presence is checked and not its
    // place.
    QVERIFY(set.toXml(QStringLiteral("set"), false, true).contains(unknownComponent));
}

void TestStatisticsRecords::newKeyCopiesDefaultSet()
{
    XmlObjectMappingMap map;
    auto *defaults = new ComponentPageDataSet;
    QVERIFY(defaults->fromXml(pageSetXml(), QStringLiteral("set"), nullptr));
    map.insert(QStringLiteral("$default"), defaults);
    DynComponentPageFactory factory;
    // The factory works on the caller's map, which is declared first and so outlives it.
    factory.setComponentPageMap(&map);
    ComponentPageDataSet *copy = factory.componentPageDataSet(QStringLiteral("other"));
    // A key not in the map gets a set equal to the one under "$default" but a separate object, so
    // editing one key's pages leaves the default alone.
    QVERIFY(copy && copy != defaults);
    QCOMPARE(copy->toXml(QStringLiteral("set"), false, true), defaults->toXml(QStringLiteral("set"), false, true));
    // The second request returns the same pointer, which shows that the copy is remembered under
    // its key and not made anew.
    QCOMPARE(factory.componentPageDataSet(QStringLiteral("other")), copy);
}

void TestStatisticsRecords::translationPassReachesLabels()
{
    ComponentPageDataSet set;
    QVERIFY(set.fromXml(pageSetXml(), QStringLiteral("set"), nullptr));
    auto *counters = qobject_cast<StatCounterCompData *>(set.pages().first()->components().first());
    counters->appendLine(filledLine());
    counters->addDefaultLine({QStringLiteral("books")});
    // addDefaultLine() appends, so last() is the line with the built-in label and first() is still
    // "Read books".
    QCOMPARE(counters->lines().last()->label.text(QStringLiteral("en")), QStringLiteral("My collection item count"));
    QCOMPARE(counters->lines().last()->filter.tables(), QStringList{"books"});

    // This pass collects: the source language's texts become the keys of translations.
    GuiLocalizationContext pairs(GuiLocalizationContext::PairTexts);
    pairs.sourceLanguage = QStringLiteral("en");
    pairs.targetLanguage = QStringLiteral("fr");
    set.localize(pairs);
    // The titles of both known components and the labels of both lines; filters are no texts.
    QVERIFY2(pairs.translations.contains(QStringLiteral("Counters")), qPrintable(pairs.translations.keys().join('|')));
    QVERIFY(pairs.translations.contains(QStringLiteral("Genres")));
    QVERIFY(pairs.translations.contains(QStringLiteral("Read books")));
    QVERIFY(pairs.translations.contains(QStringLiteral("My collection item count")));
    QVERIFY(!pairs.translations.contains(QStringLiteral("O'Brien 100%")));

    // This pass goes the other way: a text found as a key has its translation stored under the
    // target language, so the label gains a German entry.
    GuiLocalizationContext write(GuiLocalizationContext::WriteTexts);
    write.sourceLanguage = QStringLiteral("en");
    write.targetLanguage = QStringLiteral("de");
    write.translations.insert(QStringLiteral("My collection item count"), QStringLiteral("Alle Objekte"));
    set.localize(write);
    QCOMPARE(counters->lines().last()->label.text(QStringLiteral("de")), QStringLiteral("Alle Objekte"));
}

QTEST_MAIN(TestStatisticsRecords)
#include "tst_statisticsrecords.moc"
