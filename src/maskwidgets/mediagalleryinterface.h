#ifndef MEDIAGALLERYINTERFACE_H
#define MEDIAGALLERYINTERFACE_H

#include <QList>
#include <QPoint>
#include <QString>
#include <QUrl>

class QWidget;

// The media gallery of a record (its pictures, mode 1, or its files, mode 2) as a tab of the
// tab field shows it. Implemented by MediaGalleryWidget.
class MediaGalleryInterface
{
public:
    virtual ~MediaGalleryInterface() = default;

    // The gallery's own widget, a child of the tab field.
    virtual QWidget *galleryWidget() = 0;
    virtual void setMode(int mode) = 0;
    // The record's gallery folder in mode 1, its files folder in mode 2.
    virtual QString currentFolder() const = 0;
    virtual void reload() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    // Asks at the position how to add the files (copies or aliases), then adds them.
    virtual void addDroppedFiles(const QList<QUrl> &urls, const QPoint &globalPosition) = 0;
    // Files were added to the folder behind its back.
    virtual void attachedFieldsUpdated() = 0;
    // The current element of the picture strip; -1 when none.
    virtual int currentMediaIndex() const = 0;
    virtual void deleteCurrentMedia() = 0;
    virtual void showImageViewer() = 0;
    virtual void openFile() = 0;
};

#endif // MEDIAGALLERYINTERFACE_H
