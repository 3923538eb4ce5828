/*
 * Serves template folders to a view. The string list stores nothing but the folder paths; title,
 * description and picture are worked out from a path when a role asks for them. Roles build on
 * each other through data(): the decoration asks for the picture path, which asks for the folder
 * path, and the file found is then loaded through the pixmap cache.
 */
#include "collectiontemplatemodel.h"

#include "applicationsettings.h"
#include "filesystemutil.h"
#include "newcollectiontemplatedialog.h"
#include "systemutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMap>
#include <QPixmapCache>

CollectionTemplateModel::CollectionTemplateModel(QObject *parent) : QStringListModel(parent)
{
    // Makes file names out of the image patterns: a pattern "*.png" becomes "screen.png". The loop
    // variable is a copy because replace() changes the string in place.
    for (QString pattern : FileSystemUtil::imageFilePatterns())
        m_picturePatterns << pattern.replace(QLatin1Char('*'), QStringLiteral("screen"));
}

QVariant CollectionTemplateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        QString title;
        NewCollectionTemplateDialog::templateTexts(data(index, FolderPathRole).toString(), &title, nullptr);
        return title;
    }
    case Qt::DecorationRole:
        return QIcon(pixmap(data(index, PicturePathRole).toString(), QSize(-1, -1)));
    case Qt::SizeHintRole: {
        const int n = data(index, TitleHeightRole).toInt();
        // With the title height of 25 an item is 135 wide and 155 high; a change of that role
        // alters both.
        return QSize(n + 110, n + 130);
    }
    case GapRole:
        return 4;
    case TitleHeightRole:
        return 25;
    case PictureSizeRole:
        return QSize(83, 83);
    case PicturePathRole:
        return picturePath(data(index, FolderPathRole).toString());
    case FolderPathRole:
        // Asked of the base class, which holds the path under DisplayRole. Asking this class for
        // DisplayRole would come back here for the path and never end.
        return QStringListModel::data(index, Qt::DisplayRole);
    case DescriptionRole: {
        QString description;
        NewCollectionTemplateDialog::templateTexts(data(index, FolderPathRole).toString(), nullptr, &description);
        return description;
    }
    default:
        return QStringListModel::data(index, role);
    }
}

QString CollectionTemplateModel::picturePath(const QString &folderPath) const
{
    const QStringList pictures = QDir(folderPath).entryList(m_picturePatterns, QDir::Files, QDir::Name);
    // Without a picture of its own, a folder named "empty" in any letter case shows the
    // new-collection icon, and another folder the general one.
    if (pictures.isEmpty())
        return QFileInfo(folderPath).fileName().toLower() == QLatin1String("empty")
                   ? newCollectionIconPath()
                   : QStringLiteral(":/new-collection/icon-x.png");
    // The picture found, whatever its format (a "screen.jpg" is not named "screen.png").
    return pictures.contains(QStringLiteral("screen.png")) ? folderPath + QStringLiteral("/screen.png")
                                                           : folderPath + QLatin1Char('/') + pictures.first();
}

QStringList CollectionTemplateModel::sortTemplates(const QStringList &paths)
{
    static const QStringList order{
        QStringLiteral("multimedia"), QStringLiteral("book"),          QStringLiteral("video"),
        QStringLiteral("comics"),     QStringLiteral("vinyl"),         QStringLiteral("numismatic"),
        QStringLiteral("philately"),  QStringLiteral("wine"),          QStringLiteral("postcard"),
        QStringLiteral("caps"),       QStringLiteral("phonecard"),     QStringLiteral("promotional_item"),
        QStringLiteral("seashell"),   QStringLiteral("product_label"), QStringLiteral("perfume"),
    };
    // Keyed by the last part of the path, so of two paths with the same folder name the later one
    // stays. A path must not end in "/", or its name would be empty. Folders wine, zoo, book and
    // art come out as book, wine, art, zoo: take() removes the thematic ones, and the map gives
    // the rest in name order.
    QMap<QString, QString> byName;
    for (const QString &path : paths)
        byName.insert(QFileInfo(path).fileName(), path);
    QStringList result;
    for (const QString &name : order)
        if (byName.contains(name))
            result << byName.take(name);
    result << byName.values();
    return result;
}

QPixmap CollectionTemplateModel::pixmap(const QString &path, const QSize &size)
{
    // The requested size is part of the key, so one picture used at two sizes has two cache
    // entries.
    const QString key = QStringLiteral("%1/%2/%3").arg(path).arg(size.width()).arg(size.height());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap::fromImage(SystemUtil::readImage(path, size == QSize(-1, -1) ? QSize() : size, true));
    // A picture that can't be read is not cached, so the next call tries the file again.
    if (picture.isNull())
        return QPixmap();
    // The proportions are kept, so the result can be smaller than asked: a loaded picture of 200 x
    // 100 requested at 83 x 83 becomes 83 x 41.
    if (size != QSize(-1, -1))
        picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A failed insert costs only a new load next time; the picture is returned all the same.
    if (!QPixmapCache::insert(key, picture))
        qWarning("CollectionTemplateModel::pixmap: Can't cache pixmap \"%s\"", qPrintable(key));
    return picture;
}

QString CollectionTemplateModel::emptyTemplatePath()
{
    return QDir::cleanPath(ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("/empty"));
}

QString CollectionTemplateModel::newCollectionIconPath()
{
    return QStringLiteral(":/new-collection/icon-new.png");
}
