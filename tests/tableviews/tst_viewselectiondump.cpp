/*
 * Checks what a drag of selected rows carries and shows: the dump of ids by table with its XML
 * form, and the pixmap made of covers and a count badge. It also covers the keys that tell view
 * images apart and the condition for showing the loan state on a thumbnail. The dump tests fill a
 * dump from a multimap and compare its items or its XML, twice by reading that text into a second
 * dump. The pixmap tests sample single pixels of the drawn picture.
 */
#include "thumbnailoptions.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewimagekey.h"
#include "viewselectiondump.h"
#include "viewwidgetcontext.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QStandardItemModel>
#include <QtTest>

class TestViewSelectionDump : public QObject
{
    Q_OBJECT

private slots:
    void oneItemPerTable();
    void xmlText();
    void readsBackAsTheDropReadsIt();
    void largeIdsSurvive();
    void badge_data();
    void badge();
    void pileOfCovers_data();
    void pileOfCovers();
    void imageKeys();
    void thumbnailOptions();
};

void TestViewSelectionDump::oneItemPerTable()
{
    QMultiMap<QString, qint64> ids;
    ids.insert("books", 5);
    ids.insert("films", 2);
    // Inserted after the films entry on purpose of grouping: both books ids must still land in one
    // item.
    ids.insert("books", 7);
    ViewSelectionDump dump;
    dump.setItemsFromIds(ids);
    QCOMPARE(dump.itemCount(), 2);
    QCOMPARE(dump.items().at(0).tableName(), QString("books"));
    // QMultiMap hands out the values of one key newest first, here 7 then 5, so the dump has to
    // turn them round to keep the order of insertion.
    QCOMPARE(dump.items().at(0).ids(), (QList<qint64>{5, 7}));
    QCOMPARE(dump.items().at(1).tableName(), QString("films"));
    QCOMPARE(dump.items().at(1).ids(), QList<qint64>{2});
}

void TestViewSelectionDump::xmlText()
{
    QMultiMap<QString, qint64> ids;
    ids.insert("books", 5);
    ids.insert("books", 7);
    ids.insert("films", 2);
    ViewSelectionDump dump;
    dump.setViewType(2);
    dump.setGroupedColumn(-1);
    dump.setItemsFromIds(ids);
    // The text is compared character by character: order of elements, indentation, quotes and the
    // final line break all count. The ids of a table share one attribute, separated by spaces.
    const QString expected = "<?xml version='1.0' encoding='UTF-8'?>\n"
                             "<dump>\n"
                             "    <ViewType val=\"2\"/>\n"
                             "    <GroupedColumn val=\"-1\"/>\n"
                             "    <items>\n"
                             "        <OBJECT class=\"XmlObjectMapping\">\n"
                             "            <Id val=\"5 7\"/>\n"
                             "            <TableName val=\"books\"/>\n"
                             "        </OBJECT>\n"
                             "        <OBJECT class=\"XmlObjectMapping\">\n"
                             "            <Id val=\"2\"/>\n"
                             "            <TableName val=\"films\"/>\n"
                             "        </OBJECT>\n"
                             "    </items>\n"
                             "</dump>\n";
    QCOMPARE(dump.toXml("dump", true, false), expected);
}

void TestViewSelectionDump::readsBackAsTheDropReadsIt()
{
    QMultiMap<QString, qint64> ids;
    // 3 goes in before 1, which sets insertion order apart from sorted order; the list read back
    // must be 3, 1.
    ids.insert("films", 3);
    ids.insert("films", 1);
    ViewSelectionDump dump;
    dump.setViewType(1);
    dump.setGroupedColumn(4);
    dump.setItemsFromIds(ids);
    ViewSelectionDump read;
    QString error;
    // The root name given for reading is the one used for writing.
    QVERIFY2(read.fromXml(dump.toXml("dump", true, false), "dump", &error), qPrintable(error));
    QCOMPARE(read.viewType(), 1);
    QCOMPARE(read.groupedColumn(), 4);
    // Grouping follows from the column: 4 counts as grouped.
    QVERIFY(read.isGrouped());
    QCOMPARE(read.itemCount(), 1);
    QCOMPARE(read.items().first().ids(), (QList<qint64>{3, 1}));
}

void TestViewSelectionDump::largeIdsSurvive()
{
    QMultiMap<QString, qint64> ids;
    // Above the 32-bit range: cut to 32 bits, this id would come back as 705032704.
    ids.insert("books", 5000000000LL);
    ViewSelectionDump dump;
    dump.setItemsFromIds(ids);
    ViewSelectionDump read;
    // The error text is optional; null is accepted in its place.
    QVERIFY(read.fromXml(dump.toXml("dump", true, false), "dump", nullptr));
    QCOMPARE(read.items().first().ids(), QList<qint64>{5000000000LL});
}

void TestViewSelectionDump::badge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("square");
    // A short number gets a square badge, a long one a badge that grows with its text.
    QTest::newRow("3") << 3 << true;
    QTest::newRow("1234") << 1234 << false;
}

void TestViewSelectionDump::badge()
{
    QFETCH(int, count);
    QFETCH(bool, square);
    // Without covers just the badge is drawn, on a canvas that keeps its 70 by 70 size.
    const QPixmap pixmap = ViewSelectionDump::createDragPixmap({}, count);
    QCOMPARE(pixmap.size(), QSize(70, 70));
    const QImage image = pixmap.toImage();
    image.save(QDir::temp().filePath(QString("tarvisk_dragbadge_%1.png").arg(count)));
    // The expected size is measured at run time, as font widths differ between systems. The font
    // must match the one used for the badge, or the widths below would be off.
    QFont font;
    font.setPointSize(10);
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    const int w = qRound(metrics.horizontalAdvance(QString::number(count)));
    const int h = qRound(metrics.height());
    // With a text height of 16 the square badge is 17 wide; a text 32 wide gives a badge of 35.
    const int badgeWidth = square ? h + 1 : w + 3;
    // Red at the lower right, clear outside the badge.
    const QColor inside = image.pixelColor(69 - badgeWidth / 2, 69 - h / 2 + 3);
    QVERIFY(inside.red() > 200 || inside == Qt::white);
    QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
    // Two pixels left of the badge, on the bottom row, nothing may be painted.
    QCOMPARE(image.pixelColor(69 - badgeWidth - 2, 69).alpha(), 0);
    int redRight = 0;
    // Counts the strongly red pixels of one row through the badge. White digits count too, their
    // red being 255, while softened edge pixels may not, so the count is checked against a range.
    for (int x = 0; x < 70; ++x) {
        const QColor colour = image.pixelColor(x, 69 - h / 2);
        if (colour.alpha() > 0 && colour.red() > 200)
            ++redRight;
    }
    QVERIFY(redRight > badgeWidth / 2 && redRight <= badgeWidth);
}

void TestViewSelectionDump::pileOfCovers_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("shown");
    // The word in the first column picks the branch that prepares the second file; the last row
    // relies on the final else.
    QTest::newRow("both in the collection") << "inside" << true;
    QTest::newRow("second outside the collection") << "outside" << false;
    QTest::newRow("second does not decode") << "broken" << false;
}

void TestViewSelectionDump::pileOfCovers()
{
    QFETCH(QString, second);
    QFETCH(bool, shown);
    // Two separate folders: the first is passed as the collection, the second lies outside it.
    QTemporaryDir collection;
    QTemporaryDir elsewhere;
    const QString first = collection.filePath("first.png");
    // Plain colours let a single pixel tell which cover lies there.
    QImage red(120, 120, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(first));
    QImage green(120, 120, QImage::Format_RGB32);
    green.fill(Qt::green);
    QString secondFile;
    if (second == "inside") {
        secondFile = collection.filePath("second.png");
        QVERIFY(green.save(secondFile));
    } else if (second == "outside") {
        secondFile = elsewhere.filePath("second.png");
        QVERIFY(green.save(secondFile));
    } else {
        secondFile = collection.filePath("second.png");
        // The content begins with the PNG signature but has no image data after it, so decoding
        // fails. Leaving the branch destroys the QFile, which flushes and closes it before the
        // pixmap code reads the path.
        QFile broken(secondFile);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x89PNG\r\n\x1a\nnot a picture at all");
    }

    const QImage pile = ViewSelectionDump::createDragPixmap({first, secondFile}, 2, collection.path()).toImage();
    pile.save(QDir::temp().filePath(QString("tarvisk_dragpile_%1.png").arg(second)));
    // Two covers: the first high, the second low and over it.
    const QColor top = pile.pixelColor(35, 8);
    QVERIFY2(top.red() > 200 && top.green() < 80, qPrintable(top.name()));
    const QColor low = pile.pixelColor(35, 58);
    // Opaque in all three cases: a refused cover leaves no hole at its place, and the colour alone
    // tells whether the green one was drawn.
    QVERIFY2(low.alpha() == 255, qPrintable(low.name(QColor::HexArgb)));
    const bool isGreen = low.green() > 200 && low.red() < 80 && low.blue() < 80;
    QCOMPARE(isGreen, shown);
}

void TestViewSelectionDump::imageKeys()
{
    const ViewImageKey none(nullptr);
    // A key can be built without a context; it then has type -1, and two such keys are equal.
    QCOMPARE(none.viewType(), -1);
    QVERIFY(!none.isGrouped());
    QCOMPARE(none, ViewImageKey(nullptr));

    ViewDisplayDataSet set;
    set.setGrouped(true);
    ViewDisplayData *grid = set.viewDisplayData(ViewDisplayData::Thumbnails, true);
    ViewWidgetContext ungroupedGrid;
    ungroupedGrid.viewDisplayDataSet = &set;
    ungroupedGrid.viewDisplayData = grid;
    // A grouped set whose view has no grouped column is not grouped.
    QVERIFY(!ViewImageKey(&ungroupedGrid).isGrouped());
    // The copy is another object with the same contents, so equal keys show that the context's
    // address plays no part.
    ViewWidgetContext otherGrid = ungroupedGrid;
    QCOMPARE(ViewImageKey(&ungroupedGrid), ViewImageKey(&otherGrid));
    ViewWidgetContext groupedGrid = ungroupedGrid;
    // The column is the sole difference between the two contexts, and it is enough to make the key
    // grouped and unequal.
    groupedGrid.groupedColumn = 3;
    QVERIFY(ViewImageKey(&groupedGrid).isGrouped());
    QVERIFY(ViewImageKey(&groupedGrid) != ViewImageKey(&ungroupedGrid));
    QCOMPARE(ViewImageKey(&groupedGrid).viewType(), 1);
}

void TestViewSelectionDump::thumbnailOptions()
{
    QStandardItemModel model(2, 1);
    ViewWidgetContext context;
    ThumbnailOptions options;
    // Neither a context nor an index is set yet.
    QVERIFY(!options.showsLoanState());
    options.viewContext = &context;
    options.indexes = {QPersistentModelIndex(model.index(0, 0))};
    QVERIFY(options.showsLoanState());
    // From the one case that shows the state, a context with a single valid index and no grouping,
    // one condition at a time is broken and restored.
    options.grouped = true;
    QVERIFY(!options.showsLoanState());
    options.grouped = false;
    // Two indexes, as for a pile, switch the loan state off.
    options.indexes << QPersistentModelIndex(model.index(1, 0));
    QVERIFY(!options.showsLoanState());
    options.indexes = {QPersistentModelIndex(model.index(1, 0))};
    // Removing the row makes the persistent index invalid while the list still has one entry, so
    // counting entries would not be enough.
    model.removeRow(1);
    QVERIFY(!options.showsLoanState());
}

QTEST_MAIN(TestViewSelectionDump)
#include "tst_viewselectiondump.moc"
