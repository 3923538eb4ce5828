#ifndef COVERFLOWCORE_H
#define COVERFLOWCORE_H

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QVector>

#include <functional>

class CoverFlowSlide;

// The slides of a cover flow and the geometry that places them. Positions are integers in
// 1/500 of a slide step: slide i sits at 500 × i, and the current position is the one shown
// at the centre. Hit-test points are in the renderer's buffer coordinates.
class CoverFlowCore : public QObject
{
    Q_OBJECT

public:
    explicit CoverFlowCore(QObject *parent);
    ~CoverFlowCore() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    QSize slideSize() const { return m_slideSize; }
    void setSlideSize(QSize size) { m_slideSize = size; }

    int position() const { return m_position; }
    void setPosition(int position) { m_position = position; }
    int speedUnit() const { return m_speedUnit; }
    double lastStep() const { return m_lastStep; }
    void setLastStep(double step) { m_lastStep = step; }
    int step() const { return m_step; }

    int count() const { return m_slides.size(); }
    int visibleSideCount() const { return 15; }
    // The slide at the index, made by the slide maker when it is not made yet.
    CoverFlowSlide *slideAt(int index) const;
    // The slide at the index when it is made, null otherwise.
    CoverFlowSlide *madeSlideAt(int index) const;
    int indexOf(CoverFlowSlide *slide) const;
    const QVector<CoverFlowSlide *> &slides() const { return m_slides; }

    // The core owns the slides it is given.
    void appendSlide(CoverFlowSlide *slide);
    void insertSlide(int index, CoverFlowSlide *slide);
    void removeSlideAt(int index);
    // Replaces the order of slides already handed over; nothing is deleted or re-owned.
    void setSlides(const QVector<CoverFlowSlide *> &slides);
    void clearSlides();
    void reset();
    // A long flow makes its slides when they are first asked for: places for them, and the
    // function that makes the slide of an index (the core owns it then).
    void setSlideMaker(const std::function<CoverFlowSlide *(int index)> &maker) { m_maker = maker; }
    void insertUnmadeSlides(int index, int count);
    // Deletes a made slide; it is made again when next asked for.
    void releaseSlideAt(int index);

    int slideAngle(int position) const;
    double slideScale(int position) const;
    double slideFraction(int position) const;
    double slideOpacity(int position) const;
    double slideNearness(int position) const;
    QPoint slideOffset(int position) const;

    CoverFlowSlide *slideAtPosition(int position, const QPoint &point) const;
    int indexAt(const QPoint &point) const;
    CoverFlowSlide *slideUnderPoint(const QPoint &point) const;

private:
    // Displacement of the slide at or before a position from the centre.
    int displacement(int position) const;

    QColor m_backgroundColor{0, 0, 0, 255};
    QSize m_slideSize{20, 20};
    int m_position = 0;
    int m_speedUnit = 70;
    double m_lastStep = 0.0;
    // Null where a slide is not made yet.
    mutable QVector<CoverFlowSlide *> m_slides;
    std::function<CoverFlowSlide *(int index)> m_maker;
    int m_step = 500;
};

#endif // COVERFLOWCORE_H
