#ifndef ITEMLISTEDITING_H
#define ITEMLISTEDITING_H

#include <Qt>

#include <functional>

class QListWidget;
class QObject;
class QRegExpValidator;
class QTableWidget;
class QTreeWidget;
class QWidget;

// Editing functions the program's editors share for lists of items: two process-wide
// validators, Delete and Backspace bound to a receiver, and moving the selected items of a
// tree, list or table one row up or down.

// One validator each for the whole process, made on first use (the application is its parent).
QRegExpValidator *emailValidator();
// The first character must not be white space.
QRegExpValidator *nonBlankValidator();

// Delete and Backspace on the widget; each callback may be empty and runs while the receiver
// lives.
void installDeleteShortcuts(QWidget *widget, QObject *receiver, const std::function<void()> &activated,
                            const std::function<void()> &ambiguous = {},
                            Qt::ShortcutContext context = Qt::WindowShortcut);

// Whether the selected items can move one row up or down.
void canMoveSelectedTreeItems(QTreeWidget *tree, bool *up, bool *down);
void canMoveSelectedTreeSiblings(QTreeWidget *tree, bool *up, bool *down);
void canMoveSelectedListItems(QListWidget *list, bool *up, bool *down);
void canMoveSelectedTableRows(QTableWidget *table, bool *up, bool *down);

// Top-level items only. The moved items stay selected; the current item is the lowest moved
// one after a move down, the highest after a move up.
void moveSelectedTreeItemsDown(QTreeWidget *tree);
void moveSelectedTreeItemsUp(QTreeWidget *tree);
void moveSelectedListItemsDown(QListWidget *list);
void moveSelectedListItemsUp(QListWidget *list);

// Moves a row with its items (to is a row of the table once the row is taken out) and
// selects it.
void moveTableRow(QTableWidget *table, int from, int to);
// Rows are visited from the far end of the move, so that moves never undo each other.
void moveSelectedTableRowsDown(QTableWidget *table);
void moveSelectedTableRowsUp(QTableWidget *table);

#endif // ITEMLISTEDITING_H
