/*
 * Drives the dialog for a collection's row limit with mouse and keyboard and checks what reaches
 * the collection's data. One test looks at the widgets, their ranges and the painted bar; the
 * other runs a whole session for each data row: a stored limit, an edit, a way to close, an answer
 * to the save question and the value expected afterwards. Each session builds a collection, then a
 * controller from its factory, then the dialog on that controller. The English catalogue has to be
 * installed before any dialog is built, as the texts are compared in English.
 */
#include "applicationsettings.h"
#include "dialoganswerer.h"
#include "generaldesignerpropertiesdialog.h"
#include "testcollection.h"
#include "testcontroller.h"
#include "testsupport.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

// The collection's limit of the rows a view query returns, as the user sets it.
class TestGeneralDesignerPropertiesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void form();
    void limit_data();
    void limit();

private:
    // How the dialog ends.
    static constexpr int Ok = 0, Close = 1, Escape = 2;
    // Qt keeps a pointer to an installed translator and does not own it, so it lives as long as
    // the test object.
    QTranslator m_catalogue;
};

// Qt Test runs this once before the other tests; if the catalogue does not load, the failure here
// keeps them from running.
void TestGeneralDesignerPropertiesDialog::initTestCase()
{
    QVERIFY(m_catalogue.load(ApplicationSettings::instance()->dataFolderPath() +
                             QStringLiteral("languages/tarvisk_en.qm")));
    QCoreApplication::installTranslator(&m_catalogue);
}

void TestGeneralDesignerPropertiesDialog::form()
{
    TestCollection collection;
    // A value inside the spin box's range of 500 to 500000, so nothing is clamped in this test.
    collection.dbData.sqlRequestLimit = 20000;
    TestController proxy(collection.factory());
    GeneralDesignerPropertiesDialog dialog(&proxy, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Collection General Properties"));
    auto *tabs = dialog.findChild<QTabWidget *>("tabWidget");
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->currentIndex(), 0);
    // The page's title is French in the form; the English catalogue has its own.
    QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
    auto *group = dialog.findChild<QGroupBox *>("cb_has_sql_limit_result");
    QVERIFY(group && group->isCheckable());
    QCOMPARE(group->title(), QStringLiteral("Has maximum nb of sql result"));
    auto *spin = dialog.findChild<QSpinBox *>("cbSqlLimit");
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 500);
    QCOMPARE(spin->maximum(), 500000);
    QCOMPARE(spin->singleStep(), 1000);
    QVERIFY(spin->isAccelerated());
    auto *buttons = dialog.findChild<QDialogButtonBox *>("dbbButtons");
    QVERIFY(buttons);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Close);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The bar under the page shows its picture, not the dialog's plain background.
    const QWidget *bar = dialog.findChild<QWidget *>("widget_2");
    QVERIFY(bar && bar->height() >= 43);
    const QImage face = dialog.grab().toImage();
    // Both samples share one column: the first lies 3 pixels above the bar, the second 2 pixels
    // above the bar's last row. The bar's position is relative to its parent, so it fits the
    // grabbed image as long as the bar sits directly in the dialog.
    const QColor page = face.pixelColor(bar->x() + 2, bar->y() - 3);
    const QColor band = face.pixelColor(bar->x() + 2, bar->y() + bar->height() - 3);
    QVERIFY2(page != band, qPrintable(page.name() + QLatin1Char(' ') + band.name()));
    TestSupport::grabForReview(&dialog, QStringLiteral("generaldesignerpropertiesdialog"));
}

// In "stored" and "written", -1 means no limit. Such a collection shows the box unchecked with the
// spin box at its minimum of 500.
void TestGeneralDesignerPropertiesDialog::limit_data()
{
    QTest::addColumn<int>("stored");
    // What the user does (a value typed, "toggle" for the group box), then how the dialog ends.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("end");
    // The answer to "Do you want to save changes ?"; NoButton when it must not be asked.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shownChecked");
    QTest::addColumn<int>("shownValue");
    QTest::addColumn<int>("written");

    // Held as int because a value streamed into a row must have exactly the type of its column.
    const int none = QMessageBox::NoButton, yes = QMessageBox::Yes, no = QMessageBox::No;
    QTest::newRow("no limit, OK") << -1 << "" << Ok << none << false << 500 << -1;
    QTest::newRow("no limit, Close") << -1 << "" << Close << none << false << 500 << -1;
    QTest::newRow("a limit, OK") << 2000 << "" << Ok << none << true << 2000 << 2000;
    QTest::newRow("a limit changed, OK") << 2000 << "3000" << Ok << none << true << 2000 << 3000;
    QTest::newRow("changed, Close, Yes") << 2000 << "3000" << Close << yes << true << 2000 << 3000;
    QTest::newRow("changed, Close, No") << 2000 << "3000" << Close << no << true << 2000 << 2000;
    QTest::newRow("changed, Escape, Yes") << 2000 << "3000" << Escape << yes << true << 2000 << 3000;
    // Unchecking writes -1 whatever the spin box still holds, here 2000.
    QTest::newRow("unchecked, OK") << 2000 << "toggle" << Ok << none << true << 2000 << -1;
    QTest::newRow("unchecked, Close, Yes") << 2000 << "toggle" << Close << yes << true << 2000 << -1;
    QTest::newRow("unchecked, Close, No") << 2000 << "toggle" << Close << no << true << 2000 << 2000;
    // Checking the box without typing takes the value on show, so 500 is written.
    QTest::newRow("checked, OK") << -1 << "toggle" << Ok << none << false << 500 << 500;
    QTest::newRow("checked, Close, Yes") << -1 << "toggle" << Close << yes << false << 500 << 500;
    // A stored limit the spin box does not offer shows as its nearest value and stays as it
    // is until the user sets another.
    QTest::newRow("below the range, OK") << 100 << "" << Ok << none << true << 500 << 100;
    QTest::newRow("below the range, Close") << 100 << "" << Close << none << true << 500 << 100;
    QTest::newRow("below the range, changed, OK") << 100 << "1500" << Ok << none << true << 500 << 1500;
    QTest::newRow("below the range, unchecked, OK") << 100 << "toggle" << Ok << none << true << 500 << -1;
    // Zero counts as a limit: the box is checked, the spin box shows 500, and OK leaves 0 in
    // place.
    QTest::newRow("zero, OK") << 0 << "" << Ok << none << true << 500 << 0;
    QTest::newRow("above the range, OK") << 900000 << "" << Ok << none << true << 500000 << 900000;
}

void TestGeneralDesignerPropertiesDialog::limit()
{
    QFETCH(int, stored);
    QFETCH(QString, edit);
    QFETCH(int, end);
    QFETCH(int, answer);
    QFETCH(bool, shownChecked);
    QFETCH(int, shownValue);
    QFETCH(int, written);
    TestCollection collection;
    collection.dbData.sqlRequestLimit = stored;
    // Starts off, so that finding it on at the end proves that the dialog turned it on.
    collection.dbData.displayDialogWhenSqlResultOutLimit = false;
    TestController proxy(collection.factory());
    DialogAnswerer answers;
    // The answer must be waiting before the dialog is closed, because the question comes up while
    // the closing click or key is handled.
    if (answer != QMessageBox::NoButton)
        answers.queueButton(QMessageBox::StandardButton(answer));

    GeneralDesignerPropertiesDialog dialog(&proxy, nullptr);
    auto *group = dialog.findChild<QGroupBox *>("cb_has_sql_limit_result");
    auto *spin = dialog.findChild<QSpinBox *>("cbSqlLimit");
    auto *buttons = dialog.findChild<QDialogButtonBox *>("dbbButtons");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(group->isChecked(), shownChecked);
    QCOMPARE(spin->value(), shownValue);
    // Showing a clamped value is not an edit: a stored 100 appears as 500 and the dialog must
    // still count as unmodified.
    QVERIFY(!dialog.isModified());

    if (edit == QLatin1String("toggle")) {
        group->setFocus();
        QTest::keyClick(group, Qt::Key_Space);
        QCOMPARE(group->isChecked(), !shownChecked);
    } else if (!edit.isEmpty()) {
        spin->setFocus();
        // The typed digits have to replace the number; without the selection they would be added
        // to the 2000 already there.
        spin->selectAll();
        QTest::keyClicks(spin, edit);
        QCOMPARE(spin->value(), edit.toInt());
    }
    // Every row with an edit ends on a state other than the one first shown, so an edit always
    // means modified here.
    QCOMPARE(dialog.isModified(), !edit.isEmpty());

    if (end == Ok)
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    else if (end == Close)
        QTest::mouseClick(buttons->button(QDialogButtonBox::Close), Qt::LeftButton);
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    // The result tells how the dialog ended, not whether it saved: "changed, Close, Yes" writes
    // 3000 and is still rejected.
    QCOMPARE(dialog.result(), int(end == Ok ? QDialog::Accepted : QDialog::Rejected));

    const QList<DialogSeam::MessageRequest> asked = answers.messages();
    // The question is expected exactly in the rows that queue an answer, which are those that
    // leave an edited dialog by Close or Escape. OK saves without asking.
    QCOMPARE(asked.size(), answer != QMessageBox::NoButton ? 1 : 0);
    if (!asked.isEmpty()) {
        QCOMPARE(asked.first().kind, DialogSeam::MessageKind::Question);
        QCOMPARE(asked.first().title, QString());
        QCOMPARE(asked.first().text, QStringLiteral("Do you want to save changes ?"));
        QCOMPARE(asked.first().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked.first().defaultButton, QMessageBox::Yes);
    }
    QCOMPARE(collection.dbData.sqlRequestLimit, written);
    // Something was written (OK, or Close with a yes): the views query again under it, and a
    // limit written turns the notice back on.
    const bool saved = end == Ok || answer == QMessageBox::Yes;
    using Requests = QList<QPair<bool, QString>>;
    // OK requests the views even when nothing was edited. After a No, or a Close without edits,
    // the list must be empty.
    QCOMPARE(proxy.viewRequests, saved ? Requests{qMakePair(true, QString())} : Requests());
    // Unchecking and pressing OK saves -1, so the notice stays off; "zero, OK" saves 0, which is a
    // limit, and turns it on.
    QCOMPARE(collection.dbData.displayDialogWhenSqlResultOutLimit, saved && written != -1);
}

QTEST_MAIN(TestGeneralDesignerPropertiesDialog)
#include "tst_generaldesignerpropertiesdialog.moc"
