#ifndef COVERFLOWRENDERER_H
#define COVERFLOWRENDERER_H

#include <QPixmap>
#include <QSize>

class BwCoverFlowWidget;
class CoverFlowCore;
class QPainter;

// Paints one frame of the cover flow into an off-screen pixmap: every slide within 15 steps
// of the centre in perspective with its shading and reflection, the centre slide's title and
// dark fades at both side edges. Nothing is kept between frames but the slides' hit rectangles.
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

private:
    void paintTitle(QPainter *painter, int centre);
    void paintEdgeFades(QPainter *painter);
    QImage placeholder() const;

    CoverFlowCore *m_core = nullptr;
    QSize m_viewSize{-1, -1};
    BwCoverFlowWidget *m_widget = nullptr;
    QPixmap m_buffer;
};

#endif // COVERFLOWRENDERER_H
