#include "cardfielddialogs.h"

#include "cotationhistoricdialog.h"
#include "largeimageviewer.h"
#include "mediagallerywidget.h"

void CardFieldDialogs::showCotationHistory(QWidget *parent, MaskLayoutFieldCotationData *item,
                                           const QList<CotationHistoricEntry> &history)
{
    CotationHistoricDialog dialog(parent, item, history);
    dialog.exec();
}

QWidget *CardFieldDialogs::showImageViewer(QWidget *parent, OpenCollectionInterface *proxy, const QStringList &files,
                                           int start)
{
    GalleryMediaItemList entries;
    for (const QString &file : files)
        entries.append(GalleryMediaItem{file, file, QImage()});
    auto *viewer = new LargeImageViewer(parent, proxy, entries, start);
    viewer->show();
    return viewer;
}

MediaGalleryInterface *CardFieldDialogs::createMediaGallery(QWidget *parent, CommonFieldWidget *field)
{
    return new MediaGalleryWidget(parent, field);
}
