// The views out of the splitter: parked while nobody sees them, caught up when shown.
#include "abstractwkwidget.h"
#include "collectionwidget.h"
#include "groupeditemsmanager.h"
#include "itemsmanager.h"
#include "sqlmodel.h"
#include "viewpanelcontext.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace
{

// How long a turn of the catch-ups and drops may take.
constexpr int TurnMs = 15;

// The views name the slots that follow a manager after it (member_signal); a slot may serve
// both kinds of manager.
QList<QByteArray> followerSlotNames(bool grouped, const QByteArray &signal)
{
    return {(grouped ? QByteArrayLiteral("groupedItemsManager_") : QByteArrayLiteral("itemsManager_")) + signal,
            QByteArrayLiteral("itemsManager_groupedItemsManager_") + signal};
}

QMetaMethod followerSlot(const QObject *receiver, bool grouped, const QMetaMethod &signal)
{
    const QList<QByteArray> names = followerSlotNames(grouped, signal.name());
    const QMetaObject *meta = receiver->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod slot = meta->method(i);
        if (slot.methodType() == QMetaMethod::Slot && names.contains(slot.name()) &&
            QMetaObject::checkConnectArgs(signal, slot))
            return slot;
    }
    return QMetaMethod();
}

} // namespace

void CollectionWidget::parkView(AbstractWKWidget *view)
{
    if (!view || !m_panelContext)
        return;
    // Hidden again before it caught up: it starts over when next shown.
    const auto found = m_parkedViews.find(view);
    if (found != m_parkedViews.end()) {
        found->stale = found->stale || found->catchingUp;
        if (found->catchingUp && view->dropsTilesWhenHidden())
            dropTiles(*found);
        found->catchingUp = false;
        return;
    }
    QList<QPair<QObject *, bool>> managers;
    if (m_panelContext->itemsManager)
        managers.append({m_panelContext->itemsManager, false});
    if (GroupedItemsManager *grouped = view->groupedItemsManager())
        managers.append({grouped, true});
    QList<QWidget *> receivers = view->findChildren<QWidget *>();
    receivers.prepend(view);

    ParkedView parked;
    const QMetaMethod signalled = metaObject()->method(metaObject()->indexOfSlot("parkedViewsManager_signalled()"));
    for (const auto &manager : qAsConst(managers)) {
        const QMetaObject *meta = manager.first->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod signal = meta->method(i);
            // The panel's own follow-up of the selection stays.
            if (signal.methodType() != QMetaMethod::Signal || signal.name() == "selectionMaybeChanged")
                continue;
            for (QWidget *receiver : qAsConst(receivers)) {
                const QMetaMethod slot = followerSlot(receiver, manager.second, signal);
                if (slot.isValid() && disconnect(manager.first, signal, receiver, QMetaMethod()))
                    parked.links.append({manager.first, signal, receiver, slot});
            }
            connect(manager.first, signal, this, signalled, Qt::UniqueConnection);
        }
    }
    // A view that follows no manager (the table follows the model) has nothing to miss.
    if (parked.links.isEmpty())
        return;
    for (const ManagerLink &link : qAsConst(parked.links)) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(link.receiver.data()))
            parked.scrollArea = area;
    }
    if (view->dropsTilesWhenHidden())
        dropTiles(parked);
    m_parkedViews.insert(view, parked);
}

void CollectionWidget::dropTiles(ParkedView &parked)
{
    // A position still to be reached stays the one to go back to.
    if (parked.scrollArea && parked.scrollValue < 0)
        parked.scrollValue = parked.scrollArea->verticalScrollBar()->value();
    // Shown again it is rebuilt in any case: its tiles need not wait for that here. A long
    // grid takes a while to delete, so it goes over turns.
    parked.stale = true;
    parked.dropping = true;
    scheduleTurn();
}

// Back to where the view stood once its grid is long enough, at the latest with its last row.
void CollectionWidget::restoreScroll(ParkedView &parked, bool rowsComplete)
{
    QScrollBar *bar = parked.scrollArea && parked.scrollValue >= 0 ? parked.scrollArea->verticalScrollBar() : nullptr;
    if (!bar || (!rowsComplete && bar->maximum() < parked.scrollValue))
        return;
    bar->setValue(parked.scrollValue);
    parked.scrollValue = -1;
}

void CollectionWidget::unparkView(AbstractWKWidget *view)
{
    const auto found = m_parkedViews.find(view);
    if (found == m_parkedViews.end())
        return;
    if (!found->stale) {
        reconnect(*found);
        m_parkedViews.erase(found);
        return;
    }
    // What is left of its old tiles goes with the reset that starts the rebuild.
    found->dropping = false;
    found->stale = false;
    found->catchingUp = true;
    found->fedRows = -1;
    // The first rows at once, so that the view's first paint shows records.
    catchUpTurn();
}

void CollectionWidget::reconnect(const ParkedView &parked)
{
    for (const ManagerLink &link : parked.links) {
        if (link.manager && link.receiver)
            connect(link.manager, link.signal, link.receiver, link.slot);
    }
}

bool CollectionWidget::isStaleParked(AbstractWKWidget *view) const
{
    const auto found = m_parkedViews.constFind(view);
    return found != m_parkedViews.constEnd() && (found->stale || found->catchingUp);
}

void CollectionWidget::callFollowers(const ParkedView &parked, const char *signal, const void *argument)
{
    for (const ManagerLink &link : parked.links) {
        if (!link.manager || !link.receiver || link.signal.name() != signal)
            continue;
        if (argument)
            link.slot.invoke(link.receiver, Qt::DirectConnection,
                             QGenericArgument(link.slot.parameterTypes().value(0).constData(), argument));
        else
            link.slot.invoke(link.receiver, Qt::DirectConnection);
    }
}

// One turn of every catch-up and of every drop of tiles: the rows as the model holds them now,
// a slice a turn in row order, as the model's own chunks come; a view that needs no rows is
// done in one turn. The view stays cut from its managers until it is done: what they say
// meanwhile starts it over, but for rows added behind, which its slices reach anyway.
// A view's first slice comes at once, so that its first paint shows records; its other
// slices wait until no view has tiles left to drop, so that its items take the memory the
// deleted tiles leave instead of adding to what the process holds. The drops take what is
// left of the turn, and a little more while a long first slice takes it all.
void CollectionWidget::catchUpTurn()
{
    constexpr int LeastDropMs = 3;
    QElapsedTimer turn;
    turn.start();
    const bool dropsLeft = std::any_of(m_parkedViews.cbegin(), m_parkedViews.cend(),
                                       [](const ParkedView &parked) { return parked.dropping; });
    for (ParkedView &parked : m_parkedViews) {
        if (parked.catchingUp && parked.fedRows < 0)
            feedRows(parked, turn, dropsLeft ? 1 : -1);
    }
    bool dropping = false;
    for (auto it = m_parkedViews.begin(); it != m_parkedViews.end(); ++it) {
        ParkedView &parked = it.value();
        if (parked.dropping) {
            const int left = qMax(LeastDropMs, TurnMs - int(turn.elapsed()));
            parked.dropping = !it.key()->dropTiles(left);
            dropping = dropping || parked.dropping;
        }
    }
    bool more = dropping;
    for (auto it = m_parkedViews.begin(); it != m_parkedViews.end();) {
        ParkedView &parked = it.value();
        AbstractWKWidget *view = it.key();
        if (!parked.catchingUp) {
            ++it;
            continue;
        }
        if (!feedRows(parked, turn, dropping ? 0 : -1)) {
            restoreScroll(parked, false);
            more = true;
            ++it;
            continue;
        }
        finishCatchUp(view, parked);
        reconnect(parked);
        it = m_parkedViews.erase(it);
    }
    if (more)
        scheduleTurn();
}

bool CollectionWidget::feedRows(ParkedView &parked, const QElapsedTimer &turn, int slices)
{
    constexpr int SliceRows = 1024;
    SQLModel *model = m_panelContext ? m_panelContext->model : nullptr;
    if (parked.fedRows < 0) {
        callFollowers(parked, "reset");
        // A sort regroups a grouped view by the sort column: that comes before its groups.
        if (parked.sorted)
            callFollowers(parked, "sortChanged");
        parked.fedRows = 0;
    }
    const bool takesRows = std::any_of(parked.links.cbegin(), parked.links.cend(),
                                       [](const ManagerLink &link) { return link.signal.name() == "itemsAdded"; });
    const int rows = model && takesRows ? model->rowCount() : 0;
    for (; slices != 0 && parked.fedRows < rows && turn.elapsed() < TurnMs; --slices) {
        const int last = qMin(rows, parked.fedRows + SliceRows);
        QPersistentModelIndexList indexes;
        indexes.reserve(last - parked.fedRows);
        for (int row = parked.fedRows; row < last; ++row)
            indexes.append(QPersistentModelIndex(model->index(row, 0)));
        callFollowers(parked, "itemsAdded", &indexes);
        parked.fedRows = last;
    }
    return parked.fedRows >= rows;
}

void CollectionWidget::scheduleTurn()
{
    if (!m_catchUpTimer) {
        m_catchUpTimer = new QTimer(this);
        m_catchUpTimer->setSingleShot(true);
        connect(m_catchUpTimer, &QTimer::timeout, this, &CollectionWidget::catchUpTurn);
    }
    m_catchUpTimer->start(0);
}

void CollectionWidget::finishCatchUp(AbstractWKWidget *view, ParkedView &parked)
{
    if (GroupedItemsManager *grouped = view->groupedItemsManager()) {
        // The keys as the manager holds them (the group of empty values has an empty, not a
        // null key), in the order of their heads.
        QHash<QPersistentModelIndex, QString> keyOfHead;
        for (const QString &key : grouped->groupKeys()) {
            const QPersistentModelIndexList &items = grouped->itemsOfGroup(key);
            if (!items.isEmpty())
                keyOfHead.insert(items.first(), key);
        }
        QStringList keys;
        for (const QPersistentModelIndex &head : grouped->groupHeads()) {
            const auto key = keyOfHead.constFind(head);
            if (key != keyOfHead.constEnd())
                keys.append(*key);
        }
        if (!keys.isEmpty())
            callFollowers(parked, "groupsAdded", &keys);
    }
    restoreScroll(parked, true);
    view->setSelection(m_selection, m_currentIndex);
    // The rows came in their sorted order: of a sort only its scroll to the current record is
    // left to do.
    if (parked.scrolledBySort)
        view->scrollTo(QModelIndex(m_currentIndex), QAbstractItemView::PositionAtTop);
    else if (parked.scrollPending)
        view->scrollTo(QModelIndex(m_currentIndex), parked.scrollHint);
}

void CollectionWidget::parkedViewsManager_signalled()
{
    QObject *manager = sender();
    const QMetaMethod signal = manager ? manager->metaObject()->method(senderSignalIndex()) : QMetaMethod();
    for (auto it = m_parkedViews.begin(); it != m_parkedViews.end(); ++it) {
        ParkedView &parked = it.value();
        bool follows = false;
        for (const ManagerLink &link : qAsConst(parked.links))
            follows = follows || link.manager == manager;
        if (!follows)
            continue;
        if (signal.name() == "updateSelectionRequested") {
            // Only the selection: a view that is up to date takes it as it would have.
            if (!parked.stale)
                it.key()->setSelection(m_selection, m_currentIndex);
            continue;
        }
        if (signal.name() == "sortChanged")
            parked.sorted = parked.scrolledBySort = true;
        // Other rows, or in another order: the view starts from the top, as a rebuilt one does.
        parked.scrollValue = -1;
        if (!parked.catchingUp)
            parked.stale = true;
        else if (signal.name() != "itemsAdded")
            parked.fedRows = -1;
    }
}
