#ifndef BWCOVERFLOWWIDGET_H
#define BWCOVERFLOWWIDGET_H

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVector>

class CoverFlowAnimator;
class CoverFlowCore;
class CoverFlowRenderer;
class CoverFlowSlide;

// Shows a cover flow and takes its input. Ticks of the animator only restart a 30 ms render
// timer; the frame is painted once into the renderer's pixmap, which the paint event copies.
// A subclass creates its slides with this widget, hands them over (the core then owns them),
// sets their state to loading and loaded, and moves the row with setCurrentIndex.
class BwCoverFlowWidget : public QFrame
{
    Q_OBJECT

public:
    explicit BwCoverFlowWidget(QWidget *parent);
    ~BwCoverFlowWidget() override;

    CoverFlowCore *core() const { return m_core; }
    CoverFlowAnimator *animator() const { return m_animator; }
    CoverFlowRenderer *renderer() const { return m_renderer; }
    QPoint origin() const { return m_origin; }

    int count() const;
    QSize slideSize() const;
    void setSlideSize(QSize size);
    void setBackgroundColor(const QColor &color);
    CoverFlowSlide *slideAt(int index) const;
    CoverFlowSlide *slideAt(const QPoint &point) const;
    int indexOf(CoverFlowSlide *slide) const;

    void setSlides(const QVector<CoverFlowSlide *> &slides);
    void insertSlide(int index, CoverFlowSlide *slide);
    void addSlide(CoverFlowSlide *slide);
    // Places for slides the core's slide maker makes when they are first asked for.
    void insertUnmadeSlides(int index, int count);
    void removeSlide(int index);
    void removeSlide(CoverFlowSlide *slide);

    int currentIndex() const;
    void setCurrentIndex(int index, bool silent);
    void setCurrentIndex(int index);

    // The scroll bar that follows the current index (set by a container).
    void setScrollBar(QScrollBar *scrollBar) { m_scrollBar = scrollBar; }
    QScrollBar *scrollBar() const { return m_scrollBar; }
    void updateScrollBar();
    QPoint mapToCoverFlow(const QPoint &point) const;

    virtual void clear();
    // A picture for a name at a size; the renderer asks for its placeholder "default_cf".
    virtual QImage namedImage(const QString &name, const QSize &size) const;

signals:
    void indexChanged(int index);
    void indexDoubleClicked(int index);

public slots:
    void onOpacityChanged(qreal value);
    void render();
    void updateAnimation();
    void updateCoverFlowSize();
    void onScrollValueChanged(int value);
    void triggerRender();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeScrollBar();

    QPointer<QScrollBar> m_scrollBar;
    CoverFlowCore *m_core;
    CoverFlowAnimator *m_animator;
    CoverFlowRenderer *m_renderer;
    int m_widgetWidth = -1;
    int m_widgetHeight = -1;
    int m_laidOutWidth = -1;
    int m_laidOutHeight = -1;
    bool m_scrollBarReady = false;
    QTimer m_renderTimer;
    QPoint m_origin{0, 0};
    // Wheel angle not yet worth a whole notch (touchpads send small deltas).
    int m_wheelRemainder = 0;
};

#endif // BWCOVERFLOWWIDGET_H
