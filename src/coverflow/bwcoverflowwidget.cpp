/*
 * Joins a core that holds the slides and their geometry, an animator that moves the core's
 * position, and a renderer that paints the row into a pixmap. Input moves the row through
 * setCurrentIndex, which starts the animator; its ticks and the changes to slides or colours end
 * in triggerRender. When that timer fires, render fills the pixmap and asks for the paint event
 * that copies it. The frame is centred at m_origin, so mouse points must pass through
 * mapToCoverFlow before the core can test them.
 */
#include "bwcoverflowwidget.h"

#include "coverflowanimator.h"
#include "coverflowcore.h"
#include "coverflowrenderer.h"
#include "coverflowslide.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

BwCoverFlowWidget::BwCoverFlowWidget(QWidget *parent) : QFrame(parent)
{
    // Shorter than the animator's 40 ms tick: each start begins the countdown again, so an
    // interval longer than the tick would keep putting the frame off while the row moves.
    m_renderTimer.setInterval(30);
    m_renderTimer.setSingleShot(true);
    setFocusPolicy(Qt::WheelFocus);
    m_core = new CoverFlowCore(this);
    m_animator = new CoverFlowAnimator(this, m_core);
    m_renderer = new CoverFlowRenderer;
    m_renderer->setCore(m_core);
    m_renderer->setWidget(this);
    connect(m_animator, &CoverFlowAnimator::updated, this, &BwCoverFlowWidget::updateAnimation);
    // The frame is copied whole from the renderer: nothing else needs painting.
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    connect(m_animator, &CoverFlowAnimator::indexChanged, this, &BwCoverFlowWidget::indexChanged);
    connect(&m_renderTimer, &QTimer::timeout, this, &BwCoverFlowWidget::render);
}

BwCoverFlowWidget::~BwCoverFlowWidget()
{
    // Slides point back at this widget: they go while it is still whole.
    m_core->clearSlides();
    // The renderer has no parent to delete it, unlike the core and the animator, which are
    // children of this widget.
    delete m_renderer;
}

int BwCoverFlowWidget::count() const
{
    return m_core->count();
}

QSize BwCoverFlowWidget::slideSize() const
{
    return m_core->slideSize();
}

void BwCoverFlowWidget::setSlideSize(QSize size)
{
    m_core->setSlideSize(size);
    triggerRender();
}

void BwCoverFlowWidget::setBackgroundColor(const QColor &color)
{
    m_core->setBackgroundColor(color);
    triggerRender();
}

CoverFlowSlide *BwCoverFlowWidget::slideAt(int index) const
{
    return m_core->slideAt(index);
}

CoverFlowSlide *BwCoverFlowWidget::slideAt(const QPoint &point) const
{
    // A miss gives index -1, for which the core returns null.
    return m_core->slideAt(m_core->indexAt(mapToCoverFlow(point)));
}

int BwCoverFlowWidget::indexOf(CoverFlowSlide *slide) const
{
    return m_core->indexOf(slide);
}

void BwCoverFlowWidget::setSlides(const QVector<CoverFlowSlide *> &slides)
{
    m_core->setSlides(slides);
    updateScrollBar();
    triggerRender();
}

void BwCoverFlowWidget::insertSlide(int index, CoverFlowSlide *slide)
{
    m_core->insertSlide(index, slide);
    updateScrollBar();
    triggerRender();
}

void BwCoverFlowWidget::addSlide(CoverFlowSlide *slide)
{
    m_core->appendSlide(slide);
    updateScrollBar();
    triggerRender();
}

void BwCoverFlowWidget::insertUnmadeSlides(int index, int count)
{
    m_core->insertUnmadeSlides(index, count);
    updateScrollBar();
    triggerRender();
}

void BwCoverFlowWidget::removeSlide(int index)
{
    m_core->removeSlideAt(index);
    updateScrollBar();
    triggerRender();
}

void BwCoverFlowWidget::removeSlide(CoverFlowSlide *slide)
{
    // A slide the core does not hold gives -1, which removes nothing.
    removeSlide(m_core->indexOf(slide));
}

int BwCoverFlowWidget::currentIndex() const
{
    // The slide the row is heading for, not the one now at the centre; it can be -1 before the
    // first move.
    return m_animator->target();
}

void BwCoverFlowWidget::setCurrentIndex(int index, bool silent)
{
    if (index < 0)
        return;
    if (m_scrollBar) {
        // Where the bar's valueChanged is connected to onScrollValueChanged, setValue would come
        // back here with silent false and turn a silent move into an announced one.
        const bool blocked = m_scrollBar->blockSignals(true);
        m_scrollBar->setValue(index);
        m_scrollBar->blockSignals(blocked);
    }
    m_animator->animateTo(index, silent);
}

void BwCoverFlowWidget::setCurrentIndex(int index)
{
    setCurrentIndex(index, true);
}

void BwCoverFlowWidget::clear()
{
    m_scrollBarReady = false;
    m_animator->reset();
    m_core->reset();
    // Frames are compared by slide address, and a new slide may land where a deleted one was;
    // forgetting the last frame forces a whole repaint.
    m_renderer->invalidate();
    triggerRender();
    // The animator's reset has ended its first-call case, so it takes 0 as its target even with no
    // slides.
    setCurrentIndex(0, true);
}

// With this null image the renderer draws its own shaded box as the placeholder.
QImage BwCoverFlowWidget::namedImage(const QString &, const QSize &) const
{
    return QImage();
}

void BwCoverFlowWidget::updateScrollBar()
{
    if (!m_scrollBar)
        return;
    if (count() - 1 <= 0) {
        m_scrollBar->hide();
        return;
    }
    m_scrollBar->show();
    m_scrollBar->setRange(0, count() - 1);
}

QPoint BwCoverFlowWidget::mapToCoverFlow(const QPoint &point) const
{
    return point - m_origin;
}

// The value is not needed: the ticks started here request renders, and the renderer reads each
// visible slide's fade itself.
void BwCoverFlowWidget::onOpacityChanged(qreal)
{
    m_animator->start();
}

void BwCoverFlowWidget::render()
{
    if (!m_scrollBarReady) {
        m_scrollBarReady = true;
        updateScrollBar();
    }
    // Fast transforms while the row moves; the frame it comes to rest on is smooth.
    const int target = m_animator->target();
    // With target 3 and a step of 500 the row rests at 1500; at 1480 it still counts as moving.
    m_renderer->setSmooth(target < 0 || m_core->position() == target * m_core->step());
    m_renderer->render();
    update();
    if (m_scrollBar)
        m_scrollBar->update();
}

void BwCoverFlowWidget::updateAnimation()
{
    triggerRender();
}

void BwCoverFlowWidget::triggerRender()
{
    m_renderTimer.start();
}

void BwCoverFlowWidget::onScrollValueChanged(int value)
{
    setCurrentIndex(value, false);
}

void BwCoverFlowWidget::updateCoverFlowSize()
{
    const int w = m_widgetWidth;
    const int h = m_widgetHeight;
    if (w == m_laidOutWidth && h == m_laidOutHeight)
        return;
    // A 1000 x 800 widget gets slides of side 300 and a frame of 1000 x 780 at origin (0, 10); at
    // 1000 x 500 the side is 200 and the frame fills the widget.
    const int side = h > 600 ? 300 : int(h * 0.4);
    m_core->setSlideSize(QSize(side, side));
    const QSize frame(qMin(w, int(12 * side)), qMin(h, int(2.6 * side)));
    m_origin = QPoint((w - frame.width()) / 2, (h - frame.height()) / 2);
    m_renderer->resize(frame);
    // The ticks emit updated, which leads to triggerRender and so to a frame at the new size.
    m_animator->start();
    m_laidOutWidth = w;
    m_laidOutHeight = h;
}

void BwCoverFlowWidget::placeScrollBar()
{
    if (!m_scrollBar)
        return;
    const int barHeight = m_scrollBar->sizeHint().height();
    // 15 pixel rows of the cover flow stay below the bar.
    m_scrollBar->setGeometry(50, m_widgetHeight - 15 - barHeight, m_widgetWidth - 100, barHeight);
}

void BwCoverFlowWidget::mousePressEvent(QMouseEvent *event)
{
    const int index = m_core->indexAt(mapToCoverFlow(event->pos()));
    if (index >= 0)
        setCurrentIndex(index, false);
    QWidget::mousePressEvent(event);
}

void BwCoverFlowWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Counts a double click only when the row is within 50 units, a tenth of a step, of its
    // target: 960 on the way to 1000 passes, 900 does not.
    const int distance = int(m_animator->target() * m_core->step() - m_animator->exactPosition());
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && qAbs(distance) <= 50) {
        const int index = m_core->indexAt(mapToCoverFlow(event->pos()));
        if (index >= 0)
            emit indexDoubleClicked(index);
    }
    QWidget::mouseDoubleClickEvent(event);
}

void BwCoverFlowWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}

void BwCoverFlowWidget::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // Partial notches add up; a turn the other way starts afresh.
    if ((delta > 0) != (m_wheelRemainder > 0))
        m_wheelRemainder = 0;
    m_wheelRemainder += delta;
    // Three deltas of 50 make 150: one notch, with 30 kept for the next event. Division truncates
    // toward zero, so -150 gives -1 and keeps -30.
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    if (notches == 0)
        return;
    int base = count() == 0 ? -1 : currentIndex();
    if (base == -1)
        base = 0;
    int index = base - notches;
    // The upper end is left to animateTo, which limits the index to the last slide. Without slides
    // a negative index goes on to setCurrentIndex, which ignores it.
    if (index < 0 && count() > 0)
        index = 0;
    setCurrentIndex(index, false);
}

void BwCoverFlowWidget::keyPressEvent(QKeyEvent *event)
{
    int direction = 0;
    if (event->key() == Qt::Key_Left)
        direction = -1;
    else if (event->key() == Qt::Key_Right)
        direction = 1;
    if (direction == 0) {
        event->ignore();
        return;
    }
    m_animator->step(direction);
    // The step has already set the target; this call brings the scroll bar to it.
    setCurrentIndex(m_animator->target(), false);
    event->accept();
}

void BwCoverFlowWidget::keyReleaseEvent(QKeyEvent *event)
{
    event->ignore();
}

void BwCoverFlowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The widget is marked opaque, so Qt clears nothing beforehand: the margins around the frame,
    // and the whole area while the buffer is null, get their colour here.
    painter.fillRect(QRect(0, 0, width(), height()), m_core->backgroundColor());
    painter.drawPixmap(m_origin, m_renderer->buffer());
}

void BwCoverFlowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Both layout calls below read these members, so they must be stored first.
    m_widgetWidth = event->size().width();
    m_widgetHeight = event->size().height();
    updateCoverFlowSize();
    placeScrollBar();
}
