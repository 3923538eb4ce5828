#ifndef GALLERYMEDIAITEM_H
#define GALLERYMEDIAITEM_H

#include <QImage>
#include <QList>
#include <QString>

// One entry of a record's media: the file in the gallery folder, the file it stands for (an
// alias's target, else the file itself) and its thumbnail once loaded.
struct GalleryMediaItem {
    QString path;
    QString target;
    QImage image;

    bool isAlias() const { return path != target; }
};

using GalleryMediaItemList = QList<GalleryMediaItem>;

#endif // GALLERYMEDIAITEM_H
