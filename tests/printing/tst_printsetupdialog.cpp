/*
 * Drives PrintSetupDialog with clicks and compares the print settings record and the view state
 * before and after. Each test gets its own PrintFixture from init, opens the dialog on that
 * fixture's record and state through makeDialog, and finds the widgets by object name. The dialog
 * is shown without blocking, so the tests click, wait for it to hide, and then read the record. A
 * dialog is given pointers that come from the fixture, so it has to be gone before cleanup drops
 * the fixture; local ownership in each test sees to that.
 */
#include "collectionprinter.h"
#include "globalviewpanel.h"
#include "printfixture.h"
#include "printsetupdialog.h"
#include "viewcolumnseditorwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The print set-up over a real collection's list, driven by clicks: what a new set-up shows,
// what Save, Print (Ok) and Cancel store and signal, a column set-up that names one field
// twice, the record's independence from the view once confirmed, the record in
// "interface.xml", and the statistics page that has no list to print.
class TestPrintSetupDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newSetupShowsTheViewsColumns();
    void buttons_data();
    void buttons();
    void cancelKeepsTheRecord();
    void fieldUsedTwice();
    void confirmedSetupLeavesTheView();
    void recordSurvivesReopening();
    void statisticsPageHasNoList();
    void looks();

private:
    // Uses show() and not exec(), so the call returns at once and the test can go on to click. The
    // caller owns the dialog, which stays readable after it has hidden itself.
    std::unique_ptr<PrintSetupDialog> makeDialog()
    {
        auto dialog = std::make_unique<PrintSetupDialog>(f->collection.window.get(), f->settings(), f->collection.proxy,
                                                         f->state());
        dialog->show();
        return dialog;
    }
    // Gives null when the box or the wanted button is absent.
    static QAbstractButton *button(PrintSetupDialog *dialog, QDialogButtonBox::StandardButton which)
    {
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        return box ? box->button(which) : nullptr;
    }
    static ViewColumnsEditorWidget *editor(PrintSetupDialog *dialog)
    {
        return dialog->findChild<ViewColumnsEditorWidget *>(QStringLiteral("vcewColumns"));
    }
    // Text form of the record: equal strings before and after stand for a record left alone.
    QString recordXml() const { return f->settings()->toXml(QStringLiteral("printing_settings"), true, false); }

    // Lives from init to cleanup; pointers taken from it must not be kept from one test to the
    // next.
    std::unique_ptr<PrintFixture> f;
};

void TestPrintSetupDialog::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestPrintSetupDialog::init()
{
    f = std::make_unique<PrintFixture>();
    QVERIFY(f->open());
    // Preconditions of the tests: an untouched record, and a view with more than one column. A
    // failure here keeps the test function from running.
    QVERIFY(f->settings()->isDefault());
    QVERIFY(f->state()->def_columns_table_view.columnCount > 1);
}

void TestPrintSetupDialog::cleanup()
{
    f.reset();
}

void TestPrintSetupDialog::newSetupShowsTheViewsColumns()
{
    // A copy taken before the dialog exists, so the comparison is with the view's columns as they
    // were.
    const TableViewColumnDefinition viewColumns = f->state()->def_columns_table_view;
    auto dialog = makeDialog();
    auto *thumbnails = dialog->findChild<QCheckBox *>(QStringLiteral("cb_print_thumbnail"));
    QVERIFY(thumbnails && thumbnails->isVisible() && !thumbnails->isChecked());
    QCOMPARE(editor(dialog.get())->nbColumns(), viewColumns.columnCount);
    // The preview is wired but out of reach.
    QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("sbPreview"))->isVisible());
    // The expected text goes through the same translation context, so the check holds whichever
    // language is loaded.
    QCOMPARE(button(dialog.get(), QDialogButtonBox::Ok)->text(),
             QCoreApplication::translate("QPrintPreviewDialog", "Print"));
}

void TestPrintSetupDialog::buttons_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("printed");
    // The number of print requests and the state of the dialog at that moment both follow from the
    // second column: Save gives 0 and false, Print gives 1 and true.
    QTest::newRow("save") << int(QDialogButtonBox::Save) << false;
    QTest::newRow("print") << int(QDialogButtonBox::Ok) << true;
}

void TestPrintSetupDialog::buttons()
{
    QFETCH(int, which);
    QFETCH(bool, printed);
    const TableViewColumnDefinition viewColumns = f->state()->def_columns_table_view;
    const CategorySortingData viewSorting = *f->state()->categorySortingData();
    auto dialog = makeDialog();
    QSignalSpy previews(dialog.get(), &PrintSetupDialog::previewRequested);
    bool hiddenWhenAsked = false;
    int printRequests = 0;
    connect(dialog.get(), &PrintSetupDialog::printRequested, this, [&] {
        ++printRequests;
        // Noted inside the signal, since afterwards the dialog is hidden in both cases. With Save
        // this never runs and the flag stays false.
        hiddenWhenAsked = !dialog->isVisible();
    });
    QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("cb_print_thumbnail")), Qt::LeftButton);
    QTest::mouseClick(button(dialog.get(), QDialogButtonBox::StandardButton(which)), Qt::LeftButton);

    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(printRequests, printed ? 1 : 0);
    QCOMPARE(hiddenWhenAsked, printed);
    QVERIFY(previews.isEmpty());
    const PrintSetupProperty *record = f->settings();
    QVERIFY(!record->isDefault());
    QVERIFY(record->print_thumbnails);
    // Only the thumbnail box was clicked, yet confirming also stores the columns and the sorting
    // that the new set-up took from the view.
    QCOMPARE(record->def_columns_table_view.columnCount, viewColumns.columnCount);
    QCOMPARE(record->def_columns_table_view.columns, viewColumns.columns);
    QCOMPARE(record->category_sorting.categories(), viewSorting.categories());
    QCOMPARE(record->category_sorting.ascendant, viewSorting.ascendant);
}

void TestPrintSetupDialog::cancelKeepsTheRecord()
{
    const QString before = recordXml();
    // Both sides are kept as text, because Cancel must leave the view state alone as well as the
    // record.
    const QString stateBefore = f->state()->toXml(QStringLiteral("state"), true, false);
    auto dialog = makeDialog();
    QSignalSpy prints(dialog.get(), &PrintSetupDialog::printRequested);
    QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("cb_print_thumbnail")), Qt::LeftButton);
    auto *count = editor(dialog.get())->findChild<QComboBox *>(QStringLiteral("cb_nb_columns"));
    QVERIFY(count);
    count->setFocus();
    QTest::keyClick(count, Qt::Key_Up);
    QTest::keyClick(count, Qt::Key_Up);
    // Proves that the two key presses changed the column count; otherwise Cancel would have no
    // column change to discard.
    QVERIFY(editor(dialog.get())->nbColumns() != f->state()->def_columns_table_view.columnCount);
    QTest::mouseClick(button(dialog.get(), QDialogButtonBox::Cancel), Qt::LeftButton);

    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(prints.isEmpty());
    QCOMPARE(recordXml(), before);
    QCOMPARE(f->state()->toXml(QStringLiteral("state"), true, false), stateBefore);
}

void TestPrintSetupDialog::fieldUsedTwice()
{
    // Set in the state before the dialog is made, since a new set-up takes its columns from there.
    // The count of 2 has to agree with the list.
    f->state()->def_columns_table_view.columns =
        QStringList{QStringLiteral("book/title"), QStringLiteral("book/title")};
    f->state()->def_columns_table_view.columnCount = 2;
    const QString before = recordXml();
    // Earlier messages are dropped, so that the list compared below holds just the warnings of
    // this test.
    f->collection.answers->clear();
    auto dialog = makeDialog();
    QSignalSpy prints(dialog.get(), &PrintSetupDialog::printRequested);
    // Each refused click leaves the dialog open and adds one warning, so two clicks give the same
    // text twice.
    for (QDialogButtonBox::StandardButton which : {QDialogButtonBox::Ok, QDialogButtonBox::Save}) {
        QTest::mouseClick(button(dialog.get(), which), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
    }
    const QString warning = QCoreApplication::translate("ViewColumnsEditorWidget",
                                                        "You must not define the same field in multiple columns");
    QCOMPARE(f->collection.answers->messageTexts(), (QStringList{warning, warning}));
    QVERIFY(prints.isEmpty());
    QCOMPARE(recordXml(), before);
}

void TestPrintSetupDialog::confirmedSetupLeavesTheView()
{
    {
        auto dialog = makeDialog();
        QTest::mouseClick(button(dialog.get(), QDialogButtonBox::Save), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    }
    // More than 1, as init requires. The view is then cut to 1 column, so a reopened dialog
    // showing this number has read the record and not the view.
    const int printed = f->settings()->def_columns_table_view.columnCount;
    // The view's own columns change; the print set-up keeps its own.
    f->state()->def_columns_table_view.columns = QStringList{QStringLiteral("book/title")};
    f->state()->def_columns_table_view.columnCount = 1;
    auto dialog = makeDialog();
    QCOMPARE(editor(dialog.get())->nbColumns(), printed);
    // With a count of 1 on both sides the comparison above could not tell the record from the
    // view.
    QVERIFY(printed != 1);
}

void TestPrintSetupDialog::recordSurvivesReopening()
{
    {
        auto dialog = makeDialog();
        QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("cb_print_thumbnail")), Qt::LeftButton);
        QTest::mouseClick(button(dialog.get(), QDialogButtonBox::Save), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    }
    const QString saved = recordXml();
    CollectionSpace *space = f->collection.space.get();
    QVERIFY(space->save());
    space->close(f->collection.window.get());
    // Attached after the close and before the load, so it counts the signal of the reopening and
    // no earlier one.
    QSignalSpy opened(f->collection.proxy, &GuiProxy::collectionOpened);
    QVERIFY(space->loadCollection(QStringLiteral("Books"), f->collection.window.get()));
    f->collection.proxy->synchronizeDatabaseStructure();
    QVERIFY(!opened.isEmpty() || opened.wait(10000));
    // The state is asked for anew at each try, as it can be null until the collection is open
    // again; a pointer from before the close is not reused.
    QTRY_VERIFY(f->state());
    QVERIFY(!f->settings()->isDefault());
    QVERIFY(f->settings()->print_thumbnails);
    QCOMPARE(recordXml(), saved);
}

void TestPrintSetupDialog::statisticsPageHasNoList()
{
    GlobalViewPanel *panel = f->collection.proxy->globalViewPanelWidget();
    QVERIFY(panel);
    panel->setCurrentView(1, true);
    // Confirms that view 1 is the statistics page before the printer is tried on it.
    QVERIFY(panel->isStatisticsMode());
    f->collection.answers->clear();
    // The test never deletes the printer. The QPointer turns null when the object is destroyed,
    // and the last check waits for that.
    QPointer<CollectionPrinter> printer = new CollectionPrinter(f->collection.window.get(), f->collection.proxy);
    printer->show();
    QCOMPARE(f->collection.answers->messageTexts(),
             QStringList{QCoreApplication::translate("CollectionPrinter", "You have to select a list to print")});
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(f->collection.answers->printRequests().isEmpty());
    QTRY_VERIFY(printer.isNull());
}

// Compares no pixels: it passes when the dialog can be grabbed and saved. The picture stays in the
// temporary folder, and the next run writes over it.
void TestPrintSetupDialog::looks()
{
    auto dialog = makeDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QImage picture = dialog->grab().toImage();
    QVERIFY(picture.save(QDir::tempPath() + QStringLiteral("/print-setup-dialog.png")));
}

QTEST_MAIN(TestPrintSetupDialog)
#include "tst_printsetupdialog.moc"
