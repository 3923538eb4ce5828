/*
 * Supplies the behaviour that view widgets share and the defaults they may override. A view keeps
 * its own copy of the context it is built with, and captions, picture keys and grouping are worked
 * out from the panel, model and display data that this copy points to. Selection, double clicks,
 * drags and the delete and duplicate keys leave as signals, so the view changes no records itself.
 * The grouped column has to be set before init, which creates the grouped items manager.
 */
#include "abstractwkwidget.h"

#include "dbfactory.h"
#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "generalutil.h"
#include "groupeditemsmanager.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "sqlmodel.h"
#include "viewcontrollerinterface.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanelcontext.h"
#include "viewsizeslider.h"
#include "viewsplitterdisplaydata.h"
#include "viewtoolbar.h"

#include <QKeyEvent>

// The context is copied, so the caller may reuse or drop its own; what its pointers lead to must
// outlive the view. A null context leaves the defaults.
AbstractWKWidget::AbstractWKWidget(const ViewWidgetContext *context) : QScrollArea(nullptr)
{
    if (context)
        m_context = *context;
    setAttribute(Qt::WA_MacSmallSize);
    // Both scroll bars of the outer area stay off, and the inner widget is resized with it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
}

AbstractWKWidget::~AbstractWKWidget() = default;

CollectionWidget *AbstractWKWidget::collectionWidget() const
{
    return m_context.panelContext ? m_context.panelContext->collectionWidget : nullptr;
}

// -1 stands for no column: with main sort column -1 and grouped column 3 the result is 3, and with
// both unset it is -1.
int AbstractWKWidget::sortColumn() const
{
    return m_context.mainSortColumn != -1 ? m_context.mainSortColumn : m_context.groupedColumn;
}

// The manager is kept in the panel under the view set, which is how views of one set come to share
// it. An existing one is returned as it is: the grouped column and the category sorting are read
// only when it is made, so a later setGroupedColumn does not reach it.
GroupedItemsManager *AbstractWKWidget::groupedItemsManager() const
{
    ViewPanelContext *panel = m_context.panelContext;
    ViewDisplayDataSet *set = m_context.viewDisplayDataSet;
    if (!panel || !set)
        return nullptr;
    if (set->isGrouped() && m_context.groupedColumn != -1 && !panel->groupedItemsManagers.contains(set) &&
        panel->model) {
        const CategorySortingData sorting =
            m_context.splitterData ? *m_context.splitterData->categorySortingData() : CategorySortingData();
        panel->groupedItemsManagers.insert(set,
                                           new GroupedItemsManager(panel->model, m_context.groupedColumn, sorting));
    }
    return panel->groupedItemsManagers.value(set, nullptr);
}

// Gives an empty text whenever something on the way to the caption is absent: a valid index, the
// panel, the record, the table's mask or the description column. A group takes its text from the
// grouped column of the same row, formatted with the category sorting.
QString AbstractWKWidget::itemDescription(bool isGroup, const QPersistentModelIndex &index) const
{
    ViewPanelContext *panel = m_context.panelContext;
    if (!index.isValid() || !panel || !panel->model || !panel->requestInfo)
        return QString();
    const SQLEngineRecord *record = panel->model->recordAt(index.row());
    if (!record)
        return QString();
    // A caption or a tool tip shows the start of a long text, however long it is.
    constexpr int shown = 4096;
    if (isGroup) {
        const CategorySortingData sorting =
            m_context.splitterData ? *m_context.splitterData->categorySortingData() : CategorySortingData();
        return GeneralUtil::shownPart(
            panel->requestInfo->displayTextAt(index.sibling(index.row(), m_context.groupedColumn), &sorting, false),
            shown);
    }
    const QString table = record->value(DBRequestInfo::tableColumn).toString();
    MaskLayoutFactory *masks = panel->guiProxy ? panel->guiProxy->maskFactory() : nullptr;
    const MaskLayoutData *mask = masks ? masks->mask(table) : nullptr;
    if (!mask)
        return QString();
    const int column = panel->requestInfo->columnIndexOf(table, mask->effectiveDescriptionField());
    return column < 0 ? QString() : GeneralUtil::shownPart(record->value(column).toString(), shown);
}

// Asks the factory for the record's picture path, naming the image column's field if the request
// has an entry for the table. An empty path leads to a shared default key, such as
// "default_cf_categorized" for a categorized cover flow.
QString AbstractWKWidget::imageKey(const QPersistentModelIndex &index, bool categorized) const
{
    ViewPanelContext *panel = m_context.panelContext;
    QString path;
    const SQLEngineRecord *record = panel && panel->model ? panel->model->recordAt(index.row()) : nullptr;
    DBFactory *factory = panel && panel->guiProxy ? panel->guiProxy->dbFactory() : nullptr;
    if (record && factory) {
        const qint64 id = record->value(DBRequestInfo::idColumn).toLongLong();
        const QString table = record->value(DBRequestInfo::tableColumn).toString();
        QString field;
        if (panel->requestInfo) {
            if (const DBRequestTableInfo *entry = panel->requestInfo->tableEntry(table, false))
                field = entry->columnName(panel->requestInfo->imageColumn());
        }
        path = factory->recordImagePath(table, id, field);
    }
    if (!path.isEmpty())
        return path;
    QString key = QStringLiteral("default");
    if (viewType() == 0)
        key += QLatin1String("_cf");
    if (categorized)
        key += QLatin1String("_categorized");
    return key;
}

// Fits the picture within the size and keeps its proportions: 400 x 200 asked for at 100 x 100
// becomes 100 x 50. The copy is stored under the key plus "_resized" and reused while its size
// matches; another size replaces it, so views that ask for different sizes in turn scale again
// each time. An unknown key gives a null image.
QImage AbstractWKWidget::resizedImage(const QString &key, const QSize &size) const
{
    QMap<QString, QImage> *map = m_context.imageMap;
    if (!map)
        return QImage();
    const QImage stored = map->value(key);
    const QSize wanted = stored.size().scaled(size, Qt::KeepAspectRatio);
    const QString resizedKey = key + QLatin1String("_resized");
    const auto resized = map->constFind(resizedKey);
    if (resized != map->constEnd() && resized->size() == wanted)
        return *resized;
    const QImage copy =
        stored.isNull() ? QImage() : stored.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    map->insert(resizedKey, copy);
    return copy;
}

int AbstractWKWidget::viewType() const
{
    return m_context.viewDisplayData ? m_context.viewDisplayData->typeView() : -1;
}

// Creates the shared manager early, if the set is grouped, rather than at its first use.
bool AbstractWKWidget::init()
{
    groupedItemsManager();
    return true;
}

void AbstractWKWidget::installToolBar(ViewToolBar *toolBar)
{
    if (!toolBar)
        return;
    toolBar->setParent(this);
    toolBar->move(0, 0);
    toolBar->setExpanded(false);
    // A bar handed over from another view may still carry size sliders; they go before the size
    // hint is taken, so that it does not count them.
    qDeleteAll(toolBar->findChildren<ViewSizeSlider *>());
    toolBar->resize(toolBar->sizeHint());
}

QPersistentModelIndexList AbstractWKWidget::selectedIndexes() const
{
    return QPersistentModelIndexList();
}

QPersistentModelIndexList AbstractWKWidget::selectedItemIndexes() const
{
    return selectedIndexes();
}

int AbstractWKWidget::sizeStretch() const
{
    return 0;
}

QBrush AbstractWKWidget::selectionBrush() const
{
    return palette().brush(QPalette::Current, QPalette::Highlight);
}

void AbstractWKWidget::saveState(ViewDisplayData *) {}

void AbstractWKWidget::setSelection(const QPersistentModelIndexList &, const QPersistentModelIndex &) {}

// The default makes no use of the run's order and takes it as an ordinary selection.
void AbstractWKWidget::setRunSelection(const QPersistentModelIndexList &run, const QPersistentModelIndex &current)
{
    setSelection(run, current);
}

void AbstractWKWidget::startDrag(const QPersistentModelIndexList &indexes)
{
    emit dragRequested(indexes);
}

void AbstractWKWidget::setGroupedColumn(int column)
{
    m_context.groupedColumn = column;
}

void AbstractWKWidget::setMainSortColumn(int column)
{
    m_context.mainSortColumn = column;
}

void AbstractWKWidget::setSizeStretch(int) {}

bool AbstractWKWidget::dropTiles(int)
{
    return true;
}

// Announces the panel's items first, then those of the grouped manager if the set has one.
void AbstractWKWidget::emitAvailableData()
{
    emit availableItemsRequested();
    if (GroupedItemsManager *grouped = groupedItemsManager())
        grouped->emitAvailableItems();
}

void AbstractWKWidget::_q_selectionChanged(const QPersistentModelIndexList &selection,
                                           const QPersistentModelIndex &current)
{
    // The detailed signal goes first, so directly connected receivers have the new selection
    // before the plain one tells others to look.
    emit selectionChanged(selection, current, this);
    emit selectionChanged();
}

void AbstractWKWidget::_q_itemDoubleClicked(const QPersistentModelIndexList &indexes)
{
    emit itemDoubleClicked(indexes, this);
}

void AbstractWKWidget::keyPressEvent(QKeyEvent *event)
{
    // A held key repeats; only its first press may ask to remove or duplicate records, or one long
    // press would ask many times.
    if (event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (GeneralUtil::isDeleteKey(event))
        emit removeRecordsRequested();
    else if (GeneralUtil::isCtrlD(event))
        emit duplicateRecordsRequested();
    else
        QWidget::keyPressEvent(event);
}
