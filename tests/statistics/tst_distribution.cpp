/*
 * Exercises the widgets that count a field's values and show them as a table beside a pie. A fresh
 * fixture with filled records is built before each test and each data row, and its controller is
 * handed to the widgets. Most of the counting tests go through component(), which loads a record
 * and waits for the first result, and rows(), which flattens the table into strings to compare.
 * The dialog tests queue their steps on a ModalDriver first, because exec() and the clicks that
 * open a dialog return only once it is closed.
 */
#include "dbtablechooserdialog.h"
#include "elidedlabel.h"
#include "masklayoutdata.h"
#include "masklayoutitemdata.h"
#include "modaldriver.h"
#include "repartitiondiagrampropertydialog.h"
#include "statcompdata.h"
#include "statcontentwidget.h"
#include "statisticsfixture.h"
#include "statpalettedata.h"
#include "statpiewidget.h"
#include "stattablewidget.h"
#include "stylizedbutton.h"
#include "tablabel.h"
#include "tarvisktitlebar.h"
#include "testsupport.h"
#include "windowcompositing.h"
#include "windowmanagerdisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The distribution components: their table, their count of a field's values in a worker
// thread, and their settings dialog.
class TestDistribution : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tableBuilt();
    void tableSelectsRows();
    void counts_data();
    void counts();
    void equalCountsInTheLanguagesOrder();
    void settingsDialog();
    void fieldsInTheOrderOfTheirNames();
    void settingsOpenOverThePage_data();
    void settingsOpenOverThePage();
    void settingsNeedDesignerMode();
    void fieldListOpensAtItsCombo();

private:
    // The component over the record, once its first count is in.
    std::unique_ptr<StatContentWidget> component(StatCompData *data);
    // One string per row, the value and its count joined by a colon, such as "No:2". The colour
    // and the share are left out and checked separately.
    static QStringList rows(StatTableWidget *table);

    // Widgets and dialogs keep using its controller, so a test must destroy them before cleanup()
    // resets it.
    std::unique_ptr<StatisticsFixture> m_fixture;
};

namespace
{

// Builds a record on the heap that the caller owns: the tests delete it by hand or hold it in a
// unique_ptr. An empty format leaves the values ungrouped by date.
StatCompData *record(const QString &field, const QStringList &tables, const QString &format = QString())
{
    auto *made = new StatCompData;
    made->title.setText(QStringLiteral("Distribution"));
    made->rect = QRect(0, 0, 600, 300);
    made->field = field;
    made->tables = tables;
    made->dateFormat = format;
    return made;
}

} // namespace

// Runs before each data row too, so records or masks changed by one row do not reach the next. A
// failed check here keeps the test function from running.
void TestDistribution::init()
{
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->fillRecords());
}

void TestDistribution::cleanup()
{
    m_fixture.reset();
}

std::unique_ptr<StatContentWidget> TestDistribution::component(StatCompData *data)
{
    auto made = std::make_unique<StatContentWidget>(nullptr, &m_fixture->controller, &m_fixture->controller);
    // The spy has to exist before loadData() starts the count. Its wait() reports only signals
    // that arrive while it runs, so the helper relies on the result being delivered through the
    // event loop after loadData() has returned.
    QSignalSpy updated(made.get(), &StatContentWidget::distributionUpdated);
    made->loadData(data);
    // QVERIFY expands to a plain return, which does not compile in a function that returns a
    // pointer, hence the lambda. On a timeout the test is marked as failed, but the component is
    // still handed back to the caller.
    [&] { QVERIFY(updated.wait(20000)); }();
    return made;
}

QStringList TestDistribution::rows(StatTableWidget *table)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, 1)->text() + QLatin1Char(':') + table->item(row, 2)->text();
    return texts;
}

void TestDistribution::tableBuilt()
{
    StatCompData data;
    StatTableWidget table(nullptr, &m_fixture->controller, &data);
    table.resize(500, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(table.columnCount(), 4);
    QCOMPARE(table.rowCount(), 0);
    // The colour column is unnamed; the others name what they hold.
    const QStringList names{QString(), "Value", "Count", "Share"};
    for (int column = 0; column < 4; ++column)
        QCOMPARE(table.horizontalHeaderItem(column)->text(), names.at(column));
    // The value column takes what the fixed ones leave: 40 + 60 + 70 = 170, so its width is that
    // of the viewport less 170.
    QHeaderView *header = table.horizontalHeader();
    QCOMPARE(header->sectionSize(0), 40);
    QCOMPARE(header->sectionSize(2), 60);
    QCOMPARE(header->sectionSize(3), 70);
    QCOMPARE(header->sectionSize(1), table.viewport()->width() - 170);
    QVERIFY(table.isSortingEnabled());
    QCOMPARE(table.minimumWidth(), 250);
}

// Checks that a click on a cell or on the row header selects a whole row, and that rows can be
// sorted without losing their link to the pie.
void TestDistribution::tableSelectsRows()
{
    StatCompData data;
    StatTableWidget table(nullptr, &m_fixture->controller, &data);
    table.resize(500, 200);
    // Each entry gives the colour, the value, the count and the share, in the order of the
    // columns. The position in this list is the slice number.
    table.setRows({{Qt::red, QStringLiteral("a"), 2, 50},
                   {Qt::blue, QStringLiteral("b"), 1, 25},
                   {Qt::green, QStringLiteral("c"), 1, 25}});
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The empty qOverload picks the signal without arguments; the name is also that of a slot
    // inherited from the item view, which takes two selections.
    QSignalSpy changed(&table, qOverload<>(&StatTableWidget::selectionChanged));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                      table.visualItemRect(table.item(1, 3)).center());
    // The click lands on the last column, yet four items are selected, one for each column of row
    // 1. The signal comes once per click, even when, as in the next click, one row is left and
    // another taken.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(table.selectedItems().size(), 4);
    QCOMPARE(table.selectedItems().first()->row(), 1);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                      table.visualItemRect(table.item(2, 1)).center());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(table.selectedItems().size(), 4);
    QCOMPARE(table.selectedItems().first()->row(), 2);
    QHeaderView *rowsHeader = table.verticalHeader();
    // The header is clicked 3 pixels below the top of its first section, well inside row 0.
    QTest::mouseClick(rowsHeader->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(rowsHeader->width() / 2, rowsHeader->sectionViewportPosition(0) + 3));
    QCOMPARE(table.selectedItems().first()->row(), 0);
    // Sorted by a header, a row keeps its slice.
    table.sortItems(2, Qt::AscendingOrder);
    // Ascending by count, the 1s of b and c come before the 2 of a, so a moves from row 0 to row
    // 2. Its slice is still 0, the place it had in setRows().
    QCOMPARE(table.valueAt(2), QStringLiteral("a"));
    QCOMPARE(table.sliceOfRow(2), 0);
}

void TestDistribution::counts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("rows");
    // The share expected in the first row. It is formatted through QLocale so that the decimal
    // separator agrees with the one the table writes.
    QTest::addColumn<QString>("firstShare");
    // As the field shows its values; most frequent first.
    QTest::newRow("a check box") << "read" << QStringList{"books"} << QString() << QStringList{"No:2", "Yes:1"}
                                 << QLocale().toString(66.7, 'f', 1) + " %";
    // The share is taken over the values counted, not over the records: the 3 books give 2 + 1 + 1
    // = 4 values, as one book holds both genres, and 2 of 4 is 50.0 %. A book without a genre
    // counts as "No value".
    QTest::newRow("several values in one")
        << "genres" << QStringList{"books"} << QString() << QStringList{"classic:2", "No value:1", "sf:1"}
        << QLocale().toString(50.0, 'f', 1) + " %";
    QTest::newRow("the trash left out") << "title" << QStringList{"books"} << QString()
                                        << QStringList{"Dune:1", "Emma:1", "Walden:1"}
                                        << QLocale().toString(33.3, 'f', 1) + " %";
    // The format decides what falls together: 2001-05 and 2001-07, apart in the month row below,
    // are both 2001 here. That makes 2 of 5 records, 40.0 %, level with the two that have no date.
    QTest::newRow("dates by year over two tables")
        << "bought" << QStringList{"books", "comics"} << "yyyy" << QStringList{"2001:2", "No value:2", "2003:1"}
        << QLocale().toString(40.0, 'f', 1) + " %";
    QTest::newRow("dates by month") << "bought" << QStringList{"books", "comics"} << "yyyy-MM"
                                    << QStringList{"No value:2", "2001-05:1", "2001-07:1", "2003-02:1"}
                                    << QLocale().toString(40.0, 'f', 1) + " %";
    QTest::newRow("dates by day") << "bought" << QStringList{"books"} << "yyyy-MM-dd"
                                  << QStringList{"2001-05-01:1", "2003-02-10:1", "No value:1"}
                                  << QLocale().toString(33.3, 'f', 1) + " %";
    // Without a field the count still finishes and signals, with an empty table, so component()
    // does not time out on this row.
    QTest::newRow("no field") << QString() << QStringList{"books"} << QString() << QStringList() << QString();
}

void TestDistribution::counts()
{
    QFETCH(QString, field);
    QFETCH(QStringList, tables);
    QFETCH(QString, format);
    QFETCH(QStringList, rows);
    QFETCH(QString, firstShare);
    StatCompData *data = record(field, tables, format);
    auto shown = component(data);
    // The fetched list hides the helper of the same name, hence the explicit this.
    QCOMPARE(this->rows(shown->table()), rows);
    if (!rows.isEmpty())
        QCOMPARE(shown->table()->item(0, 3)->text(), firstShare);
    // Each row in its colour of the palette, one slice each.
    const QList<QColor> colours = StatPaletteData::defaultPalette().colorList();
    // Pixel (7, 7) is the middle of the 14 by 14 icon, away from any border. Colours are taken
    // from the palette by row number, so the expected rows must not outnumber its colours.
    for (int row = 0; row < shown->table()->rowCount(); ++row)
        QCOMPARE(shown->table()->item(row, 0)->icon().pixmap(14, 14).toImage().pixelColor(7, 7), colours.at(row));
    shown->resize(600, 300);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    if (!rows.isEmpty())
        shown->table()->selectRow(0);
    // Selecting a row of the table selects its slice in the pie. The empty table has nothing to
    // select, and the pie then answers -1.
    QCOMPARE(shown->pie()->selectedSlice(), rows.isEmpty() ? -1 : 0);
    TestSupport::grabForReview(shown.get(), QStringLiteral("statistics-distribution-%1")
                                                .arg(QTest::currentDataTag())
                                                .replace(QLatin1Char(' '), QLatin1Char('-')));
    // The component goes first, since it was given the record by pointer and the record is freed
    // on the next line.
    shown.reset();
    delete data;
}

// Values counted as often follow one another in the language's order; in the C locale of the
// tests, the root collation's, where accents sort with their letters.
void TestDistribution::equalCountsInTheLanguagesOrder()
{
    QList<QVariantMap> posters;
    // The titles are added in exactly the reverse of the order expected, so insertion order cannot
    // pass. Comparing by code point would fail as well, as it puts Ça, Éluard and Über after Zola.
    for (const char *title : {"Zola", "Über", "Les", "Éluard", "Ça"})
        posters << QVariantMap{{"title", QString::fromUtf8(title)}};
    QCOMPARE(m_fixture->addRecords(QStringLiteral("posters"), posters).size(), 5);
    StatCompData *data = record(QStringLiteral("title"), {QStringLiteral("posters")});
    auto shown = component(data);
    QCOMPARE(rows(shown->table()), (QStringList{"Ça:1", "Éluard:1", "Les:1", "Über:1", "Zola:1"}));
    shown.reset();
    delete data;
}

// Takes the settings from genres of the books to a monthly count of purchases over two tables,
// then checks what OK wrote into the record.
void TestDistribution::settingsDialog()
{
    std::unique_ptr<StatCompData> data(record(QStringLiteral("genres"), {QStringLiteral("books")}));
    RepartitionDiagramPropertyDialog dialog(nullptr, &m_fixture->controller, data.get());
    QCOMPARE(dialog.objectName(), QStringLiteral("RepartitionDiagramPropertyDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Stat Diagram Settings"));
    auto *field = dialog.findChild<QComboBox *>(QStringLiteral("cb_field_repartition"));
    auto *datePart = dialog.findChild<QWidget *>(QStringLiteral("widget_format_date_field"));
    auto *format = dialog.findChild<QComboBox *>(QStringLiteral("cb_grouped_field_format_date"));
    auto *tab = dialog.findChild<TabLabel *>(QStringLiteral("tlMasks"));
    QCOMPARE(tab->button()->toolTip(), QStringLiteral("Choose masks used in your filter"));
    ModalDriver driver;
    // The steps run inside dialog.exec(), so they must be queued before it is called.
    driver.queue([&](QWidget *shown) {
        QWidget *firstFrame = shown->findChild<QWidget *>(QStringLiteral("wFrameTop1"));
        QCOMPARE(firstFrame->height(), 50);
        QVERIFY(firstFrame->width() <= 350);
        QCOMPARE(field->currentText(), QStringLiteral("Genres"));
        QVERIFY(!datePart->isVisible());
        TestSupport::grabForReview(shown, QStringLiteral("statistics-distribution-dialog"));
        // The masks' fields: comics share fewer.
        ModalDriver inner;
        // The table chooser opens on top of the settings, so it gets a driver of its own, queued
        // before the click that opens it.
        inner.queue([](QWidget *chooser) {
            auto *list = chooser->findChild<QListWidget *>(QStringLiteral("listTables"));
            for (int row = 0; row < list->count(); ++row)
                list->item(row)->setSelected(list->item(row)->text() != QLatin1String("Posters"));
            ModalDriver::clickOk(chooser);
        });
        QTest::mouseClick(tab->button(), Qt::LeftButton);
        // A failed check returns from this inner lambda only, so the OK click after it still
        // closes the dialog and exec() can return.
        [&] {
            QCOMPARE(inner.seen(), QStringList{"DBTableChooserDialog"});
            QCOMPARE(tab->label()->toolTip(), QStringLiteral("Books\nComics"));
            // The list keeps the fields shared by the chosen tables: with the comics added, Genres
            // disappears while Bought stays.
            QVERIFY(field->findText(QStringLiteral("Genres")) < 0);
            const int bought = field->findText(QStringLiteral("Bought"));
            QVERIFY(bought >= 0);
            field->setCurrentIndex(bought);
            // Setting the index from code does not emit activated(), which Qt sends for a choice
            // made by the user. It is emitted by hand so that the dialog reacts and shows the date
            // part.
            emit field->activated(bought);
            QVERIFY(datePart->isVisible());
            format->setCurrentText(QStringLiteral("By month"));
            auto *title = shown->findChild<QLineEdit *>(QStringLiteral("edit_title"));
            title->selectAll();
            QTest::keyClicks(title, QStringLiteral("Bought  per month"));
        }();
        ModalDriver::clickOk(shown);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // The record receives internal names, not the labels picked: "bought" for Bought and "yyyy-MM"
    // for By month. The two spaces typed into the title come back as one.
    QCOMPARE(data->field, QStringLiteral("bought"));
    QCOMPARE(data->dateFormat, QStringLiteral("yyyy-MM"));
    QCOMPARE(data->tables, (QStringList{"books", "comics"}));
    QCOMPARE(data->title.text(true), QStringLiteral("Bought per month"));
}

// The fields to count are listed by the names shown, an accented one with its letter; the
// loan's columns come last.
void TestDistribution::fieldsInTheOrderOfTheirNames()
{
    // The label must change before the dialog is built, as the list is read straight after
    // construction. By code point Édition would follow Title; it is expected between Bought and
    // Genres.
    m_fixture->masks.mask(QStringLiteral("books"))
        ->item(QStringLiteral("copies"))
        ->fieldLabel()
        .setText(QStringLiteral("\u00c9dition"));
    std::unique_ptr<StatCompData> data(record(QStringLiteral("genres"), {QStringLiteral("books")}));
    RepartitionDiagramPropertyDialog dialog(nullptr, &m_fixture->controller, data.get());
    auto *field = dialog.findChild<QComboBox *>(QStringLiteral("cb_field_repartition"));
    QStringList shown;
    for (int i = 0; i < field->count(); ++i)
        shown << field->itemText(i);
    QCOMPARE(shown, (QStringList{"Author", "Bought", QStringLiteral("\u00c9dition"), "Genres", "Pages", "Price", "Read",
                                 "Title", "Borrower", "Loan start", "Loan end"}));
    QCOMPARE(field->currentText(), QStringLiteral("Genres"));
}

void TestDistribution::settingsOpenOverThePage_data()
{
    QTest::addColumn<bool>("compositing");
    QTest::newRow("compositing desktop") << true;
    QTest::newRow("no compositing") << false;
}

// With or without the shadow margin of a compositing desktop, the settings open where a dialog
// opens: centred over the page.
void TestDistribution::settingsOpenOverThePage()
{
    QFETCH(bool, compositing);
    WindowCompositing::force(compositing ? WindowCompositing::AlwaysOn : WindowCompositing::AlwaysOff);
    // The forced answer outlives the test object, so it is put back on every way out, including
    // the early return of a failed check.
    const auto restore = qScopeGuard([] { WindowCompositing::force(WindowCompositing::PlatformAnswer); });
    std::unique_ptr<StatCompData> data(record(QStringLiteral("genres"), {QStringLiteral("books")}));
    QWidget page;
    page.setGeometry(50, 40, 700, 520);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    RepartitionDiagramPropertyDialog dialog(&page, &m_fixture->controller, data.get());
    auto *bar = dialog.findChild<TarviskTitleBar *>();
    QRect body;
    ModalDriver driver;
    driver.queue([&](QWidget *shown) {
        const int s = bar->shadowWidth();
        // The shadow is part of the window, so it is cut off to get the visible body: with a
        // margin of 10, the body is 20 pixels narrower and lower than the window. It is measured
        // while the dialog is still open.
        body = shown->geometry().adjusted(s, s, -s, -s);
        ModalDriver::clickOk(shown);
    });
    dialog.exec();
    QCOMPARE(driver.seen(), QStringList{"RepartitionDiagramPropertyDialog"});
    QCOMPARE(bar->shadowWidth(), compositing ? 10 : 0);
    // The reference is a frameless dialog of the body's size with the same parent, placed by Qt
    // itself. Comparing with it avoids working out the centre by hand.
    QDialog plain(&page, Qt::Dialog | Qt::FramelessWindowHint);
    plain.resize(body.size());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QCOMPARE(body.topLeft(), plain.geometry().topLeft());
}

void TestDistribution::settingsNeedDesignerMode()
{
    StatCompData *data = record(QStringLiteral("read"), {QStringLiteral("books")});
    auto shown = component(data);
    ModalDriver driver;
    QTest::mouseClick(shown->settingsButton(), Qt::LeftButton);
    QVERIFY(driver.seen().isEmpty());
    // Outside designer mode the click opens no dialog; the controller is notified instead, with
    // the component that was clicked.
    QCOMPARE(m_fixture->controller.lockedNotices.size(), 1);
    QCOMPARE(m_fixture->controller.lockedNotices.first().data(), shown.get());

    m_fixture->controller.designerMode = true;
    driver.queue([](QWidget *dialog) {
        auto *field = dialog->findChild<QComboBox *>(QStringLiteral("cb_field_repartition"));
        field->setCurrentText(QStringLiteral("Pages"));
        ModalDriver::clickOk(dialog);
    });
    // Created after the first count is in, so that what it records is the recount caused by the
    // new field.
    QSignalSpy updated(shown.get(), &StatContentWidget::distributionUpdated);
    QSignalSpy modified(shown.get(), &DynComponentWidget::modified);
    QTest::mouseClick(shown->settingsButton(), Qt::LeftButton);
    QCOMPARE(driver.seen(), QStringList{"RepartitionDiagramPropertyDialog"});
    QCOMPARE(modified.size(), 1);
    // The click returns when the dialog has closed, with modified() already emitted. The new count
    // arrives later, from the worker thread, and has to be waited for.
    QVERIFY(updated.wait(20000));
    QCOMPARE(rows(shown->table()), (QStringList{"200:1", "300:1", "400:1"}));
    shown.reset();
    delete data;
}

// Under a real window manager, the list of the settings' field opens at its combo on the screen,
// where the dialog first appears and once it was moved.
void TestDistribution::fieldListOpensAtItsCombo()
{
    TARVISK_ROW_UNDER_WINDOW_MANAGER();
    std::unique_ptr<StatCompData> data(record(QStringLiteral("genres"), {QStringLiteral("books")}));
    QWidget page;
    page.setGeometry(300, 200, 1000, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    RepartitionDiagramPropertyDialog dialog(&page, &m_fixture->controller, data.get());
    auto *field = dialog.findChild<QComboBox *>(QStringLiteral("cb_field_repartition"));
    QVERIFY(field);
    // Modal, as the statistics page opens it.
    QTimer::singleShot(0, &dialog, [&] {
        // The failure is reported through qFail() rather than QVERIFY, whose return would skip
        // reject() and leave exec() running.
        if (QTest::qWaitForWindowActive(&dialog))
            WindowManagerDisplay::visitPlaces(
                &dialog, dialog.findChild<TarviskTitleBar *>(),
                [&](const QString &place) { WindowManagerDisplay::verifyPopupAtWidget(field, field, place); });
        else
            QTest::qFail("the dialog did not become active", __FILE__, __LINE__);
        dialog.reject();
    });
    dialog.exec();
}

// The class with Q_OBJECT is defined in this source, so the moc output has to be included after
// it.
QTEST_MAIN(TestDistribution)
#include "tst_distribution.moc"
