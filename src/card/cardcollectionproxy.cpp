#include "cardcollectionproxy.h"

#include "cardcollectionwidget.h"
#include "cardcontrollerinterface.h"
#include "dbrecordsnapshot.h"

CardCollectionProxy::CardCollectionProxy(CardControllerInterface *guiProxy, QObject *parent)
    : QObject(parent), m_guiProxy(guiProxy)
{
    ensureCardWidget();
}

CardCollectionProxy::~CardCollectionProxy() = default;

void CardCollectionProxy::ensureCardWidget()
{
    QWidget *host = m_guiProxy ? m_guiProxy->centralWidget() : nullptr;
    // A card made before the collection's window content (an opening builds that after the
    // proxy) would stand apart from the main window: a hidden one is made again over it.
    if (m_card && host && m_card->parentWidget() != host && !m_card->isVisible())
        delete m_card.data();
    if (!m_card)
        m_card = new CardCollectionWidget(host, m_guiProxy);
}

void CardCollectionProxy::showCard(const DBRecordSnapshot &record)
{
    ensureCardWidget();
    m_card->showCard(record);
}

void CardCollectionProxy::createNewCard(const DBRecordSnapshot &record)
{
    ensureCardWidget();
    m_card->createNewCard(record, 0);
}

void CardCollectionProxy::setCardVisible(bool visible)
{
    if (m_card)
        m_card->setVisible(visible);
}

void CardCollectionProxy::setEditMode(bool edit)
{
    if (m_card)
        m_card->setEditMode(edit);
}

bool CardCollectionProxy::isCardVisible() const
{
    return m_card && m_card->isVisible();
}

void CardCollectionProxy::destroyCardWidget()
{
    if (!m_card)
        return;
    m_card->hideCard();
    // Hiding can run code that deletes the card.
    if (m_card)
        delete m_card.data();
}

void CardCollectionProxy::closeCardOnRecordsRemoved(const QString &tableName, const QList<qint64> &ids)
{
    if (!isCardVisible())
        return;
    const DBRecordSnapshot &record = m_card->currentSnapshot();
    if (record.tableName() == tableName && ids.contains(record.id()))
        setCardVisible(false);
}
