/*
 * Drives one edit of a saved filter through the real dialog and checks the outcome on the action
 * panel. The fixture opens a collection with records, a queued callback works the modal dialog
 * while the edit call is running, and the test then compares the element's XML and its panel
 * counter. The counter goes from 2 to 1 with the edit and back to 2 with undo.
 */
#include "recordsfixture.h"

#include "actionpaneledits.h"
#include "commonfieldwidget.h"
#include "conditiondblinewidget.h"
#include "dbfilteringwidget.h"
#include "gui_actionfilter.h"
#include "modaldriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// A saved filter edited in its dialog's filter editor, in the open collection: what the editor
// refuses never reaches the element; what it accepts is counted again on the panel.
class TestSavedFilterEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editedConditionReachesThePanelCounter();

private:
    std::unique_ptr<RecordsFixture> m_fixture;
};

void TestSavedFilterEdit::init()
{
    m_fixture = std::make_unique<RecordsFixture>();
    QVERIFY(m_fixture->openWithRecords());
}

void TestSavedFilterEdit::cleanup()
{
    m_fixture.reset();
}

void TestSavedFilterEdit::editedConditionReachesThePanelCounter()
{
    RecordsFixture &f = *m_fixture;
    auto *quote = qobject_cast<GUI_actionFilter *>(f.proxy->findGuiElement(QStringLiteral("quote")));
    QVERIFY(quote);
    auto *item = qobject_cast<ActionItem *>(f.proxy->actionPanelViewFor(quote));
    QVERIFY(item);
    QCOMPARE(item->counter(), 2);
    QVERIFY2(f.countersDisagreeing().isEmpty(), qPrintable(f.countersDisagreeing().join(QLatin1String("; "))));
    // Taken with the same arguments as the later dump inside the dialog, so any difference between
    // the two strings is a change to the element.
    const QString before = quote->toXml(QStringLiteral("dump"), true, false);

    // A failed check inside the callback returns only from the callback. This flag stays false if
    // the callback never gets as far as the refused OK, so the test function can fail on it as
    // well.
    bool refusedKeptOpen = false;
    ModalDriver driver;
    // Queued before the edit starts, because the code after editElement() runs only once the
    // dialog is done.
    driver.queue([&](QWidget *shown) {
        auto *editor = shown->findChild<DBFilteringWidget *>();
        QVERIFY(editor);
        QCOMPARE(editor->rows().size(), 1);
        auto *value = editor->rows().first()->valueEditor()->findChild<QLineEdit *>();
        QVERIFY(value);
        QCOMPARE(value->text(), QStringLiteral("It's"));
        value->setFocus();
        value->selectAll();
        QTest::keyClick(value, Qt::Key_Delete);
        QTest::mouseClick(shown->findChild<QAbstractButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        refusedKeptOpen = shown->isVisible();
        QCOMPARE(quote->toXml(QStringLiteral("dump"), true, false), before);
        // The keys that follow go to whichever widget has focus, so wait until that is one inside
        // the editor.
        QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dune"));
        QTest::mouseClick(shown->findChild<QAbstractButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    QVERIFY(ActionPanelEdits::editElement(f.window.get(), f.proxy, quote));
    QVERIFY(refusedKeptOpen);
    // The element is rebuilt by the update: look it up again.
    quote = qobject_cast<GUI_actionFilter *>(f.proxy->findGuiElement(QStringLiteral("quote")));
    QVERIFY(quote);
    QVERIFY(quote->toXml(QStringLiteral("dump"), true, false).contains(QStringLiteral("val=\"Dune\"")));
    QVERIFY(f.waitForCounts());
    // The panel view is looked up anew on each retry, so a replaced item is not read through an
    // old pointer.
    QTRY_COMPARE(qobject_cast<ActionItem *>(f.proxy->actionPanelViewFor(quote))->counter(), 1);
    QVERIFY2(f.countersDisagreeing().isEmpty(), qPrintable(f.countersDisagreeing().join(QLatin1String("; "))));

    f.stack()->undo();
    QVERIFY(f.waitForCounts());
    quote = qobject_cast<GUI_actionFilter *>(f.proxy->findGuiElement(QStringLiteral("quote")));
    QTRY_COMPARE(qobject_cast<ActionItem *>(f.proxy->actionPanelViewFor(quote))->counter(), 2);
    QVERIFY2(f.countersDisagreeing().isEmpty(), qPrintable(f.countersDisagreeing().join(QLatin1String("; "))));
}

QTEST_MAIN(TestSavedFilterEdit)
#include "tst_savedfilteredit.moc"
