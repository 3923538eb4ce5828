#include "bwprintpreviewwindow.h"
#include "dialoganswerer.h"

#include <QAction>
#include <QPageLayout>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

// The preview run through its own loop: how each way of ending a run ends it (and what does
// not end it), a second run, the print action with the print dialog accepted or cancelled,
// the sheet's geometry, the pictures of two windows over different parents, and a language
// change.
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
    void ownSnapshots();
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
    // Runs the window, doing the step once its loop has started; the run's result.
    static int runWith(BwPrintPreviewWindow *window, const std::function<void()> &step)
    {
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
        shownInRun = window.isVisible() && window.isModal();
        if (how == QLatin1String("escape")) {
            QTest::keyClick(&window, Qt::Key_Escape);
        } else if (how == QLatin1String("close")) {
            window.close();
        } else if (how == QLatin1String("reject")) {
            window.reject();
        } else {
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
    QVERIFY(window.isVisible());
    window.close();
    QVERIFY(!window.isVisible());
}

void TestBwPrintPreviewWindow::secondRun()
{
    BwPrintPreviewWindow window(&m_printer, m_parent.get());
    QCOMPARE(runWith(&window, [&] { window.accept(); }), 1);
    window.grab();
    const qint64 first = window.snapshot().cacheKey();
    QVERIFY(!window.snapshot().isNull());
    // The parent changes meanwhile: the picture stays the first one.
    m_parent->setPalette(QPalette(Qt::blue));
    QCOMPARE(runWith(&window, [&] { window.reject(); }), 0);
    window.grab();
    QCOMPARE(window.snapshot().cacheKey(), first);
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
    connect(&window, &BwPrintPreviewWindow::paintRequested, this,
            [&painted](QPrinter *printer) { painted << printer; });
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
    QCOMPARE(m_answers->printRequests(), QList<QPrinter *>{&m_printer});
    QCOMPARE(painted, accepted ? QList<QPrinter *>{&m_printer} : QList<QPrinter *>());
    QVERIFY(stillRunning);
}

void TestBwPrintPreviewWindow::sheetGeometry()
{
    // A wide paper and a portrait page.
    m_printer.setPageOrientation(QPageLayout::Portrait);
    BwPrintPreviewWindow window(&m_printer, m_parent.get());
    window.resize(1200, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *paper = window.paper();
    const QRect page = window.pageRectOnPaper();
    const QSize pageSize = m_printer.pageLayout().paintRectPixels(m_printer.resolution()).size();
    QVERIFY(paper->rect().adjusted(50, 50, -50, -50).contains(page));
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
    QVERIFY(at(page.right() + 8, middle).lightness() < 110);
    QCOMPARE(at(page.right() + 14, middle), QColor(160, 160, 164));
    QCOMPARE(at(page.left() - 8, middle), QColor(160, 160, 164));
    // The parent's picture on the sheet.
    QVERIFY(at(page.center().x(), middle).red() > 150 && at(page.center().x(), middle).green() < 80);
    window.window()->grab().save(QDir::tempPath() + QStringLiteral("/print-preview-whole.png"));
}

void TestBwPrintPreviewWindow::ownSnapshots()
{
    auto blueParent = colouredParent(QColor(30, 30, 200));
    const auto centreColour = [](BwPrintPreviewWindow *window) {
        const QImage picture = window->paper()->grab().toImage();
        return picture.pixelColor(window->pageRectOnPaper().center());
    };
    BwPrintPreviewWindow red(&m_printer, m_parent.get());
    red.resize(900, 600);
    red.show();
    QVERIFY(QTest::qWaitForWindowExposed(&red));
    QVERIFY(centreColour(&red).red() > 150);
    // Same page, same size: the other window shows its own parent all the same.
    BwPrintPreviewWindow blue(&m_printer, blueParent.get());
    blue.resize(900, 600);
    blue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&blue));
    QCOMPARE(blue.pageRectOnPaper(), red.pageRectOnPaper());
    const QColor shown = centreColour(&blue);
    QVERIFY2(shown.blue() > 150 && shown.red() < 80, qPrintable(shown.name()));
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
    QCOMPARE(toolBar->windowTitle(), QStringLiteral("toolBar"));
    QCOMPARE(window.windowTitle(), QStringLiteral("kept"));
}

QTEST_MAIN(TestBwPrintPreviewWindow)
#include "tst_bwprintpreviewwindow.moc"
