/*
 * Drives a real ViewStatistics over a filled test collection and checks what it shows, what its
 * record holds and what clicks change. A test builds or reads a ComponentPageDataSet, has a page
 * show it, waits for the background counting with waitForCounters() or distributionTexts(), then
 * compares cell texts and the set's XML. Designer mode belongs to the fixture's controller, and a
 * page already shown learns of a change through the signal, so tests set the flag and then emit.
 * Sets are declared before their page so that they outlive it.
 */
#include "applicationsettings.h"
#include "componentpagedata.h"
#include "componentpagedataset.h"
#include "dialoganswerer.h"
#include "dyncomponentwidget.h"
#include "messagelog.h"
#include "modaldriver.h"
#include "statcompdata.h"
#include "statcontentwidget.h"
#include "statcountercompdata.h"
#include "statcountercontentwidget.h"
#include "statcounterlinedata.h"
#include "statcountertablewidget.h"
#include "statisticsfixture.h"
#include "stattablewidget.h"
#include "stylizedbutton.h"
#include "testsupport.h"
#include "viewstatistics.h"
#include "xmlobjectmapping.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <QtTest>

#include <QScopeGuard>

#include <cstdio>
#include <memory>

// The statistics page: the page a new set gets, its components placed at their records, kept
// through a save and a reopen, and edited in designer mode only.
class TestViewStatistics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newSetGetsACounterPage();
    void savedAndReopened();
    void folderLeftStillShowsTheValues_data();
    void folderLeftStillShowsTheValues();
    void languageSwitchRetranslatesThePage();
    void titleOfAnotherLanguageShows_data();
    void titleOfAnotherLanguageShows();
    void designerModeAddsAndRemoves_data();
    void designerModeAddsAndRemoves();
    void settingsOutsideDesignerMode();
    void distributionAddedOnASmallPage();
    void addedDistributionShowsItsSettings();

private:
    std::unique_ptr<ViewStatistics> page(ComponentPageDataSet *set);
    // True once no counter on the page is still at work, false after twenty seconds.
    static bool waitForCounters(ViewStatistics *shown);

    // The collection, its records and the controller, made anew for each test. A page holds a
    // pointer to the controller, so it must be gone before cleanup() resets this.
    std::unique_ptr<StatisticsFixture> m_fixture;
    // Answers the message boxes from a queue and records them, so that tests can also check that
    // none appeared.
    std::unique_ptr<DialogAnswerer> m_answers;
};

namespace
{

// Element name used for each set written here, so that texts taken at different moments can be
// compared directly.
const QString Dump = QStringLiteral("dump");

// A component of a later version, as the program writes it among a page's components.
const QString unknownComponent = QStringLiteral("                <OBJECT class=\"FutureChartData\">\n"
                                                "                    <rect val=\"(5 500 300 200)\"/>\n"
                                                "                    <series>\n"
                                                "                        <OBJECT class=\"FutureSerie\">\n"
                                                "                            <name val=\"a &amp; b\"/>\n"
                                                "                        </OBJECT>\n"
                                                "                    </series>\n"
                                                "                </OBJECT>\n");

// A saved page: a counter component of two lines, the unknown component, a distribution.
std::unique_ptr<ComponentPageDataSet> savedSet()
{
    // The first line has a sum formula and so shows two figures, as in "Books=3 : " followed by
    // the sum. The second has none and shows its count alone, "Comics=2".
    ComponentPageDataSet set;
    auto *page = new ComponentPageData;
    auto *counters = new StatCounterCompData;
    counters->rect = QRect(10, 10, 380, 220);
    counters->title.setText(QStringLiteral("Shelves"));
    auto *books = new StatCounterLineData;
    books->label.setText(QStringLiteral("Books"));
    books->filter.setTables({QStringLiteral("books")});
    books->sumFormula = QStringLiteral("price");
    counters->appendLine(books);
    auto *comics = new StatCounterLineData;
    comics->label.setText(QStringLiteral("Comics"));
    comics->filter.setTables({QStringLiteral("comics")});
    counters->appendLine(comics);
    page->appendComponent(counters);
    auto *distribution = new StatCompData;
    distribution->rect = QRect(400, 10, 600, 300);
    distribution->title.setText(QStringLiteral("Genres"));
    distribution->field = QStringLiteral("genres");
    distribution->tables = QStringList{QStringLiteral("books")};
    page->appendComponent(distribution);
    set.appendPage(page);
    QString xml = set.toXml(Dump, false, true);
    // The search text starts with the line's indentation, so the unknown component lands on lines
    // of its own between the counters and the distribution.
    xml.insert(xml.indexOf(QStringLiteral("                <OBJECT class=\"StatCompData\">")), unknownComponent);
    std::unique_ptr<XmlObjectMapping> read(XmlObjectMapping::createFromXml(xml));
    // The type is checked before ownership moves. On another type or a failed read the unique_ptr
    // still cleans up and the caller gets null, which the tests check first.
    if (!qobject_cast<ComponentPageDataSet *>(read.get()))
        return nullptr;
    return std::unique_ptr<ComponentPageDataSet>(static_cast<ComponentPageDataSet *>(read.release()));
}

std::unique_ptr<ComponentPageDataSet> reread(const ComponentPageDataSet &set)
{
    // Goes through the written text, as saving and reopening would, so the result shares no object
    // with the set given.
    std::unique_ptr<XmlObjectMapping> read(XmlObjectMapping::createFromXml(set.toXml(Dump, false, true)));
    if (!qobject_cast<ComponentPageDataSet *>(read.get()))
        return nullptr;
    return std::unique_ptr<ComponentPageDataSet>(static_cast<ComponentPageDataSet *>(read.release()));
}

// The distributions' rows, once each has counted.
QStringList distributionTexts(ViewStatistics *shown)
{
    QStringList texts;
    for (DynComponentWidget *component : shown->components()) {
        auto *distribution = qobject_cast<StatContentWidget *>(component);
        if (!distribution)
            continue;
        // A table without rows is taken as still counting. A distribution that ends with no row
        // would therefore use up the twenty seconds and give an empty list, as does a failed
        // count.
        if (!QTest::qWaitFor([distribution] { return distribution->table()->rowCount() > 0; }, 20000))
            return QStringList();
        // Column 1 holds the value and column 2 its count, giving texts such as "classic=2".
        for (int row = 0; row < distribution->table()->rowCount(); ++row)
            texts << distribution->table()->item(row, 1)->text() + QLatin1Char('=') +
                         distribution->table()->item(row, 2)->text();
    }
    return texts;
}

QStringList counterTexts(ViewStatistics *shown)
{
    // Reads the cells as they are without waiting, so callers run waitForCounters() first. Column
    // 0 is the label and column 1 the figures.
    QStringList texts;
    for (DynComponentWidget *component : shown->components())
        if (auto *counters = qobject_cast<StatCounterContentWidget *>(component))
            for (int row = 0; row < counters->table()->rowCount(); ++row)
                texts << counters->table()->item(row, 0)->text() + QLatin1Char('=') +
                             counters->table()->item(row, 1)->text();
    return texts;
}

} // namespace

void TestViewStatistics::init()
{
    m_fixture = std::make_unique<StatisticsFixture>();
    // A failed check in init() makes Qt Test skip the test function, so no test runs on a
    // half-filled collection.
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->fillRecords());
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestViewStatistics::cleanup()
{
    // Reset in the reverse order of their making.
    m_answers.reset();
    m_fixture.reset();
}

std::unique_ptr<ViewStatistics> TestViewStatistics::page(ComponentPageDataSet *set)
{
    auto made = std::make_unique<ViewStatistics>(nullptr, &m_fixture->controller);
    made->resize(1100, 760);
    // The set is handed over before the page is shown. An empty set gets its first page this way,
    // as newSetGetsACounterPage() checks.
    made->setComponentPageDataSet(set);
    made->show();
    // QVERIFY returns without a value on failure, which does not compile in a function returning a
    // unique_ptr, so it sits in a lambda. A failure is recorded, but the page is still returned
    // and the test goes on.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(made.get())); }();
    return made;
}

bool TestViewStatistics::waitForCounters(ViewStatistics *shown)
{
    // qWaitFor() keeps handling events between its checks, which lets the results of the counting
    // threads reach the table.
    return QTest::qWaitFor(
        [shown] {
            for (DynComponentWidget *component : shown->components()) {
                auto *counters = qobject_cast<StatCounterContentWidget *>(component);
                if (!counters)
                    continue;
                // Both conditions are needed: no counter may be running, and no cell may still
                // read "sum", the text that stands there until the sum arrives.
                if (counters->table()->runningCounterCount() != 0)
                    return false;
                for (int row = 0; row < counters->table()->rowCount(); ++row)
                    if (counters->table()->item(row, 1)->text() == QLatin1String("sum"))
                        return false;
            }
            // A page without counter components gets here at once and counts as finished.
            return true;
        },
        20000);
}

void TestViewStatistics::newSetGetsACounterPage()
{
    ComponentPageDataSet set;
    auto shown = page(&set);
    // The set was empty, so this page was added by showing it.
    QCOMPARE(set.pages().size(), 1);
    QCOMPARE(set.pages().first()->components().size(), 1);
    auto *counters = qobject_cast<StatCounterCompData *>(set.pages().first()->components().first());
    QVERIFY(counters);
    QCOMPARE(counters->lines().size(), 1);
    QCOMPARE(counters->lines().first()->label.text(true), QStringLiteral("My collection item count"));
    QStringList tables = counters->lines().first()->filter.tables();
    // The order of the tables is not part of what is promised here, so they are sorted before the
    // comparison.
    tables.sort();
    QCOMPARE(tables, (QStringList{"books", "comics", "posters"}));
    // The one line counts over all three tables. The saved set's lines show 3 books and 2 comics,
    // which already make the 5 expected below, so posters add nothing.
    QVERIFY(waitForCounters(shown.get()));
    // Trashed records left out.
    QCOMPARE(counterTexts(shown.get()), QStringList{"My collection item count=5"});
    // The page is part of the set, so it is written with it.
    const std::unique_ptr<ComponentPageDataSet> again = reread(set);
    QVERIFY(again);
    QCOMPARE(again->toXml(Dump, false, true), set.toXml(Dump, false, true));
    TestSupport::grabForReview(shown.get(), QStringLiteral("statistics-page-new"));
}

void TestViewStatistics::savedAndReopened()
{
    const std::unique_ptr<ComponentPageDataSet> set = savedSet();
    QVERIFY(set);
    // Taken before any page exists, as the reference for both the commit and the reopening.
    const QString before = set->toXml(Dump, false, true);
    QVERIFY(before.contains(unknownComponent));
    QStringList firstTexts;
    {
        auto shown = page(set.get());
        // The unknown component is kept, not shown.
        QCOMPARE(shown->components().size(), 2);
        // The widgets take the rectangles of their records unchanged. The page is 1100 wide, and
        // the right component ends at 400 + 600 = 1000.
        QCOMPARE(shown->components().at(0)->geometry(), QRect(10, 10, 380, 220));
        QCOMPARE(shown->components().at(1)->geometry(), QRect(400, 10, 600, 300));
        QVERIFY(waitForCounters(shown.get()));
        firstTexts = counterTexts(shown.get());
        QCOMPARE(firstTexts.size(), 2);
        // Only the count and the separator are fixed here. The sum behind them is covered later,
        // when the reopened page must show the same text.
        QVERIFY2(firstTexts.first().startsWith(QStringLiteral("Books=3 : ")), qPrintable(firstTexts.first()));
        QCOMPARE(firstTexts.at(1), QStringLiteral("Comics=2"));
        // The counts add up to 4 for 3 books, because a book with several genres counts once in
        // each of them. A book without a genre goes into the "No value" row.
        QCOMPARE(distributionTexts(shown.get()), (QStringList{"classic=2", "No value=1", "sf=1"}));
        TestSupport::grabForReview(shown.get(), QStringLiteral("statistics-page-saved"));
        // The page is committed and then destroyed at the end of this block, so the comparison
        // after it also covers anything written on closing.
        shown->commit();
    }
    // Showing and committing a page changes nothing of its record, the unknown component included.
    QCOMPARE(set->toXml(Dump, false, true), before);

    const std::unique_ptr<ComponentPageDataSet> reopened = reread(*set);
    QVERIFY(reopened);
    QCOMPARE(reopened->toXml(Dump, false, true), before);
    // A second page on the reread set must show the same places, titles and figures as the first.
    auto shown = page(reopened.get());
    QCOMPARE(shown->components().size(), 2);
    QCOMPARE(shown->components().at(0)->componentData()->title.text(true), QStringLiteral("Shelves"));
    QCOMPARE(shown->components().at(1)->componentData()->title.text(true), QStringLiteral("Genres"));
    QCOMPARE(shown->components().at(0)->geometry(), QRect(10, 10, 380, 220));
    QCOMPARE(shown->components().at(1)->geometry(), QRect(400, 10, 600, 300));
    QVERIFY(waitForCounters(shown.get()));
    QCOMPARE(counterTexts(shown.get()), firstTexts);
    QCOMPARE(distributionTexts(shown.get()), (QStringList{"classic=2", "No value=1", "sf=1"}));
}

void TestViewStatistics::folderLeftStillShowsTheValues_data()
{
    // In the first row the data still exists under another name, in the second it is gone, and in
    // the third an empty folder waits at the old path. madeAgain is used only together with
    // deleted.
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("madeAgain");
    QTest::newRow("moved") << false << false;
    QTest::newRow("deleted") << true << false;
    // A connection of its own at the old path would make an empty database there.
    QTest::newRow("deleted and made again") << true << true;
}

// The counters and distributions have threads of their own, whose connections would open the
// path the collection's folder left: the page shows the values all the same, from the
// collection's own connection, without a word on the terminal or a file at the old path.
void TestViewStatistics::folderLeftStillShowsTheValues()
{
    QFETCH(bool, deleted);
    QFETCH(bool, madeAgain);
    const std::unique_ptr<ComponentPageDataSet> set = savedSet();
    QVERIFY(set);
    QString folder = m_fixture->collection.path();
    // Drops the trailing separator so that the suffix extends the folder's own name: "x/" becomes
    // "x" and then "x moved", not an entry inside x.
    folder.chop(1);
    // std::rename() takes bytes, so the names are encoded as the file system expects. The folder
    // moves while the collection is open, which is the situation under test.
    const QByteArray old = QFile::encodeName(folder);
    const QByteArray moved = QFile::encodeName(folder + QStringLiteral(" moved"));
    QCOMPARE(std::rename(old.constData(), moved.constData()), 0);
    // Back in place for the fixture's cleanup; a deleted folder is made again empty.
    auto putBack = qScopeGuard([&] {
        // The order matters. A folder cannot be renamed onto one with content, so whatever is at
        // the old path goes first. If the moved folder was deleted, the rename fails and mkpath()
        // makes an empty one; otherwise mkpath() finds the folder already there.
        QDir(folder).removeRecursively();
        std::rename(moved.constData(), old.constData());
        QDir().mkpath(folder);
    });
    if (deleted)
        QVERIFY(QDir(QFile::decodeName(moved)).removeRecursively());
    // Creates the data folder but no database, so a connection opened by path could make a new
    // file here. The check on db.sqlite3 below would find it.
    if (madeAgain)
        QVERIFY(QDir().mkpath(m_fixture->collection.datasPath()));

    QStringList counters;
    QStringList distributions;
    {
        // Declared before the page and so destroyed after it, which puts messages from the page's
        // closing in the log too. The lines are read only after this block.
        MessageLog log;
        auto shown = page(set.get());
        QVERIFY(waitForCounters(shown.get()));
        counters = counterTexts(shown.get());
        distributions = distributionTexts(shown.get());
    }
    // The offscreen platform's own notice about a window aside.
    QStringList lines = MessageLog::lines();
    lines.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
    QCOMPARE(lines, QStringList());
    QCOMPARE(counters.size(), 2);
    QVERIFY2(counters.first().startsWith(QStringLiteral("Books=3 : ")), qPrintable(counters.first()));
    QCOMPARE(counters.at(1), QStringLiteral("Comics=2"));
    QCOMPARE(distributions, (QStringList{"classic=2", "No value=1", "sf=1"}));
    QCOMPARE(QFileInfo::exists(m_fixture->collection.datasPath() + QStringLiteral("db.sqlite3")), false);
    QCOMPARE(m_answers->messages().size(), 0);
}

namespace
{

// The page's own texts as shown: the designer buttons, the distribution's header and rows.
QStringList pageTexts(ViewStatistics *shown)
{
    QStringList texts{shown->addCounterButton()->text(), shown->addDistributionButton()->text()};
    for (DynComponentWidget *component : shown->components()) {
        auto *distribution = qobject_cast<StatContentWidget *>(component);
        if (!distribution)
            continue;
        StatTableWidget *table = distribution->table();
        // Column 0 is left out, as it has no header text of its own to compare. The rows below use
        // column 3, the share, because its decimal sign follows the locale.
        for (int column = 1; column < table->columnCount(); ++column)
            texts << table->horizontalHeaderItem(column)->text();
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, 1)->text() + QLatin1Char('=') + table->item(row, 3)->text();
    }
    return texts;
}

// The same texts as the catalogue and the locale installed give them.
QStringList expectedTexts()
{
    // Both helpers look up the catalogue and the default locale when called, so calling
    // expectedTexts() before and after a switch gives the texts of each language.
    const auto tr = [](const char *context, const char *text) { return QCoreApplication::translate(context, text); };
    const auto share = [](double value) { return QLocale().toString(value, 'f', 1) + QStringLiteral(" %"); };
    // The shares are parts of the counted values and not of the books: with counts 2, 1 and 1,
    // "classic" is 2 of 4 or 50 percent, and the others 25 percent each.
    return {tr("ViewStatistics", "Add counters"),
            tr("ViewStatistics", "Add a distribution"),
            tr("StatTableWidget", "Value"),
            tr("StatTableWidget", "Count"),
            tr("StatTableWidget", "Share"),
            QStringLiteral("classic=") + share(50.0),
            tr("StatContentWidget", "No value") + QLatin1Char('=') + share(25.0),
            QStringLiteral("sf=") + share(25.0)};
}

} // namespace

// The whole page follows a switch of the interface language at once, as the menus do: its
// buttons, the distribution's header, its rows' words and numbers in the new locale.
void TestViewStatistics::languageSwitchRetranslatesThePage()
{
    // Set before the page is made, so no signal is needed here.
    m_fixture->controller.designerMode = true;
    const std::unique_ptr<ComponentPageDataSet> set = savedSet();
    QVERIFY(set);
    auto shown = page(set.get());
    QVERIFY(waitForCounters(shown.get()));
    // Besides checking the rows, this call waits for them. pageTexts() does not wait and would
    // otherwise read an unfinished table.
    QCOMPARE(distributionTexts(shown.get()).size(), 3);
    QCOMPARE(pageTexts(shown.get()), expectedTexts());

    QTranslator french;
    QVERIFY(french.load(ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("languages/tarvisk_fr.qm")));
    // A default-constructed QLocale is the current default, so it has to be taken before
    // setDefault() is called.
    const QLocale before;
    const QStringList english = expectedTexts();
    // Translator and locale are global to the program. The guard puts them back even when a check
    // returns early; after the full run it repeats what the last lines did, without effect.
    auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&french);
        QLocale::setDefault(before);
    });
    // As the program switches: the catalogue, then the numbers' locale.
    QCoreApplication::installTranslator(&french);
    // Only QLocale objects made after this call use the new default, so the table has to format
    // its numbers again.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QStringList inFrench = expectedTexts();
    // The catalogue knows the texts, or the check would prove nothing.
    QCOMPARE(inFrench.first(), QStringLiteral("Ajouter des compteurs"));
    // The last text is the share of "sf", which no catalogue holds. It differs only through the
    // locale, "25.0" against "25,0", so this proves that the number format changed as well.
    QVERIFY(inFrench.last() != english.last());
    // Polled, because widgets get the language change as an event and may redraw their texts a
    // moment later.
    QTRY_COMPARE(pageTexts(shown.get()), inFrench);

    // The way back is checked too: the page must return to the texts it had at first.
    QCoreApplication::removeTranslator(&french);
    QLocale::setDefault(before);
    QTRY_COMPARE(pageTexts(shown.get()), english);
}

void TestViewStatistics::titleOfAnotherLanguageShows_data()
{
    QTest::addColumn<bool>("counterLine");
    QTest::newRow("distribution's title") << false;
    QTest::newRow("counter's line") << true;
}

// A caption written while the interface spoke another language is what the user named the
// component or the line: shown, not a blank head or cell.
void TestViewStatistics::titleOfAnotherLanguageShows()
{
    QFETCH(bool, counterLine);
    const std::unique_ptr<ComponentPageDataSet> set = savedSet();
    QVERIFY(set);
    const QList<DynComponentData *> components = set->pages().first()->components();
    auto *counters = qobject_cast<StatCounterCompData *>(components.first());
    QVERIFY(counters);
    // A reference into the set's record, so the change below is in place before the page is made.
    // The last component is the distribution, as the unknown one is not listed.
    GuiLocalizedSring &caption = counterLine ? counters->lines().first()->label : components.last()->title;
    // An entry is the language code, an at sign and the text. Replacing the whole list leaves
    // German as the only language.
    caption.entries = QStringList{QStringLiteral("de@Verteilung")};
    // Neither the interface's language nor the collection's.
    QVERIFY(caption.text(true).isEmpty());
    auto shown = page(set.get());
    QVERIFY(shown->components().size() >= 2);
    // A line's label appears in the first column of the counters' table, a component's title in a
    // label found by its object name.
    if (counterLine) {
        auto *table = qobject_cast<StatCounterContentWidget *>(shown->components().first());
        QVERIFY(table);
        QVERIFY(table->table()->item(0, 0));
        QCOMPARE(table->table()->item(0, 0)->text(), QStringLiteral("Verteilung"));
    } else {
        const auto *head = shown->components().last()->findChild<QLabel *>(QStringLiteral("component_title"));
        QVERIFY(head);
        QCOMPARE(head->text(), QStringLiteral("Verteilung"));
    }
}

void TestViewStatistics::designerModeAddsAndRemoves_data()
{
    // The object name of the button to click and the class name of the record it must add.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("added");
    QTest::newRow("counters") << "bt_add_counter_component"
                              << "StatCounterCompData";
    QTest::newRow("a distribution") << "bt_add_distribution_component"
                                    << "StatCompData";
}

void TestViewStatistics::designerModeAddsAndRemoves()
{
    QFETCH(QString, button);
    QFETCH(QString, added);
    const std::unique_ptr<ComponentPageDataSet> set = savedSet();
    QVERIFY(set);
    auto shown = page(set.get());
    // findChild() finds hidden widgets too, so the button can be fetched before designer mode
    // shows it.
    auto *add = shown->findChild<StylizedButton *>(button);
    QVERIFY(add);
    QVERIFY(!add->isVisible());
    m_fixture->controller.designerMode = true;
    // The flag alone does not reach a page already shown; this signal makes it show or hide its
    // buttons.
    emit m_fixture->controller.designerModeChanged(true);
    QTRY_VERIFY(add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(shown->components().size(), 3);
    DynComponentWidget *component = shown->components().last();
    // className() gives a C string, and qPrintable() makes the other side one too, so QCOMPARE
    // compares the characters and not the addresses.
    QCOMPARE(component->componentData()->metaObject()->className(), qPrintable(added));
    // Below the others, on the page's record; the unknown component stays where it was.
    QVERIFY(component->geometry().top() > shown->components().at(1)->geometry().bottom());
    ComponentPageData *record = set->pages().first();
    QCOMPARE(record->components().size(), 3);
    QCOMPARE(record->keptComponentCount(), 1);
    // Widget and page share one record: the pointer in the page's list is the one the widget
    // edits.
    QCOMPARE(record->components().last(), component->componentData());
    QVERIFY(set->toXml(Dump, false, true).contains(unknownComponent));
    QVERIFY(component->removeButton()->isVisible());
    TestSupport::grabForReview(
        shown.get(), QStringLiteral("statistics-page-designer-%1").arg(QTest::currentDataTag()).replace(' ', '-'));

    // Removing asks first: No keeps it.
    m_answers->queueButton(QMessageBox::No);
    // The question is modal and the click returns only after it is closed, so its answer has to be
    // queued beforehand.
    QTest::mouseClick(component->removeButton(), Qt::LeftButton);
    QCOMPARE(m_answers->messages().size(), 1);
    QCOMPARE(shown->components().size(), 3);
    QCOMPARE(record->components().size(), 3);
    m_answers->queueButton(QMessageBox::Yes);
    QTest::mouseClick(component->removeButton(), Qt::LeftButton);
    // Widget and record are both gone from here on, so component is not used again.
    QCOMPARE(shown->components().size(), 2);
    QCOMPARE(record->components().size(), 2);
    QCOMPARE(record->keptComponentCount(), 1);
    QVERIFY(set->toXml(Dump, false, true).contains(unknownComponent));
    // Outside designer mode there is nothing to add or remove.
    m_fixture->controller.designerMode = false;
    emit m_fixture->controller.designerModeChanged(false);
    QTRY_VERIFY(!add->isVisible());
    QVERIFY(!shown->components().first()->removeButton()->isVisible());
    // Called directly, as the hidden button cannot be clicked. The method checks the mode itself,
    // so the count stays at 2.
    shown->addCounterComponent();
    QCOMPARE(shown->components().size(), 2);
}

void TestViewStatistics::settingsOutsideDesignerMode()
{
    const std::unique_ptr<ComponentPageDataSet> set = savedSet();
    QVERIFY(set);
    auto shown = page(set.get());
    const QString before = set->toXml(Dump, false, true);
    for (DynComponentWidget *component : shown->components()) {
        // Cleared for each component, so that the size of 1 below belongs to this click alone.
        m_fixture->controller.lockedNotices.clear();
        // Unlike the remove button, this one stays visible outside designer mode. A click on it
        // gives a locked notice through the controller instead of opening a message box.
        QVERIFY(component->settingsButton()->isVisible());
        QTest::mouseClick(component->settingsButton(), Qt::LeftButton);
        QCOMPARE(m_fixture->controller.lockedNotices.size(), 1);
        QVERIFY(m_answers->messages().isEmpty());
    }
    QCOMPARE(set->toXml(Dump, false, true), before);
}

// A distribution added on a page the size a small main window leaves it: the components stay
// inside the page's width, the table's headers name their columns, the counters stay readable.
void TestViewStatistics::distributionAddedOnASmallPage()
{
    ComponentPageDataSet set;
    auto shown = std::make_unique<ViewStatistics>(nullptr, &m_fixture->controller);
    // page() is not used here because it makes the window 1100 by 760, where there is room enough
    // for both components side by side.
    shown->resize(560, 470);
    shown->setComponentPageDataSet(&set);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    m_fixture->controller.designerMode = true;
    emit m_fixture->controller.designerModeChanged(true);
    QTRY_VERIFY(shown->addDistributionButton()->isVisible());
    QTest::mouseClick(shown->addDistributionButton(), Qt::LeftButton);
    // The counter component that the empty set received when shown, plus the distribution just
    // added.
    QCOMPARE(shown->components().size(), 2);
    QVERIFY(waitForCounters(shown.get()));
    TestSupport::grabForReview(shown.get(), QStringLiteral("statistics-page-small"));
    auto *scroll = shown->findChild<QScrollArea *>();
    QVERIFY(scroll);
    QWidget *viewport = scroll->viewport();
    // With the scroll bar at its start, positions in the viewport equal positions across the page,
    // so the widths below are not shifted by scrolling.
    QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
    for (DynComponentWidget *component : shown->components()) {
        const QRect onPage(component->mapTo(viewport, QPoint()), component->size());
        // QRect::right() is left + width - 1, so a component filling a viewport 500 wide ends at
        // 499 and the comparison has to be strict.
        QVERIFY2(onPage.left() >= 0 && onPage.right() < viewport->width(),
                 qPrintable(QStringLiteral("%1 at %2..%3 on a page %4 wide")
                                .arg(component->metaObject()->className())
                                .arg(onPage.left())
                                .arg(onPage.right())
                                .arg(viewport->width())));
    }
    // The new distribution's title and column names are in view.
    auto *distribution = qobject_cast<StatContentWidget *>(shown->components().last());
    QVERIFY(distribution);
    QHeaderView *header = distribution->table()->horizontalHeader();
    QVERIFY(header->isVisible());
    // Only the header's top left corner has to be in view; the rest may reach beyond the visible
    // part.
    QVERIFY(viewport->rect().contains(QRect(header->mapTo(viewport, QPoint()), header->size()).topLeft()));
    // Columns 1 to 3 are the value, the count and the share. Column 0 is not expected to have a
    // name.
    for (int column = 1; column < 4; ++column)
        QVERIFY2(!distribution->table()->model()->headerData(column, Qt::Horizontal).toString().isEmpty(),
                 qPrintable(QString::number(column)));
    // The counter's row is on screen and painted, white on its dark ground.
    auto *counters = qobject_cast<StatCounterContentWidget *>(shown->components().first());
    QVERIFY(counters);
    StatCounterTableWidget *table = counters->table();
    QCOMPARE(table->rowCount(), 1);
    // The label's and the figure's cells joined into one rectangle, then mapped from the table's
    // viewport to the page's.
    const QRect row = table->visualItemRect(table->item(0, 0)).united(table->visualItemRect(table->item(0, 1)));
    const QRect rowOnPage(table->viewport()->mapTo(viewport, row.topLeft()), row.size());
    QVERIFY(viewport->rect().contains(rowOnPage));
    // Taken from what is really painted, since the cells could hold the right text and still be
    // unreadable or covered.
    const QImage picture = viewport->grab().toImage();
    // Lightness runs from 0 to 255, so pixels above 180 count as part of the white text. More than
    // 20 are required, so that a few stray light pixels do not pass for a readable row.
    int light = 0;
    for (int x = rowOnPage.left(); x <= rowOnPage.right(); ++x)
        for (int y = rowOnPage.top(); y <= rowOnPage.bottom(); ++y)
            light += picture.pixelColor(x, y).lightness() > 180 ? 1 : 0;
    QVERIFY2(light > 20, qPrintable(QString::number(light)));
}

// A distribution just added counts the field its settings dialog shows chosen, without that
// dialog being confirmed first.
void TestViewStatistics::addedDistributionShowsItsSettings()
{
    ComponentPageDataSet set;
    auto shown = page(&set);
    m_fixture->controller.designerMode = true;
    emit m_fixture->controller.designerModeChanged(true);
    QTRY_VERIFY(shown->addDistributionButton()->isVisible());
    QTest::mouseClick(shown->addDistributionButton(), Qt::LeftButton);
    auto *distribution = qobject_cast<StatContentWidget *>(shown->components().last());
    QVERIFY(distribution);
    // Every mask's title is the one field all three share.
    QCOMPARE(distributionTexts(shown.get()), (QStringList{"Asterix=1", "Dune=1", "Emma=1", "Tintin=1", "Walden=1"}));
    TestSupport::grabForReview(shown.get(), QStringLiteral("statistics-page-distribution-added"));
    // The record is compared with the dialog's choice at the end.
    auto *data = qobject_cast<StatCompData *>(distribution->componentData());
    QVERIFY(data);
    QString offered;
    ModalDriver driver;
    // Queued before the click, because the dialog is modal and holds up the test until it is
    // closed. It reads the chosen field and closes without confirming.
    driver.queue([&offered](QWidget *dialog) {
        auto *field = dialog->findChild<QComboBox *>(QStringLiteral("cb_field_repartition"));
        // Without the combo box the result stays empty, and the comparison with "title" fails
        // instead of the test crashing.
        offered = field ? field->currentData().toString() : QString();
        dialog->close();
    });
    QTest::mouseClick(distribution->settingsButton(), Qt::LeftButton);
    QCOMPARE(driver.seen(), QStringList{"RepartitionDiagramPropertyDialog"});
    QCOMPARE(offered, QStringLiteral("title"));
    // The dialog was never confirmed, so the record must have had this field since the
    // distribution was added.
    QCOMPARE(data->field, offered);
    QVERIFY(data->dateFormat.isEmpty());
}

QTEST_MAIN(TestViewStatistics)
#include "tst_viewstatistics.moc"
