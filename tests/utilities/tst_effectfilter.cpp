/*
 * Checks the blur, opacity and shadow functions of EffectFilter, largely pixel by pixel. Expected
 * images come from referenceBlur, a slow direct filter, from a shadow rebuilt in separate steps
 * with blur and setOpacity, or from the plain shadow that the frame variant has to match along its
 * border. Noise comes from fixed seeds, so a failure can be repeated. createShadowFrame goes
 * through the global QPixmapCache, which its tests clear first, while the QImage functions are
 * also run in several threads and compared with results from one thread.
 */
#include "effectfilter.h"

#include <QPainter>
#include <QPixmapCache>
#include <QtTest>

#include <cstdlib>
#include <thread>
#include <vector>

namespace
{

// Fills the image from a linear congruential sequence that wraps at 32 bits. The same seed gives
// the same image, and since whole words are stored, the alpha varies as much as the colours.
QImage noiseImage(int w, int h, quint32 seed)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed);
        }
    return image;
}

// Straightforward separable triangle filter with clamped edges: what the stack blur must equal.
QImage referenceBlur(const QImage &source, int r, bool withAlpha)
{
    const int w = source.width(), h = source.height();
    // This is the sum of the weights r + 1 - |d| for d from -r to r. For r = 2 they are 1, 2, 3,
    // 2, 1, which add up to 9 = 3 * 3.
    const int divsum = (r + 1) * (r + 1);
    // Channel 0 is blue, 1 green, 2 red and 3 alpha, following the byte order within a QRgb value.
    auto channel = [](QRgb p, int c) { return int((p >> (8 * c)) & 0xff); };
    // Filters along one axis into a new vector, so that samples are read from the unfiltered input
    // and not from results already written.
    auto pass = [&](const QVector<QRgb> &in, bool horizontal) {
        QVector<QRgb> out(in.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // In opaque mode the alpha is preset to 255 and the channel loop stops before it,
                // so the source alpha has no influence.
                quint32 word = withAlpha ? 0 : 0xff000000u;
                for (int c = 0; c < (withAlpha ? 4 : 3); ++c) {
                    int sum = 0;
                    for (int d = -r; d <= r; ++d) {
                        // Positions outside the image repeat the edge pixel: at x = 0, an offset
                        // of -2 reads column 0. The weights therefore add up to divsum at the
                        // edges too, and borders do not darken.
                        const int sx = horizontal ? qBound(0, x + d, w - 1) : x;
                        const int sy = horizontal ? y : qBound(0, y + d, h - 1);
                        sum += channel(in[sy * w + sx], c) * (r + 1 - std::abs(d));
                    }
                    // The division truncates. An exact comparison needs the blur under test to
                    // round in the same way.
                    word |= quint32(sum / divsum) << (8 * c);
                }
                out[y * w + x] = word;
            }
        return out;
    };
    QVector<QRgb> pixels(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[y * w + x] = source.pixel(x, y);
    // Horizontal first, then vertical. Both passes truncate, so swapping them could change the
    // lowest bits of the result.
    pixels = pass(pass(pixels, true), false);
    QImage result(w, h, source.format());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            result.setPixel(x, y, pixels[y * w + x]);
    return result;
}

// With the default colour the alpha is 255, so the premultiplied values equal the plain ones.
QImage opaquePicture(int w, int h, const QColor &color = QColor(200, 30, 60))
{
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(color);
    return picture;
}

// Scans the whole image for its highest alpha. A result of 0 means that nothing is visible; a null
// image gives 0 as well, since the loops do not run.
int maxAlpha(const QImage &image)
{
    int result = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            result = qMax(result, qAlpha(image.pixel(x, y)));
    return result;
}

} // namespace

// Qt Test calls a slot once per row of the slot with the same name plus _data. The tests hand no
// images to one another, so they can be run singly.
class TestEffectFilter : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void blurMatchesReference_data();
    void blurMatchesReference();
    void blurRadiusOutOfRange_data();
    void blurRadiusOutOfRange();
    void blurUniformImage();
    void blurSinglePixelSpreadsSymmetrically();
    void blurConvertsOtherDepths();
    void blurOpaqueMakesEveryPixelOpaque();
    void blurOpaqueHugeRadius_data();
    void blurOpaqueHugeRadius();
    void setOpacity_data();
    void setOpacity();
    void setOpacityNullImage();
    void dropShadowPlain_data();
    void dropShadowPlain();
    void dropShadowMatchesSteps_data();
    void dropShadowMatchesSteps();
    void dropShadowCutsUnderPicture();
    void dropShadowTranslucentColor();
    void dropShadowNullPicture();
    void frameShadowMatchesPlainBorder_data();
    void frameShadowMatchesPlainBorder();
    void frameShadowNarrowPicture();
    void createShadowFrameCaches();
    void createShadowFrameKeepsVariantsApart_data();
    void createShadowFrameKeepsVariantsApart();
    void scaledDropShadowSize();
    void shadowsInWorkerThreads();
};

void TestEffectFilter::defaults()
{
    QCOMPARE(EffectFilter::defaultShadowSize(), 10);
    QCOMPARE(EffectFilter::defaultShadowColor(), QColor(100, 100, 100, 255));
}

void TestEffectFilter::blurMatchesReference_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("opaque");
    // All samples clamp to the single pixel, which must come out unchanged.
    QTest::newRow("1x1 r1") << 1 << 1 << 1 << false;
    QTest::newRow("one column r3") << 1 << 9 << 3 << false;
    QTest::newRow("one row r3") << 9 << 1 << 3 << false;
    QTest::newRow("13x9 r1") << 13 << 9 << 1 << false;
    QTest::newRow("13x9 r5") << 13 << 9 << 5 << false;
    // The window reaches past both sides at once, so clamping has to work left and right for the
    // same pixel.
    QTest::newRow("radius wider than image") << 6 << 4 << 12 << false;
    // 40 is the largest radius that blur() accepts; blurRadiusOutOfRange shows that 41 does
    // nothing.
    QTest::newRow("radius 40") << 50 << 45 << 40 << false;
    QTest::newRow("opaque 13x9 r2") << 13 << 9 << 2 << true;
    // blurOpaque() is not bound by the limit of 40, so the larger radii are tested with it alone.
    QTest::newRow("opaque radius 50") << 20 << 7 << 50 << true;
    QTest::newRow("opaque radius 170 divides") << 9 << 5 << 170 << true;
}

void TestEffectFilter::blurMatchesReference()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, radius);
    QFETCH(bool, opaque);
    // The seed depends on the size, for example 13 * 31 + 9 = 412 for 13x9, so differently shaped
    // rows start from different noise.
    QImage image = noiseImage(width, height, quint32(width * 31 + height));
    // Has to be computed before the blur, which changes the image in place.
    const QImage expected = referenceBlur(image, radius, !opaque);
    if (opaque)
        EffectFilter::blurOpaque(image, radius);
    else
        EffectFilter::blur(image, radius);
    QCOMPARE(image.format(), expected.format());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            QVERIFY2(image.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(image.pixel(x, y), 8, 16)
                                    .arg(expected.pixel(x, y), 8, 16)));
}

void TestEffectFilter::blurRadiusOutOfRange_data()
{
    QTest::addColumn<int>("radius");
    QTest::newRow("0") << 0;
    QTest::newRow("-3") << -3;
    QTest::newRow("41") << 41;
}

void TestEffectFilter::blurRadiusOutOfRange()
{
    QFETCH(int, radius);
    const QImage original = noiseImage(10, 8, 7);
    QImage image = original;
    EffectFilter::blur(image, radius);
    QCOMPARE(image, original);
    // The radius 41 is left out here because blurOpaque() would blur with it. For 0 and -3 even
    // the alpha has to stay, although a real opaque blur would set it to 255.
    if (radius < 1) {
        EffectFilter::blurOpaque(image, radius);
        QCOMPARE(image, original);
    }
}

void TestEffectFilter::blurUniformImage()
{
    QImage image(17, 11, QImage::Format_ARGB32);
    image.fill(qRgba(12, 200, 99, 140));
    const QImage original = image;
    // With equal pixels the weighted sum is value * 49, and dividing by 49 gives the value back
    // without rounding loss.
    EffectFilter::blur(image, 6);
    QCOMPARE(image, original);
}

void TestEffectFilter::blurSinglePixelSpreadsSymmetrically()
{
    // The blur reaches columns and rows 6 to 14 of 0 to 20, so edge clamping cannot disturb the
    // symmetry.
    const int side = 21, c = 10, r = 4;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(c, c, 0xffffffffu);
    EffectFilter::blur(image, r);

    // By the reference formula the centre is 255 * 5 / 25 = 51 after one pass and 51 * 5 / 25 = 10
    // after the other, still clearly above zero.
    const int centre = qAlpha(image.pixel(c, c));
    QVERIFY(centre > 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int a = qAlpha(image.pixel(x, y));
            // The triangle filter has no weight beyond r on either axis, so outside this square
            // the alpha stays exactly 0.
            if (std::abs(x - c) > r || std::abs(y - c) > r)
                QCOMPARE(a, 0);
            QVERIFY(a <= centre);
            QCOMPARE(a, qAlpha(image.pixel(2 * c - x, y)));
            QCOMPARE(a, qAlpha(image.pixel(x, 2 * c - y)));
            // Mirroring along the diagonal checks that the horizontal and vertical passes spread
            // alike.
            QCOMPARE(a, qAlpha(image.pixel(y, x)));
        }
    QVERIFY(qAlpha(image.pixel(c + 1, c)) > 0);
}

void TestEffectFilter::blurConvertsOtherDepths()
{
    QImage image(9, 9, QImage::Format_RGB888);
    image.fill(Qt::black);
    image.setPixel(4, 4, qRgb(255, 255, 255));
    // The blur works on 32-bit pixels, so the 24-bit image is replaced by a converted one through
    // the reference.
    EffectFilter::blur(image, 2);
    QCOMPARE(image.depth(), 32);
    // With radius 2 the white dot drops to 255 * 3 / 9 = 85 and then 85 * 3 / 9 = 28, while its
    // neighbours gain some light.
    QVERIFY(qRed(image.pixel(4, 4)) < 255);
    QVERIFY(qRed(image.pixel(5, 4)) > 0);
}

void TestEffectFilter::blurOpaqueMakesEveryPixelOpaque()
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Nearly transparent on purpose: neither this pixel nor the clear ones around it may pass
    // their alpha on to the result.
    image.setPixel(3, 3, qRgba(40, 80, 120, 10));
    EffectFilter::blurOpaque(image, 2);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 255);
}

void TestEffectFilter::blurOpaqueHugeRadius_data()
{
    QTest::addColumn<int>("radius");
    // The weights add up to 3001 * 3001 = 9006001. Times 255 that is 2296530255, just above the
    // largest int, 2147483647.
    QTest::newRow("3000") << 3000;
    // Here the weighted sum is about 2.55 * 10^14, which no longer fits 32 bits even without a
    // sign.
    QTest::newRow("one million") << 1000000;
}

// Weighted sums of such radii exceed an int: a uniform image must still stay as it is.
void TestEffectFilter::blurOpaqueHugeRadius()
{
    QFETCH(int, radius);
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 250));
    const QImage original = image;
    EffectFilter::blurOpaque(image, radius);
    QCOMPARE(image, original);
}

void TestEffectFilter::setOpacity_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("unchanged");
    QTest::addColumn<int>("alpha");
    QTest::newRow("1 changes nothing") << 1.0 << true << 255;
    QTest::newRow("2 counts as 1") << 2.0 << true << 255;
    // 255 * 0.5 is 127.5, and the fraction is dropped.
    QTest::newRow("half") << 0.5 << false << 127;
    QTest::newRow("0 clears") << 0.0 << false << 0;
    QTest::newRow("-1 counts as 0") << -1.0 << false << 0;
}

void TestEffectFilter::setOpacity()
{
    QFETCH(double, opacity);
    QFETCH(bool, unchanged);
    QFETCH(int, alpha);
    QImage original(4, 3, QImage::Format_ARGB32);
    original.fill(qRgba(255, 128, 0, 255));
    QImage image = original;
    QVERIFY(EffectFilter::setOpacity(image, opacity));
    if (unchanged) {
        // At full opacity the image is not even converted, so the format stays the unpremultiplied
        // one. The other rows end up premultiplied.
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        QCOMPARE(image, original);
        return;
    }
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Reads the stored word directly, with the alpha in the top byte and the premultiplied
            // colours below it.
            const quint32 word = reinterpret_cast<const quint32 *>(image.constScanLine(y))[x];
            QCOMPARE(int(word >> 24), alpha);
            // Premultiplied colour follows the alpha.
            QCOMPARE(int((word >> 16) & 0xff), alpha);
            // Adding 127 rounds to the nearest value: for alpha 127 this is (128 * 127 + 127) /
            // 255 = 64.
            QCOMPARE(int((word >> 8) & 0xff), (128 * alpha + 127) / 255);
            QCOMPARE(int(word & 0xff), 0);
        }
}

void TestEffectFilter::setOpacityNullImage()
{
    QImage image;
    // A null image counts as success and stays null, so callers need no check of their own.
    QVERIFY(EffectFilter::setOpacity(image, 0.3));
    QVERIFY(image.isNull());
}

void TestEffectFilter::dropShadowPlain_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("blurred");
    QTest::newRow("size 10 blurs") << 10 << true;
    QTest::newRow("size 1 radius 0") << 1 << false;
    // The blur radius is half the size, rounded down. 82 gives 41, which blur() ignores, so the
    // shadow keeps sharp edges and stays hidden behind the picture; 81 gives 40 and still blurs.
    QTest::newRow("size 82 radius 41") << 82 << false;
    QTest::newRow("size 81 radius 40") << 81 << true;
}

void TestEffectFilter::dropShadowPlain()
{
    QFETCH(int, size);
    QFETCH(bool, blurred);
    const QImage shadow = EffectFilter::dropShadow(opaquePicture(100, 50), size, QColor(0, 0, 255), false);
    // The margin is added on both sides: size 10 turns 100x50 into 120x70.
    QCOMPARE(shadow.size(), QSize(100 + 2 * size, 50 + 2 * size));
    // Just left of the picture: shadow only where the blur spreads the silhouette.
    const int outside = qAlpha(shadow.pixel(size - 1, size + 25));
    QCOMPARE(outside > 0, blurred);
    // The shadow's blue is 255, so in premultiplied form it equals the alpha.
    if (blurred)
        QCOMPARE(qBlue(shadow.pixel(size - 1, size + 25)), outside);
}

void TestEffectFilter::dropShadowMatchesSteps_data()
{
    QTest::addColumn<int>("s");
    QTest::addColumn<QColor>("color");
    QTest::newRow("s10 grey") << 10 << QColor(100, 100, 100);
    QTest::newRow("s15 white") << 15 << QColor(Qt::white);
    QTest::newRow("s7 translucent blue") << 7 << QColor(20, 40, 220, 90);
}

// The shadow built step by step on whole images: canvas, silhouette, blur, opacity, Xor.
void TestEffectFilter::dropShadowMatchesSteps()
{
    QFETCH(int, s);
    QFETCH(QColor, color);
    QImage picture(31, 23, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(250, 200, 10, 200));
        painter.drawEllipse(2, 2, 26, 18);
    }
    QImage canvas(picture.width() + 2 * s, picture.height() + 2 * s, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of this statement, so painting is finished
    // before the canvas is read.
    QPainter(&canvas).drawImage(s, s, picture);
    // Not premultiplied: even fully transparent pixels carry the shadow's colour, so the blur
    // changes the alpha and leaves the colour as it is.
    QImage expected(canvas.size(), QImage::Format_ARGB32);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            expected.setPixel(x, y, (canvas.pixel(x, y) & 0xff000000u) | (color.rgb() & 0xffffffu));
    // Half the size as an integer, so the rows blur with radius 5, 7 and 3.
    EffectFilter::blur(expected, s / 2);
    // Needed before setOpacity(), which leaves the format alone at full opacity. Without it the
    // two opaque colours would end in a different format from the shadow under test.
    expected = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EffectFilter::setOpacity(expected, color.alphaF());
    {
        QPainter painter(&expected);
        // Xor keeps each side where the other is transparent, so an opaque picture over an opaque
        // shadow leaves nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Xor);
        painter.drawImage(s, s, picture);
    }
    const QImage shadow = EffectFilter::dropShadow(picture, s, color, false);
    QCOMPARE(shadow.format(), expected.format());
    QCOMPARE(shadow, expected);
}

void TestEffectFilter::dropShadowCutsUnderPicture()
{
    const int s = 10;
    const QImage shadow = EffectFilter::dropShadow(opaquePicture(60, 40), s, QColor(0, 0, 0), false);
    // Deep inside an opaque picture the shadow is fully opaque, so nothing remains.
    QCOMPARE(qAlpha(shadow.pixel(s + 30, s + 20)), 0);
    // At the picture's edge the shadow is partly transparent and the picture shows through it.
    const QRgb edge = shadow.pixel(s, s + 20);
    QVERIFY(qAlpha(edge) > 0);
    // The shadow colour is black, so any red here must come from the picture.
    QVERIFY(qRed(edge) > 0);
}

void TestEffectFilter::dropShadowTranslucentColor()
{
    QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QImage shadow = EffectFilter::dropShadow(picture, 10, QColor(0, 0, 0, 100), false);
    // A fully transparent picture has no silhouette and must not cast a shadow, whatever the
    // colour.
    QCOMPARE(maxAlpha(shadow), 0);

    QImage cross = picture;
    // The bar runs over the full height, so its blurred end reaches into the margin above the
    // picture.
    QPainter(&cross).fillRect(15, 0, 10, 40, Qt::white);
    const QImage crossShadow = EffectFilter::dropShadow(cross, 10, QColor(0, 0, 0, 100), false);
    // These ten rows lie entirely above the picture, so the alpha measured is the shadow's own. It
    // may not exceed the colour's alpha of 100.
    const int top = maxAlpha(crossShadow.copy(0, 0, crossShadow.width(), 10));
    QVERIFY(top > 0);
    QVERIFY(top <= 100);
}

void TestEffectFilter::dropShadowNullPicture()
{
    const QImage shadow = EffectFilter::dropShadow(QImage(), 6, Qt::black, false);
    // An empty picture still gets its margins: 0 + 2 * 6 in both directions.
    QCOMPARE(shadow.size(), QSize(12, 12));
    QCOMPARE(maxAlpha(shadow), 0);
}

void TestEffectFilter::frameShadowMatchesPlainBorder_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<int>("s");
    QTest::newRow("100x80 s10") << QSize(100, 80) << 10;
    QTest::newRow("70x123 s6") << QSize(70, 123) << 6;
    QTest::newRow("300x40 s11") << QSize(300, 40) << 11;
}

// The frame mode builds the border from a small box; around an opaque rectangle it must
// look exactly like the shadow computed on the whole picture.
void TestEffectFilter::frameShadowMatchesPlainBorder()
{
    QFETCH(QSize, pictureSize);
    QFETCH(int, s);
    const QImage picture = opaquePicture(pictureSize.width(), pictureSize.height());
    const QColor color(100, 100, 100);
    const QImage plain = EffectFilter::dropShadow(picture, s, color, false);
    const QImage frame = EffectFilter::dropShadow(picture, s, color, true);
    QCOMPARE(frame.size(), plain.size());
    const int w = frame.width(), h = frame.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool border = x < s || y < s || x >= w - s || y >= h - s;
            // The four corner blocks are 2 * s wide and high. Their part inside the picture may
            // hold shadow left by the small box, so it is neither compared with the plain shadow
            // nor required to be empty.
            const bool cornerArea = (x < 2 * s || x >= w - 2 * s) && (y < 2 * s || y >= h - 2 * s);
            if (border) {
                QVERIFY2(frame.pixel(x, y) == plain.pixel(x, y),
                         qPrintable(QStringLiteral("border pixel %1,%2").arg(x).arg(y)));
            } else if (!cornerArea) {
                QVERIFY2(frame.pixel(x, y) == 0, qPrintable(QStringLiteral("inner pixel %1,%2").arg(x).arg(y)));
            }
        }
}

void TestEffectFilter::frameShadowNarrowPicture()
{
    // At 8 pixels the picture is narrower than the shadow size of 10, so the left and right
    // corners overlap.
    const QImage frame = EffectFilter::dropShadow(QImage(8, 50, QImage::Format_ARGB32), 10, Qt::black, true);
    QCOMPARE(frame.size(), QSize(28, 70));
    // Only the overlapping corners: shadow at the top and bottom, nothing beside the middle.
    QVERIFY(qAlpha(frame.pixel(14, 9)) > 0);
    // With a height of 70, row 60 is the first below the picture, as row 9 is the last above it.
    QVERIFY(qAlpha(frame.pixel(14, 60)) > 0);
    QCOMPARE(qAlpha(frame.pixel(14, 35)), 0);
}

void TestEffectFilter::createShadowFrameCaches()
{
    QPixmapCache::clear();
    // A null pixmap gives a null result, not an empty frame.
    QVERIFY(EffectFilter::createShadowFrame(QPixmap(), true, 10, Qt::black).isNull());

    QPixmap picture(40, 30);
    picture.fill(Qt::red);
    const QColor color = EffectFilter::defaultShadowColor();
    const QPixmap first = EffectFilter::createShadowFrame(picture, true, 10, color);
    QCOMPARE(first.size(), QSize(60, 50));
    // The key joins the picture's cacheKey, width, height, shadow size, colour with alpha (100 is
    // 64 in hex) and frame flag. A change to its layout in createShadowFrame must be repeated
    // here.
    const QString key =
        QStringLiteral("%1:40:30:10:#ff646464:1:EffectFilter::createShadowFrame").arg(picture.cacheKey());
    QPixmap cached;
    QVERIFY(QPixmapCache::find(key, &cached));
    // Equal cache keys show that the same pixmap data is shared, which comparing pixels could not
    // prove.
    QCOMPARE(cached.cacheKey(), first.cacheKey());
    QCOMPARE(EffectFilter::createShadowFrame(picture, true, 10, color).cacheKey(), first.cacheKey());
    QVERIFY(EffectFilter::createShadowFrame(picture, true, 12, color).cacheKey() != first.cacheKey());
}

void TestEffectFilter::createShadowFrameKeepsVariantsApart_data()
{
    QTest::addColumn<bool>("firstFrame");
    QTest::addColumn<QColor>("firstColor");
    QTest::addColumn<bool>("secondFrame");
    QTest::addColumn<QColor>("secondColor");
    // Both rows put the variant with more shadow first, so a key missing the flag or the alpha
    // would hand its pixmap to the second call.
    QTest::newRow("frame flag") << true << QColor(100, 100, 100) << false << QColor(100, 100, 100);
    QTest::newRow("colour alpha") << false << QColor(100, 100, 100) << false << QColor(100, 100, 100, 60);
}

// Two calls that differ only in the frame flag or the colour's alpha each get their own shadow.
void TestEffectFilter::createShadowFrameKeepsVariantsApart()
{
    QFETCH(bool, firstFrame);
    QFETCH(QColor, firstColor);
    QFETCH(bool, secondFrame);
    QFETCH(QColor, secondColor);
    QPixmapCache::clear();
    QImage image = opaquePicture(40, 30);
    // A transparent hole, so that the plain shadow shows through where the frame has none.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            image.setPixel(x, y, 0);
    const QPixmap picture = QPixmap::fromImage(image);
    const QImage first = EffectFilter::createShadowFrame(picture, firstFrame, 10, firstColor).toImage();
    const QImage second = EffectFilter::createShadowFrame(picture, secondFrame, 10, secondColor).toImage();
    // The expected image takes the same trip through QPixmap, so a format change on the way cannot
    // cause a difference.
    const QImage expected =
        QPixmap::fromImage(EffectFilter::dropShadow(picture.toImage(), 10, secondColor, secondFrame)).toImage();
    // Makes sure the two variants really differ; otherwise the next comparison would pass with a
    // shared cache entry too.
    QVERIFY(first != second);
    QCOMPARE(second, expected);
}

void TestEffectFilter::scaledDropShadowSize()
{
    const QImage shadow = EffectFilter::scaledDropShadow(opaquePicture(100, 50), Qt::white, 20, 15);
    // 20 enlarges 100x50 to 120x60 with its proportions kept, and the margin of 15 adds 30 in each
    // direction.
    QCOMPARE(shadow.size(), QSize(150, 90));
    QCOMPARE(EffectFilter::scaledDropShadow(opaquePicture(100, 50), Qt::white, 0, 15).size(), QSize(130, 80));
}

// Views build shadows off the GUI thread: the image operations share no state.
void TestEffectFilter::shadowsInWorkerThreads()
{
    const QImage picture = noiseImage(60, 40, 5);
    const QColor color(30, 60, 90, 200);
    // Computed before the threads start, as the results they have to reproduce.
    const QImage plain = EffectFilter::dropShadow(picture, 10, color, false);
    const QImage frame = EffectFilter::dropShadow(picture, 10, color, true);
    // Sized in advance, so every thread writes to its own elements and the vectors do not move
    // while threads run.
    std::vector<QImage> plains(4), frames(4);
    std::vector<std::thread> workers;
    // The index is captured by value because the loop goes on changing it. The rest is captured by
    // reference, which holds because the threads are joined before these variables go away.
    for (size_t i = 0; i < plains.size(); ++i)
        workers.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) {
                plains[i] = EffectFilter::dropShadow(picture, 10, color, false);
                frames[i] = EffectFilter::dropShadow(picture, 10, color, true);
            }
        });
    // Joining has to come before the checks: a failing QCOMPARE returns at once, and destroying a
    // thread that is still joinable ends the program.
    for (std::thread &worker : workers)
        worker.join();
    for (size_t i = 0; i < plains.size(); ++i) {
        QCOMPARE(plains[i], plain);
        QCOMPARE(frames[i], frame);
    }
}

QTEST_MAIN(TestEffectFilter)
#include "tst_effectfilter.moc"
