#include "fieldimagewidget.h"

#include "cardcollectionwidgetinterface.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "dialogseam.h"
#include "downloadmanager.h"
#include "fieldeditordialogsinterface.h"
#include "filesystemutil.h"
#include "masklayoutfieldimagedata.h"
#include "mediagalleryalias.h"
#include "opencollectioninterface.h"
#include "systemutil.h"

#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>

namespace
{

QString &lastFolder()
{
    static QString folder;
    return folder;
}

bool isImageDrop(const QMimeData *data)
{
    return data && (data->hasUrls() || data->hasImage());
}

} // namespace

FieldImageWidget::FieldImageWidget(QWidget *parent) : CommonFieldWidget(parent)
{
    setAcceptDrops(true);
}

QString FieldImageWidget::lastImageFolder()
{
    return lastFolder();
}

void FieldImageWidget::applyRendererContext()
{
    reloadPixmap();
}

void FieldImageWidget::reloadPixmap()
{
    const QString path = imageFilePath();
    m_pixmap = path.isEmpty() ? QPixmap() : QPixmap::fromImage(SystemUtil::readImage(path));
    update();
}

void FieldImageWidget::setValue(const QVariant &value)
{
    m_currentValue = value.toString();
    update();
    setToolTip(displayData(Qt::ToolTipRole).toString());
}

void FieldImageWidget::setEditMode(bool edit)
{
    CommonFieldWidget::setEditMode(edit);
    setCursor(edit ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

bool FieldImageWidget::isTextual() const
{
    return false;
}

QVariant FieldImageWidget::displayData(int role) const
{
    if (role == Qt::ToolTipRole)
        return imageFilePath();
    return CommonFieldWidget::displayData(role);
}

QVariant FieldImageWidget::value() const
{
    return m_currentValue;
}

bool FieldImageWidget::hasImage() const
{
    if (m_currentValue.type() == QVariant::Image)
        return true;
    const QString text = m_currentValue.toString();
    return !text.isEmpty() && text != QLatin1String("0");
}

QRect FieldImageWidget::removeButtonRect() const
{
    if (!isEditMode() || !hasImage())
        return QRect();
    return QRect(innerRect().topLeft() + QPoint(5, 5), QSize(17, 17));
}

QString FieldImageWidget::imageFilePath() const
{
    CardCollectionWidgetInterface *shown = card();
    if (!shown || !guiProxy() || !guiProxy()->dbFactory())
        return QString();
    const DBRecordSnapshot &record = shown->currentSnapshot();
    return guiProxy()->dbFactory()->recordImagePath(record.tableName(), record.id(), fieldCode());
}

void FieldImageWidget::setImage(const QVariant &source)
{
    auto *item = qobject_cast<MaskLayoutFieldImageData *>(itemData());
    const int maximum = item ? item->imageSizeMax() : 200;
    QImage image;
    if (source.type() == QVariant::Image) {
        image = source.value<QImage>();
    } else {
        // A path kept as the value would cost the record its picture: only an image is taken.
        const QString path = source.toString();
        image = SystemUtil::readImage(path, maximum > 0 ? QSize(maximum, maximum) : QSize());
        if (image.isNull()) {
            DialogSeam::warning(this, QString(), tr("The file %1 is not a readable image.").arg(path));
            return;
        }
    }
    if (image.isNull())
        return;
    m_currentValue = image;
    emit modified();
    if (maximum >= 0 && (image.width() > maximum || image.height() > maximum))
        image = image.scaled(maximum, maximum, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_currentValue = image;
    m_pixmap = QPixmap::fromImage(image);
    update();
}

void FieldImageWidget::onChooseImage()
{
    // A folder that is not there would open the dialog on its parent with the folder's name
    // typed in as the file's.
    QString folder = lastFolder();
    if (!QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString file = DialogSeam::getOpenFileName(this, tr("Open File"), folder, FileSystemUtil::imageFileFilter());
    // The window system may hand the focus to the main window when the dialog closes: the
    // card keeps it, so that its keys (Save) still reach it.
    if (QWidget *top = window(); top != this && top->isVisible()) {
        top->raise();
        top->activateWindow();
    }
    if (file.isEmpty())
        return;
    lastFolder() = QFileInfo(file).absolutePath();
    setImage(file);
}

void FieldImageWidget::removeImage()
{
    if (DialogSeam::question(this, QString(), tr("Confirm you want to remove image?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::No)
        return;
    setValue(QString(QLatin1String("")));
    emit modified();
    m_pixmap = QPixmap();
    update();
}

void FieldImageWidget::onFileDownloaded()
{
    if (!m_downloadManager)
        return;
    QByteArray bytes = m_downloadManager->buffer().data();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QImage image = SystemUtil::readImage(reader);
    if (!image.isNull())
        setImage(image);
}

void FieldImageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (auto *item = qobject_cast<MaskLayoutFieldImageData *>(itemData()))
        item->paintImage(&painter, innerRect(), m_pixmap, isEditMode(), rendererContext());
    const QRect button = removeButtonRect();
    if (button.isValid())
        painter.drawPixmap(button, QPixmap(QStringLiteral(":/mask/button_remove_media.png")));
}

void FieldImageWidget::mousePressEvent(QMouseEvent *event)
{
    if (isEditMode() && removeButtonRect().contains(event->pos())) {
        removeImage();
        return;
    }
    if (isEditMode() && (event->buttons() & Qt::LeftButton)) {
        onChooseImage();
        return;
    }
    CommonFieldWidget::mousePressEvent(event);
}

void FieldImageWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!hasImage()) {
        if (!isEditMode())
            CommonFieldWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (!isEditMode())
        showViewer();
}

// The record's placed pictures, in their table's order, opened at this field's.
void FieldImageWidget::showViewer()
{
    delete m_viewer.data();
    CardCollectionWidgetInterface *shown = card();
    DBFactory *factory = guiProxy() ? guiProxy()->dbFactory() : nullptr;
    if (!shown || !factory)
        return;
    const DBRecordSnapshot &record = shown->currentSnapshot();
    QStringList files;
    int start = 0;
    const DBTableData *table = factory->tableFactory()->table(record.tableName());
    const QStringList fields = table ? table->imageFieldNames() : QStringList();
    for (const QString &field : fields) {
        const QString path = factory->recordImagePath(record.tableName(), record.id(), field);
        QString tested = path;
        MediaGalleryAlias alias;
        if (alias.load(path))
            tested = alias.target();
        if (QImageReader::imageFormat(tested).isEmpty())
            continue;
        if (field.compare(fieldCode(), Qt::CaseInsensitive) == 0)
            start = files.size();
        files.append(path);
    }
    if (FieldEditorDialogsInterface *dialogs = fieldEditorDialogs())
        m_viewer = dialogs->showImageViewer(nullptr, guiProxy(), files, start);
    else
        tellNotAvailable(tr("The full-screen viewer"));
}

void FieldImageWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (isImageDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FieldImageWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (isImageDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FieldImageWidget::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!isImageDrop(data))
        return;
    if (!isEditMode())
        onEditModeRequired();
    if (!isEditMode())
        return;
    if (!m_downloadManager) {
        m_downloadManager = new DownloadManager(this);
        auto *item = qobject_cast<MaskLayoutFieldImageData *>(itemData());
        m_downloadManager->setMaximumImageSize(item ? item->imageSizeMax() : -1);
        connect(m_downloadManager, &DownloadManager::fileDownloaded, this, &FieldImageWidget::onFileDownloaded);
        m_downloadManager->show();
    }
    m_downloadManager->append(data);
    event->acceptProposedAction();
}
