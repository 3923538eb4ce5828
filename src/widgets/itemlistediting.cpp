/*
 * Reduces a selection to its lowest and highest index to tell whether it can move, and carries out
 * the moves. Trees and lists share moveItems(), which reaches the widget through the callables it
 * is given; tables go through moveTableRow(), one row at a time. When a selected item already lies
 * at the edge it would move over, nothing moves.
 */
#include "itemlistediting.h"

#include <QCoreApplication>
#include <QList>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSet>
#include <QShortcut>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace
{

// The local part: dot-atoms that cannot end with a dot, or a quoted string.
QString emailPattern()
{
    const QString atom = QStringLiteral("A-Za-z0-9_!#$%*/?|\\^{}~&+='`\\-");
    const QString unquoted = QStringLiteral("[%1.]*[%1]").arg(atom);
    const QString quotedCharacter =
        QStringLiteral("[\\x0001-\\x0008\\x0009\\x000b\\x000c\\x000e-\\x0019\\x0020\\x0021\\x0023-\\x005b"
                       "\\x005d-\\x007e\\x007f]");
    const QString escapedCharacter = QStringLiteral("\\\\[\\x0001-\\x0009\\x000b\\x000c\\x000e-\\x007f]");
    const QString quoted = QStringLiteral("\"(?:%1|%2)*\"").arg(quotedCharacter, escapedCharacter);
    const QString domain = QStringLiteral("[A-Za-z0-9\\-]+(?:\\.[A-Za-z0-9\\-]+)*");
    // The three parts are filled in with one call, so the percent sign in atom is not read as a
    // place marker.
    return QStringLiteral("(?:%1|%2)@%3").arg(unquoted, quoted, domain);
}

// An empty list leaves INT_MAX and INT_MIN, so callers tell answer() through any whether there was
// an item.
template <typename Item, typename IndexOf> void bounds(const QList<Item *> &items, IndexOf indexOf, int *low, int *high)
{
    *low = INT_MAX;
    *high = INT_MIN;
    for (Item *item : items) {
        const int index = indexOf(item);
        *low = qMin(*low, index);
        *high = qMax(*high, index);
    }
}

// With 5 rows and rows 1 and 4 selected, up is true (1 > 0) and down false (4 is the last). Either
// pointer may be null.
void answer(bool *up, bool *down, bool any, int low, int high, int count)
{
    if (up)
        *up = any && low > 0;
    if (down)
        *down = any && high < count - 1;
}

// The one walk behind the tree and list moves: take each selected item at i, put it at
// i + step, from the far end of the move; then select the moved items again.
template <typename Item, typename Count, typename At, typename Take, typename Insert, typename SetCurrent>
void moveItems(const QList<Item *> &selected, int step, Count count, At at, Take take, Insert insert,
               SetCurrent setCurrent)
{
    // This pass only checks, so a return from it leaves order and selection as they were.
    const int n = count();
    for (Item *item : selected) {
        const int index = [&] {
            for (int i = 0; i < n; ++i)
                if (at(i) == item)
                    return i;
            return -1;
        }();
        if (step > 0 ? index >= n - 1 : index < 1)
            return;
    }
    const QSet<Item *> moving(selected.cbegin(), selected.cend());
    // Taking items out can change the current item and the selection, so the selection is cleared
    // here and rebuilt from rows at the end.
    for (Item *item : selected)
        item->setSelected(false);
    QList<int> rows;
    if (step > 0) {
        // With A B C D and B, C selected, C goes to 3 (A B D C), then B to 2 (A D B C). Walking
        // forwards would meet B again at its new place. Later steps touch only smaller indexes, so
        // the noted rows stay right.
        for (int i = count() - 1; i >= 0; --i) {
            if (moving.contains(at(i))) {
                insert(i + 1, take(i));
                rows << i + 1;
            }
        }
    } else {
        // The mirror case: an item lands at i - 1, which the walk has already passed. The check
        // above has ruled out a selected item at 0, so i - 1 is not negative.
        for (int i = 0; i < count(); ++i) {
            if (moving.contains(at(i))) {
                insert(i - 1, take(i));
                rows << i - 1;
            }
        }
    }
    // Making an item current can replace the selection, so that is done once, for the first row,
    // before the moved items are selected.
    setCurrent(nullptr);
    bool hasCurrent = false;
    for (int row : qAsConst(rows)) {
        Item *item = at(row);
        if (!hasCurrent) {
            setCurrent(item);
            hasCurrent = true;
        }
        item->setSelected(true);
    }
}

void moveTree(QTreeWidget *tree, int step)
{
    if (!tree)
        return;
    moveItems<QTreeWidgetItem>(
        tree->selectedItems(), step, [tree] { return tree->topLevelItemCount(); },
        [tree](int i) { return tree->topLevelItem(i); }, [tree](int i) { return tree->takeTopLevelItem(i); },
        [tree](int i, QTreeWidgetItem *item) { tree->insertTopLevelItem(i, item); },
        [tree](QTreeWidgetItem *item) { tree->setCurrentItem(item); });
}

void moveList(QListWidget *list, int step)
{
    if (!list)
        return;
    moveItems<QListWidgetItem>(
        list->selectedItems(), step, [list] { return list->count(); }, [list](int i) { return list->item(i); },
        [list](int i) { return list->takeItem(i); },
        [list](int i, QListWidgetItem *item) { list->insertItem(i, item); },
        [list](QListWidgetItem *item) { list->setCurrentItem(item); });
}

// A selection lists cells, so a row with three selected items is entered once; cells without an
// item do not count.
QList<int> selectedRows(QTableWidget *table)
{
    QList<int> rows;
    for (QTableWidgetItem *item : table->selectedItems())
        if (!rows.contains(item->row()))
            rows << item->row();
    return rows;
}

void moveTableRows(QTableWidget *table, int step)
{
    if (!table)
        return;
    bool up = false, down = false;
    canMoveSelectedTableRows(table, &up, &down);
    if (!(step > 0 ? down : up))
        return;
    QList<int> rows = selectedRows(table);
    // Down: last row first; up: first row first.
    std::sort(rows.begin(), rows.end(), [step](int a, int b) { return step > 0 ? a > b : a < b; });
    // Each move removes and inserts a row. The model keeps persistent indexes up to date through
    // this, where plain numbers could go stale. With rows 1 and 2 moving down, 2 goes to 3 first,
    // then 1 to 2.
    QList<QPersistentModelIndex> indexes;
    for (int row : qAsConst(rows))
        indexes << QPersistentModelIndex(table->model()->index(row, 0));
    for (const QPersistentModelIndex &index : qAsConst(indexes)) {
        if (index.isValid())
            moveTableRow(table, index.row(), index.row() + step);
    }
}

} // namespace

QRegExpValidator *emailValidator()
{
    // The validator matches the whole input, so the pattern needs no anchors; a beginning such as
    // "a@" counts as intermediate. The pointer is set once and must not be used after the
    // application object is gone.
    static QRegExpValidator *validator =
        new QRegExpValidator(QRegExp(emailPattern(), Qt::CaseSensitive, QRegExp::RegExp), QCoreApplication::instance());
    return validator;
}

QRegExpValidator *nonBlankValidator()
{
    // Empty text is intermediate, not acceptable, since the pattern asks for at least one
    // character.
    static QRegExpValidator *validator = new QRegExpValidator(
        QRegExp(QStringLiteral("^[^\\s].*$"), Qt::CaseSensitive, QRegExp::RegExp), QCoreApplication::instance());
    return validator;
}

void installDeleteShortcuts(QWidget *widget, QObject *receiver, const std::function<void()> &activated,
                            const std::function<void()> &ambiguous, Qt::ShortcutContext context)
{
    if (!widget)
        return;
    for (const QKeySequence &keys : {QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)}) {
        // The widget owns the shortcuts. When another active shortcut has the same keys, Qt emits
        // activatedAmbiguously() in place of activated(), hence the second callback.
        auto *shortcut = new QShortcut(keys, widget);
        shortcut->setContext(context);
        if (receiver && activated)
            QObject::connect(shortcut, &QShortcut::activated, receiver, activated);
        if (receiver && ambiguous)
            QObject::connect(shortcut, &QShortcut::activatedAmbiguously, receiver, ambiguous);
    }
}

void canMoveSelectedTreeItems(QTreeWidget *tree, bool *up, bool *down)
{
    const QList<QTreeWidgetItem *> items = tree->selectedItems();
    int low = 0, high = 0;
    bounds(
        items, [tree](QTreeWidgetItem *item) { return tree->indexOfTopLevelItem(item); }, &low, &high);
    answer(up, down, !items.isEmpty(), low, high, tree->topLevelItemCount());
}

void canMoveSelectedTreeSiblings(QTreeWidget *tree, bool *up, bool *down)
{
    // Set before the early returns, so an empty selection or one with different parents answers
    // false to both.
    if (up)
        *up = false;
    if (down)
        *down = false;
    const QList<QTreeWidgetItem *> items = tree->selectedItems();
    if (items.isEmpty())
        return;
    QTreeWidgetItem *parent = items.first()->parent();
    for (QTreeWidgetItem *item : items)
        if (item->parent() != parent)
            return;
    int low = 0, high = 0;
    bounds(
        items,
        [tree, parent](QTreeWidgetItem *item) {
            // A top-level item has no parent item, so its index comes from the tree.
            return parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
        },
        &low, &high);
    answer(up, down, true, low, high, parent ? parent->childCount() : tree->topLevelItemCount());
}

void canMoveSelectedListItems(QListWidget *list, bool *up, bool *down)
{
    const QList<QListWidgetItem *> items = list->selectedItems();
    int low = 0, high = 0;
    bounds(
        items, [list](QListWidgetItem *item) { return list->row(item); }, &low, &high);
    answer(up, down, !items.isEmpty(), low, high, list->count());
}

void canMoveSelectedTableRows(QTableWidget *table, bool *up, bool *down)
{
    const QList<int> rows = selectedRows(table);
    const int low = rows.isEmpty() ? 0 : *std::min_element(rows.begin(), rows.end());
    const int high = rows.isEmpty() ? 0 : *std::max_element(rows.begin(), rows.end());
    answer(up, down, !rows.isEmpty(), low, high, table->rowCount());
}

void moveSelectedTreeItemsDown(QTreeWidget *tree)
{
    moveTree(tree, 1);
}

void moveSelectedTreeItemsUp(QTreeWidget *tree)
{
    moveTree(tree, -1);
}

void moveSelectedListItemsDown(QListWidget *list)
{
    moveList(list, 1);
}

void moveSelectedListItemsUp(QListWidget *list)
{
    moveList(list, -1);
}

void moveTableRow(QTableWidget *table, int from, int to)
{
    if (!table || from == to)
        return;
    const int columns = table->model()->columnCount();
    QList<QTableWidgetItem *> items;
    // removeRow() deletes the items still in the row, so they are taken out first. Empty cells are
    // kept as null, which keeps list positions equal to columns.
    for (int column = 0; column < columns; ++column)
        items << table->takeItem(from, column);
    table->removeRow(from);
    // The target counts without the removed row: in A B C D, moving 1 to 2 leaves A C D and then
    // gives A C B D.
    table->insertRow(to);
    for (int column = 0; column < columns; ++column)
        if (items.at(column))
            table->setItem(to, column, items.at(column));
    table->selectRow(to);
}

void moveSelectedTableRowsDown(QTableWidget *table)
{
    moveTableRows(table, 1);
}

void moveSelectedTableRowsUp(QTableWidget *table)
{
    moveTableRows(table, -1);
}
