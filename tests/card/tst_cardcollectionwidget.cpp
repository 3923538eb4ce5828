// The record card itself over a real collection database: values typed into its editors and
// saved with the Save button or the Save shortcut, the question before edits are lost, the
// field checks, undo and redo of an update with its pictures, refused writes and records
// that are gone.
#include "cardcollectiontoolbar.h"
#include "cardfixture.h"
#include "datetimeeditcustom.h"
#include "fieldcheckwidget.h"
#include "fielddatewidget.h"
#include "fieldeanwidget.h"
#include "fieldimagewidget.h"
#include "fieldnumberwidget.h"
#include "fieldstringwidget.h"
#include "fieldtabwidget.h"
#include "guilocalizationsettings.h"
#include "picturetext.h"
#include "stylizedbutton.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPicture>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>

using Input = std::function<void(CardFixture &)>;
using Columns = QMap<QString, QString>;
// QVariant does not know std::function, so the test table could not hold an Input without this.
// Columns needs no such line, as Qt declares a QMap of known types itself. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Input)

namespace
{

// Works by key events, as a user types, so the editors' own change handling runs. It takes a plain
// QWidget because line edits and the text tab's editor both understand these keys.
void replaceText(QWidget *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text sends no key at all, so the selected text has to be deleted explicitly.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// The code must name a string field of the card, since field() gives null for an unknown code or
// another kind of widget. The widget is looked up on each call, because the card can rebuild its
// pages.
QLineEdit *stringLine(CardFixture &f, const QString &code)
{
    return f.field<FieldStringWidget>(code)->lineEdit();
}

// What every stored record of the tests needs to pass the field checks.
QVariantMap valid(QVariantMap values = QVariantMap())
{
    // Filled in just when the caller left it out, so a test can bring an ean of its own; shelf
    // below works the same way.
    if (!values.contains(QStringLiteral("ean")))
        values.insert(QStringLiteral("ean"), QStringLiteral("0"));
    if (!values.contains(QStringLiteral("shelf")))
        values.insert(QStringLiteral("shelf"), QStringLiteral("A1"));
    return values;
}

// One line per column, so that a failure shows what was stored.
QString shown(const Columns &columns)
{
    // QMap iterates in key order, so equal maps give equal lines however they were written: title
    // "text|Old" and cover "integer|1" read "cover=integer|1; title=text|Old".
    QStringList lines;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        lines << it.key() + QLatin1Char('=') + it.value();
    return lines.join(QLatin1String("; "));
}

} // namespace

// Every test builds its own CardFixture, so records and the undo stack do not carry over. What the
// tests do share are the temporary folder and static settings such as the default date format and
// the interface language; a test that changes one of those puts it back.
class TestCardCollectionWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedAndSaved_data();
    void typedAndSaved();
    void leavingAsks_data();
    void leavingAsks();
    void mandatoryFieldOnSecondPage();
    void returnKey_data();
    void returnKey();
    void undoAndRedo_data();
    void undoAndRedo();
    void savedRowShownAgain();
    void refusedUpdate();
    void refusedOnceTheFolderLeftKeepsTheEdit();
    void recordGoneBeforeShow();
    void newRecord_data();
    void newRecord();
    void newRecordAsksFirst();
    void attachedFilesSize();
    void pagesRebuiltAfterHide();
    void captionsInAnotherLanguage_data();
    void captionsInAnotherLanguage();
    void dateInTheLocalesFormat_data();
    void dateInTheLocalesFormat();
    void coverDialog();

private:
    // Holds the pictures offered to the cover field. They lie outside the collection, and the
    // folder is removed together with the test object.
    QTemporaryDir m_dir;
};

void TestCardCollectionWidget::initTestCase()
{
    // The dates typed below, such as 25/12/2010, are read in this format. It is a static setting,
    // which dateInTheLocalesFormat() changes and restores.
    DateTimeEditCustom::setDefaultDateFormat(QStringLiteral("dd/MM/yyyy"));
}

void TestCardCollectionWidget::typedAndSaved_data()
{
    QTest::addColumn<QVariantMap>("initial");
    QTest::addColumn<int>("page");
    QTest::addColumn<Input>("input");
    QTest::addColumn<Columns>("stored");
    QTest::addColumn<bool>("shortcut");

    // Takes a function that finds the editor rather than the editor itself: when the table is
    // filled there is no fixture and no card yet. The lookup happens when the test runs the input.
    const auto typeInto = [](const std::function<QWidget *(CardFixture &)> &editor, const QString &text) {
        return Input([editor, text](CardFixture &f) { replaceText(editor(f), text); });
    };
    const auto line = [](const QString &code) {
        return [code](CardFixture &f) -> QWidget * { return stringLine(f, code); };
    };
    // A date field wraps a date editor, and the keys have to go to the line edit inside it.
    const auto dateLine = [](const QString &code) {
        return [code](CardFixture &f) -> QWidget * { return f.field<FieldDateWidget>(code)->dateEdit()->lineEdit(); };
    };
    struct Case {
        const char *name;
        QVariantMap initial;
        int page;
        Input input;
        Columns stored;
    };
    // A date is stored as its Julian day, 25/12/2010 being 2455556; a date-time as seconds since
    // 1970. 2040 and 1900 both lie 25567 days from 1970, and 25567 times 86400 is 2208988800,
    // positive or negative, which is more than a signed 32-bit number holds. For tags the line
    // edit stands for the first value alone: "x" typed over "a;b;c" has to keep "b;c". The text
    // tab has no field code to ask for here, so it is found by its class name.
    const QList<Case> cases{
        {"text", {{"title", "Old"}}, 0, typeInto(line("title"), "Dune"), {{"title", "text|Dune"}}},
        {"number with decimals",
         {},
         0,
         typeInto([](CardFixture &f) -> QWidget * { return f.field<FieldNumberWidget>("paid")->lineEdit(); },
                  "1234.56"),
         {{"paid", "real|1234.56"}}},
        // Another field is edited: the number keeps all its digits.
        {"number not edited", {{"paid", 12.34567}}, 0, typeInto(line("title"), "x"), {{"paid", "real|12.34567"}}},
        {"ean",
         {},
         0,
         typeInto([](CardFixture &f) -> QWidget * { return f.field<FieldEANWidget>("ean")->lineEdit(); },
                  "9782843473531"),
         {{"ean", "text|9782843473531"}}},
        {"date as a day number", {}, 0, typeInto(dateLine("bought"), "25/12/2010"), {{"bought", "integer|2455556"}}},
        {"date-time past 2038", {}, 0, typeInto(dateLine("born"), "01/01/2040"), {{"born", "integer|2208988800"}}},
        {"date-time before 1970", {}, 0, typeInto(dateLine("born"), "01/01/1900"), {{"born", "integer|-2208988800"}}},
        {"check box",
         {{"read", 0}},
         0,
         Input([](CardFixture &f) {
             // A QCheckBox reacts within its click area, which may end before the middle of a wide
             // widget, so the click goes 6 pixels from the left edge, at half the height.
             QCheckBox *box = f.field<FieldCheckWidget>("read")->checkBox();
             QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
         }),
         {{"read", "integer|1"}}},
        {"multi-valued first value", {{"tags", "a;b;c"}}, 0, typeInto(line("tags"), "x"), {{"tags", "text|x;b;c"}}},
        {"text on the second page", {}, 1, typeInto(line("shelf"), "B7"), {{"shelf", "text|B7"}}},
        {"text tab",
         {{"reserved_text_tab_summary", "s0"}},
         1,
         typeInto([](CardFixture &f) -> QWidget * { return f.field<FieldTabWidget>("FieldTabWidget")->editor(); },
                  "first"),
         {{"reserved_text_tab_summary", "text|first"}}},
    };
    // Each case becomes two rows that differ in their name and in the way of saving, so a failure
    // tells whether the button or the shortcut is at fault.
    for (const Case &c : cases) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Save button").arg(QLatin1String(c.name))))
            << valid(c.initial) << c.page << c.input << c.stored << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, Save shortcut").arg(QLatin1String(c.name))))
            << valid(c.initial) << c.page << c.input << c.stored << true;
    }
}

void TestCardCollectionWidget::typedAndSaved()
{
    QFETCH(QVariantMap, initial);
    QFETCH(int, page);
    QFETCH(Input, input);
    QFETCH(Columns, stored);
    QFETCH(bool, shortcut);

    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    // The record goes straight into the database without a command, so the undo stack is still
    // empty when the save is counted.
    const qint64 id = f.insert(initial);
    QVERIFY(id > 0);
    QVERIFY(f.show(id, true));
    CardCollectionWidget *card = f.card();
    // The editor to type in may lie on the second page, which has to be in front before it can
    // take the focus.
    card->showFace(page);
    // Loading the values and switching to edit mode also change the editors; neither may count as
    // an edit by the user.
    QVERIFY(!card->isModified());
    StylizedButton *save = card->toolbar()->saveButton();
    QVERIFY(!save->isEnabled());
    input(f);
    QVERIFY(card->isModified());
    QVERIFY(save->isEnabled());
    // A window shortcut is matched in the active window, so the card is activated and waited for
    // before the key is sent.
    if (shortcut) {
        card->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(card));
        // Through the window, as the platform delivers keys: shortcuts are matched there.
        QTest::keyClick(card->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        // The shortcut clicks the button after its animation.
        QTRY_VERIFY(!card->isModified());
    } else {
        QTest::mouseClick(save, Qt::LeftButton);
    }
    // An empty list means that the save neither asked anything nor reported an error.
    QCOMPARE(answers.messageTexts(), QStringList());
    QVERIFY(!card->isModified());
    // One save makes one undo step, however it was started.
    QCOMPARE(f.stack.count(), 1);
    // Just the columns the row names are read back. Both sides carry the storage type, so a number
    // stored as text would fail even with the same digits.
    QCOMPARE(shown(f.readBack(id, stored.keys())), shown(stored));
    TestSupport::grabForReview(card, QStringLiteral("card-saved-") + QString::fromUtf8(QTest::currentDataTag()));
}

void TestCardCollectionWidget::leavingAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::newRow("no") << int(QMessageBox::No) << "text|Old";
    QTest::newRow("yes") << int(QMessageBox::Yes) << "text|New";
}

// Closing with Escape asks first; No leaves the row, Yes saves it; both close.
void TestCardCollectionWidget::leavingAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    DialogAnswerer answers;
    answers.queueButton(QMessageBox::StandardButton(answer));
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid({{"title", "Old"}}));
    QVERIFY(f.show(id, true));
    replaceText(stringLine(f, "title"), "New");
    // Sent to the card and not to the line edit, so this tests the card's own handling of Escape.
    QTest::keyClick(f.card(), Qt::Key_Escape);
    QCOMPARE(answers.messageTexts(), QStringList{"Do you want to save changes ?"});
    // With Yes as the default, a hasty Return on the question keeps the edits.
    QCOMPARE(answers.messages().first().defaultButton, QMessageBox::Yes);
    // No drops the edits and Yes stores them; either way nothing is pending afterwards and edit
    // mode is over.
    QVERIFY(!f.card()->isModified());
    QVERIFY(!f.card()->isEditMode());
    QTRY_VERIFY(!f.card()->isVisible());
    QCOMPARE(f.readBack(id, {"title"}).value("title"), title);
}

// The field that fails lies on a page that is not in front. The save has to bring that page up,
// keep the edits and write nothing.
void TestCardCollectionWidget::mandatoryFieldOnSecondPage()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid({{"title", "Old"}}));
    QVERIFY(f.show(id, true));
    CardCollectionWidget *card = f.card();
    replaceText(stringLine(f, "title"), "New");
    card->showFace(1);
    replaceText(stringLine(f, "shelf"), QString());
    // Back to the first page, so that page 1 being in front after the click can come from the
    // refused save alone.
    card->showFace(0);
    QTest::mouseClick(card->toolbar()->saveButton(), Qt::LeftButton);
    QCOMPARE(card->pages()->currentIndex(), 1);
    QVERIFY(card->isModified());
    QCOMPARE(f.stack.count(), 0);
    // The title on its own would be valid, yet it is not stored either: a record is saved whole or
    // not at all.
    QCOMPARE(shown(f.readBack(id, {"title", "shelf"})), shown((Columns{{"title", "text|Old"}, {"shelf", "text|A1"}})));
    TestSupport::grabForReview(card, QStringLiteral("card-mandatory-refused"));

    // Moving on or closing asks; Yes tries the save again, which the field still refuses: the
    // card stays where it is.
    answers.queueButton(QMessageBox::Yes);
    // Called directly, so the result does not hang on whether the next button is enabled in this
    // fixture.
    card->toolbar()->goToNextItem();
    QCOMPARE(f.controller.nextMoves, 0);
    QVERIFY(card->isModified());
    // A second answer for a second question; the refused save left the edits pending, so Escape
    // asks again.
    answers.queueButton(QMessageBox::Yes);
    QTest::keyClick(card, Qt::Key_Escape);
    // Closing is a fade, so a card that wrongly began to close could still be visible right after
    // the key.
    QTest::qWait(300);
    QVERIFY(card->isVisible());
    QVERIFY(card->isEditMode());
    QVERIFY(card->isModified());
}

void TestCardCollectionWidget::returnKey_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("edited, Return") << true << int(Qt::Key_Return) << "text|New";
    // The keypad's Enter is a key of its own and does not save: the row keeps "Old" and the undo
    // stack stays empty.
    QTest::newRow("edited, keypad Enter") << true << int(Qt::Key_Enter) << "text|Old";
    QTest::newRow("not edited, Return") << false << int(Qt::Key_Return) << "text|Old";
}

// Return on the card saves its edits, and nothing without them.
void TestCardCollectionWidget::returnKey()
{
    QFETCH(bool, edited);
    QFETCH(int, key);
    QFETCH(QString, title);
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid({{"title", "Old"}}));
    QVERIFY(f.show(id, true));
    if (edited)
        replaceText(stringLine(f, "title"), "New");
    // Goes to the card itself, not to the line edit that was typed in.
    QTest::keyClick(f.card(), Qt::Key(key));
    QCOMPARE(f.readBack(id, {"title"}).value("title"), title);
    // The expected count follows from the title: one command when "New" was stored, none when the
    // row is unchanged.
    QCOMPARE(f.stack.count(), title == QLatin1String("text|New") ? 1 : 0);
}

void TestCardCollectionWidget::undoAndRedo_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("picture replaced") << true;
    QTest::newRow("picture removed") << false;
}

void TestCardCollectionWidget::undoAndRedo()
{
    QFETCH(bool, replace);
    DialogAnswerer answers;
    const QString picture = m_dir.path() + QStringLiteral("/new.png");
    // The new picture is 100 by 50 and the stored one 60 by 40, so the size alone tells which of
    // them lies in the collection.
    QVERIFY(TestCollection::image(Qt::blue, QSize(100, 50)).save(picture));
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid({{"title", "Old"}, {"cover", TestCollection::image(Qt::red, QSize(60, 40))}}));
    const QString path = f.collection.picturePath(CardFixture::table(), id, "cover");
    // Kept byte for byte, because undo has to bring back this very file and not just some picture.
    const QByteArray before = TestCollection::fileBytes(path);
    QVERIFY(!before.isEmpty());
    QVERIFY(f.show(id, true));
    replaceText(stringLine(f, "title"), "New");
    auto *cover = f.field<FieldImageWidget>("cover");
    // A click in the middle of the cover opens the file dialog, which gets the queued file. A
    // click on the remove button asks first, and gets the queued Yes.
    if (replace) {
        answers.queueFile(picture);
        QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());
    } else {
        answers.queueButton(QMessageBox::Yes);
        QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->removeButtonRect().center());
    }
    QTest::mouseClick(f.card()->toolbar()->saveButton(), Qt::LeftButton);
    QCOMPARE(f.stack.count(), 1);
    // The picture lies in a file of its own; its column holds 1 while there is one and an empty
    // text after the removal.
    const Columns edited{{"title", "text|New"}, {"cover", replace ? "integer|1" : "text|"}};
    QCOMPARE(shown(f.readBack(id, {"title", "cover"})), shown(edited));
    const QByteArray after = TestCollection::fileBytes(path);
    // A removed picture leaves no bytes behind to read, while a replaced one does.
    QCOMPARE(after.isEmpty(), !replace);
    if (replace)
        QCOMPARE(QImageReader(path).size(), QSize(100, 50));

    // One step takes back the row and the picture file together. If just one of them came back,
    // the column and the file would disagree.
    f.stack.undo();
    QCOMPARE(shown(f.readBack(id, {"title", "cover"})),
             shown((Columns{{"title", "text|Old"}, {"cover", "integer|1"}})));
    QCOMPARE(TestCollection::fileBytes(path), before);
    // Undo hides the card, which shows values that are no longer stored.
    QTRY_VERIFY(!f.card()->isVisible());

    // By now the card is hidden, so redo has to work from what the command keeps and not from the
    // card's editors.
    f.stack.redo();
    QCOMPARE(shown(f.readBack(id, {"title", "cover"})), shown(edited));
    QCOMPARE(TestCollection::fileBytes(path), after);
    // The one message is the question before the removal. Choosing a file is not counted as a
    // message, and neither undo nor redo asks anything.
    QCOMPARE(answers.messages().size(), replace ? 0 : 1);
}

// The views patch the saved row and select it again before the push returns, which shows the
// record on the open card: the card is saved by then and neither asks nor saves once more.
void TestCardCollectionWidget::savedRowShownAgain()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid({{"title", "Old"}}));
    // The record of a row of the view, as the views show it.
    QStandardItemModel rows(1, 1);
    // Called on the proxy and not through show(), because that passes just table and id, and this
    // record needs its row in the view.
    f.proxy->showCard(DBRecordSnapshot(CardFixture::table(), id, rows.index(0, 0)));
    f.proxy->setEditMode(true);
    QVERIFY(QTest::qWaitForWindowExposed(f.card()));
    int shownAgain = 0;
    // Bounded, so that a card that saves again fails here instead of overflowing the stack.
    QObject::connect(&f.controller, &TestController::recordsSaved, f.card(),
                     [&](const QVector<DBRecordSnapshot> &records) {
                         if (++shownAgain <= 3)
                             f.proxy->showCard(records.first());
                     });
    replaceText(stringLine(f, "title"), "New");
    QTest::mouseClick(f.card()->toolbar()->saveButton(), Qt::LeftButton);
    QCOMPARE(answers.messageTexts(), QStringList());
    // One save sends one signal. If showing the row again triggered another save, the count would
    // go past 1.
    QCOMPARE(shownAgain, 1);
    QCOMPARE(f.stack.count(), 1);
    QVERIFY(!f.card()->isModified());
    // Showing the same record again must not throw the user out of edit mode.
    QVERIFY(f.card()->isEditMode());
    QCOMPARE(stringLine(f, "title")->text(), QString("New"));
    QCOMPARE(f.readBack(id, {"title"}).value("title"), QString("text|New"));
}

// A trigger that aborts the UPDATE: the command tells why and leaves the stack; the card stays
// modified, the row and its picture as they were.
void TestCardCollectionWidget::refusedUpdate()
{
    DialogAnswerer answers;
    const QString picture = m_dir.path() + QStringLiteral("/other.png");
    QVERIFY(TestCollection::image(Qt::green, QSize(90, 30)).save(picture));
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid({{"title", "Old"}, {"cover", TestCollection::image(Qt::red, QSize(60, 40))}}));
    const QString path = f.collection.picturePath(CardFixture::table(), id, "cover");
    const QByteArray before = TestCollection::fileBytes(path);
    // Created after the insert, as it would stop later updates alone. RAISE(ABORT) undoes the
    // statement and hands its text to the caller as the error, which the message below has to
    // contain.
    QVERIFY(f.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON card "
                                     "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END")));
    QVERIFY(f.show(id, true));
    replaceText(stringLine(f, "title"), "New");
    answers.queueFile(picture);
    auto *cover = f.field<FieldImageWidget>("cover");
    QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());
    QTest::mouseClick(f.card()->toolbar()->saveButton(), Qt::LeftButton);
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY2(answers.messages().first().text.contains(QLatin1String("refused by trigger")),
             qPrintable(answers.messages().first().text));
    // The edits are still pending and Save is still enabled, so the user can try again without
    // typing anything twice.
    QVERIFY(f.card()->isModified());
    QVERIFY(f.card()->toolbar()->saveButton()->isEnabled());
    // A command that failed must not stay on the stack, where undo would take back a change that
    // was not made. The views are not told of a save either.
    QCOMPARE(f.stack.count(), 0);
    QCOMPARE(f.controller.saved.size(), 0);
    QCOMPARE(shown(f.readBack(id, {"title", "cover"})),
             shown((Columns{{"title", "text|Old"}, {"cover", "integer|1"}})));
    // The new picture had been chosen before the save, so this shows that a refused row leaves the
    // picture file alone too.
    QCOMPARE(TestCollection::fileBytes(path), before);
    // The snapshot stands for what is stored and keeps "Old", while "New" lives in the editor
    // until a save succeeds.
    QCOMPARE(f.card()->currentSnapshot().value("title").toString(), QString("Old"));
}

// The collection's folder renamed while the card is edited: the save is refused with the reason,
// the card keeps the edit, and once the folder is back the same edit saves.
void TestCardCollectionWidget::refusedOnceTheFolderLeftKeepsTheEdit()
{
    DialogAnswerer answers;
    const QString picture = m_dir.path() + QStringLiteral("/other.png");
    QVERIFY(TestCollection::image(Qt::green, QSize(90, 30)).save(picture));
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid({{"title", "Old"}, {"cover", TestCollection::image(Qt::red, QSize(60, 40))}}));
    const QString path = f.collection.picturePath(CardFixture::table(), id, "cover");
    const QByteArray before = TestCollection::fileBytes(path);
    QVERIFY(f.show(id, true));
    replaceText(stringLine(f, "title"), "New");
    answers.queueFile(picture);
    auto *cover = f.field<FieldImageWidget>("cover");
    QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());

    QString folder = f.collection.path();
    // The path ends in a slash. Without it the new name is a neighbour of the folder: "/x/coll/"
    // gives "/x/coll moved" and not a name inside it.
    folder.chop(1);
    const QByteArray old = QFile::encodeName(folder);
    const QByteArray moved = QFile::encodeName(folder + QStringLiteral(" moved"));
    QCOMPARE(std::rename(old.constData(), moved.constData()), 0);
    // If a check fails and the test returns early, the guard still moves the folder back. Being
    // declared after the fixture it runs before it, so the fixture finds its collection in place
    // when it cleans up.
    auto moveBack = qScopeGuard([&] { std::rename(moved.constData(), old.constData()); });
    // Empties the record of earlier dialogs, so that the first message below is the one the save
    // brings up.
    answers.clear();
    QTest::mouseClick(f.card()->toolbar()->saveButton(), Qt::LeftButton);
    QVERIFY(!answers.messages().isEmpty());
    QVERIFY2(answers.messages().first().text.contains(QLatin1String("moved or deleted")),
             qPrintable(answers.messages().first().text));
    QVERIFY(f.card()->isModified());
    QVERIFY(f.card()->toolbar()->saveButton()->isEnabled());
    QCOMPARE(stringLine(f, "title")->text(), QString("New"));
    QCOMPARE(f.stack.count(), 0);
    // The refused save must not create the folder anew under its old name; the real one could not
    // be moved back over a folder with files in it.
    QVERIFY(!QFileInfo::exists(folder));
    // Then the offer to close the collection, once.
    QTRY_COMPARE_WITH_TIMEOUT(answers.messages().size(), 2, 10000);

    QVERIFY(std::rename(moved.constData(), old.constData()) == 0);
    // The folder is back already, so the guard has nothing left to do.
    moveBack.dismiss();
    // Neither the move nor the refused save touched the stored picture.
    QCOMPARE(TestCollection::fileBytes(path), before);
    QTest::mouseClick(f.card()->toolbar()->saveButton(), Qt::LeftButton);
    QVERIFY(!f.card()->isModified());
    QCOMPARE(f.readBack(id, {"title"}).value("title"), QString("text|New"));
    // The picture chosen before the refusal was still pending as well: the second save writes it
    // along with the title.
    QVERIFY(TestCollection::fileBytes(path) != before);
}

// A record deleted since it was listed is not shown as a blank card that a save would write.
void TestCardCollectionWidget::recordGoneBeforeShow()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    // Within this test the name stands for the id and hides the helper shown().
    const qint64 shown = f.insert(valid({{"title", "Shown"}}));
    const qint64 gone = f.insert(valid({{"title", "Gone"}}));
    // Deleted by plain SQL, past the commands and their signals, so nothing in the application has
    // heard of it.
    QVERIFY(f.execute(QStringLiteral("DELETE FROM card WHERE id = %1").arg(gone)));

    // The caller's snapshot still carries the values it was listed with.
    DBRecordSnapshot listed(CardFixture::table(), gone);
    // These values would be enough to fill a card, so the check has to ask the database and not
    // the snapshot.
    listed.setValue(QStringLiteral("title"), QStringLiteral("Gone"));
    f.proxy->showCard(listed);
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(!f.card()->isVisible());

    // The second half repeats this with a card already open: the message comes again, and the card
    // keeps the record it shows.
    QVERIFY(f.show(shown, true));
    f.proxy->showCard(DBRecordSnapshot(CardFixture::table(), gone));
    QCOMPARE(answers.messages().size(), 2);
    QCOMPARE(f.card()->currentSnapshot().id(), shown);
    QCOMPARE(stringLine(f, "title")->text(), QString("Shown"));
}

void TestCardCollectionWidget::newRecord_data()
{
    QTest::addColumn<bool>("selectedIsNew");
    QTest::newRow("the selected row is the new record") << true;
    QTest::newRow("another record is selected") << false;
}

// The new record is inserted at once, its creation is on the undo stack, and it takes the
// selected row only when that row names it.
void TestCardCollectionWidget::newRecord()
{
    QFETCH(bool, selectedIsNew);
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    // Its id also predicts the next one: in this fresh table the new record gets other + 1.
    const qint64 other = f.insert(valid());
    QStandardItemModel model(2, 1);
    f.controller.panel = &f.view;
    // Plays the view's selection. If the first id is 1, the new record gets 2: the first row
    // selects a snapshot with id 2, which names the new record before it exists, and the second
    // row one with id 1.
    f.controller.selection = {
        DBRecordSnapshot(CardFixture::table(), selectedIsNew ? other + 1 : other, model.index(1, 0))};
    f.proxy->createNewCard(DBRecordSnapshot(CardFixture::table()));
    CardCollectionWidget *card = f.card();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    // Two rows, the one inserted above and the new one, which is stored before anything was typed
    // into it.
    QCOMPARE(f.rowCount(), 2);
    QCOMPARE(card->currentSnapshot().id(), other + 1);
    QCOMPARE(f.controller.created.size(), 1);
    QCOMPARE(f.stack.count(), 1);
    QVERIFY(card->isEditMode());
    // The record exists by now, so its card is in ordinary edit mode and the next save is an
    // update.
    QVERIFY(!card->isCreationMode());
    QVERIFY(!card->isModified());
    // The card takes over the selected index when the ids agree. With another record selected it
    // stays invalid, or later changes would be tied to the wrong row.
    QCOMPARE(card->currentSnapshot().index().isValid(), selectedIsNew);
    QCOMPARE(answers.messages().size(), 0);
    // The creation skipped the checks; the first save of the new record runs them.
    replaceText(stringLine(f, "title"), "Made");
    // Refused, as ean and shelf have not been filled in yet; the stack keeps the creation as its
    // one command.
    QTest::mouseClick(card->toolbar()->saveButton(), Qt::LeftButton);
    QVERIFY(card->isModified());
    QCOMPARE(f.stack.count(), 1);
    // These two values are what the checks missed; with them the same save goes through, title
    // included.
    replaceText(f.field<FieldEANWidget>("ean")->lineEdit(), "5");
    card->showFace(1);
    replaceText(stringLine(f, "shelf"), "C3");
    QTest::mouseClick(card->toolbar()->saveButton(), Qt::LeftButton);
    QVERIFY(!card->isModified());
    QCOMPARE(f.readBack(other + 1, {"title", "ean", "shelf"}),
             (Columns{{"title", "text|Made"}, {"ean", "text|5"}, {"shelf", "text|C3"}}));
    TestSupport::grabForReview(card, QStringLiteral("card-new-record-page-2"));
}

// A new record asked for while edits are pending goes through the same question.
void TestCardCollectionWidget::newRecordAsksFirst()
{
    DialogAnswerer answers;
    answers.queueButton(QMessageBox::No);
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid({{"title", "Old"}}));
    QVERIFY(f.show(id, true));
    replaceText(stringLine(f, "title"), "New");
    f.proxy->createNewCard(DBRecordSnapshot(CardFixture::table()));
    QCOMPARE(answers.messageTexts(), QStringList{"Do you want to save changes ?"});
    // Answering No drops the edits but not the request: the new record is there next to the old
    // one.
    QCOMPARE(f.rowCount(), 2);
    QCOMPARE(f.readBack(id, {"title"}).value("title"), QString("text|Old"));
    // The card has moved on to the new record, whose id follows the first.
    QCOMPARE(f.card()->currentSnapshot().id(), id + 1);
}

void TestCardCollectionWidget::attachedFilesSize()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid());
    QVERIFY(f.show(id));
    const QString gallery = f.collection.factory()->recordGalleryPath(CardFixture::table(), id);
    // mkpath() creates missing parents too and succeeds when the folder is already there.
    QVERIFY(QDir().mkpath(gallery));
    QFile file(gallery + QStringLiteral("a.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The one file is 1234 bytes long, so that is the sum expected in the size column.
    file.write(QByteArray(1234, 'x'));
    file.close();
    // Read before the size is updated, so the comparison below shows that this write alone moves
    // the counter.
    const QString counter = f.readBack(id, {reservedModifiedIdName()}).value(reservedModifiedIdName());

    // The flag decides whether the views hear of it: with false the size is stored and nothing is
    // emitted, with true the updated record is emitted as well.
    QVERIFY(f.card()->updateSizeAttachedFiles(false));
    QCOMPARE(f.readBack(id, {reservedSizeAttachedFilesName()}).value(reservedSizeAttachedFilesName()),
             QString("integer|1234"));
    QVERIFY(f.readBack(id, {reservedModifiedIdName()}).value(reservedModifiedIdName()) != counter);
    QCOMPARE(f.controller.emitted.size(), 0);
    QVERIFY(f.card()->updateSizeAttachedFiles(true));
    QCOMPARE(f.controller.emitted.size(), 1);
    QCOMPARE(f.controller.emitted.first().value(reservedSizeAttachedFilesName()).toLongLong(), 1234);

    // A refused write is told and nothing is sent to the views.
    QVERIFY(f.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON card "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // The trigger refuses this update: the call returns false, one message appears and the number
    // of emitted records stays at 1.
    QVERIFY(!f.card()->updateSizeAttachedFiles(true));
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(f.controller.emitted.size(), 1);
}

// A hide forgets the pages, so the next record is shown on pages built from the mask as it is.
void TestCardCollectionWidget::pagesRebuiltAfterHide()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid());
    QVERIFY(f.show(id));
    CardCollectionWidget *card = f.card();
    QCOMPARE(card->pageCount(), 2);
    // Turns null when the page is deleted, which tells a rebuilt page from one that was merely
    // filled again.
    QPointer<QWidget> firstPage = card->pages()->widget(0);
    // Leaves the first page, so that index 0 after the hide shows that the card went back to it.
    card->showFace(1);
    f.proxy->setCardVisible(false);
    QTRY_VERIFY(!card->isVisible());
    QCOMPARE(card->pages()->currentIndex(), 0);
    QVERIFY(f.show(id));
    QVERIFY(firstPage.isNull());
    QCOMPARE(card->pageCount(), 2);
    // The stack of pages holds two again and not four, so the old ones were taken out and not just
    // left behind the new.
    QCOMPARE(card->pages()->count(), 2);
}

void TestCardCollectionWidget::captionsInAnotherLanguage_data()
{
    QTest::addColumn<QString>("collectionLanguage");
    QTest::newRow("collection in English") << "en";
    QTest::newRow("collection in a language without entries") << "fr";
    QTest::newRow("no collection language") << "";
}

// A mask written in English, read with the interface in German: the card shows the English
// captions and page titles rather than blanks.
void TestCardCollectionWidget::captionsInAnotherLanguage()
{
    QFETCH(QString, collectionLanguage);
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    // Outlives the guard below, which is declared later and so runs first: the static pointer is
    // cleared before these settings go.
    GuiLocalizationSettings settings;
    settings.setDefaultLanguage(collectionLanguage);
    // In the row without a language the pointer is not set, which is the case of a collection
    // without localization settings.
    if (!collectionLanguage.isEmpty())
        GuiLocalizedSring::localizationSettings = &settings;
    const auto restore = qScopeGuard([] {
        GuiLocalizedSring::localizationSettings = nullptr;
        GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    });
    // A reference to the mask's own labels, changed before the card is first shown with them;
    // there is one label for each of the two pages.
    QVector<GuiLocalizedSring> &labels = f.masks.mask(CardFixture::table())->pageLabels();
    labels.resize(2);
    labels[0].setText(QStringLiteral("en"), QStringLiteral("Front"));
    labels[1].setText(QStringLiteral("en"), QStringLiteral("Back"));
    // Switched after setUp(), which sets the language to English itself and would undo an earlier
    // change.
    GuiLocalizedSring::guiLanguage = QStringLiteral("de");

    const qint64 id = f.insert(valid({{"title", "Dune"}, {"paid", "12"}, {"read", "1"}}));
    QVERIFY(f.show(id));
    QCOMPARE(f.card()->pageTitles(), (QStringList{QStringLiteral("Front"), QStringLiteral("Back")}));
    const QMap<QString, QString> captions{
        {"title", "Title"}, {"paid", "Paid"}, {"ean", "EAN"}, {"bought", "Bought"}, {"read", "Read"}};
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
        CommonFieldWidget *field = f.field(it.key());
        QVERIFY2(field, qPrintable(it.key()));
        // A QPicture records the drawing commands instead of pixels, so the captions can be read
        // back as text whatever the font or style.
        QPicture picture;
        field->render(&picture);
        QVERIFY2(PictureText::of(picture).contains(it.value()),
                 qPrintable(it.key() + QLatin1String(": ") + PictureText::of(picture).join(QLatin1Char('|'))));
    }
    TestSupport::grabForReview(f.card(), QStringLiteral("card-captions-in-german"));
    // The English text stands in for the missing German one on screen alone; the mask must not
    // gain an entry from being displayed.
    QCOMPARE(f.masks.mask(CardFixture::table())->pageLabels().at(0).entries, QStringList{QStringLiteral("en@Front")});
}

void TestCardCollectionWidget::dateInTheLocalesFormat_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");
    // The date is 4 March: month first in the United States, day first in Germany, year first in
    // Japan. A year such as 1862 has to show all its digits, since "62" would read as another
    // century.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "3/4/1862";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "04.03.1862";
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << "1862/03/04";
}

// With no date format chosen, a date reads in the locale's short format with its year in full.
void TestCardCollectionWidget::dateInTheLocalesFormat()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    DialogAnswerer answers;
    const QLocale before;
    QLocale::setDefault(locale);
    DateTimeEditCustom::setDefaultDateFormat(QString());
    // Restores both settings even when a check fails. It is declared before the fixture, so it
    // runs after the card is gone; the locale is captured by value.
    const auto restore = qScopeGuard([before] {
        QLocale::setDefault(before);
        DateTimeEditCustom::setDefaultDateFormat(QStringLiteral("dd/MM/yyyy"));
    });
    CardFixture f;
    QVERIFY(f.setUp());
    // The column holds the Julian day, 2401204 for this date, so nothing in the stored value hints
    // at a format.
    const qint64 id = f.insert(valid({{"bought", QDate(1862, 3, 4).toJulianDay()}}));
    QVERIFY(f.show(id));
    auto *bought = f.field<FieldDateWidget>(QStringLiteral("bought"));
    QVERIFY(bought);
    QPicture picture;
    bought->render(&picture);
    QVERIFY2(PictureText::of(picture).contains(shown), qPrintable(PictureText::of(picture).join(QLatin1Char('|'))));
    QCOMPARE(bought->toolTip(), shown);
    TestSupport::grabForReview(f.card(), QStringLiteral("card-date-") + QString(QTest::currentDataTag()));
}

// The cover's file dialog opens on a folder that is there, so that its name field starts
// empty; once it has closed the card has the focus again, though the window system gave it to
// the main window meanwhile, and the card's Save shortcut works at once.
void TestCardCollectionWidget::coverDialog()
{
    DialogAnswerer answers;
    // Set up before the fixture, so the home folder is already the temporary one when the card
    // asks for a starting folder.
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    const QString gone = home.makeDir(QStringLiteral("gone"));
    const QString picture = gone + QStringLiteral("cover.png");
    QVERIFY(TestCollection::image(Qt::blue, QSize(100, 50)).save(picture));
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid({{"title", "Dune"}}));
    QVERIFY(f.show(id, true));
    // The card has to be active at the start, or its being active after the dialog would prove
    // nothing.
    QTRY_COMPARE(QApplication::activeWindow(), f.card());
    QStringList folders;
    // Called in place of the file dialog. It notes the starting folder and makes the main window
    // active, as a window system may do while a dialog is open. If that does not happen in time it
    // returns no file, and the check for a modified card fails.
    DialogSeam::setFileHandler([&](const DialogSeam::FileRequest &request) {
        folders << request.directory;
        f.central.activateWindow();
        if (!QTest::qWaitFor([&f] { return QApplication::activeWindow() == &f.central; }))
            return QStringList();
        return QStringList{picture};
    });
    auto *cover = f.field<FieldImageWidget>(QStringLiteral("cover"));
    QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());
    QCOMPARE(folders.size(), 1);
    // Polled, because activation is settled by the window system and may come some time after the
    // click has returned.
    QTRY_COMPARE(QApplication::activeWindow(), f.card());
    QVERIFY(f.card()->isModified());
    QTest::keyClick(f.card(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!f.card()->isModified());
    QCOMPARE(f.readBack(id, {"cover"}).value(QStringLiteral("cover")), QStringLiteral("integer|1"));

    // The folder last chosen is gone and the home has no pictures folder: the home it is.
    QVERIFY(QDir(gone).removeRecursively());
    // The second dialog would start in the folder of the picture chosen before, which has just
    // been deleted.
    QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());
    QCOMPARE(folders.size(), 2);
    QCOMPARE(folders.last(), QDir::homePath());
    QVERIFY2(QFileInfo(folders.first()).isDir(), qPrintable(folders.first()));
    QTRY_COMPARE(QApplication::activeWindow(), f.card());
}

QTEST_MAIN(TestCardCollectionWidget)
#include "tst_cardcollectionwidget.moc"
