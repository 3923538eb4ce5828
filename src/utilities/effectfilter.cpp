#include "effectfilter.h"

#include <QPainter>
#include <QPixmapCache>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

namespace
{

const int MaxBlurRadius = 40;
// The largest radius whose weighted sums, up to 255 (r + 1)^2, fit in an int. Beyond
// it the opaque blur would overflow; a larger radius blurs as this one.
const int MaxOpaqueBlurRadius = 2900;

// Multiplies the four bytes of a pixel word by a / 255, rounded as QPainter does.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// The four channels of a pixel word side by side: blue, green, red, alpha.
typedef int Channels __attribute__((vector_size(16)));

inline Channels unpack(quint32 p)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    return Channels(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero), zero));
#else
    return Channels{int(p & 0xff), int((p >> 8) & 0xff), int((p >> 16) & 0xff), int(p >> 24)};
#endif
}

// Maps a weighted window sum back to 0..255 (sum / (r + 1)^2, truncated) without a
// division per channel: (sum + 0.5) times the inverse in single precision gives the
// exact quotient for every sum of the radii up to 163 (checked one by one); larger
// radii, which only blurOpaque accepts, divide.
class SumDivider
{
public:
    explicit SumDivider(int radius)
        : m_divisor((radius + 1) * (radius + 1)), m_inverse(1.0f / float(m_divisor)), m_exact(radius > 160)
    {
    }
    quint32 pack(const Channels &sum, bool withAlpha) const
    {
        const quint32 opaque = withAlpha ? 0u : 0xff000000u;
#if defined(__SSE2__)
        if (!m_exact) {
            const __m128 scaled =
                _mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(__m128i(sum)), _mm_set1_ps(0.5f)), _mm_set1_ps(m_inverse));
            __m128i bytes = _mm_cvttps_epi32(scaled);
            bytes = _mm_packs_epi32(bytes, bytes);
            bytes = _mm_packus_epi16(bytes, bytes);
            return quint32(_mm_cvtsi128_si32(bytes)) | opaque;
        }
#endif
        return quint32(sum[3] / m_divisor) << 24 | quint32(sum[2] / m_divisor) << 16 |
               quint32(sum[1] / m_divisor) << 8 | quint32(sum[0] / m_divisor) | opaque;
    }

private:
    int m_divisor;
    float m_inverse;
    bool m_exact;
};

// The stack blur keeps a running sum of the window weighted r + 1 - |d|, a sum of the
// pixels entering (in) and one of those leaving (out). The pixels that change sides at
// step i are those at i - r, i + r + 1 and i + 1 (clamped), so the circular stack of
// the classic formulation is read straight from the line.
template <typename Value> struct BlurWindow {
    Value sum{};
    Value in{};
    Value out{};

    void add(const Value &p, int d, int r)
    {
        sum += p * (r + 1 - std::abs(d));
        if (d > 0)
            in += p;
        else
            out += p;
    }
    void step(const Value &leaving, const Value &entering, const Value &centre)
    {
        sum -= out;
        out -= leaving;
        in += entering;
        sum += in;
        out += centre;
        in -= centre;
    }
};

// Rows one by one, in place; stride in elements. Each row is read from a copy.
template <typename Value, typename Elem, typename Unpack, typename Pack>
void blurRows(Elem *data, int stride, int w, int h, int r, Unpack unpack, Pack pack)
{
    std::vector<Elem> line(w);
    // Away from both ends no position needs clamping.
    const int left = qMin(r, w);
    const int right = qMax(left, w - r - 1);
    for (int y = 0; y < h; ++y) {
        Elem *out = data + size_t(y) * stride;
        std::copy(out, out + w, line.begin());
        const Elem *in = line.data();
        BlurWindow<Value> window;
        for (int d = -r; d <= r; ++d)
            window.add(unpack(in[qBound(0, d, w - 1)]), d, r);
        for (int x = 0; x < w; ++x) {
            out[x] = pack(window.sum);
            if (x >= left && x < right)
                window.step(unpack(in[x - r]), unpack(in[x + r + 1]), unpack(in[x + 1]));
            else
                window.step(unpack(in[qMax(x - r, 0)]), unpack(in[qMin(x + r + 1, w - 1)]),
                            unpack(in[qMin(x + 1, w - 1)]));
        }
    }
}

// All columns at once, in place, walking the rows in memory order. The rows already
// overwritten that the window still needs (y - r .. y) are kept in a ring of r + 1 rows,
// so no second image is allocated.
template <typename Value, typename Elem, typename Unpack, typename Pack>
void blurColumns(Elem *data, int stride, int w, int h, int r, Unpack unpack, Pack pack)
{
    std::vector<BlurWindow<Value>> windows(w);
    const int ringRows = r + 1;
    std::vector<Elem> ring(size_t(ringRows) * size_t(w));
    auto saved = [&](int y) { return ring.data() + size_t(y % ringRows) * w; };
    int current = -1; // the last row written
    auto row = [&](int y) -> const Elem * {
        y = qBound(0, y, h - 1);
        return y <= current ? saved(y) : data + size_t(y) * stride;
    };
    for (int d = -r; d <= r; ++d) {
        const Elem *line = row(d);
        for (int x = 0; x < w; ++x)
            windows[x].add(unpack(line[x]), d, r);
    }
    for (int y = 0; y < h; ++y) {
        Elem *out = data + size_t(y) * stride;
        std::copy(out, out + w, saved(y));
        current = y;
        const Elem *leaving = row(y - r);
        const Elem *entering = row(y + r + 1);
        const Elem *centre = row(y + 1);
        for (int x = 0; x < w; ++x) {
            out[x] = pack(windows[x].sum);
            windows[x].step(unpack(leaving[x]), unpack(entering[x]), unpack(centre[x]));
        }
    }
}

void stackBlur(QImage &image, int r, bool withAlpha)
{
    if (image.isNull())
        return;
    // The blur treats the four bytes of a word alike, so any 32-bit layout works;
    // other depths are converted first.
    if (image.depth() != 32)
        image =
            image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const SumDivider dv(r);
    auto pack = [&](const Channels &sum) { return dv.pack(sum, withAlpha); };
    quint32 *bits = reinterpret_cast<quint32 *>(image.bits());
    const int stride = image.bytesPerLine() / 4;
    blurRows<Channels>(bits, stride, image.width(), image.height(), r, unpack, pack);
    blurColumns<Channels>(bits, stride, image.width(), image.height(), r, unpack, pack);
}

// An 8-bit plane whose rows are padded to whole words, so that the column pass can blur
// four columns at once as the four lanes of a word.
struct AlphaPlane {
    AlphaPlane(int w, int h)
        : width(qMax(w, 0))
        , height(qMax(h, 0))
        , wordsPerRow((width + 3) / 4)
        , words(size_t(wordsPerRow) * size_t(height), 0)
    {
    }
    quint8 *row(int y) { return reinterpret_cast<quint8 *>(words.data() + size_t(y) * wordsPerRow); }

    int width;
    int height;
    int wordsPerRow;
    std::vector<quint32> words;
};

// Alpha of a w x h canvas with the picture at (s, s), as drawing it there would leave it.
AlphaPlane alphaPlane(const QImage &picture, int s, int w, int h)
{
    AlphaPlane alpha(w, h);
    if (picture.isNull())
        return alpha;
    const bool words = picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32 ||
                       picture.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage source = words ? picture : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int x0 = qMax(0, -s), x1 = qMin(source.width(), alpha.width - s);
    for (int y = qMax(0, -s); y < qMin(source.height(), alpha.height - s); ++y) {
        const quint32 *src = reinterpret_cast<const quint32 *>(source.constScanLine(y));
        quint8 *dst = alpha.row(y + s) + s;
        for (int x = x0; x < x1; ++x)
            dst[x] = quint8(src[x] >> 24);
    }
    return alpha;
}

// The silhouette in the shadow colour, blurred at radius s / 2 and faded by the colour's
// alpha. A uniform colour blurs to itself, so only the alpha plane is blurred: the
// result is the same as blurring the whole silhouette, for a fraction of the work.
QImage blurredSilhouette(AlphaPlane &alpha, int shadowSize, const QColor &color)
{
    const int w = alpha.width;
    const int h = alpha.height;
    const int radius = shadowSize / 2;
    if (radius >= 1 && radius <= MaxBlurRadius && w > 0 && h > 0) {
        // sum / (r + 1)^2 as a multiplication, exact for every sum of these radii.
        const quint64 divsum = quint64(radius + 1) * quint64(radius + 1);
        const quint64 inverse = ((quint64(1) << 32) + divsum - 1) / divsum;
        blurRows<int>(
            alpha.row(0), alpha.wordsPerRow * 4, w, h, radius, [](quint8 v) { return int(v); },
            [inverse](int sum) { return quint8((quint64(sum) * inverse) >> 32); });
        const SumDivider dv(radius);
        blurColumns<Channels>(alpha.words.data(), alpha.wordsPerRow, alpha.wordsPerRow, h, radius, unpack,
                              [&](const Channels &sum) { return dv.pack(sum, true); });
    }
    // Every shadow pixel is one of 256 words: the colour at each alpha, premultiplied and faded.
    QImage palette(256, 1, QImage::Format_ARGB32_Premultiplied);
    quint32 *words = reinterpret_cast<quint32 *>(palette.bits());
    const quint32 rgb = color.rgb() & 0xffffffu;
    for (quint32 a = 0; a < 256; ++a)
        words[a] = qPremultiply(a << 24 | rgb);
    EffectFilter::setOpacity(palette, color.alphaF());
    const quint32 *faded = reinterpret_cast<const quint32 *>(palette.constBits());

    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        const quint8 *src = alpha.row(y);
        quint32 *dst = reinterpret_cast<quint32 *>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x)
            dst[x] = faded[src[x]];
    }
    return shadow;
}

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void drawTiled(QPainter &painter, const QRect &rect, const QImage &tile)
{
    if (rect.width() <= 0 || rect.height() <= 0 || tile.isNull())
        return;
    painter.setBrushOrigin(rect.topLeft());
    painter.fillRect(rect, QBrush(tile));
}

QImage plainShadow(const QImage &picture, int s, const QColor &color)
{
    const int w = picture.width() + 2 * s;
    const int h = picture.height() + 2 * s;
    AlphaPlane alpha = alphaPlane(picture, s, w, h);
    QImage shadow = blurredSilhouette(alpha, s, color);
    // Xor cuts the shadow away under the opaque parts of the picture.
    QPainter painter(&shadow);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Xor);
    painter.drawImage(s, s, picture);
    return shadow;
}

// The border of a shadow of any size, cut from the blurred shadow of one small box.
QImage frameShadow(const QSize &pictureSize, int s, const QColor &color)
{
    const int boxSide = 30;
    const int b = boxSide + 2 * s;
    QImage square(boxSide, boxSide, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::black);
    AlphaPlane alpha = alphaPlane(square, s, b, b);
    QImage box = blurredSilhouette(alpha, s, color);
    {
        QPainter painter(&box);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(QRect(s, s + 10, boxSide, boxSide - 10), Qt::transparent);
    }
    const QImage corner = box.copy(0, 0, 2 * s, 2 * s);
    const QImage top = box.copy(2 * s, 0, s, s);
    const QImage right = box.copy(b - s, 2 * s, s, s);
    const QImage bottom = top.mirrored(false, true);
    const QImage left = right.mirrored(true, false);
    const QImage topRight = corner.mirrored(true, false);
    const QImage bottomRight = topRight.mirrored(false, true);
    const QImage bottomLeft = bottomRight.mirrored(true, false);

    const int w = pictureSize.width() + 2 * s;
    const int h = pictureSize.height() + 2 * s;
    QImage result = transparentImage(w, h);
    QPainter painter(&result);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, corner);
    drawTiled(painter, QRect(2 * s, 0, w - 4 * s, s), top);
    painter.drawImage(w - 2 * s, 0, topRight);
    drawTiled(painter, QRect(w - s, 2 * s, s, h - 4 * s), right);
    painter.drawImage(w - 2 * s, h - 2 * s, bottomRight);
    drawTiled(painter, QRect(2 * s, h - s, w - 4 * s, s), bottom);
    painter.drawImage(0, h - 2 * s, bottomLeft);
    drawTiled(painter, QRect(0, 2 * s, s, h - 4 * s), left);
    return result;
}

} // namespace

int EffectFilter::defaultShadowSize()
{
    return 10;
}

QColor EffectFilter::defaultShadowColor()
{
    return QColor(100, 100, 100, 255);
}

bool EffectFilter::setOpacity(QImage &image, double opacity)
{
    opacity = qBound(0.0, opacity, 1.0);
    if (opacity == 1.0 || image.isNull())
        return true;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const quint32 level = quint32(opacity * 255);
    for (int y = 0; y < image.height(); ++y) {
        quint32 *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = byteMul(line[x], level);
    }
    return true;
}

void EffectFilter::blur(QImage &image, int radius)
{
    if (radius < 1 || radius > MaxBlurRadius)
        return;
    stackBlur(image, radius, true);
}

void EffectFilter::blurOpaque(QImage &image, int radius)
{
    if (radius < 1)
        return;
    stackBlur(image, qMin(radius, MaxOpaqueBlurRadius), false);
}

QImage EffectFilter::dropShadow(const QImage &picture, int shadowSize, const QColor &color, bool frame)
{
    if (frame)
        return frameShadow(picture.size(), shadowSize, color);
    return plainShadow(picture, shadowSize, color);
}

QPixmap EffectFilter::createShadowFrame(const QPixmap &picture, bool frame, int shadowSize, const QColor &color)
{
    if (picture.isNull())
        return picture;
    // The colour's alpha and the frame flag change the shadow, so they are part of the key.
    const QString key = QStringLiteral("%1:%2:%3:%4:%5:%6:EffectFilter::createShadowFrame")
                            .arg(picture.cacheKey())
                            .arg(picture.width())
                            .arg(picture.height())
                            .arg(shadowSize)
                            .arg(color.name(QColor::HexArgb))
                            .arg(frame ? 1 : 0);
    QPixmap shadow;
    if (QPixmapCache::find(key, &shadow))
        return shadow;
    shadow = QPixmap::fromImage(dropShadow(picture.toImage(), shadowSize, color, frame));
    if (!QPixmapCache::insert(key, shadow))
        qWarning("static QPixmap EffectFilter::createShadowFrame(const QPixmap&, bool, int, const QColor&) "
                 "Can't cache shadow");
    return shadow;
}

QImage EffectFilter::scaledDropShadow(const QImage &picture, const QColor &color, int growth, int shadowSize)
{
    const QImage scaled = picture.isNull() ? picture
                                           : picture.scaled(picture.width() + growth, picture.height() + growth,
                                                            Qt::KeepAspectRatio, Qt::FastTransformation);
    return dropShadow(scaled, shadowSize, color, false);
}
