/*
 * Stands in for the designer window, so that pages, components and the field list can be tested
 * without the real one. The constructor builds a window whose list and views call back into the
 * host, and whose scenes push onto one undo stack. Items enter a page as copies, through a design
 * record made from their dump, and mouse helpers turn scene points into viewport input. The list
 * operations change the real list and pages and also log each call, so a test can check both. The
 * item helpers at the end build mask items and read back what they store.
 */
#include "maskdesignertesthost.h"

#include "maskitemdump.h"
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
#include "masklistfieldwidget.h"
#include "mouseinput.h"
#include "wysidatacommon.h"
#include "wysiwygcomponent.h"
#include "xmlobjectmappingregistry.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QHBoxLayout>
#include <QStackedWidget>

MaskDesignerTestHost::MaskDesignerTestHost(int pageCount, bool inspectors)
{
    context.editMode = true;
    context.widget = &window;
    auto *layout = new QHBoxLayout(&window);
    list = new MaskListFieldWidget(&window);
    list->setDesigner(this);
    list->setColumnCount(3);
    list->setHeaderHidden(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns take 170 + 10 + 24 = 204 pixels, which fits the fixed width of 230; the
    // horizontal scroll bar is off, so anything wider would be cut.
    list->setColumnWidth(0, 170);
    list->setColumnWidth(1, 10);
    list->setColumnWidth(2, 24);
    list->setFixedWidth(230);
    list->setDragEnabled(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setIndentation(0);
    pages = new QStackedWidget(&window);
    inspectorBox = new QWidget(&window);
    inspectorBox->setFixedWidth(270);
    inspectorBox->setMinimumHeight(450);
    layout->addWidget(list);
    layout->addWidget(pages, 1);
    layout->addWidget(inspectorBox);
    for (int i = 0; i < pageCount; ++i) {
        auto *view = new MaskLayoutWysiwygView(pages);
        view->setFrameStyle(0);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->setDesigner(this);
        view->initializeScene(inspectorBox);
        // Each page's scene gets the same stack, so undo steps from different pages are undone in
        // one common order.
        view->wysiwygScene()->setUndoStack(&undoStack);
        view->wysiwygScene()->setDesignSize(QSize(600, 400));
        if (inspectors)
            view->initializeWysiwygView();
        pages->addWidget(view);
    }
    window.resize(1200, 520);
    window.show();
}

// The window is declared after the undo stack and the context, so it is destroyed first: the views
// go as its children while what they point to still exists.
MaskDesignerTestHost::~MaskDesignerTestHost() = default;

MaskLayoutWysiwygView *MaskDesignerTestHost::view(int page) const
{
    // A page number out of range gives null here, and so in scene(); the mouse helpers, load() and
    // add() don't check for it and need an existing page.
    return qobject_cast<MaskLayoutWysiwygView *>(pages->widget(page));
}

MaskLayoutWysiwygScene *MaskDesignerTestHost::scene(int page) const
{
    MaskLayoutWysiwygView *v = view(page);
    return v ? v->maskScene() : nullptr;
}

void MaskDesignerTestHost::showPage(int page)
{
    pages->setCurrentIndex(page);
}

QString MaskDesignerTestHost::dataClassName(const MaskLayoutItemData &item)
{
    // The cast tests the item's real class, so a class derived from the tab item gets the tab
    // record too.
    return qobject_cast<const MaskLayoutTabItemData *>(&item) ? QStringLiteral("WysiDataTabItem")
                                                              : QStringLiteral("WysiDataCommon");
}

std::unique_ptr<WysiDataCommon> MaskDesignerTestHost::record(const MaskLayoutItemData &item)
{
    std::unique_ptr<XmlObjectMapping> object(XmlObjectMappingRegistry::create(dataClassName(item)));
    std::unique_ptr<WysiDataCommon> result(qobject_cast<WysiDataCommon *>(object.release()));
    // Dumping and rebuilding the item makes an independent copy, which release() hands to the
    // record; the caller's item isn't touched.
    result->setItemData(MaskItemDump::rebuild(MaskItemDump::dump(item)).release());
    // The record has a geometry of its own beside the item's, so the placement is copied over
    // field by field.
    result->geometry.pos = item.geometry().pos;
    result->geometry.size = item.geometry().size;
    result->geometry.z = item.geometry().z;
    return result;
}

WysiwygComponent *MaskDesignerTestHost::load(const MaskLayoutItemData &item, int page)
{
    MaskLayoutWysiwygScene *s = scene(page);
    // The component is created from the record's XML text, so the temporary record can go at the
    // end of this line. createComponent() returns an id, which is then looked up in the same
    // scene.
    const QString dump = record(item)->toXml(QStringLiteral("dump"), true, false);
    return s->componentById(s->createComponent(dataClassName(item), dump, true, QString(), false));
}

WysiwygComponent *MaskDesignerTestHost::add(const MaskLayoutItemData &item, int page)
{
    // The record lives only until this statement ends, so the scene has to take what it needs from
    // it during the call.
    return scene(page)->addComponent(record(item).get(), QStringLiteral("new"), nullptr, false);
}

MaskListFieldItem *MaskDesignerTestHost::entry(const QString &key) const
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        auto *field = static_cast<MaskListFieldItem *>(list->topLevelItem(i));
        if (field->fieldKey() == key)
            return field;
    }
    return nullptr;
}

QStringList MaskDesignerTestHost::entryKeys() const
{
    QStringList keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        keys << static_cast<MaskListFieldItem *>(list->topLevelItem(i))->fieldKey();
    return keys;
}

QPoint MaskDesignerTestHost::viewportPoint(const QPointF &scenePos, int page) const
{
    return view(page)->mapFromScene(scenePos);
}

void MaskDesignerTestHost::press(const QPointF &scenePos, int page, Qt::MouseButton button)
{
    MouseInput::press(view(page)->viewport(), viewportPoint(scenePos, page), button, button);
}

void MaskDesignerTestHost::release(const QPointF &scenePos, int page, Qt::MouseButton button)
{
    MouseInput::release(view(page)->viewport(), viewportPoint(scenePos, page), button);
}

void MaskDesignerTestHost::click(const QPointF &scenePos, int page)
{
    press(scenePos, page);
    release(scenePos, page);
}

void MaskDesignerTestHost::hover(const QPointF &scenePos, int page)
{
    QWidget *viewport = view(page)->viewport();
    const QPoint local = viewportPoint(scenePos, page);
    MouseInput::move(viewport, local, viewport->mapToGlobal(local), Qt::NoButton);
}

void MaskDesignerTestHost::select(WysiwygComponent *component, int page)
{
    const QRectF rect = component->sceneBoundingRect();
    // Takes the lower of the middle and 40 below the top. A component with top 20 and height 50
    // has its middle at 45 and is clicked at 60; with height 150 the middle, 95, is used. The
    // height must exceed 40 for the point to fall inside.
    click(QPointF(rect.center().x(), qMax(rect.center().y(), rect.top() + 40)), page);
}

void MaskDesignerTestHost::finishEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QStringList MaskDesignerTestHost::usedFieldCodes() const
{
    QStringList codes;
    // A tab item contributes the codes of its text tabs, another item its own code unless empty. A
    // null item adds nothing, which covers a dump that couldn't be rebuilt and a record without an
    // item.
    auto take = [&codes](const MaskLayoutItemData *item) {
        if (const auto *tabs = qobject_cast<const MaskLayoutTabItemData *>(item))
            codes << tabs->textFieldCodes();
        else if (item && !item->fieldCode().isEmpty())
            codes << item->fieldCode();
    };
    // The rebuilt item is a temporary that lives until take() returns, long enough since only
    // strings are kept from it.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        take(MaskItemDump::rebuild(static_cast<MaskListFieldItem *>(list->topLevelItem(i))->xmlData()).get());
    for (int page = 0; page < pages->count(); ++page) {
        for (WysiwygComponent *component : scene(page)->components()) {
            if (auto *record = qobject_cast<WysiDataCommon *>(component->data()))
                take(record->itemData());
        }
    }
    // A code found both in the list and on a page is reported once, at its first place.
    codes.removeDuplicates();
    return codes;
}

WysiwygComponent *MaskDesignerTestHost::findComponent(const QString &key, int *page) const
{
    for (int i = 0; i < pages->count(); ++i) {
        // Pages are searched in order and the first match wins. The caller's page number is
        // written only on a match, so it keeps its earlier value when null is returned.
        if (WysiwygComponent *component = scene(i)->componentForField(key)) {
            if (page)
                *page = i;
            return component;
        }
    }
    return nullptr;
}

void MaskDesignerTestHost::addFieldToList(const QString &xml, int row)
{
    const std::unique_ptr<MaskLayoutItemData> item = MaskItemDump::rebuild(xml);
    const QString key = item ? item->identifier() : QString();
    // Logged before any check, so a refused or repeated addition shows in the log too; XML that
    // gives no item is logged with an empty key.
    calls << QStringLiteral("add ") + key;
    if (!item)
        return;
    // Keys stay unique in the list: a second addition only makes the existing entry current.
    if (MaskListFieldItem *existing = entry(key)) {
        list->setCurrentItem(existing);
        return;
    }
    auto *field = new MaskListFieldItem();
    field->setXmlData(xml);
    // A negative row appends and one past the end is cut to the end: with three entries, -1 and 7
    // both give row 3, while 1 stays 1. The tree takes ownership of the entry.
    list->insertTopLevelItem(row < 0 ? list->topLevelItemCount() : qMin(row, list->topLevelItemCount()), field);
}

void MaskDesignerTestHost::removeFieldFromList(const QString &key)
{
    calls << QStringLiteral("remove ") + key;
    MaskListFieldItem *field = entry(key);
    // Without a list entry nothing else happens, even if a page holds a component of that key.
    if (!field)
        return;
    int page = -1;
    // The component leaves its page before the entry is deleted; deleting a tree item also takes
    // it out of the list.
    if (WysiwygComponent *component = findComponent(key, &page))
        scene(page)->removeComponent(component);
    delete field;
}

std::unique_ptr<MaskLayoutTabItemData> MaskDesignerTestItems::tabs(const QStringList &labels, const QRect &geometry)
{
    auto item = make<MaskLayoutTabItemData>(QString(), geometry);
    for (const QString &label : labels) {
        // These two labels are matched exactly, case included; "Notes" falls through to a text tab
        // with the code "notes".
        if (label == QLatin1String("Pictures"))
            item->addTab(label, QStringLiteral("#gallery"), QString());
        else if (label == QLatin1String("Files"))
            item->addTab(label, QStringLiteral("#files"), QString());
        else
            item->addTab(label, QString(), label.toLower());
    }
    item->ensureTabId();
    return item;
}

std::unique_ptr<MaskLayoutItemData> MaskDesignerTestItems::ofKind(const QString &kind, const QRect &geometry,
                                                                  const QString &code)
{
    if (kind == QLatin1String("date"))
        return make<MaskLayoutFieldDateData>(code, geometry, "Date");
    if (kind == QLatin1String("number"))
        return make<MaskLayoutFieldNumberData>(code, geometry, "Number");
    if (kind == QLatin1String("ean"))
        return make<MaskLayoutFieldEANData>(code, geometry, "Barcode");
    if (kind == QLatin1String("cotation"))
        return make<MaskLayoutFieldCotationData>(code, geometry, "Value");
    if (kind == QLatin1String("string"))
        return make<MaskLayoutFieldStringData>(code, geometry, "Title");
    // A loan item gets an empty field code whatever the caller passes, as does "deco" below.
    if (kind == QLatin1String("loan"))
        return make<MaskLayoutLoanItemData>(QString(), geometry, "Loan");
    if (kind == QLatin1String("rank"))
        return make<MaskLayoutFieldRankData>(code, geometry, "Rating");
    if (kind == QLatin1String("image"))
        return make<MaskLayoutFieldImageData>(code, geometry, "Cover");
    if (kind == QLatin1String("check"))
        return make<MaskLayoutFieldCheckData>(code, geometry, "Read");
    if (kind == QLatin1String("deco"))
        return make<MaskLayoutItemDecoData>(QString(), geometry);
    // Reached by "tab" and by any kind not matched above, so a misspelt kind also yields a tab
    // item. The given code replaces the identifier that tabs() ensured.
    auto item = tabs({"Notes", "Pictures"}, geometry);
    item->setTabId(code);
    return item;
}

MaskLayoutItemData *MaskDesignerTestItems::itemOf(const WysiwygComponent *component)
{
    auto *record = component ? qobject_cast<WysiDataCommon *>(component->data()) : nullptr;
    // Hands out the record's pointer without copying, so changes made through it reach the
    // component's data.
    return record ? record->itemData() : nullptr;
}

QString MaskDesignerTestItems::storedValue(const MaskLayoutItemData *item, const QString &key)
{
    if (!item)
        return QStringLiteral("(no item)");
    QDomDocument document;
    document.setContent(MaskItemDump::dump(*item));
    // The search covers all depths below the root and takes the first match in document order.
    // With no match, at(0) is a null node, and the null element it converts to is caught next.
    const QDomElement element = document.documentElement().elementsByTagName(key).at(0).toElement();
    if (element.isNull())
        return QStringLiteral("(no %1)").arg(key);
    // The element's own value wins, even when empty; its children are read only if it has no
    // "val".
    if (element.hasAttribute(QStringLiteral("val")))
        return element.attribute(QStringLiteral("val"));
    QStringList values;
    // Only direct children count, and those without "val" are skipped: values a and b give "a|b",
    // and no values give an empty string, unlike the "(no ...)" text of a missing element.
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.hasAttribute(QStringLiteral("val")))
            values << e.attribute(QStringLiteral("val"));
    }
    return values.join(QLatin1Char('|'));
}
