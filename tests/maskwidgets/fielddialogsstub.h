#ifndef FIELDDIALOGSSTUB_H
#define FIELDDIALOGSSTUB_H

#include "fieldeditordialogsinterface.h"

#include <functional>

// The card's dialogs as the editors' tests stand them in: each call goes to the function the
// test set, and does nothing without one.
class FieldDialogsStub : public FieldEditorDialogsInterface
{
public:
    std::function<void(const QList<CotationHistoricEntry> &history)> history;
    std::function<QWidget *(const QStringList &files, int start)> viewer;
    std::function<MediaGalleryInterface *(QWidget *parent)> gallery;

    void showCotationHistory(QWidget *, MaskLayoutFieldCotationData *,
                             const QList<CotationHistoricEntry> &entries) override
    {
        if (history)
            history(entries);
    }
    QWidget *showImageViewer(QWidget *, OpenCollectionInterface *, const QStringList &files, int start) override
    {
        return viewer ? viewer(files, start) : nullptr;
    }
    MediaGalleryInterface *createMediaGallery(QWidget *parent, CommonFieldWidget *) override
    {
        return gallery ? gallery(parent) : nullptr;
    }
};

#endif // FIELDDIALOGSSTUB_H
