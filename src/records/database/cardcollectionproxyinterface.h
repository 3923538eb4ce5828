#ifndef CARDCOLLECTIONPROXYINTERFACE_H
#define CARDCOLLECTIONPROXYINTERFACE_H

#include <QList>
#include <QString>

// The owner of the collection's record card as the record commands see it, handed out by
// the controller (RecordControllerInterface::cardCollectionProxy). Implemented by
// CardCollectionProxy.
class CardCollectionProxyInterface
{
public:
    virtual ~CardCollectionProxyInterface() = default;

    // Shows or hides the card; does nothing while no card was ever created.
    virtual void setCardVisible(bool visible) = 0;
    // Hides the card when it shows one of these records of the table.
    virtual void closeCardOnRecordsRemoved(const QString &tableName, const QList<qint64> &ids) = 0;
};

#endif // CARDCOLLECTIONPROXYINTERFACE_H
