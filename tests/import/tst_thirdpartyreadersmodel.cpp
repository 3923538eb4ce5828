// The reader list of the import dialog: the model's rows and roles, its change notifications,
// and the delegate's sizes and painting (icon, name, the selection's rubber band).
#include "thirdpartyreadersitemdelegate.h"
#include "thirdpartyreadersmodel.h"
#include "thirdpartyreadersregistry.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace
{

// Fills just the three fields the model tests look at; the remaining ones keep their defaults, and
// without an icon argument the entry carries a null icon.
ThirdPartyReaderInfo info(int type, const QString &name, const QIcon &icon = QIcon())
{
    ThirdPartyReaderInfo made;
    made.type = type;
    made.name = name;
    made.icon = icon;
    return made;
}

// A pixmap of one solid colour at the icon size the items ask for, so that any pixel inside the
// painted icon can be compared with plain red.
QIcon redIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// The delegate's painting of one item, 80 x 100, on white.
QImage painted(const QString &name, const QIcon &icon, bool selected)
{
    QStandardItemModel model;
    auto *item = new QStandardItem(name);
    // A null icon leaves the role unset instead of storing an empty icon, which gives the delegate
    // an item with no decoration at all.
    if (!icon.isNull())
        item->setData(icon, Qt::DecorationRole);
    item->setData(QSize(64, 64), Qt::UserRole);
    model.appendRow(item);
    QListView view;
    ThirdPartyReadersItemDelegate delegate;
    QStyleOptionViewItem option;
    // initFrom() writes the view's own rectangle and state into the option. The two assignments
    // below must therefore come after it, or they would be overwritten.
    option.initFrom(&view);
    option.widget = &view;
    option.rect = QRect(0, 0, 80, 100);
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    QImage image(80, 100, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this fill the comparisons with white would mean
    // nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    delegate.paint(&painter, option, model.index(0, 0));
    return image;
}

// Counts the pixels of the area that are not exactly the colour, so that smoothed edges count as
// well. QRect's bottom and right are inclusive, hence the <=: QRect(1, 1, 1, 98) is the single
// column x = 1 with y from 1 to 98. The area must lie within the image.
int differentPixels(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) != colour;
    return count;
}

} // namespace

class TestThirdPartyReadersModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rolesOfARow_data();
    void rolesOfARow();
    void rowsAndIndexes();
    void reloadNotifies();
    void delegateSizes();
    void delegatePaints();
};

void TestThirdPartyReadersModel::initTestCase()
{
    // Runs once before the tests. The reload() calls below take their rows from the registry, so
    // it must be filled by then.
    ThirdPartyReadersRegistry::registerReaders();
}

void TestThirdPartyReadersModel::rolesOfARow_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("display") << int(Qt::DisplayRole) << QVariant(QStringLiteral("Reader"));
    QTest::newRow("size hint") << int(Qt::SizeHintRole) << QVariant(QSize(80, 100));
    QTest::newRow("icon size") << int(Qt::UserRole) << QVariant(QSize(64, 64));
    // An empty QVariant means that the model has no answer for the role.
    QTest::newRow("tool tip") << int(Qt::ToolTipRole) << QVariant();
    QTest::newRow("description role") << int(Qt::UserRole + 1) << QVariant();
}

void TestThirdPartyReadersModel::rolesOfARow()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    ThirdPartyReadersModel model;
    model.setEntries({info(4, QStringLiteral("Reader"), redIcon())});
    QCOMPARE(model.data(model.index(0, 0), role), value);
    // Font and icon are checked here and not as data rows, since they need their own comparison:
    // QIcon has no equality operator, but copies of an icon share their cache key.
    QCOMPARE(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().pixelSize(), 11);
    QCOMPARE(model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().cacheKey(),
             model.entry(model.index(0, 0)).icon.cacheKey());
    QVERIFY(!model.data(QModelIndex(), role).isValid());
}

void TestThirdPartyReadersModel::rowsAndIndexes()
{
    ThirdPartyReadersModel model;
    // Attached while the model is still empty, so that it also watches the insertion made by
    // reload(). In QtTest mode a broken model rule becomes a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reload();
    QCOMPARE(model.rowCount(), 4); // the native reader's among them
    const QModelIndex first = model.index(0, 0);
    QCOMPARE(model.rowCount(first), 0);
    QCOMPARE(model.columnCount(first), 0);
    QVERIFY(!model.hasChildren(first));
    QVERIFY(!model.parent(first).isValid());
    // With four rows the last valid one is 3, so row 4 is the first past the end.
    QVERIFY(!model.index(4, 0).isValid());
    QVERIFY(!model.index(0, 1).isValid());
    QVERIFY(!model.index(0, 0, first).isValid());
    // Rows follow the order of the reader types, so with all readers loaded type 2 stands in row
    // 2.
    QCOMPARE(model.indexOfType(2), model.index(2, 0));
    QVERIFY(!model.indexOfType(7).isValid());
    QCOMPARE(model.entry(model.index(1, 0)).name, QStringLiteral("X Pedia"));
    // An index of another model is no row of this one.
    QStandardItemModel other(3, 1);
    QCOMPARE(model.entry(other.index(1, 0)).type, -1);
}

void TestThirdPartyReadersModel::reloadNotifies()
{
    ThirdPartyReadersModel model;
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.clear();
    // Clearing an empty model must stay silent: there is no valid row range to announce.
    QCOMPARE(removed.count(), 0);
    model.reload({QStringLiteral("book")});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.count(), 1);
    // Reloading a filled model is one removal of the old rows and one insertion of the new ones,
    // so the counts go from 0 and 1 to 1 and 2.
    model.reload();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(model.rowCount(), 4);
    // An empty list removes the four rows but announces no insertion.
    model.setEntries({});
    QCOMPARE(removed.count(), 2);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(model.rowCount(), 0);
}

void TestThirdPartyReadersModel::delegateSizes()
{
    ThirdPartyReadersModel model;
    model.reload();
    ThirdPartyReadersItemDelegate delegate;
    QStyleOptionViewItem option;
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(80, 100));
    // QSize() is -1 x -1, which differs from an empty 0 x 0 size.
    QCOMPARE(delegate.sizeHint(option, QModelIndex()), QSize());
    QVERIFY(!delegate.sizeHint(option, QModelIndex()).isValid());
}

void TestThirdPartyReadersModel::delegatePaints()
{
    const QColor white(Qt::white);
    // The margin leaves 78 pixels from x = 1, so the icon starts at 1 + (78 - 64) / 2 = 8 and,
    // with the gap above it, at y = 1 + 5 = 6. Its centre is (8 + 32, 6 + 32) = (40, 38).
    const QImage plain = painted(QStringLiteral("Reader"), redIcon(), false);
    // The icon's 64 x 64 sits centred, 5 pixels below the top of the one-pixel margin.
    QCOMPARE(plain.pixelColor(40, 38), QColor(Qt::red));
    QCOMPARE(plain.pixelColor(40, 5), white);
    QCOMPARE(plain.pixelColor(40, 6), QColor(Qt::red));
    QCOMPARE(plain.pixelColor(7, 38), white);
    QCOMPARE(plain.pixelColor(8, 38), QColor(Qt::red));
    // The name below it; no frame around an item that is not selected.
    QVERIFY(differentPixels(plain, QRect(1, 71, 78, 28), white) > 0);
    QCOMPARE(differentPixels(plain, QRect(0, 0, 80, 1), white), 0);
    QCOMPARE(differentPixels(plain, QRect(1, 1, 1, 98), white), 0);

    // Without a decoration only the name is drawn.
    const QImage nameOnly = painted(QStringLiteral("Reader"), QIcon(), false);
    // Covers the icon's whole place, y from 1 to 70, and stops right above the name.
    QCOMPARE(differentPixels(nameOnly, QRect(1, 1, 78, 70), white), 0);
    QVERIFY(differentPixels(nameOnly, QRect(1, 71, 78, 28), white) > 0);

    // Selected: the style's rubber band inside the margin, and no fill over the item.
    const QImage selected = painted(QStringLiteral("Reader"), redIcon(), true);
    // The same column x = 1 that stayed white in the plain image now holds part of the frame,
    // while the outermost row stays untouched.
    QVERIFY(differentPixels(selected, QRect(1, 1, 1, 98), white) > 0);
    QCOMPARE(differentPixels(selected, QRect(0, 0, 80, 1), white), 0);
    QCOMPARE(selected.pixelColor(40, 38), QColor(Qt::red));
}

QTEST_MAIN(TestThirdPartyReadersModel)
#include "tst_thirdpartyreadersmodel.moc"
