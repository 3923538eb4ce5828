#ifndef IMAGEGALLERYSLIDERWIDGET_H
#define IMAGEGALLERYSLIDERWIDGET_H

#include "gallerymediaitem.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class CommonFieldWidget;
class MediaGalleryWidget;
class ThreadedGalleryImageLoader;

// The row of square tiles of a media gallery: thumbnails of pictures, icons of other files,
// a badge on aliases. Pointing at a tile makes it current; in edit mode the current tile
// carries a remove button.
class ImageGallerySliderWidget : public QWidget
{
    Q_OBJECT
public:
    ImageGallerySliderWidget(MediaGalleryWidget *gallery, CommonFieldWidget *owner);
    ~ImageGallerySliderWidget() override;

    void reloadMedia();
    // -1 while the strip is empty.
    int currentIndex() const { return m_currentIndex; }
    int count() const { return m_entries.size(); }
    const GalleryMediaItemList &entries() const { return m_entries; }
    int thumbnailSize() const { return m_thumbnailSize; }
    void setThumbnailSize(int size) { m_thumbnailSize = size; }
    int bottomReserve() const { return m_bottomReserve; }
    int pitch() const { return m_thumbnailSize + m_spacing; }
    bool isEditMode() const;

    int itemIndexAt(const QPoint &point) const;
    QRect itemRect(int index) const;
    QRect removeButtonRect(int index) const;
    QSize contentSize() const;
    QSize sizeHint() const override;
    void resizeToContents();
    void deleteMedia(int index);
    QWidget *viewer() const { return m_viewer; }
    ThreadedGalleryImageLoader *loader() const { return m_loader; }

public slots:
    void deleteCurrentMedia();
    void onImageLoaded(const QString &path, const QImage &image);
    void showImageViewer();
    void openFile();

signals:
    // After each reload, once the entries are listed (the thumbnails follow).
    void mediaReloaded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ensureThumbnailSize() const;
    void setCurrent(int index);
    // Whether the desktop may open the file without asking (not a program, a script, a
    // launcher, nor an alias whose target changed since it was made); asks otherwise.
    bool confirmOpening(const GalleryMediaItem &entry);

    int m_thumbnailSize = -1;
    const int m_bottomReserve = 17;
    const int m_spacing = 8;
    QPointer<CommonFieldWidget> m_owner;
    GalleryMediaItemList m_entries;
    QHash<QString, int> m_indexByTarget;
    ThreadedGalleryImageLoader *m_loader = nullptr;
    int m_currentIndex = -1;
    QPointer<QWidget> m_viewer;
    QPointer<MediaGalleryWidget> m_gallery;
    // The press of a double click already removed the entry under it.
    bool m_pressRemoved = false;
};

#endif // IMAGEGALLERYSLIDERWIDGET_H
