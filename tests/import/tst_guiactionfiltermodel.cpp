// The checkable list of saved filters: the rows a collection's layout gives, ticks kept per
// filter and shown only once the model is checkable, the roles a write cannot change, and the
// default tile of a filter without picture.
#include "controllerfixture.h"
#include "gui_actionfilter.h"
#include "guiactionfiltermodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{

// Filters of the panel's own class, with ids and labels.
struct Filters {
    // Filter i gets the id "f<i>" and the label "Filter <i>", so Filters(3) holds f0, f1 and f2.
    // The tests compare against these exact strings.
    explicit Filters(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto filter = std::make_unique<GUI_actionFilter>();
            filter->setGuiId(QStringLiteral("f%1").arg(i));
            filter->label.setText(QStringLiteral("Filter %1").arg(i));
            owned.push_back(std::move(filter));
        }
    }
    // The returned pointers are borrowed, since owned keeps the filters alive. Declare a Filters
    // object before the model that takes its list, so that the model is destroyed first.
    QList<GUI_actionFilter *> list() const
    {
        QList<GUI_actionFilter *> filters;
        for (const auto &filter : owned)
            filters.append(filter.get());
        return filters;
    }
    // The cast turns a negative index into a huge one, so vector::at throws for it just as it does
    // for an index past the end.
    GUI_actionFilter *at(int i) const { return owned.at(size_t(i)).get(); }
    std::vector<std::unique_ptr<GUI_actionFilter>> owned;
};

} // namespace

class TestGuiActionFilterModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfTheCollection();
    void noFilters();
    void ticksShowOnceCheckable();
    void partialTickIsNoTick();
    void writesKeptButLabelShown_data();
    void writesKeptButLabelShown();
    void tickingByIdsNeverUnticks();
    void newListForgetsTicks();
    void indexesOutsideTheList();
    void defaultTile();
};

void TestGuiActionFilterModel::rowsOfTheCollection()
{
    ControllerFixture collection;
    QVERIFY(collection.open());
    GuiActionFilterModel model(nullptr, collection.proxy);
    // The tester checks the model's own consistency on construction and again whenever the model
    // signals a change. In QtTest mode an inconsistency fails this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QList<GUI_actionFilter *> filters = collection.layout()->findActionFilters();
    // Without this check an empty layout would skip the loop below, and the test would pass having
    // compared nothing.
    QVERIFY(!filters.isEmpty());
    QCOMPARE(model.filters(), filters);
    QCOMPARE(model.rowCount(), filters.size());
    for (int row = 0; row < filters.size(); ++row) {
        QCOMPARE(model.data(model.index(row, 0)).toString(), filters.at(row)->labelText());
        QCOMPARE(model.filterAt(model.index(row, 0)), filters.at(row));
        QVERIFY(!model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>().isNull());
    }
}

void TestGuiActionFilterModel::noFilters()
{
    // With a null proxy the model starts out empty. The later tests begin the same way and hand
    // over their filters through setFilters().
    GuiActionFilterModel model(nullptr, nullptr);
    // Clearing an empty list must not announce a removal: the range would run from row 0 to row
    // -1, which beginRemoveRows() does not accept.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.hasChildren());
    model.clear();
    QCOMPARE(removed.count(), 0);
}

void TestGuiActionFilterModel::ticksShowOnceCheckable()
{
    Filters filters(3);
    GuiActionFilterModel model(nullptr, nullptr);
    model.setFilters(filters.list());
    QVERIFY(!model.isCheckable());
    const QModelIndex second = model.index(1, 0);
    QVERIFY(!(model.flags(second) & Qt::ItemIsUserCheckable));
    // The write reports success although nothing shows yet. The tick is stored here and surfaces
    // after setCheckable(true) below, without a second write.
    QVERIFY(model.setData(second, int(Qt::Checked), Qt::CheckStateRole));
    // Qt::Unchecked is 0, and an invalid variant converts to 0 as well, so either answer satisfies
    // this line.
    QCOMPARE(model.data(second, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(model.checkedFilters().isEmpty());
    QVERIFY(model.checkedFilterIds().isEmpty());
    QVERIFY(model.checkedFiltersById().isEmpty());

    // The spy starts after the tick was written, so the single signal it counts comes from
    // setCheckable(). That one signal has to span the whole list, rows 0 to 2, because the check
    // state of each row may look different now.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCheckable(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(2, 0));
    QVERIFY(model.flags(second) & Qt::ItemIsUserCheckable);
    QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(model.checkedFilters(), QList<GUI_actionFilter *>{filters.at(1)});
    QCOMPARE(model.checkedFilterIds(), QStringList{"f1"});
    QCOMPARE(model.checkedFiltersById().value("f1"), filters.at(1));
}

void TestGuiActionFilterModel::partialTickIsNoTick()
{
    Filters filters(2);
    GuiActionFilterModel model(nullptr, nullptr);
    model.setFilters(filters.list());
    model.setCheckable(true);
    // A partial state is accepted as a write, yet checkedFilters() counts only full ticks, so the
    // result stays empty even in a checkable model.
    QVERIFY(model.setData(model.index(0, 0), int(Qt::PartiallyChecked), Qt::CheckStateRole));
    QVERIFY(model.checkedFilters().isEmpty());
}

void TestGuiActionFilterModel::writesKeptButLabelShown_data()
{
    QTest::addColumn<int>("role");
    // False marks the roles where the filter's own label or icon wins over the written value, true
    // those where data() hands the written string back.
    QTest::addColumn<bool>("readBack");

    QTest::newRow("display") << int(Qt::DisplayRole) << false;
    QTest::newRow("decoration") << int(Qt::DecorationRole) << false;
    QTest::newRow("tool tip") << int(Qt::ToolTipRole) << true;
    QTest::newRow("a role of the caller") << int(Qt::UserRole + 4) << true;
}

void TestGuiActionFilterModel::writesKeptButLabelShown()
{
    QFETCH(int, role);
    QFETCH(bool, readBack);
    Filters filters(1);
    GuiActionFilterModel model(nullptr, nullptr);
    model.setFilters(filters.list());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("written"), role));
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("written"), role));
    // Each write is told, also when it changes nothing.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(0, 0));
    if (readBack)
        QCOMPARE(model.data(model.index(0, 0), role).toString(), QStringLiteral("written"));
    // These two checks run for each role. Whatever was written, the label still comes from the
    // filter and the decoration is still a usable icon, not the string "written".
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Filter 0"));
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
}

void TestGuiActionFilterModel::tickingByIdsNeverUnticks()
{
    Filters filters(3);
    GuiActionFilterModel model(nullptr, nullptr);
    model.setFilters(filters.list());
    model.setCheckable(true);
    // Both setters add ticks and never replace the set. After f0 is ticked, an empty id list and
    // an unknown id leave it ticked, and adding f2 gives f0 and f2.
    model.setCheckedFilters({filters.at(0)});
    model.setCheckedFilterIds({});
    model.setCheckedFilterIds({"nobody"});
    QCOMPARE(model.checkedFilterIds(), QStringList{"f0"});
    model.setCheckedFilterIds({"f2", "nobody"});
    // The extra parentheses are needed because the preprocessor does not group by braces: the
    // comma inside the list would otherwise split the macro's arguments.
    QCOMPARE(model.checkedFilterIds(), (QStringList{"f0", "f2"}));
    // A filter that is not in the model's list is ignored and disturbs neither existing tick.
    GUI_actionFilter stranger;
    model.setCheckedFilters({&stranger});
    QCOMPARE(model.checkedFilters(), (QList<GUI_actionFilter *>{filters.at(0), filters.at(2)}));
}

void TestGuiActionFilterModel::newListForgetsTicks()
{
    Filters filters(2);
    GuiActionFilterModel model(nullptr, nullptr);
    // Here the model turns checkable before it has filters, the reverse of the other tests. The
    // mode has to hold for a list set later.
    model.setCheckable(true);
    model.setFilters(filters.list());
    model.setCheckedFilterIds({"f0", "f1"});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // The very same pointers are set again. The model still does a full reset by one removal and
    // one insertion, and ticks do not carry over even for identical filters.
    model.setFilters(filters.list());
    QCOMPARE(removed.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QVERIFY(model.checkedFilters().isEmpty());
}

void TestGuiActionFilterModel::indexesOutsideTheList()
{
    Filters filters(2);
    GuiActionFilterModel model(nullptr, nullptr);
    model.setFilters(filters.list());
    // The list is flat: an item has no parent and no children, and its row and column counts are
    // 0.
    const QModelIndex item = model.index(0, 0);
    QVERIFY(!model.parent(item).isValid());
    QCOMPARE(model.rowCount(item), 0);
    QCOMPARE(model.columnCount(item), 0);
    QVERIFY(!model.hasChildren(item));
    // With two filters the valid positions are rows 0 and 1 in column 0 under the root. Row 2,
    // column 1 and a valid parent each break one of these conditions.
    QVERIFY(!model.index(2, 0).isValid());
    QVERIFY(!model.index(0, 1).isValid());
    QVERIFY(!model.index(0, 0, item).isValid());
    QVERIFY(!model.filterAt(QModelIndex()));
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    // The value 2 is Qt::Checked, so the write is refused for its invalid index and not for its
    // value.
    QVERIFY(!model.setData(QModelIndex(), 2, Qt::CheckStateRole));
    QVERIFY(!model.data(QModelIndex()).isValid());
    QCOMPARE(model.indexOfFilter(filters.at(1)), model.index(1, 0));
    GUI_actionFilter stranger;
    QVERIFY(!model.indexOfFilter(&stranger).isValid());
}

void TestGuiActionFilterModel::defaultTile()
{
    Filters filters(1);
    GuiActionFilterModel model(nullptr, nullptr);
    model.setFilters(filters.list());
    const QIcon icon = model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>();
    const QImage tile(QStringLiteral(":/collection_templates/filter_default_bg.png"));
    // A missing resource would load as a null image with an empty size, which would make the
    // comparisons below meaningless.
    QVERIFY(!tile.isNull());
    // The trip through a pixmap can change the pixel format, and QImage equality takes the format
    // into account, so the result is converted back first.
    QCOMPARE(icon.pixmap(tile.size(), QIcon::Normal).toImage().convertToFormat(tile.format()), tile);
    // When an icon has no pixmap for the Selected mode, Qt derives one that the style may tint.
    // Equality with the plain tile therefore requires the same picture in both modes.
    QCOMPARE(icon.pixmap(tile.size(), QIcon::Selected).toImage().convertToFormat(tile.format()), tile);
}

// QIcon and QPixmap need a GUI application object, which this macro creates before it runs the
// tests. The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGuiActionFilterModel)
#include "tst_guiactionfiltermodel.moc"
