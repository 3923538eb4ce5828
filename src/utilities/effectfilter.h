#ifndef EFFECTFILTER_H
#define EFFECTFILTER_H

#include <QColor>
#include <QImage>
#include <QPixmap>

// Soft shadows and blurs for translucent frames, panel items and the record card.
// Everything here works on QImage and may run in any thread, except
// createShadowFrame, which uses QPixmap and the global pixmap cache (GUI thread).
class EffectFilter
{
public:
    EffectFilter() = delete;

    static int defaultShadowSize();
    static QColor defaultShadowColor();

    // Multiplies every pixel (premultiplied) by the opacity, clamped to 0..1.
    // Below 1 the image is converted to Format_ARGB32_Premultiplied. Always true.
    static bool setOpacity(QImage &image, double opacity);

    // Stack blur of all four channels; radius 1..40, any other radius changes nothing.
    static void blur(QImage &image, int radius);
    // The same blur on red, green and blue; every pixel ends opaque. Radius >= 1;
    // radii above 2900 blur as 2900.
    static void blurOpaque(QImage &image, int radius);

    // Shadow image of (W + 2s) x (H + 2s); the picture belongs at (s, s).
    // The frame flag builds only the border from one small blurred box.
    static QImage dropShadow(const QImage &picture, int shadowSize, const QColor &color, bool frame);
    // dropShadow as a pixmap kept in QPixmapCache. GUI thread only.
    static QPixmap createShadowFrame(const QPixmap &picture, bool frame, int shadowSize, const QColor &color);
    // Plain dropShadow of the picture scaled to fit (W + growth) x (H + growth).
    static QImage scaledDropShadow(const QImage &picture, const QColor &color, int growth, int shadowSize);
};

#endif // EFFECTFILTER_H
