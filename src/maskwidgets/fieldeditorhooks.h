#ifndef FIELDEDITORHOOKS_H
#define FIELDEDITORHOOKS_H

#include "cotationhistoricentry.h"

#include <QList>
#include <QStringList>
#include <functional>

class CommonFieldWidget;
class OpenCollectionInterface;
class MaskLayoutFieldCotationData;
class MediaGalleryInterface;
class QWidget;

// What the field editors open of the record card's subsystem, which sits above them: the
// value history dialog, the full-screen picture viewer and the media gallery. That subsystem
// sets the hooks when it loads; until then the editors tell the user it is not available yet.
class FieldEditorHooks
{
public:
    // Runs the history dialog modally.
    using CotationHistory = std::function<void(QWidget *parent, MaskLayoutFieldCotationData *item,
                                               const QList<CotationHistoricEntry> &history)>;
    // Shows the viewer (a top-level window deleted when closed) and returns it.
    using ImageViewer =
        std::function<QWidget *(QWidget *parent, OpenCollectionInterface *proxy, const QStringList &files, int start)>;
    // A gallery owned by the field widget, which finds the shown record through it.
    using MediaGallery = std::function<MediaGalleryInterface *(QWidget *parent, CommonFieldWidget *field)>;

    FieldEditorHooks() = delete;

    static void setCotationHistory(const CotationHistory &hook);
    static void setImageViewer(const ImageViewer &hook);
    static void setMediaGallery(const MediaGallery &hook);

    static void showCotationHistory(QWidget *parent, MaskLayoutFieldCotationData *item,
                                    const QList<CotationHistoricEntry> &history);
    // Null when no viewer could be shown.
    static QWidget *showImageViewer(QWidget *parent, OpenCollectionInterface *proxy, const QStringList &files,
                                    int start);
    // Null while the gallery is not available.
    static MediaGalleryInterface *createMediaGallery(QWidget *parent, CommonFieldWidget *field);
    static bool hasMediaGallery();

    // "... is not available yet." through the dialog seam.
    static void tellNotAvailable(QWidget *parent, const QString &what);
};

#endif // FIELDEDITORHOOKS_H
