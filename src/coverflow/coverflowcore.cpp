/*
 * Holds the slides and turns positions into the angle, scale, opacity and offset the renderer
 * paints with. The animator writes the current position, and the geometry methods measure a
 * slide's distance from it through displacement. Hit tests depend on painting: they compare a
 * point with the rectangle the renderer last stored in each slide. Places in the list may be null,
 * and slideAt fills them on demand through the maker.
 */
#include "coverflowcore.h"

#include "bwcoverflowwidget.h"
#include "coverflowslide.h"

#include <QtMath>

CoverFlowCore::CoverFlowCore(QObject *parent) : QObject(parent) {}

CoverFlowCore::~CoverFlowCore()
{
    clearSlides();
}

CoverFlowSlide *CoverFlowCore::slideAt(int index) const
{
    if (index < 0 || index >= m_slides.size())
        return nullptr;
    CoverFlowSlide *slide = m_slides.at(index);
    // If the maker returns null the place stays unmade, and the next request tries again.
    if (!slide && m_maker) {
        slide = m_maker(index);
        if (slide) {
            slide->setCore(const_cast<CoverFlowCore *>(this));
            m_slides[index] = slide;
        }
    }
    return slide;
}

CoverFlowSlide *CoverFlowCore::madeSlideAt(int index) const
{
    return index >= 0 && index < m_slides.size() ? m_slides.at(index) : nullptr;
}

void CoverFlowCore::insertUnmadeSlides(int index, int count)
{
    if (count > 0)
        m_slides.insert(qBound(0, index, m_slides.size()), count, nullptr);
}

void CoverFlowCore::releaseSlideAt(int index)
{
    CoverFlowSlide *slide = madeSlideAt(index);
    if (!slide)
        return;
    // Cleared before the delete so that the list does not point at a slide being destroyed; the
    // count stays the same.
    m_slides[index] = nullptr;
    delete slide;
}

int CoverFlowCore::indexOf(CoverFlowSlide *slide) const
{
    // Gives -1 for a slide not in the list; null finds the first unmade place.
    return m_slides.indexOf(slide);
}

void CoverFlowCore::appendSlide(CoverFlowSlide *slide)
{
    slide->setCore(this);
    m_slides.append(slide);
}

void CoverFlowCore::insertSlide(int index, CoverFlowSlide *slide)
{
    slide->setCore(this);
    m_slides.insert(qBound(0, index, m_slides.size()), slide);
}

void CoverFlowCore::removeSlideAt(int index)
{
    // Makes an unmade slide just to remove it; if none can be made, its place stays.
    CoverFlowSlide *slide = slideAt(index);
    if (!slide)
        return;
    BwCoverFlowWidget *widget = slide->widget();
    m_slides.remove(index);
    delete slide;
    // The count is already the reduced one: with 5 slides and index 4 current, removing one leaves
    // 4, so the row goes to slide 0.
    if (widget && widget->currentIndex() >= widget->count())
        widget->setCurrentIndex(0, true);
}

void CoverFlowCore::setSlides(const QVector<CoverFlowSlide *> &slides)
{
    m_slides = slides;
}

void CoverFlowCore::clearSlides()
{
    const QVector<CoverFlowSlide *> slides = m_slides;
    // Emptied before the slides are deleted, so nothing that runs meanwhile finds them in the
    // list.
    m_slides.clear();
    qDeleteAll(slides);
}

void CoverFlowCore::reset()
{
    clearSlides();
    m_position = 0;
    // A late tick adds a multiple of the last step, which would push the emptied row away from 0.
    m_lastStep = 0.0;
}

int CoverFlowCore::displacement(int position) const
{
    // The division drops the part within a step. With the centre at 1250, position 1750 belongs to
    // slide 3, which lies 250 to the right.
    const int index = position / m_step;
    return index * m_step - m_position;
}

int CoverFlowCore::slideAngle(int position) const
{
    const int d = displacement(position);
    const int ad = qAbs(d);
    // Turns evenly over the first step and then stays at 55: a distance of 250 gives 27.5, rounded
    // to 28. The sign is added afterwards, so both sides round alike.
    const int angle = ad <= m_step ? qRound(ad * 55.0 / m_step) : 55;
    return d < 0 ? -angle : angle;
}

double CoverFlowCore::slideScale(int position) const
{
    const int ad = qAbs(displacement(position));
    // 1.7 at the centre, 1.35 at half a step, 1.0 from one step on.
    return ad <= m_step ? 1.0 + (1.0 - double(ad) / m_step) * 0.7 : 1.0;
}

double CoverFlowCore::slideFraction(int position) const
{
    const int ad = qAbs(displacement(position));
    // Exactly 0.0 at the centre and 1.0 from one step on; the renderer compares with these values
    // to decide which faces to cache.
    return ad <= m_step ? double(ad) / m_step : 1.0;
}

double CoverFlowCore::slideOpacity(int position) const
{
    const int ad = qAbs(displacement(position));
    // Falls evenly to 0 at 15 steps, or 7500 units; 1500 away gives 0.8.
    return qBound(0.0, 1.0 - double(ad) / (visibleSideCount() * m_step), 1.0);
}

double CoverFlowCore::slideNearness(int position) const
{
    const int ad = qAbs(displacement(position));
    // Not limited: 0 at one step and negative beyond it, -1 at two.
    return 1.0 - double(ad) / m_step;
}

QPoint CoverFlowCore::slideOffset(int position) const
{
    const int d = displacement(position);
    const int ad = qAbs(d);
    const int a = (m_slideSize.width() * 130) / 100;
    const int b = (m_slideSize.width() * 30) / 100;
    if (ad <= m_step) {
        const int x = qRound(ad * double(a) / m_step);
        return QPoint(d < 0 ? -x : (d > 0 ? x : 0), 0);
    }
    // At width 200, a is 260 and b is 60: the first neighbour sits 260 from the centre and the
    // next 320. Both branches give 260 at one step, so slides do not jump.
    const double far = -a - (ad - m_step) * double(b) / m_step;
    return QPoint(d > 0 ? -qRound(far) : qRound(far), 0);
}

CoverFlowSlide *CoverFlowCore::slideAtPosition(int position, const QPoint &point) const
{
    CoverFlowSlide *slide = slideAt(position / m_step);
    return slide && slide->rect().contains(point) ? slide : nullptr;
}

int CoverFlowCore::indexAt(const QPoint &point) const
{
    // Nearest slides first on each side, the centre last: the reverse of the painting order.
    const int span = visibleSideCount() * m_step;
    const int high = m_position + span;
    int low = m_position - span;
    // Below zero the division truncates toward 0, so position -250 would test slide 0 again.
    if (low < 1)
        low = 0;
    for (int p = m_position + m_step; p <= high; p += m_step)
        if (slideAtPosition(p, point))
            return p / m_step;
    for (int p = m_position - m_step; p >= low; p -= m_step)
        if (slideAtPosition(p, point))
            return p / m_step;
    if (slideAtPosition(m_position, point))
        return m_position / m_step;
    return -1;
}

CoverFlowSlide *CoverFlowCore::slideUnderPoint(const QPoint &point) const
{
    const int index = indexAt(point);
    return index < 0 ? nullptr : slideAt(index);
}
