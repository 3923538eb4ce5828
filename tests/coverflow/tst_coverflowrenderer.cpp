#include "bwcoverflowwidget.h"
#include "coverflowanimator.h"
#include "coverflowcore.h"
#include "coverflowrenderer.h"
#include "testslide.h"

#include <QPainter>
#include <QtTest>

namespace
{

// A cover flow whose placeholder picture the test chooses.
class PlaceholderFlow : public BwCoverFlowWidget
{
public:
    PlaceholderFlow() : BwCoverFlowWidget(nullptr) {}
    QImage namedImage(const QString &name, const QSize &size) const override
    {
        if (name != QLatin1String("default_cf") || placeholder.isNull())
            return QImage();
        return placeholder.scaled(size, Qt::KeepAspectRatio);
    }
    QImage placeholder;
};

QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Saves a grab where the developer looks at them, when asked to.
void keep(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("TARVISK_GRAB_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The widget as the user sees it, after one frame.
QImage frame(BwCoverFlowWidget &widget)
{
    widget.render();
    return widget.grab().toImage();
}

// Width of the run of pixels of the colour through a point, along its row.
int runWidth(const QImage &image, const QPoint &at, const QColor &colour)
{
    int left = at.x();
    while (left > 0 && near(image.pixelColor(left - 1, at.y()), colour))
        --left;
    int right = at.x();
    while (right + 1 < image.width() && near(image.pixelColor(right + 1, at.y()), colour))
        ++right;
    return right - left + 1;
}

// A row of loaded slides of numbered pictures in many sizes and colours, shown, its fade-ins
// over; its animator reads a clock the test moves.
struct Row {
    explicit Row(int count, QSize size = QSize(1280, 600))
    {
        widget.resize(size);
        widget.show();
        widget.animator()->setClock([this] { return now; });
        const QList<QColor> colours{QColor(200, 60, 40), QColor(40, 140, 200), QColor(230, 190, 40),
                                    QColor(90, 170, 80), QColor(150, 70, 180)};
        for (int i = 0; i < count; ++i) {
            auto *slide = new TestSlide(&widget, i);
            slide->picture =
                numbered(i % 3 ? QSize(180 + 7 * (i % 4), 260) : QSize(260, 190), colours.at(i % colours.size()), i);
            widget.addSlide(slide);
            slide->setState(CoverFlowSlide::Loaded);
        }
        for (int i = 0; i < count; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(widget.slideAt(i)->fadeValue(), 1.0, 5000);
    }
    static QImage numbered(QSize size, const QColor &colour, int number)
    {
        QImage picture = filled(size, colour);
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        painter.drawLine(0, 0, size.width(), size.height());
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(number));
        return picture;
    }
    TestSlide *slide(int index) const { return static_cast<TestSlide *>(widget.slideAt(index)); }
    // Moves to the slide one tick and one frame at a time, as the widget's timers do; true when
    // every frame on the way used fast transforms and the one at rest smooth ones.
    bool moveTo(int index)
    {
        widget.setCurrentIndex(index, false);
        bool fastOnTheWay = true;
        for (int ticks = 0; ticks < 500 && widget.core()->position() != index * 500; ++ticks) {
            now += 40;
            widget.animator()->updateAnimation();
            widget.render();
            fastOnTheWay = fastOnTheWay && (widget.core()->position() == index * 500 || !widget.renderer()->isSmooth());
        }
        widget.render();
        return fastOnTheWay && widget.renderer()->isSmooth() && widget.core()->position() == index * 500;
    }
    int overlays() const
    {
        int count = 0;
        for (int i = 0; i < widget.count(); ++i)
            count += slide(i)->overlays;
        return count;
    }
    QImage frame() const { return widget.renderer()->buffer().toImage(); }

    qint64 now = 1000;
    BwCoverFlowWidget widget{nullptr};
};

} // namespace

class TestCoverFlowRenderer : public QObject
{
    Q_OBJECT

private slots:
    void paintingOrder();
    void centreSlide();
    void placeholderUntilFadedIn();
    void loadedWithoutPicture_data();
    void loadedWithoutPicture();
    void title();
    void edgeFades();
    void nothingBeforeResize();
    void row();
    void restingFrameAfterAMove();
    void framesAtRestDrawKeptFaces();
    void changesShowInTheNextFrame_data();
    void changesShowInTheNextFrame();
};

void TestCoverFlowRenderer::paintingOrder()
{
    // A frame wide enough for every slide within 15 steps to be visible.
    BwCoverFlowWidget widget(nullptr);
    QVector<int> requests;
    for (int i = 0; i < 100; ++i)
        widget.addSlide(new TestSlide(&widget, i, &requests));
    widget.core()->setSlideSize(QSize(100, 100));
    widget.renderer()->resize(QSize(4000, 300));
    widget.core()->setPosition(700);
    widget.renderer()->render();

    // The left side is slide 0 alone (positions below 0 paint nothing), then the right side
    // from the farthest inward, the centre slide last.
    QVector<int> expected{0};
    for (int i = 16; i >= 2; --i)
        expected << i;
    expected << 1;
    QCOMPARE(requests, expected);
    // A frame like the last one asks the same slides in the same order.
    requests.clear();
    widget.renderer()->render();
    QCOMPARE(requests, expected);
}

void TestCoverFlowRenderer::centreSlide()
{
    BwCoverFlowWidget widget(nullptr);
    widget.resize(1200, 500);
    widget.show();
    auto *slide = new TestSlide(&widget, 0);
    slide->picture = filled(QSize(200, 200), QColor(200, 30, 30));
    widget.addSlide(slide);
    auto *right = new TestSlide(&widget, 1);
    right->picture = filled(QSize(200, 200), QColor(200, 30, 30));
    widget.addSlide(right);
    slide->setState(CoverFlowSlide::Loaded);
    right->setState(CoverFlowSlide::Loaded);
    QTRY_COMPARE_WITH_TIMEOUT(right->fadeValue(), 1.0, 5000);

    const QImage image = frame(widget);
    keep(image, "coverflow-centre");
    // The centre slide stands 1.7 times larger, centred, with no side shading.
    const QPoint middle = widget.origin() + QPoint(widget.renderer()->viewSize().width() / 2, 250 - 30);
    QVERIFY2(near(image.pixelColor(middle), QColor(200, 30, 30)), qPrintable(describe(image.pixelColor(middle))));
    QVERIFY(qAbs(runWidth(image, middle, QColor(200, 30, 30)) - 340) <= 2);
    // The neighbour turned away is shaded darker towards the centre.
    const QRect rightRect = right->rect().translated(widget.origin());
    const QColor nearEdge = image.pixelColor(rightRect.left() + 3, middle.y());
    const QColor farEdge = image.pixelColor(rightRect.right() - 3, middle.y());
    QVERIFY2(nearEdge.red() < farEdge.red(), qPrintable(describe(nearEdge) + describe(farEdge)));
    // The reflection hangs under the picture, dimmed into the background.
    const int bottom = [&] {
        int y = middle.y();
        while (near(image.pixelColor(middle.x(), y + 1), QColor(200, 30, 30)))
            ++y;
        return y;
    }();
    const QColor reflection = image.pixelColor(middle.x(), bottom + 3);
    QVERIFY2(reflection.red() > 80 && reflection.red() < 180, qPrintable(describe(reflection)));
}

void TestCoverFlowRenderer::placeholderUntilFadedIn()
{
    BwCoverFlowWidget widget(nullptr);
    widget.resize(1000, 500);
    widget.show();
    auto *slide = new TestSlide(&widget, 0);
    slide->picture = filled(QSize(200, 200), QColor(30, 160, 30));
    widget.addSlide(slide);
    const QPoint middle = widget.origin() + QPoint(widget.renderer()->viewSize().width() / 2, 250 - 30);

    // Not loaded: the drawn grey box at 0.8 of the slide's opacity over the black background.
    QImage image = frame(widget);
    keep(image, "coverflow-placeholder");
    const int grey = qRound(0x33 * 0.8);
    QVERIFY2(near(image.pixelColor(middle), QColor(grey, grey, grey), 2),
             qPrintable(describe(image.pixelColor(middle))));

    // Loaded and faded in: the picture alone.
    slide->setState(CoverFlowSlide::Loaded);
    QTRY_VERIFY_WITH_TIMEOUT(slide->fadeValue() >= 0.5, 5000);
    image = frame(widget);
    QVERIFY2(near(image.pixelColor(middle), QColor(30, 160, 30)), qPrintable(describe(image.pixelColor(middle))));
}

void TestCoverFlowRenderer::loadedWithoutPicture_data()
{
    QTest::addColumn<bool>("noPicture");
    QTest::addColumn<bool>("withPlaceholder");
    QTest::addColumn<QColor>("expected");

    // No picture at all: the widget's "default_cf" picture, or nothing.
    QTest::newRow("no picture, a placeholder") << true << true << QColor(40, 90, 220);
    QTest::newRow("no picture, no placeholder") << true << false << QColor(Qt::black);
    // A null picture paints nothing once the placeholder has faded.
    QTest::newRow("null picture") << false << false << QColor(Qt::black);
}

void TestCoverFlowRenderer::loadedWithoutPicture()
{
    QFETCH(bool, noPicture);
    QFETCH(bool, withPlaceholder);
    QFETCH(QColor, expected);

    PlaceholderFlow widget;
    if (withPlaceholder)
        widget.placeholder = filled(QSize(50, 50), QColor(40, 90, 220));
    widget.resize(1000, 500);
    widget.show();
    auto *slide = new TestSlide(&widget, 0);
    slide->noPicture = noPicture;
    widget.addSlide(slide);
    slide->setState(CoverFlowSlide::Loaded);
    QTRY_COMPARE_WITH_TIMEOUT(slide->fadeValue(), 1.0, 5000);
    const QImage image = frame(widget);
    const QPoint middle = widget.origin() + QPoint(widget.renderer()->viewSize().width() / 2, 250 - 30);
    QVERIFY2(near(image.pixelColor(middle), expected), qPrintable(describe(image.pixelColor(middle))));
}

void TestCoverFlowRenderer::title()
{
    BwCoverFlowWidget widget(nullptr);
    widget.resize(800, 400);
    widget.show();
    auto *slide = new TestSlide(&widget, 0);
    widget.addSlide(slide);
    const QSize view = widget.renderer()->viewSize();
    QRect box(0, 0, 250, 50);
    box.moveCenter(QPoint((view.width() - 1) / 2, view.height() - 1 - 80));
    box.translate(widget.origin());
    auto whitePixels = [&](const QImage &image, const QRect &area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixelColor(x, y).lightness() > 200;
        return count;
    };
    QCOMPARE(whitePixels(frame(widget), box), 0);

    // A title longer than the box is elided: no white outside it.
    slide->titleText = QStringLiteral("A title far longer than the two hundred and fifty pixels of its box");
    const QImage image = frame(widget);
    keep(image, "coverflow-title");
    QVERIFY(whitePixels(image, box) > 20);
    QCOMPARE(whitePixels(image, QRect(0, box.top(), box.left(), box.height())), 0);
    QCOMPARE(whitePixels(image, QRect(box.right() + 1, box.top(), image.width() - box.right() - 1, box.height())), 0);
}

void TestCoverFlowRenderer::edgeFades()
{
    // A white background shows the fades: 400 pixels give strips of 41 (q = 40).
    BwCoverFlowWidget widget(nullptr);
    widget.core()->setBackgroundColor(Qt::white);
    widget.core()->setSlideSize(QSize(100, 100));
    widget.renderer()->resize(QSize(400, 200));
    widget.renderer()->render();
    const QImage image = widget.renderer()->buffer().toImage();
    keep(image, "coverflow-edges");
    const int y = 100;
    // Black is opaque up to 5 % of the strip and gone from 80 %, sampled at pixel centres.
    auto expectedRed = [](double t) { return qRound(255 * (1 - qBound(0.0, (0.8 - t) / 0.75, 1.0))); };
    for (int x : {0, 1, 10, 20, 30, 32, 40, 41, 200}) {
        const int expected = expectedRed((x + 0.5) / 40);
        QVERIFY2(qAbs(image.pixelColor(x, y).red() - expected) <= 4,
                 qPrintable(QStringLiteral("x %1: %2, not %3").arg(x).arg(image.pixelColor(x, y).red()).arg(expected)));
    }
    // The right strip, from 359 to 399, mirrors it.
    for (int x : {399, 398, 389, 378, 365, 358}) {
        const int expected = expectedRed(1 - (x + 0.5 - 359) / 40);
        QVERIFY2(qAbs(image.pixelColor(x, y).red() - expected) <= 4,
                 qPrintable(QStringLiteral("x %1: %2, not %3").arg(x).arg(image.pixelColor(x, y).red()).arg(expected)));
    }
}

void TestCoverFlowRenderer::nothingBeforeResize()
{
    CoverFlowRenderer renderer;
    renderer.render();
    QVERIFY(renderer.buffer().isNull());
    QCOMPARE(renderer.viewSize(), QSize(-1, -1));
}

void TestCoverFlowRenderer::row()
{
    // A row of slides at rest and between two slides, for the developer to look at.
    BwCoverFlowWidget widget(nullptr);
    widget.resize(1280, 600);
    widget.show();
    const QList<QColor> colours{QColor(200, 60, 40), QColor(40, 140, 200), QColor(230, 190, 40), QColor(90, 170, 80)};
    for (int i = 0; i < 30; ++i) {
        auto *slide = new TestSlide(&widget, i);
        slide->picture = filled(i % 3 ? QSize(160, 240) : QSize(240, 180), colours.at(i % colours.size()));
        QPainter painter(&slide->picture);
        painter.setPen(Qt::white);
        painter.drawText(slide->picture.rect(), Qt::AlignCenter, QString::number(i));
        painter.end();
        slide->titleText = QStringLiteral("Slide number %1").arg(i);
        widget.addSlide(slide);
        if (i % 5 != 4)
            slide->setState(CoverFlowSlide::Loaded);
    }
    QTRY_COMPARE_WITH_TIMEOUT(widget.slideAt(0)->fadeValue(), 1.0, 5000);
    widget.core()->setPosition(6 * 500);
    keep(frame(widget), "coverflow-row");
    widget.core()->setPosition(6 * 500 + 250);
    const QImage between = frame(widget);
    keep(between, "coverflow-row-between");
    QVERIFY(!between.isNull());
}

void TestCoverFlowRenderer::restingFrameAfterAMove()
{
    // Moved there, through frames drawn fast and faces kept on the way, or put there at once:
    // the frame at rest is the same, pixel for pixel.
    Row moved(40);
    QVERIFY(moved.moveTo(3));
    QVERIFY(moved.moveTo(12));
    QVERIFY(moved.moveTo(9));
    Row placed(40);
    placed.widget.core()->setPosition(9 * 500);
    placed.widget.render();
    keep(moved.frame(), "coverflow-moved");
    QCOMPARE(moved.frame(), placed.frame());

    // A frame between two slides is drawn fast, and looks it.
    Row between(40);
    between.widget.setCurrentIndex(10, false);
    while (between.widget.core()->position() < 9 * 500 + 200) {
        between.now += 40;
        between.widget.animator()->updateAnimation();
    }
    between.widget.render();
    QVERIFY(!between.widget.renderer()->isSmooth());
    keep(between.frame(), "coverflow-moving");
}

void TestCoverFlowRenderer::framesAtRestDrawKeptFaces()
{
    Row row(40);
    QVERIFY(row.moveTo(6));
    const int made = row.overlays();
    QVERIFY(made > 10);
    // The 2 s of frames after a start repaint the same row: every face of it is kept.
    for (int i = 0; i < 3; ++i)
        row.widget.render();
    QCOMPARE(row.overlays(), made);
    QVERIFY(row.widget.renderer()->faces()->totalCostKiB() <= row.widget.renderer()->faces()->maxCostKiB());
    // A slide that changed sides and came back has both faces kept.
    QVERIFY(row.moveTo(7));
    QVERIFY(row.moveTo(6));
    QVERIFY(row.moveTo(7));
    const int back = row.overlays();
    row.widget.core()->setPosition(6 * 500);
    row.widget.render();
    QCOMPARE(row.overlays(), back);
}

void TestCoverFlowRenderer::changesShowInTheNextFrame_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another picture") << "picture";
    QTest::newRow("the picture painted over") << "painted";
    QTest::newRow("another background") << "background";
    QTest::newRow("another slide size") << "size";
    QTest::newRow("the centre's title") << "title";
    QTest::newRow("a slide loading again") << "loading";
    QTest::newRow("a slide gone") << "removed";
    // Slides half under their neighbours, on both sides at once.
    QTest::newRow("side pictures") << "sides";
}

void TestCoverFlowRenderer::changesShowInTheNextFrame()
{
    QFETCH(QString, change);
    // The row after the change, drawn once with its faces kept from before, then as a row
    // that never saw the old state draws it.
    auto apply = [&change](Row &row) {
        if (change == "picture")
            row.slide(5)->picture = Row::numbered(QSize(200, 200), QColor(250, 250, 250), 55);
        if (change == "painted") {
            QPainter painter(&row.slide(5)->picture);
            painter.fillRect(10, 10, 60, 60, Qt::black);
        }
        if (change == "background")
            row.widget.setBackgroundColor(QColor(60, 60, 110));
        if (change == "size")
            row.widget.resize(1100, 450);
        if (change == "title")
            row.slide(5)->titleText = QStringLiteral("Another title");
        if (change == "loading")
            row.slide(6)->reset();
        if (change == "removed")
            row.widget.removeSlide(4);
        if (change == "sides") {
            row.slide(3)->picture = Row::numbered(QSize(240, 240), QColor(250, 250, 250), 33);
            row.slide(8)->picture = Row::numbered(QSize(150, 280), QColor(20, 20, 20), 88);
        }
    };
    Row kept(20);
    QVERIFY(kept.moveTo(5));
    const QImage before = kept.frame();
    apply(kept);
    kept.widget.render();
    Row fresh(20);
    apply(fresh);
    QVERIFY(fresh.moveTo(5));
    keep(kept.frame(), "coverflow-changed-" + change);
    QVERIFY(kept.frame() != before);
    QCOMPARE(kept.frame(), fresh.frame());
}

QTEST_MAIN(TestCoverFlowRenderer)
#include "tst_coverflowrenderer.moc"
