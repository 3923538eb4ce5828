#include "dialoganswerer.h"
#include "stylizedmessagebox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace
{

// Runs the real box: the action is applied to it once it is up, and a watchdog closes it
// should the action fail to end it.
int runBox(bool question, const QString &detailed, const std::function<void(StylizedMessageBox *)> &action,
           bool *watchdogFired)
{
    *watchdogFired = false;
    // Queued before the blocking call, so it fires once the box's own event loop is running.
    // Capturing by reference holds because runBox() does not return until that loop has ended.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<StylizedMessageBox *>(QApplication::activeModalWidget()))
            action(box);
    });
    // Lives on the stack, so leaving runBox() stops it and it cannot close a later box.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        *watchdogFired = true;
        // Closing the box lets the blocked call return, so a stuck box ends as a failed check on
        // the flag after 10 seconds and not as a hang.
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    watchdog.start(10000);
    const QDialogButtonBox::StandardButtons yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;
    return question ? StylizedMessageBox::question(nullptr, "Remove", "Remove the record?", "It cannot be undone.",
                                                   detailed, yesNo, QDialogButtonBox::No)
                    : StylizedMessageBox::information(nullptr, "", "Done", "", detailed, QDialogButtonBox::Ok,
                                                      QDialogButtonBox::NoButton);
}

// Collects them all instead of stopping at the first, so that two defaults at once would show up.
QList<QPushButton *> defaults(const StylizedMessageBox &box)
{
    QList<QPushButton *> result;
    for (QPushButton *button : box.findChildren<QPushButton *>())
        if (button->isDefault())
            result << button;
    return result;
}

} // namespace

class TestStylizedMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void answeredThroughTheSeam();
    void realBoxReturnsTheClickedButton_data();
    void realBoxReturnsTheClickedButton();
    void layoutOfTheTexts();
    void defaultButton();
};

void TestStylizedMessageBox::answeredThroughTheSeam()
{
    DialogAnswerer answers;
    // Only one answer is queued: the question takes it and the second call finds none left. It is
    // Yes while the default is No, so the result cannot have come from the default.
    answers.queueButton(QMessageBox::Yes);
    const int answer = StylizedMessageBox::question(nullptr, "Title", "Delete?", "Small print", "Details",
                                                    QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    QCOMPARE(answer, int(QDialogButtonBox::Yes));
    // Unqueued: the default button, or Ok.
    QCOMPARE(
        StylizedMessageBox::information(nullptr, "", "Saved", "", "", QDialogButtonBox::Ok, QDialogButtonBox::NoButton),
        int(QDialogButtonBox::Ok));

    QCOMPARE(answers.messages().size(), 2);
    const DialogSeam::MessageRequest asked = answers.messages().at(0);
    QCOMPARE(asked.kind, DialogSeam::MessageKind::Question);
    QCOMPARE(asked.title, QString("Title"));
    QCOMPARE(asked.text, QString("Delete?"));
    QCOMPARE(asked.informativeText, QString("Small print"));
    QCOMPARE(asked.detailedText, QString("Details"));
    // The box takes QDialogButtonBox flags and the request holds QMessageBox ones; both enums use
    // the same values for the same buttons.
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    QCOMPARE(answers.messages().at(1).kind, DialogSeam::MessageKind::Information);
}

void TestStylizedMessageBox::realBoxReturnsTheClickedButton_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");

    // The dialog's rejected code is 0, the same as NoButton. If a click on No returned that code,
    // it could not be told from Escape.
    QTest::newRow("No gives No, not the rejected code") << "No" << int(QDialogButtonBox::No);
    QTest::newRow("Yes") << "Yes" << int(QDialogButtonBox::Yes);
    QTest::newRow("Escape gives no button") << "Escape" << int(QDialogButtonBox::NoButton);
    QTest::newRow("closing the window gives no button") << "close" << int(QDialogButtonBox::NoButton);
}

void TestStylizedMessageBox::realBoxReturnsTheClickedButton()
{
    QFETCH(QString, how);
    QFETCH(int, expected);
    // With a handler installed the call would be answered without a window and the action would
    // never meet a box.
    QVERIFY(!DialogSeam::hasMessageHandler());

    bool fired = false;
    // Filled in while the box is up and compared afterwards by address only.
    QList<QPushButton *> defaultsShown;
    QPushButton *no = nullptr;
    const int answer = runBox(
        true, QString(),
        [&](StylizedMessageBox *box) {
            // Up and running, the box has the one default it was given.
            defaultsShown = defaults(*box);
            no = box->buttonBox()->button(QDialogButtonBox::No);
            if (how == "No")
                box->buttonBox()->button(QDialogButtonBox::No)->click();
            else if (how == "Yes")
                box->buttonBox()->button(QDialogButtonBox::Yes)->click();
            else if (how == "Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        },
        &fired);
    // Checked first, because a box closed by the watchdog also gives NoButton and would pass for
    // the close row.
    QVERIFY(!fired);
    QCOMPARE(answer, expected);
    QCOMPARE(defaultsShown, (QList<QPushButton *>{no}));
}

void TestStylizedMessageBox::layoutOfTheTexts()
{
    bool fired = false;
    QList<bool> visible;
    QSize iconSize, hint;
    runBox(
        false, QString(),
        [&](StylizedMessageBox *box) {
            // Children are listed in the order they were added, so the icon's label comes first.
            const QList<QLabel *> labels = box->findChildren<QLabel *>();
            iconSize = labels.at(0)->pixmap(Qt::ReturnByValue).size();
            // Icon, text, informative, detailed: the empty informative text keeps its place,
            // the empty detailed text is hidden.
            for (QLabel *label : labels)
                visible << label->isVisible();
            // Visibility and size are read before accept(), while the box is still on screen.
            hint = box->sizeHint();
            box->accept();
        },
        &fired);
    QVERIFY(!fired);
    QCOMPARE(iconSize, QSize(48, 48));
    QCOMPARE(visible, (QList<bool>{true, true, true, false}));
    QCOMPARE(hint, QSize(400, 100));

    // The second run appends to the same list; without this it would hold eight entries.
    visible.clear();
    runBox(
        true, "Folder: /tmp/x",
        [&](StylizedMessageBox *box) {
            for (QLabel *label : box->findChildren<QLabel *>())
                visible << label->isVisible();
            // A failed comparison leaves the lambda before reject(), and then the watchdog has to
            // end the box.
            QCOMPARE(box->detailedText(), QString("Folder: /tmp/x"));
            QCOMPARE(box->informativeText(), QString("It cannot be undone."));
            box->reject();
        },
        &fired);
    QCOMPARE(visible, (QList<bool>{true, true, true, true}));
}

void TestStylizedMessageBox::defaultButton()
{
    StylizedMessageBox box(nullptr, QPixmap(), "Text", QString(), QString());
    box.setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);

    // No default asked: the call sets none.
    box.setDefaultButton(QDialogButtonBox::NoButton);
    QVERIFY(defaults(box).isEmpty());
    // A button that is not in the box changes nothing either.
    box.setDefaultButton(QDialogButtonBox::Ok);
    QVERIFY(defaults(box).isEmpty());

    // The second call has to take the default away from Yes, so that exactly one is left.
    box.setDefaultButton(QDialogButtonBox::Yes);
    box.setDefaultButton(QDialogButtonBox::No);
    QCOMPARE(defaults(box), (QList<QPushButton *>{box.buttonBox()->button(QDialogButtonBox::No)}));
    // An auto-default button becomes the default when it gets the focus, which would move the
    // default off the one that was chosen.
    for (QPushButton *button : box.findChildren<QPushButton *>())
        QVERIFY(!button->autoDefault());
    // Nothing was clicked yet, and that reads the same as a box that was dismissed.
    QCOMPARE(box.clickedStandardButton(), QDialogButtonBox::NoButton);
}

QTEST_MAIN(TestStylizedMessageBox)
#include "tst_stylizedmessagebox.moc"
