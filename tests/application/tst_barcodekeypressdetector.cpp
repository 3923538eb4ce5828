#include "barcodekeypressdetector.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

// Keys with set time stamps, as a wedge scanner or a person types them. In "keys", "\n" is
// Return, "\r" the keypad's Enter and "^" a Shift press; every other character is its own key.
class tst_BarCodeKeyPressDetector : public QObject
{
    Q_OBJECT
private slots:
    void detectsCodes_data();
    void detectsCodes();
    void acceptsWhatItTakes_data();
    void acceptsWhatItTakes();
};

static QKeyEvent keyFor(QChar c, ulong timestamp)
{
    Qt::Key key;
    QString text(c);
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (c == QLatin1Char('\n')) {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (c == QLatin1Char('\r')) {
        key = Qt::Key_Enter;
        modifiers = Qt::KeypadModifier;
    } else if (c == QLatin1Char('^')) {
        key = Qt::Key_Shift;
        text.clear();
        modifiers = Qt::ShiftModifier;
    } else {
        key = Qt::Key(c.toUpper().unicode());
    }
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    event.setTimestamp(timestamp);
    return event;
}

// Sends the keys, the n-th gaps[n] ms after the one before (the last gap repeats).
static void type(BarCodeKeyPressDetector &detector, const QString &keys, const QList<int> &gaps)
{
    ulong time = 100000;
    for (int i = 0; i < keys.size(); ++i) {
        time += ulong(gaps.value(i, gaps.last()));
        QKeyEvent event = keyFor(keys.at(i), time);
        event.ignore();
        detector.keyPressEvent(&event);
    }
}

void tst_BarCodeKeyPressDetector::detectsCodes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("gaps");
    QTest::addColumn<QStringList>("codes");

    const QList<int> fast{5};
    const QList<int> slow{180};
    QTest::newRow("EAN-13, Return") << "4006381333931\n" << fast << QStringList{"4006381333931"};
    QTest::newRow("EAN-8, keypad Enter") << "96385074\r" << fast << QStringList{"96385074"};
    QTest::newRow("at the gap bound") << "96385074\n"
                                      << QList<int>{BarCodeKeyPressDetector::MaximumGapMs} << QStringList{"96385074"};
    QTest::newRow("just over the gap bound") << "96385074\n"
                                             << QList<int>{BarCodeKeyPressDetector::MaximumGapMs + 1} << QStringList();
    QTest::newRow("seven digits") << "9638507\n" << fast << QStringList();
    QTest::newRow("fourteen digits") << "40063813339310\n" << fast << QStringList();
    QTest::newRow("thirty digits") << "400638133393140063813339314006\n" << fast << QStringList();
    QTest::newRow("typed by hand") << "4006381333931\n" << slow << QStringList();
    QTest::newRow("hand, then scanner") << "12345"
                                           "4006381333931\n"
                                        << QList<int>{180, 180, 180, 180, 180, 180, 5} << QStringList{"4006381333931"};
    QTest::newRow("a pause inside") << "4006381333931\n" << QList<int>{5, 5, 5, 5, 5, 5, 200, 5} << QStringList();
    // The pause ended the code before the Return came.
    QTest::newRow("slow Return") << "96385074\n" << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 400} << QStringList{"96385074"};
    QTest::newRow("a pause after a code")
        << "963850744006381333931\n"
        << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 300, 5} << QStringList{"96385074", "4006381333931"};
    QTest::newRow("French top row") << QString::fromUtf8("&é\"'(-è_çà&é\"\n") << fast << QStringList{"1234567890123"};
    QTest::newRow("French and plain digits") << QString::fromUtf8("9(8-07à4\n") << fast << QStringList{"95860704"};
    QTest::newRow("Shift between digits") << "9638^5074\n" << fast << QStringList{"96385074"};
    QTest::newRow("a letter breaks the code") << "4006a381333\n" << fast << QStringList();
    QTest::newRow("two codes") << "96385074\n4006381333931\n" << fast << QStringList{"96385074", "4006381333931"};
    QTest::newRow("Return alone") << "\n" << fast << QStringList();
    QTest::newRow("timer end") << "400638133393" << fast << QStringList{"400638133393"};
    QTest::newRow("timer end, too short") << "4006381" << fast << QStringList();
}

void tst_BarCodeKeyPressDetector::detectsCodes()
{
    QFETCH(QString, keys);
    QFETCH(QList<int>, gaps);
    QFETCH(QStringList, codes);

    BarCodeKeyPressDetector detector;
    QSignalSpy spy(&detector, &BarCodeKeyPressDetector::barcodeDetected);
    type(detector, keys, gaps);
    if (!keys.endsWith(QLatin1Char('\n')) && !keys.endsWith(QLatin1Char('\r'))) {
        // Ended by the pause: the timer runs on the real clock.
        QTRY_VERIFY_WITH_TIMEOUT(detector.pendingCode().isEmpty(), 5000);
    }
    QStringList seen;
    for (const QList<QVariant> &arguments : qAsConst(spy))
        seen << arguments.at(0).toString();
    QCOMPARE(seen, codes);
    QVERIFY(detector.pendingCode().isEmpty());
}

void tst_BarCodeKeyPressDetector::acceptsWhatItTakes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("lastAccepted");

    QTest::newRow("a digit") << "4" << true;
    QTest::newRow("a French digit") << QString::fromUtf8("é") << true;
    QTest::newRow("Return after a code") << "96385074\n" << true;
    // A Return that ends no code still belongs to the focused widget's default button.
    QTest::newRow("Return after too few digits") << "963\n" << false;
    QTest::newRow("a letter") << "a" << false;
}

void tst_BarCodeKeyPressDetector::acceptsWhatItTakes()
{
    QFETCH(QString, keys);
    QFETCH(bool, lastAccepted);

    BarCodeKeyPressDetector detector;
    ulong time = 5000;
    bool accepted = false;
    for (const QChar c : qAsConst(keys)) {
        QKeyEvent event = keyFor(c, time += 5);
        event.ignore();
        detector.keyPressEvent(&event);
        accepted = event.isAccepted();
    }
    QCOMPARE(accepted, lastAccepted);
}

QTEST_GUILESS_MAIN(tst_BarCodeKeyPressDetector)
#include "tst_barcodekeypressdetector.moc"
