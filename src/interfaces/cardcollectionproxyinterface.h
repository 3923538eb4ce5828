#ifndef CARDCOLLECTIONPROXYINTERFACE_H
#define CARDCOLLECTIONPROXYINTERFACE_H

#include <QList>
#include <QString>

class DBRecordSnapshot;

// The owner of the collection's record card, as the controller hands it out
// (GuiProxyInterface::cardCollectionProxy). Implemented by CardCollectionProxy.
class CardCollectionProxyInterface
{
public:
    virtual ~CardCollectionProxyInterface() = default;

    // Shows or hides the card; does nothing while no card was ever created.
    virtual void setCardVisible(bool visible) = 0;
    // Hides the card when it shows one of these records of the table.
    virtual void closeCardOnRecordsRemoved(const QString &tableName, const QList<qint64> &ids) = 0;

    // Record card: what the controller asks of it beyond showing and hiding.
    // Shows the record on the card, creating the card when it is gone.
    virtual void showCard(const DBRecordSnapshot &record) { Q_UNUSED(record) }
    // A new record of the snapshot's table, inserted at once and shown for editing.
    virtual void createNewCard(const DBRecordSnapshot &record) { Q_UNUSED(record) }
    virtual void setEditMode(bool edit) { Q_UNUSED(edit) }
    virtual bool isCardVisible() const { return false; }
    virtual void destroyCardWidget() {}
};

#endif // CARDCOLLECTIONPROXYINTERFACE_H
