#include "collectionmodel.h"
#include "welcomewidgetdelegate.h"

#include <QIcon>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Reaches rows past the end, as a stale index would.
struct ReachingModel : CollectionModel {
    using CollectionModel::createIndex;
};
} // namespace

// The start page's list model (names plus a role table kept by row) and the painting of
// its entries.
class TestCollectionModel : public QObject
{
    Q_OBJECT
private slots:
    void setData_data();
    void setData();
    void rolesStayWithTheRow();
    void paintedColours_data();
    void paintedColours();
    void thumbnailPlace_data();
    void thumbnailPlace();
    void entryHeight();
    void entryText();

private:
    static QImage paint(bool selected, const QIcon &icon, const QSize &size = QSize(305, 60));
};

void TestCollectionModel::setData_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("display role") << 1 << int(Qt::DisplayRole) << true;
    QTest::newRow("edit role") << 1 << int(Qt::EditRole) << true;
    QTest::newRow("decoration role") << 1 << int(Qt::DecorationRole) << true;
    QTest::newRow("user role") << 2 << int(Qt::UserRole) << true;
    QTest::newRow("row past the end") << 3 << int(Qt::UserRole) << false;
    QTest::newRow("invalid index") << -1 << int(Qt::UserRole) << false;
}

void TestCollectionModel::setData()
{
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(bool, accepted);
    ReachingModel model;
    model.setStringList({"Art", "Books", "Wine"});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex index = row >= 0 && row < 3 ? model.index(row) : QModelIndex();
    const QModelIndex outside = row >= 3 ? model.createIndex(row, 0) : QModelIndex();
    const QModelIndex target = index.isValid() ? index : outside;
    QCOMPARE(model.setData(target, QStringLiteral("value"), role), accepted);
    QCOMPARE(changed.size(), accepted ? 1 : 0);
    if (!accepted) {
        QCOMPARE(model.data(target, role), QVariant(false));
        return;
    }
    QCOMPARE(changed.first().at(0).toModelIndex(), index);
    QCOMPARE(changed.first().at(1).toModelIndex(), index);
    QCOMPARE(model.data(index, role).toString(), QStringLiteral("value"));
    const bool name = role == Qt::DisplayRole || role == Qt::EditRole;
    // A name goes into the string list; the other roles leave it as it was.
    QCOMPARE(model.stringList().at(row),
             name ? QStringLiteral("value") : QStringList({"Art", "Books", "Wine"}).at(row));
    QCOMPARE(model.data(index, Qt::UserRole + 7), QVariant());
}

void TestCollectionModel::rolesStayWithTheRow()
{
    CollectionModel model;
    model.setStringList({"Art", "Books", "Wine"});
    const QDateTime created(QDate(2012, 5, 3), QTime(14, 5, 9));
    QVERIFY(model.setData(model.index(2), created, Qt::UserRole));
    QVERIFY(model.setData(model.index(2), QStringLiteral("Whisky"), Qt::DisplayRole));
    QCOMPARE(model.data(model.index(2), Qt::UserRole).toDateTime(), created);
    model.setStringList({"Films", "Games", "Music", "Toys"});
    // Kept by row number: the date now belongs to whatever collection is row 2.
    QCOMPARE(model.data(model.index(2), Qt::DisplayRole).toString(), QStringLiteral("Music"));
    QCOMPARE(model.data(model.index(2), Qt::UserRole).toDateTime(), created);
    QCOMPARE(model.data(model.index(3), Qt::UserRole), QVariant());
}

QImage TestCollectionModel::paint(bool selected, const QIcon &icon, const QSize &size)
{
    CollectionModel model;
    model.setStringList({"Books"});
    model.setData(model.index(0), icon, Qt::DecorationRole);
    WelcomeWidgetDelegate delegate;
    QListView view;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(QPoint(0, 0), size);
    option.decorationSize = QSize(55, 55);
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0));
    return image;
}

void TestCollectionModel::paintedColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("bottom");
    QTest::newRow("not selected") << false << QColor(0xff, 0xff, 0xff) << QColor(0xe7, 0xe7, 0xe7);
    QTest::newRow("selected") << true << QColor(0xff, 0xcb, 0x55) << QColor(0xe8, 0x76, 0x29);
}

void TestCollectionModel::paintedColours()
{
    QFETCH(bool, selected);
    QFETCH(QColor, top);
    QFETCH(QColor, bottom);
    const QImage image = paint(selected, QIcon());
    // The box spans rows 11 to 48 of the 60-pixel entry; the gradient runs 5 pixels inside it.
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
    };
    QVERIFY2(near(image.pixelColor(10, 14), top), qPrintable(image.pixelColor(10, 14).name()));
    QVERIFY2(near(image.pixelColor(10, 45), bottom), qPrintable(image.pixelColor(10, 45).name()));
    QCOMPARE(image.pixelColor(10, 5).alpha(), 0);
    QCOMPARE(image.pixelColor(10, 54).alpha(), 0);
    // The name is drawn in white on the selected box, in black otherwise.
    int darkest = 255, lightest = 0;
    for (int y = 12; y < 48; ++y)
        for (int x = 90; x < 200; ++x) {
            const int grey = qGray(image.pixel(x, y));
            darkest = qMin(darkest, grey);
            lightest = qMax(lightest, grey);
        }
    if (selected)
        QCOMPARE(lightest, 255);
    else
        QVERIFY(darkest < 60);
}

void TestCollectionModel::thumbnailPlace_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("left");
    QTest::newRow("full size") << 55 << 20;
    QTest::newRow("smaller, centred in the square") << 21 << 20 + 17;
}

void TestCollectionModel::thumbnailPlace()
{
    QFETCH(int, side);
    QFETCH(int, left);
    QPixmap picture(side, side);
    picture.fill(Qt::blue);
    const QImage image = paint(false, QIcon(picture));
    const int middle = 29;
    QCOMPARE(image.pixelColor(left, middle), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(left + side - 1, middle), QColor(Qt::blue));
    QVERIFY(image.pixelColor(left - 1, middle) != QColor(Qt::blue));
    QVERIFY(image.pixelColor(left + side, middle) != QColor(Qt::blue));
}

void TestCollectionModel::entryHeight()
{
    WelcomeWidgetDelegate delegate;
    QStyleOptionViewItem option;
    option.font.setPixelSize(40);
    CollectionModel model;
    model.setStringList({QStringLiteral("A very long collection name\nover two lines")});
    QCOMPARE(delegate.sizeHint(option, model.index(0)), QSize(-1, 60));
}

void TestCollectionModel::entryText()
{
    CollectionModel model;
    model.setStringList({"Art", "Books", "Wine"});
    const QDateTime created(QDate(2012, 5, 3), QTime(14, 5, 9));
    model.setData(model.index(0), created, Qt::UserRole);
    model.setData(model.index(2), QStringLiteral("not a date"), Qt::UserRole);
    QCOMPARE(WelcomeWidgetDelegate::entryText(model.index(0)),
             QStringLiteral("Art\nCreated on : %1").arg(QLocale().toString(created, QLocale::ShortFormat)));
    // No date, or no readable one: the current time.
    for (int row : {1, 2}) {
        const QDateTime before = QDateTime::currentDateTime();
        const QString text = WelcomeWidgetDelegate::entryText(model.index(row));
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(text ==
                    QStringLiteral("%1\nCreated on : %2")
                        .arg(model.index(row).data().toString(), QLocale().toString(before, QLocale::ShortFormat)) ||
                text == QStringLiteral("%1\nCreated on : %2")
                            .arg(model.index(row).data().toString(), QLocale().toString(after, QLocale::ShortFormat)));
    }
}

QTEST_MAIN(TestCollectionModel)
#include "tst_collectionmodel.moc"
