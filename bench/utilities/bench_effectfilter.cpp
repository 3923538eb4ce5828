// Stack blur and drop shadow of one 200x300 cover at the radii the views use, against a
// separable Gaussian blur of the same radius (the fast textbook blur, not the 2-D window).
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

// Gaussian blur of all four channels done the usual fast way: two one-dimensional passes over
// the same (2r + 1) window, rows then columns, edges clamped.
void separableGaussian(QImage &image, int r)
{
    const int w = image.width(), h = image.height();
    const float sigma = std::max(r / 2.0f, 0.5f);
    std::vector<float> kernel(size_t(2 * r + 1));
    float total = 0;
    for (int d = -r; d <= r; ++d)
        total += kernel[size_t(d + r)] = std::exp(-(d * d) / (2 * sigma * sigma));
    for (float &k : kernel)
        k /= total;
    std::vector<float> rows(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const quint32 *in = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        float *out = &rows[size_t(y) * size_t(w) * 4];
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int d = -r; d <= r; ++d) {
                const quint32 p = in[qBound(0, x + d, w - 1)];
                const float k = kernel[size_t(d + r)];
                for (int c = 0; c < 4; ++c)
                    sum[c] += k * float((p >> (8 * c)) & 0xff);
            }
            for (int c = 0; c < 4; ++c)
                out[size_t(x) * 4 + size_t(c)] = sum[c];
        }
    }
    for (int y = 0; y < h; ++y) {
        quint32 *out = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int d = -r; d <= r; ++d) {
                const float *p = &rows[(size_t(qBound(0, y + d, h - 1)) * size_t(w) + size_t(x)) * 4];
                const float k = kernel[size_t(d + r)];
                for (int c = 0; c < 4; ++c)
                    sum[c] += k * p[c];
            }
            quint32 word = 0;
            for (int c = 0; c < 4; ++c)
                word |= quint32(std::min(255.0f, sum[c] + 0.5f)) << (8 * c);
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
    std::printf("200x300 cover, median of repeated runs (ms per cover); baseline: separable Gaussian, all four\n"
                "channels, same (2r + 1) window, two one-dimensional passes\n");
    std::printf("%-6s %-6s %12s %12s %14s %12s %14s\n", "radius", "shadow", "stack blur", "drop shadow",
                "sep. gaussian", "gauss/blur", "gauss/shadow");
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
        const double gaussianMs = medianMs(
            [&] {
                QImage image = picture;
                image.detach();
                separableGaussian(image, radius);
            },
            50);
        std::printf("%-6d %-6d %12.3f %12.3f %14.3f %11.1fx %13.1fx\n", radius, shadowSize, blurMs, shadowMs,
                    gaussianMs, gaussianMs / blurMs, gaussianMs / shadowMs);
    }
    return 0;
}
