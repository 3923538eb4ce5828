/*
 * Exercises the search field with key and mouse events and compares what the outer SearchEdit
 * reports with the state of the SearchEdit_win inside it, reached through edit(). The tests on
 * typing, keys and focus put the field in a dialog with a default button, which gives the focus
 * somewhere else to go and Return something to set off. Those on eliding, menus and sizes use a
 * bare SearchEdit without a dialog. Focus changes come through the event loop, hence the waits
 * around them.
 */
#include "picturetext.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "testsupport.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPicture>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

// A dialog with a default button and the search field, as a user meets it.
struct SearchDialog {
    QDialog dialog;
    // Both widgets are children of the dialog, which deletes them, so the pointers hold for as
    // long as the struct lives.
    SearchEdit *search;
    QPushButton *ok;
    SearchDialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        search = new SearchEdit(&dialog, "Search the collection");
        ok = new QPushButton("Ok", &dialog);
        // A Return that escaped the field would click this button, and the connection below would
        // then accept the dialog. keysStayInTheField depends on both.
        ok->setDefault(true);
        layout->addWidget(search);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    }
};

} // namespace

class TestSearchEdit : public QObject
{
    Q_OBJECT

private slots:
    void typingShowsTheClearButton();
    void clearButtonEmptiesTheField();
    void keysStayInTheField();
    void promptAndFocus();
    void longPromptElided_data();
    void longPromptElided();
    void menuRelays();
    void sizes();
};

void TestSearchEdit::typingShowsTheClearButton()
{
    SearchDialog d;
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    SearchEdit_win *edit = d.search->edit();
    QVERIFY(edit->clearButton()->isHidden());
    QSignalSpy changed(d.search, &SearchEdit::textChanged);
    QSignalSpy edited(d.search, &SearchEdit::textEdited);
    QTest::keyClicks(edit, "dune");
    QCOMPARE(d.search->text(), QString("dune"));
    // One signal for each of the four letters, from the change and from the edit alike.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(edited.count(), 4);
    QVERIFY(!edit->clearButton()->isHidden());
    // Text set from code counts as well.
    d.search->setText(QString());
    QVERIFY(edit->clearButton()->isHidden());
}

void TestSearchEdit::clearButtonEmptiesTheField()
{
    SearchDialog d;
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.ok->setFocus();
    QTRY_VERIFY(d.ok->hasFocus());
    d.search->setText("asimov");
    // The spies start after setText, so the counts below come from the click alone.
    QSignalSpy changed(d.search, &SearchEdit::textChanged);
    QSignalSpy edited(d.search, &SearchEdit::textEdited);
    QTest::mouseClick(d.search->edit()->clearButton(), Qt::LeftButton);
    QVERIFY(d.search->text().isEmpty());
    QVERIFY(d.search->edit()->clearButton()->isHidden());
    QCOMPARE(changed.count(), 1);
    // QLineEdit does not send textEdited for setText, so this pins down that a click on the button
    // counts as an edit by the user.
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toString(), QString());
    // The button takes no focus; the toolkit hands a click's focus to the field it sits in.
    QCOMPARE(QApplication::focusWidget(), d.search->edit());
}

void TestSearchEdit::keysStayInTheField()
{
    SearchDialog d;
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    d.search->edit()->setFocus();
    QSignalSpy returned(d.search, &SearchEdit::returnPressed);
    QSignalSpy fieldReturned(d.search->edit(), &QLineEdit::returnPressed);
    QTest::keyClicks(d.search->edit(), "x");
    QTest::keyClick(d.search->edit(), Qt::Key_Return);
    QTest::keyClick(d.search->edit(), Qt::Key_Escape);
    // Return searches; neither Return nor Escape ends the dialog.
    QCOMPARE(returned.count(), 1);
    QCOMPARE(fieldReturned.count(), 1);
    // Both checks are needed: a dialog closed by Escape also has the result 0 (Rejected) and
    // differs just in being hidden, while a click on Ok would leave 1 (Accepted).
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(d.dialog.result(), 0);
}

void TestSearchEdit::promptAndFocus()
{
    SearchDialog d;
    SearchEdit_win *edit = d.search->edit();
    QVERIFY(edit->isPromptShown());
    QCOMPARE(edit->promptText(), QString("Search the collection"));
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    // The focus is sent to the button first, as an activated dialog may have given it to the
    // field, and the picture with the prompt needs a field without it.
    d.ok->setFocus();
    QTRY_VERIFY(d.ok->hasFocus());

    // The prompt paints grey text where the typed text would go.
    const QImage withPrompt = edit->grab().toImage();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(!edit->isPromptShown());
    const QImage focused = edit->grab().toImage();
    QVERIFY(withPrompt != focused);

    // Leaving empty shows it again; leaving with text does not, even once emptied from code.
    d.ok->setFocus();
    QTRY_VERIFY(edit->isPromptShown());
    edit->setFocus();
    QTest::keyClicks(edit, "a");
    d.ok->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    QVERIFY(!edit->isPromptShown());
    d.search->clear();
    QVERIFY(!edit->isPromptShown());

    // An empty prompt paints nothing.
    edit->showPrompt(true);
    edit->setPromptText(QString());
    // The button has the focus during this grab and the next, so neither a cursor nor a focus
    // frame can make the two pictures differ.
    const QImage noPrompt = edit->grab().toImage();
    edit->showPrompt(false);
    QCOMPARE(edit->grab().toImage(), noPrompt);
}

void TestSearchEdit::longPromptElided_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    QTest::newRow("fits") << "Search..." << 200 << true;
    QTest::newRow("longer than the field") << "Search every title of the collection" << 100 << false;
}

// A prompt too long for the field ends in an ellipsis instead of being cut through a letter.
void TestSearchEdit::longPromptElided()
{
    QFETCH(QString, prompt);
    QFETCH(int, width);
    QFETCH(bool, whole);
    // Not shown: a shown window would give the field the focus, which takes the prompt away.
    SearchEdit search(nullptr, prompt);
    // The height stays at the hint, so the width alone decides whether the prompt fits.
    search.resize(width, search.sizeHint().height());
    QVERIFY(search.edit()->isPromptShown());
    QPicture picture;
    // A QPicture records the drawing commands, so the text can be read back as a string instead of
    // being judged from pixels.
    search.edit()->render(&picture);
    const QStringList texts = PictureText::of(picture);
    QCOMPARE(texts.size(), 1);
    const QString drawn = texts.first();
    TestSupport::grabForReview(&search, QStringLiteral("searchedit-") + QString::fromUtf8(QTest::currentDataTag()));
    if (whole) {
        QCOMPARE(drawn, prompt);
        return;
    }
    QVERIFY2(drawn.endsWith(QChar(0x2026)), qPrintable(drawn));
    // Without its last character, the ellipsis, the drawn text must be the beginning of the
    // prompt: "Search eve…" would leave "Search eve", which passes.
    QVERIFY2(prompt.startsWith(drawn.chopped(1)), qPrintable(drawn));
}

void TestSearchEdit::menuRelays()
{
    SearchEdit search(nullptr, "Search");
    QMenu first, second;
    QAction *a = first.addAction("Title");
    QAction *b = second.addAction("Author");
    QSignalSpy triggered(&search, &SearchEdit::triggered);
    search.setMenu(&first);
    QCOMPARE(search.edit()->menuButton()->menu(), &first);
    a->trigger();
    QCOMPARE(triggered.count(), 1);
    search.setMenu(&second);
    // The first menu has been replaced, so its action still triggers but is no longer passed on. A
    // connection left behind would bring the count to 2.
    a->trigger();
    QCOMPARE(triggered.count(), 1);
    b->trigger();
    QCOMPARE(triggered.count(), 2);
    QCOMPARE(search.menu(), &second);

    // A menu deleted by its owner is forgotten.
    auto *third = new QMenu;
    search.setMenu(third);
    delete third;
    QCOMPARE(search.menu(), nullptr);
    // Null has to be accepted even when the previous menu is already gone.
    search.setMenu(nullptr);
}

void TestSearchEdit::sizes()
{
    SearchEdit search(nullptr, "Search");
    QCOMPARE(search.sizeHint(), QSize(200, 24));
    QCOMPARE(search.minimumSizeHint(), QSize(74, 24));
    QCOMPARE(search.edit()->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    QCOMPARE(search.edit()->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    search.setBaseColor(QColor(255, 240, 200));
    // Asks for the inactive group, since a colour set for the active one alone would vanish as
    // soon as the window lost activation.
    QCOMPARE(search.edit()->palette().color(QPalette::Inactive, QPalette::Base), QColor(255, 240, 200));
}

QTEST_MAIN(TestSearchEdit)
#include "tst_searchedit.moc"
