#ifndef FIELDIMAGEWIDGET_H
#define FIELDIMAGEWIDGET_H

#include "commonfieldwidget.h"

#include "downloadmanager.h"

#include <QPixmap>
#include <QPointer>

// The editor of an image field on the card. The picture lives in the record's folder; the
// widget shows it and, in edit mode, takes a new one from a drop (image, file or web
// address), a chosen file, or removes it; the card's save stores it. A double click shows
// the record's pictures full screen, starting at this field's.
class FieldImageWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit FieldImageWidget(QWidget *parent = nullptr);

    void applyRendererContext() override;
    void setValue(const QVariant &value) override;
    void setEditMode(bool edit) override;
    bool isTextual() const override;
    QVariant displayData(int role) const override;
    QVariant value() const override;

    bool hasImage() const;
    QRect removeButtonRect() const;
    QString imageFilePath() const;
    QPixmap pixmap() const { return m_pixmap; }
    void reloadPixmap();
    void removeImage();
    // A QImage, or the path of a file to read; a file that is no readable image is refused
    // with a message and changes nothing.
    void setImage(const QVariant &source);
    DownloadManager *downloadManager() const { return m_downloadManager; }

    // The folder of the file chosen last, shared by every image field of the program run.
    static QString lastImageFolder();

public slots:
    void onChooseImage();
    void onFileDownloaded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void showViewer();

    QVariant m_currentValue;
    QPixmap m_pixmap;
    QPointer<QWidget> m_viewer;
    QPointer<DownloadManager> m_downloadManager;
};

#endif // FIELDIMAGEWIDGET_H
