// The designer window's one undo history over the pages and the list: what each undo and redo
// brings back, the list's entries following the components, and a page closed under it.
#include "designerfixture.h"
#include "dialoganswerer.h"
#include "maskitemdump.h"
#include "masklayoutfieldstringdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "masklistfielditem.h"
#include "modaldriver.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "wysidatacommon.h"
#include "wysimoduletabitem.h"
#include "wysiwygcomponent.h"

#include <QtTest>

using namespace DesignerTest;

namespace
{

// Both the item written by writeBooks and the click points of moveSecondTabLeft start from this
// rectangle. The expected states spell its corner out as (300,20), so a new corner has to be
// changed there too.
const QRect tabsGeometry(300, 20, 240, 150);

// Two pages and a field on neither: title and the tab item on page 0, author on page 1, isbn on
// -1. The list entries are expected in the order of these add calls, so a reordering here breaks
// every row of undoAndRedo_data.
void writeBooks(DesignerFixture &fixture)
{
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("author"), 1, QRect(20, 90, 150, 50));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("isbn"), -1, QRect(20, 160, 150, 50));
    auto *tabs = add<MaskLayoutTabItemData>(*books, QString(), 0, tabsGeometry);
    // This id makes the key "@tab_t1", by which the tests find the item.
    tabs->setTabId(QStringLiteral("t1"));
    tabs->addTab(QStringLiteral("Summary"), QString(), QStringLiteral("summary"));
    tabs->addTab(QStringLiteral("Review"), QString(), QStringLiteral("review"));
    fixture.writeMask(*books);
}

// Gives "title(20,20)" for a field and "@tab_t1(300,20)[Summary,Review]" for a tab item. The
// labels keep the order of the tabs, so a moved tab changes the text.
QString itemText(const MaskLayoutItemData &item)
{
    QString text =
        item.identifier() + QStringLiteral("(%1,%2)").arg(item.geometry().pos.x()).arg(item.geometry().pos.y());
    if (const auto *tabs = qobject_cast<const MaskLayoutTabItemData *>(&item)) {
        QStringList labels;
        for (const MaskLayoutTabSubItemData &tab : tabs->tabs())
            labels << tab.tabLabel().text(true);
        text += QLatin1Char('[') + labels.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return text;
}

// The list in order, each entry as its dump says (with its page), then each page's items.
QString state(const MaskLayoutWysiwygWidget &designer)
{
    QStringList parts;
    QTreeWidget *list = designer.form()->listFields;
    QStringList entries;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const auto *entry = static_cast<MaskListFieldItem *>(list->topLevelItem(row));
        // Built from the entry's own stored dump, not from the component on the page: an entry
        // that missed a change made on the page shows up as a difference between the two halves of
        // the state.
        const std::unique_ptr<MaskLayoutItemData> item = MaskItemDump::rebuild(entry->xmlData());
        entries << itemText(*item) + QLatin1Char('@') + QString::number(entry->pageIndex());
    }
    parts << entries.join(QLatin1Char(' '));
    for (int page = 0; page < designer.pageCount(); ++page) {
        QStringList items;
        for (WysiwygComponent *component : designer.pageView(page)->maskScene()->components()) {
            MaskLayoutItemData *item = qobject_cast<WysiDataCommon *>(component->data())->itemData();
            std::unique_ptr<MaskLayoutItemData> copy = MaskItemDump::rebuild(MaskItemDump::dump(*item));
            // The position is taken from the component's data, and set on a copy so that reading
            // the state leaves the live item alone.
            copy->geometry() = component->data()->geometry;
            items << itemText(*copy);
        }
        // Sorted, so the order of the scene's components doesn't matter. "@" sorts before the
        // letters, which is why "@tab_t1" stands before "title" in the expected texts.
        items.sort();
        parts << QStringLiteral("p%1: ").arg(page) + items.join(QLatin1Char(' '));
    }
    return parts.join(QStringLiteral(" | "));
}

// Works through clicks on page 0: the rectangles asked of the tab item are relative to its corner,
// so the origin is added to each.
void moveSecondTabLeft(MaskLayoutWysiwygWidget &designer)
{
    WysiwygComponent *component = designer.findComponent(QStringLiteral("@tab_t1"));
    auto *module = qobject_cast<WysiModuleTabItem *>(component->module());
    const QPointF origin = tabsGeometry.topLeft();
    // Selected first, then the second tab shown, then its left arrow.
    click(designer, 0, origin + QPointF(120, 120));
    const MaskLayoutTabItemData *tabs = module->tabItem();
    click(designer, 0, origin + tabs->tabRect(1, 0, true, designer.rendererContext()).center());
    // A failing QCOMPARE leaves only this helper. The arrow is then not clicked, and the caller
    // goes on to its own comparison of the states.
    QCOMPARE(module->currentTab(), 1);
    // The second argument is 1 here and was 0 for the click before, in step with the current tab
    // just checked.
    click(designer, 0, origin + tabs->moveLeftButtonRect(1, 1, true, designer.rendererContext()).center());
}

} // namespace

// Each test builds its own fixture and window, so no history or mask file carries over from one to
// the next.
class TestMaskDesignerUndo : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedo_data();
    void undoAndRedo();
    void closingAPageEndsTheHistory();
};

void TestMaskDesignerUndo::undoAndRedo_data()
{
    QTest::addColumn<QString>("change");
    // The state after the change, then after each undo in turn.
    QTest::addColumn<QStringList>("states");

    const QString entries = QStringLiteral("title(20,20)@0 author(20,90)@1 isbn(20,160)@-1 "
                                           "@tab_t1(300,20)[Summary,Review]@0");
    const QString pages = QStringLiteral(" | p0: @tab_t1(300,20)[Summary,Review] title(20,20) | p1: author(20,90)");
    const QString start = entries + pages;

    // The one row with two steps back: the first undo takes the field off its page but leaves the
    // entry, now @-1 and with its position kept; the second removes the entry.
    QTest::newRow("new field") << "new field"
                               << QStringList{
                                      entries + QStringLiteral(" notes(60,60)@0 | p0: @tab_t1(300,20)[Summary,Review] "
                                                               "notes(60,60) title(20,20) | p1: author(20,90)"),
                                      entries + QStringLiteral(" notes(60,60)@-1") + pages,
                                      start,
                                  };
    // One field on a page and one on none go in a single step, so one undo brings both back, each
    // at its old row.
    QTest::newRow("removal of two") << "remove two"
                                    << QStringList{QStringLiteral("author(20,90)@1 @tab_t1(300,20)[Summary,Review]@0 | "
                                                                  "p0: @tab_t1(300,20)[Summary,Review] | p1: "
                                                                  "author(20,90)"),
                                                   start};
    // Moved by (40,10), title goes from (20,20) to (60,30), in its entry as well as on the page.
    QTest::newRow("move") << "move"
                          << QStringList{QStringLiteral("title(60,30)@0 author(20,90)@1 isbn(20,160)@-1 "
                                                        "@tab_t1(300,20)[Summary,Review]@0 | p0: "
                                                        "@tab_t1(300,20)[Summary,Review] title(60,30) | p1: "
                                                        "author(20,90)"),
                                         start};
    QTest::newRow("tab moved on the page")
        << "move tab"
        << QStringList{QStringLiteral("title(20,20)@0 author(20,90)@1 isbn(20,160)@-1 "
                                      "@tab_t1(300,20)[Review,Summary]@0 | p0: @tab_t1(300,20)[Review,Summary] "
                                      "title(20,20) | p1: author(20,90)"),
                       start};
    // Unlike a new field, the loan item gets its entry and its place in one step.
    QTest::newRow("loan item") << "loan"
                               << QStringList{entries + QStringLiteral(" @loan(60,60)@0 | p0: @loan(60,60) "
                                                                       "@tab_t1(300,20)[Summary,Review] title(20,20) | "
                                                                       "p1: author(20,90)"),
                                              start};
}

void TestMaskDesignerUndo::undoAndRedo()
{
    QFETCH(QString, change);
    QFETCH(QStringList, states);

    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    // New items land near the corner the page shows, off the others (tst_maskdesignerfields checks
    // where).
    const QPoint corner = designer->newItemPosition(designer->pageView(0));
    // Both places are asked for before the change, while the spot is still free; afterwards the
    // new item itself would be in the way.
    const QPoint fieldPlace = designer->freePlaceOnCurrentPage(corner, QSize(150, 50));
    const QPoint loanPlace = designer->freePlaceOnCurrentPage(corner, QSize(100, 60));
    // The rows write (60,60) for a new item's place, and this puts the real one in, in the list
    // part and the page part alike. Texts without a new item pass through unchanged.
    const auto shifted = [&](QString text) {
        return text
            .replace(QStringLiteral("notes(60,60)"),
                     QStringLiteral("notes(%1,%2)").arg(fieldPlace.x()).arg(fieldPlace.y()))
            .replace(QStringLiteral("@loan(60,60)"),
                     QStringLiteral("@loan(%1,%2)").arg(loanPlace.x()).arg(loanPlace.y()));
    };
    for (QString &expected : states)
        expected = shifted(expected);
    QCOMPARE(state(*designer), states.last());

    DialogAnswerer answers;
    ModalDriver modals;
    if (change == QLatin1String("new field")) {
        // The answer is prepared before the action is triggered, since the dialog has to be
        // answered while the action runs.
        answerNewField(modals, QStringLiteral("Notes"));
        designer->form()->aAddString->trigger();
    } else if (change == QLatin1String("remove two")) {
        // The removal works on the selected entries, so one left selected from before would go
        // too.
        designer->form()->listFields->clearSelection();
        designer->fieldListEntry(QStringLiteral("title"))->setSelected(true);
        designer->fieldListEntry(QStringLiteral("isbn"))->setSelected(true);
        answers.queueButton(QMessageBox::Yes);
        designer->removeField();
    } else if (change == QLatin1String("move")) {
        move(*designer, QStringLiteral("title"), QPoint(40, 10));
    } else if (change == QLatin1String("move tab")) {
        moveSecondTabLeft(*designer);
    } else {
        designer->form()->aAddLoan->trigger();
        QVERIFY(!designer->form()->aAddLoan->isEnabled());
    }
    QCOMPARE(state(*designer), states.first());
    // One command for each state after the first: two for the new field, one for the other rows.
    QCOMPARE(designer->undoStack()->count(), states.size() - 1);

    for (int i = 1; i < states.size(); ++i) {
        designer->undo();
        finishEvents();
        QCOMPARE(state(*designer), states.at(i));
    }
    QVERIFY(!designer->undoStack()->canUndo());
    // Every undo and redo counts as a change of the mask.
    QVERIFY(designer->isModified());
    // Undoing the loan item must enable its action again; in the other rows it was never disabled.
    QVERIFY(designer->form()->aAddLoan->isEnabled());
    // The last state is the current one, so redo starts from the one before it: for the new field,
    // states 1 and then 0.
    for (int i = states.size() - 2; i >= 0; --i) {
        designer->redo();
        finishEvents();
        QCOMPARE(state(*designer), states.at(i));
    }
}

void TestMaskDesignerUndo::closingAPageEndsTheHistory()
{
    // A field on the third page, deleted, then the page closed: the history held the page's
    // commands, and goes with it. Undo then has nothing to run (the sanitizers watch).
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    designer->form()->tabWidget->addNewTab();
    QCOMPARE(designer->pageCount(), 3);
    QCOMPARE(designer->currentPageIndex(), 2);
    ModalDriver modals;
    answerNewField(modals, QStringLiteral("Notes"));
    designer->form()->aAddString->trigger();
    QVERIFY(designer->findComponent(QStringLiteral("notes")));
    // Deleting takes the field off the page only. Its entry stays in the list, as the checks after
    // the closing rely on.
    designer->action_global_Delete();
    finishEvents();
    QVERIFY(!designer->findComponent(QStringLiteral("notes")));
    QVERIFY(designer->undoStack()->canUndo());

    designer->onTabCloseRequested(2);
    QCOMPARE(designer->pageCount(), 2);
    QVERIFY(!designer->undoStack()->canUndo());
    // Undo is tried through the window and directly on the stack; with the history empty, neither
    // may change anything.
    designer->undo();
    designer->undoStack()->undo();
    finishEvents();
    // The entry outlives the page it was made on, and is saved below like any field on no page.
    QCOMPARE(designer->fieldListEntry(QStringLiteral("notes"))->pageIndex(), -1);
    QCOMPARE(pageKeys(*designer, 0), (QStringList{"@tab_t1", "title"}));
    QVERIFY(designer->saveMask());
    QCOMPARE(fixture.masks.mask(QStringLiteral("books"))->item(QStringLiteral("notes"))->placement(), -1);
}

QTEST_MAIN(TestMaskDesignerUndo)
#include "tst_maskdesignerundo.moc"
