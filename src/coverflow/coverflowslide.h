#ifndef COVERFLOWSLIDE_H
#define COVERFLOWSLIDE_H

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimeLine>

#include <memory>

class BwCoverFlowWidget;
class CoverFlowCore;
class QPainter;

// One slide of a cover flow: its load state, the fade-in of its picture and where it was last
// painted. A subclass supplies the picture and the title; the core owns and deletes slides.
class CoverFlowSlide
{
public:
    enum State { Empty = 0, Loading = 1, Loaded = 2 };

    explicit CoverFlowSlide(BwCoverFlowWidget *widget);
    virtual ~CoverFlowSlide();
    CoverFlowSlide(const CoverFlowSlide &) = delete;
    CoverFlowSlide &operator=(const CoverFlowSlide &) = delete;

    virtual QString title() const;
    virtual QSize imageSize() const;
    virtual bool hasImage() const;
    virtual void releaseImage();
    virtual void paint(QPainter *painter);
    virtual const QImage *image() const;
    // Names what the picture shows (a record, a group), for the renderer's finished slides;
    // empty, the slide itself is the name.
    virtual QString imageKey() const;
    // Asked on every frame in which the slide is visible.
    virtual void requestImage();
    // Paints over a copy of the picture before it is shaded and drawn.
    virtual void paintOverlay(QPainter *painter, const QRect &rect);

    bool isLoaded() const { return m_state == Loaded; }
    bool isLoading() const { return m_state == Loading; }
    int state() const { return m_state; }
    BwCoverFlowWidget *widget() const { return m_widget; }
    CoverFlowCore *core() const { return m_core; }
    void setCore(CoverFlowCore *core) { m_core = core; }

    // Loaded (2) starts the 300 ms fade-in, once per load.
    void setState(int state);
    void reset();
    double fadeValue() const;
    bool isVisible() const;
    // A loaded picture made for another slide size is dropped, so that it is loaded again.
    void checkSize();

    QRect rect() const { return m_rect; }
    void setRect(const QRect &rect) { m_rect = rect; }
    QSize storedSize() const { return m_storedSize; }
    void setStoredSize(const QSize &size) { m_storedSize = size; }

private:
    // Made at the first load: most slides of a long flow are never shown, and a time line is
    // a QObject of some hundred bytes.
    std::unique_ptr<QTimeLine> m_fadeTimeLine;
    bool m_fadeInitialised = false;
    int m_state = Empty;
    CoverFlowCore *m_core = nullptr;
    QSize m_storedSize{-1, -1};
    QRect m_rect;
    BwCoverFlowWidget *m_widget;
};

#endif // COVERFLOWSLIDE_H
