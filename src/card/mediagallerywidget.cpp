#include "mediagallerywidget.h"

#include "cardcollectionwidgetinterface.h"
#include "commonfieldwidget.h"
#include "confirmremoveimagedialog.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dialogseam.h"
#include "fieldtabwidget.h"
#include "filesystemutil.h"
#include "gallerymediaimporter.h"
#include "imagegalleryscrollarea.h"
#include "imagegallerysliderwidget.h"
#include "mediagalleryalias.h"
#include "opencollectioninterface.h"
#include "stylizedbutton.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMenu>
#include <QPixmapCache>
#include <QRegExp>
#include <QStandardPaths>

namespace
{

QString &lastImageFolder()
{
    static QString folder;
    return folder;
}

QString &lastFilesFolder()
{
    static QString folder;
    return folder;
}

bool &askFlag()
{
    static bool ask = true;
    return ask;
}

// The suffix a file gets once written in the format: the source's own when it already names
// that format.
QString suffixFor(const QByteArray &format, const QString &sourceSuffix)
{
    const QString suffix = sourceSuffix.toLower();
    if (format == "PNG")
        return suffix == QLatin1String("png") ? sourceSuffix : QStringLiteral("png");
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return sourceSuffix;
    return QStringLiteral("jpg");
}

} // namespace

MediaGalleryWidget::MediaGalleryWidget(QWidget *parent, CommonFieldWidget *owner) : QWidget(parent), m_owner(owner)
{
    m_importer = new GalleryMediaImporter(this);
    connect(m_importer, &QThread::finished, this, &MediaGalleryWidget::onImportFinished);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 0, 0);
    m_scrollArea = new ImageGalleryScrollArea(this);
    m_strip = new ImageGallerySliderWidget(this, owner);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, m_strip->bottomReserve());
    m_addButton = new StylizedButton(this);
    m_addButton->loadTheme(QStringLiteral(":/mask/add-media-button"));
    m_addButton->setToolTip(tr("Add a media in the gallery"));
    m_addMenu = new QMenu(this);
    m_addMenu->addAction(tr("Add a media in the gallery"), this, &MediaGalleryWidget::onAddFiles);
    m_addMenu->addAction(tr("Add a media alias in the gallery"), this, &MediaGalleryWidget::onAddAliases);
    QFont font = m_addMenu->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    m_addMenu->setFont(font);
    m_addButton->setMenu(m_addMenu);
    m_addButton->setPopupMode(QToolButton::InstantPopup);
    buttons->addWidget(m_addButton);

    m_fullScreenButton = new StylizedButton(this);
    m_fullScreenButton->loadTheme(QStringLiteral(":/mask/open-image-fullscreen"));
    m_fullScreenButton->setToolTip(tr("View image fullscreen"));
    m_fullScreenButton->hide();
    connect(m_fullScreenButton, &QToolButton::clicked, m_strip, &ImageGallerySliderWidget::showImageViewer);
    buttons->addWidget(m_fullScreenButton);
    layout->addLayout(buttons);

    m_scrollArea->setStrip(m_strip);
    layout->addWidget(m_scrollArea);
    for (QWidget *widget : {static_cast<QWidget *>(m_scrollArea), static_cast<QWidget *>(m_strip)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::All, QPalette::Window, m_background);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
        widget->show();
    }
    m_scrollArea->viewport()->setPalette(m_scrollArea->palette());
    m_scrollArea->viewport()->setAutoFillBackground(true);
    // Until the owner says otherwise the gallery only shows.
    m_addButton->hide();
}

MediaGalleryWidget::~MediaGalleryWidget()
{
    // The worker writes into the folder only: it ends before the strip goes.
    delete m_importer;
    delete m_strip;
}

void MediaGalleryWidget::setGalleryType(int type)
{
    m_type = type;
}

CardCollectionWidgetInterface *MediaGalleryWidget::cardWidget() const
{
    return m_owner ? m_owner->card() : nullptr;
}

QString MediaGalleryWidget::mediaFolder() const
{
    CardCollectionWidgetInterface *card = cardWidget();
    OpenCollectionInterface *proxy = m_owner ? m_owner->guiProxy() : nullptr;
    DBFactory *factory = proxy ? proxy->dbFactory() : nullptr;
    if (!card || !factory || m_type == 0)
        return QString();
    const DBRecordSnapshot &record = card->currentSnapshot();
    // A record not stored yet has no folder of its own (they would all share "-1").
    if (record.id() < 0)
        return QString();
    if (isImageGallery())
        return factory->recordGalleryPath(record.tableName(), record.id());
    return factory->recordFilesPath(record.tableName(), record.id());
}

QString MediaGalleryWidget::writableMediaFolder(QString *error) const
{
    const QString folder = mediaFolder();
    CardCollectionWidgetInterface *card = cardWidget();
    DBFactory *factory = m_owner && m_owner->guiProxy() ? m_owner->guiProxy()->dbFactory() : nullptr;
    if (folder.isEmpty() || !card || !factory) {
        if (error)
            *error = tr("This record has no media folder.");
        return QString();
    }
    // At a path the collection has left, a folder made for the media would be no record's.
    if (!factory->maySave(error))
        return QString();
    const QString table = card->currentSnapshot().tableName();
    const QString tableFolder = factory->attachedFilesPath(table);
    // From the collection's data folder down to the media folder, no step may be a link.
    const QString datas = QDir::cleanPath(tableFolder + QStringLiteral("../.."));
    const QString clean = QDir::cleanPath(folder);
    if (!clean.startsWith(datas + QLatin1Char('/'))) {
        if (error)
            *error = tr("The media folder %1 lies outside the collection.").arg(folder);
        return QString();
    }
    QString step = datas;
    const QStringList parts = clean.mid(datas.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList steps{step};
    for (const QString &part : parts) {
        step += QLatin1Char('/') + part;
        steps << step;
    }
    for (const QString &path : qAsConst(steps)) {
        const QFileInfo info(path);
        if (info.isSymLink() || (info.exists() && !info.isDir())) {
            if (error)
                *error = tr("The media folder %1 leads out of the collection through %2.").arg(folder, path);
            return QString();
        }
    }
    return folder;
}

void MediaGalleryWidget::refresh()
{
    if (m_strip)
        m_strip->reloadMedia();
    if (m_fullScreenButton)
        m_fullScreenButton->setVisible(m_readOnly && isImageGallery() && m_strip && m_strip->count() > 0);
}

void MediaGalleryWidget::onAddFiles()
{
    chooseAndAddMedia(CopyMode);
}

void MediaGalleryWidget::onAddAliases()
{
    chooseAndAddMedia(AliasMode);
}

void MediaGalleryWidget::attachedFieldsUpdated()
{
    if (CardCollectionWidgetInterface *card = cardWidget())
        card->updateSizeAttachedFiles(true);
    refresh();
}

void MediaGalleryWidget::chooseAndAddMedia(int mode)
{
    QString filter;
    QString start;
    if (isImageGallery()) {
        filter = FileSystemUtil::imageFileFilter();
        start = lastImageFolder();
        if (start.trimmed().isEmpty() || !QFileInfo(start).isDir())
            start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    } else if (isFilesGallery()) {
        filter = tr("Files (*.*)");
        start = lastFilesFolder();
        if (start.trimmed().isEmpty() || !QFileInfo(start).isDir())
            start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    // A folder that is not there would open the dialog with its name typed in as a file's.
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    const QStringList files = DialogSeam::getOpenFileNames(this, tr("Open File"), start, filter);
    // The window system may hand the focus to the main window when the dialog closes.
    if (QWidget *top = window(); top != this && top->isVisible()) {
        top->raise();
        top->activateWindow();
    }
    if (files.isEmpty())
        return;
    const QString folder = QFileInfo(files.first()).absolutePath();
    if (isImageGallery())
        lastImageFolder() = folder;
    else if (isFilesGallery())
        lastFilesFolder() = folder;
    addMediaFiles(files, mode);
}

void MediaGalleryWidget::addMedia(const QString &source, int mode)
{
    addMediaFiles(QStringList{source}, mode);
}

void MediaGalleryWidget::addMediaFiles(const QStringList &sources, int mode)
{
    if (m_type == 0 || sources.isEmpty())
        return;
    QString error;
    const QString folder = writableMediaFolder(&error);
    if (folder.isEmpty() || !FileSystemUtil::makePath(folder)) {
        DialogSeam::warning(this, tr("Media gallery"),
                            error.isEmpty() ? tr("The media folder %1 cannot be created.").arg(folder) : error);
        return;
    }
    const int limit = FieldTabWidget::galleryImageMaxSize();
    QStringList chosen = m_importer->pendingNames();
    QList<GalleryMediaImporter::Job> jobs;
    QStringList unreadable;
    for (const QString &source : sources) {
        const QFileInfo info(source);
        // Only the name of the source is kept: whatever it holds, the stored name is one
        // plain component of the folder.
        const QString fileName = info.fileName();
        QString base = fileName.section(QLatin1Char('.'), 0, 0);
        QString suffix = fileName.contains(QLatin1Char('.')) ? fileName.section(QLatin1Char('.'), -1) : QString();
        GalleryMediaImporter::Job job;
        job.source = source;
        job.kind = mode == AliasMode ? GalleryMediaImporter::Alias : GalleryMediaImporter::Copy;
        if (!MediaGalleryAlias::isRegularFile(source) || !info.isReadable()) {
            unreadable << source;
            continue;
        }
        if (job.kind == GalleryMediaImporter::Copy && isImageGallery() && limit >= 1) {
            QImageReader reader(source);
            const QByteArray format = reader.format().toUpper();
            const QSize size = reader.size();
            if (!format.isEmpty() && size.isValid() && (size.width() > limit || size.height() > limit)) {
                job.kind = GalleryMediaImporter::Scale;
                job.limit = limit;
                job.format = format == "PNG" ? QByteArray("PNG") : QByteArray("JPEG");
                if (format == "GIF")
                    job.format = "PNG";
                suffix = suffixFor(job.format, suffix);
            }
        }
        if (base.isEmpty())
            base = QStringLiteral("media");
        const QString name = FileSystemUtil::uniqueFileName(folder, base, suffix, &chosen);
        if (!FileSystemUtil::isPathComponent(name) || name.startsWith(QLatin1Char('.'))) {
            unreadable << source;
            continue;
        }
        chosen << name;
        job.destination = folder + name;
        jobs << job;
    }
    if (!unreadable.isEmpty())
        DialogSeam::warning(this, tr("Media gallery"),
                            tr("These files could not be added to the gallery:\n%1").arg(unreadable.join('\n')));
    if (!jobs.isEmpty())
        m_importer->add(jobs);
}

bool MediaGalleryWidget::isImporting() const
{
    return m_importer->isRunning();
}

void MediaGalleryWidget::onImportFinished()
{
    // A batch queued while the worker ended has started it again.
    if (m_importer->isRunning())
        return;
    const QStringList failures = m_importer->takeFailures();
    if (!failures.isEmpty())
        DialogSeam::warning(this, tr("Media gallery"),
                            tr("These files could not be added to the gallery:\n%1").arg(failures.join('\n')));
    attachedFieldsUpdated();
    emit importFinished();
}

void MediaGalleryWidget::addDroppedUrls(const QList<QUrl> &urls, const QPoint &globalPosition)
{
    if (urls.isEmpty())
        return;
    QMenu menu(this);
    menu.setCursor(Qt::ArrowCursor);
    const QList<QAction *> actions = m_addMenu->actions();
    QList<QAction *> entries;
    for (QAction *action : actions)
        entries << menu.addAction(action->text());
    QAction *picked = menu.exec(globalPosition);
    if (!picked)
        return;
    const int mode = picked == entries.value(0) ? CopyMode : AliasMode;
    QStringList files;
    const QStringList patterns = FileSystemUtil::imageFilePatterns();
    for (const QUrl &url : urls) {
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            continue;
        if (isImageGallery()) {
            const QString name = QFileInfo(path).fileName();
            bool matches = false;
            for (const QString &pattern : patterns)
                matches = matches || QRegExp(pattern, Qt::CaseInsensitive, QRegExp::Wildcard).exactMatch(name);
            if (!matches)
                continue;
        }
        files << path;
    }
    addMediaFiles(files, mode);
}

void MediaGalleryWidget::removeEntry(const QString &path, QWidget *dialogParent)
{
    if (path.isEmpty())
        return;
    if (askFlag()) {
        ConfirmRemoveImageDialog dialog(dialogParent ? dialogParent : this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        askFlag() = !dialog.isDoNotDisplayChecked();
    }
    removeMedia(path);
}

bool MediaGalleryWidget::removeMedia(const QString &path)
{
    QString error;
    const QString folder = writableMediaFolder(&error);
    const QFileInfo info(path);
    if (folder.isEmpty()) {
        DialogSeam::warning(this, tr("Media gallery"), error);
        return false;
    }
    // Only an entry of the folder itself goes, never what an alias or a link points to.
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(folder) || (!info.isSymLink() && !info.isFile())) {
        DialogSeam::warning(this, tr("Media gallery"), tr("%1 is not a media of this record.").arg(path));
        return false;
    }
    const bool removed = QFile::remove(info.absoluteFilePath());
    attachedFieldsUpdated();
    return removed;
}

int MediaGalleryWidget::currentIndex() const
{
    return m_strip ? m_strip->currentIndex() : -1;
}

void MediaGalleryWidget::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_addButton->setVisible(!readOnly);
    if (m_strip) {
        m_strip->resizeToContents();
        m_strip->reloadMedia();
    }
    m_fullScreenButton->setVisible(readOnly && isImageGallery() && m_strip && m_strip->count() > 0);
    update();
}

void MediaGalleryWidget::deleteCurrentMedia()
{
    if (m_strip)
        m_strip->deleteCurrentMedia();
}

void MediaGalleryWidget::showImageViewer()
{
    if (m_strip)
        m_strip->showImageViewer();
}

void MediaGalleryWidget::openFile()
{
    if (m_strip)
        m_strip->openFile();
}

QPixmap MediaGalleryWidget::aliasBadgePixmap(bool editMode)
{
    const QString path = editMode ? QStringLiteral(":/mask/alias-edit.png") : QStringLiteral(":/mask/alias.png");
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

QPixmap MediaGalleryWidget::brokenAliasPixmap(const QSize &size)
{
    const QString key = QStringLiteral(":/mask/broken-alias-%1-%2.png").arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap.load(QStringLiteral(":/mask/broken-alias.png"));
        if (!pixmap.isNull() && size.width() < pixmap.width())
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

bool MediaGalleryWidget::askBeforeRemoving()
{
    return askFlag();
}

void MediaGalleryWidget::setAskBeforeRemoving(bool ask)
{
    askFlag() = ask;
}
