#ifndef IMAGEGALLERYSCROLLAREA_H
#define IMAGEGALLERYSCROLLAREA_H

#include "imagegallerysliderwidget.h"

#include <QPointer>
#include <QScrollArea>

class MediaGalleryWidget;

// Holds the gallery strip: the tile size follows the area's height, and the wheel moves the
// row one tile at a time.
class ImageGalleryScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ImageGalleryScrollArea(MediaGalleryWidget *gallery);

    void setStrip(ImageGallerySliderWidget *strip);
    ImageGallerySliderWidget *strip() const { return m_strip; }
    void updateThumbnailSize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QPointer<ImageGallerySliderWidget> m_strip;
    int m_lastHeight = -1;
    QPointer<MediaGalleryWidget> m_gallery;
    // Partial notches of high-resolution wheels and touch pads, summed until a whole one.
    int m_wheelRemainder = 0;
};

#endif // IMAGEGALLERYSCROLLAREA_H
