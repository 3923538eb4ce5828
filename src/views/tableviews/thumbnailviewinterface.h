#ifndef THUMBNAILVIEWINTERFACE_H
#define THUMBNAILVIEWINTERFACE_H

#include <QRectF>
#include <QSize>

class AbstractWKWidget;

// The thumbnail grid's view as its scene and tiles see it. Implemented by GraphicsView.
class ThumbnailViewInterface
{
public:
    virtual ~ThumbnailViewInterface() = default;

    virtual AbstractWKWidget *viewWidget() const = 0;
    // The visible part of the scene with a margin of pictures loaded ahead.
    virtual QRectF preloadSceneRect() const = 0;
    virtual QSize gridForCount(int lastIndex) const = 0;
    virtual bool updateGrid(int lastIndex = -1) = 0;
};

#endif // THUMBNAILVIEWINTERFACE_H
