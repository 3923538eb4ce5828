#ifndef MEDIAGALLERYWIDGET_H
#define MEDIAGALLERYWIDGET_H

#include "imagegalleryscrollarea.h"
#include "imagegallerysliderwidget.h"
#include "mediagalleryinterface.h"
#include "stylizedbutton.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CardCollectionWidgetInterface;
class CommonFieldWidget;
class GalleryMediaImporter;
class QMenu;

// The pictures (type 1) or files (type 2) attached to the record on the card, kept in a
// folder of that record under the collection's "datas_files". Files are added as copies or
// as aliases; the copies are written by a worker thread, then the strip reloads.
class MediaGalleryWidget : public QWidget, public MediaGalleryInterface
{
    Q_OBJECT
public:
    enum Mode { CopyMode = 0, AliasMode = 1 };

    MediaGalleryWidget(QWidget *parent, CommonFieldWidget *owner);
    ~MediaGalleryWidget() override;

    void setGalleryType(int type);
    int galleryType() const { return m_type; }
    bool isImageGallery() const { return m_type == 1; }
    bool isFilesGallery() const { return m_type == 2; }
    // Empty for type 0, for a record not stored yet, or a table that cannot name a folder.
    QString mediaFolder() const;
    // The media folder when files may be written and deleted there: inside the collection's
    // "datas_files", with no symbolic link on the way. Empty otherwise, with the reason.
    QString writableMediaFolder(QString *error) const;

    // Queues the files (names chosen now); the strip reloads once they are written. Files that
    // cannot be read or written are named in one message.
    void addMedia(const QString &source, int mode);
    void addMediaFiles(const QStringList &sources, int mode);
    void addDroppedUrls(const QList<QUrl> &urls, const QPoint &globalPosition);
    void chooseAndAddMedia(int mode);
    // The removal rule: asks (while the session's answer allows) and deletes the entry's file.
    void removeEntry(const QString &path, QWidget *dialogParent);
    bool removeMedia(const QString &path);

    int currentIndex() const;
    QMenu *addMenu() const { return m_addMenu; }
    CardCollectionWidgetInterface *cardWidget() const;
    ImageGallerySliderWidget *strip() const { return m_strip; }
    ImageGalleryScrollArea *scrollArea() const { return m_scrollArea; }
    StylizedButton *addButton() const { return m_addButton; }
    StylizedButton *fullScreenButton() const { return m_fullScreenButton; }
    GalleryMediaImporter *importer() const { return m_importer; }
    bool isImporting() const;

    static QPixmap aliasBadgePixmap(bool editMode);
    static QPixmap brokenAliasPixmap(const QSize &size);
    // The session's answer to "Do not display anymore" (asked again at the next start).
    static bool askBeforeRemoving();
    static void setAskBeforeRemoving(bool ask);

    // MediaGalleryInterface
    QWidget *galleryWidget() override { return this; }
    void setMode(int mode) override { setGalleryType(mode); }
    // Where the tab field downloads dropped files: empty, so nothing is written, when unsafe.
    QString currentFolder() const override { return writableMediaFolder(nullptr); }
    void reload() override { refresh(); }
    void setReadOnly(bool readOnly) override;
    void addDroppedFiles(const QList<QUrl> &urls, const QPoint &globalPosition) override
    {
        addDroppedUrls(urls, globalPosition);
    }
    int currentMediaIndex() const override { return currentIndex(); }
    void deleteCurrentMedia() override;
    void showImageViewer() override;
    void openFile() override;

public slots:
    void refresh();
    void onAddFiles();
    void onAddAliases();
    void attachedFieldsUpdated() override;

signals:
    // Every queued file was written (or failed); the strip has reloaded.
    void importFinished();

private:
    void onImportFinished();
    bool m_readOnly = true;

    QPointer<ImageGallerySliderWidget> m_strip;
    QPointer<StylizedButton> m_addButton;
    QPointer<StylizedButton> m_fullScreenButton;
    QPointer<ImageGalleryScrollArea> m_scrollArea;
    QPointer<CommonFieldWidget> m_owner;
    QColor m_background = Qt::black;
    int m_type = 0;
    QMenu *m_addMenu = nullptr;
    GalleryMediaImporter *m_importer = nullptr;
};

#endif // MEDIAGALLERYWIDGET_H
