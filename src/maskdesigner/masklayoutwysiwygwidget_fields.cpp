// The designer's fields: the list of the items that own record columns, the palette that makes
// them, placing them on a page (drop, the Drop action, a double click), removing and moving
// them, and the list's selection in step with the pages'.
#include "masklayoutwysiwygwidget.h"

#include "ui_masklayoutwysiwygwidget.h"

#include "addmaskfieldcommand.h"
#include "dbfactory.h"
#include "dialogseam.h"
#include "itemlistediting.h"
#include "maskgeneralpropertiesdialog.h"
#include "maskitemdump.h"
#include "masklayoutdata.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklistfielditem.h"
#include "maskpagesizecommand.h"
#include "newmaskfielddialog.h"
#include "newtabdialog.h"
#include "removemaskfieldcommand.h"
#include "wysidatacommon.h"
#include "wysiwygcomponent.h"
#include "xmlobjectmappingregistry.h"

#include <QComboBox>

#include <algorithm>

namespace
{

// What keeps a new item clear of the others and of the page's end.
constexpr int placeGap = 10;

// Gives null for a null component and also for one whose record is not a WysiDataCommon or holds
// no item, so callers have one null test to make.
MaskLayoutItemData *componentItem(const WysiwygComponent *component)
{
    const auto *record = component ? qobject_cast<WysiDataCommon *>(component->data()) : nullptr;
    return record ? record->itemData() : nullptr;
}

// The cast is unchecked: it holds because addFieldToList puts MaskListFieldItem objects into the
// list. The row must be within the list, or the result is null.
MaskListFieldItem *entryAt(QTreeWidget *list, int row)
{
    return static_cast<MaskListFieldItem *>(list->topLevelItem(row));
}

} // namespace

// addItemComponent has the registry create the class named here and casts the result to
// WysiDataCommon; a class that does not derive from it would place nothing.
QString MaskLayoutWysiwygWidget::wysiDataClassName(const QString &itemClassName)
{
    return itemClassName == QLatin1String("MaskLayoutTabItemData") ? QStringLiteral("WysiDataTabItem")
                                                                   : QStringLiteral("WysiDataCommon");
}

// The offset is added after mapping, so it counts in scene units. On a page scrolled until its
// corner shows (0, 300), the new item goes to (40, 340), where the user is looking.
QPoint MaskLayoutWysiwygWidget::newItemPosition(MaskLayoutWysiwygView *view) const
{
    if (!view)
        return QPoint(40, 40);
    const QPointF corner = view->mapToScene(QPoint(0, 0));
    return QPoint(qRound(corner.x() + 40), qRound(corner.y() + 40));
}

// Tries in turn the wanted point, the space under the lowest item, a scan of the page, and the
// space under the lowest item on a taller page. It only chooses a point: the caller must ask for
// the page to grow when it places the item. There is always a result, if need be the start point
// over another item.
QPoint MaskLayoutWysiwygWidget::freePlaceOnCurrentPage(const QPoint &start, const QSize &size) const
{
    MaskLayoutWysiwygView *view = currentPageView();
    if (!view)
        return start;
    // Colour zones lie under fields by design: only what shows a record's values is in the way.
    QList<QRect> taken;
    // The first row below all the items that count, 0 when there are none. QRect::bottom() is the
    // last row inside, hence the + 1 below: an item at y 40 with height 50 ends at 89 and gives
    // 90.
    int lowest = 0;
    for (WysiwygComponent *component : view->maskScene()->components()) {
        const MaskLayoutItemData *item = componentItem(component);
        if (!item || !item->hasColumns())
            continue;
        const WysiCompGeometricData &geometry = component->data()->geometry;
        taken << QRect(geometry.pos, geometry.size);
        lowest = qMax(lowest, taken.last().bottom() + 1);
    }
    // An item with no size, or a negative one, is tested as one unit wide and high.
    const QSize wanted = size.expandedTo(QSize(1, 1));
    const int gap = placeGap;
    // Tests a candidate widened by 9 on each side. Over an item whose last row is 89, in the same
    // columns, y 99 gives a top of 90 and is free, while y 98 gives 89 and is not.
    const auto isFree = [&taken, &wanted](const QPoint &point) {
        // Clear of the others by the gap, so that no field seems to be part of another.
        const QRect rect = QRect(point, wanted).adjusted(-gap + 1, -gap + 1, gap - 1, gap - 1);
        return std::none_of(taken.cbegin(), taken.cend(),
                            [&rect](const QRect &other) { return other.intersects(rect); });
    };
    if (isFree(start))
        return start;
    const QSize page = m_workingMask ? m_workingMask->size() : QSize();
    // Needs no test with isFree, as the gap is counted from the lowest item of the page.
    const QPoint below(start.x(), lowest + gap);
    // A height of 0 or less means a page without a limit. A missing mask gives -1 and returns here
    // too, so the pageSizeHolding call further down, which uses m_workingMask unchecked, is
    // reached only with a mask. With a height of 400, a lowest of 340 and an item 50 high, 350 +
    // 50 still fits.
    if (page.height() <= 0 || below.y() + wanted.height() <= page.height())
        return below;
    // A full page: the first free place, row by row.
    for (int y = gap; y + wanted.height() <= page.height(); y += gap) {
        // An item wider than the page less the gap never enters this loop, so the scan then finds
        // nothing.
        for (int x = gap; x + wanted.width() <= page.width(); x += gap) {
            if (isFree(QPoint(x, y)))
                return QPoint(x, y);
        }
    }
    // None: below the others on a taller page while the page can grow, else on top.
    if (pageSizeHolding(QRect(below, wanted)).height() >= below.y() + wanted.height())
        return below;
    // Reached when the page is full and cannot grow enough: the item overlaps another and the user
    // has to move it.
    return start;
}

// Only the height can change, and it never gets smaller. The result can still be too low for the
// rectangle once the largest page size is reached, so a caller that needs the room must compare,
// as freePlaceOnCurrentPage does. m_workingMask must be set.
QSize MaskLayoutWysiwygWidget::pageSizeHolding(const QRect &rect) const
{
    const QSize page = m_workingMask->size();
    if (page.height() <= 0 || rect.bottom() < page.height())
        return page;
    // A height the general properties offer, so that the user finds it there.
    const int step = MaskGeneralPropertiesDialog::pageSizeStep;
    // Adds the gap, then rounds up to a whole step. With a step of 50, say, a rectangle whose last
    // row is 419 gives (420 + 10 + 49) / 50 = 9 steps, so 450.
    const int height = (rect.bottom() + 1 + placeGap + step - 1) / step * step;
    // The limit applies to the new height alone; the outer qMax keeps a page that is already
    // higher than the limit as it is.
    return QSize(page.width(), qMax(page.height(), qMin(height, MaskGeneralPropertiesDialog::largestPageSize)));
}

// One size serves all pages, so it is written once to the working mask before the pages are
// updated. No undo step is made here: a page that grows for an item gets its step from
// beginPlacing.
void MaskLayoutWysiwygWidget::setPageSize(const QSize &size)
{
    m_workingMask->setSize(size);
    updateAllPagesSize();
    updateBgScene();
    setModified(true);
}

// Searches row by row and gives null for an unknown key. addFieldToList relies on it to keep keys
// unique. The entry stays the list's, so the pointer must not be used after the entry is removed.
MaskListFieldItem *MaskLayoutWysiwygWidget::fieldListEntry(const QString &key) const
{
    QTreeWidget *list = m_ui->listFields;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        MaskListFieldItem *entry = entryAt(list, row);
        if (entry->fieldKey() == key)
            return entry;
    }
    return nullptr;
}

// A list taken at the time of the call, page by page; its pointers hold only as long as no
// component is removed.
QList<WysiwygComponent *> MaskLayoutWysiwygWidget::allComponents() const
{
    QList<WysiwygComponent *> result;
    for (int i = 0; i < pageCount(); ++i) {
        if (MaskLayoutWysiwygView *view = pageView(i))
            result += view->maskScene()->components();
    }
    return result;
}

// Built in one pass for callers that look up many keys. If a key is on several pages the first
// page wins, which agrees with findComponent.
QHash<QString, QPair<WysiwygComponent *, int>> MaskLayoutWysiwygWidget::componentsByKey() const
{
    QHash<QString, QPair<WysiwygComponent *, int>> result;
    for (int i = 0; i < pageCount(); ++i) {
        MaskLayoutWysiwygView *view = pageView(i);
        if (!view)
            continue;
        for (WysiwygComponent *component : view->maskScene()->components()) {
            if (const MaskLayoutItemData *item = componentItem(component)) {
                const QString key = item->identifier();
                if (!result.contains(key))
                    result.insert(key, qMakePair(component, i));
            }
        }
    }
    return result;
}

QStringList MaskLayoutWysiwygWidget::usedFieldCodes() const
{
    QStringList codes;
    const auto take = [&codes](const MaskLayoutItemData *item) {
        if (!item)
            return;
        // A tab item can bring several codes, one for each text tab, so it is asked for its list
        // and not for a single field code.
        if (const auto *tabs = qobject_cast<const MaskLayoutTabItemData *>(item))
            codes << tabs->textFieldCodes();
        else if (!item->fieldCode().isEmpty())
            codes << item->fieldCode();
    };
    QTreeWidget *list = m_ui->listFields;
    // The rebuilt item lives only to the end of the statement, which is enough because the codes
    // are copied. A dump that cannot be rebuilt gives null, which the lambda skips.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        take(MaskItemDump::rebuild(entryAt(list, row)->xmlData()).get());
    // The pages too: a tab item with only a gallery or files has no entry, and its next text tab
    // must not take a code in use.
    for (WysiwygComponent *component : allComponents())
        take(componentItem(component));
    // A placed field has been met twice by now, once through its entry and once through its
    // component.
    codes.removeDuplicates();
    return codes;
}

// Writes the page only when the component is found, and the page may be null. Callers set their
// variable to -1 first and use it only with a component in hand.
WysiwygComponent *MaskLayoutWysiwygWidget::findComponent(const QString &key, int *page) const
{
    for (int i = 0; i < pageCount(); ++i) {
        MaskLayoutWysiwygView *view = pageView(i);
        if (WysiwygComponent *component = view ? view->maskScene()->componentForField(key) : nullptr) {
            if (page)
                *page = i;
            return component;
        }
    }
    return nullptr;
}

// Runs the change with the guard up that makes onWysiwygSelectionChanged leave the list alone. The
// earlier value is put back, not false, so that a nested call does not lower the guard of the
// outer one. What arrives after the change has returned is no longer covered.
void MaskLayoutWysiwygWidget::selectFromDesigner(const std::function<void()> &change)
{
    const bool before = m_selectingFromList;
    m_selectingFromList = true;
    change();
    m_selectingFromList = before;
}

// A key already listed gets no second entry: the existing one is selected and the dump passed in
// is not used. A negative row, or one past the end, appends.
void MaskLayoutWysiwygWidget::addFieldToList(const QString &xml, int row)
{
    // Held by a unique_ptr so that the two early returns below free it.
    auto entry = std::make_unique<MaskListFieldItem>();
    entry->setXmlData(xml);
    // A dump that gives no item has no key and no entry.
    if (entry->fieldKey().isEmpty())
        return;
    QTreeWidget *list = m_ui->listFields;
    if (MaskListFieldItem *existing = fieldListEntry(entry->fieldKey())) {
        list->setCurrentItem(existing, 0, QItemSelectionModel::ClearAndSelect);
        list->scrollToItem(existing);
        return;
    }
    list->clearSelection();
    const int count = list->topLevelItemCount();
    // From here the list owns the entry; with 3 rows, a row of -1 or 5 becomes 3, the end.
    MaskListFieldItem *added = entry.release();
    list->insertTopLevelItem(row < 0 || row > count ? count : row, added);
    list->setCurrentItem(added, 0, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(added);
    updateStateFieldUpDown();
}

// A key on no page changes nothing. The page index is used only after findComponent has set it.
void MaskLayoutWysiwygWidget::removeFieldComponent(const QString &key)
{
    int page = -1;
    if (WysiwygComponent *component = findComponent(key, &page))
        pageView(page)->maskScene()->removeComponent(component);
}

// The component goes first, while the entry can still be found by its key. Deleting a tree item
// also takes it out of its tree, so no separate removal is needed. Without an entry nothing
// happens, not even to a component with that key.
void MaskLayoutWysiwygWidget::removeFieldFromList(const QString &key)
{
    MaskListFieldItem *entry = fieldListEntry(key);
    if (!entry)
        return;
    removeFieldComponent(key);
    delete entry;
    updateStateFieldUpDown();
}

void MaskLayoutWysiwygWidget::onOperationUndoRedoFinished()
{
    // The pages are the reference after an undo or redo: the entries take what their placed
    // components hold now, where they are now. An entry on no page keeps its own dump.
    const QHash<QString, QPair<WysiwygComponent *, int>> placed = componentsByKey();
    QTreeWidget *list = m_ui->listFields;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        MaskListFieldItem *entry = entryAt(list, row);
        // A key on no page gives a default pair with a null component, which componentItem turns
        // into a null item, so the entry is skipped.
        const QPair<WysiwygComponent *, int> found = placed.value(entry->fieldKey());
        MaskLayoutItemData *item = componentItem(found.first);
        if (!item)
            continue;
        // The framework moves the record's geometry; the item it holds follows, as it does when
        // the component is made.
        item->geometry() = found.first->data()->geometry;
        item->setPlacement(found.second);
        // The dump comes last so that it contains the geometry and the page number set just above.
        entry->setXmlData(MaskItemDump::dump(*item));
    }
    setModified(true);
    updateAddLoanAction();
    updateStateFieldUpDown();
}

// Works only while the component can still be found on a page; a call made after it has left does
// not touch the entry.
void MaskLayoutWysiwygWidget::onFieldRemovedFromWysiwygArea(const QString &key)
{
    MaskListFieldItem *entry = fieldListEntry(key);
    if (!entry || !findComponent(key))
        return;
    std::unique_ptr<MaskLayoutItemData> item = MaskItemDump::rebuild(entry->xmlData());
    if (!item)
        return;
    // -1 stands for no page: it is the page index the Drop action and the list's selection
    // handling look for.
    item->setPlacement(-1);
    entry->setXmlData(MaskItemDump::dump(*item));
}

// An empty result means that the user cancelled or that nothing was left of the name after
// normalizing; callers stop in both cases. The label is written only when the dialog is accepted.
QString MaskLayoutWysiwygWidget::askNewField(QString *label)
{
    // Every code in use now, the tabs' too, and not those of the mask as last saved.
    NewMaskFieldDialog dialog(this, m_collection, usedFieldCodes());
    dialog.setWindowTitle(senderActionText());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    *label = dialog.fieldName();
    return DBFactory::normalizeSqlName(*label);
}

// The page is checked before the dialog opens, so that the user is not asked for a name that
// cannot be used.
void MaskLayoutWysiwygWidget::addField(const QString &className, const QSize &size)
{
    if (!currentPageView())
        return;
    QString label;
    const QString code = askNewField(&label);
    if (code.isEmpty())
        return;
    // The object stays owned here and is freed on return: addNewField works from a dump and does
    // not keep the item. An unknown class, or one that is no item, ends the method with nothing
    // added.
    std::unique_ptr<XmlObjectMapping> object(XmlObjectMappingRegistry::create(className));
    auto *item = qobject_cast<MaskLayoutItemData *>(object.get());
    if (!item)
        return;
    item->setFieldCode(code);
    item->fieldLabel().setText(label);
    // The search uses the same size the item gets on the next line; with another size the place
    // found might not be free.
    item->geometry().pos = freePlaceOnCurrentPage(newItemPosition(currentPageView()), size);
    item->geometry().size = size;
    addNewField(code, item);
}

// The order matters: pushing the command runs it at once and makes the entry, and
// placeFieldOnCurrentPage then looks that entry up by its key. The code serves as this key;
// without a matching entry nothing would be placed.
void MaskLayoutWysiwygWidget::addNewField(const QString &code, MaskLayoutItemData *item)
{
    // Two steps: the entry, then the component; undone in the other order.
    m_undoStack.push(new AddMaskFieldCommand(this, code, MaskItemDump::dump(*item)));
    placeFieldOnCurrentPage(item->geometry().pos, code, true, true);
}

// Puts a copy of the item on the current page, so the caller keeps its own and may have it on the
// stack. A given position replaces the item's. Gives null when there is no page or the record or
// copy cannot be made, which both callers allow for.
WysiwygComponent *MaskLayoutWysiwygWidget::addItemComponent(MaskLayoutItemData *item, const QPoint *position,
                                                            bool onTop)
{
    MaskLayoutWysiwygView *view = currentPageView();
    const QString className = wysiDataClassName(QString::fromLatin1(item->className()));
    std::unique_ptr<XmlObjectMapping> object(XmlObjectMappingRegistry::create(className));
    auto *record = qobject_cast<WysiDataCommon *>(object.get());
    // The record takes over the item it is given, so it gets a copy made through the dump.
    std::unique_ptr<MaskLayoutItemData> copy = MaskItemDump::rebuild(MaskItemDump::dump(*item));
    if (!view || !record || !copy)
        return nullptr;
    // The record has a geometry of its own, which the framework moves; it starts from the item's,
    // with the position and depth replaced below if asked.
    record->geometry = item->geometry();
    if (position)
        record->geometry.pos = *position;
    if (onTop)
        record->geometry.z = 100000;
    record->setItemData(copy.release());
    // The record still belongs to the local object and is freed when this method returns, so the
    // scene must take what it needs from it during the call.
    return view->maskScene()->addComponent(record, QStringLiteral("new"), nullptr, false);
}

// A result of true means that a macro was opened: the caller must then call endMacro once, even if
// adding the component fails. With false there is nothing to close. The size command is pushed
// first, so the page is already large enough when the component arrives.
bool MaskLayoutWysiwygWidget::beginPlacing(const QRect &rect, bool growPage, const QString &text)
{
    const QSize before = m_workingMask->size();
    const QSize after = growPage ? pageSizeHolding(rect) : before;
    if (after == before)
        return false;
    // The page grows in the step that places the item: undoing it takes both back.
    m_undoStack.beginMacro(text);
    m_undoStack.push(new MaskPageSizeCommand(this, before, after));
    return true;
}

// Places a field that is already in the list, taking its item from the entry's dump. The position
// is that of the component; the page number goes into the entry before the component is made.
void MaskLayoutWysiwygWidget::placeFieldOnCurrentPage(const QPoint &position, const QString &key, bool onTop,
                                                      bool growPage)
{
    MaskListFieldItem *entry = fieldListEntry(key);
    std::unique_ptr<MaskLayoutItemData> item = entry ? MaskItemDump::rebuild(entry->xmlData()) : nullptr;
    MaskLayoutWysiwygView *view = currentPageView();
    if (!item || !view)
        return;
    item->setPlacement(currentPageIndex());
    entry->setXmlData(MaskItemDump::dump(*item));
    const bool grown = beginPlacing(QRect(position, item->geometry().size), growPage, item->label());
    WysiwygComponent *component = addItemComponent(item.get(), &position, onTop);
    if (grown)
        m_undoStack.endMacro();
    MaskLayoutWysiwygScene *scene = view->maskScene();
    // Everything on the page is unselected first, so that the new component is the only one
    // selected there.
    scene->action_global_unselectAll();
    if (component) {
        component->setSelected(true);
        // A field put below the others may lie past what the page shows.
        view->ensureVisible(component, 10, 10);
    }
    scene->updateComponentsZOrder(false);
}

// For items that do not come from the list; the caller keeps the item. Asking for an entry is not
// enough to get one: the item must have columns and no field code of its own.
void MaskLayoutWysiwygWidget::placeItemOnCurrentPage(MaskLayoutItemData *item, bool addToList, bool growPage)
{
    MaskLayoutWysiwygView *view = currentPageView();
    if (!view)
        return;
    // Set before the dumps are made, so that the entry and the component both carry this page.
    item->setPlacement(currentPageIndex());
    // The entry is a step of its own as for a new field, in one undo step with the component:
    // undoing the placing takes both, so no entry outlives its item.
    const bool listed = addToList && item->fieldCode().isEmpty() && item->hasColumns();
    // Macros nest: the one for the page opens first and closes last, so that growing the page, the
    // entry and the component are undone as one step.
    const bool grown = beginPlacing(QRect(item->geometry().pos, item->geometry().size), growPage, item->label());
    if (listed) {
        m_undoStack.beginMacro(item->label());
        m_undoStack.push(new AddMaskFieldCommand(this, item->identifier(), MaskItemDump::dump(*item)));
    }
    WysiwygComponent *component = addItemComponent(item, nullptr, false);
    if (listed)
        m_undoStack.endMacro();
    if (grown)
        m_undoStack.endMacro();
    MaskLayoutWysiwygScene *scene = view->maskScene();
    scene->action_global_unselectAll();
    if (component) {
        component->setSelected(true);
        // An item put below the others may lie past what the page shows.
        view->ensureVisible(component, 10, 10);
    }
    scene->updateComponentsZOrder(false);
}

// Called directly, and not by a scene's signal, the sender is no scene and the current page is
// kept.
void MaskLayoutWysiwygWidget::onFieldDropped(const QString &key, const QPointF &scenePos)
{
    // A drop goes to the page it was made on.
    if (auto *scene = qobject_cast<MaskLayoutWysiwygScene *>(sender())) {
        for (int i = 0; i < pageCount(); ++i) {
            if (pageView(i) && pageView(i)->maskScene() == scene)
                setCurrentPageIndex(i);
        }
    }
    // Keeps to one component for a key: a field already on any page is not placed again.
    if (findComponent(key))
        return;
    // Drag data may come from any program: only a listed field is placed.
    MaskListFieldItem *entry = fieldListEntry(key);
    std::unique_ptr<MaskLayoutItemData> item = entry ? MaskItemDump::rebuild(entry->xmlData()) : nullptr;
    if (item) {
        QPoint point(qRound(scenePos.x()), qRound(scenePos.y()));
        // No point given (the Drop action, a double click): the first free place from (20, 20).
        const bool chosenHere = scenePos.x() == 0 && scenePos.y() == 0;
        if (chosenHere)
            point = freePlaceOnCurrentPage(QPoint(20, 20), item->geometry().size);
        // The page may grow only when the place was chosen here; a point given by the user is kept
        // and leaves the page size alone.
        placeFieldOnCurrentPage(point, item->identifier(), false, chosenHere);
    }
    // The field just placed is no longer one the Drop action could place.
    m_ui->aDropField->setEnabled(false);
}

// The point (0, 0) is the sign for no point given, which makes the other overload look for a free
// place.
void MaskLayoutWysiwygWidget::onFieldDropped(const QString &key)
{
    onFieldDropped(key, QPointF(0, 0));
}

// With no current entry the cast gives null and nothing is placed.
void MaskLayoutWysiwygWidget::dropCurrentListField()
{
    if (auto *entry = dynamic_cast<MaskListFieldItem *>(m_ui->listFields->currentItem()))
        onFieldDropped(entry->fieldKey(), QPointF(0, 0));
}

void MaskLayoutWysiwygWidget::onItemDoubleClicked(QTreeWidgetItem *, int)
{
    dropCurrentListField();
}

// As for the other field kinds below, the class name must be known to the registry and name an
// item class, otherwise addField asks for a name and then adds nothing. The size is both the one
// the free place is searched for and the field's first size.
void MaskLayoutWysiwygWidget::addFieldCheckBox()
{
    addField(QStringLiteral("MaskLayoutFieldCheckData"), QSize(150, 45));
}

void MaskLayoutWysiwygWidget::addFieldImage()
{
    addField(QStringLiteral("MaskLayoutFieldImageData"), QSize(100, 100));
}

void MaskLayoutWysiwygWidget::addFieldDate()
{
    addField(QStringLiteral("MaskLayoutFieldDateData"), QSize(150, 50));
}

void MaskLayoutWysiwygWidget::addFieldNumber()
{
    addField(QStringLiteral("MaskLayoutFieldNumberData"), QSize(150, 50));
}

void MaskLayoutWysiwygWidget::addFieldRank()
{
    addField(QStringLiteral("MaskLayoutFieldRankData"), QSize(120, 25));
}

void MaskLayoutWysiwygWidget::addFieldEAN()
{
    addField(QStringLiteral("MaskLayoutFieldEANData"), QSize(150, 50));
}

void MaskLayoutWysiwygWidget::addFieldCotation()
{
    addField(QStringLiteral("MaskLayoutFieldCotationData"), QSize(150, 50));
}

void MaskLayoutWysiwygWidget::addFieldString()
{
    addField(QStringLiteral("MaskLayoutFieldStringData"), QSize(150, 50));
}

// Needs no page check of its own: without a page the position falls back to (40, 40) and
// placeItemOnCurrentPage then does nothing. The size is set first because the search for a place
// uses it.
void MaskLayoutWysiwygWidget::addLoanItem()
{
    MaskLayoutLoanItemData item;
    item.geometry().size = QSize(100, 60);
    item.geometry().pos = freePlaceOnCurrentPage(newItemPosition(currentPageView()), item.geometry().size);
    placeItemOnCurrentPage(&item, true, true);
}

void MaskLayoutWysiwygWidget::addDecoItem()
{
    // Fields may lie on a colour zone: it stays where the user sees it, whatever lies there.
    MaskLayoutItemDecoData item;
    item.geometry().pos = newItemPosition(currentPageView());
    item.geometry().size = QSize(100, 100);
    // Set on the item itself, since placeItemOnCurrentPage does not ask for the top; the record
    // copies the depth with the rest of the geometry.
    item.geometry().z = 100000;
    placeItemOnCurrentPage(&item, false, false);
}

void MaskLayoutWysiwygWidget::addTabItem()
{
    if (!currentPageView())
        return;
    // Every code in use now, the fields' too: a text tab's code is a column like theirs.
    NewTabDialog dialog(usedFieldCodes(), m_collection, this);
    dialog.setWindowTitle(senderActionText());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString type = dialog.tabType();
    const QString title = dialog.tabTitle();
    // Only a text tab has a column, so the other types get an empty code.
    const QString code = dialog.isTextFieldType() ? DBFactory::normalizeSqlName(title) : QString();
    if (type.isEmpty())
        return;
    MaskLayoutTabItemData item;
    // Given before placing, so that the entry and the component, each made from a dump of this
    // item, share the same id.
    item.ensureTabId();
    item.geometry().size = QSize(100, 25);
    item.geometry().pos = freePlaceOnCurrentPage(newItemPosition(currentPageView()), item.geometry().size);
    item.addTab(title, type, code);
    placeItemOnCurrentPage(&item, true, true);
}

// Removes the selected fields from the pages and the list as one undo step, after a question whose
// default answer is No.
void MaskLayoutWysiwygWidget::removeField()
{
    QTreeWidget *list = m_ui->listFields;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    DialogSeam::MessageRequest request;
    request.kind = DialogSeam::MessageKind::Warning;
    request.text = tr("Confirm you want to remove %1 field(s) ?").arg(selected.size());
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.defaultButton = QMessageBox::No;
    if (DialogSeam::message(this, request) != QMessageBox::Yes)
        return;
    bool opened = false;
    // The selection was copied into its own list, so entries leaving the tree do not disturb the
    // loop. All that is needed from an entry is read before its command is pushed, since the entry
    // may be gone afterwards.
    for (QTreeWidgetItem *selectedItem : selected) {
        auto *entry = static_cast<MaskListFieldItem *>(selectedItem);
        const QString dump = entry->xmlData();
        std::unique_ptr<MaskLayoutItemData> item = MaskItemDump::rebuild(dump);
        if (!item)
            continue;
        // The macro opens with the first entry that can be removed, so that no empty step is left
        // when none can.
        if (!opened) {
            m_undoStack.beginMacro(QString());
            opened = true;
        }
        // Rows are read one removal at a time. With A, B, C, D and B and C removed in that order,
        // both are at row 1; the undo runs backwards, puts C at 1 and then B at 1, and gives the
        // old order.
        const QString key = item->identifier();
        // The row before this entry leaves: the undo puts it back there, the others around it.
        const int row = list->indexOfTopLevelItem(entry);
        int page = -1;
        // The component is removed before the entry, so an undo brings the entry back first and
        // the component after it.
        if (WysiwygComponent *component = findComponent(key, &page))
            pageView(page)->maskScene()->removeComponents({component->id()});
        m_undoStack.push(new RemoveMaskFieldCommand(this, key, dump, row));
    }
    if (opened)
        m_undoStack.endMacro();
}

// Asks again whether the move is possible, so it does not depend on the action's state. The move
// makes no undo step, so the mask is marked as modified here.
void MaskLayoutWysiwygWidget::moveFieldUp()
{
    bool up = false;
    canMoveSelectedTreeItems(m_ui->listFields, &up, nullptr);
    if (!up)
        return;
    moveSelectedTreeItemsUp(m_ui->listFields);
    updateStateFieldUpDown();
    setModified(true);
}

void MaskLayoutWysiwygWidget::moveFieldDown()
{
    bool down = false;
    canMoveSelectedTreeItems(m_ui->listFields, nullptr, &down);
    if (!down)
        return;
    moveSelectedTreeItemsDown(m_ui->listFields);
    updateStateFieldUpDown();
    setModified(true);
}

// To be called after a change to the entries, their order, the selection or a field's page, as the
// four actions are set from these.
void MaskLayoutWysiwygWidget::updateStateFieldUpDown()
{
    QTreeWidget *list = m_ui->listFields;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    m_ui->aRemoveField->setEnabled(!selected.isEmpty());
    bool up = false, down = false;
    canMoveSelectedTreeItems(list, &up, &down);
    m_ui->aUpField->setEnabled(up);
    m_ui->aDownField->setEnabled(down);
    const auto *first = selected.isEmpty() ? nullptr : static_cast<MaskListFieldItem *>(selected.first());
    // Drop looks at the first selected entry alone: it must be on no page, and there must be a
    // page to receive it.
    m_ui->aDropField->setEnabled(first && first->pageIndex() == -1 && currentPageView());
}

// Allows one loan item for the whole mask, so all pages are searched and not just the current one.
// The action also needs a page and a mask with a name.
void MaskLayoutWysiwygWidget::updateAddLoanAction()
{
    bool loanPlaced = false;
    for (WysiwygComponent *component : allComponents())
        loanPlaced = loanPlaced || qobject_cast<MaskLayoutLoanItemData *>(componentItem(component));
    m_ui->aAddLoan->setEnabled(!loanPlaced && currentPageView() && !m_workingMask->name().isEmpty());
}

// Shows the component of a clicked entry: turns to its page, selects it there and scrolls to it.
// An entry on no page has nothing to show and is left to onListItemSelectionChanged.
void MaskLayoutWysiwygWidget::onFieldClicked(QTreeWidgetItem *item, int)
{
    auto *entry = dynamic_cast<MaskListFieldItem *>(item);
    if (!entry || entry->fieldKey().isEmpty())
        return;
    int page = -1;
    WysiwygComponent *component = findComponent(entry->fieldKey(), &page);
    if (!component)
        return;
    // Without the guard, unselecting the pages would reach onWysiwygSelectionChanged with no
    // components, and that would clear the list's selection the user has just made.
    selectFromDesigner([&] {
        for (int i = 0; i < pageCount(); ++i)
            pageView(i)->maskScene()->action_global_unselectAll();
        setCurrentPageIndex(page);
        component->setSelected(true);
        pageView(page)->maskScene()->selectionChange(true);
    });
    pageView(page)->ensureVisible(component, 50, 50);
}

// A single entry that is on no page clears the pages' selection, so that no other component seems
// to belong to it. With several entries, or a placed one, the pages keep theirs.
void MaskLayoutWysiwygWidget::onListItemSelectionChanged()
{
    const QList<QTreeWidgetItem *> selected = m_ui->listFields->selectedItems();
    if (selected.size() == 1 && static_cast<MaskListFieldItem *>(selected.first())->pageIndex() == -1)
        selectFromDesigner([this] { unselectAllWysiwygElement(); });
    updateStateFieldUpDown();
    hideInspectors();
}

void MaskLayoutWysiwygWidget::onWysiwygSelectionChanged(const QList<WysiwygComponent *> &components, bool)
{
    // Done before the guard is tested: the inspector follows the selection whoever made it, and
    // only the list is left out for the designer's own changes.
    m_ui->swInspector->setCurrentIndex(components.isEmpty() ? 0 : 1);
    // The framework marks every selection change for a rebind, the user's as the designer's: the
    // designer's own changes are told apart by the guard.
    if (m_selectingFromList)
        return;
    QTreeWidget *list = m_ui->listFields;
    // Only a single component can point to an entry. Several, or one without an entry such as a
    // colour zone, clear the list's selection.
    const MaskLayoutItemData *item = components.size() == 1 ? componentItem(components.first()) : nullptr;
    MaskListFieldItem *entry = item ? fieldListEntry(item->identifier()) : nullptr;
    if (entry) {
        list->setCurrentItem(entry, 0, QItemSelectionModel::ClearAndSelect);
        list->scrollToItem(entry);
    } else {
        list->clearSelection();
    }
}

// Offers the placed text, number and date fields as the mask's description and selects the one it
// has now. On the way, the entries of these fields are refreshed from their components.
void MaskLayoutWysiwygWidget::fillDescriptionFieldCombo(QComboBox *combo, MaskLayoutData *mask)
{
    if (!combo || !mask)
        return;
    // What the combo holds now, as pairs of text and code, so that it is refilled only when the
    // choices or their order have changed.
    QList<QPair<QString, QString>> current;
    for (int i = 0; i < combo->count(); ++i)
        current.append(qMakePair(combo->itemText(i), combo->itemData(i).toString()));
    // The first choice is empty, for a mask without a description field.
    QList<QPair<QString, QString>> offered{qMakePair(QString(), QString())};
    for (WysiwygComponent *component : allComponents()) {
        const MaskLayoutItemData *item = componentItem(component);
        // A cast of a null item gives null, so a component without an item is skipped before its
        // code is read.
        const bool describes = qobject_cast<const MaskLayoutFieldStringData *>(item) ||
                               qobject_cast<const MaskLayoutFieldNumberData *>(item) ||
                               qobject_cast<const MaskLayoutFieldDateData *>(item);
        if (!describes || item->fieldCode().isEmpty())
            continue;
        const QString label = item->label();
        offered.append(qMakePair(label.isEmpty() ? item->fieldCode() : label, item->fieldCode()));
        if (MaskListFieldItem *entry = fieldListEntry(item->identifier()))
            entry->setXmlData(MaskItemDump::dump(*item));
    }
    if (offered != current) {
        // Holds back the painting while the combo is refilled, not its signals.
        combo->setUpdatesEnabled(false);
        combo->clear();
        for (const auto &pair : qAsConst(offered))
            combo->addItem(pair.first, pair.second);
        combo->setUpdatesEnabled(true);
    }
    // A description field that is not among the choices gives -1 and leaves the current one alone;
    // an index already set is not set again.
    const int index = combo->findData(mask->descriptionField());
    if (index >= 0 && index != combo->currentIndex())
        combo->setCurrentIndex(index);
}
