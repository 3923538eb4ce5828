#ifndef CARDCOLLECTIONPROXY_H
#define CARDCOLLECTIONPROXY_H

#include "cardcollectionproxyinterface.h"

#include <QObject>
#include <QPointer>

class CardCollectionWidget;
class DBRecordSnapshot;
class CardControllerInterface;

// The one record card of an open collection, behind a guarded pointer: everything that
// wants the card shown, hidden, edited, used for a new record or thrown away comes here.
// The card belongs to the collection's central widget, so deleting the proxy leaves it;
// only destroyCardWidget deletes it, and the next request builds a fresh one.
class CardCollectionProxy : public QObject, public CardCollectionProxyInterface
{
    Q_OBJECT

public:
    // The parent is the controller's object, so that the proxy lives as long as it.
    explicit CardCollectionProxy(CardControllerInterface *guiProxy, QObject *parent = nullptr);
    ~CardCollectionProxy() override;

    void ensureCardWidget();
    void showCard(const DBRecordSnapshot &record);
    void createNewCard(const DBRecordSnapshot &record);
    void setCardVisible(bool visible) override;
    void setEditMode(bool edit);
    bool isCardVisible() const;
    void destroyCardWidget();
    void closeCardOnRecordsRemoved(const QString &tableName, const QList<qint64> &ids) override;

    // The card while it exists.
    CardCollectionWidget *cardWidget() const { return m_card; }

private:
    QPointer<CardCollectionWidget> m_card;
    CardControllerInterface *m_guiProxy = nullptr;
};

#endif // CARDCOLLECTIONPROXY_H
