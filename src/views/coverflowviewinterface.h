#ifndef COVERFLOWVIEWINTERFACE_H
#define COVERFLOWVIEWINTERFACE_H

class AbstractWKWidget;
class CoverFlowItem;
class ItemsRenderer;
class ThumbnailCache;
struct ViewWidgetContext;

// The record views' cover flow as its slides see it. Implemented by CoverFlowView.
class CoverFlowViewInterface
{
public:
    virtual ~CoverFlowViewInterface() = default;

    virtual AbstractWKWidget *viewWidget() const = 0;
    virtual ViewWidgetContext *viewContext() const = 0;
    virtual ItemsRenderer *itemsRenderer() const = 0;
    virtual ThumbnailCache *thumbnailCache() = 0;
    // Asks the image loader for the slide's picture.
    virtual void cacheItem(CoverFlowItem *item) = 0;
};

#endif // COVERFLOWVIEWINTERFACE_H
