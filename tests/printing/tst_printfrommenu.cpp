/*
 * Prints a list end to end through a shown MainWindow: a copied template is opened as a
 * collection, three records go in, and the Print action found in the menu bar is triggered. Two
 * modal dialogs follow, each answered by a handler queued beforehand, because the test itself
 * cannot act while a dialog blocks. The handlers also carry out what they saw, the dialog's class
 * and the page orientation, and the checks after the trigger compare these and the text of the
 * PDF.
 */
#include "applicationsettings.h"
#include "collectionspace.h"
#include "dbfactory.h"
#include "dialoganswerer.h"
#include "filesystemutil.h"
#include "guiproxy.h"
#include "mainwindow.h"
#include "modaldriver.h"
#include "printfixture.h"
#include "printsetupdialog.h"
#include "sqlmodel.h"
#include "testsupport.h"
#include "viewpanel.h"

#include <QMenuBar>
#include <QtTest>

#include <memory>

// File > Print in the program's own window: the set-up confirmed with its Print button, the
// print dialog answered with a PDF file, the list printed into it.
class TestPrintFromMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void printsTheListShown();
};

void TestPrintFromMenu::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // A skip here skips the whole class, since the PDF checks at the end rely on these tools.
    if (!PrintFixture::hasPoppler())
        QSKIP("poppler-utils are missing: scripts/install-deps.sh installs them");
}

void TestPrintFromMenu::printsTheListShown()
{
    // Declared first and so destroyed last: the window and the answerer are gone before the
    // temporary home is.
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicationSettings::instance()->load();
    DialogAnswerer answers;
    MainWindow window;
    window.resize(1100, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString source = ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("book");
    QVERIFY(FileSystemUtil::copyFolder(source, home.spacesPath() + QStringLiteral("Books"), QString()));
    GuiProxy *proxy = window.controller();
    QVERIFY(proxy);
    // Attached before the collection is opened, so a signal sent during the call is counted; the
    // wait of up to 10 s is then left out, as it would look for a further signal.
    QSignalSpy opened(proxy, &GuiProxy::collectionOpened);
    QVERIFY(window.openCollection(QStringLiteral("Books"), true));
    QVERIFY(!opened.isEmpty() || opened.wait(10000));
    QVector<DBRecordSnapshot> records;
    for (const char *title : {"Dune", "Emma", "Ulysses"}) {
        DBRecordSnapshot record(QStringLiteral("book"));
        record.setValue(QStringLiteral("title"), QString::fromLatin1(title));
        records.append(record);
    }
    QVERIFY(window.space()->dbFactory()->insertNewRecords(records));
    proxy->activatePanelItemById(QStringLiteral("all_records"));
    // Written behind the controller's back: the rows shown are read again, as a record command does.
    proxy->force_sendViewRequest();
    // The panel and its model may not exist yet, so each try tests the pointers before it counts
    // the rows.
    QTRY_VERIFY(proxy->currentViewPanelWidget() && proxy->currentViewPanelWidget()->context()->model &&
                proxy->currentViewPanelWidget()->context()->model->rowCount() == 3);

    QAction *print = nullptr;
    // Texts are compared whole: a title or entry spelt differently leaves print null and the test
    // stops there.
    for (QAction *title : window.menuBar()->actions()) {
        if (title->menu() && title->text() == QStringLiteral("File")) {
            for (QAction *action : title->menu()->actions())
                if (action->text() == QStringLiteral("Print"))
                    print = action;
        }
    }
    QVERIFY(print);
    QVERIFY(print->isEnabled());
    QVERIFY(!print->toolTip().contains(QStringLiteral("not available yet")));

    QTemporaryDir output;
    const QString pdf = output.path() + QStringLiteral("/list.pdf");
    // Starts as Portrait, so Landscape can be found later only if the handler has read it from the
    // printer.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    answers.queuePrint([pdf, &orientation](QPrinter *printer) {
        orientation = printer->pageLayout().orientation();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    });
    ModalDriver driver;
    QString setupClass;
    driver.queue([&setupClass](QWidget *dialog) {
        // Copied while the dialog exists; an empty name afterwards means that no dialog reached
        // this handler.
        setupClass = QString::fromLatin1(dialog->metaObject()->className());
        ModalDriver::clickOk(dialog);
    });
    print->trigger();

    QCOMPARE(setupClass, QStringLiteral("PrintSetupDialog"));
    QVERIFY(!driver.timedOut());
    QCOMPARE(answers.printRequests().size(), 1);
    QCOMPARE(orientation, QPageLayout::Landscape);
    QCOMPARE(PrintFixture::pageCount(pdf), 1);
    const QString text = PrintFixture::pageTexts(pdf).join(QString());
    for (const char *title : {"Dune", "Emma", "Ulysses", "1/1"})
        QVERIFY2(text.contains(QLatin1String(title)), qPrintable(text));
    window.closeCollection();
}

QTEST_MAIN(TestPrintFromMenu)
#include "tst_printfrommenu.moc"
