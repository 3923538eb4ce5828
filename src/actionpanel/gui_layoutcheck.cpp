/*
 * Repairs a window layout in two ways. While a list is being read, entries whose class may not
 * stand there are removed from the XML before the list is mapped; once a layout exists, elements
 * that share an identifier are given new ones. Both report through note, which hands the message
 * to the innermost Collector of the thread or, without one, to the warning log.
 */
#include "gui_layoutcheck.h"

#include "gui_actionpanel.h"
#include "gui_activeitemcontainer.h"
#include "gui_collection.h"
#include "gui_splitter.h"
#include "xmlobjectmappingcontext.h"
#include "xmlobjectmappingregistry.h"

#include <QDomElement>
#include <QSet>
#include <QtDebug>

#include <memory>

namespace
{

// One per thread, so a collector receives just the messages of the thread that created it.
thread_local GUI_layoutCheck::Collector *currentCollector = nullptr;

// Why an entry of that class may not stand in the list; empty when it may.
QString refusal(const QString &className, GUI_layoutCheck::ListKind kind)
{
    // Asked first, so that only registered classes are created for the probe below.
    if (!XmlObjectMappingRegistry::instance().contains(className))
        return GUI_layoutCheck::tr("its class is unknown");
    // Made only to learn its kind; nothing of the file is read into it.
    const std::unique_ptr<XmlObjectMapping> probe(XmlObjectMappingRegistry::create(className));
    const bool isPanel = qobject_cast<GUI_panel *>(probe.get()) != nullptr;
    const bool isItem = qobject_cast<GUI_activeItem *>(probe.get()) != nullptr;
    if (!isPanel && !isItem)
        return GUI_layoutCheck::tr("it is neither a panel nor a panel item");
    if (kind == GUI_layoutCheck::PanelList)
        return isPanel ? QString() : GUI_layoutCheck::tr("a panel item cannot stand among panels");
    if (isPanel)
        return GUI_layoutCheck::tr("a panel cannot stand among panel items");
    // Only a folder's own list gets this far with a refusal; in another item list a folder is
    // accepted.
    if (kind == GUI_layoutCheck::FolderItemList && qobject_cast<GUI_activeItemContainer *>(probe.get()))
        return GUI_layoutCheck::tr("a folder cannot hold a folder");
    return QString();
}

void collectElements(GUI_element *element, QList<GUI_element *> &elements)
{
    if (!element)
        return;
    // Parents come before their children, and this order decides which of two equal identifiers is
    // kept.
    elements.append(element);
    if (auto *splitter = qobject_cast<GUI_splitter *>(element)) {
        for (GUI_panel *panel : splitter->panels())
            collectElements(panel, elements);
    } else if (auto *panel = qobject_cast<GUI_actionPanel *>(element)) {
        // An entry that is no GUI_element becomes null in the cast and is dropped by the check at
        // the top.
        for (XmlObjectMapping *entry : panel->items())
            collectElements(qobject_cast<GUI_element *>(entry), elements);
    } else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element)) {
        for (GUI_activeItem *item : folder->items())
            collectElements(item, elements);
    }
}

} // namespace

GUI_layoutCheck::Collector::Collector() : m_previous(currentCollector)
{
    // Collectors nest: each remembers the one before it and restores it when destroyed, so they
    // must be destroyed in reverse order of creation.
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

void GUI_layoutCheck::dropMisplacedEntries(XmlObjectMappingContext &context, const QString &key, ListKind kind,
                                           const GUI_element *owner)
{
    if (!context.isReading())
        return;
    // A QDomElement is a handle to a shared node, so removing entries here also changes what the
    // following read of the list sees. The call therefore has to come before that list is mapped.
    QDomElement list = context.findChildElement(key, QDomElement());
    if (list.isNull())
        return;
    const QString place =
        tr("\"%1\" of %2 \"%3\"").arg(key, QString::fromLatin1(owner->metaObject()->className()), owner->guiId());
    QDomElement entry = list.firstChildElement();
    while (!entry.isNull()) {
        // Fetched before a possible removal, because a removed entry no longer has a sibling to go
        // on to.
        const QDomElement next = entry.nextSiblingElement();
        QString reason;
        QString className;
        if (entry.tagName() != QLatin1String("OBJECT")) {
            // An entry with a foreign tag has no class to report, so its tag name takes that place
            // in the message.
            className = entry.tagName();
            reason = tr("it is not a list entry");
        } else {
            className = entry.attribute(QStringLiteral("class"));
            reason = refusal(className, kind);
        }
        if (!reason.isEmpty()) {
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
    QSet<QString> seen;
    // All identifiers are gathered before one is renewed, so a new one cannot clash with an
    // element further down the list.
    for (GUI_element *element : qAsConst(elements))
        seen.insert(element->guiId());
    QSet<QString> kept;
    for (GUI_element *element : qAsConst(elements)) {
        const QString id = element->guiId();
        // The first element with an identifier keeps it, with the toolbar ahead of the central
        // panel; later ones are renewed.
        if (!kept.contains(id)) {
            kept.insert(id);
            continue;
        }
        element->setGuiId(QString());
        element->generateGuiId();
        QString renewed = element->guiId();
        // The address and time of a new identifier are a file's to copy too.
        for (int suffix = 1; seen.contains(renewed); ++suffix)
            renewed = element->guiId() + QLatin1Char('_') + QString::number(suffix);
        // Set only after the loop, so that each suffix is added to the same base. If "x" and "x_1"
        // are taken, the result is "x_2" and not "x_1_2".
        element->setGuiId(renewed);
        seen.insert(renewed);
        kept.insert(renewed);
        note(tr("The gui_id \"%1\" stood twice in the layout: one %2 now has the gui_id \"%3\".")
                 .arg(id, QString::fromLatin1(element->metaObject()->className()), renewed));
    }
}
