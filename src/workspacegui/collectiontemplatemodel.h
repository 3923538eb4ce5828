#ifndef COLLECTIONTEMPLATEMODEL_H
#define COLLECTIONTEMPLATEMODEL_H

#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QStringListModel>

// The collection templates of the new-collection dialog: one row per template folder path,
// with its title, picture, description and the layout values of the dialog's delegate.
class CollectionTemplateModel : public QStringListModel
{
    Q_OBJECT
public:
    enum Roles {
        GapRole = Qt::UserRole,             // 4: between the picture and the title band
        TitleHeightRole = Qt::UserRole + 1, // 25: the title band
        PictureSizeRole = Qt::UserRole + 2, // 83 x 83: the picture of an unselected item
        PicturePathRole = Qt::UserRole + 3,
        FolderPathRole = Qt::UserRole + 4,
        DescriptionRole = Qt::UserRole + 5,
    };

    explicit CollectionTemplateModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;

    // The thematic folders in their fixed order first, then the others by name.
    static QStringList sortTemplates(const QStringList &paths);
    // Loaded once per path and size through the pixmap cache; (-1, -1) keeps the natural size.
    static QPixmap pixmap(const QString &path, const QSize &size);
    static QString emptyTemplatePath();
    static QString newCollectionIconPath();

private:
    QString picturePath(const QString &folderPath) const;

    QStringList m_picturePatterns;
};

#endif // COLLECTIONTEMPLATEMODEL_H
