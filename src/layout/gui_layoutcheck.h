#ifndef GUI_LAYOUTCHECK_H
#define GUI_LAYOUTCHECK_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class GUI_collection;
class GUI_element;
class XmlObjectMappingContext;

// "interface.xml" comes from templates, shared and restored collections: what it holds is
// checked while it is read. An entry that is unknown or may not stand in its list is left
// out before it is read, and a repeated identifier is renewed, each with a message that the
// opening shows once.
class GUI_layoutCheck
{
    Q_DECLARE_TR_FUNCTIONS(GUI_layoutCheck)
public:
    enum ListKind {
        // A splitter's "panels": panels only.
        PanelList,
        // An action panel's "actions": items, folders among them.
        ItemList,
        // A folder's "items": items, but no folder.
        FolderItemList
    };

    // Takes the entries that may not stand in the list out of the element being read, so
    // that they are never read; the owner names the place in the messages.
    static void dropMisplacedEntries(XmlObjectMappingContext &context, const QString &key, ListKind kind,
                                     const GUI_element *owner);
    // Gives every element whose identifier an earlier element of the tree already has a new one.
    static void renewRepeatedIds(GUI_collection *layout);
    // Takes out the simple lists whose number names no list column (reserved_tag_<number>).
    static void dropUnnumberedTagLists(GUI_collection *layout);

    // The messages of the reads made while it lives on this thread (the innermost one).
    class Collector
    {
    public:
        Collector();
        ~Collector();
        Collector(const Collector &) = delete;
        Collector &operator=(const Collector &) = delete;

        QStringList messages;

    private:
        Collector *m_previous;
    };

private:
    static void note(const QString &message);
};

#endif // GUI_LAYOUTCHECK_H
