#include "largeimageviewer.h"

#include "customqdeclarativeview2.h"
#include "mediagalleryalias.h"
#include "systemutil.h"

#include <QTimer>
#include <QUrl>

LargeImageViewer::LargeImageViewer(QWidget *openedFrom, OpenCollectionInterface *proxy,
                                   const GalleryMediaItemList &entries, int initialIndex)
    : FullScreenQML(openedFrom), m_entries(entries), m_initialIndex(initialIndex), m_proxy(proxy)
{
    QTimer::singleShot(0, this, &LargeImageViewer::loadQML);
}

LargeImageViewer::~LargeImageViewer() = default;

void LargeImageViewer::loadQML()
{
    if (view())
        view()->setSource(QUrl(QStringLiteral("qrc:/qml/ImageViewer.qml")));
}

bool LargeImageViewer::isInRange(int index) const
{
    return index >= 0 && index < itemCount();
}

int LargeImageViewer::itemCount() const
{
    return qMin(int(m_entries.size()), maximumItemCount);
}

int LargeImageViewer::initialIndex() const
{
    return m_initialIndex;
}

QString LargeImageViewer::imageOfItem(int index) const
{
    if (!isInRange(index))
        return QString();
    // A pipe or a device named by an alias would never finish loading: shown empty.
    // Nor is a picture whose declared size is past the bound decoded.
    const QString &target = m_entries.at(index).target;
    if (!MediaGalleryAlias::isRegularFile(target) || !SystemUtil::decodablePictureSize(target).isValid())
        return QStringLiteral("");
    return QUrl::fromLocalFile(target).toString();
}

QSize LargeImageViewer::sizeOfItem(int index) const
{
    if (!isInRange(index))
        return QSize(-1, -1);
    const QString &target = m_entries.at(index).target;
    QSize size = MediaGalleryAlias::isRegularFile(target) ? SystemUtil::decodablePictureSize(target) : QSize(-1, -1);
    if (!size.isValid())
        return QSize(-1, -1);
    const QSize box(width() - 200, height() - 250);
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box, Qt::KeepAspectRatio);
    return size;
}

QString LargeImageViewer::descriptionOfItem(int index) const
{
    return isInRange(index) ? QStringLiteral("") : QString();
}
