#include "eanpicture.h"
#include "qzbarwidget.h"
#include "testsupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// The camera window's decoding, fed with pictures of printed codes through zbar's own image
// scanner: EAN-13 and EAN-8 at several sizes and turned a little come out as their digits, a
// code whose check digit is wrong does not; without a camera the window says so.
class TestQZBarWidget : public QObject
{
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void noCamera_data();
    void noCamera();
};

void TestQZBarWidget::decodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qreal>("moduleWidth");
    QTest::addColumn<qreal>("degrees");
    QTest::addColumn<QString>("expected");
    const QString ean13 = EanPicture::withCheckDigit(QStringLiteral("978226623320"));
    const QString ean8 = EanPicture::withCheckDigit(QStringLiteral("9638507"));
    QTest::newRow("EAN-13") << ean13 << 3.0 << 0.0 << ean13;
    QTest::newRow("EAN-13 small") << ean13 << 1.5 << 0.0 << ean13;
    QTest::newRow("EAN-13 large") << ean13 << 6.0 << 0.0 << ean13;
    QTest::newRow("EAN-13 turned 10 degrees") << ean13 << 3.0 << 10.0 << ean13;
    QTest::newRow("EAN-8") << ean8 << 3.0 << 0.0 << ean8;
    QTest::newRow("EAN-8 turned 10 degrees") << ean8 << 4.0 << -10.0 << ean8;
    QString wrong13 = ean13;
    wrong13[12] = QLatin1Char(char('0' + (ean13.at(12).digitValue() + 1) % 10));
    QTest::newRow("EAN-13 wrong check digit") << wrong13 << 3.0 << 0.0 << QString();
    QString wrong8 = ean8;
    wrong8[7] = QLatin1Char(char('0' + (ean8.at(7).digitValue() + 3) % 10));
    QTest::newRow("EAN-8 wrong check digit") << wrong8 << 3.0 << 0.0 << QString();
}

void TestQZBarWidget::decodes()
{
    QFETCH(QString, code);
    QFETCH(qreal, moduleWidth);
    QFETCH(qreal, degrees);
    QFETCH(QString, expected);
    QZBarWidget window;
    window.setVideoDevices({});
    QSignalSpy detected(&window, &QZBarWidget::barcodeDetected);
    const QImage picture = EanPicture::picture(code, moduleWidth, degrees);
    window.scanImage(picture);
    if (expected.isEmpty()) {
        // A second, good picture after it: once that one is told, the first was refused.
        const QString good = EanPicture::withCheckDigit(QStringLiteral("400638133393"));
        window.scanImage(EanPicture::picture(good, 3.0, 0.0));
        QVERIFY(detected.wait(10000));
        QCOMPARE(detected.first().first().toString(), good);
        QCOMPARE(detected.size(), 1);
        return;
    }
    QVERIFY(detected.wait(10000));
    QCOMPARE(detected.first().first().toString(), expected);
}

void TestQZBarWidget::noCamera_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::newRow("none") << QStringList();
    QTest::newRow("one that is no camera") << QStringList{QStringLiteral("/nonexistent/video0")};
}

void TestQZBarWidget::noCamera()
{
    QFETCH(QStringList, devices);
    QZBarWidget window;
    window.setVideoDevices(devices);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.message(), QStringLiteral("No camera was found."));
    QVERIFY(!window.hasCamera());
    TestSupport::grabForReview(&window, QStringLiteral("camera-") + QString::fromUtf8(QTest::currentDataTag()));
}

QTEST_MAIN(TestQZBarWidget)
#include "tst_qzbarwidget.moc"
