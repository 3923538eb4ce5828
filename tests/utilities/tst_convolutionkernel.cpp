#include "convolutionkernel.h"

#include <QtTest>

#include <limits>

namespace
{

QVector<int> weights(const ConvolutionKernel &kernel)
{
    QVector<int> result;
    for (int k = 0; k < kernel.cellCount(); ++k)
        result << kernel.weight(k);
    return result;
}

QImage monoImage(int w, int h, const QVector<QPoint> &set)
{
    QImage image(w, h, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (const QPoint &p : set)
        image.setPixel(p, 1);
    return image;
}

QImage noiseImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    quint32 seed = 99;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed);
        }
    return image;
}

} // namespace

class TestConvolutionKernel : public QObject
{
    Q_OBJECT

private slots:
    void setSizeAndOffsets_data();
    void setSizeAndOffsets();
    void gaussian_data();
    void gaussian();
    void gaussianRadiusOutOfRange_data();
    void gaussianRadiusOutOfRange();
    void disc();
    void applyKnownValues();
    void applyMatchesDirectSum_data();
    void applyMatchesDirectSum();
    void applyUniformStaysUniform();
    void applyMono_data();
    void applyMono();
    void monoThreshold_data();
    void monoThreshold();
    void unfilledKernelIsNotApplied();
    void accessorsOutsideTheTable();
};

void TestConvolutionKernel::setSizeAndOffsets_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("1 becomes 3") << 1 << 3 << -1 << 1;
    QTest::newRow("7") << 7 << 7 << -3 << 3;
    QTest::newRow("even 4") << 4 << 4 << -2 << 1;
}

void TestConvolutionKernel::setSizeAndOffsets()
{
    QFETCH(int, requested);
    QFETCH(int, side);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    ConvolutionKernel kernel;
    kernel.setSize(requested);
    QCOMPARE(kernel.side(), side);
    QCOMPARE(kernel.cellCount(), side * side);
    QCOMPARE(kernel.dx(0), lowest);
    QCOMPARE(kernel.dy(0), lowest);
    QCOMPARE(kernel.dx(side - 1), highest);
    QCOMPARE(kernel.dy(side - 1), lowest);
    QCOMPARE(kernel.dy(kernel.cellCount() - 1), highest);
}

void TestConvolutionKernel::gaussian_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<double>("cutoff");
    QTest::addColumn<int>("side");
    QTest::addColumn<QVector<int>>("weights");
    QTest::addColumn<int>("weightSum");
    QTest::newRow("radius 1 cutoff 0.5") << 1 << 0.5 << 3 << QVector<int>{54, 54, 54, 54, 90, 54, 54, 54, 54} << 522;
    QTest::newRow("radius 1 cutoff 0") << 1 << 0.0 << 5
                                       << QVector<int>{12, 12, 12, 12, 12, 12, 54, 54, 54, 12, 12, 54, 90,
                                                       54, 12, 12, 54, 54, 54, 12, 12, 12, 12, 12, 12}
                                       << 714;
}

void TestConvolutionKernel::gaussian()
{
    QFETCH(int, radius);
    QFETCH(double, cutoff);
    QFETCH(int, side);
    QFETCH(QVector<int>, weights);
    QFETCH(int, weightSum);
    ConvolutionKernel kernel;
    QVERIFY(kernel.makeGaussian(radius, cutoff));
    QCOMPARE(kernel.side(), side);
    QCOMPARE(::weights(kernel), weights);
    QCOMPARE(kernel.weightSum(), weightSum);
    QCOMPARE(kernel.dx(0), -(side / 2));
}

void TestConvolutionKernel::gaussianRadiusOutOfRange_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<double>("cutoff");
    QTest::newRow("11") << 11 << 0.5;
    QTest::newRow("-1") << -1 << 0.0;
    QTest::newRow("0") << 0 << 0.5;
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << 0.5;
}

void TestConvolutionKernel::gaussianRadiusOutOfRange()
{
    QFETCH(int, radius);
    QFETCH(double, cutoff);
    ConvolutionKernel kernel;
    QVERIFY(kernel.makeGaussian(1, 0.5));
    QVERIFY(!kernel.makeGaussian(radius, cutoff));
    QCOMPARE(kernel.side(), 3);
    QCOMPARE(kernel.weightSum(), 522);
    QVERIFY(kernel.makeGaussian(10, 0.5));
    QVERIFY(kernel.side() <= 51);
}

void TestConvolutionKernel::disc()
{
    ConvolutionKernel kernel;
    QVERIFY(kernel.makeDisc());
    QCOMPARE(kernel.side(), 7);
    QCOMPARE(kernel.weightSum(), 45);
    for (int corner : {0, 6, 42, 48})
        QCOMPARE(kernel.weight(corner), 0);
    QCOMPARE(kernel.weight(1), 1);
    QCOMPARE(kernel.weight(24), 1);
}

void TestConvolutionKernel::applyKnownValues()
{
    ConvolutionKernel kernel;
    QVERIFY(kernel.makeGaussian(1, 0.5));
    QImage source(5, 5, QImage::Format_ARGB32);
    source.fill(qRgba(0, 0, 0, 0));
    source.setPixel(2, 2, 0xffffffffu);
    QImage destination(5, 5, QImage::Format_ARGB32);
    kernel.apply(source, destination);
    // 255 * 90 / 522 in the middle, 255 * 54 / 522 around it.
    QCOMPARE(destination.pixel(2, 2), qRgba(43, 43, 43, 43));
    QCOMPARE(destination.pixel(1, 1), qRgba(26, 26, 26, 26));
    QCOMPARE(destination.pixel(0, 0), qRgba(0, 0, 0, 0));
}

void TestConvolutionKernel::applyMatchesDirectSum_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<QSize>("size");
    QTest::newRow("radius 1 on 9x6") << 1 << QSize(9, 6);
    QTest::newRow("radius 2 on 4x11") << 2 << QSize(4, 11);
    QTest::newRow("radius 3 on 1x1") << 3 << QSize(1, 1);
}

void TestConvolutionKernel::applyMatchesDirectSum()
{
    QFETCH(int, radius);
    QFETCH(QSize, size);
    ConvolutionKernel kernel;
    QVERIFY(kernel.makeGaussian(radius, 0.3));
    const QImage source = noiseImage(size.width(), size.height());
    QImage destination(size, QImage::Format_ARGB32);
    kernel.apply(source, destination);
    const int half = kernel.side() / 2;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            qint64 sums[4] = {0, 0, 0, 0};
            for (int r = 0; r < kernel.side(); ++r)
                for (int c = 0; c < kernel.side(); ++c) {
                    const QRgb p = source.pixel(qBound(0, x + c - half, size.width() - 1),
                                                qBound(0, y + r - half, size.height() - 1));
                    const int w = kernel.weight(r * kernel.side() + c);
                    sums[0] += qAlpha(p) * w;
                    sums[1] += qRed(p) * w;
                    sums[2] += qGreen(p) * w;
                    sums[3] += qBlue(p) * w;
                }
            const int n = kernel.weightSum();
            QCOMPARE(destination.pixel(x, y),
                     qRgba(int(sums[1] / n), int(sums[2] / n), int(sums[3] / n), int(sums[0] / n)));
        }
}

void TestConvolutionKernel::applyUniformStaysUniform()
{
    ConvolutionKernel kernel;
    QVERIFY(kernel.makeGaussian(2, 0.1));
    QImage source(6, 4, QImage::Format_RGB32);
    source.fill(qRgb(10, 120, 240));
    QImage destination(6, 4, QImage::Format_ARGB32);
    kernel.apply(source, destination);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            QCOMPARE(destination.pixel(x, y), qRgb(10, 120, 240));
}

void TestConvolutionKernel::applyMono_data()
{
    QTest::addColumn<bool>("allSet");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("corner");
    QTest::newRow("all set") << true << 255 << 255;
    QTest::newRow("one pixel set") << false << 43 << 0;
}

void TestConvolutionKernel::applyMono()
{
    QFETCH(bool, allSet);
    QFETCH(int, centre);
    QFETCH(int, corner);
    ConvolutionKernel kernel;
    QVERIFY(kernel.makeGaussian(1, 0.5));
    QImage source = monoImage(5, 5, {QPoint(2, 2)});
    if (allSet)
        source.fill(1);
    QImage destination(5, 5, QImage::Format_Mono);
    kernel.apply(source, destination);
    QCOMPARE(destination.format(), QImage::Format_Indexed8);
    QCOMPARE(destination.pixelIndex(2, 2), centre);
    QCOMPARE(destination.pixelIndex(0, 4), corner);
    QCOMPARE(destination.color(200), qRgb(200, 200, 200));
}

void TestConvolutionKernel::monoThreshold_data()
{
    QTest::addColumn<int>("setPixels");
    QTest::addColumn<uint>("centre");
    QTest::newRow("none") << 0 << 1u;
    QTest::newRow("8 below the threshold of 9") << 8 << 1u;
    QTest::newRow("9 reach it") << 9 << 0u;
}

void TestConvolutionKernel::monoThreshold()
{
    QFETCH(int, setPixels);
    QFETCH(uint, centre);
    ConvolutionKernel kernel;
    QVERIFY(kernel.makeDisc());
    QVector<QPoint> set;
    for (int i = 0; i < setPixels; ++i)
        set << QPoint(6 + i % 3, 6 + i / 3);
    QImage destination = monoImage(15, 15, {});
    destination.fill(1);
    kernel.applyMonoThreshold(monoImage(15, 15, set), destination);
    QCOMPARE(uint(destination.pixelIndex(7, 7)), centre);
    QCOMPARE(destination.pixelIndex(14, 0), 1);
}

void TestConvolutionKernel::unfilledKernelIsNotApplied()
{
    ConvolutionKernel kernel;
    kernel.setSize(5);
    QCOMPARE(kernel.weightSum(), 0);
    QImage destination(3, 3, QImage::Format_ARGB32);
    destination.fill(qRgb(1, 2, 3));
    const QImage before = destination;
    kernel.apply(noiseImage(3, 3), destination);
    QCOMPARE(destination, before);
    kernel.applyMonoThreshold(monoImage(3, 3, {}), destination);
    QCOMPARE(destination, before);

    ConvolutionKernel empty;
    empty.apply(noiseImage(3, 3), destination);
    QCOMPARE(destination, before);
}

void TestConvolutionKernel::accessorsOutsideTheTable()
{
    ConvolutionKernel kernel;
    QVERIFY(kernel.makeDisc());
    QCOMPARE(kernel.weight(-1), 0);
    QCOMPARE(kernel.weight(49), 0);
    QCOMPARE(kernel.dx(49), 0);
    QCOMPARE(kernel.dy(-5), 0);
    kernel.release();
    QCOMPARE(kernel.weight(24), 0);
}

QTEST_MAIN(TestConvolutionKernel)
#include "tst_convolutionkernel.moc"
