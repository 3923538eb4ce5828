#ifndef ACTIONTAGLIST_H
#define ACTIONTAGLIST_H

#include "actionitem.h"

class GUI_tagList;
class QMimeData;

// The item widget of a simple list: an action item on which records dragged from the views
// of this program join the list, as one undoable change.
class ActionTagList : public ActionItem
{
    Q_OBJECT
public:
    ActionTagList(ActionPanelView *view, GUI_tagList *element, QWidget *parent = nullptr);

    GUI_tagList *tagList() const;
    // Flags the records of the payload as members of the list with one command on the undo
    // stack; false when the payload does not read or names no known table. Each record
    // counts once however often the payload names it. Refused (false) when the list's number
    // names no list column of the tables.
    bool addDroppedRecords(const QByteArray &payload);
    // Whether the tables have the list's column (its number is below the collection's
    // list column count).
    bool hasListColumn() const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static bool offersRecords(const QMimeData *data, const QObject *source);
};

#endif // ACTIONTAGLIST_H
