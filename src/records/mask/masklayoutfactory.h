#ifndef MASKLAYOUTFACTORY_H
#define MASKLAYOUTFACTORY_H

#include "dbtablefielddata.h"
#include "maskfieldquery.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

class AttachedFilesInterface;
class GuiLocalizationContext;
class MaskLayoutData;
class MaskLayoutItemData;

// The masks of the open collection by lower-case name, loaded from its "mask/" folder.
// A mask answered by mask() lives until the next reload() or clear().
//
// File names: masks are saved as "<name>.xml" in lower case. When several files of the
// folder give the same name ("Books.xml" beside "books.xml"), "<name>.xml" wins, since it
// is the file the program writes, and the others are reported in loadErrors(). Other letter
// cases of "<name>.xml" are removed when that mask is saved or removed, so an older copy
// never comes back in place of the edits.
class MaskLayoutFactory : public QObject
{
    Q_OBJECT
public:
    explicit MaskLayoutFactory(QObject *parent = nullptr);
    ~MaskLayoutFactory() override;

    // The open collection's folder (ending with a separator); empty while none is open.
    QString collectionPath() const { return m_collectionPath; }
    void setCollectionPath(const QString &path);
    QString maskFolderPath() const;
    // Asked before a mask file is written or removed; false with the reason refuses it (the
    // collection's folder left its place: nothing may be created where it was).
    using WriteCheck = std::function<bool(QString *errorText)>;
    void setWriteCheck(const WriteCheck &check) { m_writeCheck = check; }
    // Asked before the masks are read again; false keeps the masks held: the collection's
    // folder left its place, and what its old path holds (mostly nothing) is not its masks.
    using PlaceCheck = std::function<bool()>;
    void setPlaceCheck(const PlaceCheck &check) { m_placeCheck = check; }

    void loadMasks(const QString &folderPath);
    void reload();
    void clear();
    // Why files of the folder were not loaded, or were shadowed, at the last load.
    QStringList loadErrors() const { return m_loadErrors; }

    MaskLayoutData *mask(const QString &name) const;
    QList<MaskLayoutData *> masks() const;
    QStringList maskNames() const;
    bool saveMask(MaskLayoutData *mask, QString *errorText = nullptr);
    void saveAll();
    // Deletes the mask's file(s) and then the table's attached files (the folder of them that
    // the database object, DBFactory, gives); the map is unchanged.
    bool removeMask(AttachedFilesInterface *dbFactory, const QString &name);

    QSet<QString> thematics() const;
    bool hasThematic(const QString &thematic) const;
    QStringList masksWithThematic(const QString &thematic) const;
    QString maskNameForThematic(const QString &name, const QString &thematic) const;

    // The merged fields of the query's tables; new items owned by the caller.
    QList<MaskLayoutItemData *> sharedFields(const MaskFieldQuery &query) const;
    QList<DBTableFieldData> fieldInfos(const MaskFieldQuery &query) const;

    void localize(GuiLocalizationContext &context);

private:
    // The other spellings of "<name>.xml" in the mask folder ("Books.xml", "BOOKS.XML").
    QStringList shadowFiles(const QString &name) const;

    QString m_collectionPath;
    WriteCheck m_writeCheck;
    PlaceCheck m_placeCheck;
    QMap<QString, MaskLayoutData *> m_masks;
    QStringList m_loadErrors;
};

#endif // MASKLAYOUTFACTORY_H
