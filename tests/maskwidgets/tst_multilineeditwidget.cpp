// The multi-value editor's list: rows, buttons, keys and the stored form.
#include "customelineedit.h"
#include "multilineeditcontentwidget.h"
#include "multilineeditscrollarea.h"
#include "multilineeditwidget.h"
#include "readonlytextfield.h"
#include "stylizedbutton.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

// Drives the editor with synthesized mouse and key events, then compares the list's values, its
// current index and the stored string, which joins the values with semicolons. init() builds a new
// window for each test, so no row, selection or open line edit carries over.
class TestMultilineEditWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addToEmpty();
    void moveUpAndDown();
    void removeTheOnlyValue();
    void separatorsAndBreaks();
    void emptyValuesDropped();
    void returnClosesTheEditor();
    void backspace();
    void setValueKeepsNoStaleRow();

private:
    MultilineEditContentWidget *list() const { return m_editor->contentWidget(); }
    void clickRow(int row) { QTest::mouseClick(list(), Qt::LeftButton, Qt::NoModifier, list()->rowRect(row).center()); }
    // Aims 4 pixels above the list's bottom edge, which is blank as long as the rows do not reach
    // that far; the callers use it on an empty list.
    void doubleClickBelow()
    {
        QTest::mouseDClick(list(), Qt::LeftButton, Qt::NoModifier, QPoint(10, list()->height() - 4));
    }

    std::unique_ptr<QWidget> m_window;
    MultilineEditWidget *m_editor = nullptr;
};

void TestMultilineEditWidget::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 200);
    // The window owns the editor, so cleanup() deletes it by resetting m_window; m_editor then
    // dangles until the next init() sets it.
    m_editor = new MultilineEditWidget(m_window.get());
    m_editor->setGeometry(0, 0, 260, 150);
    m_editor->setEditMode(true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMultilineEditWidget::cleanup()
{
    m_window.reset();
}

void TestMultilineEditWidget::addToEmpty()
{
    QSignalSpy modified(m_editor, &MultilineEditWidget::modified);
    doubleClickBelow();
    QCOMPARE(list()->values(), QStringList{"New value"});
    QVERIFY(list()->isEditorVisible());
    QCOMPARE(list()->editor()->text(), QString("New value"));
    // Adding the row and filling its line edit count as one change together.
    QCOMPARE(modified.count(), 1);
    QVERIFY(m_editor->removeButton()->isEnabled());
    QVERIFY(!m_editor->upButton()->isEnabled());
    QVERIFY(!m_editor->downButton()->isEnabled());
    TestSupport::grabForReview(m_window.get(), QStringLiteral("multi-value-adding"));
}

void TestMultilineEditWidget::moveUpAndDown()
{
    m_editor->setValue(QStringLiteral("a;b;c"));
    clickRow(1);
    QVERIFY(m_editor->upButton()->isEnabled() && m_editor->downButton()->isEnabled());
    QTest::mouseClick(m_editor->upButton(), Qt::LeftButton);
    QCOMPARE(list()->values(), QStringList({"b", "a", "c"}));
    // The selection follows the moved value: "b" goes from row 1 to row 0, where nothing is left
    // above it.
    QCOMPARE(list()->currentIndex(), 0);
    QVERIFY(!m_editor->upButton()->isEnabled());
    QTest::mouseClick(m_editor->downButton(), Qt::LeftButton);
    QCOMPARE(list()->values(), QStringList({"a", "b", "c"}));
    QCOMPARE(m_editor->value(), QString("a;b;c"));
    TestSupport::grabForReview(m_window.get(), QStringLiteral("multi-value-list"));
    // Keys move the row without touching the buttons.
    m_editor->scrollArea()->setFocus();
    QTest::keyClick(m_editor->scrollArea(), Qt::Key_Down);
    QCOMPARE(list()->currentIndex(), 2);
    QTest::keyClick(m_editor->scrollArea(), Qt::Key_Down);
    // The down button left row 1 current, so the first key reached row 2; on the last row the key
    // neither wraps nor clears the selection.
    QCOMPARE(list()->currentIndex(), 2);
}

void TestMultilineEditWidget::removeTheOnlyValue()
{
    m_editor->setValue(QStringLiteral("only"));
    clickRow(0);
    QTest::mouseClick(m_editor->removeButton(), Qt::LeftButton);
    QVERIFY(list()->values().isEmpty());
    QCOMPARE(list()->currentIndex(), -1);
    QVERIFY(!m_editor->removeButton()->isEnabled());
    QVERIFY(!m_editor->upButton()->isEnabled());
    QVERIFY(!m_editor->downButton()->isEnabled());
}

void TestMultilineEditWidget::separatorsAndBreaks()
{
    doubleClickBelow();
    list()->editor()->selectAll();
    QTest::keyClicks(list()->editor(), QStringLiteral("x;y"));
    // A semicolon inside a value is stored as an escape without a closing semicolon, so that
    // splitting at semicolons stays unambiguous. Read back, "x&#59y;z" splits once, into "x&#59y"
    // and "z", and the first part becomes "x;y".
    QCOMPARE(m_editor->value(), QString("x&#59y"));
    list()->editor()->setText(QStringLiteral("one\ntwo"));
    QCOMPARE(list()->values(), QStringList{"one two"});
    m_editor->setValue(QStringLiteral("x&#59y;z"));
    QCOMPARE(list()->values(), QStringList({"x;y", "z"}));
}

void TestMultilineEditWidget::emptyValuesDropped()
{
    m_editor->setValue(QStringLiteral("a;b"));
    clickRow(0);
    QTest::mouseDClick(list(), Qt::LeftButton, Qt::NoModifier, list()->rowRect(1).center());
    QVERIFY(list()->isEditorVisible());
    list()->editor()->selectAll();
    QTest::keyClick(list()->editor(), Qt::Key_Delete);
    QCOMPARE(list()->values(), QStringList({"a", ""}));
    // The emptied row stays in the list and as a blank line in the display, while the stored form
    // leaves it out, so value() and values() may differ in length.
    QCOMPARE(m_editor->value(), QString("a"));
    QCOMPARE(m_editor->display()->toPlainText(), QString("a\n"));
}

void TestMultilineEditWidget::returnClosesTheEditor()
{
    m_editor->setValue(QStringLiteral("a"));
    QSignalSpy returned(list(), &MultilineEditContentWidget::returnPressed);
    QTest::mouseDClick(list(), Qt::LeftButton, Qt::NoModifier, list()->rowRect(0).center());
    QVERIFY(list()->isEditorVisible());
    QTest::keyClicks(list()->editor(), QStringLiteral("b"));
    QTest::keyClick(list()->editor(), Qt::Key_Return);
    QVERIFY(!list()->isEditorVisible());
    QCOMPARE(list()->values(), QStringList{"ab"});
    QTRY_VERIFY(m_editor->scrollArea()->hasFocus());
    // The first Return was used up closing the line edit; the second reaches the scroll area with
    // no editor open and is passed on as returnPressed.
    QCOMPARE(returned.count(), 0);
    QTest::keyClick(m_editor->scrollArea(), Qt::Key_Return);
    QCOMPARE(returned.count(), 1);
}

void TestMultilineEditWidget::backspace()
{
    m_editor->setValue(QStringLiteral("a;b;c"));
    clickRow(2);
    QTest::mouseDClick(list(), Qt::LeftButton, Qt::NoModifier, list()->rowRect(2).center());
    QTest::keyClick(list()->editor(), Qt::Key_End);
    QTest::keyClick(list()->editor(), Qt::Key_Backspace);
    QCOMPARE(list()->values(), QStringList({"a", "b", ""}));
    QTest::keyClick(list()->editor(), Qt::Key_Return);
    // Backspace depends on where it lands: in the line edit it deleted the letter "c", in the
    // scroll area it takes away the emptied row, and the selection moves to the new last row.
    QTest::keyClick(m_editor->scrollArea(), Qt::Key_Backspace);
    QCOMPARE(list()->values(), QStringList({"a", "b"}));
    QCOMPARE(list()->currentIndex(), 1);
}

void TestMultilineEditWidget::setValueKeepsNoStaleRow()
{
    m_editor->setValue(QStringLiteral("a;b;c"));
    clickRow(2);
    m_editor->setValue(QStringLiteral("x"));
    // A kept index of 2 would point past the single new row. With nothing current, the click on
    // the remove button must change nothing.
    QVERIFY(!list()->hasCurrent());
    QTest::mouseClick(m_editor->removeButton(), Qt::LeftButton);
    QCOMPARE(list()->values(), QStringList{"x"});
}

QTEST_MAIN(TestMultilineEditWidget)
#include "tst_multilineeditwidget.moc"
