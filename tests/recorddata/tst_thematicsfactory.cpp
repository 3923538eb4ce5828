/*
 * Checks the static queries of ThematicsFactory: the ordered thematic codes, the labels and combo
 * box made from them, and the lookup that leads from a reserved text column to text tab ids and on
 * to a column name. In the data-driven tests QtTest calls the _data slot first, then runs the slot
 * of the same name once per row. Code positions tie the tests together: the combo box indexes
 * follow from the order of the code list.
 */
#include "thematicsfactory.h"

#include <QComboBox>

#include <QtTest>

class TestThematicsFactory : public QObject
{
    Q_OBJECT
private slots:
    void codesInOrder();
    void label_data();
    void label();
    void combo_data();
    void combo();
    void textTabs_data();
    void textTabs();
    void tabColumns_data();
    void tabColumns();
    void translatedColumn_data();
    void translatedColumn();
    void tablesFromThreads();
};

void TestThematicsFactory::codesInOrder()
{
    // Order counts as well as content: "wine" is at index 10 here and so at 11 in combo(), behind
    // "No thematic". A code inserted before it shifts that index.
    const QStringList expected{"book",
                               "comics",
                               "comics-magazine",
                               "pop_collectible",
                               "music",
                               "videogame",
                               "video",
                               "numismatic-coin",
                               "numismatic-banknote",
                               "philately-stamp",
                               "wine",
                               "phonecard",
                               "promotional_item",
                               "postcard",
                               "perfume"};
    QCOMPARE(ThematicsFactory::thematics(), expected);
}

void TestThematicsFactory::label_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");

    // Without a catalogue the label is the code with a capital first letter.
    QTest::newRow("plain") << "book"
                           << "Book";
    // Only the very first letter is raised; the one after the hyphen stays small.
    QTest::newRow("hyphen kept") << "comics-magazine"
                                 << "Comics-magazine";
    QTest::newRow("underscore kept") << "pop_collectible"
                                     << "Pop_collectible";
    // The remaining letters are lowered too; raising the first alone would leave "WINE" as it is.
    QTest::newRow("lower-cased first") << "WINE"
                                       << "Wine";
    QTest::newRow("accented code read from a file")
        << QStringLiteral("Th\u00e9matique") << QStringLiteral("Th\u00e9matique");
    QTest::newRow("empty") << ""
                           << "";
}

void TestThematicsFactory::label()
{
    QFETCH(QString, code);
    QTEST(ThematicsFactory::thematicLabel(code), "label");
}

void TestThematicsFactory::combo_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("index");

    QTest::newRow("listed code") << "wine" << 11;
    // An unlisted code selects the "No thematic" entry at 0, not the -1 that QComboBox::findData()
    // gives for no match.
    QTest::newRow("code of another program") << "toy" << 0;
    QTest::newRow("case matters") << "Wine" << 0;
    QTest::newRow("none") << "" << 0;
}

void TestThematicsFactory::combo()
{
    QFETCH(QString, current);
    QComboBox combo;
    // The leftover item shows that filling clears the box first: 15 codes and "No thematic" make
    // 16, with this item it would be 17.
    combo.addItem(QStringLiteral("stale"));
    ThematicsFactory::fillThematicCombo(&combo, current);
    QCOMPARE(combo.count(), 16);
    QCOMPARE(combo.itemText(0), QStringLiteral("No thematic"));
    QCOMPARE(combo.itemData(0).toString(), QString());
    QCOMPARE(combo.itemData(1).toString(), QStringLiteral("book"));
    // The text is the label while the item data keeps the raw code. Index 3 is the third code,
    // moved up by one by "No thematic".
    QCOMPARE(combo.itemText(3), QStringLiteral("Comics-magazine"));
    QTEST(combo.currentIndex(), "index");
}

void TestThematicsFactory::textTabs_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("thematic");
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("one id") << "reserved_text_tab_0"
                            << "book"
                            << "book" << QList<int>{9};
    // QList compares position by position, so the order of the ids is checked. translatedColumn()
    // asks with the same three inputs and expects the preferred column first.
    QTest::newRow("preferred first") << "reserved_text_tab_1"
                                     << "book"
                                     << "book" << QList<int>{2, 4};
    // Case and spaces are ignored, even a space inside a name: this finds the same {0, 9} as the
    // plain "comics" lookup in tablesFromThreads().
    QTest::newRow("mixed case and spaces") << "Reserved_Text_Tab_0 "
                                           << " Com ics"
                                           << "COMICS" << QList<int>{0, 9};
    QTest::newRow("last entry") << "reserved_text_tab_2"
                                << "videogame"
                                << "videogame" << QList<int>{2};
    // Names match whole, not by prefix, and the known thematic "book" does not make up for the
    // unknown template.
    QTest::newRow("unknown template") << "reserved_text_tab_0"
                                      << "books"
                                      << "book" << QList<int>{};
    QTest::newRow("unknown column") << "reserved_text_tab_3"
                                    << "book"
                                    << "book" << QList<int>{};
}

void TestThematicsFactory::textTabs()
{
    QFETCH(QString, column);
    QFETCH(QString, templateName);
    QFETCH(QString, thematic);
    QTEST(ThematicsFactory::textTabIds(column, templateName, thematic), "ids");
}

void TestThematicsFactory::tabColumns_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("column");

    QTest::newRow("first") << 0 << "reserved_text_tab_comments";
    // Id 9 is what textTabs() expects for reserved_text_tab_0 of "book", so that column leads to
    // the summary tab.
    QTest::newRow("summary") << 9 << "reserved_text_tab_summary";
    QTest::newRow("last") << 15 << "reserved_text_tab_characteristics";
    // QtTest rejects row data whose type differs from the declared column type, hence the cast to
    // int.
    QTest::newRow("no such tab") << int(ThematicsFactory::noTextTab) << "";
    QTest::newRow("negative") << -1 << "";
}

void TestThematicsFactory::tabColumns()
{
    QFETCH(int, id);
    QTEST(ThematicsFactory::textTabColumn(id), "column");
}

void TestThematicsFactory::translatedColumn_data()
{
    QTest::addColumn<QStringList>("targetColumns");
    QTest::addColumn<QString>("result");

    QTest::newRow("first preferred") << QStringList{"reserved_text_tab_personal_notes",
                                                    "reserved_text_tab_others_details"}
                                     << "reserved_text_tab_personal_notes";
    QTest::newRow("only the second") << QStringList{"title", "reserved_text_tab_others_details"}
                                     << "reserved_text_tab_others_details";
    // With no candidate among the target columns, the source column name comes back unchanged
    // instead of an empty string.
    QTest::newRow("neither") << QStringList{"title"} << "reserved_text_tab_1";
}

void TestThematicsFactory::translatedColumn()
{
    QFETCH(QStringList, targetColumns);
    QTEST(ThematicsFactory::translatedTextTabColumn(QStringLiteral("reserved_text_tab_1"), QStringLiteral("book"),
                                                    QStringLiteral("book"), targetColumns),
          "result");
}

void TestThematicsFactory::tablesFromThreads()
{
    // Import threads ask while the GUI thread may be the first to ask: every answer is whole.
    QList<QThread *> threads;
    // A failing QCOMPARE would only return from the lambda, so the workers count mismatches and
    // the test thread checks the sum at the end.
    QAtomicInt wrong;
    for (int i = 0; i < 4; ++i) {
        threads << QThread::create([&wrong] {
            for (int n = 0; n < 200; ++n) {
                if (ThematicsFactory::textTabIds(QStringLiteral("reserved_text_tab_0"), QStringLiteral("comics"),
                                                 QStringLiteral("comics")) != QList<int>{0, 9} ||
                    ThematicsFactory::textTabName(14) != QLatin1String("lyrics"))
                    wrong.ref();
            }
        });
    }
    for (QThread *thread : threads)
        thread->start();
    // Each thread is joined before its delete, because destroying a running QThread aborts the
    // program.
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(30000));
        delete thread;
    }
    // A relaxed read is enough, as wait() has already synchronised with every worker.
    QCOMPARE(wrong.loadRelaxed(), 0);
}

// combo() creates a widget, which needs the QApplication that QTEST_MAIN sets up when Qt Widgets
// is linked.
QTEST_MAIN(TestThematicsFactory)
#include "tst_thematicsfactory.moc"
