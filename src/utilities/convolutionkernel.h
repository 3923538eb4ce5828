#ifndef CONVOLUTIONKERNEL_H
#define CONVOLUTIONKERNEL_H

#include <QImage>

#include <vector>

// A square kernel of integer weights (a Gaussian or a disc) applied to a QImage as a
// weighted average, or as a threshold test on a 1-bit picture. Positions outside the
// source repeat its edge pixels.
class ConvolutionKernel
{
public:
    ConvolutionKernel() = default;

    // Side at least 3; the weights are zero until a builder fills them.
    void setSize(int side);
    // Radius 1..10; false (and the kernel unchanged) for any other radius.
    bool makeGaussian(int radius, double cutoff);
    // 7 x 7, weight 1 within distance 3 of the centre.
    bool makeDisc();
    // Removes the all-zero border rings.
    void trim();
    void buildOffsets();
    void release();

    // Weighted average of the source at every destination pixel. A 1-bit source gives an
    // 8-bit grey destination; any other is read as 32-bit words. A kernel whose weights
    // sum to 0 leaves the destination unchanged.
    void apply(const QImage &source, QImage &destination);
    // Destination pixel 0 where at least a fifth of the weight-1 cells fall on set pixels
    // of the 1-bit source, else 1.
    void applyMonoThreshold(const QImage &source, QImage &destination);

    int cellCount() const { return m_side * m_side; }
    // 0 for an index that is not a cell.
    int dx(int k) const;
    int dy(int k) const;
    int weight(int k) const;
    int weightSum() const { return m_weightSum; }
    int side() const { return m_side; }
    int elapsedMs() const { return m_elapsedMs; }

private:
    bool isApplicable() const;

    std::vector<int> m_weights;
    std::vector<int> m_dx;
    std::vector<int> m_dy;
    int m_side = 0;
    double m_cutoff = 0;
    int m_weightSum = 0;
    int m_elapsedMs = 0;
};

#endif // CONVOLUTIONKERNEL_H
