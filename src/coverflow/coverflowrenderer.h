#ifndef COVERFLOWRENDERER_H
#define COVERFLOWRENDERER_H

#include "coverflowimagecache.h"

#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QVector>

class BwCoverFlowWidget;
class CoverFlowCore;
class CoverFlowSlide;
class QPainter;

// Paints one frame of the cover flow into an off-screen pixmap: every slide within 15 steps
// of the centre in perspective with its shading and reflection, the centre slide's title and
// dark fades at both side edges. The faces of the slides at rest are kept between frames (see
// CoverFlowImageCache), and so are the slides' hit rectangles. Frames drawn with fast
// transforms (while the row moves) trade smooth edges and scaling for time. A frame that
// would show what the last one shows is not painted again, one where only some slides
// changed only where they lie; the slides in sight are asked for their pictures all the same.
class CoverFlowRenderer
{
public:
    CoverFlowRenderer() = default;

    void setCore(CoverFlowCore *core) { m_core = core; }
    void setWidget(BwCoverFlowWidget *widget) { m_widget = widget; }

    QSize viewSize() const { return m_viewSize; }
    const QPixmap &buffer() const { return m_buffer; }

    void resize(QSize size);
    void render();
    void paint(QPainter *painter);
    void paintSlide(QPainter *painter, int position);
    void invalidate();

    bool isSmooth() const { return m_smooth; }
    void setSmooth(bool smooth) { m_smooth = smooth; }
    CoverFlowImageCache *faces() { return &m_faces; }

private:
    void paintTitle(QPainter *painter, int centre);
    void paintEdgeFades(QPainter *painter);
    // Every input of a frame: the row's place and sizes, the centre's title, and for each
    // slide within reach SlideFields numbers (itself, whether in sight and, if so, its state,
    // fade and picture) and its place.
    struct FrameState {
        QVector<qint64> shared;
        QVector<qint64> slides;
        QVector<QRect> rects;
    };
    static constexpr int SlideFields = 9;
    FrameState frameState() const;
    // The slides in sight, asked for their pictures in the order painting asks them.
    void askForPictures();
    QImage placeholder() const;
    // The slide's finished picture and reflection, kept when the slide rests.
    CoverFlowImageCache::Face face(CoverFlowSlide *slide, const QImage &picture, double frac, int angle);
    CoverFlowImageCache::Face makeFace(CoverFlowSlide *slide, const QImage &picture, double frac, int angle) const;
    // A new slide or frame size drops the faces; the bound then follows what frames draw.
    void fitFaces();
    void growFaces();

    CoverFlowCore *m_core = nullptr;
    QSize m_viewSize{-1, -1};
    BwCoverFlowWidget *m_widget = nullptr;
    QPixmap m_buffer;
    CoverFlowImageCache m_faces;
    FrameState m_lastFrame;
    // Where the frame being painted changes, empty when it changes everywhere.
    QRegion m_clip;
    QSize m_facesSlideSize;
    QSize m_facesViewSize;
    qint64 m_frameFacesKiB = 0;
    bool m_smooth = true;
};

#endif // COVERFLOWRENDERER_H
