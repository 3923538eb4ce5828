// The designer window's fields: made from the palette, placed by a drop, the Drop action and a
// double click, taken off their page and out of the list, moved in the list, and the list's
// selection in step with the pages'.
#include "designerfixture.h"
#include "dialoganswerer.h"
#include "maskdesignermime.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "masklistfielditem.h"
#include "modaldriver.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "wysidatacommon.h"
#include "wysiwygcomponent.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

using namespace DesignerTest;

namespace
{

// Three fields, one of them on no page, and a decoration, on a mask of two pages.
void writeBooks(DesignerFixture &fixture)
{
    // The number after the key is the page, counted from 0, and -1 means on no page. The author
    // has no label, and the decoration has no key of its own: the tests find it as
    // "@MaskLayoutItemDecoData".
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50), QStringLiteral("Title"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("author"), 1, QRect(20, 90, 150, 50));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("isbn"), -1, QRect(300, 300, 140, 40));
    add<MaskLayoutItemDecoData>(*books, QString(), 0, QRect(200, 20, 100, 100));
    fixture.writeMask(*books);
}

// Looks the action up by object name. findChild gives null for an unknown name and the callers use
// the result directly, so a renamed action crashes the test instead of failing a check.
QAction *action(MaskLayoutWysiwygWidget &designer, const QString &name)
{
    return designer.findChild<QAction *>(name);
}

// Makes the keys the whole selection of the page. The selection is cleared first because
// setSelected only adds to it. The keys must belong to components on that page: findComponent gets
// no page, and its result is used without a null check.
void select(MaskLayoutWysiwygWidget &designer, int page, const QStringList &keys)
{
    MaskLayoutWysiwygScene *scene = designer.pageView(page)->maskScene();
    scene->clearSelection();
    for (const QString &key : keys)
        designer.findComponent(key)->setSelected(true);
}

// The keys of the entries selected in the list, in the order selectedItems gives them. The tests
// compare it with one key or none, so they don't depend on that order. The cast needs all entries
// of the list to be MaskListFieldItem objects.
QStringList selectedEntries(MaskLayoutWysiwygWidget &designer)
{
    QStringList keys;
    for (QTreeWidgetItem *item : designer.form()->listFields->selectedItems())
        keys << static_cast<MaskListFieldItem *>(item)->fieldKey();
    return keys;
}

} // namespace

// Each test writes its own mask through a DesignerFixture and opens its own designer on it, so no
// test depends on what another left behind. Dialog answers are queued before the action that opens
// the dialog, since the action returns only after the dialog is closed.
class TestMaskDesignerFields : public QObject
{
    Q_OBJECT

private slots:
    void newFieldFromPalette_data();
    void newFieldFromPalette();
    void newFieldNotMade_data();
    void newFieldNotMade();
    void codesInUseAreRefused_data();
    void codesInUseAreRefused();
    void layoutItems_data();
    void layoutItems();
    void placing_data();
    void placing();
    void newFieldsTakeAFreePlace_data();
    void newFieldsTakeAFreePlace();
    void placedFieldIsNotDragged();
    void deletedComponentsAreReportedFirst();
    void removeFields_data();
    void removeFields();
    void moveInList();
    void selectionInStep();
    void descriptionFieldChoices();
};

// One row per kind of field in the palette: the action, the class of the record it must create,
// and the size a new field of that class starts with.
void TestMaskDesignerFields::newFieldFromPalette_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("size");

    QTest::newRow("text") << "aAddString"
                          << "MaskLayoutFieldStringData" << QSize(150, 50);
    QTest::newRow("number") << "aAddNumber"
                            << "MaskLayoutFieldNumberData" << QSize(150, 50);
    QTest::newRow("date") << "aAddDate"
                          << "MaskLayoutFieldDateData" << QSize(150, 50);
    QTest::newRow("image") << "aAddImage"
                           << "MaskLayoutFieldImageData" << QSize(100, 100);
    QTest::newRow("check box") << "aAddCheckbox"
                               << "MaskLayoutFieldCheckData" << QSize(150, 45);
    QTest::newRow("rank") << "aAddRank"
                          << "MaskLayoutFieldRankData" << QSize(120, 25);
    QTest::newRow("value rating") << "aAddCotation"
                                  << "MaskLayoutFieldCotationData" << QSize(150, 50);
    QTest::newRow("bar code") << "aAddEAN"
                              << "MaskLayoutFieldEANData" << QSize(150, 50);
}

// Makes a field through its palette action and follows it everywhere it must turn up: the record's
// class and label, the place and stacking on the page, the selection on page and list, the list
// entry and the undo stack.
void TestMaskDesignerFields::newFieldFromPalette()
{
    QFETCH(QString, actionName);
    QFETCH(QString, className);
    QFETCH(QSize, size);

    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    MaskLayoutWysiwygView *view = designer->pageView(0);
    // With the view scrolled down, the visible corner can differ from the page's origin, so the
    // test notices a field placed relative to the page instead of to what the user sees.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // Read before the action runs, because placing the field may scroll the view.
    const QPointF corner = view->mapToScene(QPoint(0, 0));

    ModalDriver modals;
    QString dialogTitle;
    modals.queue([&dialogTitle](QWidget *dialog) {
        dialogTitle = dialog->windowTitle();
        // The name typed here becomes the label as it stands, and the code in lower case with
        // underscores: "Date of purchase" gives "date_of_purchase".
        dialog->findChild<QLineEdit *>(QStringLiteral("edit_code"))->setText(QStringLiteral("Date of purchase"));
        acceptOrCancel(dialog);
    });
    QAction *palette = action(*designer, actionName);
    palette->trigger();

    // All these actions lead to a dialog with the same edit field, so the title tells which kind
    // of field is being made.
    QCOMPARE(dialogTitle, palette->text());
    const QString code = QStringLiteral("date_of_purchase");
    WysiwygComponent *component = designer->findComponent(code);
    QVERIFY(component);
    auto *record = qobject_cast<WysiDataCommon *>(component->data());
    QCOMPARE(QString::fromLatin1(record->itemData()->className()), className);
    QCOMPARE(record->itemData()->fieldLabel().text(false), QStringLiteral("Date of purchase"));
    // 40 pixels from the corner the page shows (just below the title when it lies there), above
    // everything else, selected here and in the list.
    const QPoint start(qRound(corner.x() + 40), qRound(corner.y() + 40));
    // The title covers y from 20 to 70. With the corner at (0, 0) the start is (40, 40), which
    // lies on it, so the field moves down to 70 plus a gap of 10, which is 80. The x position
    // stays.
    const bool onTitle = QRect(start, size).intersects(QRect(20, 20, 150, 50));
    QCOMPARE(record->geometry.pos, onTitle ? QPoint(start.x(), 80) : start);
    QCOMPARE(record->geometry.size, size);
    for (WysiwygComponent *other : designer->pageView(0)->maskScene()->components()) {
        if (other != component)
            QVERIFY(other->data()->geometry.z < record->geometry.z);
    }
    QVERIFY(component->isSelected());
    QCOMPARE(selectedEntries(*designer), QStringList{code});
    QCOMPARE(entryKeys(*designer).last(), code);
    QCOMPARE(designer->fieldListEntry(code)->pageIndex(), 0);
    QVERIFY(designer->isModified());
    // A new field leaves two steps on the undo stack, while placing a field that is already listed
    // adds one, as placing() checks.
    QCOMPARE(designer->undoStack()->count(), 2);
}

// The three ways to end without a field: no name given, a name the dialog does not take, and a
// name whose code "title" the mask already holds.
void TestMaskDesignerFields::newFieldNotMade_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("cancelled") << QString();
    QTest::newRow("refused name") << "x";
    QTest::newRow("code of a field") << "Title";
}

void TestMaskDesignerFields::newFieldNotMade()
{
    QFETCH(QString, name);
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    // A refused name raises a message box; this object takes it, so that the test does not stop at
    // it.
    DialogAnswerer answers;
    ModalDriver modals;
    if (!name.isEmpty())
        answerNewField(modals, name);
    // Without a queued answer, or when the dialog refused the name, the driver cancels it.
    designer->form()->aAddString->trigger();
    QCOMPARE(modals.seen().first(), QStringLiteral("NewMaskFieldDialog"));
    // Nothing may be half made: no entry in the list, no component, no undo step and no modified
    // mark. The three components are title, author and the decoration, as isbn is on no page.
    QCOMPARE(entryKeys(*designer), (QStringList{"title", "author", "isbn"}));
    QCOMPARE(designer->allComponents().size(), 3);
    QCOMPARE(designer->undoStack()->count(), 0);
    QVERIFY(!designer->isModified());
}

void TestMaskDesignerFields::codesInUseAreRefused_data()
{
    QTest::addColumn<bool>("fieldFirst");
    QTest::newRow("text field, then a text tab") << true;
    QTest::newRow("text tab, then a text field") << false;
}

void TestMaskDesignerFields::codesInUseAreRefused()
{
    // Both dialogs know every code in use now, also those the mask does not hold yet.
    QFETCH(bool, fieldFirst);
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    // The title is captured by value because the queued function runs later, when the action is
    // triggered. The argument of this call is gone by then.
    const auto answerTab = [](ModalDriver &modals, const QString &title) {
        modals.queue([title](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("leTitle"))->setText(title);
            acceptOrCancel(dialog);
        });
    };
    for (int step = 0; step < 2; ++step) {
        // Picks the kind for the step. With fieldFirst true, step 0 makes the field and step 1 the
        // tab; with false, step 0 makes the tab and step 1 the field.
        const bool field = (step == 0) == fieldFirst;
        // New objects in each step, so that the messages counted below belong to this step alone:
        // none for the first use of the code, one for the second, which is just the value of step.
        DialogAnswerer answers;
        ModalDriver modals;
        if (field) {
            answerNewField(modals, QStringLiteral("notes"));
            designer->form()->aAddString->trigger();
        } else {
            answerTab(modals, QStringLiteral("Notes"));
            designer->form()->aAddTab->trigger();
        }
        QCOMPARE(answers.messages().size(), step);
        if (step == 1)
            QVERIFY2(answers.messageTexts().first().contains(QStringLiteral("already exists")),
                     qPrintable(answers.messageTexts().first()));
    }
    // Sorted because the place of "notes" among the codes may depend on the order of the two
    // steps.
    QStringList codes = designer->usedFieldCodes();
    codes.sort();
    QCOMPARE(codes, (QStringList{"author", "isbn", "notes", "title"}));
    // The three components of the mask and the one made in step 0. The refused second one must not
    // reach the page.
    QCOMPARE(designer->allComponents().size(), 4);
}

// A tabType of -1 means that the action opens no dialog to answer. An empty key is for items whose
// identifier is not known beforehand, and an empty listedAs for items that get no entry in the
// field list.
void TestMaskDesignerFields::layoutItems_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("tabType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("listedAs");
    QTest::addColumn<QSize>("size");

    QTest::newRow("loan") << "aAddLoan" << -1 << "@loan"
                          << "Loan" << QSize(100, 60);
    QTest::newRow("colour zone") << "aAddColorZone" << -1 << "@MaskLayoutItemDecoData"
                                 << "" << QSize(100, 100);
    QTest::newRow("tab item with a text tab") << "aAddTab" << 0 << ""
                                              << "Tab element" << QSize(100, 25);
    QTest::newRow("tab item with a gallery") << "aAddTab" << 1 << ""
                                             << "" << QSize(100, 25);
}

// Adds something other than a plain field from the palette, then checks its identifier, size, tabs
// and list entry. The tab dialog gets the same title in both tab rows, so only the chosen type
// makes the difference.
void TestMaskDesignerFields::layoutItems()
{
    QFETCH(QString, actionName);
    QFETCH(int, tabType);
    QFETCH(QString, key);
    QFETCH(QString, listedAs);
    QFETCH(QSize, size);

    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    ModalDriver modals;
    if (tabType >= 0) {
        modals.queue([tabType](QWidget *dialog) {
            dialog->findChild<QComboBox *>(QStringLiteral("cbType"))->setCurrentIndex(tabType);
            dialog->findChild<QLineEdit *>(QStringLiteral("leTitle"))->setText(QStringLiteral("Back cover"));
            acceptOrCancel(dialog);
        });
    }
    QVERIFY(action(*designer, QStringLiteral("aAddLoan"))->isEnabled());
    action(*designer, actionName)->trigger();

    // The new item is found through the selection, which must hold it alone.
    const QList<WysiwygComponent *> selected = designer->pageView(0)->maskScene()->selectedComponents();
    QCOMPARE(selected.size(), 1);
    const MaskLayoutItemData *item = qobject_cast<WysiDataCommon *>(selected.first()->data())->itemData();
    // Tab items carry an identifier the row cannot name, so the item's own is taken to look up its
    // entry below.
    if (key.isEmpty())
        key = item->identifier();
    QCOMPARE(item->identifier(), key);
    QCOMPARE(selected.first()->data()->geometry.size, size);
    if (const auto *tabs = qobject_cast<const MaskLayoutTabItemData *>(item)) {
        QCOMPARE(tabs->tabs().size(), 1);
        // The title "Back cover" becomes the text field's code "back_cover". A gallery tab brings
        // no text field and so no code.
        QCOMPARE(tabs->textFieldCodes(), tabType == 0 ? QStringList{"back_cover"} : QStringList());
        QCOMPARE(tabs->tabs().first().tabType(),
                 tabType == 0 ? QStringLiteral("#textfield") : QStringLiteral("#gallery"));
    }
    MaskListFieldItem *entry = designer->fieldListEntry(key);
    // The text tab is listed and the gallery tab is not, just as the loan item is listed and the
    // colour zone is not.
    QCOMPARE(bool(entry), !listedAs.isEmpty());
    if (entry)
        QCOMPARE(entry->text(0), listedAs);
    // A mask holds one loan item at most.
    QCOMPARE(action(*designer, QStringLiteral("aAddLoan"))->isEnabled(), key != QLatin1String("@loan"));
    if (key == QLatin1String("@loan")) {
        // The loan item is still selected from being added, so Delete takes it away, and the
        // action must then be offered again.
        designer->action_global_Delete();
        QVERIFY(!designer->findComponent(key));
        QVERIFY(action(*designer, QStringLiteral("aAddLoan"))->isEnabled());
    }
    finishEvents();
}

// The ways to put a listed field on a page, together with the drops that must be refused. The
// action and the double click bring no point of their own, so their rows leave it empty.
void TestMaskDesignerFields::placing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QPointF>("at");
    // Where the field lands; a null point: nowhere.
    QTest::addColumn<QPoint>("placedAt");

    // The drop point is rounded to whole pixels, not cut: 120.4 becomes 120 and 80.6 becomes 81.
    QTest::newRow("drop") << "drop"
                          << "isbn" << QPointF(120.4, 80.6) << QPoint(120, 81);
    // A drop at exactly (0, 0) lands at (20, 20), where the action and the double click put a
    // field as well.
    QTest::newRow("drop at the origin") << "drop"
                                        << "isbn" << QPointF(0, 0) << QPoint(20, 20);
    QTest::newRow("drop of a placed field") << "drop"
                                            << "title" << QPointF(300, 300) << QPoint();
    // No entry of the list has this key, so a key that comes in with a drop must be looked up
    // before it is used.
    QTest::newRow("drop of a key from elsewhere") << "drop"
                                                  << "secret" << QPointF(50, 50) << QPoint();
    QTest::newRow("Drop action") << "action"
                                 << "isbn" << QPointF() << QPoint(20, 20);
    QTest::newRow("double click") << "double click"
                                  << "isbn" << QPointF() << QPoint(20, 20);
}

void TestMaskDesignerFields::placing()
{
    QFETCH(QString, how);
    QFETCH(QString, key);
    QFETCH(QPointF, at);
    QFETCH(QPoint, placedAt);

    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    // The second page holds only the author, from y = 90 on. The isbn field is 40 high and ends at
    // 60 when placed at (20, 20), so nothing pushes it to another place.
    designer->setCurrentPageIndex(1);
    QTreeWidget *list = designer->form()->listFields;
    // The key from elsewhere has no entry, so the list's current entry is left alone for that row.
    if (MaskListFieldItem *entry = designer->fieldListEntry(key))
        list->setCurrentItem(entry);
    // Of the keys in the rows only isbn is a listed field on no page, so only there is something
    // left to drop.
    QCOMPARE(designer->form()->aDropField->isEnabled(), key == QLatin1String("isbn"));
    // The steps are counted relative to this number, so whatever the preparation may have put on
    // the stack doesn't matter.
    const int stepsBefore = designer->undoStack()->count();

    if (how == QLatin1String("drop")) {
        dropKey(designer->pageView(1)->maskScene(), key, at);
    } else if (how == QLatin1String("action")) {
        designer->form()->aDropField->trigger();
    } else {
        const QPoint row = list->visualItemRect(designer->fieldListEntry(key)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    }

    // A refused drop must leave no step behind, or the user would have to undo something that
    // never happened.
    QCOMPARE(designer->undoStack()->count(), stepsBefore + (placedAt.isNull() ? 0 : 1));
    int page = -1;
    WysiwygComponent *component = designer->findComponent(key, &page);
    if (placedAt.isNull()) {
        // In both refused rows the page keeps the author alone: the title is not moved over from
        // the first page, and the unknown key makes no component.
        QCOMPARE(pageKeys(*designer, 1), QStringList{"author"});
        QVERIFY(!designer->fieldListEntry(QStringLiteral("secret")));
        return;
    }
    QVERIFY(component);
    QCOMPARE(page, 1);
    QCOMPARE(component->data()->geometry.pos, placedAt);
    // The size stored in the entry stays.
    QCOMPARE(component->data()->geometry.size, QSize(140, 40));
    QCOMPARE(designer->fieldListEntry(key)->pageIndex(), 1);
    // The picture in column 2 marks a field on no page, so it must vanish once the field is
    // placed. deletedComponentsAreReportedFirst checks that it comes back.
    QVERIFY(designer->fieldListEntry(key)->data(2, Qt::DecorationRole).value<QPixmap>().isNull());
    // Placed once: the Drop action has nothing left to do.
    QVERIFY(!designer->form()->aDropField->isEnabled());
    // Called directly, past the disabled action: the method itself must refuse a field that is
    // already placed. Four components remain, the mask's three and isbn.
    designer->dropCurrentListField();
    QCOMPARE(designer->allComponents().size(), 4);
}

void TestMaskDesignerFields::newFieldsTakeAFreePlace_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<QSize>("titleSize");
    // "below" the title, in the first "gap" of the page, or at the usual "start" point.
    QTest::addColumn<QString>("place");
    // The page's height once the item is placed.
    QTest::addColumn<int>("grownHeight");

    const QSize title(150, 50);
    // The page is 600 wide and the title starts at x = 20, so a width of 580 reaches the right
    // edge and leaves no gap beside it.
    const QSize wideTitle(580, 50);
    QTest::newRow("double click") << "double click" << 400 << title << "below" << 400;
    QTest::newRow("Drop action") << "action" << 400 << title << "below" << 400;
    QTest::newRow("from the palette") << "palette" << 400 << title << "below" << 400;
    QTest::newRow("loan item") << "loan" << 400 << title << "below" << 400;
    QTest::newRow("tab item") << "tab" << 400 << title << "below" << 400;
    // Fields may lie on a colour zone: it stays where the user sees it.
    QTest::newRow("colour zone") << "colour zone" << 400 << title << "start" << 400;
    // On a page 100 high, a field of 40 below the title would run from 80 to 120. It goes to the
    // right of the title instead.
    QTest::newRow("double click, no room below") << "double click" << 100 << title << "gap" << 100;
    QTest::newRow("from the palette, no room below") << "palette" << 100 << title << "gap" << 100;
    QTest::newRow("loan item, no room below") << "loan" << 100 << title << "gap" << 100;
    // The page grows to a height the general properties offer, the item and a gap below the title.
    QTest::newRow("double click, page full") << "double click" << 100 << wideTitle << "below" << 140;
    // The title ends at 70. A gap, the field of 50 and another gap need 70 + 10 + 50 + 10 = 140.
    // For the double click the field is 40 high and needs 130, which goes up to 140 too.
    QTest::newRow("from the palette, page full") << "palette" << 100 << wideTitle << "below" << 140;
    // A tab item is 25 high, so 70 + 10 + 25 + 10 = 115 is needed and the page grows to 120.
    QTest::newRow("tab item, page full") << "tab" << 100 << wideTitle << "below" << 120;
    QTest::newRow("colour zone, page full") << "colour zone" << 100 << wideTitle << "start" << 100;
    // The title ends at 980, so the field would need 980 + 10 + 40 + 10 = 1040. The page cannot
    // grow past 1000, so the field lies at the start point, over the title.
    QTest::newRow("double click, page full at its largest")
        << "double click" << 1000 << QSize(580, 960) << "start" << 1000;
}

void TestMaskDesignerFields::newFieldsTakeAFreePlace()
{
    // Where a new item would go, the title lies, on a colour zone as large as the page: the item
    // goes below the title (the zone is no obstacle), into a gap when the page ends first, or
    // below the title on a page grown for it when there is no gap. Undo takes back both.
    QFETCH(QString, how);
    QFETCH(int, pageHeight);
    QFETCH(QSize, titleSize);
    QFETCH(QString, place);
    QFETCH(int, grownHeight);

    DesignerFixture fixture;
    // The mask is built here rather than by writeBooks because page height and title size change
    // from row to row.
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    books->setSize(QSize(600, pageHeight));
    add<MaskLayoutItemDecoData>(*books, QString(), 0, QRect(0, 0, 600, pageHeight));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(QPoint(20, 20), titleSize),
                                   QStringLiteral("Title"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("isbn"), -1, QRect(300, 300, 140, 40));
    fixture.writeMask(*books);
    auto designer = fixture.open();
    designer->setCurrentPageIndex(0);
    // Taken before anything is placed, as the start point of the palette items is measured from
    // the corner shown at that moment.
    const QPointF corner = designer->pageView(0)->mapToScene(QPoint(0, 0));
    QTreeWidget *list = designer->form()->listFields;
    list->setCurrentItem(designer->fieldListEntry(QStringLiteral("isbn")));

    QString key = QStringLiteral("isbn");
    // The place for a field taken from the list. The palette items replace it below by the point
    // 40 pixels inside the visible corner.
    QPoint start(20, 20);
    // The ways that go through a palette action, each with its action's name. A way not found here
    // is either the Drop action or the double click on the isbn entry.
    const QHash<QString, QString> palette{{QStringLiteral("palette"), QStringLiteral("aAddString")},
                                          {QStringLiteral("loan"), QStringLiteral("aAddLoan")},
                                          {QStringLiteral("tab"), QStringLiteral("aAddTab")},
                                          {QStringLiteral("colour zone"), QStringLiteral("aAddColorZone")}};
    if (palette.contains(how)) {
        ModalDriver modals;
        if (how == QLatin1String("palette"))
            answerNewField(modals, QStringLiteral("notes"));
        if (how == QLatin1String("tab")) {
            modals.queue([](QWidget *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("leTitle"))->setText(QStringLiteral("Notes"));
                acceptOrCancel(dialog);
            });
        }
        action(*designer, palette.value(how))->trigger();
        start = QPoint(qRound(corner.x() + 40), qRound(corner.y() + 40));
        const QList<WysiwygComponent *> selected = designer->pageView(0)->maskScene()->selectedComponents();
        QCOMPARE(selected.size(), 1);
        // The identifier is read from the selected new item, because it differs by kind and cannot
        // be known beforehand for a tab item.
        key = qobject_cast<WysiDataCommon *>(selected.first()->data())->itemData()->identifier();
    } else if (how == QLatin1String("action")) {
        designer->form()->aDropField->trigger();
    } else {
        const QPoint row = list->visualItemRect(designer->fieldListEntry(key)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    }

    // Below the title means 10 pixels under it: 20 + 50 + 10 = 80 for the usual title. The gap is
    // 10 pixels to its right and 10 from the top of the page: 20 + 150 + 10 = 180, and 10.
    const QPoint expected = place == QLatin1String("below") ? QPoint(start.x(), 20 + titleSize.height() + 10)
                            : place == QLatin1String("gap") ? QPoint(180, 10)
                                                            : start;
    // The new item: the colour zones share their key, the page's own is as large as the page.
    const auto placed = [&designer, &key, pageHeight]() -> WysiwygComponent * {
        for (WysiwygComponent *component : designer->allComponents()) {
            const MaskLayoutItemData *item = qobject_cast<WysiDataCommon *>(component->data())->itemData();
            // Without the test on the size, the colour zone rows would find the page's own zone,
            // and the check after undo could not succeed.
            if (item->identifier() == key && component->data()->geometry.size != QSize(600, pageHeight))
                return component;
        }
        return nullptr;
    };
    // The first pass checks the placed item, then undoes and redoes it; the second repeats the
    // checks on what redo brought back. The component is looked up anew in each pass, since undo
    // takes it off the page.
    for (int pass = 0; pass < 2; ++pass) {
        WysiwygComponent *component = placed();
        QVERIFY(component);
        QCOMPARE(component->data()->geometry.pos, expected);
        QCOMPARE(designer->workingMask().size(), QSize(600, grownHeight));
        // The scene has to follow the mask's new height, or the item would lie in a part of the
        // page the view does not offer.
        QVERIFY(designer->pageView(0)->maskScene()->sceneRect().bottom() >= grownHeight);
        // The step that placed the item takes the page's growth back with it, and brings both again.
        if (pass == 0) {
            // A single undo must remove the item and the added height together. If they were two
            // steps, one of the two checks below would fail.
            designer->undo();
            finishEvents();
            QVERIFY(!placed());
            QCOMPARE(designer->workingMask().size(), QSize(600, pageHeight));
            designer->redo();
            finishEvents();
        }
    }
    QVERIFY(designer->saveMask());
    // The height the page has grown to must also reach the stored mask, not just the designer's
    // working copy.
    QCOMPARE(fixture.masks.mask(QStringLiteral("books"))->size(), QSize(600, grownHeight));
}

void TestMaskDesignerFields::placedFieldIsNotDragged()
{
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    MaskListFieldWidget *list = designer->form()->listFields;
    // The author is on the second page while the first is shown.
    designer->setCurrentPageIndex(0);
    // dragData hands over a new object, so the unique_ptr takes it in both calls. A null result
    // means that there is nothing to drag.
    QVERIFY(!std::unique_ptr<QMimeData>(list->dragData(designer->fieldListEntry(QStringLiteral("author")))));
    const std::unique_ptr<QMimeData> data(list->dragData(designer->fieldListEntry(QStringLiteral("isbn"))));
    QVERIFY(data);
    // The drag carries the bare key as bytes under the designer's own format.
    QCOMPARE(data->data(MaskDesignerMime::fieldKeyFormat()), QByteArray("isbn"));
}

// Deletes a whole selection and checks that the scene reports each item while its component still
// exists, so that a receiver can still read from it.
void TestMaskDesignerFields::deletedComponentsAreReportedFirst()
{
    DesignerFixture fixture;
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50));
    add<MaskLayoutFieldCheckData>(*books, QStringLiteral("read"), 0, QRect(20, 90, 150, 45));
    add<MaskLayoutItemDecoData>(*books, QString(), 0, QRect(200, 20, 100, 100));
    fixture.writeMask(*books);
    auto designer = fixture.open();
    MaskLayoutWysiwygScene *scene = designer->pageView(0)->maskScene();
    QStringList reported;
    // The lookup happens inside the signal handler, at the moment of the report. Asking after the
    // deletion would give "gone" in any case and prove nothing.
    connect(scene, &MaskLayoutWysiwygScene::fieldRemovedFromWysiwygArea, this, [&](const QString &key) {
        reported << key + (scene->componentForField(key) ? QStringLiteral(" there") : QStringLiteral(" gone"));
    });
    select(*designer, 0, {QStringLiteral("title"), QStringLiteral("read"), QStringLiteral("@MaskLayoutItemDecoData")});
    designer->action_global_Delete();
    // Sorted because the order of the reports within one deletion is not part of what is checked.
    reported.sort();
    QCOMPARE(reported, (QStringList{"@MaskLayoutItemDecoData there", "read there", "title there"}));
    QVERIFY(designer->allComponents().isEmpty());
    // The fields wait in the list, on no page; the decoration had no entry.
    QCOMPARE(entryKeys(*designer), (QStringList{"title", "read"}));
    QCOMPARE(designer->fieldListEntry(QStringLiteral("title"))->pageIndex(), -1);
    QCOMPARE(designer->fieldListEntry(QStringLiteral("read"))->pageIndex(), -1);
    // The picture in column 2 is back, the mark of a field that is on no page.
    QVERIFY(!designer->fieldListEntry(QStringLiteral("read"))->data(2, Qt::DecorationRole).value<QPixmap>().isNull());
    // They are still saved, on no page.
    QVERIFY(designer->saveMask());
    // A placement of -1 in the saved mask is the same "no page" as pageIndex -1 in the list.
    QCOMPARE(fixture.masks.mask(QStringLiteral("books"))->item(QStringLiteral("read"))->placement(), -1);
    finishEvents();
}

void TestMaskDesignerFields::removeFields_data()
{
    QTest::addColumn<int>("answer");
    // The button is stored as a plain int, a type test data columns take without further
    // registration, and is turned back into a button in the test.
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
}

// Removes one placed and one unplaced field together and answers the question with Yes or No. No
// must leave list, page and undo stack untouched.
void TestMaskDesignerFields::removeFields()
{
    QFETCH(int, answer);
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    QTreeWidget *list = designer->form()->listFields;
    // The question counts the selected entries, so anything selected on opening would change the
    // number 2 in its text.
    list->clearSelection();
    designer->fieldListEntry(QStringLiteral("title"))->setSelected(true);
    designer->fieldListEntry(QStringLiteral("isbn"))->setSelected(true);
    QVERIFY(designer->form()->aRemoveField->isEnabled());

    DialogAnswerer answers;
    answers.queueButton(QMessageBox::StandardButton(answer));
    designer->form()->aRemoveField->trigger();
    QCOMPARE(answers.messageTexts(), QStringList{"Confirm you want to remove 2 field(s) ?"});
    // With No as the default button, pressing Enter alone removes nothing.
    QCOMPARE(answers.messages().first().defaultButton, QMessageBox::No);
    const bool removed = answer == QMessageBox::Yes;
    QCOMPARE(entryKeys(*designer), removed ? QStringList{"author"} : (QStringList{"title", "author", "isbn"}));
    QCOMPARE(bool(designer->findComponent(QStringLiteral("title"))), !removed);
    // Both fields go in a single step, so one undo would bring back the two of them.
    QCOMPARE(designer->undoStack()->count(), removed ? 1 : 0);
    finishEvents();
}

void TestMaskDesignerFields::moveInList()
{
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    QTreeWidget *list = designer->form()->listFields;
    list->setCurrentItem(designer->fieldListEntry(QStringLiteral("title")));
    // The top entry goes no higher.
    QVERIFY(!designer->form()->aUpField->isEnabled());
    QVERIFY(designer->form()->aDownField->isEnabled());
    // Called directly because the disabled action would not run: the method itself must leave the
    // top entry in place and not mark the mask as modified.
    designer->moveFieldUp();
    QCOMPARE(entryKeys(*designer), (QStringList{"title", "author", "isbn"}));
    QVERIFY(!designer->isModified());

    // From title, author, isbn the first step gives author, title, isbn and the second author,
    // isbn, title. The second works only because the moved entry remains the chosen one.
    designer->form()->aDownField->trigger();
    designer->form()->aDownField->trigger();
    QCOMPARE(entryKeys(*designer), (QStringList{"author", "isbn", "title"}));
    QCOMPARE(selectedEntries(*designer), QStringList{"title"});
    QVERIFY(!designer->form()->aDownField->isEnabled());
    QVERIFY(designer->isModified());
    // The list's order is the saved order, and a placed field's position its relevance.
    QVERIFY(designer->saveMask());
    QStringList saved;
    for (const MaskLayoutItemData *item : fixture.masks.mask(QStringLiteral("books"))->items())
        saved << item->identifier() + QString::number(item->relevance());
    // The title is third in the list and gets 2, so isbn is counted although it is on no page and
    // saves -1 itself. The decoration, which has no entry, saves -1 as well and comes first.
    QCOMPARE(saved, (QStringList{"@MaskLayoutItemDecoData-1", "author0", "isbn-1", "title2"}));
}

// Follows one designer through several selections, each starting from the state the last one left.
// The order matters: the first click changes from page 0 to page 1, and the later part goes back
// to page 0 on purpose.
void TestMaskDesignerFields::selectionInStep()
{
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    QTreeWidget *list = designer->form()->listFields;
    QStackedWidget *inspectorBox = designer->form()->swInspector;

    // A click on the entry of a field on the other page shows that page with the field alone
    // selected.
    select(*designer, 0, {QStringLiteral("title"), QStringLiteral("@MaskLayoutItemDecoData")});
    MaskListFieldItem *author = designer->fieldListEntry(QStringLiteral("author"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(author).center());
    QCOMPARE(designer->currentPageIndex(), 1);
    QVERIFY(designer->pageView(0)->maskScene()->selectedComponents().isEmpty());
    // The author must be the only selection on its page, and the two components selected on the
    // first page must have been let go.
    QCOMPARE(designer->pageView(1)->maskScene()->selectedComponents(),
             QList<WysiwygComponent *>{designer->findComponent(QStringLiteral("author"))});
    QCOMPARE(selectedEntries(*designer), QStringList{"author"});
    // The inspector shows index 1 while a component is selected and index 0 when there is none, as
    // the checks further down confirm.
    QCOMPARE(inspectorBox->currentIndex(), 1);

    // A field on no page, alone selected, leaves no page selection.
    MaskListFieldItem *isbn = designer->fieldListEntry(QStringLiteral("isbn"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(isbn).center());
    // Choosing an unplaced field must not place it, so the page components are still three.
    QVERIFY(designer->allComponents().size() == 3);
    for (int page = 0; page < 2; ++page)
        QVERIFY(designer->pageView(page)->maskScene()->selectedComponents().isEmpty());
    QCOMPARE(selectedEntries(*designer), QStringList{"isbn"});
    QVERIFY(designer->form()->aDropField->isEnabled());
    QCOMPARE(inspectorBox->currentIndex(), 0);

    // From the page to the list: one field selects its entry, two select none, and so does a
    // decoration, which has no entry.
    designer->setCurrentPageIndex(0);
    // The middle of the title: 20 + 150 / 2 = 95 and 20 + 50 / 2 = 45.
    click(*designer, 0, QPointF(95, 45));
    // The scene tells the same selection again when its components are bound anew.
    designer->pageView(0)->maskScene()->selectionChange(true);
    QCOMPARE(designer->pageView(0)->maskScene()->selectedComponents(),
             QList<WysiwygComponent *>{designer->findComponent(QStringLiteral("title"))});
    QCOMPARE(selectedEntries(*designer), QStringList{"title"});
    // QCOMPARE needs the same type on both sides, hence the cast to the base class.
    QCOMPARE(list->currentItem(), static_cast<QTreeWidgetItem *>(designer->fieldListEntry(QStringLiteral("title"))));
    select(*designer, 0, {QStringLiteral("title"), QStringLiteral("@MaskLayoutItemDecoData")});
    QCOMPARE(selectedEntries(*designer), QStringList());
    select(*designer, 0, {QStringLiteral("@MaskLayoutItemDecoData")});
    QCOMPARE(selectedEntries(*designer), QStringList());
    // A decoration has no entry in the list but can still be edited, so the inspector stays at
    // index 1.
    QCOMPARE(inspectorBox->currentIndex(), 1);
}

// Checks which fields are offered as the mask's description field, how they are named and which
// one is current after the combo box is filled. Five fields are written, of which the check box
// and the field on no page must not be offered.
void TestMaskDesignerFields::descriptionFieldChoices()
{
    DesignerFixture fixture;
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50), QStringLiteral("Title"));
    // No label is given, so this field has to appear under its code.
    add<MaskLayoutFieldNumberData>(*books, QStringLiteral("pages"), 1, QRect(20, 20, 150, 50));
    add<MaskLayoutFieldDateData>(*books, QStringLiteral("bought"), 0, QRect(20, 90, 150, 50), QStringLiteral("Bought"));
    add<MaskLayoutFieldCheckData>(*books, QStringLiteral("read"), 0, QRect(20, 160, 150, 45), QStringLiteral("Read"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("notes"), -1, QRect(20, 20, 150, 50),
                                   QStringLiteral("Notes"));
    books->setDescriptionField(QStringLiteral("pages"));
    fixture.writeMask(*books);
    auto designer = fixture.open();
    // The stored mask is changed further down while the designer stays open; the method gets the
    // mask as an argument and reads the description field from it.
    MaskLayoutData *saved = fixture.masks.mask(QStringLiteral("books"));

    QComboBox combo;
    designer->fillDescriptionFieldCombo(&combo, saved);
    QStringList offered;
    // Each entry is written as its text, an equals sign and its code, so that both are compared at
    // once. The empty choice becomes a lone "=".
    for (int i = 0; i < combo.count(); ++i)
        offered << combo.itemText(i) + QLatin1Char('=') + combo.itemData(i).toString();
    // An empty choice, then the texts, numbers and dates on a page, page by page; the one
    // without label by its code.
    QCOMPARE(offered.size(), 4);
    QCOMPARE(offered.first(), QStringLiteral("="));
    // The order of the two fields within the first page is not checked, so they are sorted; only
    // the order of the pages counts.
    QStringList firstPage = offered.mid(1, 2);
    firstPage.sort();
    QCOMPARE(firstPage, (QStringList{"Bought=bought", "Title=title"}));
    QCOMPARE(offered.last(), QStringLiteral("pages=pages"));
    QCOMPARE(combo.currentData().toString(), QStringLiteral("pages"));
    // Filled again with the same fields, the choice made in the meantime stays.
    combo.setCurrentIndex(1);
    designer->fillDescriptionFieldCombo(&combo, saved);
    // The combo was set to index 1, yet after filling it stands on "pages" again, the field the
    // mask names. The count of 4 shows that the entries were not added a second time.
    QCOMPARE(combo.currentData().toString(), QStringLiteral("pages"));
    QCOMPARE(combo.count(), 4);
    combo.setCurrentIndex(1);
    // The notes field is on no page and so is not among the choices. With nothing to move to,
    // filling leaves the combo at index 1.
    saved->setDescriptionField(QStringLiteral("notes"));
    designer->fillDescriptionFieldCombo(&combo, saved);
    QCOMPARE(combo.currentIndex(), 1);
}

QTEST_MAIN(TestMaskDesignerFields)
#include "tst_maskdesignerfields.moc"
