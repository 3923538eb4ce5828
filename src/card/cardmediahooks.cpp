// Fills the field editors' hooks when the library loads: the value history dialog, the
// full-screen viewer and the media gallery.
#include "cotationhistoricdialog.h"
#include "fieldeditorhooks.h"
#include "largeimageviewer.h"
#include "mediagallerywidget.h"

namespace
{

void showHistory(QWidget *parent, MaskLayoutFieldCotationData *item, const QList<CotationHistoricEntry> &history)
{
    CotationHistoricDialog dialog(parent, item, history);
    dialog.exec();
}

QWidget *showViewer(QWidget *parent, OpenCollectionInterface *proxy, const QStringList &files, int start)
{
    GalleryMediaItemList entries;
    for (const QString &file : files)
        entries.append(GalleryMediaItem{file, file, QImage()});
    auto *viewer = new LargeImageViewer(parent, proxy, entries, start);
    viewer->show();
    return viewer;
}

MediaGalleryInterface *createGallery(QWidget *parent, CommonFieldWidget *field)
{
    return new MediaGalleryWidget(parent, field);
}

const bool registered = [] {
    FieldEditorHooks::setCotationHistory(showHistory);
    FieldEditorHooks::setImageViewer(showViewer);
    FieldEditorHooks::setMediaGallery(createGallery);
    return true;
}();

} // namespace
