#ifndef CARDFIELDDIALOGS_H
#define CARDFIELDDIALOGS_H

#include "fieldeditordialogsinterface.h"

// The card's dialogs for its field editors: the value history dialog, the full-screen viewer
// and the media gallery.
class CardFieldDialogs : public FieldEditorDialogsInterface
{
public:
    void showCotationHistory(QWidget *parent, MaskLayoutFieldCotationData *item,
                             const QList<CotationHistoricEntry> &history) override;
    QWidget *showImageViewer(QWidget *parent, OpenCollectionInterface *proxy, const QStringList &files, int start) override;
    MediaGalleryInterface *createMediaGallery(QWidget *parent, CommonFieldWidget *field) override;
};

#endif // CARDFIELDDIALOGS_H
