#include "actiontaglist.h"

#include "actionpaneledits.h"
#include "dbdata.h"
#include "dbfactory.h"
#include "dbrecordmodification.h"
#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"
#include "dbtablefactory.h"
#include "dbupdaterecordscommand.h"
#include "dragorigin.h"
#include "gui_taglist.h"
#include "panelcontrollerinterface.h"
#include "viewselectiondump.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QSet>

ActionTagList::ActionTagList(ActionPanelView *view, GUI_tagList *element, QWidget *parent)
    : ActionItem(view, element, parent)
{
    setAcceptDrops(true);
}

GUI_tagList *ActionTagList::tagList() const
{
    return static_cast<GUI_tagList *>(actionElement());
}

bool ActionTagList::offersRecords(const QMimeData *data, const QObject *source)
{
    // Only records dragged out of this program's own views: another program's payload
    // would choose which rows change.
    return DragOrigin::isOwn(data, source) && data->hasFormat(ViewSelectionDump::mimeType());
}

bool ActionTagList::hasListColumn() const
{
    PanelControllerInterface *guiProxy = proxy();
    DBFactory *factory = guiProxy ? guiProxy->dbFactory() : nullptr;
    const DBData *settings = factory ? factory->dbData() : nullptr;
    const int id = tagList()->tag_id;
    return settings && DBSqlUtil::isTagId(id) && id < settings->maxTagId;
}

void ActionTagList::dragEnterEvent(QDragEnterEvent *event)
{
    ActionItem::dragEnterEvent(event);
    if (offersRecords(event->mimeData(), event->source()) && hasListColumn()) {
        event->acceptProposedAction();
        setDropHighlighted(true);
    }
}

void ActionTagList::dragMoveEvent(QDragMoveEvent *event)
{
    ActionItem::dragMoveEvent(event);
    if (offersRecords(event->mimeData(), event->source()) && hasListColumn())
        event->acceptProposedAction();
}

void ActionTagList::dragLeaveEvent(QDragLeaveEvent *event)
{
    ActionItem::dragLeaveEvent(event);
    setDropHighlighted(false);
    event->accept();
}

void ActionTagList::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(ViewSelectionDump::mimeType())) {
        ActionItem::dropEvent(event);
        return;
    }
    setDropHighlighted(false);
    if (!offersRecords(event->mimeData(), event->source()) || !hasListColumn())
        return;
    event->acceptProposedAction();
    addDroppedRecords(event->mimeData()->data(ViewSelectionDump::mimeType()));
}

bool ActionTagList::addDroppedRecords(const QByteArray &payload)
{
    PanelControllerInterface *guiProxy = proxy();
    DBFactory *factory = guiProxy ? guiProxy->dbFactory() : nullptr;
    DBTableFactory *tables = guiProxy ? guiProxy->tableFactory() : nullptr;
    // The list's number becomes a column name: one the tables lack would fail in SQL.
    if (!factory || !tables || !hasListColumn())
        return false;
    QByteArray bytes = payload;
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    ViewSelectionDump dump;
    if (!dump.fromXml(QString::fromUtf8(bytes), QStringLiteral("dump"), nullptr))
        return false;

    const QString column = DBSqlUtil::tagColumnName(tagList()->tag_id);
    const QStringList names = tables->tableNames();
    const QSet<QString> known(names.cbegin(), names.cend());
    QSet<QPair<QString, qint64>> seen;
    QVector<DBRecordSnapshot> before;
    for (const ViewSelectionDumpItem &item : dump.items()) {
        // Table names reach SQL: only the collection's own tables are taken.
        if (!known.contains(item.tableName()))
            continue;
        for (qint64 id : item.ids()) {
            if (id < 0 || seen.contains(qMakePair(item.tableName(), id)))
                continue;
            seen.insert(qMakePair(item.tableName(), id));
            before.append(DBRecordSnapshot(item.tableName(), id));
        }
    }
    if (before.isEmpty())
        return false;
    factory->loadRecords(before);
    // Ids that name no record are left out: there is nothing to flag.
    QVector<DBRecordSnapshot> found;
    found.reserve(before.size());
    for (const DBRecordSnapshot &snapshot : qAsConst(before))
        if (!snapshot.record().isEmpty())
            found.append(snapshot);
    if (found.isEmpty())
        return false;
    QVector<DBRecordSnapshot> after = found;
    for (DBRecordSnapshot &snapshot : after)
        snapshot.setIntValue(column, 1);
    QList<DBRecordModification> oldValues;
    QList<DBRecordModification> newValues;
    buildRecordModifications(oldValues, RecordModificationMode::RowPerRecord, found, {column});
    buildRecordModifications(newValues, RecordModificationMode::RowPerRecord, after, {column});
    auto *command = new DBUpdateRecordsCommand(guiProxy->recordController(), oldValues, newValues);
    command->tagListChange = true;
    return ActionPanelEdits::pushOrTell(this, guiProxy, command);
}
