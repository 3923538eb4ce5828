/*
 * Lists the files of a gallery folder as one row of square tiles and handles pointing at,
 * removing, viewing and opening them. reloadMedia builds the sorted entries and an index from
 * target path to position, then hands the targets to the loader, whose pictures come back through
 * onImageLoaded to be stored and painted. The tile size comes from the surrounding scroll area;
 * until it is positive no tile is drawn or hit. The mouse handlers set the current index that
 * painting, viewing and opening use.
 */
#include "imagegallerysliderwidget.h"

#include "commonfieldwidget.h"
#include "dialogseam.h"
#include "imagegalleryscrollarea.h"
#include "largeimageviewer.h"
#include "mediagalleryalias.h"
#include "mediagallerywidget.h"
#include "threadedgalleryimageloader.h"

#include <QCollator>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QUrl>

#include <algorithm>

namespace
{

// Asks the image reader for a format, which it finds without decoding the whole picture; an empty
// format means no image plugin can read the file.
bool isReadablePicture(const QString &path)
{
    if (!MediaGalleryAlias::isRegularFile(path))
        return false;
    QImageReader reader(path);
    return !reader.format().isEmpty();
}

// Files the desktop would run rather than show.
bool mayRun(const QString &path)
{
    // The tests run in turn and the first match decides: execute permission, suffix in lower case
    // (so "SETUP.EXE" matches "exe"), MIME type including its parent types, and finally a "#!" at
    // the start of the content. A file that cannot be opened for the last test counts as not
    // matching.
    const QFileInfo info(path);
    if (info.isExecutable())
        return true;
    static const QStringList suffixes{"desktop", "sh",  "bash",     "csh", "zsh", "ksh", "py",      "pl",  "rb",
                                      "php",     "js",  "jar",      "bat", "cmd", "com", "exe",     "ps1", "vbs",
                                      "run",     "bin", "appimage", "deb", "rpm", "msi", "command", "lua", "tcl"};
    if (suffixes.contains(info.suffix().toLower()))
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    static const QStringList runnable{"application/x-executable", "application/x-sharedlib",
                                      "application/x-desktop",    "application/x-shellscript",
                                      "application/x-msdownload", "application/x-pie-executable"};
    for (const QString &name : runnable) {
        if (type.inherits(name))
            return true;
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
}

} // namespace

ImageGallerySliderWidget::ImageGallerySliderWidget(MediaGalleryWidget *gallery, CommonFieldWidget *owner)
    : QWidget(gallery), m_owner(owner), m_gallery(gallery)
{
    // Without tracking, move events would arrive only while a button is held, and hovering could
    // not change the current tile.
    setMouseTracking(true);
    m_loader = new ThreadedGalleryImageLoader(this);
    connect(m_loader, &ThreadedGalleryImageLoader::imageLoaded, this, &ImageGallerySliderWidget::onImageLoaded);
}

ImageGallerySliderWidget::~ImageGallerySliderWidget()
{
    // As a child, the loader would otherwise be deleted by the base destructor, after the entries
    // and index that onImageLoaded uses are gone.
    delete m_loader;
    delete m_viewer;
}

bool ImageGallerySliderWidget::isEditMode() const
{
    return m_owner && m_owner->isEditMode();
}

// Rebuilds the list from the folder. The scroll area also calls this when the tile size changes,
// so a first call with no size yet can run a nested reload from within resizeToContents.
void ImageGallerySliderWidget::reloadMedia()
{
    if (!m_gallery)
        return;
    const QString folder = m_gallery->mediaFolder();
    m_entries.clear();
    m_indexByTarget.clear();
    if (!folder.isEmpty()) {
        const QFileInfoList files = QDir(folder).entryInfoList(QStringList{QStringLiteral("*")}, QDir::Files);
        const bool images = m_gallery->isImageGallery();
        for (const QFileInfo &file : files) {
            GalleryMediaItem entry;
            entry.path = file.absoluteFilePath();
            entry.target = entry.path;
            MediaGalleryAlias alias;
            if (alias.load(entry.path) && !alias.target().isEmpty())
                entry.target = alias.target();
            // In an image gallery, files that cannot be read as pictures are hidden from viewing
            // but stay listed in edit mode, where they can be picked for removal.
            if (images && !isEditMode() && !isReadablePicture(entry.target))
                continue;
            m_entries.append(entry);
        }
    }
    QCollator collator;
    std::sort(m_entries.begin(), m_entries.end(), [&collator](const GalleryMediaItem &a, const GalleryMediaItem &b) {
        return collator.compare(a.path, b.path) < 0;
    });
    // The index holds positions, so it can be filled only after sorting.
    for (int i = 0; i < m_entries.size(); ++i)
        m_indexByTarget.insert(m_entries.at(i).target, i);
    resizeToContents();
    // Keeps the current tile within the new list: index 4 with three entries left becomes 2, and
    // -1 becomes 0 once there are entries.
    m_currentIndex = m_entries.isEmpty() ? -1 : qBound(0, m_currentIndex, m_entries.size() - 1);
    // Emitted before the return for an empty list, so that listeners hear of an emptied gallery
    // too.
    emit mediaReloaded();
    if (m_entries.isEmpty()) {
        update();
        return;
    }
    ensureThumbnailSize();
    if (m_thumbnailSize > 0)
        m_loader->loadImages(m_indexByTarget.keys(), QSize(m_thumbnailSize, m_thumbnailSize));
}

// Asks the scroll area for a size while none is set. Although const, this can lead to a full
// reload, because updateThumbnailSize sets the size and calls reloadMedia.
void ImageGallerySliderWidget::ensureThumbnailSize() const
{
    if (m_thumbnailSize >= 0)
        return;
    // QScrollArea puts its widget inside a viewport, so the area is the grandparent; under other
    // parents the cast gives null and the size stays unset.
    if (auto *area = qobject_cast<ImageGalleryScrollArea *>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
        area->updateThumbnailSize();
}

int ImageGallerySliderWidget::itemIndexAt(const QPoint &point) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (itemRect(i).contains(point))
            return i;
    }
    return -1;
}

// With a tile size of 100 and a spacing of 8 the pitch is 108, so tile 1 spans x 108 to 207. The
// gap at 100 to 107 belongs to no tile, and itemIndexAt returns -1 there.
QRect ImageGallerySliderWidget::itemRect(int index) const
{
    if (index < 0 || index >= m_entries.size() || m_thumbnailSize <= 0)
        return QRect();
    return QRect(index * pitch(), 0, m_thumbnailSize, m_thumbnailSize);
}

QRect ImageGallerySliderWidget::removeButtonRect(int index) const
{
    const QRect item = itemRect(index);
    return item.isNull() ? QRect() : QRect(item.topLeft(), QSize(17, 17));
}

QSize ImageGallerySliderWidget::contentSize() const
{
    ensureThumbnailSize();
    const QWidget *area = parentWidget();
    const QSize outer = area ? area->size() : size();
    // An empty strip is one pixel smaller than its parent each way, so the message fits without
    // scrolling.
    if (m_entries.isEmpty())
        return QSize(outer.width() - 1, outer.height() - 1);
    // Three tiles of pitch 108 need 324 pixels; in a parent 500 wide the strip still takes 500.
    return QSize(qMax(pitch() * int(m_entries.size()), outer.width()),
                 qMax(m_thumbnailSize, outer.height() - m_bottomReserve));
}

QSize ImageGallerySliderWidget::sizeHint() const
{
    return contentSize();
}

void ImageGallerySliderWidget::resizeToContents()
{
    resize(contentSize());
}

void ImageGallerySliderWidget::setCurrent(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_currentIndex = index;
}

void ImageGallerySliderWidget::deleteMedia(int index)
{
    if (!m_gallery || index < 0 || index >= m_entries.size())
        return;
    // Passes the entry's own path, which for an alias is the alias file and not its target.
    m_gallery->removeEntry(m_entries.at(index).path, this);
}

void ImageGallerySliderWidget::deleteCurrentMedia()
{
    deleteMedia(m_currentIndex);
    // The removal may have shortened the list, so the index is brought back into range.
    m_currentIndex = m_entries.isEmpty() ? -1 : qBound(0, m_currentIndex, m_entries.size() - 1);
}

void ImageGallerySliderWidget::onImageLoaded(const QString &path, const QImage &image)
{
    // Pictures arrive asynchronously and are matched by target path; one whose target is no longer
    // listed after a reload is dropped.
    const auto found = m_indexByTarget.constFind(path);
    if (found == m_indexByTarget.constEnd() || found.value() >= m_entries.size())
        return;
    m_entries[found.value()].image = image;
    update();
}

void ImageGallerySliderWidget::showImageViewer()
{
    if (m_entries.isEmpty() || m_currentIndex < 0)
        return;
    // One viewer exists at a time. The QPointer is null if the viewer is already gone, and
    // deleting null does nothing.
    delete m_viewer;
    auto *viewer = new LargeImageViewer(this, m_owner ? m_owner->guiProxy() : nullptr, m_entries, m_currentIndex);
    m_viewer = viewer;
    viewer->show();
}

void ImageGallerySliderWidget::openFile()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_entries.size())
        return;
    // A copy, because a reload while the question below is open would rebuild m_entries and leave
    // a reference dangling.
    const GalleryMediaItem entry = m_entries.at(m_currentIndex);
    if (!QFileInfo::exists(entry.target)) {
        DialogSeam::information(window(), QString(), tr("The file '%1' does no longer exists.").arg(entry.target));
        return;
    }
    if (!confirmOpening(entry))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(entry.target));
}

bool ImageGallerySliderWidget::confirmOpening(const GalleryMediaItem &entry)
{
    QString reason;
    if (mayRun(entry.target)) {
        reason = tr("The file '%1' may be a program or a script: opening it may run it.").arg(entry.target);
    } else if (entry.isAlias()) {
        MediaGalleryAlias alias;
        if (alias.load(entry.path) && !alias.hash().isEmpty()) {
            // Setting the same target on a fresh alias gives a hash to compare with the stored
            // one. An alias without a stored hash raises no question here.
            MediaGalleryAlias now;
            now.setTarget(entry.target);
            if (now.hash() != alias.hash())
                reason = tr("The file '%1' has changed since its alias was made.").arg(entry.target);
        }
    }
    if (reason.isEmpty())
        return true;
    return DialogSeam::question(window(), tr("Open File"), reason + QLatin1Char('\n') + tr("Open it anyway ?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void ImageGallerySliderWidget::mousePressEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a double click as a double-click event, so this flag still
    // tells that handler what the first press did.
    m_pressRemoved = false;
    const int index = itemIndexAt(event->pos());
    if (index >= 0) {
        // Must come before the removal, which works on m_currentIndex.
        setCurrent(index);
        if (isEditMode() && removeButtonRect(index).contains(event->pos())) {
            m_pressRemoved = true;
            deleteMedia(m_currentIndex);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void ImageGallerySliderWidget::mouseMoveEvent(QMouseEvent *event)
{
    const int index = itemIndexAt(event->pos());
    // Between tiles the last current one stays current.
    if (index < 0)
        return;
    setCurrent(index);
    const GalleryMediaItem &entry = m_entries.at(index);
    QString tip = entry.path;
    if (entry.isAlias())
        tip += QLatin1Char('\n') + entry.target;
    QToolTip::showText(event->globalPos(), tip, this);
    update();
}

void ImageGallerySliderWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = itemIndexAt(event->pos());
    if (index < 0) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    setCurrent(index);
    if (isEditMode() && removeButtonRect(index).contains(event->pos())) {
        // The press of this click sequence has removed the entry already.
        if (!m_pressRemoved)
            deleteMedia(m_currentIndex);
        reloadMedia();
        return;
    }
    if (m_gallery && m_gallery->isImageGallery())
        showImageViewer();
    else if (m_gallery && m_gallery->isFilesGallery())
        openFile();
}

void ImageGallerySliderWidget::paintEvent(QPaintEvent *)
{
    ensureThumbnailSize();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_entries.isEmpty()) {
        QString text;
        if (m_gallery && m_gallery->isImageGallery())
            text = tr("No images in gallery");
        else if (m_gallery && m_gallery->isFilesGallery())
            text = tr("No files in gallery");
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, text);
        return;
    }
    if (m_thumbnailSize <= 0)
        return;
    const bool edit = isEditMode();
    const bool files = m_gallery && m_gallery->isFilesGallery();
    const QPointF centre = QRectF(rect()).center();
    // 8 / 4 + 1 = 3, half of the 6 pixels by which other tiles are smaller than the current one.
    // At size 100, tile 1 starts at 111, or at 108 when current, which is where itemRect puts it.
    qreal x = m_spacing / 4 + 1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const GalleryMediaItem &entry = m_entries.at(i);
        const bool current = i == m_currentIndex;
        const int side = current ? m_thumbnailSize : m_thumbnailSize - 6;
        QImage picture = entry.image;
        bool broken = false;
        if (picture.isNull()) {
            // The file icon is for files that are not pictures; a readable picture without an
            // image may still be waiting for its thumbnail.
            if (files && !isReadablePicture(entry.target)) {
                const QIcon icon = QFileIconProvider().icon(QFileInfo(entry.target));
                picture = icon.pixmap(m_thumbnailSize, m_thumbnailSize).toImage();
            }
            if (picture.isNull() && entry.isAlias()) {
                picture = MediaGalleryWidget::brokenAliasPixmap(QSize(m_thumbnailSize, m_thumbnailSize)).toImage();
                broken = true;
            }
        }
        const qreal left = current ? x - (m_spacing / 4 + 1) : x;
        const QRectF tile(left, centre.y() - (side - 1) / 2.0, side - 1, side - 1);
        QColor fill(edit ? "#666666" : "#242424");
        if (current)
            fill = fill.lighter(200);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(tile, 5, 5);
        if (!picture.isNull()) {
            QSizeF size = picture.size();
            // Fits the picture inside a 4 pixel margin: a current tile of size 100 is 99 wide,
            // leaving 91, so a 200 by 100 picture becomes 91 by 45.5. The broken-alias picture was
            // requested at tile size and keeps its own.
            if (!broken)
                size.scale(tile.adjusted(4, 4, -4, -4).size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(), size);
            target.moveCenter(tile.center());
            painter.drawImage(target, picture);
        }
        if (entry.isAlias()) {
            const QPixmap badge = MediaGalleryWidget::aliasBadgePixmap(edit);
            painter.drawPixmap(QPointF(tile.right() - badge.width(), tile.bottom() - badge.height()), badge);
        }
        // Drawn last, over the picture, in the same rectangle that the mouse handlers test.
        if (edit && current)
            painter.drawPixmap(removeButtonRect(i), QPixmap(QStringLiteral(":/mask/button_remove_media.png")));
        x += pitch();
    }
}
