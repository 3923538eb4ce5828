#include "testcontroller.h"

#include "actionpanelcontrol.h"
#include "actionpanelview.h"
#include "applicationsettings.h"
#include "cardcollectionproxyinterface.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "dbcreaterecordscommand.h"
#include "dbfactory.h"
#include "dbremoverecordscommand.h"
#include "dbrequestinfo.h"
#include "dbupdaterecordscommand.h"
#include "gui_actionfilter.h"
#include "gui_collection.h"
#include "gui_splitter.h"
#include "gui_undocommand.h"
#include "masklayoutfactory.h"
#include "viewdisplayfactory.h"

#include <QTimer>
#include <QUndoStack>

TestController::TestController(DBFactory *factory, QUndoStack *undo, QObject *parent)
    : ControllerSignals(parent), factory(factory), undo(undo)
{
    debugSql.setCheckable(true);
}

TestController::~TestController() = default;

QStringList TestController::takeCalls()
{
    const QStringList taken = calls;
    calls.clear();
    return taken;
}

std::function<CollectionSpaceControllerInterface *(CollectionSpace *space)> TestController::spaceFactory()
{
    return [](CollectionSpace *space) -> CollectionSpaceControllerInterface * {
        auto *controller = new TestController(space->dbFactory(), nullptr, space);
        controller->masks = space->maskFactory();
        controller->collectionData = space->data();
        return controller;
    };
}

DBFactory *TestController::dbFactory() const
{
    return factory;
}

DBTableFactory *TestController::tableFactory() const
{
    return factory ? factory->tableFactory() : nullptr;
}

QString TestController::resolveImagePath(const QString &reference) const
{
    // As the controller over its collection space; without a pictures folder, as it is
    // without one: only the program's own resources.
    if (imagesFolder.isEmpty())
        return reference.startsWith(QLatin1String(":/")) ? reference : QString();
    return CollectionSpace::resolveImagePath(reference, imagesFolder, libraryFolder);
}

QString TestController::imagesLibraryPath() const
{
    return libraryFolder.isEmpty() ? ApplicationSettings::instance()->imagesLibraryFolderPath() : libraryFolder;
}

void TestController::updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent)
{
    counterRequests.append(tableNames);
    calls << QStringLiteral("counters %1%2%3")
                 .arg(tableNames.join(QLatin1Char(',')), reuseStoredCounts ? QStringLiteral(" reused") : QString(),
                      onlyDependent ? QStringLiteral(" dependent") : QString());
}

void TestController::updateTagListCounters()
{
    ++tagListRecounts;
    calls << QStringLiteral("list counters");
}

namespace
{
QString viewRequestLine(bool force, const QString &elementName)
{
    QString line = QStringLiteral("view");
    if (force)
        line += QStringLiteral(" forced");
    if (!elementName.isEmpty())
        line += QLatin1Char(' ') + elementName;
    return line;
}
} // namespace

QStringList TestController::requestedViews() const
{
    QStringList lines;
    for (const auto &request : viewRequests)
        lines << viewRequestLine(request.first, request.second);
    return lines;
}

void TestController::sendViewRequest(bool force, const QString &elementName)
{
    viewRequests.append(qMakePair(force, elementName));
    calls << viewRequestLine(force, elementName);
}

const DBData *TestController::databaseSettings() const
{
    if (database)
        return database;
    return factory ? factory->dbData() : nullptr;
}

void TestController::activatePanelItem(GUI_element *element, QAction *)
{
    if (!element)
        return;
    activated.append(element);
    unselectAllPanelItems();
    setPanelItemSelected(element, true);
}

void TestController::activatePanelItemById(const QString &id)
{
    GUI_element *element = findGuiElement(id);
    if (qobject_cast<GUI_actionItem *>(element))
        activatePanelItem(element, nullptr);
}

GUI_element *TestController::findGuiElement(const QString &id, GUI_element **parent) const
{
    return ActionPanelControl::findGuiElement(collectionLayout, id, parent);
}

GUI_itemContainer *TestController::containerById(const QString &id) const
{
    return ActionPanelControl::containerById(collectionLayout, id);
}

GUI_itemContainer *TestController::containerItems(const QString &id) const
{
    return ActionPanelControl::containerItems(collectionLayout, id);
}

QList<ActionPanelViewInterface *> TestController::actionPanelViews() const
{
    QList<ActionPanelViewInterface *> found;
    for (ActionPanelView *view : ActionPanelControl::panelViews(central))
        found.append(view);
    return found + extraPanelViews;
}

QWidget *TestController::actionPanelViewFor(GUI_element *element) const
{
    return ActionPanelControl::actionPanelViewFor(central, element);
}

void TestController::relayoutActionPanels()
{
    ActionPanelControl::relayoutActionPanels(central);
}

void TestController::unselectAllPanelItems()
{
    ActionPanelControl::unselectAllPanelItems(central);
}

void TestController::setPanelItemSelected(GUI_element *element, bool selected)
{
    ActionPanelControl::setPanelItemSelected(central, element, selected);
}

void TestController::updateFilterCountersOf(const QList<GUI_actionFilter *> &filters, const QStringList &)
{
    for (GUI_actionFilter *filter : filters) {
        if (!filter || !filter->hasCounter())
            continue;
        recounted << filter->guiId();
        if (factory)
            counts[filter->guiId()] = factory->executeQueryReturningInteger(filter->filter.countSql(tableFactory()));
    }
}

void TestController::clearTagList(int listId)
{
    clearedLists << QString::number(listId);
    if (!factory || !collectionLayout)
        return;
    factory->clearTagColumn(listId);
}

int TestController::nextFreeTagListId()
{
    if (!collectionLayout)
        return -1;
    // The lists that commands on the stack can bring back keep their numbers.
    DBData *settings = factory ? factory->dbData() : nullptr;
    return collectionLayout->nextFreeTagListId(GUI_UndoCommand::heldTagListIds(undo),
                                               settings ? &settings->maxTagId : nullptr);
}

void TestController::synchronizeDatabaseStructure(QObject *context, const std::function<void()> &done)
{
    // The structure is the test's own: what follows the check runs at once.
    calls << QStringLiteral("synchronize");
    if (context && done)
        done();
}

void TestController::registerSearchField(SearchEdit *field)
{
    if (field && !fields.contains(field))
        fields.append(field);
}

void TestController::onGlobalTextSearchChanged(const QString &text)
{
    searchText = text;
    searchTexts.append(text);
}

bool TestController::pushRecordCommand(QUndoCommand *command)
{
    if (!undo) {
        delete command;
        return false;
    }
    // A command whose first run the database refused makes itself obsolete: the stack then
    // drops it instead of adding it.
    const int before = undo->index();
    undo->push(command);
    return undo->index() == before + 1;
}

bool TestController::pushRecordsUpdate(const QList<DBRecordModification> &oldValues,
                                       const QList<DBRecordModification> &newValues,
                                       const QVector<DBRecordSnapshot> &records)
{
    if (!pushRecordCommand(new DBUpdateRecordsCommand(this, oldValues, newValues)))
        return false;
    saved.append(records);
    bool rowGone = false;
    for (const DBRecordSnapshot &record : records)
        if (!record.index().isValid())
            rowGone = true;
    if (rowGone) {
        QPointer<TestController> self(this);
        QTimer::singleShot(0, this, [self]() {
            if (self)
                self->sendViewRequest(true, QString());
        });
        return true;
    }
    emit recordsSaved(records, true);
    return true;
}

bool TestController::updateNewRecords(const QVector<DBRecordSnapshot> &records, bool notify)
{
    if (!undo || records.isEmpty())
        return false;
    QMap<QString, QList<qint64>> ids;
    for (const DBRecordSnapshot &record : records)
        ids[record.tableName()].append(record.id());
    if (!pushRecordCommand(new DBCreateRecordsCommand(this, ids)))
        return false;
    if (!notify)
        return true;
    created.append(records);
    emit recordsCreated(records);
    return true;
}

void TestController::emitRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect)
{
    emitted.append(records);
    emit recordsSaved(records, reselect);
}

bool TestController::removeRecords(const QVector<DBRecordSnapshot> &records, bool toTrash)
{
    if (records.isEmpty() || !undo || !factory)
        return false;
    if (cardProxy)
        cardProxy->setCardVisible(false);
    // Taking records out of the simple lists of the view needs the controller's request.
    if (!toTrash)
        return false;
    QMap<QString, QList<qint64>> ids;
    for (const DBRecordSnapshot &record : records)
        ids[record.tableName()].append(record.id());
    if (!pushRecordCommand(new DBRemoveRecordsCommand(this, ids)))
        return false;
    emit recordsRemoved(records);
    return true;
}

void TestController::selectedRecords(QVector<DBRecordSnapshot> &records) const
{
    records = panel ? selection : QVector<DBRecordSnapshot>();
}

bool TestController::goToNextItem()
{
    ++nextMoves;
    return panel != nullptr;
}

bool TestController::goToPreviousItem()
{
    ++previousMoves;
    return panel != nullptr;
}

void TestController::localize(GuiLocalizationContext &context)
{
    CollectionSpace::localizeCollection(masks, collectionData, context);
}

QWidget *TestController::createCentralWidget(GUI_splitter *panel, QWidget *parent)
{
    return panel ? panel->createWidget(parent, this) : nullptr;
}

void TestController::setItemsInformation(int selected, int total, const QStringList &sortLabels)
{
    statusSelected = selected;
    statusTotal = total;
    statusLabels = sortLabels;
}

ComponentPageDataSet *TestController::componentPageDataSet(const QString &key)
{
    XmlObjectMappingMap *map = collectionData ? collectionData->componentPages() : nullptr;
    pageSetFactory.setComponentPageMap(map ? map : &pageSets);
    return pageSetFactory.componentPageDataSet(key);
}
