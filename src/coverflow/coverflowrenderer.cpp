#include "coverflowrenderer.h"

#include "bwcoverflowwidget.h"
#include "coverflowcore.h"
#include "coverflowslide.h"
#include "generalutil.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

#include <algorithm>

void CoverFlowRenderer::resize(QSize size)
{
    // The frame is made by the next render, which paints all of it: the resizes in between
    // cost nothing, nor does a first show, whose render comes a turn later. Until then only
    // the background shows, not the old frame out of place.
    if (size != m_viewSize)
        m_buffer = QPixmap();
    m_viewSize = size;
}

void CoverFlowRenderer::render()
{
    if (!m_core || m_viewSize.isEmpty())
        return;
    fitFaces();
    // Only the slides whose state changed are painted again when the rest of the frame is
    // the last one's: their strips of it, everything in the same order, clipped to them.
    m_clip = QRegion();
    if (m_buffer.size() == m_viewSize) {
        bool whole = false;
        const FrameState now = frameState();
        if (now.shared != m_lastFrame.shared || now.slides.size() != m_lastFrame.slides.size()) {
            whole = true;
        } else {
            for (int i = 0; i < now.slides.size() && !whole; i += SlideFields) {
                if (std::equal(now.slides.cbegin() + i, now.slides.cbegin() + i + SlideFields,
                               m_lastFrame.slides.cbegin() + i))
                    continue;
                // Another slide there, or one come into sight or gone out of it.
                whole = now.slides.at(i) != m_lastFrame.slides.at(i) ||
                        now.slides.at(i + 1) != m_lastFrame.slides.at(i + 1);
                // Antialiased edges reach a pixel past the slide's place.
                m_clip += now.rects.at(i / SlideFields).adjusted(-2, 0, 2, 0);
            }
        }
        if (!whole && m_clip.isEmpty()) {
            askForPictures();
            return;
        }
        if (whole)
            m_clip = QRegion();
    }
    if (m_buffer.size() != m_viewSize)
        m_buffer = QPixmap(m_viewSize);
    QPainter painter(&m_buffer);
    if (!painter.isActive())
        return;
    if (!m_clip.isEmpty())
        painter.setClipRegion(m_clip);
    painter.fillRect(m_buffer.rect(), m_core->backgroundColor());
    paint(&painter);
    painter.end();
    m_clip = QRegion();
    growFaces();
    // Read after painting: what the slides became when asked is what the frame shows.
    m_lastFrame = frameState();
}

void CoverFlowRenderer::invalidate()
{
    m_lastFrame = FrameState();
}

CoverFlowRenderer::FrameState CoverFlowRenderer::frameState() const
{
    const int sp = m_core->step();
    const int span = m_core->visibleSideCount() * sp;
    const int c = sp * (m_core->position() / sp);
    const QSize box = m_core->slideSize();
    FrameState state;
    state.shared << m_viewSize.width() << m_viewSize.height() << box.width() << box.height() << m_core->position()
                 << m_core->backgroundColor().rgba() << m_smooth << placeholder().cacheKey();
    CoverFlowSlide *centre = m_core->slideAt(c / sp);
    state.shared << (centre ? qHash(centre->title()) : 0);
    state.slides.reserve((2 * m_core->visibleSideCount() + 1) * SlideFields);
    for (int p = qMax(0, c - span); p <= c + span; p += sp) {
        CoverFlowSlide *slide = m_core->slideAt(p / sp);
        const bool visible = slide && slide->isVisible();
        state.rects << (slide ? slide->rect() : QRect());
        if (!visible) {
            state.slides << qint64(quintptr(slide)) << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
            continue;
        }
        const double fade = slide->fadeValue();
        const QImage *picture = slide->isLoaded() ? slide->image() : nullptr;
        const QSize size = slide->imageSize();
        state.slides << qint64(quintptr(slide)) << 1 << slide->state() << (fade < 0.5 ? qRound64(fade * 1e9) : -1)
                     << (picture ? picture->cacheKey() : -1) << (picture && picture->isNull()) << size.width()
                     << size.height() << qHash(slide->imageKey());
    }
    return state;
}

void CoverFlowRenderer::askForPictures()
{
    const int sp = m_core->step();
    const int span = m_core->visibleSideCount() * sp;
    const int c = sp * (m_core->position() / sp);
    auto ask = [this, sp](int position) {
        CoverFlowSlide *slide = position >= 0 ? m_core->slideAt(position / sp) : nullptr;
        if (slide && slide->isVisible())
            slide->requestImage();
    };
    for (int p = c - span; p < c; p += sp)
        ask(p);
    for (int p = c + span; p > c; p -= sp)
        ask(p);
    ask(c);
}

void CoverFlowRenderer::fitFaces()
{
    if (m_core->slideSize() == m_facesSlideSize && m_viewSize == m_facesViewSize)
        return;
    // Faces made for another slide size are of no use; the bound grows again from a floor
    // to what the frames at this size draw (growFaces).
    m_faces.clear();
    m_faces.setMaxCostKiB(2048);
    m_facesSlideSize = m_core->slideSize();
    m_facesViewSize = m_viewSize;
}

void CoverFlowRenderer::growFaces()
{
    // Room for the faces of one frame and half as many again: the slides a move of a few
    // steps brings in, and those that turn to the other side, find theirs still kept.
    const qint64 wanted = qMin<qint64>(m_frameFacesKiB * 3 / 2, 256 * 1024);
    if (wanted > m_faces.maxCostKiB())
        m_faces.setMaxCostKiB(int(wanted));
    m_frameFacesKiB = 0;
}

CoverFlowImageCache::Face CoverFlowRenderer::face(CoverFlowSlide *slide, const QImage &picture, double frac, int angle)
{
    // A slide rests facing (the centre) or turned fully to one side; the two slides between
    // those while the row moves are made for their frame alone.
    const bool resting = frac == 0.0 || frac == 1.0;
    if (!resting)
        return makeFace(slide, picture, frac, angle);
    const int side =
        frac == 0.0 ? CoverFlowImageCache::Front : (angle < 0 ? CoverFlowImageCache::Left : CoverFlowImageCache::Right);
    QString key = slide->imageKey();
    if (key.isEmpty())
        key = QStringLiteral("@%1").arg(quintptr(slide), 0, 16);
    const QRgb background = m_core->backgroundColor().rgba();
    CoverFlowImageCache::Face made;
    if (!m_faces.find(key, side, picture, m_core->slideSize(), background, &made)) {
        made = makeFace(slide, picture, frac, angle);
        m_faces.insert(key, side, picture, m_core->slideSize(), background, made);
    }
    m_frameFacesKiB += (made.picture.sizeInBytes() + made.reflection.sizeInBytes()) / 1024;
    return made;
}

CoverFlowImageCache::Face CoverFlowRenderer::makeFace(CoverFlowSlide *slide, const QImage &picture, double frac,
                                                      int angle) const
{
    CoverFlowImageCache::Face made;
    QImage &I = made.picture;
    I = picture;
    QPainter p2(&I);
    slide->paintOverlay(&p2, QRect(0, 0, I.width(), I.height()));
    double h0 = frac * 0.3;
    double h1 = 0.0;
    if (angle < 0)
        std::swap(h0, h1);
    QLinearGradient side(0, 0, I.width() - 1, 0);
    QColor s0(Qt::black);
    QColor s1(Qt::black);
    s0.setAlphaF(h0);
    s1.setAlphaF(h1);
    side.setColorAt(0, s0);
    side.setColorAt(1, s1);
    p2.fillRect(angle >= 0 ? QRect(1, 0, I.width(), I.height()) : QRect(0, -1, I.width(), I.height()), side);
    p2.end();

    const int hh = int(I.height() * 0.5);
    made.reflection = I.copy(0, hh, I.width(), hh).mirrored(false, true);
    QPainter p3(&made.reflection);
    p3.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fadeOut(0, 0, 0, hh - 1);
    QColor b0 = m_core->backgroundColor();
    QColor b1 = m_core->backgroundColor();
    b0.setAlphaF(0.3);
    b1.setAlphaF(1.0);
    fadeOut.setColorAt(0, b0);
    fadeOut.setColorAt(1, b1);
    p3.fillRect(0, 0, I.width(), hh, fadeOut);
    p3.end();
    return made;
}

QImage CoverFlowRenderer::placeholder() const
{
    return m_widget ? m_widget->namedImage(QStringLiteral("default_cf"), m_core->slideSize()) : QImage();
}

void CoverFlowRenderer::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, m_smooth);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    const int sp = m_core->step();
    const int span = m_core->visibleSideCount() * sp;
    const int c = sp * (m_core->position() / sp);
    // Far slides first so that nearer ones cover them; the centre last.
    for (int p = c - span; p < c; p += sp)
        paintSlide(painter, p);
    for (int p = c + span; p > c; p -= sp)
        paintSlide(painter, p);
    paintSlide(painter, c);
    paintTitle(painter, c);
    paintEdgeFades(painter);
}

void CoverFlowRenderer::paintSlide(QPainter *painter, int position)
{
    if (position < 0)
        return;
    const int W = m_core->slideSize().width();
    const int H = m_core->slideSize().height();
    const int bufW = m_viewSize.width();
    const int bufH = m_viewSize.height();
    const QPoint offset = m_core->slideOffset(position);
    const int angle = m_core->slideAngle(position);
    const double s = m_core->slideScale(position);
    const double opacity = m_core->slideOpacity(position);
    const double frac = m_core->slideFraction(position);

    // A slide left of the centre turns about its right edge, the others about their left edge.
    QTransform T;
    T.scale(s, s);
    if (angle < 0) {
        T.translate(W, 0);
        T.rotate(angle, Qt::YAxis);
        T.translate(-W, 0);
    } else {
        T.rotate(angle, Qt::YAxis);
    }
    const QRect R0(0, 0, W, H);
    const QTransform saved = painter->transform();
    const QRect m = T.mapRect(R0);
    const int mw = m.width();
    const int tx = (bufW / 2 - m.left()) - mw / 2 + offset.x();
    const int ty = H / 2 + offset.y() + int(H * 0.4);
    const int hitLeft = bufW / 2 - mw / 2 + offset.x();
    const QRect hit(QPoint(hitLeft, m.top()), QPoint(hitLeft + mw - 1, bufH - 1));

    // The box's middle row lands on ty, so the perspective is symmetric above and below it.
    painter->setWorldTransform(T * QTransform::fromTranslate(tx, ty));
    painter->translate(0, -H / 2);

    CoverFlowSlide *slide = m_core->slideAt(position / m_core->step());
    if (slide && !m_clip.isEmpty() && !m_clip.intersects(hit)) {
        // Wholly outside what this frame paints again: asked for its picture all the same.
        slide->setRect(hit);
        if (slide->isVisible())
            slide->requestImage();
        slide = nullptr;
    }
    if (slide) {
        slide->setRect(hit);
        if (slide->isVisible()) {
            const double fade = slide->fadeValue();
            if (fade < 0.5) {
                const double alpha = qMin(0.8, (1.0 - fade) * opacity * 0.8);
                QColor outline(QStringLiteral("#999999"));
                QColor fill(QStringLiteral("#333333"));
                outline.setAlphaF(alpha);
                fill.setAlphaF(alpha);
                painter->setPen(outline);
                const QImage img = placeholder();
                if (!img.isNull()) {
                    painter->drawImage(QPoint((W - img.width()) / 2, (H - img.height()) / 2), img);
                } else {
                    painter->fillRect(R0, fill);
                    painter->drawRects(&R0, 1);
                    double g0 = frac * 0.6;
                    double g1 = 0.0;
                    if (angle < 0)
                        std::swap(g0, g1);
                    QLinearGradient shade(R0.left(), R0.top(), R0.right(), R0.top());
                    QColor c0 = fill;
                    QColor c1 = fill;
                    c0.setAlphaF(g0 * alpha);
                    c1.setAlphaF(g1 * alpha);
                    shade.setColorAt(0, c0);
                    shade.setColorAt(1, c1);
                    painter->fillRect(R0, shade);
                }
            }

            slide->requestImage();

            if (slide->isLoaded()) {
                const QImage *picture = slide->image();
                if (!picture) {
                    const QImage img = placeholder();
                    if (!img.isNull())
                        painter->drawImage(QPoint((W - img.width()) / 2, (H - img.height()) / 2), img);
                } else if (!picture->isNull()) {
                    // A null picture paints nothing: only the placeholder shows until it fades.
                    const CoverFlowImageCache::Face finished = face(slide, *picture, frac, angle);
                    const QSize sz = slide->imageSize().scaled(W, H, Qt::KeepAspectRatio);
                    const int dx0 = (W - sz.width()) / 2;
                    const int x = angle <= 0 ? int((1.0 - frac) * dx0) : int(dx0 + frac * dx0);
                    const int y = H - sz.height();
                    painter->drawImage(QRect(x, y, sz.width(), sz.height()), finished.picture);
                    painter->translate(0, sz.height());
                    painter->drawImage(QRect(x, y, sz.width(), int(sz.height() * 0.5)), finished.reflection);
                }
            }
        }
    }
    painter->setTransform(saved);
}

void CoverFlowRenderer::paintTitle(QPainter *painter, int centre)
{
    CoverFlowSlide *slide = m_core->slideAt(centre / m_core->step());
    if (!slide)
        return;
    QRect box(0, 0, qMin(250, m_buffer.width()), 50);
    box.moveCenter(QPoint(m_buffer.rect().center().x(), m_buffer.rect().bottom() - 80));
    painter->setPen(Qt::white);
    // Elided from what the box can show: eliding lays out the whole text it is given.
    const QString title = GeneralUtil::shownPart(slide->title(), GeneralUtil::shownCharacters(box.width()));
    const QString text = painter->fontMetrics().elidedText(title, Qt::ElideRight, box.width());
    painter->drawText(box, Qt::AlignCenter, text);
}

void CoverFlowRenderer::paintEdgeFades(QPainter *painter)
{
    const QRect all = m_buffer.rect();
    const int q = int(m_viewSize.width() * 0.1);
    QColor clear(Qt::black);
    clear.setAlphaF(0.0);

    const QRect left(QPoint(all.left(), all.top()), QPoint(all.left() + q, all.bottom()));
    QLinearGradient leftFade(left.left(), left.top(), left.right(), left.top());
    leftFade.setColorAt(0.05, Qt::black);
    leftFade.setColorAt(0.8, clear);
    painter->fillRect(left, leftFade);

    const QRect right(QPoint(all.right() - q, all.top()), QPoint(all.right(), all.bottom()));
    QLinearGradient rightFade(right.left(), right.top(), right.right(), right.top());
    rightFade.setColorAt(0.95, Qt::black);
    rightFade.setColorAt(0.2, clear);
    painter->fillRect(right, rightFade);
}
