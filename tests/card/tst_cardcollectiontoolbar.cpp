// The record card's tool bar: which buttons it offers when, and moving to another record
// with edits pending.
#include "cardcollectiontoolbar.h"
#include "cardfacetabwidget.h"
#include "cardfixture.h"
#include "fieldstringwidget.h"
#include "stylizedbutton.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

namespace
{

// Here ean and shelf are set last and replace any the caller passed; the other values stay as
// given.
QVariantMap valid(QVariantMap values = QVariantMap())
{
    values.insert(QStringLiteral("ean"), QStringLiteral("0"));
    values.insert(QStringLiteral("shelf"), QStringLiteral("A1"));
    return values;
}

// Ctrl+A selects the old text and the first typed key replaces it. An empty text types nothing, so
// the old one would stay.
void replaceText(QWidget *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

} // namespace

class TestCardCollectionToolbar : public QObject
{
    Q_OBJECT

private slots:
    void navigation_data();
    void navigation();
    void flipOnlyWithTwoPages_data();
    void flipOnlyWithTwoPages();
    void saveButtonState();
    void noWebImportWithoutDrivers();
    void webImportOfANewRecord();
    void movingOnWithEdits_data();
    void movingOnWithEdits();
    void arrowKeys_data();
    void arrowKeys();
    void editButton();
};

void TestCardCollectionToolbar::navigation_data()
{
    QTest::addColumn<bool>("hasView");
    QTest::addColumn<bool>("hasPrevious");
    QTest::addColumn<bool>("hasNext");
    QTest::newRow("first record") << true << false << true;
    QTest::newRow("last record") << true << true << false;
    QTest::newRow("in between") << true << true << true;
    // The controller has neighbours on both sides here, yet without a view there is nothing to
    // move in and both buttons are disabled.
    QTest::newRow("no view") << false << true << true;
}

void TestCardCollectionToolbar::navigation()
{
    QFETCH(bool, hasView);
    QFETCH(bool, hasPrevious);
    QFETCH(bool, hasNext);
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    // The buttons are read right after the record is shown, so the controller's answers have to be
    // in place before that.
    f.controller.panel = hasView ? &f.view : nullptr;
    f.controller.hasPrevious = hasPrevious;
    f.controller.hasNext = hasNext;
    QVERIFY(f.show(f.insert(valid())));
    CardCollectionToolbar *bar = f.card()->toolbar();
    QCOMPARE(bar->previousButton()->isEnabled(), hasView && hasPrevious);
    QCOMPARE(bar->nextButton()->isEnabled(), hasView && hasNext);
    TestSupport::grabForReview(bar, QStringLiteral("card-toolbar-") + QString::fromUtf8(QTest::currentDataTag()));
}

void TestCardCollectionToolbar::flipOnlyWithTwoPages_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("flip");
    QTest::newRow("two pages") << "card/card.xml" << true;
    QTest::newRow("one page") << "card/onepage.xml" << false;
}

void TestCardCollectionToolbar::flipOnlyWithTwoPages()
{
    QFETCH(QString, mask);
    QFETCH(bool, flip);
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp(mask));
    // The flip column also picks the record: the row with the one-page mask gets just a title, the
    // other one the ean and shelf its checks want.
    QVERIFY(f.show(f.insert(flip ? valid() : QVariantMap{{"title", "One"}})));
    CardCollectionWidget *card = f.card();
    // A child widget counts as visible when its parents are too, so this check needs the card on
    // screen.
    QCOMPARE(card->toolbar()->flipButton()->isVisible(), flip);
    QCOMPARE(card->faceTabs()->isVisible(), flip);
    if (flip) {
        // Two clicks go from page 0 to page 1 and back to 0: after the last page the button starts
        // over.
        QTest::mouseClick(card->toolbar()->flipButton(), Qt::LeftButton);
        QCOMPARE(card->pages()->currentIndex(), 1);
        QTest::mouseClick(card->toolbar()->flipButton(), Qt::LeftButton);
        QCOMPARE(card->pages()->currentIndex(), 0);
    }
    TestSupport::grabForReview(card, QStringLiteral("card-") + QString::fromUtf8(QTest::currentDataTag()));
}

// Save needs both edit mode and a pending change. The steps try a change without edit mode, edit
// mode without a change, and then both together.
void TestCardCollectionToolbar::saveButtonState()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    QVERIFY(f.show(f.insert(valid())));
    CardCollectionWidget *card = f.card();
    StylizedButton *save = card->toolbar()->saveButton();
    card->setModified(true);
    QVERIFY(!save->isEnabled());
    card->setModified(false);
    card->setEditMode(true);
    QVERIFY(!save->isEnabled());
    // Typing marks the card as modified by itself; setModified() is not called this time.
    replaceText(f.field<FieldStringWidget>("title")->lineEdit(), "x");
    QVERIFY(save->isEnabled());
    QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
}

void TestCardCollectionToolbar::noWebImportWithoutDrivers()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    QVERIFY(f.show(f.insert(valid())));
    // isHidden() tells whether the button itself was hidden, whatever its parents do, so it cannot
    // pass just because the card is not on screen yet.
    QVERIFY(f.card()->toolbar()->importWebButton()->isHidden());
    f.proxy->createNewCard(DBRecordSnapshot(CardFixture::table()));
    QVERIFY(f.card()->toolbar()->importWebButton()->isHidden());
}

// With masks the web can fill, a new record can be looked up online instead: the empty
// record goes and the web import opens on its mask's category.
void TestCardCollectionToolbar::webImportOfANewRecord()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    f.controller.importableMasks = QStringList{CardFixture::table()};
    QVERIFY(f.show(f.insert(valid())));
    // An existing record is not replaced by an import.
    QVERIFY(f.card()->toolbar()->importWebButton()->isHidden());
    // The new record is inserted into the table at once, so the click below has a stored row to
    // remove.
    f.proxy->createNewCard(DBRecordSnapshot(CardFixture::table()));
    QAbstractButton *import = f.card()->toolbar()->importWebButton();
    QTRY_VERIFY(import->isVisible());
    // Set up after the creation and right before the click, so that what it counts comes from the
    // import.
    QSignalSpy removed(&f.controller, &TestController::recordsRemoved);
    QTest::mouseClick(import, Qt::LeftButton);
    // One import was opened, for the thematic value of the record's mask.
    QCOMPARE(f.controller.webImports, QStringList{f.masks.mask(CardFixture::table())->thematic()});
    // The empty record went to the trash, by an undoable removal.
    QCOMPARE(removed.size(), 1);
    const auto records = removed.first().first().value<QVector<DBRecordSnapshot>>();
    QCOMPARE(records.size(), 1);
    // A positive id shows that a stored row was removed, not a blank snapshot that never reached
    // the database.
    QVERIFY(records.first().id() > 0);
    // The card fades out.
    QTRY_VERIFY(!f.card()->isVisible());
}

// Answers are kept as int in the table and cast back to StandardButton when they are queued.
void TestCardCollectionToolbar::movingOnWithEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no") << int(QMessageBox::No) << "Old";
    QTest::newRow("yes") << int(QMessageBox::Yes) << "New";
}

void TestCardCollectionToolbar::movingOnWithEdits()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    DialogAnswerer answers;
    // The question comes up while the click on the next button is still being handled, so its
    // answer has to be waiting by then.
    answers.queueButton(QMessageBox::StandardButton(answer));
    CardFixture f;
    QVERIFY(f.setUp());
    f.controller.panel = &f.view;
    // Without a view and a next record the button would be disabled and the click would do
    // nothing.
    f.controller.hasNext = true;
    const qint64 id = f.insert(valid({{"title", "Old"}}));
    QVERIFY(f.show(id, true));
    replaceText(f.field<FieldStringWidget>("title")->lineEdit(), "New");
    QTest::mouseClick(f.card()->toolbar()->nextButton(), Qt::LeftButton);
    QCOMPARE(answers.messageTexts(), QStringList{"Do you want to save changes ?"});
    // Both answers move on to the next record; they differ in what is stored, "Old" after No and
    // "New" after Yes.
    QCOMPARE(f.controller.nextMoves, 1);
    QVERIFY(!f.card()->isModified());
    QCOMPARE(f.collection.scalar(QStringLiteral("SELECT title FROM card WHERE id = %1").arg(id)).toString(), stored);
}

// Left and Up go back, Right and Down go on. The rows with Ctrl and Shift show that these
// modifiers do not change that.
void TestCardCollectionToolbar::arrowKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << 1 << 0;
    QTest::newRow("ctrl+left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << 1 << 0;
    QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << 1 << 0;
    QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << 0 << 1;
    QTest::newRow("shift+down") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 0 << 1;
}

void TestCardCollectionToolbar::arrowKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, previous);
    QFETCH(int, next);
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    f.controller.panel = &f.view;
    QVERIFY(f.show(f.insert(valid())));
    // The key goes to the card itself, which is not in edit mode, and not to one of its editors.
    QTest::keyClick(f.card(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Both counters are compared, so a key that moves the wrong way, or twice, fails as well.
    QCOMPARE(f.controller.previousMoves, previous);
    QCOMPARE(f.controller.nextMoves, next);
}

// The tool tip names what the next click does: "Edit" while the card is read only, "Read only"
// while it is edited.
void TestCardCollectionToolbar::editButton()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    QVERIFY(f.show(f.insert(valid())));
    StylizedButton *edit = f.card()->toolbar()->editButton();
    QCOMPARE(edit->toolTip(), QString("Edit"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(f.card()->isEditMode());
    // Edit mode has to reach the field widgets too; the card's own flag would not make them
    // editable.
    QVERIFY(f.field<FieldStringWidget>("title")->isEditMode());
    QCOMPARE(edit->toolTip(), QString("Read only"));
    TestSupport::grabForReview(f.card(), QStringLiteral("card-edit-mode"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!f.card()->isEditMode());
    QCOMPARE(edit->toolTip(), QString("Edit"));
}

QTEST_MAIN(TestCardCollectionToolbar)
#include "tst_cardcollectiontoolbar.moc"
