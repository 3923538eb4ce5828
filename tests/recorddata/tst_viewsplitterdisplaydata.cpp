/*
 * Checks how the display state of a split view is held in memory, written as XML and remembered in
 * a registry. A ViewSplitterDisplayData holds ViewDisplayDataSet objects, and each of these holds
 * ViewDisplayData objects, one per view. The XML carries views, sorting, columns and print
 * settings, while splitter sizes and the shown view of each set travel only through mapRegistry(),
 * into or out of a CollectionRegistry entry found by its key. The GuiLocalizationContext passed
 * along decides the direction. Two helpers flatten XML and sets into lists, so that one comparison
 * covers both content and order.
 */
#include "collectionregistry.h"
#include "guilocalizationcontext.h"
#include "printsetupproperty.h"
#include "testsupport.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewsplitterdisplaydata.h"
#include "viewsplitterdisplayregistry.h"

#include <QDomDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

namespace
{
// The child elements of the document's root, as "tag" or "tag=val" / "tag[class]".
QStringList childElements(const QString &xml)
{
    QDomDocument document;
    // Text that does not parse gives one marker entry, which differs from every expected list and
    // from an empty one, so the failure output names the cause.
    if (!document.setContent(xml))
        return {QStringLiteral("<not XML>")};
    QStringList result;
    const QDomElement root = document.documentElement();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QString entry = child.tagName();
        // The presence of the attribute decides, not its content: val="" gives "tag=", which is
        // how stateWrittenInOrder() sees an empty mask name.
        if (child.hasAttribute(QStringLiteral("val")))
            entry += QLatin1Char('=') + child.attribute(QStringLiteral("val"));
        if (child.hasAttribute(QStringLiteral("class")))
            entry += QLatin1Char('[') + child.attribute(QStringLiteral("class")) + QLatin1Char(']');
        result.append(entry);
    }
    return result;
}

// Lists the type numbers in the order of the views, so that comparing with {0, 1} checks number,
// kind and position at once.
QList<int> types(const ViewDisplayDataSet *set)
{
    QList<int> result;
    for (const ViewDisplayData *view : set->viewDisplayDatas())
        result.append(view->typeView());
    return result;
}
} // namespace

// The class has no fields, so the tests share no state: each slot builds its own objects and can
// be run alone.
class TestViewSplitterDisplayData : public QObject
{
    Q_OBJECT
private slots:
    void viewDefaultsAsWritten();
    void shortColumnListsAreNotWritten();
    void stateWrittenInOrder();
    void fixtureReadsFieldByField();
    void roundTripThroughText();
    void setOperations();
    void sortViewsByRank();
    void setCount();
    void splitterSizes();
    void categoryColumns();
    void initForTablesNamesTheMask_data();
    void initForTablesNamesTheMask();
    void registryPass();
    void registryRestoreShortList();
    void registryFile();
    void corruptRegistryFile();
    void typeNames();
    void printSetup();
};

void TestViewSplitterDisplayData::viewDefaultsAsWritten()
{
    ViewDisplayData view;
    QCOMPARE(view.typeView(), -1);
    QCOMPARE(view.size_thumbnail, 10);
    QVERIFY(view.size_table_view_columns.isEmpty() && view.order_table_view_columns.isEmpty());
    // The two column lists are empty and therefore leave no element at all, not even an empty one.
    QCOMPARE(childElements(view.toXml(QStringLiteral("dump"), true, false)),
             (QStringList{QStringLiteral("type_view=-1"), QStringLiteral("size_thumbnail=10")}));
}

void TestViewSplitterDisplayData::shortColumnListsAreNotWritten()
{
    ViewDisplayData view;
    view.setTypeView(2);
    // One entry per list is below the limit for writing. The two elements counted below are
    // type_view and size_thumbnail; with two entries, as further down, the lists are written and
    // read back.
    view.size_table_view_columns = {40};
    view.order_table_view_columns = {0};
    const QString xml = view.toXml(QStringLiteral("dump"), true, false);
    QCOMPARE(childElements(xml).size(), 2);

    ViewDisplayData read;
    // These values are set beforehand to show that reading does not clear a list whose element is
    // absent. A caller who reads into a used object keeps its old columns.
    read.size_table_view_columns = {1, 2};
    QVERIFY(read.fromXml(xml, QStringLiteral("dump"), nullptr));
    // An absent list stays as it was.
    QCOMPARE(read.size_table_view_columns, (QList<int>{1, 2}));

    view.size_table_view_columns = {40, 50};
    view.order_table_view_columns = {1, 0};
    ViewDisplayData again;
    QVERIFY(again.fromXml(view.toXml(QStringLiteral("dump"), true, false), QStringLiteral("dump"), nullptr));
    QCOMPARE(again.size_table_view_columns, (QList<int>{40, 50}));
    QCOMPARE(again.order_table_view_columns, (QList<int>{1, 0}));
}

void TestViewSplitterDisplayData::stateWrittenInOrder()
{
    ViewSplitterDisplayData state;
    ViewDisplayDataSet *set = state.addViewDisplayDataSet();
    set->viewDisplayData(0, true);
    // The list pins the order of the elements as well as their names. Splitter sizes are not among
    // them, since they belong to the registry.
    QCOMPARE(childElements(state.toXml(QStringLiteral("dump"), true, false)),
             (QStringList{QStringLiteral("category_sorting[CategorySortingData]"), QStringLiteral("views"),
                          QStringLiteral("mask_used_for_default_categories_fields="),
                          QStringLiteral("def_columns_table_view[TableViewColumnDefinition]"),
                          QStringLiteral("printing_settings[XmlObjectMapping]")}));
    // The index of the shown view is likewise missing here; a set writes only its views and the
    // grouping flag.
    QCOMPARE(childElements(set->toXml(QStringLiteral("dump"), true, false)),
             (QStringList{QStringLiteral("views"), QStringLiteral("is_grouped=false")}));
}

void TestViewSplitterDisplayData::fixtureReadsFieldByField()
{
    ViewSplitterDisplayData state;
    QString error;
    QVERIFY2(state.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/view-state.xml")),
                                QStringLiteral("dump"), &error),
             qPrintable(error));
    QCOMPARE(state.categorySortingData()->categories(), (QStringList{"author", "year"}));
    QCOMPARE(state.categorySortingData()->ascendant, false);
    QCOMPARE(state.categorySortingData()->grouping_format, 3);
    QCOMPARE(state.maskUsedForDefaultCategoriesFields(), QStringLiteral("books"));
    // One entry can name a field for several tables, joined by "|". The list has two entries while
    // the count is 3: the count is a stored value of its own and is not derived from the list.
    QCOMPARE(state.defaultColumns()->columns, (QStringList{"books/title|films/title", "books/year"}));
    QCOMPARE(state.defaultColumns()->columnCount, 3);
    QCOMPARE(state.printSetup()->print_thumbnails, true);
    QCOMPARE(state.printSetup()->isDefault(), false);
    // The print setup has its own sorting and columns, apart from those of the state: "genre" here
    // against "author" and "year" above.
    QCOMPARE(state.printSetup()->category_sorting.categories(), QStringList{"genre"});
    QCOMPARE(state.printSetup()->category_sorting.grouping_format, 1);
    QCOMPARE(state.printSetup()->def_columns_table_view.columns, QStringList{"books/author"});
    QCOMPARE(state.printSetup()->def_columns_table_view.columnCount, 1);

    const QList<ViewDisplayDataSet *> sets = state.viewDisplayDataSets();
    QCOMPARE(sets.size(), 2);
    QCOMPARE(types(sets.at(0)), (QList<int>{0, 1}));
    QVERIFY(sets.at(0)->isGrouped());
    QCOMPARE(sets.at(0)->viewDisplayDatas().at(1)->size_thumbnail, 14);
    // The item of an unknown class is not re-created.
    QCOMPARE(types(sets.at(1)), QList<int>{2});
    QVERIFY(!sets.at(1)->isGrouped());
    // The search runs across the sets: the first holds only types 0 and 1, so the table, type 2,
    // is found in the second.
    const ViewDisplayData *table = state.firstTableViewDisplayData();
    QVERIFY(table);
    QCOMPARE(table->size_table_view_columns, (QList<int>{120, 80, 30}));
    QCOMPARE(table->order_table_view_columns, (QList<int>{2, 0, 1}));
    // Per-user values are not part of the file.
    QCOMPARE(sets.at(0)->currentViewIndex(), -1);
    QVERIFY(state.splitterSizes().isEmpty());
    QCOMPARE(state.viewDisplayDataSetOf(table), sets.at(1));
    // One grouped set is enough for a yes, as the second set is not grouped.
    QVERIFY(state.hasGroupedSet());
}

void TestViewSplitterDisplayData::roundTripThroughText()
{
    ViewSplitterDisplayData state;
    QVERIFY(state.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/view-state.xml")),
                               QStringLiteral("dump"), nullptr));
    // The comparison is between two written texts, not with the fixture, because the fixture holds
    // an item of an unknown class that is dropped on reading and could not come back.
    const QString xml = state.toXml(QStringLiteral("dump"), true, false);
    ViewSplitterDisplayData read;
    QVERIFY(read.fromXml(xml, QStringLiteral("dump"), nullptr));
    QCOMPARE(read.toXml(QStringLiteral("dump"), true, false), xml);

    // A copy replaces the sets by new ones, whose shown view is not chosen yet.
    state.viewDisplayDataSets().first()->setCurrentViewIndex(1);
    ViewSplitterDisplayData copy;
    copy.copyFrom(&state);
    QCOMPARE(copy.viewDisplayDataSets().size(), 2);
    QCOMPARE(copy.viewDisplayDataSets().first()->currentViewIndex(), -1);
    QCOMPARE(copy.defaultColumns()->columnCount, 3);
}

void TestViewSplitterDisplayData::setOperations()
{
    ViewSplitterDisplayData state;
    ViewDisplayDataSet *set = state.addViewDisplayDataSet();
    QCOMPARE(set->parent(), &state);
    // Without the second argument this is a pure lookup that gives null for a missing type. With
    // true, the view is created on the first call and the same object is returned on later ones.
    QVERIFY(!set->viewDisplayData(2));
    ViewDisplayData *table = set->viewDisplayData(2, true);
    QVERIFY(table);
    QCOMPARE(table->parent(), set);
    QCOMPARE(table->typeView(), 2);
    QCOMPARE(set->viewDisplayData(2, true), table);
    QCOMPARE(set->viewDisplayDatas().size(), 1);

    set->viewDisplayData(0, true);
    // Views are appended as they are created: type 2 came first, so type 0 is at index 1. A type
    // that is not present gives -1.
    QCOMPARE(set->indexOfViewOfType(0), 1);
    QCOMPARE(set->indexOfViewOfType(1), -1);
    QVERIFY(set->hasViewOfType(0));
    QCOMPARE(set->viewDisplayDatasOfType(0).size(), 1);

    set->removeViewDisplayData(2);
    QCOMPARE(types(set), QList<int>{0});
    // Removing a type that is already gone changes nothing, so callers need not check first.
    set->removeViewDisplayData(2);
    QCOMPARE(types(set), QList<int>{0});
    QVERIFY(!state.firstTableViewDisplayData());
    set->clearViews();
    QVERIFY(set->viewDisplayDatas().isEmpty());
}

void TestViewSplitterDisplayData::sortViewsByRank()
{
    ViewDisplayDataSet set;
    // Table, cover flow, grid, and a second cover flow and grid of their own sizes.
    const QList<QPair<int, int>> views = {{2, 1}, {0, 2}, {1, 3}, {0, 4}, {1, 5}, {7, 6}};
    // The set is read from XML because viewDisplayData(type, true) returns an existing view of
    // that type and so could not build a set with two of a kind.
    const QString xml = [&] {
        QString text = QStringLiteral("<dump><views>");
        for (const auto &view : views)
            text += QStringLiteral("<OBJECT class=\"ViewDisplayData\"><type_view val=\"%1\"/>"
                                   "<size_thumbnail val=\"%2\"/></OBJECT>")
                        .arg(view.first)
                        .arg(view.second);
        return text + QStringLiteral("</views></dump>");
    }();
    QVERIFY(set.fromXml(xml, QStringLiteral("dump"), nullptr));
    // The sort has to be stable: tags 2 and 4 are both cover flows, and an unstable sort could
    // swap them. The table starts in front with tag 1 and has to end up last.
    set.sortViews();
    QList<int> order;
    for (const ViewDisplayData *view : set.viewDisplayDatas())
        order.append(view->size_thumbnail);
    // Cover flows, then grids and other types, then the table; each type keeps its order.
    QCOMPARE(order, (QList<int>{2, 4, 3, 5, 6, 1}));
}

void TestViewSplitterDisplayData::setCount()
{
    ViewSplitterDisplayData state;
    state.setViewDisplayDataSetCount(3);
    QCOMPARE(state.viewDisplayDataSets().size(), 3);
    // QPointer turns null when its object is destroyed. This shows that shrinking from 3 to 1
    // deletes the sets at the end at once, and that the first set is the same object as before.
    QPointer<ViewDisplayDataSet> first = state.viewDisplayDataSets().at(0);
    QPointer<ViewDisplayDataSet> last = state.viewDisplayDataSets().at(2);
    state.setViewDisplayDataSetCount(1);
    QCOMPARE(state.viewDisplayDataSets().size(), 1);
    QVERIFY(first);
    QVERIFY(!last);
    state.removeLastViewDisplayDataSet();
    // The first call took the only set left, so this one meets an empty list and must do nothing.
    state.removeLastViewDisplayDataSet();
    QVERIFY(state.viewDisplayDataSets().isEmpty());
}

void TestViewSplitterDisplayData::splitterSizes()
{
    ViewSplitterDisplayData state;
    // No text gives no sizes: a single pane must not be handed a size of 0.
    QVERIFY(state.splitterSizes().isEmpty());
    state.setSplitterSizes({300, 200});
    QCOMPARE(state.splitterSizes(), (QList<int>{300, 200}));
    // Setting an empty list must read back as empty. In text form this is a trap: splitting an
    // empty string gives one empty part, which toInt() turns into 0.
    state.setSplitterSizes({});
    QVERIFY(state.splitterSizes().isEmpty());
}

void TestViewSplitterDisplayData::categoryColumns()
{
    ViewSplitterDisplayData state;
    CategorySortingData own;
    // Empty names and "-1" stand for no category and are skipped, so four entries yield the two
    // columns f1 and f2.
    own.setCategories({QString(), "f1", "-1", "f2"});
    own.ascendant = false;
    state.setCategorySortingData(own);
    QCOMPARE(state.categoryColumnsForTable(), (QStringList{"f1", "f2"}));
    QCOMPARE(state.categoriesAscendant(), false);

    CategorySortingData mask;
    mask.setCategories({"m1", "f2", "-1"});
    mask.ascendant = true;
    // A given mask replaces the state's own sorting as a whole, both categories and direction.
    // Nothing is merged, so f1 does not appear.
    QCOMPARE(state.categoryColumnsForTable(&mask), (QStringList{"m1", "f2"}));
    QCOMPARE(state.categoriesAscendant(&mask), true);
    // The filter drops fields after the choice of sorting: of m1 and f2 from the mask only f2
    // passes. With a null mask the own sorting is used again, and both of its fields pass.
    const auto inTables = [](const QString &field) { return field != QLatin1String("m1"); };
    QCOMPARE(state.categoryColumnsForTable(&mask, inTables), QStringList{"f2"});
    QCOMPARE(state.categoryColumnsForTable(nullptr, inTables), (QStringList{"f1", "f2"}));
}

void TestViewSplitterDisplayData::initForTablesNamesTheMask_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<QString>("mask");

    // Each row gives the tables, the column count already stored and the mask name expected
    // afterwards. The test starts from "before", so that value in the last row means untouched.
    QTest::newRow("one table, no columns yet") << QStringList{"books"} << 0 << "books";
    // With two tables there is no single name to take, so the old mask name is cleared rather than
    // kept.
    QTest::newRow("two tables, no columns yet") << QStringList{"books", "films"} << 0 << "";
    QTest::newRow("columns exist") << QStringList{"films"} << 1 << "before";
}

void TestViewSplitterDisplayData::initForTablesNamesTheMask()
{
    QFETCH(QStringList, tables);
    QFETCH(int, storedCount);
    QFETCH(QString, mask);

    ViewSplitterDisplayData state;
    state.setMaskUsedForDefaultCategoriesFields(QStringLiteral("before"));
    // A count of 0 is what marks the columns as not set up yet; only then does initForTables()
    // change the mask name.
    state.defaultColumns()->columnCount = storedCount;
    if (storedCount > 0)
        state.defaultColumns()->columns = QStringList{"books/title"};
    state.initForTables(tables, {});
    QCOMPARE(state.maskUsedForDefaultCategoriesFields(), mask);
}

void TestViewSplitterDisplayData::registryPass()
{
    ViewSplitterDisplayData state;
    state.setViewDisplayDataSetCount(2);
    state.viewDisplayDataSets().at(0)->setCurrentViewIndex(1);
    state.setSplitterSizes({300, 200});

    CollectionRegistry registry;
    GuiLocalizationContext save(GuiLocalizationContext::StoreState);
    // The context holds a plain pointer, so the registry has to outlive it. Being declared first,
    // it is destroyed last.
    save.registry = &registry;
    state.mapRegistry(QStringLiteral("a|b"), &save);
    auto *entry = qobject_cast<ViewSplitterDisplayRegistry *>(registry.objects().value(QStringLiteral("a|b")));
    QVERIFY(entry);
    QCOMPARE(entry->splitter_layout, (QList<int>{300, 200}));
    // There is one index per set, in set order. The second set never had a view chosen and is
    // stored as -1, which keeps the positions aligned.
    QCOMPARE(entry->current_index_view, (QList<int>{1, -1}));
    // A second save replaces the entry.
    state.mapRegistry(QStringLiteral("a|b"), &save);
    // The entry pointer taken above is not used after the second save, because the object it
    // points to has been replaced.
    QCOMPARE(registry.objects().keys(), QStringList{"a|b"});

    ViewSplitterDisplayData restored;
    restored.setViewDisplayDataSetCount(2);
    // The 4 is there to be overwritten: a stored -1 is a real value and is restored like any
    // other. Compare registryRestoreShortList(), where a missing value leaves the set alone.
    restored.viewDisplayDataSets().at(1)->setCurrentViewIndex(4);
    GuiLocalizationContext restore(GuiLocalizationContext::RestoreState);
    restore.registry = &registry;
    restored.mapRegistry(QStringLiteral("a|b"), &restore);
    QCOMPARE(restored.splitterSizes(), (QList<int>{300, 200}));
    QCOMPARE(restored.viewDisplayDataSets().at(0)->currentViewIndex(), 1);
    QCOMPARE(restored.viewDisplayDataSets().at(1)->currentViewIndex(), -1);

    // Without an entry nothing changes.
    ViewSplitterDisplayData other;
    other.setSplitterSizes({7});
    other.mapRegistry(QStringLiteral("x"), &restore);
    QCOMPARE(other.splitterSizes(), QList<int>{7});
}

void TestViewSplitterDisplayData::registryRestoreShortList()
{
    CollectionRegistry registry;
    auto *entry = new ViewSplitterDisplayRegistry;
    // One stored index for three sets, as happens when sets were added after the last save.
    entry->current_index_view = {2};
    registry.objects().insert(QStringLiteral("k"), entry);

    ViewSplitterDisplayData state;
    state.setViewDisplayDataSetCount(3);
    state.viewDisplayDataSets().at(2)->setCurrentViewIndex(1);
    GuiLocalizationContext restore(GuiLocalizationContext::RestoreState);
    restore.registry = &registry;
    // Each call covers one message, and an expected message that never comes fails the test. Two
    // of the three sets lack a stored index, hence two calls; the text must match exactly, with
    // its leading space.
    QTest::ignoreMessage(QtWarningMsg, " setCurrentViewIndex null");
    QTest::ignoreMessage(QtWarningMsg, " setCurrentViewIndex null");
    state.mapRegistry(QStringLiteral("k"), &restore);
    QCOMPARE(state.viewDisplayDataSets().at(0)->currentViewIndex(), 2);
    QCOMPARE(state.viewDisplayDataSets().at(1)->currentViewIndex(), -1);
    // The third set keeps its 1, since no stored value exists for it; the second set shows its
    // starting value of -1.
    QCOMPARE(state.viewDisplayDataSets().at(2)->currentViewIndex(), 1);
}

void TestViewSplitterDisplayData::registryFile()
{
    TestSupport::TempHome home;
    const QString path = home.path() + QStringLiteral("/") + CollectionRegistry::fileName();
    CollectionRegistry registry;
    auto *entry = new ViewSplitterDisplayRegistry;
    entry->splitter_layout = {300, 200};
    entry->current_index_view = {0, 2};
    // The key contains a space and "&", so it is no valid element name and needs escaping in XML.
    // Finding the entry again under the same key shows that reading undoes the escaping.
    registry.objects().insert(QStringLiteral("a b&c"), entry);
    QString error;
    QVERIFY2(registry.saveFile(path, &error), qPrintable(error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral("<?xml")));
    QCOMPARE(childElements(text), QStringList{"reg_objects[XmlObjectMappingMap]"});
    // The class attribute tells the reader which type to create. Without it the cast to
    // ViewSplitterDisplayRegistry below could not succeed.
    QVERIFY(text.contains(QStringLiteral("<OBJECT class=\"ViewSplitterDisplayRegistry\">")));

    CollectionRegistry read;
    QVERIFY(read.loadFile(path));
    auto *back = qobject_cast<ViewSplitterDisplayRegistry *>(read.objects().value(QStringLiteral("a b&c")));
    QVERIFY(back);
    QCOMPARE(back->splitter_layout, (QList<int>{300, 200}));
    QCOMPARE(back->current_index_view, (QList<int>{0, 2}));

    // A missing file is an empty registry, without a word.
    QVERIFY(!read.loadFile(path + QStringLiteral(".missing")));
    // The registry still held the entry loaded above, so its being empty shows that a failed load
    // also drops the old content.
    QVERIFY(read.objects().keys().isEmpty());
}

void TestViewSplitterDisplayData::corruptRegistryFile()
{
    const QString path = TestSupport::dataPath(QStringLiteral("recorddata/collection-settings-corrupt.xml"));
    CollectionRegistry registry;
    // An entry is put in first to show that a file that cannot be parsed empties the registry,
    // just as a missing one does, but with a warning.
    registry.objects().insert(QStringLiteral("old"), new ViewSplitterDisplayRegistry);
    // A pattern is used because the message contains the path, which differs between machines. It
    // may match anywhere in the text, and the dot is escaped to stand for itself.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("collection-settings-corrupt\\.xml")));
    QVERIFY(!registry.loadFile(path));
    QVERIFY(registry.objects().keys().isEmpty());

    // Restoring from it changes nothing.
    ViewSplitterDisplayData state;
    state.setViewDisplayDataSetCount(1);
    GuiLocalizationContext restore(GuiLocalizationContext::RestoreState);
    restore.registry = &registry;
    state.mapRegistry(QStringLiteral("a"), &restore);
    QCOMPARE(state.viewDisplayDataSets().at(0)->currentViewIndex(), -1);
    QVERIFY(state.splitterSizes().isEmpty());
}

void TestViewSplitterDisplayData::typeNames()
{
    // Numbers without a known type give an empty name, including the -1 of a new view, so callers
    // can test for emptiness.
    QCOMPARE(ViewDisplayData::typeName(5), QString());
    QCOMPARE(ViewDisplayData::typeName(-1), QString());
    QCOMPARE(ViewDisplayData::typeName(1), QStringLiteral("view_type_thumbnail"));
    ViewDisplayData view;
    view.setTypeView(0);
    QCOMPARE(view.typeName(), QStringLiteral("view_type_coverflow"));
}

void TestViewSplitterDisplayData::printSetup()
{
    PrintSetupProperty setup;
    QVERIFY(setup.isDefault());
    QVERIFY(!setup.print_thumbnails);
    // The class name reported is the base name, the same one that appears as
    // printing_settings[XmlObjectMapping] in stateWrittenInOrder(). Changing it would change the
    // written XML.
    QCOMPARE(QString::fromLatin1(setup.className()), QStringLiteral("XmlObjectMapping"));
    QCOMPARE(
        childElements(setup.toXml(QStringLiteral("dump"), true, false)),
        (QStringList{QStringLiteral("print_thumbnails=false"), QStringLiteral("category_sorting[CategorySortingData]"),
                     QStringLiteral("def_columns_table_view[TableViewColumnDefinition]"),
                     QStringLiteral("is_default=true")}));
    setup.setDefault(false);
    setup.print_thumbnails = true;
    // Setting false again leaves the chosen values alone. Only setDefault(true) resets them, which
    // is why print_thumbnails survives this call and is false after the next one.
    setup.setDefault(false);
    QVERIFY(setup.print_thumbnails);
    setup.setDefault(true);
    QVERIFY(!setup.print_thumbnails);
}

// This main creates only a QCoreApplication, which suits tests of plain data objects. A test that
// creates a widget would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestViewSplitterDisplayData)
#include "tst_viewsplitterdisplaydata.moc"
