#include "customizationtoolbar.h"
#include "testcontroller.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QtTest>

namespace
{

int lightness(const QImage &image, int x)
{
    int sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum += qGray(image.pixel(x, y));
    return sum / qMax(1, image.height());
}

} // namespace

class tst_CustomizationToolbar : public QObject
{
    Q_OBJECT
private slots:
    void stripsFrameTheWindow_data();
    void stripsFrameTheWindow();
    void signalsAndRequests();
};

void tst_CustomizationToolbar::stripsFrameTheWindow_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("small") << QSize(300, 200);
    QTest::newRow("wide") << QSize(1400, 700);
}

void tst_CustomizationToolbar::stripsFrameTheWindow()
{
    QFETCH(QSize, windowSize);
    TestController proxy;
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto *left = new CustomizationToolbar(&window, &proxy, false);
    auto *right = new CustomizationToolbar(&window, &proxy, true);
    window.addToolBar(Qt::LeftToolBarArea, left);
    window.addToolBar(Qt::RightToolBarArea, right);
    window.resize(windowSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (CustomizationToolbar *strip : {left, right}) {
        QVERIFY(strip->width() <= CustomizationToolbar::StripWidth);
        QVERIFY(strip->width() > 2);
        QCOMPARE(strip->isMovable(), false);
        QCOMPARE(strip->isFloatable(), false);
        QCOMPARE(strip->contextMenuPolicy(), Qt::PreventContextMenu);
        const QImage image = strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Textured over the whole width: the stripes give every column light and dark pixels.
        for (int x = 0; x < image.width(); ++x) {
            int lo = 255, hi = 0;
            for (int y = 0; y < image.height(); ++y) {
                lo = qMin(lo, qGray(image.pixel(x, y)));
                hi = qMax(hi, qGray(image.pixel(x, y)));
            }
            QVERIFY2(hi - lo > 10, qPrintable(QStringLiteral("column %1").arg(x)));
        }
        // Dark on the window's outer edge, light towards its content.
        const int outer = strip->isRightSide() ? image.width() - 1 : 0;
        const int inner = strip->isRightSide() ? 0 : image.width() - 1;
        QVERIFY2(lightness(image, outer) + 40 < lightness(image, inner),
                 qPrintable(QStringLiteral("%1 %2").arg(lightness(image, outer)).arg(lightness(image, inner))));
    }
    QVERIFY(window.centralWidget()->geometry().left() >= left->geometry().right());
    QVERIFY(window.centralWidget()->geometry().right() <= right->geometry().left());
}

void tst_CustomizationToolbar::signalsAndRequests()
{
    TestController proxy;
    CustomizationToolbar strip(nullptr, &proxy, true);
    QSignalSpy close(&strip, &CustomizationToolbar::trigger_closeDesignerMode);
    strip.closeDesignerMode();
    QCOMPARE(close.count(), 1);
    strip.onDBStructureReloaded();
    QCOMPARE(proxy.viewRequests, (QList<QPair<bool, QString>>{qMakePair(true, QString())}));

    CustomizationToolbar orphan(nullptr, nullptr, false);
    orphan.onDBStructureReloaded();
}

QTEST_MAIN(tst_CustomizationToolbar)
#include "tst_customizationtoolbar.moc"
