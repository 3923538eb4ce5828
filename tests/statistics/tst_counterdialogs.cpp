/*
 * Drives the counter dialogs as a user would and compares the counter data before and after OK or
 * Cancel. A modal exec() blocks the test, so what should happen in a dialog is queued on a
 * ModalDriver beforehand and runs once the dialog is shown. A dialog opened from within another
 * gets a second driver, created inside the running action. Checks in such an action that could
 * fail sit in a small lambda where the dialog must be closed afterwards. The fixture stays without
 * records, because the choices come from the masks alone.
 */
#include "dbatomiccondition.h"
#include "dbfilteringwidget.h"
#include "modaldriver.h"
#include "statcountercompdata.h"
#include "statcounterlinedata.h"
#include "statcounterlinepropertydialog.h"
#include "statcounterpropertydialog.h"
#include "stateditsumformuladialog.h"
#include "statisticsfixture.h"
#include "stylizedbutton.h"
#include "tablabel.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

// The dialogs of the counters: a component's title, a line's sum and a line's settings, each on
// a working copy written back on OK only.
class TestCounterDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Only the masks are needed, so fillRecords() is not called and each data row starts with a
    // new, empty collection.
    void init();
    void cleanup();
    void componentTitle_data();
    void componentTitle();
    void sumChoices_data();
    void sumChoices();
    void sumAcceptedOrCancelled_data();
    void sumAcceptedOrCancelled();
    void countingChoice_data();
    void countingChoice();
    void countingAfterAMaskChange_data();
    void countingAfterAMaskChange();
    void sumLabel_data();
    void sumLabel();
    void labelSimplifiedInOneLanguage();
    void cancelAfterTheSumDialog();
    void refusedConditionKeepsTheDialogOpen();

private:
    // Runs the line dialog on the line; the actions fill the dialogs it opens in turn, and the
    // last one closes it. Returns exec()'s result.
    int runLineDialog(StatCounterLineData *line, const QList<std::function<void(QWidget *)>> &actions,
                      QStringList *seen = nullptr);

    std::unique_ptr<StatisticsFixture> m_fixture;
};

namespace
{

// The label has a text in two languages, so a test can see that an edit in one leaves the other
// alone. The line is made on the heap; the tests hold it in a unique_ptr or append it to a
// component.
StatCounterLineData *line(const QStringList &tables, const QString &formula = QString(),
                          const QString &counting = QString())
{
    auto *made = new StatCounterLineData;
    made->label.setText(QStringLiteral("en"), QStringLiteral("Books"));
    made->label.setText(QStringLiteral("fr"), QStringLiteral("Livres"));
    made->filter.setTables(tables);
    made->sumFormula = formula;
    made->fieldCustomCounting = counting;
    return made;
}

// A missing button is reported under its name. The failed check leaves this helper only, and the
// calling action goes on.
void clickNamed(QWidget *dialog, const QString &name)
{
    auto *button = dialog->findChild<QAbstractButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Some dialogs have a standard button box and others a button of their own named cancelButton; the
// box is tried first.
void clickCancel(QWidget *dialog)
{
    if (auto *box = dialog->findChild<QDialogButtonBox *>()) {
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return;
    }
    clickNamed(dialog, QStringLiteral("cancelButton"));
}

// Chooses these masks, in the mask chooser the filter editor opens.
std::function<void(QWidget *)> chooseMasks(const QStringList &titles)
{
    // The titles are copied into the action, since it runs after this function has returned.
    return [titles](QWidget *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listTables"));
        auto *all = dialog->findChild<QCheckBox *>(QStringLiteral("cb_choose_all_masks"));
        // The choice of all masks is switched off first, so that the rows selected below decide.
        if (all->isChecked())
            all->setChecked(false);
        // Each row is set one way or the other, which also drops masks that were selected when the
        // chooser opened.
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setSelected(titles.contains(list->item(row)->text()));
        ModalDriver::clickOk(dialog);
    };
}

QStringList items(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

void TestCounterDialogs::init()
{
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestCounterDialogs::cleanup()
{
    m_fixture.reset();
}

// A title is stored as entries of the form language@text. An empty "typed" means the field is left
// as it was found.
void TestCounterDialogs::componentTitle_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("unchanged") << QStringList{"en@Counters", "fr@Compteurs"} << QString() << "Counters"
                               << QStringList{"en@Counters", "fr@Compteurs"};
    // The interface is English, so typing replaces the English entry and the French one stays.
    QTest::newRow("another language kept") << QStringList{"en@Counters", "fr@Compteurs"} << "Totals"
                                           << "Counters" << QStringList{"en@Totals", "fr@Compteurs"};
    // Shown in the collection's default language, and stored for the interface's.
    QTest::newRow("no text in the interface language")
        << QStringList{"fr@Compteurs"} << QString() << "Compteurs" << QStringList{"fr@Compteurs", "en@Compteurs"};
}

void TestCounterDialogs::componentTitle()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, stored);
    StatCounterCompData record;
    record.title.entries = entries;
    record.appendLine(line({QStringLiteral("books")}));
    // The counters are dumped before the dialog opens: editing the title must not touch the lines
    // of the same component.
    const QString counters = record.lines().first()->toXml(QStringLiteral("dump"), false, true);
    StatCounterPropertyDialog dialog(nullptr, &m_fixture->controller, &record);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Stat counter general settings"));
    QCOMPARE(dialog.size(), QSize(457, 177));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edit_title"));
    QCOMPARE(edit->text(), shown);
    if (!typed.isEmpty()) {
        // The old text is selected so that the typed one replaces it instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }
    ModalDriver driver;
    // Queued before exec(), which returns only after this action has clicked OK.
    driver.queue([](QWidget *shownDialog) {
        TestSupport::grabForReview(shownDialog, QStringLiteral("statistics-counter-component-dialog"));
        ModalDriver::clickOk(shownDialog);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(record.title.entries, stored);
    QCOMPARE(record.lines().first()->toXml(QStringLiteral("dump"), false, true), counters);
}

// A field is offered only if all tables of the line have it. The first choice is to make no sum.
void TestCounterDialogs::sumChoices_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("one table") << QStringList{"books"} << QStringList{"Do not calculate total price", "Price"};
    QTest::newRow("two tables that share it")
        << QStringList{"books", "comics"} << QStringList{"Do not calculate total price", "Price"};
    // The posters have no price, so nothing is left in common with the books but the choice of no
    // sum.
    QTest::newRow("a table without a price")
        << QStringList{"books", "posters"} << QStringList{"Do not calculate total price"};
}

void TestCounterDialogs::sumChoices()
{
    QFETCH(QStringList, tables);
    const std::unique_ptr<StatCounterLineData> edited(line(tables));
    StatEditSumFormulaDialog dialog(nullptr, &m_fixture->controller, edited.get());
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cb_field_sum"));
    QTEST(items(combo), "choices");
    // The visible text is the field's title, while the item data holds the column name that is
    // stored. The entry for no sum carries an empty one.
    QCOMPARE(combo->itemData(combo->count() - 1).toString(), combo->count() > 1 ? QStringLiteral("price") : QString());
}

void TestCounterDialogs::sumAcceptedOrCancelled_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no formula, accepted") << QString() << "Do not calculate total price" << true << QString();
    QTest::newRow("a price field") << "price"
                                   << "Price" << true << "price";
    // "price*2" is not among the choices, so the dialog shows the first one, and OK then replaces
    // the formula by none.
    QTest::newRow("a hand-written formula, accepted") << "price*2"
                                                      << "Do not calculate total price" << true << QString();
    // The dialog shows the same choice as in the row before, but Cancel keeps the formula the user
    // wrote.
    QTest::newRow("a hand-written formula, cancelled") << "price*2"
                                                       << "Do not calculate total price" << false << "price*2";
}

void TestCounterDialogs::sumAcceptedOrCancelled()
{
    QFETCH(QString, formula);
    QFETCH(bool, accept);
    const std::unique_ptr<StatCounterLineData> edited(line({QStringLiteral("books")}, formula));
    StatEditSumFormulaDialog dialog(nullptr, &m_fixture->controller, edited.get());
    // QTEST fetches the "current" column by itself, which is why it is not among the QFETCH lines
    // above.
    QTEST(dialog.findChild<QComboBox *>(QStringLiteral("cb_field_sum"))->currentText(), "current");
    ModalDriver driver;
    driver.queue([accept](QWidget *shown) {
        TestSupport::grabForReview(shown, QStringLiteral("statistics-sum-dialog"));
        if (accept)
            ModalDriver::clickOk(shown);
        else
            clickCancel(shown);
    });
    dialog.exec();
    QTEST(edited->sumFormula, "stored");
}

// The dialog lives only within this call, so what the caller finds in the line afterwards is what
// the dialog wrote back. Actions run in the order of the list.
int TestCounterDialogs::runLineDialog(StatCounterLineData *edited, const QList<std::function<void(QWidget *)>> &actions,
                                      QStringList *seen)
{
    StatCounterLinePropertyDialog dialog(nullptr, &m_fixture->controller, edited);
    ModalDriver driver;
    for (const auto &action : actions)
        driver.queue(action);
    const int result = dialog.exec();
    if (seen)
        *seen = driver.seen();
    return result;
}

// The columns up to "current" describe the dialog as it opens, except that with "check" set the
// box is clicked first and "current" is the choice after that click.
void TestCounterDialogs::countingChoice_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("counting");
    QTest::addColumn<bool>("boxShown");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("comboShown");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("stored");
    // The posters have no number field, so the box itself is hidden and there is nothing to
    // choose.
    QTest::newRow("no number field in common")
        << QStringList{"posters"} << QString() << false << false << false << QString() << false << QString();
    // Ticking the box shows the combo on its first item, which is only a prompt. Accepting it
    // stores no field.
    QTest::newRow("checked on the first item") << QStringList{"books"} << QString() << true << false << false
                                               << "-- Choose a field to do counting" << true << QString();
    QTest::newRow("a number field of the masks")
        << QStringList{"books"} << "copies" << true << true << true << "Copies" << false << "copies";
    // Offered but not chosen: OK stores no field rather than one the user cannot see.
    QTest::newRow("a field the masks lack")
        << QStringList{"comics"} << "copies" << true << true << true << QString() << false << QString();
}

void TestCounterDialogs::countingChoice()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, counting);
    QFETCH(bool, boxShown);
    QFETCH(bool, checked);
    QFETCH(bool, comboShown);
    QFETCH(QString, current);
    QFETCH(bool, check);
    const std::unique_ptr<StatCounterLineData> edited(line(tables, QString(), counting));
    const int result = runLineDialog(
        edited.get(), {[=](QWidget *dialog) {
            auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("cb_customize_element_counting"));
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("cb_customize_field_counting"));
            // isVisible() is true only while the dialog is on screen, so these checks run inside
            // the action and not before exec().
            QCOMPARE(box->isVisible(), boxShown);
            QCOMPARE(box->isChecked(), checked);
            QCOMPARE(combo->isVisible(), comboShown);
            if (check) {
                // Clicks near the left edge, on the tick mark. The box may be wider than its text,
                // and a click in its empty middle would not toggle it.
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
                QVERIFY(combo->isVisible());
                // The prompt has empty item data, and that is what makes OK store an empty field
                // name.
                QCOMPARE(combo->itemData(0).toString(), QString());
            }
            QCOMPARE(combo->currentText(), current);
            TestSupport::grabForReview(dialog, QStringLiteral("statistics-counter-line-dialog-%1").arg(int(check)));
            ModalDriver::clickOk(dialog);
        }});
    QCOMPARE(result, int(QDialog::Accepted));
    QTEST(edited->fieldCustomCounting, "stored");
}

// "chosen" is picked in the dialog before the masks change; when it is empty, the field comes from
// the line itself.
void TestCounterDialogs::countingAfterAMaskChange_data()
{
    QTest::addColumn<QString>("counting");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("masks");
    QTest::addColumn<bool>("comboShown");
    QTest::addColumn<QString>("current");
    // Books and comics both have pages as a number, so the choice survives the change.
    QTest::newRow("a chosen field still offered")
        << QString() << "Pages" << QStringList{"Books", "Comics"} << true << "Pages";
    // The comics have no copies. The combo stays visible but shows no choice, rather than moving
    // to another field unasked.
    QTest::newRow("a chosen field no longer offered")
        << QString() << "Copies" << QStringList{"Books", "Comics"} << true << QString();
    // The posters have no number field at all, so both the box's tick and the combo have to go.
    QTest::newRow("the line's field, then masks without numbers")
        << "copies" << QString() << QStringList{"Posters"} << false << QString();
}

void TestCounterDialogs::countingAfterAMaskChange()
{
    QFETCH(QString, counting);
    QFETCH(QString, chosen);
    QFETCH(QStringList, masks);
    QFETCH(bool, comboShown);
    QFETCH(QString, current);
    const std::unique_ptr<StatCounterLineData> edited(line({QStringLiteral("books")}, QString(), counting));
    // The mask chooser runs within the click; the checks follow it.
    const int result = runLineDialog(
        edited.get(), {[&](QWidget *dialog) {
            auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("cb_customize_element_counting"));
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("cb_customize_field_counting"));
            if (!chosen.isEmpty()) {
                // The box is ticked before the field is picked, the order a user has to follow, as
                // the combo is hidden until then.
                box->setChecked(true);
                combo->setCurrentText(chosen);
            }
            // A driver of its own for the chooser: the outer one is busy running this action.
            ModalDriver inner;
            inner.queue(chooseMasks(masks));
            // The click opens the chooser and returns only when it is closed, so the inner driver
            // must already hold its action.
            QTest::mouseClick(dialog->findChild<TabLabel *>(QStringLiteral("tlMasks"))->button(), Qt::LeftButton);
            // A failed check returns from this lambda only. Cancel is then still clicked;
            // otherwise the dialog would stay open and exec() would not return.
            [&] {
                // The number of tables shows that the chooser's answer reached the filter, before
                // the combo is judged by it.
                QCOMPARE(dialog->findChild<DBFilteringWidget *>()->currentFilterData().tables().size(), masks.size());
                // Rebuilt at once; the combo follows the box.
                QCOMPARE(combo->isVisible(), comboShown);
                QCOMPARE(combo->isVisible(), box->isChecked());
                if (comboShown)
                    QCOMPARE(combo->currentText(), current);
            }();
            clickCancel(dialog);
        }});
    // Cancel also shows that the inner chooser's OK did not accept the outer dialog.
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestCounterDialogs::sumLabel_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("text");
    // The column is found whatever its case, and the label shows the field's title instead of the
    // formula.
    QTest::newRow("a price field") << "PRICE"
                                   << "Compute total sum on : Price";
    // A formula that is more than a column name has no title to show, so the text ends after the
    // colon.
    QTest::newRow("no such column") << "price*2"
                                    << "Compute total sum on : ";
    QTest::newRow("none") << QString() << "No sum defined";
}

void TestCounterDialogs::sumLabel()
{
    QFETCH(QString, formula);
    const std::unique_ptr<StatCounterLineData> edited(line({QStringLiteral("books")}, formula));
    // The label is filled by the constructor, so the dialog is not shown here.
    StatCounterLinePropertyDialog dialog(nullptr, &m_fixture->controller, edited.get());
    QTEST(dialog.findChild<QLabel *>(QStringLiteral("label_sum"))->text(), "text");
}

void TestCounterDialogs::labelSimplifiedInOneLanguage()
{
    const std::unique_ptr<StatCounterLineData> edited(line({QStringLiteral("books")}));
    const int result = runLineDialog(edited.get(), {[](QWidget *dialog) {
                                         auto *edit =
                                             dialog->findChild<QLineEdit *>(QStringLiteral("edit_counter_label"));
                                         QCOMPARE(edit->text(), QStringLiteral("Books"));
                                         edit->selectAll();
                                         // Blanks at both ends and a run of three in the middle:
                                         // OK must store "Read books", with single blanks.
                                         QTest::keyClicks(edit, QStringLiteral("  Read   books "));
                                         ModalDriver::clickOk(dialog);
                                     }});
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(edited->label.text(QStringLiteral("en")), QStringLiteral("Read books"));
    QCOMPARE(edited->label.text(QStringLiteral("fr")), QStringLiteral("Livres"));
}

void TestCounterDialogs::cancelAfterTheSumDialog()
{
    const std::unique_ptr<StatCounterLineData> edited(line({QStringLiteral("books")}));
    // The whole line as XML, so a change in any field it writes out would show, not only one in
    // the formula.
    const QString before = edited->toXml(QStringLiteral("dump"), false, true);
    // The sum dialog runs within the click, answered by a driver of its own.
    const int result = runLineDialog(
        edited.get(), {[&](QWidget *dialog) {
            ModalDriver inner;
            inner.queue([](QWidget *sumDialog) {
                sumDialog->findChild<QComboBox *>(QStringLiteral("cb_field_sum"))
                    ->setCurrentText(QStringLiteral("Price"));
                ModalDriver::clickOk(sumDialog);
            });
            // The sum dialog opens and closes within this click. When it returns, the label must
            // already show the new choice.
            QTest::mouseClick(dialog->findChild<StylizedButton *>(QStringLiteral("bt_edit_sum")), Qt::LeftButton);
            [&] {
                QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_sum"))->text(),
                         QStringLiteral("Compute total sum on : Price"));
            }();
            clickCancel(dialog);
        }});
    QCOMPARE(result, int(QDialog::Rejected));
    // OK in the sum dialog reached only the copy held by the line dialog, and Cancel there drops
    // it.
    QCOMPARE(edited->toXml(QStringLiteral("dump"), false, true), before);
}

// A condition that searches for text but has none is refused on OK. The dialog must stay open,
// leave the line as it was and lead the user to the empty field.
void TestCounterDialogs::refusedConditionKeepsTheDialogOpen()
{
    const std::unique_ptr<StatCounterLineData> edited(line({QStringLiteral("books")}));
    // The value is never set, which is what makes this condition incomplete.
    auto *empty = new DBAtomicCondition;
    empty->field = QStringLiteral("title");
    empty->comparator = DBAtomicCondition::Contains;
    edited->filter.addCondition(empty);
    const QString before = edited->toXml(QStringLiteral("dump"), false, true);
    StatCounterLinePropertyDialog dialog(nullptr, &m_fixture->controller, edited.get());
    // Shown without exec(), so that the test keeps control and can look at the dialog between the
    // two clicks on OK.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabForReview(&dialog, QStringLiteral("statistics-counter-line-dialog"));
    QTest::mouseClick(dialog.findChild<QAbstractButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    // 0 is also the value of Rejected, so this alone would not tell a refusal from a cancel; the
    // visibility check above does.
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(edited->toXml(QStringLiteral("dump"), false, true), before);
    // The focus may move only when events are handled, so this is tried repeatedly. It has to end
    // up inside the filter editor.
    QTRY_VERIFY(dialog.findChild<DBFilteringWidget *>()->isAncestorOf(QApplication::focusWidget()));
    // The text goes to whatever has the focus. It can complete the condition only if that is the
    // condition's own value field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("dune"));
    QTest::mouseClick(dialog.findChild<QAbstractButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The second OK wrote the working copy back, and the typed value is now part of the line.
    QVERIFY(edited->toXml(QStringLiteral("dump"), false, true).contains(QStringLiteral("dune")));
}

QTEST_MAIN(TestCounterDialogs)
#include "tst_counterdialogs.moc"
