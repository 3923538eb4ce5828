/*
 * Drives the DialogSeam calls for messages, files and colours, and checks the helpers that replace
 * a user or a failing environment. While a DialogAnswerer is in scope it supplies queued replies
 * and records the requests; with an empty queue, messages fall back to their default button and
 * pickers act as cancelled. Without one, answer() returns false and the real box opens, so the
 * last test queues a ModalDriver callback to close it.
 */
#include "dialoganswerer.h"
#include "dialogseam.h"
#include "failingdevice.h"
#include "modaldriver.h"
#include "testsupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

// Checks the seams the rest of the suite leans on.
class TestDialogSeam : public QObject
{
    Q_OBJECT
private slots:
    void answersQueuedButtonsThenDefaults();
    void answerOnlyWithAHandler();
    void fileDialogsCancelWhenNothingQueued();
    void colourDialogsCancelWhenNothingQueued();
    void failingDeviceStopsAfterLimit();
    void tempHomeIsolatesStandardPaths();
    void boxesServeAWindow_data();
    void boxesServeAWindow();
};

void TestDialogSeam::answersQueuedButtonsThenDefaults()
{
    DialogAnswerer answers;
    answers.queueButton(QMessageBox::No);
    QCOMPARE(DialogSeam::question(nullptr, "t", "Remove?"), QMessageBox::No);
    // The queued No is used up by now, so Yes can only come from the default button passed here.
    QCOMPARE(DialogSeam::question(nullptr, "t", "Again?", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
             QMessageBox::Yes);
    QCOMPARE(DialogSeam::warning(nullptr, "t", "Careful"), QMessageBox::Ok);
    QCOMPARE(answers.messageTexts(), (QStringList{"Remove?", "Again?", "Careful"}));
    // Requests are kept in call order, so index 2 is the warning that followed the two questions.
    QCOMPARE(answers.messages().at(2).kind, DialogSeam::MessageKind::Warning);
}

void TestDialogSeam::answerOnlyWithAHandler()
{
    DialogSeam::MessageRequest request;
    request.kind = DialogSeam::MessageKind::Question;
    request.text = "Replace the file?";
    request.informativeText = "It was changed elsewhere.";
    request.detailedText = "/tmp/a.xml";
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.defaultButton = QMessageBox::No;

    // No handler: the caller shows its own box; nothing is answered.
    QMessageBox::StandardButton button = QMessageBox::Cancel;
    QVERIFY(!DialogSeam::answer(request, &button));
    // Cancel is not one of the offered buttons, so any write to the output by the refused call
    // would show up.
    QCOMPARE(button, QMessageBox::Cancel);

    DialogAnswerer answers;
    answers.queueButton(QMessageBox::Yes);
    QVERIFY(DialogSeam::answer(request, &button));
    QCOMPARE(button, QMessageBox::Yes);
    // A null output is allowed, and the request is still recorded: that is why two messages are
    // counted next.
    QVERIFY(DialogSeam::answer(request, nullptr));
    QCOMPARE(answers.messages().size(), 2);
    QCOMPARE(answers.messages().at(0).informativeText, QString("It was changed elsewhere."));
    QCOMPARE(answers.messages().at(0).detailedText, QString("/tmp/a.xml"));
    // The plain calls carry no second or third text.
    DialogSeam::information(nullptr, "t", "Done");
    QVERIFY(answers.messages().at(2).informativeText.isEmpty());
}

void TestDialogSeam::fileDialogsCancelWhenNothingQueued()
{
    DialogAnswerer answers;
    answers.queueFile("/tmp/a.xml");
    QCOMPARE(DialogSeam::getOpenFileName(nullptr, "Open"), QString("/tmp/a.xml"));
    // The one queued file went to the open dialog. The save dialog returns an empty string, as on
    // cancel, yet is recorded.
    QVERIFY(DialogSeam::getSaveFileName(nullptr, "Save").isEmpty());
    QCOMPARE(answers.fileRequests().size(), 2);
    QCOMPARE(answers.fileRequests().at(1).mode, DialogSeam::FileMode::SaveFile);
}

void TestDialogSeam::colourDialogsCancelWhenNothingQueued()
{
    DialogAnswerer answers;
    answers.queueColor(QColor(10, 20, 30, 40));
    QCOMPARE(DialogSeam::getColor(nullptr, Qt::red, QString(), true), QColor(10, 20, 30, 40));
    // An invalid QColor stands for a cancelled colour dialog.
    QVERIFY(!DialogSeam::getColor(nullptr, Qt::blue).isValid());
    QCOMPARE(answers.colorRequests().size(), 2);
    QCOMPARE(answers.colorRequests().at(0).initial, QColor(Qt::red));
    QVERIFY(answers.colorRequests().at(0).showAlpha);
    QVERIFY(!answers.colorRequests().at(1).showAlpha);
}

void TestDialogSeam::failingDeviceStopsAfterLimit()
{
    // With a limit of 5, the first write takes 3 bytes, the second only 2 of its 4, and the third
    // gets -1.
    FailingDevice dev(5);
    QVERIFY(dev.open(QIODevice::WriteOnly));
    QCOMPARE(dev.write("abc", 3), qint64(3));
    QCOMPARE(dev.write("defg", 4), qint64(2));
    QCOMPARE(dev.write("h", 1), qint64(-1));
    QVERIFY(dev.failed());
    QCOMPARE(dev.written(), QByteArray("abcde"));
}

void TestDialogSeam::tempHomeIsolatesStandardPaths()
{
    const QByteArray before = qgetenv("HOME");
    {
        // The inner block destroys the TempHome before HOME is compared with its earlier value.
        TestSupport::TempHome home;
        QVERIFY(home.isValid());
        QCOMPARE(QDir::homePath(), home.path());
        QVERIFY(QDir(home.spacesPath()).exists());
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).startsWith(home.path()));
    }
    QCOMPARE(qgetenv("HOME"), before);
}

void TestDialogSeam::boxesServeAWindow_data()
{
    QTest::addColumn<bool>("parentGiven");
    QTest::newRow("parent given") << true;
    QTest::newRow("no parent, a window active") << false;
}

void TestDialogSeam::boxesServeAWindow()
{
    QFETCH(bool, parentGiven);
    QWidget window;
    window.setGeometry(380, 260, 400, 300);
    window.show();
    window.activateWindow();
    // Without a parent the seam falls back on the active window, so activation must have happened
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(DialogSeam::dialogParent(nullptr), &window);

    // No handler: the box itself is shown, parented and centred over the window it serves.
    ModalDriver driver;
    QWidget *parent = nullptr;
    QPoint centre;
    // Queued beforehand because the warning blocks until its box closes. Parent and position are
    // read while the box still exists.
    driver.queue([&](QWidget *box) {
        parent = box->parentWidget();
        centre = box->frameGeometry().center();
        box->close();
    });
    DialogSeam::warning(parentGiven ? &window : nullptr, QStringLiteral("t"), QStringLiteral("Careful"));
    QCOMPARE(driver.seen(), QStringList{QStringLiteral("QMessageBox")});
    QCOMPARE(parent, &window);
    // Halving odd sizes can shift each centre by a pixel, hence the tolerance of 2.
    QVERIFY2((centre - window.frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

QTEST_MAIN(TestDialogSeam)
#include "tst_dialogseam.moc"
