/*
 * Feeds key events to a KeyPresserStringDetection and counts its keyDetected signals. Each data
 * row gives a word, the keys typed and the number of detections expected; letters() splits plain
 * text into single keys, and keyFor() turns each entry into the event that the detector receives.
 * The events go in one after the other, since a match is built up over several of them. A second
 * test changes the word while keys are still coming in.
 */
#include "keypresserstringdetection.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

// Keys are written as their text, one per entry; "<Shift>", "<Left>", "<F2>" are keys without
// text, and an entry of several characters is one event from an input method.
class tst_KeyPresserStringDetection : public QObject
{
    Q_OBJECT
private slots:
    void detectsTypedWord_data();
    void detectsTypedWord();
    void setWordStartsAgain();
};

// The entry must not be empty, as its first character decides the key. For letters Qt's key codes
// equal the upper case character: "o" becomes 0x4F, which is Qt::Key_O. An entry of several
// characters, such as "xy", carries the key of its first one but the whole string as its text.
static QKeyEvent keyFor(const QString &token)
{
    if (token == QLatin1String("<Shift>"))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    if (token == QLatin1String("<Left>"))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    if (token == QLatin1String("<F2>"))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    const QChar c = token.at(0);
    // The underscore has no upper case form, so it is named beside isUpper() to get Shift as on a
    // keyboard.
    const Qt::KeyboardModifiers modifiers = c.isUpper() || c == QLatin1Char('_') ? Qt::ShiftModifier : Qt::NoModifier;
    return QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(), modifiers, token);
}

static QStringList letters(const QString &text)
{
    QStringList keys;
    for (const QChar c : text)
        keys << QString(c);
    return keys;
}

void tst_KeyPresserStringDetection::detectsTypedWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("detections");

    const QString word = QStringLiteral("open_pixcode");
    QTest::newRow("with Shift for the underscore") << word
                                                   << (letters("open") << "<Shift>"
                                                                       << "_" << letters("pixcode"))
                                                   << 1;
    QTest::newRow("caps lock") << word << letters("OPEN_PIXCODE") << 1;
    QTest::newRow("mixed case") << word << letters("oPeN_pIxCoDe") << 1;
    // The second "o" breaks the match and is not taken as a new beginning, so the "pen_pixcode"
    // after it completes nothing.
    QTest::newRow("doubled first letter") << word << letters("oopen_pixcode") << 0;
    // After a detection the match begins again, so the second word counts as well.
    QTest::newRow("twice in a row") << word << letters("open_pixcodeopen_pixcode") << 2;
    QTest::newRow("arrows, function keys and modifiers between") << word
                                                                 << (letters("ope") << "<Left>"
                                                                                    << "n"
                                                                                    << "<F2>"
                                                                                    << "_"
                                                                                    << "<Shift>" << letters("pixcode"))
                                                                 << 1;
    // A lone "x" after "ope" would break the word; the two characters arriving as one event are
    // skipped, and "n" goes on from where "ope" stopped.
    QTest::newRow("input method text passed over") << word << (letters("ope") << "xy" << letters("n_pixcode")) << 1;
    QTest::newRow("broken, then whole") << word << (letters("open_x") << letters("open_pixcode")) << 1;
    QTest::newRow("broken at the last letter") << word << letters("open_pixcodx") << 0;
    QTest::newRow("prefix only") << word << letters("open_pixcod") << 0;
    QTest::newRow("empty word") << QString() << letters("open_pixcode") << 0;
    // Each of the three "x" completes the word by itself, also the two in a row.
    QTest::newRow("one-letter word") << QStringLiteral("x") << letters("axbxx") << 3;
}

void tst_KeyPresserStringDetection::detectsTypedWord()
{
    QFETCH(QString, word);
    QFETCH(QStringList, keys);
    QFETCH(int, detections);

    KeyPresserStringDetection detector;
    detector.setWord(word);
    QSignalSpy spy(&detector, &KeyPresserStringDetection::keyDetected);
    for (const QString &token : qAsConst(keys)) {
        QKeyEvent event = keyFor(token);
        // A new QKeyEvent starts out accepted. Only after this call does the check below show that
        // the detector leaves the key for others to handle.
        event.ignore();
        detector.feedKey(&event);
        QVERIFY2(!event.isAccepted(), qPrintable(token));
    }
    QCOMPARE(spy.count(), detections);
}

void tst_KeyPresserStringDetection::setWordStartsAgain()
{
    KeyPresserStringDetection detector;
    detector.setWord(QStringLiteral("open_pixcode"));
    QSignalSpy spy(&detector, &KeyPresserStringDetection::keyDetected);
    // With the keys "open_" the old word is five letters in when the new one is set; "p", "i" and
    // "x" then complete "pix" from its start, which gives the single detection.
    for (const QString &key : letters("open_pix")) {
        QKeyEvent event = keyFor(key);
        detector.feedKey(&event);
        // Half-way through the old word: the new one is matched from its beginning.
        if (key == QLatin1String("_"))
            detector.setWord(QStringLiteral("pix"));
    }
    QCOMPARE(spy.count(), 1);
}

// The events are built by hand and handed over directly, so no window and no GUI application is
// needed.
QTEST_GUILESS_MAIN(tst_KeyPresserStringDetection)
#include "tst_keypresserstringdetection.moc"
