// The multiple-record dialog over three records of two tables, and the shading of its cells.
#include "cardhost.h"
#include "dialoganswerer.h"
#include "genericmaskwidget.h"
#include "loanitemmultieditionwidget.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"
#include "multipleeditwidget.h"
#include "testcollection.h"
#include "testsupport.h"
#include "warningdifferentvaluesbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// The masks, the collection and the three records are made once in initTestCase() and shared by
// all tests. Each test opens its own dialog on them and looks at the dialog's edited and original
// copies. The tests rely on the stored records staying as inserted, so one that wrote to the
// collection would upset those after it.
class TestGenericMaskWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sharedFieldsByLabel();
    void typingTicksAndWritesTheField();
    void checkFieldChoice_data();
    void checkFieldChoice();
    void loanAppliedUnchangedStays();
    void unreadableRecordIsLeftOut();
    void cellShading_data();
    void cellShading();
    void editorsStandOutOfTheirCells();

private:
    void addMask(const QString &name, bool withYear);
    qint64 insert(const QString &table, const QString &title, const QString &author, int read);
    QVector<DBRecordSnapshot> selection() const;
    void clickOk(GenericMaskWidget &dialog);

    // The order matters when the object is destroyed: the controller, which uses the collection's
    // factory and points at the masks, goes before both.
    QTemporaryDir m_dir;
    MaskLayoutFactory m_masks;
    std::unique_ptr<TestCollection> m_collection;
    std::unique_ptr<TestController> m_proxy;
    QVector<DBRecordSnapshot> m_records;
    // The loan began three days ago and ends in ten, so it is running on whatever day the test
    // runs. Both dates are fixed once, so the three records get the same loan even if midnight
    // passes during the set-up.
    const QDate m_start = QDate::currentDate().addDays(-3);
    const QDate m_end = QDate::currentDate().addDays(10);
};

// Saves a mask with title, author, check box and loan, plus a year if asked, into the folder that
// initTestCase() loads. The QVERIFY at the end leaves only this helper when it fails; the caller
// goes on to its own count of the masks.
void TestGenericMaskWidget::addMask(const QString &name, bool withYear)
{
    MaskLayoutData mask;
    mask.setName(name);
    // The item is handed to the mask by pointer and is not deleted here.
    const auto add = [&mask](MaskLayoutItemData *item, const QString &code, const QString &label) {
        item->setFieldCode(code);
        item->fieldLabel().setText(label);
        item->setPlacement(0);
        mask.appendItem(item);
    };
    add(new MaskLayoutFieldStringData, QStringLiteral("title"), QStringLiteral("Title"));
    // The small first letter is on purpose: sorted with regard to case, "author" would come after
    // "Title".
    add(new MaskLayoutFieldStringData, QStringLiteral("author"), QStringLiteral("author"));
    // Code and label differ here, so a test can tell whether a field is found or sorted by the one
    // or by the other.
    add(new MaskLayoutFieldCheckData, QStringLiteral("seen"), QStringLiteral("Read"));
    if (withYear)
        add(new MaskLayoutFieldNumberData, QStringLiteral("year"), QStringLiteral("Year"));
    // The loan has no field code of its own; the dialog lists it under the key "@loan".
    add(new MaskLayoutLoanItemData, QString(), QStringLiteral("Loan"));
    QVERIFY(mask.saveToFolder(m_dir.path() + QStringLiteral("/masks/")));
}

void TestGenericMaskWidget::initTestCase()
{
    QDir().mkpath(m_dir.path() + QStringLiteral("/masks"));
    addMask(QStringLiteral("books"), false);
    addMask(QStringLiteral("films"), true);
    m_masks.loadMasks(m_dir.path() + QStringLiteral("/masks/"));
    QCOMPARE(m_masks.maskNames().size(), 2);
    m_collection = std::make_unique<TestCollection>();
    // The masks go in before openAndSync(), because the inserts below need the tables and columns
    // they describe.
    m_collection->useMasks(m_masks.masks());
    QVERIFY(m_collection->openAndSync());
    m_proxy = std::make_unique<TestController>(m_collection->factory());
    m_proxy->masks = &m_masks;
    // The titles and loans are alike, while the second record differs from the others in author
    // and in "seen". These snapshots carry only table and id, so the dialog has to read the values
    // itself.
    m_records = {DBRecordSnapshot("books", insert("books", "Dune", "Herbert", 1)),
                 DBRecordSnapshot("books", insert("books", "Dune", "Asimov", 0)),
                 DBRecordSnapshot("films", insert("films", "Dune", "Herbert", 1))};
    for (const DBRecordSnapshot &record : qAsConst(m_records))
        QVERIFY(record.id() > 0);
}

// Returns the id of the new record, or -1 if either the insert or the loan update fails. The
// caller checks for an id above 0.
qint64 TestGenericMaskWidget::insert(const QString &table, const QString &title, const QString &author, int read)
{
    QVector<DBRecordSnapshot> rows{DBRecordSnapshot(table)};
    rows[0].setValue(QStringLiteral("title"), title);
    rows[0].setValue(QStringLiteral("author"), author);
    rows[0].setIntValue(QStringLiteral("seen"), read);
    if (!m_collection->factory()->insertNewRecords(rows))
        return -1;
    // A new record is never lent: the loan comes after.
    QSqlQuery update(m_collection->factory()->database());
    // A table name cannot be bound as a value, so it is put into the text; the rest is bound.
    // Dates are stored as Julian day numbers.
    update.prepare(QStringLiteral("UPDATE %1 SET reserved_loan_borrower = 'Eve', reserved_loan_date_start = ?, "
                                  "reserved_loan_date_end = ? WHERE id = ?")
                       .arg(table));
    update.addBindValue(m_start.toJulianDay());
    update.addBindValue(m_end.toJulianDay());
    update.addBindValue(rows[0].id());
    // An UPDATE that matches no row still succeeds, so the number of changed rows is checked too.
    // The id is the one that insertNewRecords() put into the row.
    return update.exec() && update.numRowsAffected() == 1 ? rows[0].id() : -1;
}

// Returns a copy, so a test can append to it without changing what the next test gets.
QVector<DBRecordSnapshot> TestGenericMaskWidget::selection() const
{
    return m_records;
}

// Clicks the real button instead of calling accept(), so a disabled OK button would leave the
// dialog open and show up in the checks.
void TestGenericMaskWidget::clickOk(GenericMaskWidget &dialog)
{
    QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void TestGenericMaskWidget::sharedFieldsByLabel()
{
    GenericMaskWidget dialog(nullptr, m_proxy.get(), selection());
    QCOMPARE(dialog.windowTitle(), QString("Multiple record edition"));
    // Two of the three records are books, but each table is named once.
    QCOMPARE(dialog.tableNames(), (QStringList{"books", "films"}));
    // "year" stands on one mask only; labels sort without regard to case.
    QCOMPARE(dialog.fieldKeys(), (QStringList{"author", "@loan", "seen", "title"}));
    const QList<MultipleEditWidget *> cells = dialog.findChildren<MultipleEditWidget *>();
    QCOMPARE(cells.size(), 4);
    for (MultipleEditWidget *cell : cells) {
        // The label tells which cells should differ: the authors are Herbert, Asimov, Herbert and
        // the "Read" values 1, 0, 1. The title and the loan are the same in all three.
        const bool differs = cell->label()->text() == QLatin1String("author") || cell->label()->text() == "Read";
        QCOMPARE(cell->differs(), differs);
        // The dialog is not shown yet, so isVisible() would be false for every child.
        // isVisibleTo() asks whether the part would show along with its cell.
        QCOMPARE(cell->warningButton()->isVisibleTo(cell), differs);
        QVERIFY(cell->checkBox()->isVisibleTo(cell));
        QVERIFY(!cell->checkBox()->isChecked());
        if (differs)
            QCOMPARE(cell->warningButton()->toolTip(), MultipleEditWidget::warningText());
    }
    // The common title shows; the differing author is left blank.
    auto *title = qobject_cast<CommonFieldWidget *>(dialog.editor("title"));
    QCOMPARE(title->value().toString(), QString("Dune"));
    auto *author = qobject_cast<CommonFieldWidget *>(dialog.editor("author"));
    QVERIFY(author->value().toString().isEmpty());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabForReview(&dialog, QStringLiteral("multiple-record-edition"));
    // After a cancel no column may be reported as edited.
    dialog.reject();
    QVERIFY(dialog.editedColumns().isEmpty());
}

void TestGenericMaskWidget::typingTicksAndWritesTheField()
{
    GenericMaskWidget dialog(nullptr, m_proxy.get(), selection());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *title = qobject_cast<CommonFieldWidget *>(dialog.editor("title"));
    QWidget *input = title->editorWidget();
    QVERIFY(input);
    input->setFocus();
    // The keys go to the end of the common value "Dune", which gives "Dune Messiah". Typing alone
    // has to tick the box of this field and leave the author's alone.
    QTest::keyClicks(input, " Messiah");
    QVERIFY(dialog.findChild<QCheckBox *>("@checkbox_title")->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox *>("@checkbox_author")->isChecked());
    clickOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The only pair expected is that of the ticked field. The author is not listed, although its
    // editor is blank.
    const GenericMaskWidget::ColumnValues expected{{"title", QVariant("Dune Messiah")}};
    QCOMPARE(dialog.editedColumns(), expected);
    QCOMPARE(dialog.editedColumnsForUndo(), expected);
    // The new title must be in all three edited records, while the originals keep the old one.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(dialog.editedRecords().at(i).value("title").toString(), QString("Dune Messiah"));
        QCOMPARE(dialog.originalRecords().at(i).value("title").toString(), QString("Dune"));
    }
    // Untouched, the differing author keeps each record's own value.
    QCOMPARE(dialog.editedRecords().at(1).value("author").toString(), QString("Asimov"));
}

void TestGenericMaskWidget::checkFieldChoice_data()
{
    // The number of presses on the Down key, starting from "Choose a value": one reaches checked,
    // two reach not checked.
    QTest::addColumn<int>("downs");
    QTest::addColumn<bool>("tickByHand");
    QTest::addColumn<QVariant>("written");
    QTest::newRow("checked") << 1 << false << QVariant(1);
    QTest::newRow("not checked") << 2 << false << QVariant(0);
    // An invalid QVariant stands for "nothing may be written", which is not the same as writing 0.
    QTest::newRow("ticked, left on choose a value") << 0 << true << QVariant();
}

void TestGenericMaskWidget::checkFieldChoice()
{
    QFETCH(int, downs);
    QFETCH(bool, tickByHand);
    QFETCH(QVariant, written);
    GenericMaskWidget dialog(nullptr, m_proxy.get(), selection());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *box = qobject_cast<QComboBox *>(dialog.editor("seen"));
    QVERIFY(box);
    QCOMPARE(box->count(), 3);
    // The values differ between the records, so the box starts on its third choice, whose data is
    // -1 and which must never reach a record.
    QCOMPARE(box->currentData().toInt(), -1);
    QCOMPARE(box->currentText(), QString("Choose a value"));
    box->setFocus();
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCheckBox *apply = dialog.findChild<QCheckBox *>("@checkbox_seen");
    // Choosing a value ticks the box by itself. In the row without key presses it is still clear
    // here, and the click below ticks it.
    QCOMPARE(apply->isChecked(), downs > 0);
    if (tickByHand)
        QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
    QVERIFY(apply->isChecked());
    clickOk(dialog);
    bool listed = false;
    for (const auto &pair : dialog.editedColumns())
        listed = listed || pair.first == QLatin1String("seen");
    QCOMPARE(listed, written.isValid());
    if (written.isValid()) {
        // A chosen value goes to all three records, also to those that already had it.
        for (const DBRecordSnapshot &record : dialog.editedRecords())
            QCOMPARE(record.value("seen").toInt(), written.toInt());
    } else {
        // The second record was inserted with 0 and keeps it. The first data row set 1 in its
        // edited copies, so this also shows that accepting the dialog left the stored record
        // alone.
        QCOMPARE(dialog.editedRecords().at(1).value("seen").toInt(), 0);
    }
}

// Ticking the loan without changing it writes the same loan back into every record.
void TestGenericMaskWidget::loanAppliedUnchangedStays()
{
    GenericMaskWidget dialog(nullptr, m_proxy.get(), selection());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // All three records got the same borrower and dates in insert(), so the loan counts as common
    // and the editor starts with it filled in.
    QVERIFY(!dialog.differs("@loan"));
    auto *loan = qobject_cast<LoanItemMultiEditionWidget *>(dialog.editor("@loan"));
    QVERIFY(loan);
    QVERIFY(loan->returnButton()->isEnabled());
    QCheckBox *apply = dialog.findChild<QCheckBox *>("@checkbox_@loan");
    QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
    clickOk(dialog);
    QStringList names;
    for (const auto &pair : dialog.editedColumns())
        names << pair.first;
    // One tick stands for four columns, and their order is part of the check.
    QCOMPARE(names, (QStringList{"reserved_loan_borrower", "reserved_loan_enabled", "reserved_loan_date_start",
                                 "reserved_loan_date_end"}));
    for (int i = 0; i < 3; ++i) {
        const DBRecordSnapshot &before = dialog.originalRecords().at(i);
        const DBRecordSnapshot &after = dialog.editedRecords().at(i);
        // The state is computed by the views, not stored: it must still say lent.
        QVERIFY(MaskLayoutLoanItemData::isLent(after.value("reserved_loan_enabled")));
        // Compares each record with its own original, as text, so that a date written back in
        // another form would show.
        for (const QString column : {"reserved_loan_borrower", "reserved_loan_date_start", "reserved_loan_date_end"})
            QCOMPARE(after.value(column).toString(), before.value(column).toString());
        // Equal before and after would also hold for two empty values, so the borrower is checked
        // by name.
        QCOMPARE(after.value("reserved_loan_borrower").toString(), QString("Eve"));
    }
}

void TestGenericMaskWidget::unreadableRecordIsLeftOut()
{
    DialogAnswerer answers;
    QVector<DBRecordSnapshot> records = selection();
    // Only three records were inserted, so no book has the id 999.
    records.append(DBRecordSnapshot("books", 999));
    GenericMaskWidget dialog(nullptr, m_proxy.get(), records);
    // The message comes while the dialog is being constructed, which is why the answerer is
    // declared before it.
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(answers.messages().first().text.contains("books #999"));
    // The record is missing from both lists alike, so an index still means the same record in
    // each.
    QCOMPARE(dialog.editedRecords().size(), 3);
    QCOMPARE(dialog.originalRecords().size(), 3);
}

void TestGenericMaskWidget::cellShading_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("shaded");
    // With two columns this is a chessboard: a cell is shaded when row plus column is odd. Index 2
    // is row 1, column 0 and shaded; index 3 is row 1, column 1 and not. Going by the index alone
    // would give stripes.
    const bool expected[] = {false, true, true, false, false, true, true, false};
    for (int i = 0; i < 8; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i << expected[i];
}

void TestGenericMaskWidget::cellShading()
{
    QFETCH(int, index);
    QFETCH(bool, shaded);
    MultipleEditWidget cell(QStringLiteral("Title"));
    cell.setCellPosition(index, index % 2, 2);
    QCOMPARE(cell.isShaded(), shaded);
}

namespace
{

// How far the part's pixels stand from the cell's own background, in the sum of the channels'
// differences.
int contrast(const QImage &cell, const QRect &part, const QColor &background)
{
    // Keeps the largest difference found, between 0 and 765. One clear pixel is enough, and an
    // empty rectangle gives 0, so a part lying wholly outside its cell fails the check.
    int most = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor pixel = cell.pixelColor(x, y);
            most =
                std::max(most, std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
                                   std::abs(pixel.blue() - background.blue()));
        }
    return most;
}

} // namespace

// On shaded cells and on the others alike, the apply box and the editor are drawn in full: a
// see-through window colour taken from the scroll area left them white on white.
void TestGenericMaskWidget::editorsStandOutOfTheirCells()
{
    GenericMaskWidget dialog(nullptr, m_proxy.get(), selection());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabForReview(&dialog, QStringLiteral("multiple-record-edition-cells"));
    QSet<bool> shadings;
    for (const QString &key : dialog.fieldKeys()) {
        QWidget *editor = dialog.editor(key);
        QVERIFY2(editor, qPrintable(key));
        MultipleEditWidget *cell = nullptr;
        // Climbs from the editor to the cell around it. It starts at the editor itself, which may
        // already be the cell; the loop over the parts then skips it.
        for (QWidget *up = editor; up && !cell; up = up->parentWidget())
            cell = qobject_cast<MultipleEditWidget *>(up);
        QVERIFY2(cell, qPrintable(key));
        shadings.insert(cell->isShaded());
        const QImage shown = cell->grab().toImage();
        // Taken at mid-width just below the top edge, where neither label nor editor is expected
        // to be drawn.
        const QColor background = shown.pixelColor(cell->width() / 2, 1);
        // The cast gives both entries of the list the same type, which the braces need.
        for (QWidget *part : {static_cast<QWidget *>(cell->checkBox()), editor}) {
            if (part == cell)
                continue;
            const QRect place(part->mapTo(cell, QPoint(0, 0)), part->size());
            // The part is cut to the cell, because pixels outside the grabbed picture cannot be
            // read. A difference of 90 is, for example, 30 in each channel; white on a grey of 240
            // gives only 45 and fails.
            QVERIFY2(contrast(shown, place & cell->rect(), background) >= 90,
                     qPrintable(key + QLatin1Char(' ') + QString::fromLatin1(part->metaObject()->className())));
        }
    }
    // Both shaded and plain cells must have been among those checked, or the test would have
    // covered only one of the two backgrounds.
    QCOMPARE(shadings.size(), 2);
}

QTEST_MAIN(TestGenericMaskWidget)
#include "tst_genericmaskwidget.moc"
