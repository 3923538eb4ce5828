#ifndef FIELDEDITORDIALOGSINTERFACE_H
#define FIELDEDITORDIALOGSINTERFACE_H

#include "cotationhistoricentry.h"

#include <QList>
#include <QStringList>

class CommonFieldWidget;
class OpenCollectionInterface;
class MaskLayoutFieldCotationData;
class MediaGalleryInterface;
class QWidget;

// What the field editors open of the record card, which sits above them: the value history
// dialog, the full-screen picture viewer and the media gallery. The card hands it to its
// editors (CardCollectionWidgetInterface::fieldEditorDialogs); without it they tell the user
// the feature opens only on a record card. Implemented by CardFieldDialogs.
class FieldEditorDialogsInterface
{
public:
    virtual ~FieldEditorDialogsInterface() = default;

    // Runs the history dialog modally.
    virtual void showCotationHistory(QWidget *parent, MaskLayoutFieldCotationData *item,
                                     const QList<CotationHistoricEntry> &history) = 0;
    // Shows the viewer (a top-level window deleted when closed) and returns it; null when no
    // viewer could be shown.
    virtual QWidget *showImageViewer(QWidget *parent, OpenCollectionInterface *proxy, const QStringList &files,
                                     int start) = 0;
    // A gallery owned by the field widget, which finds the shown record through it; null when
    // there is none.
    virtual MediaGalleryInterface *createMediaGallery(QWidget *parent, CommonFieldWidget *field) = 0;
};

#endif // FIELDEDITORDIALOGSINTERFACE_H
