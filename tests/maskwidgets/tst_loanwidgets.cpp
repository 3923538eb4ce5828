// The loan on the card and in the multiple-record editor, and the loan dialog.
#include "datetimeeditcustom.h"
#include "editorfixture.h"
#include "loandialog.h"
#include "loanitemmultieditionwidget.h"
#include "loanitemwidget.h"
#include "maskfieldquery.h"
#include "masklayoutloanitemdata.h"
#include "modaldriver.h"
#include "ui_loandialog.h"

#include <QSignalSpy>
#include <QtTest>

using Environment = QMap<QString, QString>;

namespace
{

// Types the text key by key, so validators and signals act as they do for a user, which setText()
// would bypass. The old text is deleted first.
void replaceText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The format must match the default set in init(), or the date fields could not read what is
// typed.
QString typed(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// A loan is stored in four columns: borrower, start, end and a state. The dates are Julian day
// numbers, with 0 for no date. Most checks follow a loan from the widget or dialog into these
// columns.
class TestLoanWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pressBelowCaptionOpensDialog_data();
    void pressBelowCaptionOpensDialog();
    void pressInCaptionOnlyAsksForEditMode();
    void newLoanOffersTodayAndAWeek();
    void dialogChecks();
    void multiEditionLoan();
    void filterEditors();
};

// QtTest runs this before every test function and every data row. The format is a static default,
// so it has to be in place before a test creates its date fields.
void TestLoanWidgets::init()
{
    DateTimeEditCustom::setDefaultDateFormat(QStringLiteral("dd/MM/yyyy"));
}

// The two zones lie on either side of UTC, so a state computed with the UTC day would show up as
// wrong in one of them for much of the day. At 02:00 UTC it is still yesterday in Los Angeles; at
// 20:00 UTC it is already tomorrow in Sydney.
void TestLoanWidgets::pressBelowCaptionOpensDialog_data()
{
    QTest::addColumn<bool>("returned");
    QTest::addColumn<Environment>("environment");
    const QString tz = QStringLiteral("TZ");
    QTest::newRow("lent, due today, Los Angeles") << false << Environment{{tz, "America/Los_Angeles"}};
    QTest::newRow("lent, due today, Sydney") << false << Environment{{tz, "Australia/Sydney"}};
    QTest::newRow("returned") << true << Environment{{tz, "UTC"}};
}

// Typed in the dialog, the loan fills the four columns; the state is the stored one and the
// one the views compute, in the local day.
void TestLoanWidgets::pressBelowCaptionOpensDialog()
{
    QFETCH(bool, returned);
    QFETCH(Environment, environment);
    // The time zone has to be in the environment when the process starts. A row whose environment
    // differs is run again in a child process, and its outcome there decides the row here.
    if (!TestSupport::environmentMatches(environment)) {
        QString output;
        QVERIFY2(TestSupport::runRowInChild(environment, &output), qPrintable(output));
        return;
    }
    EditorFixture f;
    QVERIFY(f.setUp());
    const QDate today = QDate::currentDate();
    // The "returned" row starts with a running loan, from three days ago to two days ahead; the
    // other rows start with no loan.
    const qint64 id = f.insert({{"ean", "1"},
                                {"reserved_loan_borrower", returned ? "Ann" : ""},
                                {"reserved_loan_date_start", returned ? today.addDays(-3).toJulianDay() : 0},
                                {"reserved_loan_date_end", returned ? today.addDays(2).toJulianDay() : 0}});
    f.show(id);
    f.card.showPage(1);
    auto *loan = f.card.field<LoanItemWidget>("@loan");
    QVERIFY(loan);
    QCOMPARE(loan->isLent(), returned);
    TestSupport::grabForReview(loan, QStringLiteral("loan-shown-") + (returned ? "lent" : "free"));
    ModalDriver driver;
    // Queued before the click, because the click does not return until the modal dialog has
    // closed.
    driver.queue([returned, today](QWidget *dialog) {
        auto *loanDialog = qobject_cast<LoanDialog *>(dialog);
        if (!loanDialog)
            return;
        Ui::LoanDialog *form = loanDialog->form();
        if (returned) {
            // A failing QVERIFY in here records the failure but leaves only the lambda; the test
            // goes on after the click.
            QVERIFY(form->bt_mark_return->isEnabled());
            QTest::mouseClick(form->bt_mark_return, Qt::LeftButton);
            return;
        }
        // The spaces around the name must be trimmed, and the apostrophe must survive the SQL of
        // the save.
        replaceText(form->edit_borrower, QStringLiteral("  O'Brien "));
        replaceText(form->dateEdit1->lineEdit(), typed(today.addDays(-3)));
        replaceText(form->dateEdit2->lineEdit(), typed(today));
        QVERIFY(form->bt_mark_return->isEnabled());
        TestSupport::grabForReview(loanDialog, QStringLiteral("loan-dialog"));
        loanDialog->accept();
    });
    QSignalSpy requests(loan, &CommonFieldWidget::sig_editModeRequired);
    // This point lies below the caption, where a press opens the dialog. At a height of 10, as in
    // the next test, it falls in the caption.
    QTest::mouseClick(loan, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    QCOMPARE(driver.seen(), QStringList{"LoanDialog"});
    // Opening the dialog and taking over its result must ask for edit mode once, not twice.
    QCOMPARE(requests.count(), 1);
    QVERIFY(f.card.isEditMode());
    QVERIFY(f.card.isModified());
    QVERIFY(f.save());

    const DBRecordSnapshot &saved = f.card.snapshot();
    const QString borrower = returned ? QString("") : QString("O'Brien");
    const qint64 start = returned ? 0 : today.addDays(-3).toJulianDay();
    const qint64 end = returned ? 0 : today.toJulianDay();
    // A loan that ends today has state 0. After a return the state is notLentState(), with both
    // dates back at 0.
    const int state = returned ? MaskLayoutLoanItemData::notLentState() : 0;
    QCOMPARE(saved.value("reserved_loan_borrower").toString(), borrower);
    QCOMPARE(saved.value("reserved_loan_date_start").toLongLong(), start);
    QCOMPARE(saved.value("reserved_loan_date_end").toLongLong(), end);
    QCOMPARE(saved.value("reserved_loan_enabled").toInt(), state);
    const QMap<QString, QString> back =
        f.readBack(id, {"reserved_loan_borrower", "reserved_loan_date_start", "reserved_loan_date_end"});
    QCOMPARE(back.value("reserved_loan_borrower"), borrower);
    QCOMPARE(back.value("reserved_loan_date_start"), QString::number(start));
    QCOMPARE(back.value("reserved_loan_date_end"), QString::number(end));
    // Computes the state in SQL from the stored row, so that the card and the views must agree on
    // which day today is.
    QCOMPARE(f.collection
                 .scalar(QStringLiteral("SELECT %1 FROM editors WHERE id = %2")
                             .arg(MaskLayoutLoanItemData::loanStateExpression())
                             .arg(id))
                 .toInt(),
             state);
}

void TestLoanWidgets::pressInCaptionOnlyAsksForEditMode()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    f.show(f.insert({{"ean", "1"}}));
    f.card.showPage(1);
    auto *loan = f.card.field<LoanItemWidget>("@loan");
    ModalDriver driver(1000);
    QTest::mouseClick(loan, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QVERIFY(f.card.isEditMode());
    QVERIFY(driver.seen().isEmpty());
    QTest::mouseDClick(loan, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    // The press in the caption made the one request. The double click finds the card already in
    // edit mode and adds none.
    QCOMPARE(f.card.editModeRequests(), 1);
}

void TestLoanWidgets::newLoanOffersTodayAndAWeek()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    const QDate today = QDate::currentDate();
    // This record has a start but no end, so the end is filled in as a week after the start: today
    // - 10 + 7 is today - 3.
    f.show(f.insert({{"ean", "1"},
                     {"reserved_loan_borrower", "Bob"},
                     {"reserved_loan_date_start", today.addDays(-10).toJulianDay()}}));
    auto *loan = f.card.field<LoanItemWidget>("@loan");
    QVERIFY(loan->isLent());
    QCOMPARE(loan->loanEnd(), today.addDays(-3));
    QVERIFY(loan->toolTip().contains(QLatin1String("Bob")));
    // The same widget now shows a record without a loan, so nothing of Bob's loan may remain in
    // its dates or tool tip.
    f.show(f.insert({{"ean", "2"}}));
    QVERIFY(!loan->isLent());
    QCOMPARE(loan->loanStart(), today);
    QCOMPARE(loan->loanEnd(), today.addDays(7));
    QCOMPARE(loan->toolTip(), QString("Click here to loan this item"));
}

void TestLoanWidgets::dialogChecks()
{
    const QDate day(2020, 5, 10);
    // The dialog is never run; accept() is called directly and result() tells whether it went
    // through.
    LoanDialog dialog(nullptr, nullptr, QString(), day, day);
    Ui::LoanDialog *form = dialog.form();
    QVERIFY(!form->bt_mark_return->isEnabled());
    // A name of spaces only counts as no borrower.
    replaceText(form->edit_borrower, QStringLiteral("   "));
    QCOMPARE(dialog.borrower(), QString());
    replaceText(form->edit_borrower, QStringLiteral(" Ann "));
    QCOMPARE(dialog.borrower(), QString("Ann"));
    // The return button needs a borrower and two valid dates. It does not mind that both are the
    // same day, which accept() refuses below.
    QVERIFY(form->bt_mark_return->isEnabled());
    // The same day twice: refused, the end marked.
    dialog.accept();
    QVERIFY(dialog.result() != QDialog::Accepted);
    // The half transparent base colour is how the refused date field is marked.
    QCOMPARE(form->dateEdit2->lineEdit()->palette().color(QPalette::Base).alpha(), 128);
    // Fits the pattern of a date, but February has no 31st, so the end becomes invalid and the
    // return button goes off.
    replaceText(form->dateEdit2->lineEdit(), QStringLiteral("31/02/2020"));
    QVERIFY(!dialog.loanEnd().isValid());
    QVERIFY(!form->bt_mark_return->isEnabled());
    // Read as day and month this is 11 May, one day after the start and so the smallest change
    // that accept() takes.
    replaceText(form->dateEdit2->lineEdit(), QStringLiteral("11/05/2020"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.isLoanValid());
}

// The multiple-record editor fills the common loan: applied unchanged it keeps the loan.
void TestLoanWidgets::multiEditionLoan()
{
    MaskLayoutLoanItemData item;
    const MaskFieldQuery query(MaskFieldQuery::MultiEditMode);
    TestController proxy;
    QWidget parent;
    // The widget has a Qt parent and a unique_ptr as well. It is declared after the parent, so it
    // is destroyed first and leaves the parent's child list; the other order would delete it
    // twice.
    std::unique_ptr<MaskLayoutItemWidget> created(item.createMultiEditWidget(&parent, &proxy, &query));
    auto *loan = qobject_cast<LoanItemMultiEditionWidget *>(created.get());
    QVERIFY(loan);
    loan->initialize();
    QCOMPARE(loan->minimumSize(), QSize(50, 43));
    const QDate start(2021, 1, 1), end(2021, 1, 8);
    loan->setLoan(QStringLiteral("Eve"), start, end);
    loan->setReturnEnabled(true);
    // A snapshot built by hand, so saveValue() is checked without a database.
    DBRecordSnapshot record(QStringLiteral("editors"), 1);
    QStringList columns;
    loan->saveValue(record, columns);
    QCOMPARE(record.value("reserved_loan_borrower").toString(), QString("Eve"));
    QCOMPARE(record.value("reserved_loan_date_end").toLongLong(), end.toJulianDay());
    QSignalSpy modified(loan, &CommonFieldWidget::modified);
    // Marking the loan as returned reports one change and switches the button off, so it cannot be
    // marked twice.
    QTest::mouseClick(loan->returnButton(), Qt::LeftButton);
    QCOMPARE(modified.count(), 1);
    QVERIFY(!loan->returnButton()->isEnabled());
    // Saves into the same snapshot, so Eve's values must be overwritten and not merely left out.
    loan->saveValue(record, columns);
    QCOMPARE(record.value("reserved_loan_borrower").toString(), QString(""));
    QCOMPARE(record.value("reserved_loan_date_start").toLongLong(), 0);
    QCOMPARE(record.value("reserved_loan_enabled").toInt(), MaskLayoutLoanItemData::notLentState());
}

void TestLoanWidgets::filterEditors()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    MaskLayoutLoanItemData item;
    QWidget parent;
    MaskFieldQuery query(MaskFieldQuery::FilterMode);
    // Only the known table may show up in the completion codes below; "unknown" has to be dropped
    // without disturbing the rest.
    query.tables = QStringList{"editors", "unknown"};
    query.columnName = MaskLayoutLoanItemData::loanBorrowerColumn();
    std::unique_ptr<MaskLayoutItemWidget> borrower(item.createMultiEditWidget(&parent, &f.proxy, &query));
    auto *text = qobject_cast<CommonFieldWidget *>(borrower.get());
    QVERIFY(text);
    // The class name is compared as text because it must be this very class; a cast would accept
    // derived ones too.
    QCOMPARE(QByteArray(text->metaObject()->className()), QByteArray("FieldStringWidget"));
    auto *copy = qobject_cast<MaskLayoutFieldStringData *>(text->itemData());
    QVERIFY(copy->isMandatory() && copy->hasAutoCompletion());
    QCOMPARE(copy->customAutoCompletionCodes(), QStringList{"editors/reserved_loan_borrower"});
    // The same query is used again with another column, and the column alone decides the kind of
    // editor.
    query.columnName = MaskLayoutLoanItemData::loanDateEndColumn();
    std::unique_ptr<MaskLayoutItemWidget> date(item.createMultiEditWidget(&parent, &f.proxy, &query));
    QCOMPARE(QByteArray(date->metaObject()->className()), QByteArray("FieldDateWidget"));
    // The state column has no filter editor. For it, and for a null query, the result is null, so
    // callers have to check.
    query.columnName = MaskLayoutLoanItemData::loanEnabledColumn();
    QVERIFY(!item.createMultiEditWidget(&parent, &f.proxy, &query));
    QVERIFY(!item.createMultiEditWidget(&parent, &f.proxy, nullptr));
}

QTEST_MAIN(TestLoanWidgets)
#include "tst_loanwidgets.moc"
