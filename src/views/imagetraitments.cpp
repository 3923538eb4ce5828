/*
 * Turns the file names of a request into one finished picture. loadRequestImage first puts the
 * default thumbnail in place of each name that may not be read, then bakes a single cover into a
 * card, hands it over plain, or lets groupImage lay several covers on a canvas. The pictures are
 * read through scaledToRect, which opens resources directly and other files by their resolved
 * path. Nothing is kept between calls: what a call needs comes in with its arguments.
 */
#include "imagetraitments.h"

#include "dbfactory.h"
#include "imrequest.h"
#include "itemsrenderer.h"
#include "systemutil.h"
#include "thumbnailoptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool isResource(const QString &fileName)
{
    return fileName.startsWith(QLatin1String(":/"));
}

// The file's real path when it lies inside the folder, else empty.
QString insideFolder(const QString &fileName, const QString &folder)
{
    if (fileName.isEmpty() || folder.isEmpty() || !QFileInfo(fileName).isAbsolute())
        return QString();
    // Both paths are resolved before they are compared, so links and ".." cannot hide where a file
    // lies; a missing file gives an empty path.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString real = QFileInfo(fileName).canonicalFilePath();
    // The added slash keeps out a sibling with the same beginning: for the root /a/pics,
    // /a/pics/x.png matches and /a/pics2/x.png does not.
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return QString();
    return real;
}

QImage readFrom(QImageReader &reader, const QSize &size)
{
    return SystemUtil::readImage(reader, size, true);
}

} // namespace

QString ImageTraitments::collectionFolder(const DBFactory *factory)
{
    const QString database = factory ? factory->databasePath() : QString();
    return database.isEmpty() ? QString() : QFileInfo(database).absolutePath();
}

bool ImageTraitments::isReadablePicture(const QString &fileName, const QString &folder)
{
    if (isResource(fileName))
        return QFileInfo(fileName).isFile();
    const QString real = insideFolder(fileName, folder);
    // A pipe, a device or a socket could block or feed the reader without end.
    return !real.isEmpty() && QFileInfo(real).isFile();
}

QImage ImageTraitments::scaledToRect(const QString &fileName, const QSize &size, const QString &folder)
{
    if (isResource(fileName)) {
        QImageReader reader(fileName);
        return readFrom(reader, size);
    }
    if (!isReadablePicture(fileName, folder))
        return QImage();
    // The path is resolved afresh; if the file has gone since the check, the name is empty and
    // open fails.
    const QByteArray real = QFile::encodeName(insideFolder(fileName, folder));
    // Not blocking, and checked again on the open file: it may have been swapped meanwhile.
    const int fd = ::open(real.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return QImage();
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return QImage();
    }
    QFile file;
    // Once this succeeds the QFile owns the descriptor and closes it when destroyed; after a
    // failure it is closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QImage();
    }
    // The reader only borrows the file, so it is declared later and destroyed first.
    QImageReader reader(&file);
    return readFrom(reader, size);
}

QImage ImageTraitments::scaledOrDefault(const QString &fileName, const QSize &size, const QString &folder)
{
    const QImage image = scaledToRect(fileName, size, folder);
    // The default is a resource, so it needs no folder.
    return image.isNull() ? scaledToRect(defaultThumbnail(), size) : image;
}

void ImageTraitments::loadRequestImage(IMRequest &request)
{
    QStringList files;
    // A replaced name keeps its place, so the number of files, which chooses the layout in
    // groupImage, stays the same.
    for (const QString &name : qAsConst(request.fileNames))
        files << (isReadablePicture(name, request.collectionFolder) ? name : defaultThumbnail());
    const QSize size = request.rect.size();

    ThumbnailOptions options;
    options.grouped = request.viewKey.isGrouped();
    options.viewContext = request.viewKey.context();
    // The loan flags come settled with the request; drawItem uses them as they are and does not
    // ask the model.
    options.lent = request.lent;
    options.late = request.late;

    QImage result;
    if (!request.viewKey.isGrouped()) {
        if (!files.isEmpty()) {
            // Type 0 gets the finished card and type 1 the bare cover; another ungrouped type, or
            // a request without files, ends with a null image.
            if (request.viewKey.viewType() == 0) {
                const QImage cover = scaledOrDefault(files.first(), size, request.collectionFolder);
                result = QImage(cover.size(), QImage::Format_ARGB32_Premultiplied);
                result.fill(Qt::transparent);
                QPainter painter(&result);
                ItemsRenderer::drawItem(&painter, cover.rect(), &cover, nullptr, options);
            } else if (request.viewKey.viewType() == 1) {
                result = scaledOrDefault(files.first(), size, request.collectionFolder);
            }
        }
    } else {
        result = groupImage(files, size, &options, request.collectionFolder);
    }
    request.image = result;
}

void ImageTraitments::drawRotatedImage(QPainter *painter, const QImage &image, const QPoint &center,
                                       const QSize &imageSize, int angle, const ThumbnailOptions *options, double scale)
{
    painter->resetTransform();
    // Centre to the origin, shrink, turn, then to the centre point: applied in that order.
    QTransform turn;
    turn.rotate(angle);
    // For a 200 x 100 image, scale 2 and centre (50, 40), the image point (100, 50) moves to the
    // origin and ends at (50, 40), whatever the angle.
    const QTransform transform = QTransform::fromTranslate((-image.width()) / 2, (-image.height()) / 2) *
                                 QTransform::fromScale(1.0 / scale, 1.0 / scale) * turn *
                                 QTransform::fromTranslate(center.x(), center.y());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setWorldTransform(transform, true);
    const ThumbnailOptions none;
    ItemsRenderer::drawItem(painter, QRect(QPoint(0, 0), imageSize), &image, nullptr, options ? *options : none);
}

QImage ImageTraitments::groupImage(const QStringList &files, const QSize &size, const ThumbnailOptions *options,
                                   const QString &folder)
{
    if (files.isEmpty())
        return QImage();
    const int W = size.width();
    const int H = size.height();
    struct Cover {
        QPoint centre;
        int angle;
    };
    // Covers are read at twice the drawn size because they are painted with scale 2 below: a
    // single file on a 100 x 100 canvas is read into 180 x 180 and drawn within 90 x 90.
    QSize bound;
    QList<Cover> covers;
    switch (files.size()) {
    case 1:
        bound = QSize(2 * qRound(0.9 * W), 2 * qRound(0.9 * H));
        covers = {{{W / 2, H / 2}, -3}};
        break;
    case 2:
        bound = QSize(2 * qRound(0.6 * W), 2 * qRound(0.6 * H));
        covers = {{{W / 2, H / 3}, -5}, {{W / 2, int(H * 0.6666666666666666)}, 5}};
        break;
    // One cover above two: on a 90 x 90 canvas the centres are (45, 30), (30, 60) and (60, 60).
    case 3:
        bound = QSize(qRound(0.55 * 2 * W), qRound(0.55 * 2 * H));
        covers = {{{W / 2, H / 3}, 5}, {{W / 3, H - H / 3}, 5}, {{W - W / 3, H - H / 3}, -7}};
        break;
    // Four files or more: the first four are shown and the rest are ignored.
    default:
        bound = QSize(qRound(0.55 * 2 * W), qRound(0.55 * 2 * H));
        covers = {{{int(0.3 * W), int(0.3 * H)}, 5},
                  {{int(0.7 * W), int(0.3 * H)}, -5},
                  {{int(0.3 * W), int(0.7 * H)}, -4},
                  {{int(0.7 * W), int(0.7 * H)}, -6}};
        break;
    }
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setPen(Qt::white);
    // The layout has no more entries than there are files, so files.at(i) stays in range. Later
    // covers lie over earlier ones.
    for (int i = 0; i < covers.size(); ++i) {
        const QImage cover = scaledOrDefault(files.at(i), bound, folder);
        drawRotatedImage(&painter, cover, covers.at(i).centre, cover.size(), covers.at(i).angle, options, 2.0);
    }
    return canvas;
}
