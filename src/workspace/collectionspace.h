#ifndef COLLECTIONSPACE_H
#define COLLECTIONSPACE_H

#include "collectionspacedata.h"
#include "collectionspaceinterface.h"
#include "dbfactory.h"
#include "masklayoutfactory.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class CollectionSpaceData;
class DBFactory;
class GuiLocalizationContext;
class CollectionSpaceControllerInterface;
class MaskLayoutFactory;
class QMainWindow;

// The one open collection of the program: its folder in the spaces folder, its root record
// ("interface.xml"), its database object, masks and controller. The same objects serve
// every collection opened in turn; only one is open at a time.
//
// Opening refuses, with a message, a folder without a readable "interface.xml" of root
// "collection" or with a database file that is not a whole database; after a refusal
// nothing is open and closing writes nothing. Saving writes "interface.xml" only when its
// content changed and "collection_settings.xml" always, both atomically. Pictures of
// "ui_images/" that nothing names any more are removed only after a successful save and
// only when the layout and every mask were read.
class CollectionSpace : public QObject, public CollectionSpaceInterface
{
    Q_OBJECT
public:
    // Makes the collection's controller, a QObject child of the space. Without one the space
    // opens, saves and closes collections but builds no window content.
    using ControllerFactory = std::function<CollectionSpaceControllerInterface *(CollectionSpace *space)>;

    explicit CollectionSpace(QObject *parent = nullptr, const ControllerFactory &createController = {});
    ~CollectionSpace() override;

    CollectionSpaceData *data() const { return m_data; }
    DBFactory *dbFactory() const { return m_dbFactory; }
    MaskLayoutFactory *maskFactory() const { return m_maskFactory; }
    CollectionSpaceControllerInterface *proxy() const { return m_proxy; }
    QString name() const { return m_name; }
    QString folderPath() const { return m_folderPath; }
    bool isOpen() const { return !m_folderPath.isEmpty(); }
    QSet<QString> thematics() const;

    QString spacesFolderPath() const;
    QString interfaceFilePath() const { return m_folderPath + QStringLiteral("interface.xml"); }
    QString uiImagesPath() const { return m_folderPath + QStringLiteral("ui_images/"); }
    // The folder the collection's web site is generated into (ending with "/"); empty while
    // no collection is open.
    QString htmlExportFolderPath() const;
    QString datasPath() const override;
    static QString folderOf(const QString &path);
    // ":tarvisk/<name>" names a picture of the images library, a resource path one compiled
    // into the program, anything else a file of "ui_images/". A reference that would lead out
    // of its folder (".." or an absolute rest) gives no file (an empty path).
    QString resolveImagePath(const QString &reference) const;
    // The same for the pictures folder given (ending with "/"; none while no collection is open)
    // and the images library folder given (the installed one when empty).
    static QString resolveImagePath(const QString &reference, const QString &uiImagesFolder,
                                    const QString &libraryFolder = QString());

    // Whether the folder holds a collection that would open: an "interface.xml" of its own that
    // reads as one, and a database that is whole. False with the reason otherwise; nothing is
    // opened or changed.
    static bool checkCollectionFolder(const QString &folder, QString *errorText);
    // Opens the collection folder of that name in the spaces folder; false with the reason.
    bool loadCollection(const QString &name, QMainWindow *mainWindow, QString *errorText = nullptr);
    // Saves and closes the open collection; without one, only empties the objects.
    void close(QMainWindow *mainWindow);
    // False when a file could not be written (the user was told); the old file stays. Nothing is
    // written once the collection's folder was moved or deleted while it was open.
    bool save();
    void buildCentralWidget(QMainWindow *mainWindow);
    // Deletes the widget built from the layout; done before the layout is read again or
    // emptied, since the widgets point into it.
    void tearDownCentralWidget(QMainWindow *mainWindow);
    void purgeUnusedUiImages();
    // The pass over the masks, the layout and the statistics pages, as a collection without a
    // controller of its own makes it.
    static void localizeCollection(MaskLayoutFactory *masks, CollectionSpaceData *data,
                                   GuiLocalizationContext &context);

signals:
    // The open collection was closed: by close() itself or by the opening of the next one,
    // before anything of the next one is read or asked.
    void closed();

private:
    void createFactories(const ControllerFactory &createController);
    // The passes over the masks, the layout and the statistics pages: the controller's, or
    // the space's own without one.
    void localizeObjects(GuiLocalizationContext &context);
    // Back to the closed state without saving anything.
    void abandonOpening();
    // What the opening found unusable beside the layout's own repairs, one message each: a
    // list column count above the lists (lowered here), saved filters naming tables or fields
    // the masks lack, pictures whose reference leads out of their folder.
    QStringList checkOpenedCollection();
    bool mayPurgeUiImages() const;
    // A file of the collection folder could not be written: the disk is full or the folder
    // cannot be written, when that is the cause, else the error as it came.
    QString writeFailureText(const QString &error) const;
    // Checks the header of the database file: empty or missing files are fine (they open as
    // an empty database); other files must be whole SQLite databases.
    static bool checkDatabaseFile(const QString &path, QString *errorText);

    QString m_folderPath;
    QString m_name;
    QPointer<CollectionSpaceData> m_data;
    QPointer<DBFactory> m_dbFactory;
    QPointer<QObject> m_proxyObject;
    CollectionSpaceControllerInterface *m_proxy = nullptr;
    QPointer<MaskLayoutFactory> m_maskFactory;
};

#endif // COLLECTIONSPACE_H
