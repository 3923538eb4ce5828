#include "imagepickerdialog.h"

#include "dbfactory.h"
#include "dialogseam.h"
#include "filesystemutil.h"
#include "opencollectioninterface.h"
#include "systemutil.h"
#include "uiimageimporter.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QPainter>

namespace
{
const QString libraryPrefix = QStringLiteral(":tarvisk/");
// The largest the preview label grows: pictures are decoded no larger.
const QSize previewBound(200, 200);
} // namespace

ImagePickerDialog::ImagePickerDialog(QWidget *parent, OpenCollectionInterface *proxy, QString *reference, int kind)
    : QDialog(parent), m_proxy(proxy), m_reference(reference), m_kind(kind)
{
    m_ui.setupUi(this);
    m_ui.listWidget->setIconSize(QSize(80, 80));
    // Cells of one size, whatever the size of each picture.
    m_ui.listWidget->setGridSize(QSize(92, 92));
    connect(m_ui.listWidget, &QListWidget::itemDoubleClicked, this, &ImagePickerDialog::onItemDoubleClicked);
    connect(m_ui.bt_choose_image, &QAbstractButton::clicked, this, &ImagePickerDialog::onChooseImageOnFileSystem);
    m_ui.label_preview->installEventFilter(this);
    updatePreview();

    const QString current = m_reference ? *m_reference : QString();
    QString preselected;
    for (const QString &folder : categories()) {
        if (preselected.isEmpty() && current.startsWith(libraryPrefix + folder + QLatin1Char('/')))
            preselected = folder;
        m_ui.cb_images_category->addItem(categoryLabel(folder), folder);
    }
    if (preselected.isEmpty())
        preselected = QStringLiteral("generic");
    m_ui.cb_images_category->setCurrentIndex(
        m_ui.cb_images_category->findData(preselected, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    connect(m_ui.cb_images_category, QOverload<int>::of(&QComboBox::activated), this,
            &ImagePickerDialog::onChangeImageCategory);
    loadCategory(preselected);
}

ImagePickerDialog::~ImagePickerDialog() = default;

QPixmap ImagePickerDialog::noImagePixmap()
{
    QPixmap pixmap(50, 50);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 49, 49);
    painter.setPen(Qt::red);
    painter.drawLine(0, 49, 49, 0);
    return pixmap;
}

QString ImagePickerDialog::kindFolder(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("panel_items/");
    case 1:
        return QStringLiteral("bg_mask/");
    case 2:
        return QStringLiteral("panel_picture/");
    default:
        return QString();
    }
}

QString ImagePickerDialog::categoryLabel(const QString &folder)
{
    if (folder == QLatin1String("generic"))
        return tr("Generic images library");
    const QByteArray title = "template_title#" + folder.toUtf8();
    const QString translatedTitle = QCoreApplication::translate("TarviskTemplate", title.constData());
    if (translatedTitle != QString::fromUtf8(title))
        return translatedTitle;
    const QByteArray thematic = "thematic_" + folder.toUtf8();
    const QString translatedThematic = QCoreApplication::translate("ThematicsFactory", thematic.constData());
    if (translatedThematic != QString::fromUtf8(thematic))
        return translatedThematic;
    return folder;
}

QString ImagePickerDialog::libraryFolder() const
{
    return m_proxy ? m_proxy->imagesLibraryPath() : QString();
}

QStringList ImagePickerDialog::categories() const
{
    const QString library = libraryFolder();
    if (library.isEmpty())
        return QStringList();
    QStringList folders;
    // The folders' names become parts of references: only plain names are taken.
    const QStringList listed =
        QDir(library).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : listed)
        if (FileSystemUtil::isPathComponent(name))
            folders << name;
    return folders;
}

QStringList ImagePickerDialog::libraryImages(const QString &category, int kind) const
{
    const QString library = libraryFolder();
    if (library.isEmpty() || !FileSystemUtil::isPathComponent(category))
        return QStringList();
    const QString relative = category + QLatin1Char('/') + kindFolder(kind);
    QStringList references;
    const QStringList files = QDir(library + relative).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files)
        if (FileSystemUtil::isPathComponent(name))
            references << libraryPrefix + relative + name;
    return references;
}

void ImagePickerDialog::loadCategory(const QString &category)
{
    m_ui.listWidget->clear();
    const QString current = m_reference ? *m_reference : QString();
    const QString library = libraryFolder();
    for (const QString &reference : libraryImages(category, m_kind)) {
        auto *item = new QListWidgetItem(m_ui.listWidget);
        const QString path = library + reference.mid(libraryPrefix.size());
        item->setIcon(QIcon(QPixmap::fromImage(SystemUtil::readImage(path, m_ui.listWidget->iconSize()))));
        item->setData(Qt::UserRole, reference);
        item->setToolTip(QFileInfo(path).fileName());
        if (reference == current)
            m_ui.listWidget->setCurrentItem(item);
    }
}

void ImagePickerDialog::onChangeImageCategory(int index)
{
    loadCategory(m_ui.cb_images_category->itemData(index).toString());
}

void ImagePickerDialog::updatePreview()
{
    QPixmap picture;
    if (m_proxy && m_reference && !m_reference->isEmpty()) {
        const QString path = m_proxy->resolveImagePath(*m_reference);
        if (!path.isEmpty())
            picture = QPixmap::fromImage(SystemUtil::readImage(path, previewBound));
    }
    m_preview = picture.isNull() ? noImagePixmap() : picture;
    showPreview();
}

void ImagePickerDialog::showPreview()
{
    const QSize room = m_ui.label_preview->contentsRect().size();
    QPixmap shown = m_preview;
    if (!room.isEmpty() && (shown.width() > room.width() || shown.height() > room.height()))
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_ui.label_preview->setPixmap(shown);
}

bool ImagePickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui.label_preview && event->type() == QEvent::Resize)
        showPreview();
    return QDialog::eventFilter(watched, event);
}

void ImagePickerDialog::onItemDoubleClicked(QListWidgetItem *item)
{
    if (item)
        m_ui.listWidget->setCurrentItem(item);
    accept();
}

void ImagePickerDialog::accept()
{
    // Only a picture the user highlighted counts: the list may hold a current item that focus
    // alone gave it.
    QListWidgetItem *item = m_ui.listWidget->currentItem();
    if (item && item->isSelected() && m_reference)
        *m_reference = item->data(Qt::UserRole).toString();
    updatePreview();
    QDialog::accept();
}

void ImagePickerDialog::onChooseImageOnFileSystem()
{
    if (!m_reference)
        return;
    const QString folder = m_proxy ? m_proxy->uiImagesPath() : QString();
    if (folder.isEmpty()) {
        DialogSeam::information(this, QString(),
                                tr("A picture from disk goes into the open collection, and none is open."));
        return;
    }
    const QString file = DialogSeam::getOpenFileName(this, tr("Open File"), folder, FileSystemUtil::imageFileFilter());
    if (file.isEmpty())
        return;
    // The collection's folder moved or deleted while open: nothing is made again where it was.
    QString refusal;
    DBFactory *database = m_proxy->dbFactory();
    if (!QFileInfo(QDir::cleanPath(folder)).dir().exists() || (database && !database->maySave(&refusal))) {
        DialogSeam::warning(this, QString(),
                            refusal.isEmpty() ? tr("The folder of the open collection was moved or deleted: the "
                                                   "picture was not added.")
                                              : refusal);
        return;
    }
    UiImageImporter importer(folder, m_maximumImageSize);
    if (!importer.importFile(file)) {
        // A file that is no picture is passed over; a failure leaves the reference as it was.
        if (importer.hasError())
            DialogSeam::warning(this, QString(), importer.errorString());
        return;
    }
    *m_reference = importer.name();
    updatePreview();
    m_ui.listWidget->setCurrentItem(nullptr);
    m_ui.listWidget->clearSelection();
    accept();
}
