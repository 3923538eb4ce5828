// Adding 20 pictures of 3000 x 2000 to a record's gallery: the longest stall of the GUI thread
// while the gallery's worker scales and writes them, beside the same decode-and-scale done
// serially on the calling thread. Ways interleaved in rounds; medians.
#include "benchtiming.h"
#include "cardhost.h"
#include "fieldstringwidget.h"
#include "gallerymediaimporter.h"
#include "mediagallerywidget.h"
#include "testcollection.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace
{

constexpr int Pictures = 20;
constexpr int Rounds = 3;

QStringList writeSources(const QString &folder)
{
    QStringList paths;
    for (int i = 0; i < Pictures; ++i) {
        QImage image(3000, 2000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 3000, 2000);
        gradient.setColorAt(0, QColor::fromHsv((i * 17) % 360, 180, 220));
        gradient.setColorAt(1, QColor::fromHsv((i * 17 + 120) % 360, 200, 90));
        painter.fillRect(image.rect(), gradient);
        for (int k = 0; k < 60; ++k)
            painter.fillRect((k * 97 + i * 13) % 2900, (k * 53) % 1900, 100, 100,
                             QColor::fromHsv((k * 29) % 360, 255, 255));
        painter.end();
        const QString path = folder + QStringLiteral("/photo%1.jpg").arg(i);
        image.save(path, "JPEG", 90);
        paths << path;
    }
    return paths;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir sources;
    QTemporaryDir serialOut;
    const QStringList files = writeSources(sources.path());

    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    TestController proxy(collection.factory());
    CardHost card;
    card.snapshot().setTableName(QStringLiteral("books"));
    auto *owner = new FieldStringWidget(&card);
    owner->setGuiProxy(&proxy);
    owner->setCard(&card);
    owner->setEditMode(true);
    auto *gallery = new MediaGalleryWidget(owner, owner);
    gallery->setGalleryType(1);
    gallery->setGeometry(0, 0, 640, 120);
    card.show();
    gallery->setReadOnly(false);

    int round = 0;
    std::vector<double> stalls;
    const auto serial = [&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < files.size(); ++i) {
            GalleryMediaImporter::Job job;
            job.kind = GalleryMediaImporter::Scale;
            job.source = files.at(i);
            job.destination = serialOut.path() + QStringLiteral("/out%1.jpg").arg(i);
            job.format = "JPEG";
            job.limit = 1024;
            GalleryMediaImporter::runJob(job);
        }
        return timer.nsecsElapsed() / 1e6;
    };
    const auto throughGallery = [&] {
        card.snapshot().setId(++round);
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        qint64 longest = 0;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        QEventLoop loop;
        QObject::connect(gallery, &MediaGalleryWidget::importFinished, &loop, &QEventLoop::quit);
        turns.start();
        gallery->addMediaFiles(files, MediaGalleryWidget::CopyMode);
        loop.exec();
        turns.stop();
        longest = std::max(longest, clock.nsecsElapsed() - last);
        stalls.push_back(longest / 1e6);
        return clock.nsecsElapsed() / 1e6;
    };
    const std::vector<double> medians = interleavedMediansReportedMs({serial, throughGallery}, Rounds);
    std::sort(stalls.begin(), stalls.end());
    std::printf("Adding %d JPEG pictures of 3000 x 2000 to an image gallery (limit 1024), median of %d rounds\n",
                Pictures, Rounds);
    std::printf("%-36s %12s %22s %10s\n", "way", "total ms", "longest GUI stall ms", "ratio");
    std::printf("%-36s %12.1f %22.1f %9.2fx\n", "serial decode-and-scale (baseline)", medians[0], medians[0], 1.0);
    std::printf("%-36s %12.1f %22.1f %9.2fx\n", "gallery worker, GUI thread watched", medians[1],
                stalls[stalls.size() / 2], medians[0] > 0 ? medians[1] / medians[0] : 0.0);
    std::printf("target: no GUI-thread stall over 50 ms\n");
    const QStringList stored = QDir(gallery->mediaFolder()).entryList(QDir::Files);
    std::printf("last round stored %d files\n", int(stored.size()));
    return 0;
}
