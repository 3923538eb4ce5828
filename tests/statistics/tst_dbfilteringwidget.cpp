/*
 * Builds filters by hand, binds each to an editor widget, works it through clicks, typed keys or
 * emitted signals, then compares the rows, the editor's working copy and the filter itself. QtTest
 * calls init() before and cleanup() after each test, data rows included, so no window or fixture
 * passes from one run to the next. The tests get their editor from editor(), which parents it to
 * the shared window; the popup test instead takes the one inside a real dialog. Edits reach the
 * filter only through saveFilterData(), so many checks look at the filter both before and after
 * that call.
 */
#include "applicationsettings.h"
#include "commonfieldwidget.h"
#include "conditiondblinewidget.h"
#include "datetimeeditcustom.h"
#include "dbatomiccondition.h"
#include "dbfilteringwidget.h"
#include "dbtablechooserdialog.h"
#include "elidedlabel.h"
#include "gui_actionfilter.h"
#include "intelligentlistdialog.h"
#include "masklayoutloanitemdata.h"
#include "modaldriver.h"
#include "statisticsfixture.h"
#include "stylizedbutton.h"
#include "tablabel.h"
#include "tarvisktitlebar.h"
#include "tarviskutils.h"
#include "testsupport.h"
#include "windowmanagerdisplay.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include <memory>

// The filter editor and its condition rows, over the three masks of the fixture: a working
// copy written back only by saveFilterData, the masks, the operator, the rows' fields,
// comparators and value editors.
class TestDBFilteringWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void operatorShownForTwoConditions();
    void operatorOutsideItsChoices();
    void nestedSetKept();
    void allMasksChosen();
    void unsavedEditsLeaveTheFilter();
    void emptyTextRefused();
    void newRowIsBlank();
    void fieldList_data();
    void fieldList();
    void textFieldInUseStaysOffered();
    void operatorsAndEditors_data();
    void operatorsAndEditors();
    void otherFieldKeepsComparatorClearsValue();
    void wheelScrollsTheList();
    void rowsStripedBySerialNumber();
    void popupsOpenAtTheirWidget_data();
    void popupsOpenAtTheirWidget();

private:
    // The editor bound to the filter, shown.
    DBFilteringWidget *editor(DBFilterData *filter);
    // Picks the field by its label in the row, as a click in its list would.
    static void chooseField(ConditionDBLineWidget *row, const QString &label);
    static QStringList items(QComboBox *combo);

    // Owns the controller that the editors are bound to, so it has to outlive m_window. Declared
    // first, it is also destroyed last.
    std::unique_ptr<StatisticsFixture> m_fixture;
    // Parent and owner of the widgets that editor() makes; resetting it deletes them.
    std::unique_ptr<QWidget> m_window;
};

namespace
{

// Returned as a bare pointer that callers hand straight to addCondition(). Without a value the
// condition holds an invalid QVariant, which is enough for comparators such as IsChecked.
DBAtomicCondition *condition(const QString &field, int comparator, const QVariant &value = QVariant())
{
    auto *made = new DBAtomicCondition;
    made->field = field;
    made->comparator = comparator;
    made->value = value;
    return made;
}

// Sends one wheel notch downwards to the widget. A widget that ignores the event lets notify()
// pass it on to its parents, which is how a turn over a combo box can reach the scroll area around
// it.
void turnWheel(QWidget *widget)
{
    // Wheel angles come in eighths of a degree, so -120 is one 15 degree step, and the minus sign
    // means towards the user.
    QWheelEvent event(QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system. It is then given to notify() directly,
    // because QCoreApplication::sendEvent() would clear the mark again.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

} // namespace

void TestDBFilteringWidget::init()
{
    m_fixture = std::make_unique<StatisticsFixture>();
    // A failure here makes QtTest skip the test function, so the tests can count on a ready
    // fixture and a window.
    QVERIFY(m_fixture->isReady());
    m_window = std::make_unique<QWidget>();
    m_window->resize(811, 391);
}

// The order matters: the editors go with the window while the controller they were bound to still
// exists, and the fixture goes last.
void TestDBFilteringWidget::cleanup()
{
    m_window.reset();
    // No event loop runs between tests, so objects handed to deleteLater() would otherwise still
    // be waiting when the fixture is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
}

// The window keeps ownership of the result, so a test deletes it only when the deletion is part of
// what it checks. The filter must stay alive as long as the editor is used.
DBFilteringWidget *TestDBFilteringWidget::editor(DBFilterData *filter)
{
    auto *made = new DBFilteringWidget(m_window.get());
    // The window has no layout, so the editor gets its size by hand.
    made->resize(m_window->size());
    made->setFilterData(&m_fixture->controller, filter);
    m_window->show();
    // QVERIFY contains a plain return, which cannot compile in a function that returns a pointer;
    // the lambda takes that return. A timeout is therefore recorded as a failure, but the editor
    // is still returned and the test goes on.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(m_window.get())); }();
    return made;
}

void TestDBFilteringWidget::chooseField(ConditionDBLineWidget *row, const QString &label)
{
    const int index = row->fieldCombo()->findText(label);
    // An unknown label gives -1. The failure names the label and leaves this helper only, so the
    // calling test runs on with the row unchanged.
    QVERIFY2(index >= 0, qPrintable(label));
    row->fieldCombo()->setCurrentIndex(index);
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand to reach whatever listens for a real pick.
    emit row->fieldCombo()->activated(index);
}

// Lists the entries in order, with "--" for each separator, so that one comparison checks texts,
// order and grouping. Qt marks a separator through its accessible description, since its text is
// empty.
QStringList TestDBFilteringWidget::items(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << (combo->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")
                      ? QStringLiteral("--")
                      : combo->itemText(i));
    return texts;
}

// Follows the number of conditions through 0, 1, 2 and back to 1: the all-or-one choice shows at 2
// only. The visibility checks mean something only because editor() has already shown the window;
// in a hidden one isVisible() is false for everything.
void TestDBFilteringWidget::operatorShownForTwoConditions()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    DBFilteringWidget *shown = editor(&filter);
    auto *operatorCombo = shown->findChild<QComboBox *>(QStringLiteral("cb_global_condition_operator"));
    QVERIFY(shown->rows().isEmpty());
    QVERIFY(!operatorCombo->isVisible());
    // Created after the filter is bound, so it counts only what the clicks cause.
    QSignalSpy modified(shown, &DBFilteringWidget::modified);
    auto *add = shown->findChild<StylizedButton *>(QStringLiteral("bt_add_condition"));
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(!operatorCombo->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(operatorCombo->isVisible());
    QCOMPARE(items(operatorCombo), (QStringList{"All conditions", "One condition"}));
    QCOMPARE(shown->rows().size(), 2);
    QTest::mouseClick(shown->rows().first()->findChild<StylizedButton *>(QStringLiteral("bt_remove_condition")),
                      Qt::LeftButton);
    QCOMPARE(shown->rows().size(), 1);
    QVERIFY(!operatorCombo->isVisible());
    // Two additions and one removal, one signal for each.
    QCOMPARE(modified.size(), 3);
    TestSupport::grabForReview(m_window.get(), QStringLiteral("statistics-filter-editor-empty-row"));
}

// A connective without an entry in the combo box must survive an untouched save: 7 leaves the box
// at index -1 and is written back as 7. Only a choice by the user replaces it.
void TestDBFilteringWidget::operatorOutsideItsChoices()
{
    DBFilterData filter;
    filter.conditions().connective = 7;
    filter.addCondition(condition(QStringLiteral("title"), DBAtomicCondition::Contains, QStringLiteral("a")));
    filter.addCondition(condition(QStringLiteral("title"), DBAtomicCondition::Contains, QStringLiteral("b")));
    DBFilteringWidget *shown = editor(&filter);
    auto *operatorCombo = shown->findChild<QComboBox *>(QStringLiteral("cb_global_condition_operator"));
    QVERIFY(operatorCombo->isVisible());
    QCOMPARE(operatorCombo->currentIndex(), -1);
    QVERIFY(shown->saveFilterData());
    QCOMPARE(filter.conditions().connective, 7);
    // Only the signal is sent; the box itself still stands at -1, so the 1 saved below comes from
    // the signal's argument.
    emit operatorCombo->activated(1);
    QVERIFY(shown->saveFilterData());
    QCOMPARE(filter.conditions().connective, 1);
}

// A nested set gets no row of its own but still counts as a condition: one row is shown, yet the
// operator is visible because the filter holds two entries. Saving must keep the set, its content
// and its place after the title condition.
void TestDBFilteringWidget::nestedSetKept()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    filter.addCondition(condition(QStringLiteral("title"), DBAtomicCondition::Contains, QStringLiteral("dune")));
    auto *nested = new DBConditionSet;
    nested->connective = DBConditionSet::Or;
    nested->addCondition(condition(QStringLiteral("pages"), DBAtomicCondition::Superior, 100.0));
    nested->addCondition(condition(QStringLiteral("read"), DBAtomicCondition::IsChecked));
    filter.addCondition(nested);
    // Taken before the editor sees the filter. After the save the set is looked up again at index
    // 1 and compared by content, so the test does not depend on the same object being kept.
    const QString nestedXml = nested->toXml(QStringLiteral("dump"), false, true);
    DBFilteringWidget *shown = editor(&filter);
    QCOMPARE(shown->rows().size(), 1);
    QVERIFY(shown->findChild<QComboBox *>(QStringLiteral("cb_global_condition_operator"))->isVisible());
    QVERIFY(shown->saveFilterData());
    QCOMPARE(filter.conditions().conditionCount(), 2);
    auto *kept = qobject_cast<DBConditionSet *>(filter.conditions().conditions().at(1));
    QVERIFY(kept);
    QCOMPARE(kept->toXml(QStringLiteral("dump"), false, true), nestedXml);
}

// Choosing every mask is stored as an empty table list, although the tooltip then names all three.
// The filter keeps "books" until the save, and with the empty list it still counts as initialized.
void TestDBFilteringWidget::allMasksChosen()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    DBFilteringWidget *shown = editor(&filter);
    auto *tab = shown->findChild<TabLabel *>(QStringLiteral("tlMasks"));
    QCOMPARE(tab->label()->toolTip(), QStringLiteral("Books"));
    QCOMPARE(tab->button()->toolTip(), QStringLiteral("Choose masks used in your filter"));
    QSignalSpy modified(shown, &DBFilteringWidget::modified);
    ModalDriver driver;
    // Queued before the click that opens the dialog, because the checks right after that click
    // already need it answered.
    driver.queue([](QWidget *dialog) {
        // Clicks near the left edge, where the check box has its indicator. The default position
        // is the widget's centre, which can lie beyond the label, where QCheckBox takes no click.
        QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("cb_choose_all_masks")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
        ModalDriver::clickOk(dialog);
    });
    QTest::mouseClick(tab->button(), Qt::LeftButton);
    QCOMPARE(driver.seen(), QStringList{"DBTableChooserDialog"});
    QCOMPARE(modified.size(), 1);
    QCOMPARE(tab->label()->toolTip(), QStringLiteral("Books\nComics\nPosters"));
    QVERIFY(shown->currentFilterData().tables().isEmpty());
    QCOMPARE(filter.tables(), QStringList{"books"});
    QVERIFY(shown->saveFilterData());
    QVERIFY(filter.tables().isEmpty());
    QVERIFY(filter.isInitialized());
}

// Adds a row, gives it a field and removes the original one, all without saving, then compares the
// whole filter as XML. A changed, added or lost condition would show up there.
void TestDBFilteringWidget::unsavedEditsLeaveTheFilter()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    filter.addCondition(condition(QStringLiteral("title"), DBAtomicCondition::Contains, QStringLiteral("dune")));
    const QString before = filter.toXml(QStringLiteral("dump"), false, true);
    DBFilteringWidget *shown = editor(&filter);
    QTest::mouseClick(shown->findChild<StylizedButton *>(QStringLiteral("bt_add_condition")), Qt::LeftButton);
    chooseField(shown->rows().last(), QStringLiteral("Pages"));
    QTest::mouseClick(shown->rows().first()->findChild<StylizedButton *>(QStringLiteral("bt_remove_condition")),
                      Qt::LeftButton);
    // Deleted here so that the comparison also covers the destructor, which must not write the
    // edits back. The deletion takes the editor out of the window's children, so cleanup() does
    // not meet it again.
    delete shown;
    QCOMPARE(filter.toXml(QStringLiteral("dump"), false, true), before);
}

// One incomplete condition makes the whole save fail: the valid pages condition is not written
// either, and the filter's XML stays as it was. Once the text is typed, the same call succeeds.
void TestDBFilteringWidget::emptyTextRefused()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    filter.addCondition(condition(QStringLiteral("pages"), DBAtomicCondition::Superior, 10.0));
    filter.addCondition(condition(QStringLiteral("title"), DBAtomicCondition::Contains, QString()));
    const QString before = filter.toXml(QStringLiteral("dump"), false, true);
    DBFilteringWidget *shown = editor(&filter);
    QVERIFY(!shown->saveFilterData());
    QCOMPARE(filter.toXml(QStringLiteral("dump"), false, true), before);
    CommonFieldWidget *refusing = shown->rows().at(1)->valueEditor();
    QVERIFY(refusing);
    // A refused save puts the focus inside the offending value editor. This waits for it, since
    // focus may arrive only with later events, and the typing below goes to whichever widget has
    // the focus.
    QTRY_VERIFY(refusing->isAncestorOf(QApplication::focusWidget()));
    TestSupport::grabForReview(m_window.get(), QStringLiteral("statistics-filter-editor-refused"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("dune"));
    QVERIFY(shown->saveFilterData());
    QCOMPARE(qobject_cast<DBAtomicCondition *>(filter.conditions().conditions().at(1))->value.toString(),
             QStringLiteral("dune"));
}

// Until a field is chosen, a row offers no comparators and has no place for a value; its condition
// holds an empty field name and comparator 0.
void TestDBFilteringWidget::newRowIsBlank()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    DBFilteringWidget *shown = editor(&filter);
    shown->onAddCondition();
    ConditionDBLineWidget *row = shown->rows().first();
    QCOMPARE(row->fieldCombo()->currentIndex(), -1);
    QCOMPARE(row->operatorCombo()->count(), 0);
    QVERIFY(!row->valueSlot());
    QVERIFY(row->condition()->field.isEmpty());
    QCOMPARE(row->condition()->comparator, 0);
}

// Each row gives the masks of a filter and the exact list of labels expected in a condition's
// field box, with "--" for a separator.
void TestDBFilteringWidget::fieldList_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("fields");
    // Sorted by label, the loan and the reserved dates last, each group after a separator; a
    // field on no page, an image or a text tab is never offered.
    QTest::newRow("books") << QStringList{"books"}
                           << QStringList{"Author",       "Bought",     "Copies",   "Genres", "Pages",
                                          "Price",        "Read",       "Title",    "--",     "Loan",
                                          "Borrower",     "Loan start", "Loan end", "--",     "Last modification",
                                          "Creation date"};
    // A code that the masks give items of two classes is no common field.
    QTest::newRow("books and comics") << QStringList{"books", "comics"}
                                      << QStringList{"Bought",       "Pages", "Price",
                                                     "Title",        "--",    "Last modification",
                                                     "Creation date"};
    // With no known mask only the two dates remain, and their separator stays even though nothing
    // stands above it.
    QTest::newRow("a mask gone") << QStringList{"gone"} << QStringList{"--", "Last modification", "Creation date"};
}

void TestDBFilteringWidget::fieldList()
{
    QFETCH(QStringList, tables);
    DBFilterData filter;
    filter.setTables(tables);
    // Supplies a row without naming a field. A field in use could itself be added to the list, as
    // textFieldInUseStaysOffered() shows, and would distort the comparison.
    filter.addCondition(condition(QString(), -1));
    DBFilteringWidget *shown = editor(&filter);
    QTEST(items(shown->rows().first()->fieldCombo()), "fields");
}

// Books and comics have no common "Series", as fieldList() expects, yet a condition already uses
// it. The label must then be offered in all rows, including the one on pages, so that the existing
// condition can still be displayed.
void TestDBFilteringWidget::textFieldInUseStaysOffered()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books"), QStringLiteral("comics")});
    filter.addCondition(condition(QStringLiteral("series"), DBAtomicCondition::Contains, QStringLiteral("Tin")));
    filter.addCondition(condition(QStringLiteral("pages"), DBAtomicCondition::Superior, 10.0));
    DBFilteringWidget *shown = editor(&filter);
    for (ConditionDBLineWidget *row : shown->rows())
        QVERIFY2(items(row->fieldCombo()).contains(QStringLiteral("Series")),
                 qPrintable(items(row->fieldCombo()).join('|')));
    QCOMPARE(shown->rows().first()->fieldCombo()->currentText(), QStringLiteral("Series"));
    QTest::mouseClick(shown->rows().first()->findChild<StylizedButton *>(QStringLiteral("bt_remove_condition")),
                      Qt::LeftButton);
    // Carries out pending deletions now, so that a removed row waiting for deleteLater() is gone
    // before the lists are examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Gone once the lists are rebuilt without a condition on it.
    shown->onAddCondition();
    for (ConditionDBLineWidget *row : shown->rows())
        QVERIFY(!items(row->fieldCombo()).contains(QStringLiteral("Series")));
}

// The operators are the expected texts in display order. An empty editor name means that the
// comparator says everything and the row has no value editor. With english false no catalogue is
// installed by the test, and most comparators read as their keys.
void TestDBFilteringWidget::operatorsAndEditors_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("operators");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("english");
    const QStringList numbers{"EQUALS", "SUPERIOR", "INFERIOR", "SUPERIOR_EQUALS", "INFERIOR_EQUALS"};
    QTest::newRow("check box") << "Read" << QStringList{"IS_CHECKED", "IS_UNCHECKED"} << QString() << false;
    QTest::newRow("number") << "Pages" << numbers << "FieldNumberWidget" << false;
    QTest::newRow("price") << "Price" << numbers << "FieldCotationWidget" << false;
    QTest::newRow("date") << "Bought" << numbers << "FieldDateWidget" << false;
    QTest::newRow("text") << "Title"
                          << QStringList{"CONTAINS", "STARTS_WITH", "ENDS_WITH", "EXACT_MATCH", "NO_EXACT_MATCH"}
                          << "FieldStringWidget" << false;
    QTest::newRow("several values") << "Genres" << QStringList{"CONTAINS", "EXACT_MATCH", "NO_EXACT_MATCH"}
                                    << "FieldStringWidget" << false;
    QTest::newRow("loan state") << "Loan" << QStringList{"Lended", "Lended late", "Not lended"} << QString() << false;
    QTest::newRow("borrower") << "Borrower"
                              << QStringList{"CONTAINS", "STARTS_WITH", "ENDS_WITH", "EXACT_MATCH", "NO_EXACT_MATCH"}
                              << "FieldStringWidget" << false;
    QTest::newRow("loan end") << "Loan end" << numbers << "FieldDateWidget" << false;
    QTest::newRow("creation date") << "Creation date" << numbers << "FieldDateWidget" << false;
    // With the English catalogue the comparators read as words, not as their keys.
    QTest::newRow("check box in English") << "Read" << QStringList{"is checked", "is not checked"} << QString() << true;
    QTest::newRow("number in English") << "Pages"
                                       << QStringList{"equals", "is greater than", "is less than",
                                                      "is greater than or equal to", "is less than or equal to"}
                                       << "FieldNumberWidget" << true;
    QTest::newRow("text in English") << "Title"
                                     << QStringList{"contains", "starts with", "ends with", "is exactly",
                                                    "is not exactly"}
                                     << "FieldStringWidget" << true;
}

// Starts from a blank row, chooses the field and checks what the row builds from it: the
// comparators, the class of the value editor and the comparator selected at first.
void TestDBFilteringWidget::operatorsAndEditors()
{
    QFETCH(QString, field);
    QFETCH(QStringList, operators);
    QFETCH(QString, editor);
    QFETCH(bool, english);
    QTranslator catalogue;
    if (english) {
        QVERIFY(catalogue.load(ApplicationSettings::instance()->dataFolderPath() +
                               QStringLiteral("languages/tarvisk_en.qm")));
        // Installed before the editor is made, so that the texts looked up while it is built
        // already come from the catalogue.
        QCoreApplication::installTranslator(&catalogue);
    }
    // Failed checks return early, so the removal is left to a guard. Declared after the catalogue,
    // it runs before the catalogue is destroyed. In rows without English, removing a translator
    // that was not installed does nothing.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&catalogue); });
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    // The fetched column named editor hides the method of that name, hence the explicit this.
    DBFilteringWidget *shown = this->editor(&filter);
    shown->onAddCondition();
    ConditionDBLineWidget *row = shown->rows().first();
    chooseField(row, field);
    QCOMPARE(items(row->operatorCombo()), operators);
    QVERIFY(row->valueSlot());
    if (editor.isEmpty()) {
        QVERIFY(!row->valueEditor());
        // The slot exists even without an editor in it and keeps a minimum size of 120 by 25.
        QCOMPARE(row->valueSlot()->minimumSize(), QSize(120, 25));
    } else {
        QVERIFY(row->valueEditor());
        QCOMPARE(QString::fromLatin1(row->valueEditor()->metaObject()->className()), editor);
        QVERIFY(row->valueEditor()->isEditMode());
    }
    // The entries carry the comparator codes as item data; a newly chosen field takes the code of
    // its first entry.
    QCOMPARE(row->condition()->comparator, row->operatorCombo()->itemData(0).toInt());
    if (english) {
        // Shown with its longest comparator, which the box must hold.
        row->operatorCombo()->setCurrentIndex(row->operatorCombo()->count() - 1);
        TestSupport::grabForReview(row, QStringLiteral("statistics-filter-row-") +
                                            QString::fromUtf8(QTest::currentDataTag()));
    }
}

// Traces one condition across three fields. From title to author, ENDS_WITH stays and "une" is
// dropped, so saving is refused until a new value is given. From author to pages, ENDS_WITH is not
// offered and Equals, the first number comparator, takes its place.
void TestDBFilteringWidget::otherFieldKeepsComparatorClearsValue()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    filter.addCondition(condition(QStringLiteral("title"), DBAtomicCondition::EndsWith, QStringLiteral("une")));
    DBFilteringWidget *shown = editor(&filter);
    ConditionDBLineWidget *row = shown->rows().first();
    QCOMPARE(row->operatorCombo()->currentText(), QStringLiteral("ENDS_WITH"));
    QCOMPARE(row->valueEditor()->value().toString(), QStringLiteral("une"));
    // Another text field offers the same comparator: it stays; the value was the title's.
    chooseField(row, QStringLiteral("Author"));
    QCOMPARE(row->condition()->field, QStringLiteral("author"));
    QCOMPARE(row->condition()->comparator, int(DBAtomicCondition::EndsWith));
    QCOMPARE(row->operatorCombo()->currentText(), QStringLiteral("ENDS_WITH"));
    QVERIFY(!row->condition()->value.isValid());
    QVERIFY(!shown->saveFilterData());
    // A number field does not: the first of its own.
    chooseField(row, QStringLiteral("Pages"));
    QCOMPARE(row->condition()->comparator, int(DBAtomicCondition::Equals));
}

// A wheel turn over a combo box must scroll the list and leave the condition alone. Had the boxes
// taken the notch, Pages would have moved on to Price and SUPERIOR to INFERIOR.
void TestDBFilteringWidget::wheelScrollsTheList()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    for (int i = 0; i < 20; ++i)
        filter.addCondition(condition(QStringLiteral("pages"), DBAtomicCondition::Superior, double(i)));
    DBFilteringWidget *shown = editor(&filter);
    auto *area = shown->findChild<QScrollArea *>(QStringLiteral("scrollArea_conditions"));
    // Twenty rows are more than the editor can show, but the scroll range appears only once the
    // layout has run, hence the wait.
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    QComboBox *field = shown->rows().first()->fieldCombo();
    QComboBox *comparator = shown->rows().first()->operatorCombo();
    const int fieldIndex = field->currentIndex();
    turnWheel(field);
    turnWheel(comparator);
    QCOMPARE(field->currentIndex(), fieldIndex);
    QCOMPARE(comparator->currentText(), QStringLiteral("SUPERIOR"));
    QVERIFY(area->verticalScrollBar()->value() > 0);
}

// The colour follows a row's serial number and not its position. Of three rows numbered n, n+1 and
// n+2 the middle one is removed; the remaining two differ by 2, so they have the same parity and
// the same ground, though they are now adjacent.
void TestDBFilteringWidget::rowsStripedBySerialNumber()
{
    DBFilterData filter;
    filter.setTables({QStringLiteral("books")});
    for (int i = 0; i < 3; ++i)
        filter.addCondition(condition(QStringLiteral("read"), DBAtomicCondition::IsChecked));
    DBFilteringWidget *shown = editor(&filter);
    // The middle row goes: its neighbours were made one after the other but one, and look alike.
    QTest::mouseClick(shown->rows().at(1)->findChild<StylizedButton *>(QStringLiteral("bt_remove_condition")),
                      Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<ConditionDBLineWidget *> rows = shown->rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1)->serialNumber() - rows.at(0)->serialNumber(), 2);
    for (ConditionDBLineWidget *row : rows) {
        const QImage picture = row->grab().toImage();
        // Right of the comparator: a checked-or-not condition has no value editor there.
        const QColor ground = picture.pixelColor(row->operatorCombo()->geometry().right() + 10, picture.height() / 2);
        // Compares two truths, so it checks both ways: an even number must show the panel colour
        // and an odd one must not.
        QCOMPARE(ground == TarviskUtils::panelBackgroundColor(), row->serialNumber() % 2 == 0);
    }
    TestSupport::grabForReview(m_window.get(), QStringLiteral("statistics-filter-editor-rows"));
}

// The values are object names of combo boxes, except "calendar", which the test handles as a case
// of its own.
void TestDBFilteringWidget::popupsOpenAtTheirWidget_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("field") << "cb_field";
    QTest::newRow("comparator") << "cb_operator";
    QTest::newRow("all or one") << "cb_global_condition_operator";
    QTest::newRow("calendar") << "calendar";
}

// In the dialog of a saved filter, as a user opens them under a real window manager: the lists
// of a condition row, its date's calendar and the editor's choice of all or one condition open
// at what opened them on the screen, where the dialog first appears and once it was moved.
void TestDBFilteringWidget::popupsOpenAtTheirWidget()
{
    QFETCH(QString, opener);
    TARVISK_ROW_UNDER_WINDOW_MANAGER();
    GUI_actionFilter element;
    // The dialog works on this local element. That is sound because exec() below returns only
    // after the dialog has closed, while the element is still in scope.
    element.filter.setTables({QStringLiteral("books")});
    element.filter.addCondition(condition(QStringLiteral("title"), DBAtomicCondition::Contains, QStringLiteral("d")));
    // Added last, so that rows().last() is the row with the date editor the calendar case needs.
    element.filter.addCondition(condition(QStringLiteral("bought"), DBAtomicCondition::Superior));
    // Over its window, modal, as the panel opens it.
    m_window->setGeometry(290, 156, 1024, 768);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // It deletes itself once closed.
    QPointer<IntelligentListDialog> dialog =
        new IntelligentListDialog(m_window.get(), &m_fixture->controller, &element);
    auto *editor = dialog->findChild<DBFilteringWidget *>();
    QVERIFY(editor && editor->rows().size() == 2);
    ConditionDBLineWidget *row = editor->rows().last();
    // The popup must open at widget, while clicked receives the click. For a combo box they are
    // the same; for the calendar they are the date editor and the button inside it.
    QWidget *widget = nullptr;
    QWidget *clicked = nullptr;
    if (opener == QLatin1String("calendar")) {
        widget = row->findChild<DateTimeEditCustom *>();
        QVERIFY(widget);
        clicked = widget->findChild<StylizedButton *>();
    } else {
        widget = row->findChild<QComboBox *>(opener);
        // The all-or-one choice belongs to the editor and not to a row, so the search in the row
        // finds nothing and is repeated one level up.
        if (!widget)
            widget = editor->findChild<QComboBox *>(opener);
        clicked = widget;
    }
    QVERIFY(clicked);
    // Runs once exec() has started its event loop, since exec() blocks this function. The same
    // blocking keeps the captured locals alive while the steps run.
    QTimer::singleShot(0, dialog, [&] {
        if (QTest::qWaitForWindowActive(dialog))
            WindowManagerDisplay::visitPlaces(
                dialog, dialog->findChild<TarviskTitleBar *>(), [&](const QString &place) {
                    WindowManagerDisplay::verifyPopupAtWidget(
                        widget, clicked, place, QStringLiteral("statistics-filter-popup-") + QTest::currentDataTag());
                });
        else
            QTest::qFail("the dialog did not become active", __FILE__, __LINE__);
        // Reached whether or not the dialog became active, because exec() would otherwise not
        // return. That is why the failure above uses qFail(), which records it and goes on, and
        // not QFAIL, which would return first.
        dialog->reject();
    });
    dialog->exec();
    // The QPointer turns null when the dialog is deleted, so this confirms that closing it also
    // destroyed it.
    QVERIFY(!dialog);
}

// Provides main() with the application object. The include after it brings in the moc output,
// needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestDBFilteringWidget)
#include "tst_dbfilteringwidget.moc"
