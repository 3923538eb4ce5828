/*
 * Checks that changes to the statistics page survive closing and reopening the collection. The
 * test takes the visible page from the global view panel, waits for its counters, moves and
 * retitles the one component, commits and keeps an XML dump. After the reopen it fetches the page
 * again and compares dump, position, title and counts with what it had before.
 */
#include "recordsfixture.h"

#include "componentpagedata.h"
#include "componentpagedataset.h"
#include "dyncomponentwidget.h"
#include "statcountercompdata.h"
#include "statcountercontentwidget.h"
#include "statcounterlinedata.h"
#include "statcountertablewidget.h"
#include "viewstatistics.h"

#include <QtTest>

#include <memory>

// The statistics page of an open collection: shown in the global view panel, counted over the
// collection's records, and written with the collection when it closes.
class TestStatisticsPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keptThroughCloseAndReopen();

private:
    // Switches the global view panel to view 1 before looking, and returns null if the panel is
    // missing, the page has another type or it is not visible. One null check in the test covers
    // all three.
    ViewStatistics *shownPage() const;
    static QString pageXml(ViewStatistics *page);
    static QStringList counterTexts(ViewStatistics *page);

    std::unique_ptr<RecordsFixture> m_fixture;
};

void TestStatisticsPage::init()
{
    m_fixture = std::make_unique<RecordsFixture>();
    QVERIFY(m_fixture->openWithRecords());
}

void TestStatisticsPage::cleanup()
{
    m_fixture.reset();
}

ViewStatistics *TestStatisticsPage::shownPage() const
{
    GlobalViewPanel *global = m_fixture->proxy->globalViewPanelWidget();
    if (!global)
        return nullptr;
    global->setCurrentView(1, false);
    auto *page = dynamic_cast<ViewStatistics *>(global->statisticsPage());
    return page && page->isVisible() ? page : nullptr;
}

// A null page or one without a data set gives an empty string.
QString TestStatisticsPage::pageXml(ViewStatistics *page)
{
    return page && page->componentPageDataSet()
               ? page->componentPageDataSet()->toXml(QStringLiteral("dump"), false, true)
               : QString();
}

// Returns one "label=value" text per counter row, such as "My collection item count=5". The page
// must not be null. If counting has not finished after 20 seconds the list is empty, so a
// comparison fails instead of seeing half-counted rows.
QStringList TestStatisticsPage::counterTexts(ViewStatistics *page)
{
    QStringList texts;
    const bool counted = QTest::qWaitFor(
        [page] {
            for (DynComponentWidget *component : page->components()) {
                auto *counters = qobject_cast<StatCounterContentWidget *>(component);
                if (!counters)
                    continue;
                if (counters->table()->runningCounterCount() != 0)
                    return false;
                // No running counter is not enough: a value cell that still reads "sum" also means
                // the row has no result yet.
                for (int row = 0; row < counters->table()->rowCount(); ++row)
                    if (counters->table()->item(row, 1)->text() == QLatin1String("sum"))
                        return false;
            }
            return true;
        },
        20000);
    if (!counted)
        return texts;
    for (DynComponentWidget *component : page->components())
        if (auto *counters = qobject_cast<StatCounterContentWidget *>(component))
            for (int row = 0; row < counters->table()->rowCount(); ++row)
                texts << counters->table()->item(row, 0)->text() + QLatin1Char('=') +
                             counters->table()->item(row, 1)->text();
    return texts;
}

void TestStatisticsPage::keptThroughCloseAndReopen()
{
    RecordsFixture &f = *m_fixture;
    ViewStatistics *page = shownPage();
    QVERIFY(page);
    // A collection without a page gets one that counts every record of its masks.
    QCOMPARE(page->components().size(), 1);
    QCOMPARE(counterTexts(page), QStringList{"My collection item count=5"});
    // Moved and retitled, as designer mode would leave it.
    DynComponentWidget *component = page->components().first();
    component->move(40, 60);
    component->componentData()->title.setText(QStringLiteral("Everything"));
    component->updateTitle();
    // Must come before the dump, which is expected to hold the new position.
    page->commit();
    const QString before = pageXml(page);
    QVERIFY(before.contains(QStringLiteral("(40 60 ")));
    TestSupport::grabForReview(f.window.get(), QStringLiteral("statistics-page-in-window"));

    f.space->close(f.window.get());
    QVERIFY(f.open());
    // The page is fetched again after the reopen; the pointer from before the close must not be
    // used.
    page = shownPage();
    QVERIFY(page);
    QCOMPARE(pageXml(page), before);
    QCOMPARE(page->components().size(), 1);
    QCOMPARE(page->components().first()->pos(), QPoint(40, 60));
    QCOMPARE(page->components().first()->componentData()->title.text(true), QStringLiteral("Everything"));
    QCOMPARE(counterTexts(page), QStringList{"My collection item count=5"});
}

QTEST_MAIN(TestStatisticsPage)
#include "tst_statisticspage.moc"
