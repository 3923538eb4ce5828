#ifndef CARDCONTROLLERINTERFACE_H
#define CARDCONTROLLERINTERFACE_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class DBFactory;
class DBRecordModification;
class DBRecordSnapshot;
class DBSearchContext;
class DBTableFactory;
class MaskLayoutFactory;
class OpenCollectionInterface;
class QWidget;
class ViewPanelInterface;

// The controller as the record card and its windows see it: the card's record changes go
// through it onto the undo stack, and it moves the views' selection. Implemented by GuiProxy.
class CardControllerInterface
{
public:
    virtual ~CardControllerInterface() = default;

    // The same controller as the open collection of the card's field editors and dialogs.
    virtual OpenCollectionInterface *openCollection() = 0;

    // The open collection's database object, record tables and masks; null while none is open.
    virtual DBFactory *dbFactory() const = 0;
    virtual DBTableFactory *tableFactory() const = 0;
    virtual MaskLayoutFactory *maskFactory() const = 0;

    // The widget built from the layout's central panel, the card's parent; null while there is none.
    virtual QWidget *centralWidget() const = 0;
    // The view panel shown at the moment; null when none is.
    virtual ViewPanelInterface *currentViewPanel() const = 0;
    // The last view request, which tells whether a saved record is still shown; null before the first.
    virtual const DBSearchContext *currentSearchContext() const = 0;

    // Pushes one update command of the two lists on the undo stack; its first run writes the
    // database. True when it did (the command stays on the stack); then recordsSaved is
    // emitted, or a fresh view request asked for when a record has no row.
    virtual bool pushRecordsUpdate(const QList<DBRecordModification> &oldValues,
                                   const QList<DBRecordModification> &newValues,
                                   const QVector<DBRecordSnapshot> &records) = 0;
    // Records just inserted: pushes their creation on the undo stack; with notify, emits
    // recordsCreated (after switching to the recent imports when the one record is not shown).
    // True when the command stays on the stack; a creation the database refused is told by
    // its command and emits nothing.
    virtual bool updateNewRecords(const QVector<DBRecordSnapshot> &records, bool notify) = 0;
    virtual void emitRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect) = 0;
    // Hides the card; with toTrash, moves the records to the trash through the undo stack.
    // True when the command stays on the stack; then recordsRemoved is emitted.
    virtual bool removeRecords(const QVector<DBRecordSnapshot> &records, bool toTrash) = 0;
    virtual void showWebImportWidget(const QString &thematic) = 0;
    // The masks an enabled search driver can fill; none while the web import is missing.
    virtual QStringList webImportableMasks() const = 0;

    // The records selected in the current view (table, id and row); none without a view.
    virtual void selectedRecords(QVector<DBRecordSnapshot> &records) const = 0;
    // Move the current view's selection one record on or back; false without a view.
    virtual bool goToNextItem() = 0;
    virtual bool goToPreviousItem() = 0;
    virtual bool hasNextItem() const = 0;
    virtual bool hasPreviousItem() const = 0;
};

#endif // CARDCONTROLLERINTERFACE_H
