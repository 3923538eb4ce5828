#include "dbrequestinfo.h"
#include "dbtablefielddata.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutloanitemdata.h"
#include "tableviewdelegate.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QPixmap>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include <memory>

// The cells of the table as the delegate paints them in a real table: loan state, check and
// rating cells show only the model's picture, placed by the field's alignment and kept inside
// the cell; every other cell is painted the standard way, a long text laid out only as far as
// the cell or its tool tip shows it.
class TestTableViewDelegate : public QObject
{
    Q_OBJECT

private slots:
    void pictureCells_data();
    void pictureCells();
    void longTextsLaidOutAsFarAsShown_data();
    void longTextsLaidOutAsFarAsShown();
};

namespace
{

QPixmap square(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(Qt::red);
    return picture;
}

bool isRed(const QColor &colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

// Pixels of the cell dark enough to be text.
int darkPixels(const QImage &image, const QRect &cell)
{
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 100)
                ++count;
    return count;
}

// The texts of the cells that the style is given to lay out, to draw or to measure.
class CellTextStyle : public QProxyStyle
{
public:
    CellTextStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (const auto *cell = qstyleoption_cast<const QStyleOptionViewItem *>(option))
            if (element == CE_ItemViewItem)
                texts << cell->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (const auto *cell = qstyleoption_cast<const QStyleOptionViewItem *>(option))
            if (type == CT_ItemViewItem)
                texts << cell->text;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    mutable QStringList texts;
};

} // namespace

void TestTableViewDelegate::pictureCells_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("pictureSize");
    // Where the picture's first column lies from the cell's left, -1 when centred; -2 when no
    // picture may be seen (painted the standard way or without one).
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("text");

    QTest::newRow("check box, centred") << "check" << QSize(12, 12) << -1 << false;
    QTest::newRow("star rating, on the left") << "rank" << QSize(30, 12) << 0 << false;
    QTest::newRow("loan state, centred") << "loan" << QSize(16, 16) << -1 << false;
    QTest::newRow("picture cell without a picture") << "check" << QSize() << -2 << false;
    QTest::newRow("picture wider than the cell, clipped") << "rank" << QSize(400, 12) << 0 << false;
    QTest::newRow("plain number, standard painting") << "number" << QSize() << -2 << true;
}

void TestTableViewDelegate::pictureCells()
{
    QFETCH(QString, kind);
    QFETCH(QSize, pictureSize);
    QFETCH(int, left);
    QFETCH(bool, text);

    MaskLayoutFieldCheckData check;
    MaskLayoutFieldRankData rank;
    const QString name =
        kind == QLatin1String("loan") ? MaskLayoutLoanItemData::loanEnabledColumn() : QStringLiteral("field");
    DBTableFieldData field(name, DBTableFieldData::Integer);
    if (kind == QLatin1String("check"))
        field.setMaskItem(&check);
    else if (kind == QLatin1String("rank"))
        field.setMaskItem(&rank);

    QStandardItemModel model(1, 3);
    for (int column = 0; column < 3; ++column) {
        auto *item = new QStandardItem(QStringLiteral("8888"));
        item->setData(QVariant::fromValue<const DBTableFieldData *>(&field), DBRequestInfo::FieldDataRole);
        model.setItem(0, column, item);
    }
    if (pictureSize.isValid())
        model.setData(model.index(0, 1), square(pictureSize), Qt::DecorationRole);

    QTableView table;
    table.setItemDelegate(new TableViewDelegate(nullptr, &table));
    table.setModel(&model);
    table.setShowGrid(false);
    table.horizontalHeader()->setDefaultSectionSize(120);
    table.verticalHeader()->setDefaultSectionSize(24);
    table.resize(420, 120);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QImage image = table.viewport()->grab().toImage();
    TestSupport::grabForReview(&table, QStringLiteral("table-cells-") + kind);
    const QRect cell = table.visualRect(model.index(0, 1));
    const QRect next = table.visualRect(model.index(0, 2));

    if (left == -1) {
        QVERIFY(isRed(image.pixelColor(cell.center())));
        QVERIFY(!isRed(image.pixelColor(cell.center().x() - pictureSize.width() / 2 - 2, cell.center().y())));
        QVERIFY(!isRed(image.pixelColor(cell.center().x() + pictureSize.width() / 2 + 2, cell.center().y())));
    } else if (left >= 0) {
        QVERIFY(isRed(image.pixelColor(cell.left() + left, cell.center().y())));
        if (pictureSize.width() < cell.width())
            QVERIFY(!isRed(image.pixelColor(cell.left() + pictureSize.width() + 2, cell.center().y())));
    } else {
        for (int x = cell.left(); x <= cell.right(); ++x)
            QVERIFY(!isRed(image.pixelColor(x, cell.center().y())));
    }
    // Nothing spills over into the next cell.
    for (int x = next.left(); x <= next.right(); ++x)
        QVERIFY(!isRed(image.pixelColor(x, next.center().y())));
    // Picture cells do not show the value as text.
    QCOMPARE(darkPixels(image, cell) > 0, text);
}

void TestTableViewDelegate::longTextsLaidOutAsFarAsShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    const QString line = QStringLiteral("a record's long text, ");
    QTest::newRow("a title, whole") << "Dune" << true;
    QTest::newRow("a megabyte on one line") << line.repeated((1 << 20) / line.size()) << false;
    QTest::newRow("a megabyte over short lines") << QString(line + '\n').repeated((1 << 20) / line.size()) << false;
}

void TestTableViewDelegate::longTextsLaidOutAsFarAsShown()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QStandardItemModel model(1, 1);
    auto *cell = new QStandardItem(text);
    cell->setData(text, Qt::ToolTipRole);
    model.setItem(0, 0, cell);
    CellTextStyle style;
    QTableView table;
    table.setStyle(&style);
    table.setItemDelegate(new TableViewDelegate(nullptr, &table));
    table.setModel(&model);
    table.horizontalHeader()->setDefaultSectionSize(200);
    table.resize(500, 120);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.resizeColumnToContents(0);
    table.viewport()->repaint();
    QVERIFY(!style.texts.isEmpty());

    // Every text the style laid out is the cell's start, as long as a screen's width of it at most.
    const QString start = text.left(40);
    for (QString laidOut : qAsConst(style.texts)) {
        // The view hands its lines over as line separators.
        laidOut.replace(QChar::LineSeparator, QLatin1Char('\n'));
        QVERIFY(laidOut.startsWith(start));
        if (whole)
            QCOMPARE(laidOut, text);
        else
            QVERIFY2(laidOut.size() < 20000, qPrintable(QString::number(laidOut.size())));
    }
    // The tool tip too.
    const QPoint at = table.visualRect(model.index(0, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
    QApplication::sendEvent(table.viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().startsWith(start));
    if (whole)
        QCOMPARE(QToolTip::text(), text);
    else
        QCOMPARE(QToolTip::text().size(), TableViewDelegate::toolTipCharacters + 1);
    QToolTip::hideText();
}

QTEST_MAIN(TestTableViewDelegate)
#include "tst_tableviewdelegate.moc"
