/*
 * Checks a layout while it is read and reports what it changes. Misplaced entries are cut out of
 * the XML list before the list is mapped; repeated identifiers and simple lists with a bad number
 * are handled afterwards on the finished object tree. Messages go through note to the innermost
 * Collector of the thread, or to the warning log when there is none.
 */
#include "gui_layoutcheck.h"

#include "dbsqlutil.h"
#include "gui_actionpanel.h"
#include "gui_activeitemcontainer.h"
#include "gui_collection.h"
#include "gui_splitter.h"
#include "gui_taglist.h"
#include "xmlobjectmappingcontext.h"
#include "xmlobjectmappingregistry.h"

#include <QDomElement>
#include <QSet>
#include <QtDebug>

#include <memory>

namespace
{

// Each thread has its own pointer, so layouts read at the same time on different threads do not
// mix their messages.
thread_local GUI_layoutCheck::Collector *currentCollector = nullptr;

// Why an entry of that class may not stand in the list; empty when it may.
QString refusal(const QString &className, GUI_layoutCheck::ListKind kind)
{
    // Has to come first: the probe below is made by class name, and an unknown name has nothing to
    // make.
    if (!XmlObjectMappingRegistry::instance().contains(className))
        return GUI_layoutCheck::tr("its class is unknown");
    // Made only to learn its kind; nothing of the file is read into it.
    const std::unique_ptr<XmlObjectMapping> probe(XmlObjectMappingRegistry::create(className));
    const bool isPanel = qobject_cast<GUI_panel *>(probe.get()) != nullptr;
    const bool isItem = qobject_cast<GUI_activeItem *>(probe.get()) != nullptr;
    if (!isPanel && !isItem)
        return GUI_layoutCheck::tr("it is neither a panel nor a panel item");
    // From here on the class is a panel or an item. A GUI_splitter passes in a PanelList and is
    // refused in both item lists; a GUI_activeItemContainer passes in an ItemList but not in a
    // FolderItemList.
    if (kind == GUI_layoutCheck::PanelList)
        return isPanel ? QString() : GUI_layoutCheck::tr("a panel item cannot stand among panels");
    if (isPanel)
        return GUI_layoutCheck::tr("a panel cannot stand among panel items");
    if (kind == GUI_layoutCheck::FolderItemList && qobject_cast<GUI_activeItemContainer *>(probe.get()))
        return GUI_layoutCheck::tr("a folder cannot hold a folder");
    return QString();
}

// Lists an element before the elements below it, in layout order. renewRepeatedIds depends on this
// order to decide which of two equal identifiers stays.
void collectElements(GUI_element *element, QList<GUI_element *> &elements)
{
    // Null also arrives from the cast of an action panel entry that is not a GUI_element; it is
    // skipped.
    if (!element)
        return;
    elements.append(element);
    if (auto *splitter = qobject_cast<GUI_splitter *>(element)) {
        for (GUI_panel *panel : splitter->panels())
            collectElements(panel, elements);
    } else if (auto *panel = qobject_cast<GUI_actionPanel *>(element)) {
        for (XmlObjectMapping *entry : panel->items())
            collectElements(qobject_cast<GUI_element *>(entry), elements);
    } else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element)) {
        for (GUI_activeItem *item : folder->items())
            collectElements(item, elements);
    }
}

// How the user knows the item. The file is being read: the collection's languages are not
// known yet, so any of the label's texts will do.
QString nameOf(const GUI_actionItem *item)
{
    QString name = item->labelText();
    if (name.isEmpty() && !item->label.entries.isEmpty()) {
        const QString &entry = item->label.entries.first();
        // An entry "en@Books" gives "Books". Without an "@", indexOf returns -1 and the text is
        // taken from position 0, that is, whole.
        name = entry.mid(entry.indexOf(QLatin1Char('@')) + 1).trimmed();
    }
    return name.isEmpty() ? item->guiId() : name;
}

void collectActionPanels(GUI_panel *panel, QList<GUI_actionPanel *> &panels)
{
    if (auto *actionPanel = qobject_cast<GUI_actionPanel *>(panel)) {
        panels.append(actionPanel);
    } else if (auto *splitter = qobject_cast<GUI_splitter *>(panel)) {
        for (GUI_panel *child : splitter->panels())
            collectActionPanels(child, panels);
    }
}

} // namespace

GUI_layoutCheck::Collector::Collector() : m_previous(currentCollector)
{
    // Collectors nest like a stack: each remembers the one before it and puts it back when
    // destroyed. They must therefore end in the reverse order of their making, as local objects
    // do.
    currentCollector = this;
}

GUI_layoutCheck::Collector::~Collector()
{
    currentCollector = m_previous;
}

void GUI_layoutCheck::note(const QString &message)
{
    if (currentCollector)
        currentCollector->messages.append(message);
    else
        qWarning().noquote() << message;
}

// Call it before the list with the same key is mapped, or the entries will already have been read.
// The owner's own identifier should be read by then, because the messages quote it.
void GUI_layoutCheck::dropMisplacedEntries(XmlObjectMappingContext &context, const QString &key, ListKind kind,
                                           const GUI_element *owner)
{
    if (!context.isReading())
        return;
    QDomElement list = context.findChildElement(key, QDomElement());
    if (list.isNull())
        return;
    const QString place =
        tr("\"%1\" of %2 \"%3\"").arg(key, QString::fromLatin1(owner->metaObject()->className()), owner->guiId());
    QDomElement entry = list.firstChildElement();
    while (!entry.isNull()) {
        // Taken before a possible removal, since a node removed from its parent has no next
        // sibling and the loop would stop early.
        const QDomElement next = entry.nextSiblingElement();
        QString reason;
        QString className;
        if (entry.tagName() != QLatin1String("OBJECT")) {
            className = entry.tagName();
            reason = tr("it is not a list entry");
        } else {
            className = entry.attribute(QStringLiteral("class"));
            reason = refusal(className, kind);
        }
        if (!reason.isEmpty()) {
            // An entry without a "gui_id" child yields an empty text here, not an error.
            const QString id = entry.firstChildElement(QStringLiteral("gui_id")).attribute(QStringLiteral("val"));
            note(tr("The entry of class \"%1\" (gui_id \"%2\") in %3 was left out: %4.")
                     .arg(className, id, place, reason));
            // The list reads what stays in the element; the document is only read.
            list.removeChild(entry);
        }
        entry = next;
    }
}

void GUI_layoutCheck::renewRepeatedIds(GUI_collection *layout)
{
    QList<GUI_element *> elements;
    collectElements(layout->toolbarPanel(), elements);
    collectElements(layout->centralPanel(), elements);
    // Two sets are needed. seen holds the identifiers of the whole tree, so a new one cannot clash
    // with an element still to come; kept holds only those already passed. For a, b, a the third
    // element is renewed and the first keeps a.
    QSet<QString> seen;
    for (GUI_element *element : qAsConst(elements))
        seen.insert(element->guiId());
    QSet<QString> kept;
    for (GUI_element *element : qAsConst(elements)) {
        const QString id = element->guiId();
        if (!kept.contains(id)) {
            kept.insert(id);
            continue;
        }
        // Emptied first, because generateGuiId leaves an existing identifier alone.
        element->setGuiId(QString());
        element->generateGuiId();
        QString renewed = element->guiId();
        // The address and time of a new identifier are a file's to copy too.
        for (int suffix = 1; seen.contains(renewed); ++suffix)
            renewed = element->guiId() + QLatin1Char('_') + QString::number(suffix);
        // The suffix was always added to the generated base, which the element held until now: if
        // X and X_1 are taken, the result is X_2, not X_1_2.
        element->setGuiId(renewed);
        seen.insert(renewed);
        kept.insert(renewed);
        note(tr("The gui_id \"%1\" stood twice in the layout: one %2 now has the gui_id \"%3\".")
                 .arg(id, QString::fromLatin1(element->metaObject()->className()), renewed));
    }
}

void GUI_layoutCheck::dropUnnumberedTagLists(GUI_collection *layout)
{
    QList<GUI_actionPanel *> panels;
    collectActionPanels(layout->toolbarPanel(), panels);
    collectActionPanels(layout->centralPanel(), panels);
    for (GUI_actionPanel *panel : qAsConst(panels)) {
        for (GUI_actionItem *item : panel->actionItems()) {
            auto *list = qobject_cast<GUI_tagList *>(item);
            if (!list || DBSqlUtil::isTagId(list->tag_id))
                continue;
            // Its records would be flagged in a column that no table has.
            note(tr("The simple list \"%1\" was left out: its number %2 is not one from 0 to %3.")
                     .arg(nameOf(list))
                     .arg(list->tag_id)
                     .arg(DBSqlUtil::tagIdLimit - 1));
            // The message reads the list, so it comes before the deletion. The panel gives the
            // item up first so as not to keep a pointer to a deleted object.
            panel->removeItem(list);
            delete list;
        }
    }
}
