// Stack blur and drop shadow of one 200x300 cover at the radii the views use,
// against a naive Gaussian blur of the same radius.
#include "benchtiming.h"
#include "effectfilter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

QImage cover()
{
    QImage image(200, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 200, 300);
    gradient.setColorAt(0, QColor(200, 40, 40));
    gradient.setColorAt(1, QColor(20, 60, 220));
    painter.fillRect(QRect(10, 10, 180, 280), gradient);
    return image;
}

// Direct two-dimensional Gaussian: every pixel weighs its whole (2r + 1)^2 window.
void naiveGaussian(QImage &image, int r)
{
    const int w = image.width(), h = image.height();
    const double sigma = std::max(r / 2.0, 0.5);
    std::vector<double> kernel(size_t(2 * r + 1) * size_t(2 * r + 1));
    double total = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            total += kernel[size_t(dy + r) * (2 * r + 1) + size_t(dx + r)] =
                std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
    const QImage source = image;
    for (int y = 0; y < h; ++y) {
        quint32 *out = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int dy = -r; dy <= r; ++dy) {
                const quint32 *in = reinterpret_cast<const quint32 *>(source.constScanLine(qBound(0, y + dy, h - 1)));
                const double *k = &kernel[size_t(dy + r) * (2 * r + 1)];
                for (int dx = -r; dx <= r; ++dx) {
                    const quint32 p = in[qBound(0, x + dx, w - 1)];
                    const double weight = k[dx + r];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += weight * ((p >> (8 * c)) & 0xff);
                }
            }
            quint32 word = 0;
            for (int c = 0; c < 4; ++c)
                word |= quint32(sum[c] / total + 0.5) << (8 * c);
            out[x] = word;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QImage picture = cover();
    // Let the processor leave its idle clock before the first row is measured.
    QElapsedTimer warmUp;
    warmUp.start();
    while (warmUp.elapsed() < 300) {
        QImage image = picture;
        image.detach();
        EffectFilter::blur(image, 5);
    }
    std::printf("200x300 cover, median of repeated runs (ms per cover)\n");
    std::printf("%-6s %-6s %12s %12s %14s %12s %14s\n", "radius", "shadow", "stack blur", "drop shadow",
                "naive gaussian", "naive/blur", "naive/shadow");
    // Shadow sizes 10 and 15 are the views' (radius 5 and 7); 20 is radius 10.
    for (int shadowSize : {10, 15, 20, 40}) {
        const int radius = shadowSize / 2;
        const double blurMs = medianMs(
            [&] {
                QImage image = picture;
                image.detach();
                EffectFilter::blur(image, radius);
            },
            200);
        const double shadowMs = medianMs(
            [&] { EffectFilter::dropShadow(picture, shadowSize, EffectFilter::defaultShadowColor(), false); }, 200);
        const double naiveMs = medianMs(
            [&] {
                QImage image = picture;
                image.detach();
                naiveGaussian(image, radius);
            },
            radius > 10 ? 3 : 9);
        std::printf("%-6d %-6d %12.3f %12.3f %14.3f %11.1fx %13.1fx\n", radius, shadowSize, blurMs, shadowMs, naiveMs,
                    naiveMs / blurMs, naiveMs / shadowMs);
    }
    return 0;
}
