/*
 * Exercises the table of counters and the component around it. The helper table() turns labels
 * into counter lines, loads them and so starts their counts in the background; waitForResults()
 * then lets events run until the results are in. Tests also call the result slot directly with a
 * row's key, which lets them choose the numbers. Message boxes are answered through m_answers and
 * dialogs through a ModalDriver, both queued before the call that blocks on them.
 */
#include "currencyutil.h"
#include "dialoganswerer.h"
#include "modaldriver.h"
#include "statcountercompdata.h"
#include "statcountercontentwidget.h"
#include "statcounterlinedata.h"
#include "statcountertablewidget.h"
#include "statisticsfixture.h"
#include "stylizedbutton.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The counters table of a counter component: rows keyed by their line's XML, results applied
// to the rows that still hold their key, the counters added, edited, removed and moved.
class TestStatCounterTableWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void builtEmpty();
    void loadAndSave();
    void resultText_data();
    void resultText();
    void identicalRowsBothShown();
    void editWhileTheOldResultIsPending();
    void addOutsideDesignerMode();
    void addInDesignerModeCancelled();
    void doubleClickOutsideDesignerMode();
    void remove_data();
    void remove();
    void moveAtTheEnds_data();
    void moveAtTheEnds();
    void componentButtons();

private:
    // A table over the fixture with a component of the labelled lines, all counting books.
    std::unique_ptr<StatCounterTableWidget> table(const QStringList &labels);
    // Until no row waits for its first result.
    bool waitForResults(StatCounterTableWidget *shown);

    // The tables use its controller, so they must be gone before cleanup() resets it.
    std::unique_ptr<StatisticsFixture> m_fixture;
    std::unique_ptr<DialogAnswerer> m_answers;
    // The lines behind the latest table. It is a plain member that lives across tests, so it is
    // emptied before and after each one and again by table().
    StatCounterCompData m_data;
};

void TestStatCounterTableWidget::init()
{
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->fillRecords());
    m_answers = std::make_unique<DialogAnswerer>();
    m_data.counters.clear();
}

void TestStatCounterTableWidget::cleanup()
{
    m_data.counters.clear();
    m_answers.reset();
    m_fixture.reset();
}

// Repeated labels give lines with identical XML, which one test relies on. The table is returned
// without being shown and with its counts already started by loadCounters().
std::unique_ptr<StatCounterTableWidget> TestStatCounterTableWidget::table(const QStringList &labels)
{
    m_data.counters.clear();
    for (const QString &label : labels) {
        auto *line = new StatCounterLineData;
        line->label.setText(label);
        line->filter.setTables({QStringLiteral("books")});
        m_data.appendLine(line);
    }
    auto made = std::make_unique<StatCounterTableWidget>(nullptr, &m_fixture->controller);
    made->resize(400, 200);
    made->loadCounters(&m_data);
    return made;
}

// Returns false if results are still missing after 20 seconds. An empty table is ready as soon as
// no counter runs.
bool TestStatCounterTableWidget::waitForResults(StatCounterTableWidget *shown)
{
    return QTest::qWaitFor(
        [shown] {
            // "sum" is the placeholder of a row without a result. A cell left blank by a failed
            // statement counts as answered.
            for (int row = 0; row < shown->rowCount(); ++row)
                if (shown->item(row, 1)->text() == QLatin1String("sum"))
                    return false;
            // The texts alone are not enough: a row that already shows a number may have another
            // count under way.
            return shown->runningCounterCount() == 0;
        },
        20000);
}

void TestStatCounterTableWidget::builtEmpty()
{
    StatCounterTableWidget shown(nullptr, &m_fixture->controller);
    shown.resize(400, 200);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    QCOMPARE(shown.columnCount(), 2);
    QCOMPARE(shown.rowCount(), 0);
    QVERIFY(!shown.horizontalHeader()->isVisible());
    // The result column is fixed at 150 pixels and the label column takes the rest of the
    // viewport.
    QCOMPARE(shown.horizontalHeader()->sectionSize(1), 150);
    QCOMPARE(shown.horizontalHeader()->sectionSize(0), shown.viewport()->width() - 150);
    QCOMPARE(shown.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(shown.palette().color(QPalette::Base), QColor(0, 0, 0));
    // The last number is the alpha, 100 of 255, so the highlight lets the black base show through.
    QCOMPARE(shown.palette().color(QPalette::Highlight), QColor(56, 117, 215, 100));
}

void TestStatCounterTableWidget::loadAndSave()
{
    auto shown = table({QStringLiteral("First"), QStringLiteral("Second")});
    QCOMPARE(shown->rowCount(), 2);
    QCOMPARE(shown->item(0, 0)->text(), QStringLiteral("First"));
    // This has to be checked before any events run, as the placeholder is replaced once the result
    // is delivered.
    QCOMPARE(shown->item(1, 1)->text(), QStringLiteral("sum"));
    QVERIFY(!(shown->item(0, 0)->flags() & Qt::ItemIsEditable));
    // The key of a row is the line's XML written with exactly these arguments; other arguments
    // could give a text that no longer matches.
    const QString first = m_data.lines().first()->toXml(QStringLiteral("dump"), true, true);
    QCOMPARE(shown->counterXml(0), first);
    QVERIFY(waitForResults(shown.get()));
    QCOMPARE(shown->item(0, 1)->text(), QStringLiteral("3"));

    StatCounterCompData saved;
    shown->saveCounters(&saved);
    QCOMPARE(saved.lines().size(), 2);
    QCOMPARE(saved.lines().first()->toXml(QStringLiteral("dump"), true, true), first);
    // A row that rebuilds to no line is left out.
    shown->item(1, 0)->setData(Qt::UserRole, QStringLiteral("<dump class=\"NoSuchLine\"/>"));
    // Saving replaces what the target held: it had 2 lines from the first save and now has 1,
    // where appending would give 3.
    shown->saveCounters(&saved);
    QCOMPARE(saved.lines().size(), 1);
}

void TestStatCounterTableWidget::resultText_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<double>("sum");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("summed");
    QTest::addColumn<QString>("text");
    // The cell shows the count, then " : " and the sum if one was asked for.
    QTest::newRow("count and sum") << qint64(12) << 30.5 << QString() << true << "12 : 30.5";
    QTest::newRow("count alone") << qint64(12) << 0.0 << QString() << false << "12";
    // A sum of 0 is a real result and is shown; what hides it is the summed flag, a negative value
    // or not a number.
    QTest::newRow("a sum of 0") << qint64(12) << 0.0 << QString() << true << "12 : 0";
    QTest::newRow("a sum below 0") << qint64(12) << -1.0 << QString() << true << "12";
    QTest::newRow("not a number") << qint64(12) << qQNaN() << QString() << true << "12";
    // A count of -1 stands for a failed statement and blanks the whole cell, even though a sum of
    // 4 comes with it.
    QTest::newRow("a failed statement") << qint64(-1) << 4.0 << QString() << true << "";
    // The expected price goes through the same formatter and system locale, so the row does not
    // depend on the machine's settings.
    QTest::newRow("a price") << qint64(3) << 29.5 << "EUR" << true
                             << "3 : " + CurrencyUtil::formatPrice(29.5, QStringLiteral("EUR"),
                                                                   CurrencyUtil::systemLocale());
}

void TestStatCounterTableWidget::resultText()
{
    QFETCH(qint64, count);
    QFETCH(double, sum);
    QFETCH(QString, currency);
    QFETCH(bool, summed);
    auto shown = table({QStringLiteral("One")});
    // The real count must be in first, or it could arrive later and overwrite the numbers fed in
    // by hand.
    QVERIFY(waitForResults(shown.get()));
    shown->on_sql_results_received(shown->counterXml(0), count, sum, currency, summed);
    QTEST(shown->item(0, 1)->text(), "text");
}

void TestStatCounterTableWidget::identicalRowsBothShown()
{
    auto shown = table({QStringLiteral("Same"), QStringLiteral("Same")});
    QCOMPARE(shown->counterXml(0), shown->counterXml(1));
    // One result fills each row that holds its key. No events run between this call and the
    // checks, so the real counts cannot interfere.
    shown->on_sql_results_received(shown->counterXml(0), 41, 0, QString(), false);
    QCOMPARE(shown->item(0, 1)->text(), QStringLiteral("41"));
    QCOMPARE(shown->item(1, 1)->text(), QStringLiteral("41"));
}

// Edits a counter whose first count may still be running, then delivers a late result under the
// key it had before the edit.
void TestStatCounterTableWidget::editWhileTheOldResultIsPending()
{
    m_fixture->controller.designerMode = true;
    auto shown = table({QStringLiteral("Before")});
    // Kept from before the edit, as the row's key changes with its line.
    const QString oldKey = shown->counterXml(0);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    shown->selectRow(0);
    ModalDriver driver;
    driver.queue([](QWidget *dialog) {
        auto *label = dialog->findChild<QLineEdit *>(QStringLiteral("edit_counter_label"));
        label->selectAll();
        QTest::keyClicks(label, QStringLiteral("After"));
        ModalDriver::clickOk(dialog);
    });
    QSignalSpy modified(shown.get(), &StatCounterTableWidget::modified);
    // Returns when the dialog is closed, so the queued steps have run and the row already carries
    // the new label.
    shown->onEditCounter();
    QCOMPARE(driver.seen(), QStringList{"StatCounterLinePropertyDialog"});
    QCOMPARE(modified.size(), 1);
    QCOMPARE(shown->item(0, 0)->text(), QStringLiteral("After"));
    // The label is part of the XML, so renaming alone is enough to give the row a new key.
    QVERIFY(shown->counterXml(0) != oldKey);
    QVERIFY(waitForResults(shown.get()));
    QCOMPARE(shown->item(0, 1)->text(), QStringLiteral("3"));
    // The edit's own result stays: one still due for the line as it was is dropped.
    shown->on_sql_results_received(oldKey, 999, 0, QString(), false);
    // Still 3 and not 999, since no row holds the old key any more.
    QCOMPARE(shown->item(0, 1)->text(), QStringLiteral("3"));
}

void TestStatCounterTableWidget::addOutsideDesignerMode()
{
    auto shown = table({QStringLiteral("One")});
    QVERIFY(waitForResults(shown.get()));
    QSignalSpy modified(shown.get(), &StatCounterTableWidget::modified);
    // Nothing is queued on this driver; it is there to show that no dialog was opened.
    ModalDriver driver;
    shown->onAddCounter();
    QVERIFY(driver.seen().isEmpty());
    QCOMPARE(modified.size(), 1);
    QCOMPARE(shown->rowCount(), 2);
    QCOMPARE(shown->item(1, 0)->text(), QStringLiteral("New counter"));
    QVERIFY(shown->item(1, 0)->isSelected());
    // A new counter counts every record of every table.
    QVERIFY(waitForResults(shown.get()));
    // The total of 5 is the 3 books plus the 2 records of the other tables.
    QCOMPARE(shown->item(1, 1)->text(), QStringLiteral("5"));
}

void TestStatCounterTableWidget::addInDesignerModeCancelled()
{
    m_fixture->controller.designerMode = true;
    auto shown = table({});
    ModalDriver driver;
    driver.queue([](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    shown->onAddCounter();
    QCOMPARE(driver.seen(), QStringList{"StatCounterLinePropertyDialog"});
    // Cancelling the dialog does not take the new row back: it stays with its defaults and is
    // counted like any other.
    QCOMPARE(shown->rowCount(), 1);
    QVERIFY(waitForResults(shown.get()));
    QCOMPARE(shown->item(0, 1)->text(), QStringLiteral("5"));
}

void TestStatCounterTableWidget::doubleClickOutsideDesignerMode()
{
    auto shown = table({QStringLiteral("One")});
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    ModalDriver driver;
    // The cell's rectangle is taken after the table is on screen, when the columns have their
    // final widths and the click will hit the label.
    const QRect cell = shown->visualItemRect(shown->item(0, 0));
    QTest::mouseDClick(shown->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QVERIFY(driver.seen().isEmpty());
    QCOMPARE(shown->item(0, 0)->text(), QStringLiteral("One"));
}

void TestStatCounterTableWidget::remove_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // A selected value of -1 means that no row is selected before the removal.
    QTest::newRow("yes") << 1 << int(QMessageBox::Yes) << QStringList{"First", "Third"};
    QTest::newRow("no") << 1 << int(QMessageBox::No) << QStringList{"First", "Second", "Third"};
    QTest::newRow("nothing selected") << -1 << int(QMessageBox::Yes) << QStringList{"First", "Second", "Third"};
}

void TestStatCounterTableWidget::remove()
{
    QFETCH(int, selected);
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    auto shown = table({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")});
    if (selected >= 0)
        shown->selectRow(selected);
    // The answer is queued first, because onRemoveCounter() blocks on its question. It is needed
    // even with nothing selected, as the question is asked then too.
    m_answers->queueButton(QMessageBox::StandardButton(answer));
    QSignalSpy modified(shown.get(), &StatCounterTableWidget::modified);
    shown->onRemoveCounter();
    // The question comes first, whatever is selected.
    QCOMPARE(m_answers->messageTexts(), QStringList{"Are you sure you want to delete this counter ?"});
    QStringList labels;
    for (int row = 0; row < shown->rowCount(); ++row)
        labels << shown->item(row, 0)->text();
    QCOMPARE(labels, left);
    // Three labels left means that nothing was removed, and then modified() must stay silent.
    // Removing Second leaves two and emits it once.
    QCOMPARE(modified.size(), labels.size() == 3 ? 0 : 1);
}

void TestStatCounterTableWidget::moveAtTheEnds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("order");
    // Moving the top row up or the bottom row down changes nothing; there is no wrapping round to
    // the other end.
    QTest::newRow("top up") << 0 << true << QStringList{"A", "B", "C"};
    QTest::newRow("bottom down") << 2 << false << QStringList{"A", "B", "C"};
    QTest::newRow("middle up") << 1 << true << QStringList{"B", "A", "C"};
}

void TestStatCounterTableWidget::moveAtTheEnds()
{
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(QStringList, order);
    auto shown = table({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    shown->selectRow(row);
    QSignalSpy modified(shown.get(), &StatCounterTableWidget::modified);
    if (up)
        shown->onMoveUpCounter();
    else
        shown->onMoveDownCounter();
    QStringList labels;
    for (int i = 0; i < shown->rowCount(); ++i)
        labels << shown->item(i, 0)->text();
    QCOMPARE(labels, order);
    // Moving does not emit modified(), not even in the middle row's case, where the order does
    // change.
    QCOMPARE(modified.size(), 0);
    StatCounterCompData saved;
    shown->saveCounters(&saved);
    // Saving follows the rows as shown: after B has moved above A, the first line saved is B.
    QCOMPARE(saved.lines().first()->label.text(true), order.first());
}

// Checks the buttons of the whole component against the record it loaded, which the test reads
// directly to see what was written back.
void TestStatCounterTableWidget::componentButtons()
{
    auto *record = new StatCounterCompData;
    record->title.setText(QStringLiteral("My counters"));
    record->rect = QRect(0, 0, 380, 220);
    auto *line = new StatCounterLineData;
    line->label.setText(QStringLiteral("Books"));
    line->filter.setTables({QStringLiteral("books")});
    line->sumFormula = QStringLiteral("price");
    record->appendLine(line);
    StatCounterContentWidget component(nullptr, &m_fixture->controller);
    component.loadData(record);
    component.show();
    QVERIFY(QTest::qWaitForWindowExposed(&component));
    QVERIFY(waitForResults(component.table()));
    auto *remove = component.findChild<StylizedButton *>(QStringLiteral("bt_remove_counter"));
    // Removing needs a selected row, so the button is disabled until one is chosen.
    QVERIFY(!remove->isEnabled());
    component.table()->selectRow(0);
    QVERIFY(remove->isEnabled());
    TestSupport::grabForReview(&component, QStringLiteral("statistics-counter-component"));
    QSignalSpy modified(&component, &DynComponentWidget::modified);
    // The fixture is not in designer mode here, so adding opens no dialog and the click returns at
    // once.
    QTest::mouseClick(component.findChild<StylizedButton *>(QStringLiteral("bt_add_counter")), Qt::LeftButton);
    QCOMPARE(modified.size(), 1);
    // The record follows at once.
    QCOMPARE(record->lines().size(), 2);
    // Adding selects the new row, so Books has to be selected again before it can be moved.
    component.table()->selectRow(0);
    QTest::mouseClick(component.findChild<StylizedButton *>(QStringLiteral("bt_down_counter")), Qt::LeftButton);
    // A move does not announce itself through modified(), so the record is written explicitly
    // before its order is read. Books has gone from first to last of the two lines.
    component.saveData();
    QCOMPARE(record->lines().last()->label.text(true), QStringLiteral("Books"));
    delete record;
}

QTEST_MAIN(TestStatCounterTableWidget)
#include "tst_statcountertablewidget.moc"
