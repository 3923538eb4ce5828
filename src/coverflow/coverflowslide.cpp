/*
 * Keeps a slide's load state, its fade-in and its last painted place. setState(Loaded) makes the
 * time line on first use and starts it, fadeValue() reads it, and reset() takes the slide back to
 * Empty with no fade. The picture methods are empty defaults for subclasses to override.
 */
#include "coverflowslide.h"

#include "bwcoverflowwidget.h"
#include "coverflowcore.h"
#include "coverflowrenderer.h"

#include <QPainter>

CoverFlowSlide::CoverFlowSlide(BwCoverFlowWidget *widget) : m_widget(widget)
{
    // A virtual call from a constructor stays in this class, so releaseImage() does nothing here,
    // whatever a subclass overrides.
    reset();
}

CoverFlowSlide::~CoverFlowSlide() = default;

QString CoverFlowSlide::title() const
{
    return QString();
}

QSize CoverFlowSlide::imageSize() const
{
    return m_storedSize;
}

bool CoverFlowSlide::hasImage() const
{
    return true;
}

void CoverFlowSlide::releaseImage() {}

void CoverFlowSlide::paint(QPainter *painter)
{
    painter->drawLine(0, 0, m_storedSize.width(), m_storedSize.height());
}

const QImage *CoverFlowSlide::image() const
{
    return nullptr;
}

QString CoverFlowSlide::imageKey() const
{
    return QString();
}

void CoverFlowSlide::requestImage() {}

void CoverFlowSlide::paintOverlay(QPainter *, const QRect &) {}

void CoverFlowSlide::setState(int state)
{
    m_state = state;
    if (state != Loaded)
        return;
    m_fadeInitialised = true;
    if (!m_fadeTimeLine) {
        m_fadeTimeLine = std::make_unique<QTimeLine>(300);
        // Each step of the fade keeps the animation, and so the frames, coming.
        if (m_widget)
            QObject::connect(m_fadeTimeLine.get(), &QTimeLine::valueChanged, m_widget,
                             &BwCoverFlowWidget::onOpacityChanged);
    }
    if (m_fadeTimeLine->state() != QTimeLine::Running)
        m_fadeTimeLine->start();
}

void CoverFlowSlide::reset()
{
    m_fadeInitialised = false;
    setState(Empty);
    if (m_fadeTimeLine)
        m_fadeTimeLine->stop();
    releaseImage();
}

double CoverFlowSlide::fadeValue() const
{
    return m_fadeInitialised && m_fadeTimeLine ? m_fadeTimeLine->currentValue() : 0.0;
}

bool CoverFlowSlide::isVisible() const
{
    if (!m_widget)
        return false;
    // A slide that was never given a place has a null rectangle, which intersects nothing, so it
    // counts as out of sight.
    return m_rect.intersects(QRect(QPoint(0, 0), m_widget->renderer()->viewSize()));
}

void CoverFlowSlide::checkSize()
{
    if (!m_core || !isLoaded() || !hasImage() || m_storedSize == QSize(0, 0) || m_storedSize == m_core->slideSize())
        return;
    // The new size is stored before reset(), which leaves the slide Empty, so the next call
    // returns at once.
    m_storedSize = m_core->slideSize();
    reset();
}
