/*
 * Records a print job as a list of pictures. One engine object serves as both paint engine and
 * print engine, so drawing calls and page changes arrive at the same place. begin() opens a page,
 * newPage() closes it and opens the next, and end() closes the last; in between, drawing calls are
 * passed to a second painter that writes into the current picture. Properties and metrics are
 * asked of the source printer's engine, so that printer must outlive this one.
 */
#include "pagerecordingprinter.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrintEngine>

// Both engines of the recording printer: painting goes to the current page's picture,
// printer questions go to the engine of the printer it stands for.
class PageRecordingEngine : public QPaintEngine, public QPrintEngine
{
public:
    // The source's engine is borrowed, not owned. AllFeatures tells QPainter to pass operations on
    // as they are instead of emulating them.
    explicit PageRecordingEngine(QPrinter *source) : QPaintEngine(AllFeatures), m_source(source->printEngine()) {}
    ~PageRecordingEngine() override { m_painter.reset(); }

    // The page still being painted is not in the list; finishPage() adds it.
    QList<QPicture> pages() const { return m_pages; }

    // Drops the pages of an earlier painting, so a second use of the printer starts a new
    // recording.
    bool begin(QPaintDevice *) override
    {
        m_pages.clear();
        startPage();
        m_state = QPrinter::Active;
        return true;
    }
    bool end() override
    {
        finishPage();
        m_state = QPrinter::Idle;
        return true;
    }
    Type type() const override { return User; }

    // The state of the outer painter goes straight to the picture's engine; without it the picture
    // would be drawn with default pens, fonts and clips.
    void updateState(const QPaintEngineState &state) override { target()->updateState(state); }
    void drawRects(const QRect *rects, int count) override { target()->drawRects(rects, count); }
    void drawRects(const QRectF *rects, int count) override { target()->drawRects(rects, count); }
    void drawLines(const QLine *lines, int count) override { target()->drawLines(lines, count); }
    void drawLines(const QLineF *lines, int count) override { target()->drawLines(lines, count); }
    void drawEllipse(const QRectF &rect) override { target()->drawEllipse(rect); }
    void drawEllipse(const QRect &rect) override { target()->drawEllipse(rect); }
    void drawPath(const QPainterPath &path) override { target()->drawPath(path); }
    void drawPoints(const QPointF *points, int count) override { target()->drawPoints(points, count); }
    void drawPoints(const QPoint *points, int count) override { target()->drawPoints(points, count); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        target()->drawPolygon(points, count, mode);
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        target()->drawPolygon(points, count, mode);
    }
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        target()->drawPixmap(rect, pixmap, source);
    }
    void drawTextItem(const QPointF &point, const QTextItem &item) override { target()->drawTextItem(point, item); }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override
    {
        target()->drawTiledPixmap(rect, pixmap, offset);
    }
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override
    {
        target()->drawImage(rect, image, source, flags);
    }

    // Written through to the source: changing the set-up of the recording printer changes the
    // printer it stands for.
    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override { m_source->setProperty(key, value); }
    QVariant property(PrintEnginePropertyKey key) const override { return m_source->property(key); }
    bool newPage() override
    {
        finishPage();
        startPage();
        // The new page's picture starts blank: it must get the painter's whole state again.
        setDirty(DirtyFlags(DirtyPen | DirtyBrush | DirtyBrushOrigin | DirtyFont | DirtyBackground |
                            DirtyBackgroundMode | DirtyTransform | DirtyClipEnabled | DirtyClipRegion | DirtyHints |
                            DirtyCompositionMode | DirtyOpacity));
        return true;
    }
    // Keeps what was painted so far as a last page.
    bool abort() override
    {
        finishPage();
        m_state = QPrinter::Aborted;
        return true;
    }
    int metric(QPaintDevice::PaintDeviceMetric id) const override { return m_source->metric(id); }
    QPrinter::PrinterState printerState() const override { return m_state; }

private:
    // Looked up on each call because every page has a painter, and so an engine, of its own.
    QPaintEngine *target() const { return m_painter->paintEngine(); }
    void startPage()
    {
        m_page = QPicture();
        m_painter = std::make_unique<QPainter>(&m_page);
    }
    void finishPage()
    {
        // After abort() the page is already stored; an end() that follows finds no painter and
        // must not add it a second time.
        if (!m_painter)
            return;
        // A picture is complete only when its painter has ended, so the painter goes before the
        // copy is taken.
        m_painter.reset();
        m_pages << m_page;
    }

    QPrintEngine *m_source;
    QPrinter::PrinterState m_state = QPrinter::Idle;
    QPicture m_page;
    std::unique_ptr<QPainter> m_painter;
    QList<QPicture> m_pages;
};

// The base class first sets up engines of its own, which setEngines() then replaces. QPrinter does
// not take ownership of engines set this way; m_engine keeps it.
PageRecordingPrinter::PageRecordingPrinter(QPrinter *source)
    : QPrinter(QPrinter::ScreenResolution), m_engine(std::make_unique<PageRecordingEngine>(source))
{
    setEngines(m_engine.get(), m_engine.get());
}

// Defined here because deleting the engine needs its full type, which the header only declares.
PageRecordingPrinter::~PageRecordingPrinter() = default;

QList<QPicture> PageRecordingPrinter::pages() const
{
    return m_engine->pages();
}
