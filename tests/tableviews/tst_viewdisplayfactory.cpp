/*
 * Checks how view states are stored under string keys, created on first lookup and pruned, and how
 * default columns and category sorting are derived from mask layouts. Each test builds its own
 * objects, so no state passes from one to the next. In the factory tests the map is handed over
 * before the first lookup; lookups then add entries and the map's keys show the outcome. In the
 * mask tests layouts come from a temporary folder or a test collection, and a controller passes
 * them on to the code that fills a view state.
 */
#include "dbsearchcontext.h"
#include "fakeactionfilter.h"
#include "masklayoutdata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"
#include "testcontroller.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewdisplayfactory.h"
#include "viewsplitterdisplaydata.h"
#include "viewstatemasks.h"
#include "viewtestcollection.h"
#include "xmlobjectmappingmap.h"

#include <QtTest>

namespace
{

// The caller owns the returned layout. A true flag makes a number field, a false one a text field.
MaskLayoutData *mask(const QString &name, const QList<QPair<QString, bool>> &fields)
{
    auto *mask = new MaskLayoutData;
    mask->setName(name);
    int relevance = 0;
    for (const auto &field : fields) {
        // The cast gives both branches a common type; pointers to two sibling classes would not
        // convert to each other.
        MaskLayoutItemData *item = field.second ? static_cast<MaskLayoutItemData *>(new MaskLayoutFieldNumberData)
                                                : new MaskLayoutFieldStringData;
        item->setFieldCode(field.first);
        item->setPlacement(0);
        // Relevance starts at 1 and follows the list: title, author and year get 1, 2 and 3.
        item->setRelevance(++relevance);
        mask->appendItem(item);
    }
    return mask;
}

} // namespace

class TestViewDisplayFactory : public QObject
{
    Q_OBJECT

private slots:
    void defaultState();
    void keysFollowTheSelectionOrder();
    void pruning_data();
    void pruning();
    void byElements();
    void defaultColumnsFromTheMasks();
    void maskCategorySorting();
};

void TestViewDisplayFactory::defaultState()
{
    // Declared before the factory, so the map outlives the object that was given its address.
    XmlObjectMappingMap map;
    ViewDisplayFactory factory;
    factory.setViewStateMap(&map);
    // Asking whether a state exists must not create one; the lookup that follows does.
    QVERIFY(!factory.hasViewSplitterDisplayData("a"));
    ViewSplitterDisplayData *state = factory.viewSplitterDisplayData("a");
    QVERIFY(state);
    QCOMPARE(map.keys(), QStringList{"a"});
    QCOMPARE(factory.viewSplitterDisplayData("a"), state);
    QCOMPARE(map.keys().size(), 1);
    // The state is a child of the map, so the test has nothing to delete.
    QCOMPARE(state->parent(), &map);
    const QList<ViewDisplayDataSet *> sets = state->viewDisplayDataSets();
    // The sizes are compared before at() is used: a failed QCOMPARE leaves the test, while an
    // index out of range would abort the program.
    QCOMPARE(sets.size(), 2);
    QCOMPARE(sets.at(0)->viewDisplayDatas().size(), 2);
    QCOMPARE(sets.at(0)->viewDisplayDatas().at(0)->typeView(), 0);
    QCOMPARE(sets.at(0)->viewDisplayDatas().at(1)->typeView(), 1);
    QCOMPARE(sets.at(1)->viewDisplayDatas().size(), 1);
    QCOMPARE(sets.at(1)->viewDisplayDatas().at(0)->typeView(), 2);
    for (ViewDisplayDataSet *set : sets) {
        QVERIFY(!set->isGrouped());
        // No view has been made current yet, hence -1 instead of a position.
        QCOMPARE(set->currentViewIndex(), -1);
    }
    QVERIFY(state->splitterSizes().isEmpty());
    QCOMPARE(state->def_columns_table_view.columnCount, 0);
}

void TestViewDisplayFactory::keysFollowTheSelectionOrder()
{
    QCOMPARE(ViewDisplayFactory::keyOf({"a"}), QString("a"));
    QCOMPARE(ViewDisplayFactory::keyOf({"a", "b"}), QString("a|b"));
    // The identifiers are joined as given, not sorted, so the same two elements selected the other
    // way round lead to a separate state.
    QCOMPARE(ViewDisplayFactory::keyOf({"b", "a"}), QString("b|a"));
    XmlObjectMappingMap map;
    ViewDisplayFactory factory;
    factory.setViewStateMap(&map);
    QVERIFY(factory.viewSplitterDisplayData("a|b") != factory.viewSplitterDisplayData("b|a"));
}

void TestViewDisplayFactory::pruning_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("kept");
    // A key whose first part is "$" stays while any identifier is given.
    QTest::newRow("saved filters and the web import")
        << QStringList{"a", "$web_import"} << QStringList{"$web_import", "$|q", "a", "a|x"};
    // With no identifiers the "$" rule does not apply either, and the map ends up empty.
    QTest::newRow("no element left") << QStringList{} << QStringList{};
    // "$web_import" goes here: its first part is the whole word, not "$", and it is not among the
    // identifiers.
    QTest::newRow("only the \"$\" rule") << QStringList{"z"} << QStringList{"$|q"};
}

void TestViewDisplayFactory::pruning()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, kept);
    XmlObjectMappingMap map;
    ViewDisplayFactory factory;
    factory.setViewStateMap(&map);
    // Inserted out of order, while the expected lists are sorted. One matching part is enough to
    // keep a key: with "a" given, "a|x" stays although "x" is not, and "x|y" goes.
    for (const QString &key : QStringList{"x", "a|x", "$web_import", "x|y", "a", "$|q"})
        factory.viewSplitterDisplayData(key);
    factory.removeObsoleteDisplayData(ids);
    QCOMPARE(map.keys(), kept);
}

void TestViewDisplayFactory::byElements()
{
    XmlObjectMappingMap map;
    ViewDisplayFactory factory;
    factory.setViewStateMap(&map);
    FakeActionFilter a("a");
    FakeActionFilter b("b");
    FakeActionFilter web("$web_import");
    DBSearchContext request;
    // The order of the elements decides the key: b before a gives "b|a".
    request.elements() = {&b, &a};
    ViewDisplayFactoryInterface *views = &factory;
    ViewSplitterDisplayData *state = views->viewSplitterDisplayDataForRequest(request);
    QCOMPARE(state, factory.viewSplitterDisplayData("b|a"));
    QCOMPARE(factory.viewSplitterDisplayDataForElement(&a), factory.viewSplitterDisplayData("a"));
    // Called for its effect alone: the lookup adds the "$web_import" entry.
    factory.viewSplitterDisplayDataForElement(&web);
    factory.viewSplitterDisplayData("x");
    factory.removeObsoleteDisplayData(QList<GUI_actionFilterInterface *>{&a, &web});
    // Four keys existed. "b|a" survives through its second part, "x" matches nothing and is
    // dropped.
    QCOMPARE(map.keys(), (QStringList{"$web_import", "a", "b|a"}));
}

void TestViewDisplayFactory::defaultColumnsFromTheMasks()
{
    // The books and films of the default columns: titles pair up by code, authors and
    // directors by class, the year has no partner.
    std::unique_ptr<MaskLayoutData> books(mask("books", {{"title", false}, {"author", false}, {"year", true}}));
    std::unique_ptr<MaskLayoutData> films(mask("films", {{"title", false}, {"director", false}}));
    QTemporaryDir dir;
    MaskLayoutFactory masks;
    masks.setCollectionPath(dir.path() + "/");
    // The layouts have to be on disk before reload(), which is what makes the factory see them.
    QVERIFY(masks.saveMask(books.get()));
    QVERIFY(masks.saveMask(films.get()));
    masks.reload();
    TestController proxy;
    proxy.masks = &masks;

    const TableViewColumnDefinition::UsableFields usable =
        ViewStateMasks::usableFieldsByTable({"books", "films", "notes"}, &masks);
    // "notes" has no mask and drops out instead of appearing with an empty list.
    QCOMPARE(usable.keys(), (QStringList{"books", "films"}));
    QCOMPARE(usable.value("books").first().fieldCode, QString("title"));
    // Both tables have a title, so its count is 2.
    QCOMPARE(usable.value("books").first().tableCount, 2);

    ViewSplitterDisplayData state;
    ViewStateMasks::initForTables(&state, {"books", "films"}, &proxy);
    // Five fields shrink to three columns: two pairs, plus the year on its own. A pair is written
    // as two table/field paths joined by "|".
    QCOMPARE(state.def_columns_table_view.columnCount, 3);
    QCOMPARE(state.def_columns_table_view.columns,
             (QStringList{"books/title|films/title", "books/author|films/director", "books/year"}));
    // Two tables leave no single mask to take the categories from; with one table, below, its own
    // mask is named.
    QCOMPARE(state.maskUsedForDefaultCategoriesFields(), QString());

    ViewSplitterDisplayData single;
    ViewStateMasks::initForTables(&single, {"films"}, &proxy);
    QCOMPARE(single.maskUsedForDefaultCategoriesFields(), QString("films"));
    QCOMPARE(single.def_columns_table_view.columns, (QStringList{"films/title", "films/director"}));
}

void TestViewDisplayFactory::maskCategorySorting()
{
    ViewTestCollection collection;
    QVERIFY(collection.isReady());
    TestController proxy;
    proxy.masks = &collection.masks;
    proxy.factory = collection.factory();

    ViewSplitterDisplayData state;
    CategorySortingData own;
    // The empty entry and "-1" stand for no column and are skipped, so the first category is
    // "year".
    own.setCategories({"", "year", "-1", "title"});
    own.ascendant = true;
    state.setCategorySortingData(own);
    // A null table list means that no field is filtered out.
    QCOMPARE(ViewStateMasks::categoryColumnsForTable(&state, &proxy, nullptr), (QStringList{"year", "title"}));
    QCOMPARE(ViewStateMasks::firstCategoryColumn(&state, &proxy), QString("year"));
    QVERIFY(ViewStateMasks::categoriesAscendant(&state, &proxy));

    // The books mask groups by author, descending: its sorting replaces the panel's.
    state.setMaskUsedForDefaultCategoriesFields("books");
    QCOMPARE(ViewStateMasks::categoryColumnsForTable(&state, &proxy, nullptr), QStringList{"author"});
    QVERIFY(!ViewStateMasks::categoriesAscendant(&state, &proxy));
    // Without a controller the panel's own sorting applies.
    QVERIFY(ViewStateMasks::categoriesAscendant(&state, nullptr));
    // With tables, only the fields every table has.
    const QStringList both{"books", "films"};
    // "author" is not in both tables. The result is empty; it does not fall back to the panel's
    // year and title.
    QCOMPARE(ViewStateMasks::categoryColumnsForTable(&state, &proxy, &both), QStringList{});
    // A mask name that cannot be found does fall back to the panel's own sorting, and both its
    // fields pass the table filter.
    state.setMaskUsedForDefaultCategoriesFields("gone");
    QCOMPARE(ViewStateMasks::categoryColumnsForTable(&state, &proxy, &both), (QStringList{"year", "title"}));
}

// The Q_OBJECT class is defined in a source file, so the moc output has to be included below it.
QTEST_MAIN(TestViewDisplayFactory)
#include "tst_viewdisplayfactory.moc"
