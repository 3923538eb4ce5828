#ifndef CARDCOLLECTIONWIDGETINTERFACE_H
#define CARDCOLLECTIONWIDGETINTERFACE_H

class DBRecordSnapshot;
class FieldEditorDialogsInterface;
class ItemRendererContext;
class QWidget;

// The record card as its field editors see it. Implemented by CardCollectionWidget.
class CardCollectionWidgetInterface
{
public:
    virtual ~CardCollectionWidgetInterface() = default;

    // The card itself: the editors guard their link to it through this widget.
    virtual QWidget *cardWidget() = 0;
    // The card's rendering context (theme, edit mode, the widget items are drawn on).
    virtual ItemRendererContext *rendererContext() = 0;
    // The card shows a record that is being created.
    virtual bool isCreationMode() const = 0;
    // The record the card shows (its table name and id; -1 while not stored).
    virtual const DBRecordSnapshot &currentSnapshot() const = 0;

    // The dialogs the editors open (value history, viewer, gallery); null where the host has
    // none.
    virtual FieldEditorDialogsInterface *fieldEditorDialogs() { return nullptr; }

    // Media gallery
    // The record's attached files changed: recount their size and store it with the record.
    // False (and reported) when the database refused.
    virtual bool updateSizeAttachedFiles(bool notify)
    {
        (void)notify;
        return false;
    }
};

#endif // CARDCOLLECTIONWIDGETINTERFACE_H
