// The value history dialog: its rows, their order by date and by amount, and the card opening it.
#include "cardcollectionwidget.h"
#include "cotationhistoricdialog.h"
#include "currencyutil.h"
#include "fieldeditordialogsinterface.h"
#include "modaldriver.h"
#include "testsupport.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

// Each test makes its own dialog or card, and no state is kept between them. The dialogs get null
// for their first two arguments, so the rows come from the entries handed over as the third.
class TestCotationHistoricDialog : public QObject
{
    Q_OBJECT

private slots:
    void emptyHistory();
    void sortedByClickedColumn_data();
    void sortedByClickedColumn();
    void sameSecondComparesEqual();
    void valuesShownInOneNotation();
    void cardRunsTheDialog();

private:
    // These helpers stay out of the slots section, because Qt Test would run a private slot
    // without arguments as a test.
    static QList<CotationHistoricEntry> history();
    static QStringList column(QTreeWidget *list, int column);
};

QList<CotationHistoricEntry> TestCotationHistoricDialog::history()
{
    // UTC keeps the expected seconds the same in whatever time zone the test runs.
    const auto at = [](int year, int month, int day, int seconds) {
        return QDateTime(QDate(year, month, day), QTime(0, 0).addSecs(seconds), Qt::UTC);
    };
    // The list is in order neither by date nor by amount, and the two orders differ: by date the
    // amounts run 100, 9, 9.5, 10. Sorted as text, "100.00 EUR" would come before "9.00 EUR", so
    // the amount row of the sorting test fails unless numbers are compared.
    return {{at(1980, 5, 1, 0), QStringLiteral("10.00 EUR")},
            {at(1969, 12, 31, 86399), QStringLiteral("9.00 EUR")},
            {at(1965, 3, 2, 3600), QStringLiteral("100.00 EUR")},
            {at(1970, 1, 1, 1), QStringLiteral("9.50 EUR")}};
}

// Reads the value behind each row instead of its text, so the result does not depend on the
// locale. QString::number drops trailing zeros: 9.50 gives "9.5". The casts require every row to
// be a CotationHistoricItem.
QStringList TestCotationHistoricDialog::column(QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << (column == 0
                      ? QString::number(
                            static_cast<CotationHistoricItem *>(list->topLevelItem(i))->date().toSecsSinceEpoch())
                      : QString::number(static_cast<CotationHistoricItem *>(list->topLevelItem(i))->amount()));
    return texts;
}

void TestCotationHistoricDialog::emptyHistory()
{
    CotationHistoricDialog dialog(nullptr, nullptr, {});
    QCOMPARE(dialog.list()->topLevelItemCount(), 0);
    QCOMPARE(dialog.list()->headerItem()->text(0), QString("Date"));
    QCOMPARE(dialog.list()->headerItem()->text(1), QString("Value"));
    QCOMPARE(dialog.size(), QSize(349, 336));
}

void TestCotationHistoricDialog::sortedByClickedColumn_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("expected");
    // Before 1970 the seconds are negative: they still come first.
    const QStringList dates{"-152578800", "-1", "1", "325987200"};
    QTest::newRow("date") << 0 << 1 << dates;
    QStringList reversed = dates;
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("date, descending") << 0 << 2 << reversed;
    QTest::newRow("value by amount") << 1 << 1 << QStringList{"9", "9.5", "10", "100"};
}

void TestCotationHistoricDialog::sortedByClickedColumn()
{
    QFETCH(int, section);
    QFETCH(int, clicks);
    QFETCH(QStringList, expected);
    CotationHistoricDialog dialog(nullptr, nullptr, history());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QHeaderView *header = dialog.list()->header();
    // A first click on the column already sorted ascending turns it round: start elsewhere.
    header->setSortIndicator(section == 0 ? 1 : 0, Qt::AscendingOrder);
    // The middle of the section is clicked, since a press near its edge would start a resize
    // instead of a sort.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    // One click sorts the new column ascending and a second on the same column turns it to
    // descending, which is why the second data row expects the reversed dates.
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(dialog.list()->sortColumn(), section);
    QCOMPARE(column(dialog.list(), section), expected);
    TestSupport::grabForReview(&dialog, QStringLiteral("cotation-history"));
}

void TestCotationHistoricDialog::sameSecondComparesEqual()
{
    const QDateTime when(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
    CotationHistoricDialog dialog(nullptr, nullptr, {{when, "1.00 EUR"}, {when.addMSecs(400), "5.00 EUR"}});
    // Makes the date the sort column, which is the one the items' operator< goes by. The amounts 1
    // and 5 differ, so they must not break the tie between two dates 400 ms apart.
    dialog.list()->sortItems(0, Qt::AscendingOrder);
    const QTreeWidgetItem &a = *dialog.list()->topLevelItem(0);
    const QTreeWidgetItem &b = *dialog.list()->topLevelItem(1);
    QVERIFY(!(a < b) && !(b < a));
}

void TestCotationHistoricDialog::valuesShownInOneNotation()
{
    CotationHistoricDialog dialog(nullptr, nullptr, {{QDateTime::currentDateTimeUtc(), "12 EUR"}});
    double amount = 0;
    QString currency;
    QVERIFY(CurrencyUtil::parsePrice(QStringLiteral("12 EUR"), &amount, &currency));
    QCOMPARE(dialog.list()->topLevelItem(0)->text(1),
             CurrencyUtil::formatPrice(12, currency, CurrencyUtil::systemLocale()));
    // Without this check the test would also pass if formatting returned its input unchanged.
    QVERIFY(dialog.list()->topLevelItem(0)->text(1) != QString("12 EUR"));
}

// The field editors open it through the dialogs their card hands them.
void TestCotationHistoricDialog::cardRunsTheDialog()
{
    CardCollectionWidget card(nullptr, nullptr);
    FieldEditorDialogsInterface *dialogs = card.fieldEditorDialogs();
    QVERIFY(dialogs);
    ModalDriver driver;
    // Stays -1 if the queued function never runs, so the comparison with 4 fails then.
    int rows = -1;
    // Queued before the call below, because the dialog is read and closed while that call is
    // running.
    driver.queue([&rows](QWidget *dialog) {
        rows = dialog->findChild<QTreeWidget *>(QStringLiteral("list"))->topLevelItemCount();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    dialogs->showCotationHistory(nullptr, nullptr, history());
    QCOMPARE(driver.seen(), QStringList{"CotationHistoricDialog"});
    QCOMPARE(rows, 4);
}

QTEST_MAIN(TestCotationHistoricDialog)
#include "tst_cotationhistoricdialog.moc"
