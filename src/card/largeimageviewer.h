#ifndef LARGEIMAGEVIEWER_H
#define LARGEIMAGEVIEWER_H

#include "fullscreenqml.h"
#include "gallerymediaitem.h"

#include <QSize>

class OpenCollectionInterface;

// A record's pictures one at a time, large, over the darkened screen ("ImageViewer.qml"),
// with previous and next buttons, a counter, the arrow keys and the wheel.
class LargeImageViewer : public FullScreenQML
{
    Q_OBJECT
public:
    // The QML loads one turn of the event loop later, once the caller has shown the window.
    LargeImageViewer(QWidget *openedFrom, OpenCollectionInterface *proxy, const GalleryMediaItemList &entries,
                     int initialIndex);
    ~LargeImageViewer() override;

    // The QML lists no more pictures than this.
    static constexpr int maximumItemCount = 10000;

    Q_INVOKABLE int itemCount() const;
    Q_INVOKABLE int initialIndex() const;
    Q_INVOKABLE QString imageOfItem(int index) const;
    Q_INVOKABLE QSize sizeOfItem(int index) const;
    Q_INVOKABLE QString descriptionOfItem(int index) const;

    OpenCollectionInterface *guiProxy() const { return m_proxy; }

public slots:
    void loadQML();

private:
    bool isInRange(int index) const;

    GalleryMediaItemList m_entries;
    int m_initialIndex = 0;
    OpenCollectionInterface *m_proxy = nullptr;
};

#endif // LARGEIMAGEVIEWER_H
