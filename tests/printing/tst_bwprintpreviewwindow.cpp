/*
 * Exercises a modal preview window that runs its own event loop and asks its owner, through the
 * paintRequested signal, to paint the pages it shows. Since exec() blocks, a test hands its step
 * to runWith(), which queues it for the loop; the step has to end the run itself. Lambdas stand
 * for the owner and paint colours or words, which the tests read back as pixels or recorded text.
 * The parent window and the dialog answers are made anew for each test, but the printer is shared,
 * so init() sets the orientation again after sheetGeometry() has changed it.
 */
#include "bwprintpreviewwindow.h"
#include "dialoganswerer.h"
#include "picturetext.h"

#include <QAction>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

// The preview run through its own loop: how each way of ending a run ends it (and what does
// not end it), a second run, the print action with the print dialog accepted or cancelled,
// the sheet's geometry, the pages the owner paints on the sheet (never the parent window), and
// a language change.
class TestBwPrintPreviewWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void endings_data();
    void endings();
    void escapeWithoutRun();
    void secondRun();
    void printAction_data();
    void printAction();
    void sheetGeometry();
    void ownPages();
    void recordedPages();
    void languageChange();

private:
    // A parent filled with one colour, the window's picture.
    static std::unique_ptr<QWidget> colouredParent(const QColor &colour)
    {
        auto parent = std::make_unique<QWidget>();
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        parent->setPalette(palette);
        parent->setAutoFillBackground(true);
        parent->resize(600, 400);
        return parent;
    }
    // Paints each page of the preview's printer in one colour, as its owner would.
    static void paintPages(BwPrintPreviewWindow *window, const QList<QColor> &colours)
    {
        // The window is also the connection's context, and the colours are copied, so the
        // connection needs nothing of the caller's afterwards.
        connect(window, &BwPrintPreviewWindow::paintRequested, window, [colours](QPrinter *printer) {
            QPainter painter(printer);
            // The painter's origin is already the corner of the printable area, so the size alone
            // is kept and the offset of the margins dropped.
            const QRect page(QPoint(), printer->pageLayout().paintRectPixels(printer->resolution()).size());
            for (int i = 0; i < colours.size(); ++i) {
                // The first page exists once the painter begins; breaking before each later colour
                // gives two colours two pages and no blank one at the end.
                if (i > 0)
                    printer->newPage();
                painter.fillRect(page, colours.at(i));
            }
        });
    }
    // Runs the window, doing the step once its loop has started; the run's result.
    static int runWith(BwPrintPreviewWindow *window, const std::function<void()> &step)
    {
        // A zero timer fires once exec() has started its loop. A step that did not end the run
        // would leave exec() blocked.
        QTimer::singleShot(0, window, step);
        return window->exec();
    }

    QPrinter m_printer{QPrinter::ScreenResolution};
    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<DialogAnswerer> m_answers;
};

void TestBwPrintPreviewWindow::init()
{
    m_printer.setPageOrientation(QPageLayout::Landscape);
    // Red, which the owners in these tests never paint, so a picture of the parent on the sheet
    // would show by its colour.
    m_parent = colouredParent(QColor(200, 30, 30));
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestBwPrintPreviewWindow::cleanup()
{
    m_answers.reset();
    m_parent.reset();
}

void TestBwPrintPreviewWindow::endings_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Escape") << "escape" << 0;
    QTest::newRow("close box") << "close" << 0;
    QTest::newRow("reject") << "reject" << 0;
    QTest::newRow("accept") << "accept" << 1;
    QTest::newRow("exec during the run, then accept") << "nested" << 1;
}

void TestBwPrintPreviewWindow::endings()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    BwPrintPreviewWindow window(&m_printer, m_parent.get());
    int nested = 0;
    bool shownInRun = false;
    const int answer = runWith(&window, [&] {
        // Noted here and checked after the run: a failing QVERIFY would leave just this lambda,
        // with the window's loop still running.
        shownInRun = window.isVisible() && window.isModal();
        if (how == QLatin1String("escape")) {
            QTest::keyClick(&window, Qt::Key_Escape);
        } else if (how == QLatin1String("close")) {
            window.close();
        } else if (how == QLatin1String("reject")) {
            window.reject();
        } else {
            // exec() during a run is refused with -1 and leaves the outer run alone, which
            // accept() then ends with 1. In the other cases nested keeps its 0.
            if (how == QLatin1String("nested"))
                nested = window.exec();
            window.accept();
        }
    });
    QVERIFY(shownInRun);
    QCOMPARE(answer, result);
    QCOMPARE(nested, how == QLatin1String("nested") ? -1 : 0);
    QVERIFY(!window.isVisible());
}

void TestBwPrintPreviewWindow::escapeWithoutRun()
{
    BwPrintPreviewWindow window(&m_printer, m_parent.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    window.accept(); // no run to end
    window.reject();
    // Opened with show(), the window has no loop to leave: Escape, accept() and reject() keep it
    // open, while close() still hides it.
    QVERIFY(window.isVisible());
    window.close();
    QVERIFY(!window.isVisible());
}

void TestBwPrintPreviewWindow::secondRun()
{
    BwPrintPreviewWindow window(&m_printer, m_parent.get());
    QColor colour(Qt::green);
    int requests = 0;
    connect(&window, &BwPrintPreviewWindow::paintRequested, this, [&](QPrinter *printer) {
        ++requests;
        QPainter(printer).fillRect(printer->pageLayout().paintRectPixels(printer->resolution()), colour);
    });
    QColor shown;
    // Runs the window once, notes the colour at (20, 20) of a 100 by 100 page picture, then ends
    // the run one way or the other.
    const auto centreAfter = [&](bool accept) {
        return runWith(&window, [&] {
            shown = window.pageImage(QSize(100, 100)).pixelColor(20, 20);
            accept ? window.accept() : window.reject();
        });
    };
    QCOMPARE(centreAfter(true), 1);
    QCOMPARE(shown, QColor(Qt::green));
    // The document changes meanwhile: the next run shows it as it is then.
    colour = Qt::blue;
    QCOMPARE(centreAfter(false), 0);
    QCOMPARE(shown, QColor(Qt::blue));
    // Two runs, two requests: the pages are painted anew for each run, and asking for a picture
    // within it adds no further request.
    QCOMPARE(requests, 2);
}

void TestBwPrintPreviewWindow::printAction_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("print dialog accepted") << true;
    QTest::newRow("print dialog cancelled") << false;
}

void TestBwPrintPreviewWindow::printAction()
{
    QFETCH(bool, accepted);
    BwPrintPreviewWindow window(&m_printer, m_parent.get());
    QList<QPrinter *> painted;
    connect(&window, &BwPrintPreviewWindow::paintRequested, this, [&painted, this](QPrinter *printer) {
        // The preview's own renderings go to a stand-in: only printing reaches the printer.
        if (printer == &m_printer)
            painted << printer;
    });
    // Queued before the run, because trigger() asks for the answer inside the window's loop.
    m_answers->queuePrint([accepted](QPrinter *) { return accepted; });
    auto *print = window.findChild<QAction *>(QStringLiteral("aPrint"));
    QVERIFY(print);
    QCOMPARE(print->text(), QCoreApplication::translate("QPrintPreviewDialog", "Print"));
    bool stillRunning = false;
    QCOMPARE(runWith(&window,
                     [&] {
                         print->trigger();
                         stillRunning = window.isVisible();
                         window.accept();
                     }),
             1);
    // The dialog is asked for the owner's own printer either way; whether the pages are then
    // painted on it depends on the answer.
    QCOMPARE(m_answers->printRequests(), QList<QPrinter *>{&m_printer});
    QCOMPARE(painted, accepted ? QList<QPrinter *>{&m_printer} : QList<QPrinter *>());
    // Printing does not end the preview; the step's own accept() does.
    QVERIFY(stillRunning);
}

void TestBwPrintPreviewWindow::sheetGeometry()
{
    // A wide paper and a portrait page.
    m_printer.setPageOrientation(QPageLayout::Portrait);
    BwPrintPreviewWindow window(&m_printer, m_parent.get());
    paintPages(&window, {QColor(30, 160, 30)});
    window.resize(1200, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *paper = window.paper();
    const QRect page = window.pageRectOnPaper();
    const QSize pageSize = m_printer.pageLayout().paintRectPixels(m_printer.resolution()).size();
    QVERIFY(paper->rect().adjusted(50, 50, -50, -50).contains(page));
    // Height decides the size here: a paper 460 pixels high leaves a page of 360 between two
    // margins of 50, and the width follows from the printable area's proportions.
    QVERIFY(qAbs(page.height() - (paper->height() - 100)) <= 1);
    QVERIFY(qAbs(qreal(page.width()) / page.height() - qreal(pageSize.width()) / pageSize.height()) < 0.01);
    QVERIFY(qAbs(page.center().x() - paper->width() / 2) <= 1);

    const QImage picture = paper->grab().toImage();
    QVERIFY(picture.save(QDir::tempPath() + QStringLiteral("/print-preview-window.png")));
    const int middle = page.center().y();
    const auto at = [&](int x, int y) { return picture.pixelColor(x, y); };
    // The white border reaches 5 pixels past the page, the shadow 10; the grey ground beyond.
    QCOMPARE(at(page.left() - 3, middle), QColor(Qt::white));
    QCOMPARE(at(page.right() + 4, middle), QColor(Qt::white));
    // The shadow is offset to the right: 8 pixels out it is dark on this side, while 8 pixels out
    // on the left is already the ground.
    QVERIFY(at(page.right() + 8, middle).lightness() < 110);
    QCOMPARE(at(page.right() + 14, middle), QColor(160, 160, 164));
    QCOMPARE(at(page.left() - 8, middle), QColor(160, 160, 164));
    // The page the owner painted on the sheet, not the parent window.
    QCOMPARE(at(page.center().x(), middle), QColor(30, 160, 30));
    window.window()->grab().save(QDir::tempPath() + QStringLiteral("/print-preview-whole.png"));
}

void TestBwPrintPreviewWindow::ownPages()
{
    const auto centreColour = [](BwPrintPreviewWindow *window) {
        const QImage picture = window->paper()->grab().toImage();
        return picture.pixelColor(window->pageRectOnPaper().center());
    };
    // Same printer, same size: each window shows its own owner's first page.
    BwPrintPreviewWindow blue(&m_printer, m_parent.get());
    // The yellow second page must not show: the sheet is the first page.
    paintPages(&blue, {QColor(30, 30, 200), QColor(Qt::yellow)});
    BwPrintPreviewWindow green(&m_printer, m_parent.get());
    paintPages(&green, {QColor(30, 160, 30)});
    BwPrintPreviewWindow blank(&m_printer, m_parent.get());
    for (BwPrintPreviewWindow *window : {&blue, &green, &blank}) {
        window->resize(900, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Equal rectangles leave the owner's painting as the one thing that tells the windows apart,
    // so a picture kept per printer or size would be caught.
    QCOMPARE(blue.pageRectOnPaper(), green.pageRectOnPaper());
    QCOMPARE(centreColour(&blue), QColor(30, 30, 200));
    QCOMPARE(centreColour(&green), QColor(30, 160, 30));
    // Nothing painted: a white sheet, never the parent's red.
    QCOMPARE(centreColour(&blank), QColor(Qt::white));
}

// What the owner paints is kept page by page, text included, at the printer's own layout.
void TestBwPrintPreviewWindow::recordedPages()
{
    BwPrintPreviewWindow window(&m_printer, m_parent.get());
    QRect pageSeen;
    connect(&window, &BwPrintPreviewWindow::paintRequested, this, [&](QPrinter *printer) {
        // Recording goes to another printer with the same page layout. If this check fails it
        // returns from the lambda alone, but then pageSeen stays empty and the comparison below
        // fails as well.
        QVERIFY(printer != &m_printer);
        pageSeen = printer->pageLayout().paintRectPixels(printer->resolution());
        QPainter painter(printer);
        painter.drawText(QPoint(40, 60), QStringLiteral("Walden"));
        QVERIFY(printer->newPage());
        painter.drawText(QPoint(40, 60), QStringLiteral("Emma"));
    });
    const QList<QPicture> pages = window.pages();
    QCOMPARE(pageSeen, m_printer.pageLayout().paintRectPixels(m_printer.resolution()));
    QCOMPARE(pages.size(), 2);
    QCOMPARE(PictureText::of(pages.at(0)), QStringList{QStringLiteral("Walden")});
    QCOMPARE(PictureText::of(pages.at(1)), QStringList{QStringLiteral("Emma")});
    // Dark text on the sheet's picture where the first page draws it.
    const QSize pageSize = pageSeen.size();
    // At the page's own size, painter and picture coordinates agree, so text with its baseline at
    // (40, 60) must leave dark pixels in the box just above that point.
    const QImage image = window.pageImage(pageSize);
    bool dark = false;
    for (int x = 40; x < 90 && !dark; ++x) {
        for (int y = 45; y < 62 && !dark; ++y)
            dark = image.pixelColor(x, y).lightness() < 100;
    }
    QVERIFY(dark);
    QCOMPARE(image.pixelColor(pageSize.width() - 5, pageSize.height() - 5), QColor(Qt::white));
}

void TestBwPrintPreviewWindow::languageChange()
{
    BwPrintPreviewWindow window(&m_printer, m_parent.get());
    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("toolBar"));
    QVERIFY(toolBar);
    QCOMPARE(window.windowTitle(), QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"));
    toolBar->setWindowTitle(QStringLiteral("other"));
    window.setWindowTitle(QStringLiteral("kept"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
    // The event renames the tool bar but must leave the window title alone, even one set from
    // outside.
    QCOMPARE(toolBar->windowTitle(), QStringLiteral("toolBar"));
    QCOMPARE(window.windowTitle(), QStringLiteral("kept"));
}

QTEST_MAIN(TestBwPrintPreviewWindow)
#include "tst_bwprintpreviewwindow.moc"
