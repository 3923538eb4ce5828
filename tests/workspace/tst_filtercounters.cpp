#include "dbatomiccondition.h"
#include "dbfactory.h"
#include "dialoganswerer.h"
#include "filtercounters.h"
#include "gui_actionfilter.h"
#include "gui_actiongraphicsview.h"
#include "gui_collection.h"
#include "gui_splitter.h"
#include "testcollection.h"

#include <QSignalSpy>
#include <QtTest>

// The panel's numbers kept in the counter table and counted off the window's thread.
class TestFilterCounters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storedCountsShownThenRecounted();
    void quotesAndTwinFilters_data();
    void quotesAndTwinFilters();
    void strictPassSkipsFiltersThatOnlyReadTheTable();
    void restrictedPassDeletesTheOtherRows();
    void folderLeftKeepsTheCountersShown();

private:
    GUI_actionFilter *addFilter(const QString &id, const QStringList &tables, const QString &title = QString());
    QString keyOf(const QString &id) const;
    qint64 count(const QString &sql) const { return m_collection->scalar(sql).toLongLong(); }
    QMultiMap<QString, qint64> storedRows() const;
    // One pass, waiting for its counts; the numbers shown, by gui id.
    QMap<QString, qint64> pass(const QStringList &tables, bool useStored, bool strict,
                               const QList<GUI_actionFilter *> *restriction = nullptr);

    std::unique_ptr<TestCollection> m_collection;
    std::unique_ptr<GUI_collection> m_layout;
    std::unique_ptr<FilterCounters> m_counters;
    GUI_actionGraphicsView *m_panel = nullptr;
    // Counts that arrived while the pass call ran, not from the worker.
    QStringList m_synchronous;
};

void TestFilterCounters::init()
{
    m_collection = std::make_unique<TestCollection>();
    m_collection->setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    m_collection->setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    QVERIFY(m_collection->openAndSync());
    QVERIFY(m_collection->factory()->executeQueries({
        QStringLiteral("INSERT INTO books (title) VALUES ('It''s')"),
        QStringLiteral("INSERT INTO books (title) VALUES ('Dune')"),
        QStringLiteral("INSERT INTO books (title) VALUES ('Emma')"),
        QStringLiteral("INSERT INTO films (title) VALUES ('It''s')"),
    }));
    m_layout = std::make_unique<GUI_collection>();
    m_panel = new GUI_actionGraphicsView;
    m_panel->setGuiId(QStringLiteral("panel"));
    m_layout->centralPanel()->addPanel(m_panel);
    m_counters = std::make_unique<FilterCounters>();
    m_synchronous.clear();
}

void TestFilterCounters::cleanup()
{
    m_counters.reset();
    m_layout.reset();
    m_collection.reset();
}

GUI_actionFilter *TestFilterCounters::addFilter(const QString &id, const QStringList &tables, const QString &title)
{
    auto *filter = new GUI_actionFilter;
    filter->setGuiId(id);
    filter->filter.setTables(tables);
    if (!title.isEmpty()) {
        auto *condition = new DBAtomicCondition;
        condition->field = QStringLiteral("title");
        condition->comparator = DBAtomicCondition::ExactMatch;
        condition->value = title;
        filter->filter.addCondition(condition);
    }
    m_panel->appendItem(filter);
    return filter;
}

QString TestFilterCounters::keyOf(const QString &id) const
{
    auto *filter = qobject_cast<GUI_actionFilter *>(m_layout->findElement(id));
    return filter ? filter->filter.selectSql(m_collection->factory()->tableFactory()) : QString();
}

QMultiMap<QString, qint64> TestFilterCounters::storedRows() const
{
    QMultiMap<QString, qint64> rows;
    QSqlQuery query(m_collection->factory()->database());
    if (query.exec(QStringLiteral("SELECT sql, counter FROM quelv_system_filter_counter")))
        while (query.next())
            rows.insert(query.value(0).toString(), query.value(1).toLongLong());
    return rows;
}

QMap<QString, qint64> TestFilterCounters::pass(const QStringList &tables, bool useStored, bool strict,
                                               const QList<GUI_actionFilter *> *restriction)
{
    QMap<QString, qint64> shown;
    bool inCall = true;
    QMetaObject::Connection connection =
        connect(m_counters.get(), &FilterCounters::counterChanged, this, [&](const QString &id, qint64 value) {
            shown.insert(id, value);
            if (inCall)
                m_synchronous.append(id);
        });
    QSignalSpy done(m_counters.get(), &FilterCounters::countsDone);
    m_counters->update(m_layout.get(), m_collection->factory(), tables, useStored, strict, restriction);
    inCall = false;
    if (done.isEmpty() && !done.wait(10000))
        qWarning("The counts did not arrive");
    disconnect(connection);
    return shown;
}

void TestFilterCounters::storedCountsShownThenRecounted()
{
    addFilter(QStringLiteral("all"), {});
    addFilter(QStringLiteral("books"), {QStringLiteral("books")});
    // A stale count, as after a change by other means, and one that failed last time.
    QVERIFY(m_collection->factory()->executeQueries(
        {QStringLiteral("INSERT INTO quelv_system_filter_counter (sql, counter) VALUES (%1, 99)")
             .arg(DBFactory::sqlValueLiteral(keyOf(QStringLiteral("all")))),
         QStringLiteral("INSERT INTO quelv_system_filter_counter (sql, counter) VALUES (%1, -1)")
             .arg(DBFactory::sqlValueLiteral(keyOf(QStringLiteral("books"))))}));

    QMap<QString, qint64> shown = pass({}, true, false);
    // The stored count is shown at once, without counting; the failed one is counted again.
    QCOMPARE(shown.value(QStringLiteral("all")), qint64(99));
    QCOMPARE(m_synchronous, QStringList{QStringLiteral("all")});
    QCOMPARE(shown.value(QStringLiteral("books")), qint64(3));
    QCOMPARE(storedRows().value(keyOf(QStringLiteral("books"))), qint64(3));
    // No thread or connection stays once the counts are in.
    QTRY_VERIFY(!m_counters->hasWorker());

    // A removal from books recounts both, since both read books.
    QVERIFY(m_collection->factory()->setTrashFlag(QStringLiteral("books"), {2}, true));
    m_synchronous.clear();
    shown = pass({QStringLiteral("books")}, false, false);
    QVERIFY(m_synchronous.isEmpty());
    QCOMPARE(shown.value(QStringLiteral("all")),
             count(QStringLiteral("SELECT (SELECT COUNT(*) FROM books WHERE reserved_trash_tag IS NULL) + "
                                  "(SELECT COUNT(*) FROM films WHERE reserved_trash_tag IS NULL)")));
    QCOMPARE(shown.value(QStringLiteral("all")), qint64(3));
    QCOMPARE(shown.value(QStringLiteral("books")), qint64(2));
    const QMultiMap<QString, qint64> rows = storedRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.value(keyOf(QStringLiteral("all"))), qint64(3));
    QCOMPARE(rows.value(keyOf(QStringLiteral("books"))), qint64(2));
}

void TestFilterCounters::quotesAndTwinFilters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("a quote in the condition") << "It's" << qint64(2);
    QTest::newRow("a statement-like condition") << "x'); DELETE FROM books; --" << qint64(0);
    QTest::newRow("no condition") << "" << qint64(4);
}

void TestFilterCounters::quotesAndTwinFilters()
{
    QFETCH(QString, title);
    QFETCH(qint64, expected);
    addFilter(QStringLiteral("first"), {}, title);
    addFilter(QStringLiteral("twin"), {}, title);
    const QString key = keyOf(QStringLiteral("first"));
    QCOMPARE(keyOf(QStringLiteral("twin")), key);

    QMap<QString, qint64> shown = pass({}, true, false);
    QCOMPARE(shown.value(QStringLiteral("first")), expected);
    QCOMPARE(shown.value(QStringLiteral("twin")), expected);
    // The two identical filters share one row, stored under the filter's text unchanged.
    QMultiMap<QString, qint64> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.value(key, -2), expected);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM books")), qint64(3));

    // Found again at the next start: shown without counting.
    m_synchronous.clear();
    shown = pass({}, true, false);
    QCOMPARE(m_synchronous.size(), 2);
    QCOMPARE(shown.value(QStringLiteral("twin")), expected);

    // A recount updates the one row.
    QVERIFY(m_collection->factory()->executeQuery(QStringLiteral("INSERT INTO films (title) VALUES ('It''s')")));
    shown = pass({QStringLiteral("films")}, false, false);
    const qint64 more = title.startsWith(QLatin1Char('x')) ? expected : expected + 1;
    QCOMPARE(shown.value(QStringLiteral("first")), more);
    rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.value(key), more);
}

void TestFilterCounters::strictPassSkipsFiltersThatOnlyReadTheTable()
{
    addFilter(QStringLiteral("all"), {});
    addFilter(QStringLiteral("quote"), {QStringLiteral("books")}, QStringLiteral("It's"));
    addFilter(QStringLiteral("films"), {QStringLiteral("films")});
    pass({}, false, false);

    const QMap<QString, qint64> shown = pass({QStringLiteral("books")}, false, true);
    QCOMPARE(shown.keys(), QStringList{QStringLiteral("quote")});
    QCOMPARE(shown.value(QStringLiteral("quote")), qint64(1));
}

void TestFilterCounters::restrictedPassDeletesTheOtherRows()
{
    addFilter(QStringLiteral("all"), {});
    GUI_actionFilter *films = addFilter(QStringLiteral("films"), {QStringLiteral("films")});
    GUI_actionFilter *hidden = addFilter(QStringLiteral("hidden"), {QStringLiteral("books")}, QStringLiteral("Dune"));
    hidden->has_counter = false;
    pass({}, false, false);
    QCOMPARE(storedRows().size(), 2);

    const QList<GUI_actionFilter *> only{films};
    const QMap<QString, qint64> shown = pass({}, false, false, &only);
    QCOMPARE(shown.keys(), QStringList{QStringLiteral("films")});
    QCOMPARE(storedRows().keys(), QStringList{keyOf(QStringLiteral("films"))});

    // The next start counts the other filter again.
    m_synchronous.clear();
    const QMap<QString, qint64> again = pass({}, true, false);
    QCOMPARE(m_synchronous, QStringList{QStringLiteral("films")});
    QCOMPARE(again.value(QStringLiteral("all")), qint64(4));
    QCOMPARE(storedRows().size(), 2);
}

// A count's own connection would open the path the collection left and find nothing there: the
// numbers shown stay, and the stored ones too.
void TestFilterCounters::folderLeftKeepsTheCountersShown()
{
    addFilter(QStringLiteral("all"), {});
    addFilter(QStringLiteral("books"), {QStringLiteral("books")});
    QCOMPARE(pass({}, false, false).value(QStringLiteral("books")), qint64(3));
    const QMultiMap<QString, qint64> stored = storedRows();
    QString folder = m_collection->path();
    folder.chop(1);
    const QByteArray old = QFile::encodeName(folder);
    const QByteArray moved = QFile::encodeName(folder + QStringLiteral(" moved"));
    QCOMPARE(std::rename(old.constData(), moved.constData()), 0);
    auto moveBack = qScopeGuard([&] { std::rename(moved.constData(), old.constData()); });
    DialogAnswerer answers;

    QCOMPARE(pass({}, false, false), (QMap<QString, qint64>()));
    QCOMPARE(storedRows(), stored);
}

QTEST_MAIN(TestFilterCounters)
#include "tst_filtercounters.moc"
