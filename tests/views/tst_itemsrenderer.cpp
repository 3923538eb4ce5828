#include "abstractwkwidget.h"
#include "itemsmanager.h"
#include "itemsrenderer.h"
#include "panelfixture.h"
#include "sqlmodel.h"
#include "thumbnailoptions.h"
#include "thumbnailpixmapcache.h"
#include "viewdisplaydata.h"
#include "viewpanel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QtTest>

namespace
{

// A view of a chosen type on the fixture's panel: all the renderer asks of a view.
class TestView : public AbstractWKWidget
{
public:
    explicit TestView(const ViewWidgetContext *context) : AbstractWKWidget(context) {}
    QPersistentModelIndexList indexesUnderCursor() const override { return {}; }
    bool hasSelection() const override { return false; }
    bool hasItemUnderCursor() const override { return false; }
    void scrollTo(const QModelIndex &, QAbstractItemView::ScrollHint) override {}
};

struct TypedView {
    TypedView(ViewPanelContext *panel, int type, int groupedColumn = -1, QMap<QString, QImage> *images = nullptr)
    {
        data.setTypeView(type);
        ViewWidgetContext context;
        context.viewDisplayData = &data;
        context.panelContext = panel;
        context.groupedColumn = groupedColumn;
        context.imageMap = images;
        view.reset(new TestView(&context));
    }
    ViewDisplayData data;
    std::unique_ptr<TestView> view;
};

QImage canvas(const QSize &size, const QColor &colour = QColor(90, 90, 90))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QImage picture(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Pixels that differ from the canvas's colour inside a rectangle.
int changed(const QImage &image, const QRect &area, const QColor &background = QColor(90, 90, 90))
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixelColor(x, y) != background;
    return count;
}

void keep(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("TARVISK_GRAB_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The data row's tag as a file name.
QString tagName()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
}

const QColor onTime(QStringLiteral("#ff8e00"));
const QColor late(QStringLiteral("#d40000"));

} // namespace

class TestItemsRenderer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loanBand_data();
    void loanBand();
    void bandSizes_data();
    void bandSizes();
    void noBandForGroupsOrSeveralRecords();
    void overlays_data();
    void overlays();
    void selection();
    void thumbnail();
    void countBadge_data();
    void countBadge();
    void squareLabelIsACircle();
    void groupTitle_data();
    void groupTitle();
    void cards();

private:
    // Loads rows of books whose loan state is given, in order.
    bool loadLoans(const QVariantList &states);
    ThumbnailOptions optionsFor(int row);

    PanelFixture *m_fixture = nullptr;
    ViewWidgetContext m_context;
};

void TestItemsRenderer::init()
{
    m_fixture = new PanelFixture;
    QVERIFY(m_fixture->isReady());
    m_fixture->build(m_fixture->state({{ViewDisplayData::Table}}));
    m_context = ViewWidgetContext();
    m_context.panelContext = m_fixture->panel()->context();
}

void TestItemsRenderer::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
}

bool TestItemsRenderer::loadLoans(const QVariantList &states)
{
    QList<QVariantList> rows;
    for (int i = 0; i < states.size(); ++i)
        rows << QVariantList{i + 1, "books", QString("Book %1").arg(i), "Author", 2000, QVariant(), 0, states.at(i)};
    return m_fixture->loadSql(ViewTestCollection::rowsSql(rows));
}

ThumbnailOptions TestItemsRenderer::optionsFor(int row)
{
    ThumbnailOptions options;
    options.viewContext = &m_context;
    options.indexes << QPersistentModelIndex(m_fixture->model()->index(row, 0));
    ItemsRenderer::settleLoanState(options);
    return options;
}

void TestItemsRenderer::loanBand_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<bool>("lent");
    QTest::addColumn<bool>("isLate");

    QTest::newRow("ends today") << QVariant(0) << true << false;
    QTest::newRow("a day late") << QVariant(-1) << true << true;
    QTest::newRow("no end date") << QVariant(2000000) << true << false;
    QTest::newRow("not lent") << QVariant(2000001) << false << false;
    QTest::newRow("null") << QVariant() << false << false;
}

void TestItemsRenderer::loanBand()
{
    QFETCH(QVariant, state);
    QFETCH(bool, lent);
    QFETCH(bool, isLate);

    QVERIFY(loadLoans({state}));
    const ThumbnailOptions options = optionsFor(0);
    QCOMPARE(options.lent, lent);
    QCOMPARE(options.late, isLate);

    QImage image = canvas(QSize(200, 300));
    const QImage cover = picture(QSize(100, 150), QColor(30, 160, 60));
    QPainter painter(&image);
    ItemsRenderer::drawItem(&painter, image.rect(), &cover, nullptr, options);
    painter.end();
    keep(image, QStringLiteral("renderer-loan-%1").arg(tagName()));

    // The band's colour strip starts at the card's inner left edge, 21 rows high.
    const QColor strip = image.pixelColor(2, 298 - 21 + 1);
    if (!lent) {
        QCOMPARE(strip, QColor(30, 160, 60));
        return;
    }
    QCOMPARE(strip, isLate ? late : onTime);
    // "Lended" or "Lended late" in white in the text area.
    const QRect text(26, 278, 172, 21);
    int white = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            white += image.pixelColor(x, y).lightness() > 200;
    QVERIFY(white > 10);
}

void TestItemsRenderer::bandSizes_data()
{
    QTest::addColumn<QSize>("card");
    QTest::addColumn<int>("bandHeight");
    QTest::addColumn<int>("iconSide");
    QTest::addColumn<bool>("text");

    // 0.2 × 70 = 14, raised to 15; the icon trunc(0.9 × 15) = 13; no room for the text.
    QTest::newRow("50 x 70") << QSize(50, 70) << 15 << 13 << false;
    // 0.2 × 300 = 60, capped at the icon's 17 + 4.
    QTest::newRow("200 x 300") << QSize(200, 300) << 21 << 17 << true;
    QTest::newRow("100 x 90") << QSize(100, 90) << 20 << 17 << true;
}

void TestItemsRenderer::bandSizes()
{
    QFETCH(QSize, card);
    QFETCH(int, bandHeight);
    QFETCH(int, iconSide);
    QFETCH(bool, text);

    QVERIFY(loadLoans({0}));
    QImage image = canvas(card);
    const QImage cover = picture(card, QColor(30, 160, 60));
    QPainter painter(&image);
    ItemsRenderer::drawItem(&painter, image.rect(), &cover, nullptr, optionsFor(0));
    painter.end();

    const int innerBottom = card.height() - 2;
    int rows = 0;
    while (image.pixelColor(2, innerBottom - rows) == onTime)
        ++rows;
    QCOMPARE(rows, bandHeight);
    // Along the band's top row the strip runs to 3 pixels past the icon, then shades off.
    const int top = innerBottom - bandHeight + 1;
    int run = 0;
    while (image.pixelColor(1 + run, top) == onTime)
        ++run;
    QCOMPARE(run, iconSide + 6);

    // The text is drawn only where it fits whole.
    const int textLeft = 1 + 3 + iconSide - 1 + 12;
    const int room = card.width() - 2 - textLeft;
    QCOMPARE(QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("Lended")) < room, text);
    int white = 0;
    for (int y = top; y <= innerBottom; ++y)
        for (int x = textLeft; x < card.width() - 1; ++x)
            white += image.pixelColor(x, y).lightness() > 200;
    QCOMPARE(white > 0, text);
}

void TestItemsRenderer::noBandForGroupsOrSeveralRecords()
{
    QVERIFY(loadLoans({0, -1}));
    ThumbnailOptions two;
    two.viewContext = &m_context;
    two.indexes << QPersistentModelIndex(m_fixture->model()->index(0, 0))
                << QPersistentModelIndex(m_fixture->model()->index(1, 0));
    ItemsRenderer::settleLoanState(two);
    QVERIFY(!two.lent);

    ThumbnailOptions grouped = optionsFor(0);
    grouped.grouped = true;
    ItemsRenderer::settleLoanState(grouped);
    QVERIFY(!grouped.lent);

    // An index whose row has left the model.
    ThumbnailOptions gone = optionsFor(1);
    QVERIFY(gone.lent);
    QVERIFY(loadLoans({2000001}));
    ItemsRenderer::settleLoanState(gone);
    QVERIFY(!gone.lent);
}

void TestItemsRenderer::overlays_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("group");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("eye");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<bool>("title");
    QTest::addColumn<bool>("eyeShown");

    QTest::newRow("table: nothing, not even the eye") << 2 << true << 35.0 << true << false << false << false;
    QTest::newRow("cover flow record: nothing") << 0 << false << 0.0 << false << false << false << false;
    QTest::newRow("cover flow group: the count") << 0 << true << 0.0 << false << true << false << false;
    QTest::newRow("grid group: title, count, eye") << 1 << true << 35.0 << true << true << true << true;
    QTest::newRow("grid group of small tiles: no title") << 1 << true << 20.0 << false << true << false << false;
    QTest::newRow("grid record: the eye") << 1 << false << 35.0 << true << false << false << true;
}

void TestItemsRenderer::overlays()
{
    QFETCH(int, type);
    QFETCH(bool, group);
    QFETCH(double, zoom);
    QFETCH(bool, eye);
    QFETCH(bool, badge);
    QFETCH(bool, title);
    QFETCH(bool, eyeShown);

    QVERIFY(m_fixture->load(ViewTestCollection::Creator));
    TypedView typed(m_fixture->panel()->context(), type, ViewTestCollection::Creator);
    SQLModel *model = m_fixture->model();
    QPersistentModelIndexList records;
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, ViewTestCollection::Creator).data().toString() == "Scott")
            records << QPersistentModelIndex(model->index(row, 0));
    QCOMPARE(records.size(), 2);
    QPersistentModelIndex record = records.first();
    QImage image = canvas(QSize(200, 200));
    QPainter painter(&image);
    ItemsRenderer::ItemsRendererProperties p;
    p.view = typed.view.get();
    p.painter = &painter;
    p.rect = QRectF(0, 0, 200, 200);
    p.zoomLevel = zoom;
    if (group)
        p.groupIndexes = &records;
    else
        p.index = &record;
    p.showEye = eye;
    p.eyeRect = QRectF(86.5, 36.5, 27, 27);
    m_fixture->panel()->context()->itemsManager->itemsRenderer()->drawOverlays(p);
    painter.end();
    keep(image, QStringLiteral("renderer-overlays-%1").arg(tagName()));

    QCOMPARE(changed(image, QRect(150, 170, 50, 30)) > 0, badge);
    QCOMPARE(changed(image, QRect(60, 170, 60, 30)) > 0, title);
    QCOMPARE(changed(image, QRect(87, 37, 27, 27)) > 0, eyeShown);
}

void TestItemsRenderer::selection()
{
    QStandardItemModel model(3, 1);
    // The second record belongs to a group selected in another view.
    model.setData(model.index(1, 0), true, Qt::UserRole + 2);
    model.setData(model.index(2, 0), true, Qt::UserRole + 2);
    TypedView typed(nullptr, 1);
    ItemsRenderer renderer(nullptr);
    auto topColour = [&](int row, bool selected) {
        QImage image = canvas(QSize(60, 60), Qt::white);
        QPainter painter(&image);
        QPersistentModelIndex index(model.index(row, 0));
        ItemsRenderer::ItemsRendererProperties p;
        p.view = typed.view.get();
        p.painter = &painter;
        p.rect = QRectF(0, 0, 50, 50);
        p.index = &index;
        p.selected = selected;
        renderer.drawSelection(p);
        painter.end();
        return image.pixelColor(25, 1);
    };
    auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
    };
    const QColor full(QStringLiteral("#21447e"));
    QCOMPARE(topColour(0, false), QColor(Qt::white));
    QVERIFY2(near(topColour(0, true), full), qPrintable(topColour(0, true).name()));
    // Faint: 45 % of the colour over the white below.
    const QColor faint = topColour(1, false);
    QVERIFY2(qAbs(faint.red() - qRound(0.45 * 0x21 + 0.55 * 255)) <= 3, qPrintable(faint.name()));
    // Selected and in a selected group: the full highlight only.
    QVERIFY(near(topColour(2, true), full));
}

void TestItemsRenderer::thumbnail()
{
    QVERIFY(loadLoans({2000001}));
    QMap<QString, QImage> images{{"default", picture(QSize(40, 40), QColor(200, 200, 40))}};
    TypedView typed(m_fixture->panel()->context(), 1, -1, &images);
    ItemsRenderer *renderer = m_fixture->panel()->context()->itemsManager->itemsRenderer();
    QPersistentModelIndex index(m_fixture->model()->index(0, 0));
    auto draw = [&](const QString &key) {
        QImage image = canvas(QSize(200, 200));
        QPainter painter(&image);
        ItemsRenderer::ItemsRendererProperties p;
        p.view = typed.view.get();
        p.painter = &painter;
        p.rect = QRectF(0, 0, 200, 200);
        p.imageRect = QRectF(20, 20, 61, 61);
        p.cacheKey = key;
        p.index = &index;
        p.isSingle = true;
        renderer->drawThumbnail(p);
        return image;
    };

    // Cached 40 × 60, a cover the loader fitted to the area: the card is the area, 60 × 60
    // centred on the tile, as without a picture; the cover keeps its shape in its middle.
    QPixmap cached(40, 60);
    cached.fill(QColor(40, 60, 220));
    ThumbnailPixmapCache::instance(20480)->insert("cached", cached);
    const QImage fromCache = draw("cached");
    QRect card(0, 0, 60, 60);
    card.moveCenter(QPoint(100, 100));
    QCOMPARE(changed(fromCache, card.adjusted(1, 1, -1, -1)), (58 * 58));
    QCOMPARE(changed(fromCache, QRect(0, 0, 200, card.top() - 1)), 0);
    QCOMPARE(changed(fromCache, QRect(0, 0, card.left() - 1, 200)), 0);
    QCOMPARE(fromCache.pixelColor(card.center().x(), card.bottom() - 5), QColor(40, 60, 220));
    QCOMPARE(fromCache.pixelColor(card.left() + 3, card.bottom() - 5), QColor(Qt::white));

    // Not cached: the view's "default" picture at the reserved size, centred.
    const QImage fallback = draw("missing");
    QCOMPARE(fallback.pixelColor(100, 120), QColor(200, 200, 40));
    QCOMPARE(changed(fallback, QRect(0, 0, 200, 65)), 0);
}

void TestItemsRenderer::countBadge_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("7 on a 100-pixel item") << 7 << 100.0 << 12;
    QTest::newRow("12345 on a 100-pixel item") << 12345 << 100.0 << 12;
    QTest::newRow("7 on a 240-pixel item") << 7 << 240.0 << 14;
    QTest::newRow("7 on a 250-pixel item") << 7 << 250.0 << 15;
}

void TestItemsRenderer::countBadge()
{
    QFETCH(int, records);
    QFETCH(double, height);
    QFETCH(int, pixelSize);

    const QFont font = ItemsRenderer::labelFont(height);
    QCOMPARE(font.pixelSize(), pixelSize);
    QVERIFY(font.bold());
    const QRectF area(0, 0, 200, height);
    const QString text = QString::number(records);
    const QRect badge = ItemsRenderer::labelRect(1, area, 8, 4, text, font, Qt::AlignRight | Qt::AlignBottom);
    const QFontMetricsF metrics(font);
    const int h = qBound(21, int(metrics.height() + 8), 25);
    QCOMPARE(badge.height(), h);
    QCOMPARE(badge.width(), qMin(50, qMax(h, int(metrics.horizontalAdvance(text) + 16))));
    QVERIFY(badge.width() <= 50);
    // Reaching one pixel past the area's last pixel; drawn one pixel up and left.
    QCOMPARE(badge.right(), 200);
    QCOMPARE(badge.bottom(), int(height));

    TypedView typed(nullptr, 0);
    QPersistentModelIndexList group;
    QStandardItemModel model(1, 1);
    for (int i = 0; i < records; ++i)
        group << QPersistentModelIndex(model.index(0, 0));
    QImage image = canvas(QSize(201, int(height) + 1));
    QPainter painter(&image);
    ItemsRenderer::ItemsRendererProperties p;
    p.view = typed.view.get();
    p.painter = &painter;
    p.rect = area;
    p.groupIndexes = &group;
    ItemsRenderer(nullptr).drawGroupCount(p);
    painter.end();
    keep(image, QStringLiteral("renderer-count-%1").arg(tagName()));
    QVERIFY(changed(image, badge.translated(-1, -1)) > 0);
    QCOMPARE(changed(image, QRect(0, 0, 201, badge.top() - 2)), 0);
}

void TestItemsRenderer::squareLabelIsACircle()
{
    QImage image = canvas(QSize(40, 40));
    QPainter painter(&image);
    ItemsRenderer::LabelProperties label;
    label.item.painter = &painter;
    label.kind = 1;
    label.rect = QRectF(10, 10, 22, 22);
    label.text = QStringLiteral("7");
    label.font = ItemsRenderer::labelFont(100);
    label.textColor = QColor("#cccccc");
    label.outlineColor = QColor("#969696");
    label.topColor = QColor("#333333");
    label.bottomColor = QColor("#000000");
    label.radiusX = label.radiusY = 3;
    label.paddingX = 8;
    ItemsRenderer::drawLabel(label);
    painter.end();
    // The square's corner stays clear, its middle is filled.
    QCOMPARE(image.pixelColor(10, 10), QColor(90, 90, 90));
    QVERIFY(image.pixelColor(20, 26).lightness() < 60);

    // Nothing for a blank text.
    QImage blank = canvas(QSize(40, 40));
    QPainter blankPainter(&blank);
    label.item.painter = &blankPainter;
    label.text = QStringLiteral("  \n ");
    ItemsRenderer::drawLabel(label);
    blankPainter.end();
    QCOMPARE(changed(blank, blank.rect()), 0);
}

void TestItemsRenderer::groupTitle_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("115-pixel tiles: no title") << 20.0 << false;
    QTest::newRow("130-pixel tiles") << 25.0 << true;
    QTest::newRow("160-pixel tiles") << 35.0 << true;
}

void TestItemsRenderer::groupTitle()
{
    QFETCH(double, zoom);
    QFETCH(bool, drawn);

    QVERIFY(m_fixture->load(ViewTestCollection::Creator));
    TypedView typed(m_fixture->panel()->context(), 1, ViewTestCollection::Creator);
    SQLModel *model = m_fixture->model();
    QPersistentModelIndexList herbert;
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, ViewTestCollection::Creator).data().toString() == "Herbert")
            herbert << QPersistentModelIndex(model->index(row, 0));
    QCOMPARE(herbert.size(), 2);

    QImage image = canvas(QSize(160, 160));
    QPainter painter(&image);
    ItemsRenderer::ItemsRendererProperties p;
    p.view = typed.view.get();
    p.painter = &painter;
    p.rect = QRectF(0, 0, 160, 160);
    p.zoomLevel = zoom;
    p.groupIndexes = &herbert;
    m_fixture->panel()->context()->itemsManager->itemsRenderer()->drawGroupTitle(p);
    painter.end();
    keep(image, QStringLiteral("renderer-title-%1").arg(tagName()));
    QCOMPARE(changed(image, image.rect()) > 0, drawn);
    if (!drawn)
        return;
    // The pill leaves the count badge's width and 16 pixels free: nothing at the far edges.
    const QRect badge =
        ItemsRenderer::labelRect(1, p.rect, 8, 4, "2", ItemsRenderer::labelFont(160), Qt::AlignRight | Qt::AlignBottom);
    const int side = badge.width() + 8 - 1;
    QCOMPARE(changed(image, QRect(0, 0, side, 160)), 0);
    QCOMPARE(changed(image, QRect(160 - side, 0, side, 160)), 0);
}

void TestItemsRenderer::cards()
{
    // A few cards and labels side by side, for the developer to look at.
    QVERIFY(loadLoans({5, -3, 2000001}));
    QImage image = canvas(QSize(560, 240), QColor(40, 40, 40));
    QPainter painter(&image);
    const QList<QColor> colours{QColor(60, 120, 200), QColor(200, 80, 50), QColor(80, 160, 90)};
    for (int i = 0; i < 3; ++i) {
        const QImage cover = picture(QSize(120, 180), colours.at(i));
        ItemsRenderer::drawItem(&painter, QRect(20 + i * 180, 20, 120, 180), &cover, nullptr, optionsFor(i));
    }
    painter.end();
    keep(image, "renderer-cards");
    QVERIFY(!image.isNull());
}

QTEST_MAIN(TestItemsRenderer)
#include "tst_itemsrenderer.moc"
