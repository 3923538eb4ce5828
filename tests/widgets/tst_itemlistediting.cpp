/*
 * Checks the helpers that move selected rows of tree, list and table widgets, along with two
 * line-edit validators and the delete-key shortcuts. The fixture fills all three widgets with the
 * same five rows, and its kind string decides which one a call works on, so one test body runs
 * once per kind. The row tests select by index, ask which directions are open, move, and then read
 * the new order back as a string of digits. The sibling, validator and shortcut tests build what
 * they need themselves and share no state with the fixture.
 */
#include "itemlistediting.h"

#include <QListWidget>
#include <QRegExpValidator>
#include <QShortcut>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace
{

// Five named rows in one of the three kinds of item widgets, moved through one interface.
struct Rows {
    QString kind;
    QTreeWidget tree;
    QListWidget list;
    // Five rows to match the loops below, which count to 5, and a second column to show that a row
    // moves with its cells.
    QTableWidget table{5, 2};

    explicit Rows(const QString &kind) : kind(kind)
    {
        tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        table.setSelectionMode(QAbstractItemView::ExtendedSelection);
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
        for (int i = 0; i < 5; ++i) {
            const QString name = QString::number(i);
            tree.addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
            list.addItem(name);
            table.setItem(i, 0, new QTableWidgetItem(name));
            // Row 3 gets no second cell, so a test can see whether an empty cell travels with its
            // row.
            if (i != 3)
                table.setItem(i, 1, new QTableWidgetItem(name + QStringLiteral("b")));
        }
    }
    // Adds the rows to whatever is already selected and does not touch the current item. A current
    // item seen after a move was therefore set by the move itself.
    void select(const QList<int> &rows)
    {
        for (int row : rows) {
            if (kind == QLatin1String("tree"))
                tree.topLevelItem(row)->setSelected(true);
            else if (kind == QLatin1String("list"))
                list.item(row)->setSelected(true);
            else
                table.selectionModel()->select(table.model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    void moveDown()
    {
        if (kind == QLatin1String("tree"))
            moveSelectedTreeItemsDown(&tree);
        else if (kind == QLatin1String("list"))
            moveSelectedListItemsDown(&list);
        else
            moveSelectedTableRowsDown(&table);
    }
    void moveUp()
    {
        if (kind == QLatin1String("tree"))
            moveSelectedTreeItemsUp(&tree);
        else if (kind == QLatin1String("list"))
            moveSelectedListItemsUp(&list);
        else
            moveSelectedTableRowsUp(&table);
    }
    // Returns the open directions as (up, down), in that order.
    QPair<bool, bool> movable()
    {
        bool up = false, down = false;
        if (kind == QLatin1String("tree"))
            canMoveSelectedTreeItems(&tree, &up, &down);
        else if (kind == QLatin1String("list"))
            canMoveSelectedListItems(&list, &up, &down);
        else
            canMoveSelectedTableRows(&table, &up, &down);
        return {up, down};
    }
    // Joins the first-column texts from top to bottom. Untouched rows give "01234", and since each
    // name is a single digit, a digit's place in the string is its row.
    QString order() const
    {
        QString result;
        for (int i = 0; i < 5; ++i) {
            if (kind == QLatin1String("tree"))
                result += tree.topLevelItem(i)->text(0);
            else if (kind == QLatin1String("list"))
                result += list.item(i)->text();
            else
                result += table.item(i, 0)->text();
        }
        return result;
    }
    int selectedCount() const
    {
        if (kind == QLatin1String("tree"))
            return tree.selectedItems().size();
        if (kind == QLatin1String("list"))
            return list.selectedItems().size();
        return table.selectionModel()->selectedRows().size();
    }
};

} // namespace

class TestItemListEditing : public QObject
{
    Q_OBJECT

private slots:
    void moveTwoRowsDown_data();
    void moveTwoRowsDown();
    void moveTwoRowsUp_data();
    void moveTwoRowsUp();
    void firstRowBlocksAMoveUp_data();
    void firstRowBlocksAMoveUp();
    void tableRowKeepsItsCells();
    void treeSiblings();
    void emailValidator_data();
    void emailValidator();
    void nonBlankValidator_data();
    void nonBlankValidator();
    void deleteKeys();
};

// One row per kind of widget. The other move tests call this function for their own data, so a
// kind added here reaches them too.
void TestItemListEditing::moveTwoRowsDown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tree") << "tree";
    QTest::newRow("list") << "list";
    QTest::newRow("table") << "table";
}

// Rows 2 and 3 of five move down together, from the far end, so neither undoes the other.
void TestItemListEditing::moveTwoRowsDown()
{
    QFETCH(QString, kind);
    Rows rows(kind);
    rows.select({2, 3});
    // Row 2 has a row above it and row 3 has one below it, so both directions are open.
    QCOMPARE(rows.movable(), qMakePair(true, true));
    rows.moveDown();
    // Traced from 01234: row 3 trades places with 4, giving 01243, then row 2 does the same,
    // giving 01423.
    QCOMPARE(rows.order(), QStringLiteral("01423"));
    // The current item ends up as the moved one nearest the end, here "3", and both items stay
    // selected. The table is not checked for either.
    if (kind == QLatin1String("tree")) {
        QCOMPARE(rows.tree.currentItem()->text(0), QStringLiteral("3"));
        QCOMPARE(rows.selectedCount(), 2);
    } else if (kind == QLatin1String("list")) {
        QCOMPARE(rows.list.currentItem()->text(), QStringLiteral("3"));
        QCOMPARE(rows.selectedCount(), 2);
    }
    if (kind != QLatin1String("table")) {
        // A selected item now sits in the last row.
        QCOMPARE(rows.movable().second, false);
        // With "3" in the last row the whole move is refused. Item "2" does not move on its own
        // either, so the order stays as it was.
        rows.moveDown();
        QCOMPARE(rows.order(), QStringLiteral("01423"));
    }
}

void TestItemListEditing::moveTwoRowsUp_data()
{
    moveTwoRowsDown_data();
}

void TestItemListEditing::moveTwoRowsUp()
{
    QFETCH(QString, kind);
    Rows rows(kind);
    rows.select({2, 3});
    rows.moveUp();
    // Going up, the near end comes first: 2 passes 1 to give 02134, then 3 passes 1 to give 02314.
    // The current item is then "2", the topmost of the pair.
    QCOMPARE(rows.order(), QStringLiteral("02314"));
    if (kind == QLatin1String("tree"))
        QCOMPARE(rows.tree.currentItem()->text(0), QStringLiteral("2"));
    else if (kind == QLatin1String("list"))
        QCOMPARE(rows.list.currentItem()->text(), QStringLiteral("2"));
}

void TestItemListEditing::firstRowBlocksAMoveUp_data()
{
    moveTwoRowsDown_data();
}

void TestItemListEditing::firstRowBlocksAMoveUp()
{
    QFETCH(QString, kind);
    Rows rows(kind);
    // Row 2 has room above but row 0 has none, and one blocked row is enough to close the
    // direction for the whole selection. Downwards both have room.
    rows.select({0, 2});
    QCOMPARE(rows.movable(), qMakePair(false, true));
    rows.moveUp();
    QCOMPARE(rows.order(), QStringLiteral("01234"));
    // A refused move leaves the selection as it was.
    QCOMPARE(rows.selectedCount(), 2);
}

void TestItemListEditing::tableRowKeepsItsCells()
{
    Rows rows(QStringLiteral("table"));
    // Moving a row onto itself does nothing, and in particular does not select the row.
    moveTableRow(&rows.table, 3, 3);
    QVERIFY(rows.table.selectionModel()->selectedRows().isEmpty());
    moveTableRow(&rows.table, 3, 1);
    QCOMPARE(rows.order(), QStringLiteral("03124"));
    // Row 3 now sits at row 1 and brought its missing second cell along, so item() returns null
    // there. The former row 1 was pushed to row 2 with its "1b".
    QVERIFY(!rows.table.item(1, 1));
    QCOMPARE(rows.table.item(2, 1)->text(), QStringLiteral("1b"));
    QCOMPARE(rows.table.selectionModel()->selectedRows().size(), 1);
    // After a real move the moved row is the only one selected, at its new place.
    QCOMPARE(rows.table.selectionModel()->selectedRows().at(0).row(), 1);
}

void TestItemListEditing::treeSiblings()
{
    QTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *parent = new QTreeWidgetItem(&tree, QStringList{"parent"});
    auto *other = new QTreeWidgetItem(&tree, QStringList{"other"});
    auto *a = new QTreeWidgetItem(parent, QStringList{"a"});
    auto *b = new QTreeWidgetItem(parent, QStringList{"b"});
    new QTreeWidgetItem(parent, QStringList{"c"});
    // Both flags start as true, so the first check passes only if the call writes false when
    // nothing is selected.
    bool up = true, down = true;
    canMoveSelectedTreeSiblings(&tree, &up, &down);
    QVERIFY(!up && !down);
    // The selection grows step by step. The middle child b can go both ways; adding a, the first
    // child, closes the way up, while c still leaves room below b. Adding an item with a different
    // parent closes both.
    b->setSelected(true);
    canMoveSelectedTreeSiblings(&tree, &up, &down);
    QVERIFY(up && down);
    a->setSelected(true);
    canMoveSelectedTreeSiblings(&tree, &up, &down);
    QVERIFY(!up && down);
    other->setSelected(true);
    canMoveSelectedTreeSiblings(&tree, &up, &down);
    QVERIFY(!up && !down);
    // Children are not top-level items: a tree move down passes them, a move up refuses.
    other->setSelected(false);
    canMoveSelectedTreeItems(&tree, &up, &down);
    QVERIFY(!up && down);
}

void TestItemListEditing::emailValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    // The states are held as int, so the data column needs no registered type for the enum.
    const int ok = QValidator::Acceptable, partial = QValidator::Intermediate, wrong = QValidator::Invalid;
    QTest::newRow("plain") << "a.b@c" << ok;
    QTest::newRow("quoted local part with a space") << "\"a b\"@c.d" << ok;
    QTest::newRow("quoted with an escape") << "\"a\\\"b\"@c" << ok;
    QTest::newRow("signs allowed") << "o'brien+tag@mail-host.org" << ok;
    // A dot just before the at sign can't be mended by typing on, so it is invalid. A dot at the
    // end of the domain may still be followed by more text, so that input is only intermediate.
    QTest::newRow("local part ends with a dot") << "a.@c" << wrong;
    QTest::newRow("no at sign yet") << "a.b" << partial;
    QTest::newRow("ends with the at sign") << "a@" << partial;
    QTest::newRow("domain ends with a dot") << "a@c." << partial;
    QTest::newRow("space outside quotes") << "a b@c" << wrong;
    QTest::newRow("two at signs") << "a@b@c" << wrong;
}

void TestItemListEditing::emailValidator()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    int position = 0;
    // The leading :: is needed because the test method has the same name and would hide the global
    // function. validate() takes the position by reference, hence the variable.
    QCOMPARE(int(::emailValidator()->validate(input, position)), state);
    // Two calls must return the same pointer, so callers share one validator.
    QCOMPARE(::emailValidator(), ::emailValidator());
}

void TestItemListEditing::nonBlankValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    // Only a leading blank is refused; the blank after "a b" is accepted. Empty input is
    // intermediate rather than invalid, so a field can be emptied while typing.
    QTest::newRow("space first") << " a" << int(QValidator::Invalid);
    QTest::newRow("tab first") << "\tb" << int(QValidator::Invalid);
    QTest::newRow("text") << "a b " << int(QValidator::Acceptable);
    QTest::newRow("empty") << "" << int(QValidator::Intermediate);
}

void TestItemListEditing::nonBlankValidator()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    int position = 0;
    QCOMPARE(int(::nonBlankValidator()->validate(input, position)), state);
}

void TestItemListEditing::deleteKeys()
{
    QListWidget list;
    list.addItem(QStringLiteral("x"));
    // With Qt::WidgetShortcut the keys work only while the list itself has the focus, which is why
    // it is shown and focused before any key is sent.
    installDeleteShortcuts(
        &list, &list, [&list] { list.clear(); }, {}, Qt::WidgetShortcut);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(list.count(), 0);
    // The first key emptied the list, so it needs a new item before Backspace can prove anything.
    list.addItem(QStringLiteral("y"));
    QTest::keyClick(&list, Qt::Key_Backspace);
    QCOMPARE(list.count(), 0);
    // One shortcut object per key, both found as children of the list.
    QCOMPARE(list.findChildren<QShortcut *>().size(), 2);
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestItemListEditing)
#include "tst_itemlistediting.moc"
