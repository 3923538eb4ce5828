// The cover flow over a generated collection of 100,000 records with covers:
// - frame time (render and paint) at 1280x800 while a long jump animates with every visible
//   slide loaded, beside the same pictures drawn untransformed; and the longest gap between
//   two turns of the event loop (a 1 ms timer) while the jump runs on its own timers;
// - frame time at rest, painted whole and as the last one (the frames after each start);
// - the image loader's throughput, covers read and scaled in its worker, beside a plain
//   QImageReader loop with setScaledSize in this thread, on the same files;
// - group collages of four covers per second;
// - memory with the view's picture cache full at 10,000 and at 100,000 records.
// Ways interleaved in rounds, medians.
#include "benchcollection.h"
#include "benchviewsetup.h"
#include "bwcoverflowwidget.h"
#include "collectionwidget.h"
#include "coverflowanimator.h"
#include "coverflowcore.h"
#include "coverflowrenderer.h"
#include "coverflowslide.h"
#include "coverflowview.h"
#include "dbrequestinfo.h"
#include "imagetraitments.h"
#include "imrequest.h"
#include "itemsmanager.h"
#include "sqlengine.h"
#include "sqlmodel.h"
#include "threadedimageloader.h"
#include "thumbnailcache.h"
#include "thumbnailoptions.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanelcontext.h"
#include "viewsplitterdisplaydata.h"
#include "viewwidgetcontext.h"
#include "wkcoverflowwidget.h"

#include "benchtiming.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr int Records = 100000;
constexpr int SmallRecords = 10000;
constexpr int Rounds = 5;
constexpr int LoaderFiles = 300;
constexpr int Collages = 40;

double maximum(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

qint64 residentBytes()
{
    // Freed heap goes back first, so that the figure is what is in use.
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The collection's record covers (hard links to the generated pool), in a fixed order.
QStringList recordCovers(const QString &datas)
{
    QStringList files;
    QDirIterator it(datas, {QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.contains(QLatin1String("/cover_pool/")))
            files << file;
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The picture the loader makes for a cover-flow slide of a record.
QImage coverFlowPicture(const QString &file, const QSize &size, const QString &folder, const ViewImageKey &key)
{
    IMRequest request;
    request.fileNames << file;
    request.rect = QRect(QPoint(0, 0), size);
    request.viewKey = key;
    request.collectionFolder = folder;
    ImageTraitments::loadRequestImage(request);
    return request.image;
}

// ---- frames ---------------------------------------------------------------------------

// A slide whose picture is there on the first frame that asks for it, as a cached one is.
class PictureSlide : public CoverFlowSlide
{
public:
    PictureSlide(BwCoverFlowWidget *widget, const QImage &picture, int number)
        : CoverFlowSlide(widget), m_picture(picture), m_number(number)
    {
    }
    QString title() const override { return QStringLiteral("Record number %1").arg(m_number); }
    QSize imageSize() const override { return m_picture.size(); }
    const QImage *image() const override { return &m_picture; }
    void requestImage() override
    {
        if (!isLoaded())
            setState(Loaded);
    }

private:
    QImage m_picture;
    int m_number;
};

struct Frames {
    std::vector<double> flow;     // render and paint of each frame of the jump
    std::vector<double> baseline; // the same pictures, untransformed, and the same paint
};

// Ticks the animator by hand on a clock of exact 40 ms ticks and times every frame; the
// baseline draws, for the same positions, each visible slide's picture flat at its place.
void jumpFrames(BwCoverFlowWidget &flow, int target, Frames &frames, qint64 &clock)
{
    CoverFlowCore *core = flow.core();
    flow.setCurrentIndex(target, true);
    QPixmap flat(flow.renderer()->viewSize());
    while (core->position() != target * core->step()) {
        clock += 40;
        flow.animator()->updateAnimation();

        QElapsedTimer timer;
        timer.start();
        flow.render();
        flow.repaint();
        frames.flow.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        {
            QPainter painter(&flat);
            painter.fillRect(flat.rect(), core->backgroundColor());
            const int centre = core->position() / core->step();
            const int side = core->visibleSideCount();
            for (int i = centre - side; i <= centre + side; ++i) {
                CoverFlowSlide *slide = core->slideAt(i);
                if (!slide || !slide->image())
                    continue;
                // Side by side across the frame, every picture whole inside it.
                const QImage &picture = *slide->image();
                const int x = (i - centre + side) * (flat.width() - picture.width()) / (2 * side);
                painter.drawImage(QPoint(x, (flat.height() - picture.height()) / 2), picture);
            }
        }
        flow.repaint();
        frames.baseline.push_back(timer.nsecsElapsed() / 1e6);
    }
}

// Frames at rest, as the 2 s of frames after each start make them: painted whole (the first
// one there, or after a change), and like the last one.
void restFrames(BwCoverFlowWidget &flow, std::vector<double> &painted, std::vector<double> &unchanged)
{
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        flow.renderer()->invalidate();
        flow.render();
        flow.repaint();
        painted.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        flow.render();
        flow.repaint();
        unchanged.push_back(timer.nsecsElapsed() / 1e6);
    }
}

// The same jump on the widget's own timers and clock; the longest event-loop gap meanwhile.
double jumpGap(BwCoverFlowWidget &flow, int target)
{
    CoverFlowCore *core = flow.core();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (core->position() == target * core->step())
            QTimer::singleShot(60, &loop, &QEventLoop::quit); // the last coalesced frame
    });
    GapMeter gaps;
    gaps.start();
    poll.start();
    flow.setCurrentIndex(target, true);
    loop.exec();
    return gaps.stop();
}

// ---- memory ---------------------------------------------------------------------------

// One panel with one cover flow, as the collection widget builds it, in a shown window; or
// the model alone.
struct Panel : BenchPanel {
    Panel(SQLEngine *engine, const BenchCollection &collection, bool withView)
        : BenchPanel(engine, collection, withView ? ViewDisplayData::CoverFlow : ViewDisplayData::NoView, false,
                     QSize(1280, 800))
    {
        if (WKCoverFlowWidget *flow = firstView<WKCoverFlowWidget>())
            view = flow->coverFlowView();
    }
    bool load(const QString &statement)
    {
        QEventLoop loop;
        QObject::connect(context.model, &SQLModel::searching, &loop, [&](bool on) {
            if (!on)
                QTimer::singleShot(100, &loop, &QEventLoop::quit);
        });
        context.model->setQuery(statement);
        loop.exec();
        return context.model->rowCount() > 0;
    }
    // Moves through the records until the view's cache holds more than it may keep.
    void fillCache()
    {
        const int count = view->count();
        for (int i = 0; i < 40; ++i) {
            view->setCurrentIndex(int(qint64(count) * i / 40), true);
            for (int wait = 0; wait < 400; ++wait) {
                spin(10);
                if (view->pendingRequestCount() == 0 && !view->animator()->isRunning())
                    break;
                if (wait > 60 && view->pendingRequestCount() == 0)
                    break;
            }
        }
    }

    CoverFlowView *view = nullptr;
};

struct Memory {
    double model = 0; // MiB over the start, the model alone
    double view = 0;  // MiB over the start, model, cover flow and full cache
    double cacheKiB = 0;
    double cacheLimitKiB = 0;
    double facesKiB = 0;
    int slides = 0;
};

Memory memory(SQLEngine *engine, const BenchCollection &collection, const QString &statement)
{
    Memory result;
    const qint64 start = residentBytes();
    {
        Panel alone(engine, collection, false);
        alone.load(statement);
        result.model = (residentBytes() - start) / 1048576.0;
    }
    {
        Panel panel(engine, collection, true);
        panel.load(statement);
        panel.fillCache();
        result.view = (residentBytes() - start) / 1048576.0;
        result.cacheKiB = panel.view->thumbnailCache()->totalCost() / 1024.0;
        result.cacheLimitKiB = panel.view->thumbnailCache()->maxCostKB();
        result.facesKiB = panel.view->renderer()->faces()->totalCostKiB();
        result.slides = panel.view->count();
    }
    return result;
}

void row(const char *measure, double way, double baseline, const char *target)
{
    if (baseline > 0)
        std::printf("%-44s %10.2f %10.2f %8.2f   %s\n", measure, way, baseline, way / baseline, target);
    else
        std::printf("%-44s %10.2f %10s %8s   %s\n", measure, way, "", "", target);
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    BenchCollectionFolder files(Records);
    if (files.covers < 0)
        return 1;
    const BenchCollection &collection = files.collection;
    const QString &datas = files.datas;
    const QString &path = files.path;
    const QStringList covers = recordCovers(datas);
    if (covers.size() < LoaderFiles) {
        std::fprintf(stderr, "Too few covers: %d\n", int(covers.size()));
        return 1;
    }

    // Frames: 100,000 slides at 1280x800, pictures made as the loader makes them.
    ViewSplitterDisplayData displayState;
    ViewDisplayDataSet *set = displayState.addViewDisplayDataSet();
    ViewWidgetContext flowContext;
    flowContext.viewDisplayDataSet = set;
    flowContext.viewDisplayData = set->viewDisplayData(ViewDisplayData::CoverFlow, true);
    const ViewImageKey flowKey(&flowContext);

    qint64 clock = 0;
    BwCoverFlowWidget flow(nullptr);
    flow.resize(1280, 800);
    flow.show();
    spin(50);
    flow.animator()->setClock([&clock] { return clock; });
    const QSize requestSize(qRound(1.7 * flow.slideSize().width()), qRound(1.7 * flow.slideSize().height()));
    std::vector<QImage> pictures;
    for (int i = 0; i < 48; ++i)
        pictures.push_back(coverFlowPicture(covers.at(i), requestSize, datas, flowKey));
    QVector<CoverFlowSlide *> slides;
    slides.reserve(Records);
    for (int i = 0; i < Records; ++i)
        slides << new PictureSlide(&flow, pictures.at(size_t(i) % pictures.size()), i);
    flow.setSlides(slides);

    const int from = 20000;
    const int to = 60000;
    Frames frames;
    {
        // Loads every slide the jumps show and lets their fades end.
        Frames warm;
        jumpFrames(flow, from, warm, clock);
        jumpFrames(flow, to, warm, clock);
        jumpFrames(flow, from, warm, clock);
        const qint64 fadeEnd = clock + 1000;
        clock = fadeEnd;
        spin(400);
    }
    std::vector<double> gaps;
    std::vector<double> restPainted;
    std::vector<double> restUnchanged;
    for (int round = 0; round < Rounds; ++round) {
        jumpFrames(flow, round % 2 ? from : to, frames, clock);
        restFrames(flow, restPainted, restUnchanged);
    }
    flow.animator()->setClock(nullptr);
    spin(100);
    for (int round = 0; round < Rounds; ++round)
        gaps.push_back(jumpGap(flow, round % 2 ? to : from));
    const QSize frameSize = flow.renderer()->viewSize();
    flow.hide();
    std::fprintf(stderr, "frames: median %.2f ms, longest %.2f ms, baseline %.2f ms\n", median(frames.flow),
                 maximum(frames.flow), median(frames.baseline));

    // Loader throughput: distinct record covers, read in the worker at the cover flow's size.
    const QStringList loaderFiles = covers.mid(0, LoaderFiles);
    ViewWidgetContext gridContext;
    gridContext.viewDisplayDataSet = set;
    gridContext.viewDisplayData = set->viewDisplayData(ViewDisplayData::Thumbnails, true);
    const ViewImageKey gridKey(&gridContext);
    ThreadedImageLoader loader;
    loader.setMaxRequests(LoaderFiles + 1);
    loader.start();
    auto throughLoader = [&](const ViewImageKey &key) {
        return [&, key] {
            int answered = 0;
            QEventLoop loop;
            QMetaObject::Connection done =
                QObject::connect(&loader, &ThreadedImageLoader::requestFinished, &loop, [&](const IMRequest &) {
                    if (++answered == LoaderFiles)
                        loop.quit();
                });
            QElapsedTimer timer;
            timer.start();
            for (const QString &file : loaderFiles) {
                IMRequest request;
                request.fileNames << file;
                request.rect = QRect(QPoint(0, 0), requestSize);
                request.viewKey = key;
                request.collectionFolder = datas;
                loader.addRequest(request);
            }
            loop.exec();
            QObject::disconnect(done);
            return timer.nsecsElapsed() / 1e6;
        };
    };
    auto plainReader = [&] {
        QElapsedTimer timer;
        timer.start();
        for (const QString &file : loaderFiles) {
            QImageReader reader(file);
            reader.setScaledSize(reader.size().scaled(requestSize, Qt::KeepAspectRatio));
            const QImage image = reader.read();
            Q_UNUSED(image)
        }
        return timer.nsecsElapsed() / 1e6;
    };
    const std::vector<double> loaderMs =
        interleavedMediansReportedMs({throughLoader(gridKey), throughLoader(flowKey), plainReader}, Rounds);

    // Group collages of four covers at the grouped cover flow's size, beside the four plain
    // reads at the size each cover is read at.
    ThumbnailOptions groupOptions;
    groupOptions.grouped = true;
    const QSize boundOfFour(qRound(0.55 * 2 * requestSize.width()), qRound(0.55 * 2 * requestSize.height()));
    const std::vector<double> collageMs = interleavedMediansMs(
        {[&] {
             for (int i = 0; i < Collages; ++i)
                 ImageTraitments::groupImage(covers.mid(4 * i, 4), requestSize, &groupOptions, datas);
         },
         [&] {
             for (int i = 0; i < 4 * Collages; ++i) {
                 QImageReader reader(covers.at(i));
                 reader.setScaledSize(reader.size().scaled(boundOfFour, Qt::KeepAspectRatio));
                 reader.read();
             }
         }},
        Rounds);
    std::fprintf(stderr, "loader: %.1f ms scaled, %.1f ms cards, %.1f ms plain; collages %.1f ms, reads %.1f ms\n",
                 loaderMs[0], loaderMs[1], loaderMs[2], collageMs[0], collageMs[1]);

    // Memory: the model alone, then model, cover flow and a full cache, at both sizes.
    SQLEngine engine;
    if (!startQueryThread(engine, "bench_coverflow", path))
        return 1;
    const QString small =
        QStringLiteral("SELECT * FROM (%1) LIMIT %2").arg(collection.viewStatement()).arg(SmallRecords);
    // A first round pays what is paid once (fonts, styles, the spinner's scene) and is not kept.
    memory(&engine, collection, small);
    const Memory memSmall = memory(&engine, collection, small);
    const Memory memLarge = memory(&engine, collection, collection.viewStatement());
    engine.stop();

    const double frameMedian = median(frames.flow);
    const double frameLongest = maximum(frames.flow);
    std::printf("cover flow over %d records (%d covers), frame %dx%d in a 1280x800 widget, slides %dx%d, pictures "
                "%dx%d; %d rounds, medians\n\n",
                Records, int(covers.size()), frameSize.width(), frameSize.height(), flow.slideSize().width(),
                flow.slideSize().height(), requestSize.width(), requestSize.height(), Rounds);
    std::printf("%-44s %10s %10s %8s   %s\n", "", "cover flow", "baseline", "ratio", "target");
    row("frame during a long jump, median (ms)", frameMedian, median(frames.baseline), "< 16 ms");
    row("frame during a long jump, longest (ms)", frameLongest, maximum(frames.baseline), "< 16 ms");
    row("longest event-loop gap in a jump (ms)", median(gaps), 0, "< 50 ms");
    row("frame at rest, painted, median (ms)", median(restPainted), median(frames.baseline), "");
    row("frame at rest, as the last one, median (ms)", median(restUnchanged), median(frames.baseline), "");
    const double plainRate = LoaderFiles / (loaderMs[2] / 1000);
    row("loader, covers scaled per second", LoaderFiles / (loaderMs[0] / 1000), plainRate, ">= 0.90");
    row("loader, cover-flow cards per second", LoaderFiles / (loaderMs[1] / 1000), plainRate, "");
    row("group collages of four per second", Collages / (collageMs[0] / 1000), 4 * Collages / (collageMs[1] / 1000),
        "");
    std::printf("\n%-44s %10s %10s\n", "memory (MiB over the start)", "10,000", "100,000");
    std::printf("%-44s %10.1f %10.1f\n", "model alone", memSmall.model, memLarge.model);
    std::printf("%-44s %10.1f %10.1f\n", "model, cover flow and full cache", memSmall.view, memLarge.view);
    std::printf("%-44s %10.0f %10.0f\n", "cache in use (KiB)", memSmall.cacheKiB, memLarge.cacheKiB);
    std::printf("%-44s %10.0f %10.0f\n", "cache limit (KiB)", memSmall.cacheLimitKiB, memLarge.cacheLimitKiB);
    std::printf("%-44s %10.0f %10.0f\n", "finished slides kept (KiB)", memSmall.facesKiB, memLarge.facesKiB);
    const double perSlide = ((memLarge.view - memLarge.model) - (memSmall.view - memSmall.model)) * 1048576.0 /
                            qMax(1, memLarge.slides - memSmall.slides);
    std::printf("%-44s %10d %10d\n", "slides", memSmall.slides, memLarge.slides);
    std::printf("%-44s %21.0f\n", "per-slide cost beyond the model (bytes)", perSlide);
    std::printf("\nbaseline: frames, the same visible pictures drawn flat into a buffer of the frame's size and\n"
                "the same paint; loader, a plain QImageReader loop with setScaledSize in this thread on the\n"
                "same %d files (\"scaled\": the grid's plain picture, \"cards\": the cover flow's card baked\n"
                "on it); collages, ratio against the four plain reads each collage makes. Memory is resident\n"
                "size; no collection is open there, so the cached pictures are the placeholder card.\n",
                LoaderFiles);
    return 0;
}
