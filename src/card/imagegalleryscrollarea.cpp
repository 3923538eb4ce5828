/*
 * Scrolls the gallery strip sideways and feeds it its tile size. A change of height reaches the
 * strip through updateThumbnailSize, which reloads it; the strip's mediaReloaded signal then comes
 * back and decides whether the horizontal scroll bar may show.
 */
#include "imagegalleryscrollarea.h"

#include "imagegallerysliderwidget.h"
#include "mediagallerywidget.h"

#include <QScrollBar>
#include <QWheelEvent>

ImageGalleryScrollArea::ImageGalleryScrollArea(MediaGalleryWidget *gallery) : QScrollArea(gallery), m_gallery(gallery)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContentsMargins(0, 0, 0, 0);
}

void ImageGalleryScrollArea::setStrip(ImageGallerySliderWidget *strip)
{
    m_strip = strip;
    setWidget(strip);
    connect(strip, &ImageGallerySliderWidget::mediaReloaded, this, [this] {
        setHorizontalScrollBarPolicy(m_strip && m_strip->count() > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    });
}

void ImageGalleryScrollArea::updateThumbnailSize()
{
    if (!m_strip)
        return;
    const int h = height();
    const int t = h - m_strip->bottomReserve();
    // The strip's reload calls back here while its size is still negative, and this return ends
    // that loop: at height 10 the size is 10 - 17 = -7.
    if (h == m_lastHeight && t == m_strip->thumbnailSize())
        return;
    m_lastHeight = h;
    m_strip->setThumbnailSize(t);
    m_strip->reloadMedia();
}

void ImageGalleryScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateThumbnailSize();
    setHorizontalScrollBarPolicy(m_strip && m_strip->count() > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ImageGalleryScrollArea::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (!m_strip)
        return;
    const QPoint angle = event->angleDelta();
    m_wheelRemainder += angle.y() != 0 ? angle.y() : angle.x();
    // Division truncates towards zero: three deltas of 40 make one notch, while a sum of -130
    // gives -1 and leaves -10 for later.
    const int notches = m_wheelRemainder / 120;
    if (notches == 0)
        return;
    m_wheelRemainder -= notches * 120;
    QScrollBar *bar = horizontalScrollBar();
    bar->setValue(bar->value() + (notches < 0 ? m_strip->pitch() : -m_strip->pitch()));
}
