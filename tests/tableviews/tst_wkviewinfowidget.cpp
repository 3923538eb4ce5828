/*
 * Checks a translucent message bubble and the bar built on it that reports search results. The
 * bubble appears for text with something visible in it and can hide itself by timer. The bar is
 * given a filter, a count and a limit, and updateInfos() then builds the message and decides
 * whether to show it. When its time is up a complete result closes the bar, while a limited one
 * shrinks it and leaves it in view. Pressing reload repeats the search without the limit and
 * closes the bar.
 */
#include "stylizedbutton.h"
#include "testcontroller.h"
#include "wkinfowidget.h"
#include "wkviewinfowidget.h"

#include <QCheckBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class TestWKViewInfoWidget : public QObject
{
    Q_OBJECT

private slots:
    void bubbleShowsOnlyVisibleText_data();
    void bubbleShowsOnlyVisibleText();
    void bubbleUnderAWindowNotYetShown();
    void bubbleHideTimer();
    void bubblePainting();
    void resultMessages_data();
    void resultMessages();
    void completeResultCloses();
    void limitedResultShrinks();
    void reloadLiftsTheLimit();
    void filterIsShownAsTyped();
};

void TestWKViewInfoWidget::bubbleShowsOnlyVisibleText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::newRow("plain") << "Tolkien" << true;
    QTest::newRow("empty") << "" << false;
    // What counts is the text left after the markup: blanks and a line break are the same as
    // nothing.
    QTest::newRow("blank markup") << "<b>   </b><br>" << false;
    QTest::newRow("markup") << "<b>Tolkien</b>" << true;
}

void TestWKViewInfoWidget::bubbleShowsOnlyVisibleText()
{
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QWidget parent;
    parent.resize(600, 400);
    auto *over = new QWidget(&parent);
    // Covers x 100 to 499 and y 100 to 299; the integer centre of that is (299, 199), the point
    // expected below.
    over->setGeometry(100, 100, 400, 200);
    // A child widget is visible only while its parent is, so the parent is shown before
    // isVisible() is asked.
    parent.show();
    WKInfoWidget bubble(&parent);
    // Starts from a visible bubble, so the rows with no visible text prove that it gets hidden and
    // not merely left hidden.
    bubble.showInfos("before", over, -1);
    QVERIFY(bubble.isVisible());
    bubble.showInfos(text, over, 500);
    QCOMPARE(bubble.isVisible(), shown);
    if (shown) {
        QCOMPARE(bubble.geometry().center(), QPoint(299, 199));
        // The size follows the hint, which does not go below 300 by 140 even for one short word.
        QCOMPARE(bubble.size(), bubble.sizeHint());
        QVERIFY(bubble.sizeHint().width() >= 300 && bubble.sizeHint().height() >= 140);
    }
}

void TestWKViewInfoWidget::bubbleUnderAWindowNotYetShown()
{
    // A search that ends before its window shows: the window shows no empty bubble.
    QWidget window;
    window.resize(600, 400);
    auto *bubble = new WKViewInfoWidget(nullptr, &window);
    // Qt shows child widgets along with their window unless they were hidden explicitly. With no
    // filter there is nothing to tell, so this call has to hide the bubble although it is not on
    // screen yet.
    bubble->updateInfos(-1, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!bubble->isVisible());
    // With a filter the same call brings the bubble up.
    bubble->setFilter(QStringLiteral("Tolkien"));
    bubble->updateInfos(-1, false);
    QVERIFY(bubble->isVisible());
}

void TestWKViewInfoWidget::bubbleHideTimer()
{
    WKInfoWidget bubble;
    // Without a duration the bubble stays and no timer runs; it also needs no widget to be placed
    // over.
    bubble.showInfos("stays", nullptr);
    QVERIFY(!bubble.hideTimer()->isActive());
    bubble.delayedHide();
    QVERIFY(bubble.hideTimer()->isActive());
    // One second is the default delay.
    QCOMPARE(bubble.hideTimer()->interval(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!bubble.isVisible(), 3000);
    bubble.showInfos("again", nullptr, 200);
    // A delay of 0 means no timed hiding: the timer is idle afterwards, although 200 ms had just
    // been asked for.
    bubble.delayedHide(0);
    QVERIFY(!bubble.hideTimer()->isActive());
}

void TestWKViewInfoWidget::bubblePainting()
{
    WKInfoWidget plain;
    plain.resize(300, 140);
    QImage image = plain.grab().toImage();
    // Rounded corners stay clear; the body is the translucent black.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    // 180 of 255 is about 70 percent opaque.
    QCOMPARE(image.pixelColor(150, 70).alpha(), 180);

    WKInfoWidget framed;
    framed.setBorderBrush(QColor(255, 255, 255, 255));
    framed.resize(300, 140);
    image = framed.grab().toImage();
    image.save(QDir::temp().filePath("tarvisk_wkinfowidget.png"));
    // One pixel below the top edge lies the border. The centre, checked next, keeps its alpha of
    // 180, so the border brush does not spread over the body.
    const QColor ring = image.pixelColor(150, 1);
    QVERIFY(ring.red() > 200 && ring.alpha() > 200);
    QCOMPARE(image.pixelColor(150, 70).alpha(), 180);
}

void TestWKViewInfoWidget::resultMessages_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("dontShowAgain");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<bool>("shown");

    // The rows pass 499 as the limit and the text says 500: the message names one more than the
    // value set.
    const QString limitText =
        "Your search is limited by the db limit (500)\nyou can choose to reload without limit or stay like that.";
    // A complete result without a filter gets its message but is not shown; with a filter it is,
    // even when nothing was found.
    QTest::newRow("no filter, complete") << "" << 12 << 499 << false << "12 results found." << false << false;
    QTest::newRow("filter, nothing found") << "dvd" << 0 << 499 << false << "Filter: dvd\nNo results." << false << true;
    QTest::newRow("cut short") << "" << 500 << 499 << false << limitText << true << true;
    QTest::newRow("cut short with a filter")
        << "dvd" << 500 << 499 << false << "Filter: dvd, " + limitText << true << true;
    // The stored choice suppresses the display alone; the message and the limited state are worked
    // out as before.
    QTest::newRow("cut short, not again") << "" << 500 << 499 << true << limitText << true << false;
    // A limit of -1 means none, so the same 500 results count as complete.
    QTest::newRow("no limit") << "dvd" << 500 << -1 << false << "Filter: dvd\n500 results found." << false << true;
}

void TestWKViewInfoWidget::resultMessages()
{
    QFETCH(QString, filter);
    QFETCH(int, count);
    QFETCH(int, limit);
    QFETCH(bool, dontShowAgain);
    QFETCH(QString, message);
    QFETCH(bool, limited);
    QFETCH(bool, shown);
    QWidget view;
    view.resize(600, 400);
    view.show();
    auto *bar = new WKViewInfoWidget(nullptr, &view);
    bar->setFilter(filter);
    bar->setResultCount(count);
    bar->setLimit(limit);
    // Called last, since it evaluates the filter, count and limit set above.
    bar->updateInfos(2000, dontShowAgain);
    QCOMPARE(bar->limitReached(), limited);
    QCOMPARE(bar->message(), message);
    QCOMPARE(bar->isVisible(), shown);
    // isVisibleTo() asks whether the row would show if the bar did. isVisible() would be false in
    // the row where the bar itself stays hidden.
    QCOMPARE(bar->buttonRow()->isVisibleTo(bar), limited);
    QCOMPARE(bar->dontShowAgainBox()->isVisibleTo(bar), limited);
    QCOMPARE(bar->dontShowAgainBox()->isChecked(), dontShowAgain);
    // The label's text is compared just for a shown bar; message() holds it in either case.
    if (shown)
        QCOMPARE(bar->text(), message);
}

void TestWKViewInfoWidget::completeResultCloses()
{
    QWidget view;
    view.resize(600, 400);
    view.show();
    // QPointer turns null when the bar is deleted, which is how the end of the test can see it.
    QPointer<WKViewInfoWidget> bar = new WKViewInfoWidget(nullptr, &view);
    bar->setFilter("dvd");
    bar->setLimit(499);
    bar->updateInfos(2000, false);
    QVERIFY(bar->hideTimer()->isActive());
    QCOMPARE(bar->hideTimer()->interval(), 2000);
    // Called directly, which saves waiting for the two seconds.
    bar->timer_timeout();
    // Closed and deleted.
    QTRY_VERIFY(bar.isNull());
}

void TestWKViewInfoWidget::limitedResultShrinks()
{
    QWidget view;
    view.resize(600, 400);
    view.show();
    auto *bar = new WKViewInfoWidget(nullptr, &view);
    // 500 results against a limit of 499 put the bar into its limited state.
    bar->setResultCount(500);
    bar->setLimit(499);
    QSignalSpy ticked(bar, &WKViewInfoWidget::dontShowAgainChecked);
    bar->updateInfos(2000, false);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QImage(view.grab().toImage()).save(QDir::temp().filePath("tarvisk_wkviewinfowidget_limit.png"));
    // The same call that closes a complete result here moves the bar to (10, 40) and reduces it to
    // its size hint.
    bar->timer_timeout();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->pos(), QPoint(10, 40));
    QCOMPARE(bar->size(), bar->sizeHint());
    QVERIFY(bar->sizeHint().width() >= 200 && bar->sizeHint().width() <= 300);
    QCheckBox *box = bar->dontShowAgainBox();
    // Clicks near the left edge, where the box itself is drawn; the middle of a wide check box may
    // lie beyond its label and do nothing.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    QCOMPARE(ticked.size(), 1);
}

void TestWKViewInfoWidget::reloadLiftsTheLimit()
{
    // Declared before the view, so the controller is still there when the view deletes its
    // children.
    TestController proxy;
    QWidget view;
    view.show();
    QPointer<WKViewInfoWidget> bar = new WKViewInfoWidget(&proxy, &view);
    bar->setResultCount(500);
    bar->setLimit(499);
    bar->updateInfos(2000, false);
    QTest::mouseClick(bar->reloadButton(), Qt::LeftButton);
    // The order matters: the limit is lifted for the next request, so this has to be done before
    // the view is loaded again.
    QCOMPARE(proxy.calls, (QStringList{"setNextRequestUnlimited", "view"}));
    QTRY_VERIFY(bar.isNull());
}

void TestWKViewInfoWidget::filterIsShownAsTyped()
{
    QWidget view;
    view.resize(600, 400);
    view.show();
    auto *bar = new WKViewInfoWidget(nullptr, &view);
    bar->setFilter("<img src=\"/etc/passwd\"> & co");
    bar->updateInfos(2000, false);
    // As plain text the tag appears letter by letter; rich text would treat it as an image.
    QCOMPARE(bar->textFormat(), Qt::PlainText);
    // Compares the beginning alone, because the line with the result follows the filter.
    QVERIFY(bar->text().startsWith("Filter: <img src=\"/etc/passwd\"> & co"));
}

QTEST_MAIN(TestWKViewInfoWidget)
#include "tst_wkviewinfowidget.moc"
