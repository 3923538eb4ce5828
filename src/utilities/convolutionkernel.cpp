/*
 * Filters images with a square kernel of integer weights. makeGaussian() or makeDisc() sizes the
 * kernel and fills it; apply() then writes weighted averages, and applyMonoThreshold() a
 * two-valued result. Weights and offsets are parallel arrays stored row by row, so a change of
 * m_side needs buildOffsets(), and a change of weights needs a new m_weightSum, which the averages
 * divide by. Where the kernel reaches over the image border, the nearest edge pixel is read
 * instead.
 */
#include "convolutionkernel.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <cmath>

namespace
{

// Largest side makeGaussian() accepts: radius 10 gives 10 * 5 + 1 = 51, while radius 11 gives 56
// and is refused.
const int MaxSide = 51;

// Index (0 or 1) of a pixel of a Format_Mono image.
inline int monoIndex(const QImage &image, int x, int y)
{
    // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 and shifts it right
    // by 7 - 2 = 5.
    return (image.constScanLine(y)[x >> 3] >> (7 - (x & 7))) & 1;
}

QImage asMono(const QImage &image)
{
    // Format_MonoLSB also has depth 1 but the reverse bit order, which monoIndex() would misread.
    return image.format() == QImage::Format_Mono ? image : image.convertToFormat(QImage::Format_Mono);
}

} // namespace

// Leaves all weights at 0, so the kernel is not applicable until a caller has filled it and set
// the sum.
void ConvolutionKernel::setSize(int side)
{
    release();
    m_side = qMax(side, 3);
    m_weights.assign(size_t(m_side) * size_t(m_side), 0);
    m_weightSum = 0;
    buildOffsets();
}

bool ConvolutionKernel::makeGaussian(int radius, double cutoff)
{
    m_cutoff = cutoff;
    // Compared before truncation: a huge radius does not fit in an int. Radius 0 would
    // divide by zero below.
    const double length = radius * 5.0 + 1.0;
    // A refused radius leaves the earlier weights in place.
    if (radius < 1 || length > MaxSide)
        return false;
    // Made odd so that there is a centre cell: radius 1 gives 6 | 1 = 7.
    const int n = int(length) | 1;
    setSize(n);

    const int half = n / 2;
    const double s = 2.0 * radius * radius;
    // Single precision throughout, so that the outermost cells come out as they always have.
    const float scale = float(std::exp(double(float(double(half * half) / s))));
    std::vector<int> profile(n, 0);
    profile[half] = int(scale);
    int maxOff = 0;
    for (int d = 1; d <= half; ++d) {
        const float v = float(std::exp(double(float(-double(d * d) / s))));
        const int value = int(v * scale);
        profile[half - d] = profile[half + d] = value;
        maxOff = qMax(maxOff, value);
    }

    // The cutoff is relative to the largest value beside the centre, not to the centre: with 54
    // and a cutoff of 0.5, weights below 27 become 0.
    const int cut = int(maxOff * m_cutoff);
    m_weightSum = 0;
    for (int k = 0; k < cellCount(); ++k) {
        const double r = std::sqrt(double(m_dx[k] * m_dx[k] + m_dy[k] * m_dy[k]));
        // The profile is spun around the centre by truncated distance. A corner of the 7 x 7
        // kernel lies 4.24 away, so i = 4 + 3 = 7 is past the profile and the weight is 0.
        const int i = int(r) + n / 2;
        const int candidate = i < n ? profile[i] : 0;
        m_weights[k] = candidate >= cut ? candidate : 0;
        m_weightSum += m_weights[k];
    }
    trim();
    return true;
}

bool ConvolutionKernel::makeDisc()
{
    setSize(7);
    m_weightSum = 0;
    for (int k = 0; k < cellCount(); ++k) {
        // Truncation keeps distances below 4, so only the four corners drop out and the sum is 45.
        const int distance = int(std::sqrt(double(m_dx[k] * m_dx[k] + m_dy[k] * m_dy[k])));
        m_weights[k] = distance <= m_side / 2 ? 1 : 0;
        m_weightSum += m_weights[k];
    }
    return true;
}

// Removes the outer rings that the cutoff emptied, so that fewer cells are visited per pixel.
// Radius 1 with cutoff 0.5 shrinks from 7 x 7 to 3 x 3, with 90 in the centre and 54 around it.
void ConvolutionKernel::trim()
{
    if (m_weights.empty())
        return;
    const int half = m_side / 2;
    int z = 0;
    // Zeros left of the centre, in the row just below it, give the number of rings to cut. A
    // kernel of side 1 has no such row and stays as it is.
    if (half + 1 < m_side)
        for (int c = 0; c < half; ++c)
            if (m_weights[size_t(half + 1) * m_side + c] == 0)
                ++z;
    const int m = m_side - 2 * z;
    std::vector<int> trimmed(size_t(m) * size_t(m));
    m_weightSum = 0;
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < m; ++c) {
            const int w = m_weights[size_t(r + z) * m_side + z + c];
            trimmed[size_t(r) * m + c] = w;
            m_weightSum += w;
        }
    m_weights.swap(trimmed);
    m_side = m;
    buildOffsets();
}

void ConvolutionKernel::buildOffsets()
{
    const size_t cells = size_t(m_side) * size_t(m_side);
    m_dx.assign(cells, 0);
    m_dy.assign(cells, 0);
    for (int r = 0; r < m_side; ++r)
        for (int c = 0; c < m_side; ++c) {
            m_dx[size_t(r) * m_side + c] = c - m_side / 2;
            m_dy[size_t(r) * m_side + c] = r - m_side / 2;
        }
}

void ConvolutionKernel::release()
{
    m_weights.clear();
    m_dx.clear();
    m_dy.clear();
}

// Also protects the divisions by m_weightSum in apply().
bool ConvolutionKernel::isApplicable() const
{
    return !m_weights.empty() && m_weightSum > 0;
}

void ConvolutionKernel::apply(const QImage &source, QImage &destination)
{
    QElapsedTimer timer;
    timer.start();
    if (!isApplicable() || source.isNull() || destination.isNull())
        return;
    const int w = destination.width(), h = destination.height();
    const int sw = source.width(), sh = source.height();
    const int cells = cellCount();

    if (source.depth() == 1) {
        // The local image keeps its own reference to the pixels, so writing to a destination that
        // shares them detaches it and the reads still see the unfiltered source.
        const QImage mono = asMono(source);
        destination = destination.convertToFormat(QImage::Format_Indexed8);
        QVector<QRgb> greys(256);
        for (int i = 0; i < 256; ++i)
            greys[i] = qRgb(i, i, i);
        // Set after the conversion, which brings its own colour table; with this one, each stored
        // byte is its grey level.
        destination.setColorTable(greys);
        for (int y = 0; y < h; ++y) {
            uchar *out = destination.scanLine(y);
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = 0; k < cells; ++k)
                    if (monoIndex(mono, qBound(0, x + m_dx[k], sw - 1), qBound(0, y + m_dy[k], sh - 1)) == 1)
                        sum += m_weights[k] * 255;
                // Index 1 counts as 255: with the disc, 9 set cells of 45 give 9 * 255 / 45 = 51.
                out[x] = uchar(sum / m_weightSum);
            }
        }
    } else {
        const QImage words = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_ARGB32);
        if (destination.depth() != 32)
            destination = destination.convertToFormat(QImage::Format_ARGB32);
        const quint32 *bits = reinterpret_cast<const quint32 *>(words.constBits());
        // Counted in pixels, since bits points to 32-bit words.
        const int stride = words.bytesPerLine() / 4;
        for (int y = 0; y < h; ++y) {
            quint32 *out = reinterpret_cast<quint32 *>(destination.scanLine(y));
            for (int x = 0; x < w; ++x) {
                int a = 0, r = 0, g = 0, b = 0;
                for (int k = 0; k < cells; ++k) {
                    const quint32 p = bits[qBound(0, y + m_dy[k], sh - 1) * stride + qBound(0, x + m_dx[k], sw - 1)];
                    const int weight = m_weights[k];
                    a += int(p >> 24) * weight;
                    r += int((p >> 16) & 0xff) * weight;
                    g += int((p >> 8) & 0xff) * weight;
                    b += int(p & 0xff) * weight;
                }
                out[x] = quint32(a / m_weightSum) << 24 | (quint32(r / m_weightSum) & 0xff) << 16 |
                         (quint32(g / m_weightSum) & 0xff) << 8 | (quint32(b / m_weightSum) & 0xff);
            }
        }
    }
    m_elapsedMs = int(timer.elapsed());
}

void ConvolutionKernel::applyMonoThreshold(const QImage &source, QImage &destination)
{
    QElapsedTimer timer;
    timer.start();
    if (!isApplicable() || source.isNull() || destination.isNull())
        return;
    const QImage mono = asMono(source);
    const int sw = mono.width(), sh = mono.height();
    // A fifth of the weight sum: for the disc int(45 * 0.2) = 9, so nine pixels of index 1 under
    // it are enough to write 0.
    const int threshold = int(m_weightSum * 0.2);
    const int cells = cellCount();
    for (int y = 0; y < destination.height(); ++y)
        for (int x = 0; x < destination.width(); ++x) {
            int count = 0;
            uint value = 1;
            for (int k = 0; k < cells; ++k) {
                // Only weights of exactly 1 count, as makeDisc() sets them.
                if (m_weights[k] == 1 &&
                    monoIndex(mono, qBound(0, x + m_dx[k], sw - 1), qBound(0, y + m_dy[k], sh - 1)) == 1)
                    ++count;
                if (count >= threshold) {
                    value = 0;
                    break;
                }
            }
            destination.setPixel(x, y, value);
        }
    m_elapsedMs = int(timer.elapsed());
}

// Like dy() and weight(), gives 0 for an index outside the kernel, which a valid cell can return
// as well.
int ConvolutionKernel::dx(int k) const
{
    return k >= 0 && size_t(k) < m_dx.size() ? m_dx[k] : 0;
}

int ConvolutionKernel::dy(int k) const
{
    return k >= 0 && size_t(k) < m_dy.size() ? m_dy[k] : 0;
}

int ConvolutionKernel::weight(int k) const
{
    return k >= 0 && size_t(k) < m_weights.size() ? m_weights[k] : 0;
}
