#ifndef NEWCOLLECTIONMANAGER_H
#define NEWCOLLECTIONMANAGER_H

#include "qtfilecopier.h"

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class CollectionSpace;
class QtCopyDialog;
class QWidget;

// Makes a new collection folder in the spaces folder from a template: asks the template and
// the name, copies the template in the copier's thread while a button-less modal dialog
// shows the progress, then gives the copy a creation date and identifier of its own and the
// default export and publication settings. The folder is made here (never an existing one)
// and, when the creation fails, removed again: nothing else is ever removed.
class NewCollectionManager : public QObject
{
    Q_OBJECT
public:
    NewCollectionManager(CollectionSpace *space, QWidget *parent);
    ~NewCollectionManager() override;

    // 1 when the collection was made, 0 when a dialog was cancelled or the creation failed.
    int createNewCollection();

    // The collection folders of a spaces folder, by name without regard to letter case;
    // removed collections ("~...") and the translators' folder ("$...") are not listed.
    static QStringList collectionNames(const QString &spacesFolderPath);
    // What makes a copied template folder (ending with "/") a collection of its own: a
    // creation date, an identifier and default export and publication settings; the "empty"
    // template's mask files go, so that the first-mask dialog makes the first mask. False
    // with the reason when "interface.xml" can't be read or written.
    static bool finishCopiedCollection(const QString &folder, const QString &templatePath, QString *errorText);

signals:
    void collectionCreated(const QString &name);
    void openCollectionRequested(const QString &name);

public slots:
    void newCollectionCopied(bool error);
    void copier_error(int id, QtFileCopier::Error error, bool stopped);

private:
    QString spacesFolder() const;
    static bool removeMaskFiles(const QString &folder);
    // The copies of the template's entries into the new folder; empty when nothing was queued.
    QList<int> queueTemplateCopy(const QString &templatePath, const QString &folder);
    void centreOverParent(QWidget *dialog) const;
    void cantCreate() const;

    CollectionSpace *m_space = nullptr;
    QWidget *m_parentWidget = nullptr;
    QEventLoop m_loop;
    QString m_templatePath;
    QString m_collectionName;
    QString m_collectionFolder;
    QPointer<QtCopyDialog> m_copyDialog;
    QPointer<QtFileCopier> m_copier;
};

#endif // NEWCOLLECTIONMANAGER_H
