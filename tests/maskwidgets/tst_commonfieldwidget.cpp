// The contract every field editor shares, and the card's sequences over it.
#include "datetimeeditcustom.h"
#include "dialoganswerer.h"
#include "editorfixture.h"
#include "fieldcotationwidget.h"
#include "fielddialogsstub.h"
#include "fieldstringwidget.h"
#include "maskitemeditorregistry.h"
#include "masklayoutfieldstringdata.h"
#include "xmlobjectmappingregistry.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Checks what field editors have in common, from a bare widget up to a card over a real database.
// PlainField is the smallest concrete editor, enough for geometry, saving and the link to an item,
// which need no card. The other tests mostly build an EditorFixture, whose setUp() must succeed
// first; they insert records, show them on the card and send mouse and key events to the editors.
// The last sequence leaves the card out and drives an editor alone, reading its result straight
// from value().
class PlainField : public CommonFieldWidget
{
public:
    using CommonFieldWidget::CommonFieldWidget;
    // A fixed answer, so saveValue() can be recognised by the "v" it puts in the record.
    QVariant value() const override { return QStringLiteral("v"); }
};

} // namespace

// Holds no data of its own: each slot creates the widgets or the fixture it needs, so records and
// cards do not pass from one test to the next.
class TestCommonFieldWidget : public QObject
{
    Q_OBJECT

private slots:
    void geometry();
    void validityPalette();
    void saveValue();
    void withoutItem();
    void doubleClickAsksForEditMode();
    void doubleClickFocusesTheEditor_data();
    void doubleClickFocusesTheEditor();
    void loadingLeavesCardUnmodified();
    void tabChainFollowsItemOrder();
    void everyItemClassHasItsEditors();
    void valueHistory();
    void multiEditSequence_data();
    void multiEditSequence();
};

// The margin widens the widget on all sides: with 3, x goes from 10 to 7 and the width from 100 to
// 106. innerRect() gives the item's own area back in widget coordinates, hence (3, 3) and the
// original size. The margin is set before the geometry that uses it.
void TestCommonFieldWidget::geometry()
{
    PlainField field;
    field.setMargin(3);
    field.applyItemGeometry(QRect(10, 20, 100, 50));
    QCOMPARE(field.geometry(), QRect(7, 17, 106, 56));
    QCOMPARE(field.innerRect(), QRect(3, 3, 100, 50));
}

void TestCommonFieldWidget::validityPalette()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Focus starts elsewhere so that the move caused by the invalid palette can be seen.
    other->setFocus();
    MaskLayoutItemWidget::applyValidityPalette(edit, false);
    const QColor invalid = edit->palette().color(QPalette::Active, QPalette::Base);
    // rgb() reports full opacity whatever the colour's alpha, so the half transparency is compared
    // on its own below.
    QCOMPARE(invalid.rgb(), QColor(Qt::red).rgb());
    QCOMPARE(invalid.alpha(), 128);
    // The inactive group must match too, or the red would change when the window loses activation.
    QCOMPARE(edit->palette().color(QPalette::Inactive, QPalette::Base), invalid);
    // Marking a field invalid also moves the focus to it. Focus may settle through the event loop,
    // hence the waiting check.
    QTRY_VERIFY(edit->hasFocus());
    other->setFocus();
    // Back to valid, the base is white again and the focus stays where the user put it.
    MaskLayoutItemWidget::applyValidityPalette(edit, true);
    QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
    QTRY_VERIFY(other->hasFocus());
}

void TestCommonFieldWidget::saveValue()
{
    PlainField field;
    field.setItemData(new MaskLayoutFieldStringData);
    DBRecordSnapshot record(QStringLiteral("t"), 1);
    QStringList columns;
    // Without a field code there is no column to write to, so both the record and the column list
    // stay untouched.
    field.saveValue(record, columns);
    QVERIFY(columns.isEmpty());
    QVERIFY(!record.value(QStringLiteral("code")).isValid());
    field.setFieldCode(QStringLiteral("code"));
    // With a code, one call does both halves of the job: it stores the value and reports the
    // column as written.
    field.saveValue(record, columns);
    QCOMPARE(columns, QStringList{"code"});
    QCOMPARE(record.value(QStringLiteral("code")).toString(), QString("v"));
}

void TestCommonFieldWidget::withoutItem()
{
    PlainField field;
    field.setFieldCode(QStringLiteral("code"));
    // A field code alone does not make a field; hasField() needs the item as well.
    QVERIFY(!field.hasField());
    QVERIFY(!field.displayData(Qt::DisplayRole).isValid());
    QVERIFY(!field.rendererContext());
    auto *item = new MaskLayoutFieldStringData;
    item->setFieldCode(QStringLiteral("code"));
    field.setItemData(item);
    QVERIFY(field.hasField());
    delete item; // a deleted copy reads as absent
    // The field has to notice the deletion by itself, as nothing sets its item to null in between.
    QVERIFY(!field.itemData());
    QVERIFY(!field.hasField());
}

void TestCommonFieldWidget::doubleClickAsksForEditMode()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    f.show(f.insert({{"title", "Dune"}, {"ean", "1"}}));
    auto *title = f.card.field<FieldStringWidget>("title");
    QSignalSpy requests(title, &CommonFieldWidget::sig_editModeRequired);
    // Sent to the viewport of the display field, where a real click on the shown text arrives, so
    // the request must work from a child widget and not just from the editor's own surface.
    QTest::mouseDClick(title->displayField()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(requests.count(), 1);
    QVERIFY(f.card.isEditMode());
    QTRY_VERIFY(title->lineEdit()->hasFocus());
    // Already editing: neither a request nor a move of the focus.
    f.card.field<FieldStringWidget>("tags")->lineEdit()->setFocus();
    // Focus was moved to another field first; if this double click still asked for the focus, the
    // title would take it back.
    QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(requests.count(), 1);
    QVERIFY(!title->lineEdit()->hasFocus());
}

// Names of fields in the fixture's mask, one for each kind of editor tried.
void TestCommonFieldWidget::doubleClickFocusesTheEditor_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("date") << "bought";
    QTest::newRow("number") << "paid";
    QTest::newRow("barcode") << "ean";
    QTest::newRow("value rating") << "price";
    QTest::newRow("predefined values") << "kind";
}

// The card switches to edit mode at once, so the editor that was double-clicked takes the keys.
void TestCommonFieldWidget::doubleClickFocusesTheEditor()
{
    QFETCH(QString, field);
    EditorFixture f;
    QVERIFY(f.setUp());
    f.show(f.insert({{"ean", "1"}}));
    CommonFieldWidget *widget = f.card.field(field);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, 5));
    // Checked without waiting, since the mode must change during the double click itself; just the
    // focus may come later.
    QVERIFY(f.card.isEditMode());
    QVERIFY(widget->editorWidget()->isVisible());
    QTRY_VERIFY(widget->editorWidget()->hasFocus());
}

void TestCommonFieldWidget::loadingLeavesCardUnmodified()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    const qint64 first = f.insert({{"title", "One"}, {"kind", "dvd"}, {"tags", "a;b"}, {"ean", "1"}});
    const qint64 second = f.insert({{"title", "Two"}, {"notes", "n"}, {"ean", "2"}});
    // Edit mode comes first so that the editors themselves are filled. The second record then
    // empties kind and tags and fills notes, which covers changes in both directions.
    f.card.setEditMode(true);
    f.show(first);
    f.show(second);
    QVERIFY(!f.card.isModified());
    // One typed character proves that the flag does react, so the check above cannot pass merely
    // because nothing is tracked.
    QTest::keyClicks(f.card.field<FieldStringWidget>("title")->lineEdit(), QStringLiteral("!"));
    QVERIFY(f.card.isModified());
}

void TestCommonFieldWidget::tabChainFollowsItemOrder()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    f.card.setEditMode(true);
    QWidget *title = f.card.field("title")->editorWidget();
    QWidget *kind = f.card.field("kind")->editorWidget();
    QWidget *tags = f.card.field("tags")->editorWidget();
    QVERIFY(title && kind && tags);
    // nextInFocusChain() gives the direct neighbour, so a widget slipped in between two editors
    // would fail here too.
    QCOMPARE(title->nextInFocusChain(), kind);
    QCOMPARE(kind->nextInFocusChain(), tags);
    // A field may have no editor widget, so code that walks the fields must expect null.
    QVERIFY(!f.card.field("notes")->editorWidget());
}

// Each item class gives its editors by class name, from the editors' library alone.
void TestCommonFieldWidget::everyItemClassHasItsEditors()
{
    const QStringList withMultiEdit{"MaskLayoutFieldCotationData", "MaskLayoutFieldDateData",
                                    "MaskLayoutFieldEANData",      "MaskLayoutFieldNumberData",
                                    "MaskLayoutFieldRankData",     "MaskLayoutFieldStringData",
                                    "MaskLayoutLoanItemData"};
    QStringList items = withMultiEdit;
    items << "MaskLayoutFieldCheckData"
          << "MaskLayoutFieldImageData"
          << "MaskLayoutItemDecoData"
          << "MaskLayoutTabItemData";
    // Sorted because the last check compares the whole list with the registry's in order. A class
    // registered but missing here fails it as well.
    items.sort();
    TestController proxy;
    QWidget parent;
    for (const QString &name : items) {
        std::unique_ptr<XmlObjectMapping> record(XmlObjectMappingRegistry::create(name));
        auto *item = qobject_cast<MaskLayoutItemData *>(record.get());
        QVERIFY2(item, qPrintable(name));
        item->setFieldCode(QStringLiteral("code"));
        // Declared after the record, so the widgets are destroyed before the item they were made
        // from; they also go before their parent, which therefore does not delete them a second
        // time.
        std::unique_ptr<MaskLayoutItemWidget> widget(item->createWidget(&parent, &proxy, nullptr));
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->guiProxy(), &proxy);
        const MaskFieldQuery query(MaskFieldQuery::MultiEditMode);
        std::unique_ptr<MaskLayoutItemWidget> multi(item->createMultiEditWidget(&parent, &proxy, &query));
        // Compared both ways: a listed class must give a multi-edit widget, and any other must
        // give null.
        QVERIFY2(bool(multi) == withMultiEdit.contains(name), qPrintable(name));
    }
    QCOMPARE(MaskItemEditorRegistry::classNames(), items);
}

// The history button shows from two entries on; the dialog belongs to the card's subsystem.
void TestCommonFieldWidget::valueHistory()
{
    DialogAnswerer answers;
    EditorFixture f;
    QVERIFY(f.setUp());
    // This record has a price but no stored history, so the button is hidden and the line edit has
    // its full width to compare with later.
    const qint64 id = f.insert({{"ean", "1"}, {"price", "12.00 EUR"}});
    f.show(id);
    auto *price = f.card.field<FieldCotationWidget>("price");
    QVERIFY(!price->historyButton()->isVisible());
    const int fullWidth = price->lineEdit()->width();
    // The history is a run of seconds=value entries, each closed by a semicolon. The two here are
    // enough for the button, and the last semicolon must not count as a third entry.
    f.show(f.insert({{"ean", "2"},
                     {"price", "12.00 EUR"},
                     {"price___cotation_historic", "1325376000=10.00 EUR;1356998400=12.00 EUR;"}}));
    QVERIFY(price->historyButton()->isVisible());
    // The visible button takes 26 pixels from the line edit.
    QCOMPARE(price->lineEdit()->width(), fullWidth - 26);
    TestSupport::grabForReview(price, QStringLiteral("price-with-history"));
    // No dialogs are set on the card yet, so the click must end in a message and not in a call.
    QTest::mouseClick(price->historyButton(), Qt::LeftButton);
    QCOMPARE(answers.messageTexts(), QStringList{"The value history opens only on a record card."});
    QList<CotationHistoricEntry> shown;
    FieldDialogsStub dialogs;
    dialogs.history = [&shown](const QList<CotationHistoricEntry> &history) { shown = history; };
    f.card.setFieldEditorDialogs(&dialogs);
    QTest::mouseClick(price->historyButton(), Qt::LeftButton);
    // The stub is declared after the fixture and so destroyed before the card; the card must let
    // go of the pointer first.
    f.card.setFieldEditorDialogs(nullptr);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last().value, QString("12.00 EUR"));
    QCOMPARE(shown.last().date.toSecsSinceEpoch(), 1356998400);
}

void TestCommonFieldWidget::multiEditSequence_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << "title"
                          << "Dune" << QVariant("Dune");
    QTest::newRow("number") << "paid"
                            << "12.5" << QVariant(12.5);
    QTest::newRow("barcode") << "ean"
                             << "978" << QVariant("978");
    // The value is a Julian day number, not text: day first, "01/02/2003" is 1 February 2003,
    // which is 2452672.
    QTest::newRow("date") << "bought"
                          << "01/02/2003" << QVariant(int(QDate(2003, 2, 1).toJulianDay()));
    // The field's currency when none is typed, as a save would write it.
    QTest::newRow("value rating") << "price"
                                  << "15" << QVariant("15.00 USD");
}

// The multiple-record dialog's sequence: no card, 120 x 25, always editing; it reads value().
void TestCommonFieldWidget::multiEditSequence()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    // Set before the editor is created, as 01/02 would be another day if read month first.
    DateTimeEditCustom::setDefaultDateFormat(QStringLiteral("dd/MM/yyyy"));
    EditorFixture f;
    QVERIFY(f.setUp());
    const MaskFieldQuery query(MaskFieldQuery::MultiEditMode);
    // Declared before the editor's owner, so the editor is deleted first and the dialog finds no
    // child left to delete.
    QWidget dialog;
    std::unique_ptr<MaskLayoutItemWidget> created(f.mask.item(field)->createMultiEditWidget(&dialog, &f.proxy, &query));
    auto *editor = qobject_cast<CommonFieldWidget *>(created.get());
    QVERIFY(editor);
    // With neither card nor renderer context, the calls below must work without them.
    QVERIFY(!editor->card());
    QVERIFY(!editor->rendererContext());
    editor->setMinimumSize(120, 25);
    editor->applyItemGeometry(QRect(0, 0, 120, 25));
    editor->initialize();
    editor->setEditMode(true);
    editor->applyRendererContext();
    editor->show();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Attached after the set-up calls, so just the changes made by typing are counted.
    QSignalSpy modified(editor, &CommonFieldWidget::modified);
    QWidget *input = editor->editorWidget();
    QVERIFY(input && input->isVisible());
    // The intersection equals the input's own geometry only when the input lies wholly within the
    // 120 x 25 editor, so this catches an input that is cut off.
    QCOMPARE(input->geometry().intersected(editor->rect()), input->geometry());
    input->setFocus();
    QTest::keyClicks(input, typed);
    QVERIFY(modified.count() > 0);
    QCOMPARE(editor->value(), value);
    TestSupport::grabForReview(editor, QStringLiteral("multi-edit-") + field);
}

QTEST_MAIN(TestCommonFieldWidget)
#include "tst_commonfieldwidget.moc"
