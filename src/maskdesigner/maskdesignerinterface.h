#ifndef MASKDESIGNERINTERFACE_H
#define MASKDESIGNERINTERFACE_H

#include <QString>
#include <QStringList>

class ItemRendererContext;
class OpenCollectionInterface;
class WysiwygComponent;

// What the pages, components, field list and list commands need of the designer window;
// implemented by MaskLayoutWysiwygWidget.
class MaskDesignerInterface
{
public:
    virtual ~MaskDesignerInterface() = default;

    // What the placed items paint with: the working mask's theme, edit mode on, the window as
    // their widget.
    virtual ItemRendererContext *rendererContext() = 0;
    // The open collection; null when none is.
    virtual OpenCollectionInterface *collection() const = 0;
    // Every field code in use now: those of the field list's entries and those of the text tabs
    // of every tab item, placed or listed.
    virtual QStringList usedFieldCodes() const = 0;
    // The component that holds the item of a design key on some page, and that page's index
    // when page is given; null when no page holds it.
    virtual WysiwygComponent *findComponent(const QString &key, int *page = nullptr) const = 0;
    // Adds the entry of an item dump at that row of the list (at its end when the row is -1 or
    // beyond), or selects the entry of its key when there is one.
    virtual void addFieldToList(const QString &xml, int row) = 0;
    // Takes the key's component off its page (no undo step) and deletes the key's entry.
    virtual void removeFieldFromList(const QString &key) = 0;
    // After each undo and redo of a list command: the entries follow the pages and the mask
    // counts as modified.
    virtual void undoRedoFinished() = 0;
};

#endif // MASKDESIGNERINTERFACE_H
