/*
 * Checks when the loading indicator over a view appears, what it shows and where it sits, and how
 * its spinner builds and reuses its QML view. The tests call the indicator's slots by name in the
 * order a query would: model_searching(true), perhaps a row count, the timer's timeout, then
 * model_searching(false). Calling the timeout directly spares the wait; one test lets the real
 * timer run. Each indicator gets its kind through the view's context, so the context and its
 * display data are filled in before the indicator is made.
 */
#include "abstractwkwidget.h"
#include "loadingwaitingwidget.h"
#include "loadingwidget.h"
#include "testsupport.h"
#include "viewdisplaydata.h"

#include <QLabel>
#include <QQuickItem>
#include <QQuickWidget>
#include <QtTest>

namespace
{

// Has no items and no selection, so whatever a test sees on it comes from the indicator.
class PlainView : public AbstractWKWidget
{
public:
    using AbstractWKWidget::AbstractWKWidget;
    QPersistentModelIndexList indexesUnderCursor() const override { return {}; }
    bool hasSelection() const override { return false; }
    bool hasItemUnderCursor() const override { return false; }
    void scrollTo(const QModelIndex &, QAbstractItemView::ScrollHint) override {}
};

// A 400 × 300 view of the kind, with the context the indicator reads its kind from.
struct ViewOfKind {
    // The view is built with the context's address before this body runs, so it first sees a
    // context without display data. The indicator is made after the constructor ends and finds the
    // type set.
    explicit ViewOfKind(int type)
    {
        data.setTypeView(type);
        context.viewDisplayData = &data;
        view.resize(400, 300);
    }
    // The order of these three matters: the view is declared last and so destroyed first, while
    // the context and data it points to still exist.
    ViewDisplayData data;
    ViewWidgetContext context;
    PlainView view{&context};
};

// Reaches the slot by name through the meta-object, so it need not be public. A failed QVERIFY
// marks the test failed but returns only from this helper; the calling test goes on.
void call(QObject *object, const char *slot, bool value)
{
    QVERIFY(QMetaObject::invokeMethod(object, slot, Q_ARG(bool, value)));
}

} // namespace

class TestLoadingWidget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void spinnerViewBuiltOnceShown();
    void spinnerSquare_data();
    void spinnerSquare();
    void shortQueriesShowNothing();
    void longQueriesShowTheCount();
    void spinnerViewAcrossQueries_data();
    void spinnerViewAcrossQueries();
    void placedByKindOfView_data();
    void placedByKindOfView();
};

void TestLoadingWidget::cleanup()
{
    // A QML view deleted after it rendered leaves its scene graph to deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Built the first time a started spinner is on screen, then kept: a new start turns from the
// first step again, as a new view would.
void TestLoadingWidget::spinnerViewBuiltOnceShown()
{
    LoadingWaitingWidget spinner;
    spinner.resize(40, 40);
    spinner.start();
    QCOMPARE(spinner.isStarted(), 1);
    // Started but not yet on screen: nothing has been built.
    QVERIFY(!spinner.spinnerView());
    spinner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spinner));
    QQuickWidget *view = spinner.spinnerView();
    QVERIFY(view);
    QCOMPARE(view->status(), QQuickWidget::Ready);
    QVERIFY(view->isVisible());
    QQuickItem *picture = view->rootObject() ? view->rootObject()->findChild<QQuickItem *>("spin") : nullptr;
    QVERIFY(picture);
    // Needs the event loop, which QTRY_VERIFY runs, for the animation to take its first step.
    QTRY_VERIFY(picture->rotation() > 0);

    spinner.stop();
    QCOMPARE(spinner.isStarted(), 0);
    QVERIFY(!view->isVisible());
    const qreal stopped = picture->rotation();
    // Long enough for a picture still turning to have moved on; an equal angle afterwards shows
    // that the animation itself stopped, not just its display.
    QTest::qWait(250);
    QCOMPARE(picture->rotation(), stopped);

    spinner.start();
    QCOMPARE(spinner.spinnerView(), view);
    QVERIFY(view->isVisible());
    // Read with no event loop turn since start(), so the animation cannot have advanced: the angle
    // was set back to zero by the start.
    QCOMPARE(picture->rotation(), 0.0);
}

void TestLoadingWidget::spinnerSquare_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("geometry");
    // The side is the shorter edge, kept between 20 and 70. Here it is 40, and the square is
    // centred across the width: (100 - 40) / 2 = 30. A 10 × 10 widget still gets a square of 20,
    // placed at the origin and not at a negative offset.
    QTest::newRow("wide") << QSize(100, 40) << QRect(30, 0, 40, 40);
    QTest::newRow("small") << QSize(10, 10) << QRect(0, 0, 20, 20);
    QTest::newRow("large") << QSize(100, 100) << QRect(0, 0, 70, 70);
}

void TestLoadingWidget::spinnerSquare()
{
    QFETCH(QSize, size);
    QFETCH(QRect, geometry);
    LoadingWaitingWidget spinner;
    spinner.resize(size);
    spinner.show();
    spinner.start();
    // Checked without waiting for exposure: show() followed by start() is enough to build the
    // view.
    QVERIFY(spinner.spinnerView());
    QCOMPARE(spinner.spinnerView()->geometry(), geometry);
}

void TestLoadingWidget::shortQueriesShowNothing()
{
    ViewOfKind table(ViewDisplayData::Table);
    PlainView &view = table.view;
    view.show();
    LoadingWidget indicator(nullptr, &view);
    QCOMPARE(indicator.size(), QSize(60, 50));
    call(&indicator, "model_searching", true);
    QVERIFY(!indicator.isVisible());
    QVERIFY(indicator.spinner()->isStarted());
    call(&indicator, "model_searching", false);
    QVERIFY(!indicator.spinner()->isStarted());
    // A timeout that arrives after the query has ended must not bring the indicator up.
    QVERIFY(QMetaObject::invokeMethod(&indicator, "timer_timeout"));
    QVERIFY(!indicator.isVisible());
}

void TestLoadingWidget::longQueriesShowTheCount()
{
    ViewOfKind table(ViewDisplayData::Table);
    PlainView &view = table.view;
    view.show();
    auto *indicator = new LoadingWidget(nullptr, &view);
    call(indicator, "model_searching", true);
    // The label takes the second argument, the new count, not the old one.
    QVERIFY(QMetaObject::invokeMethod(indicator, "model_rowCountChanged", Q_ARG(int, 0), Q_ARG(int, 2048)));
    // A second later the indicator shows the rows loaded so far.
    QTRY_VERIFY_WITH_TIMEOUT(indicator->isVisible(), 3000);
    QCOMPARE(indicator->label()->text(), QString("Loading: 2048"));
    // Taken while the indicator is still up, since the end of the query hides it.
    TestSupport::grabForReview(&view, QStringLiteral("loadingwidget"));
    call(indicator, "model_searching", false);
    QVERIFY(!indicator->isVisible());
    // The label keeps its count until the model reports another.
    QCOMPARE(indicator->label()->text(), QString("Loading: 2048"));
}

void TestLoadingWidget::spinnerViewAcrossQueries_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown view") << true;
    QTest::newRow("hidden view") << false;
}

// A view on screen builds its spinner's QML view for its first long query and keeps it for
// the next; a hidden view builds none at all.
void TestLoadingWidget::spinnerViewAcrossQueries()
{
    QFETCH(bool, shown);
    ViewOfKind thumbnails(ViewDisplayData::Thumbnails);
    PlainView &view = thumbnails.view;
    if (shown) {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    LoadingWidget indicator(nullptr, &view);
    call(&indicator, "model_searching", true);
    // Not on the turn the query starts: it may end before the indicator shows.
    QVERIFY(!indicator.spinner()->spinnerView());
    // Stands for the second of waiting; only now may the spinner build its view.
    QVERIFY(QMetaObject::invokeMethod(&indicator, "timer_timeout"));
    QCOMPARE(indicator.isVisible(), shown);
    QQuickWidget *spinnerView = indicator.spinner()->spinnerView();
    QCOMPARE(spinnerView != nullptr, shown);
    call(&indicator, "model_searching", false);
    call(&indicator, "model_searching", true);
    QVERIFY(QMetaObject::invokeMethod(&indicator, "timer_timeout"));
    // For the hidden view both pointers are null, so this also checks that the second query built
    // nothing.
    QCOMPARE(indicator.spinner()->spinnerView(), spinnerView);
    if (shown)
        QVERIFY(spinnerView->isVisible());
}

void TestLoadingWidget::placedByKindOfView_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("centred");
    QTest::newRow("table") << int(ViewDisplayData::Table) << QSize(60, 50) << false;
    QTest::newRow("cover flow") << int(ViewDisplayData::CoverFlow) << QSize(100, 80) << true;
}

void TestLoadingWidget::placedByKindOfView()
{
    QFETCH(int, type);
    QFETCH(QSize, size);
    QFETCH(bool, centred);
    ViewDisplayData data;
    data.setTypeView(type);
    ViewWidgetContext context;
    context.viewDisplayData = &data;
    QWidget window;
    window.resize(600, 400);
    // The window owns the view, and it is declared after the context and data, so the view goes
    // before what it points to.
    auto *view = new PlainView(&context);
    view->setParent(&window);
    view->setGeometry(20, 30, 400, 300);
    LoadingWidget indicator(nullptr, view);
    QCOMPARE(indicator.size(), size);
    window.show();
    call(&indicator, "model_searching", true);
    QVERIFY(QMetaObject::invokeMethod(&indicator, "timer_timeout"));
    QVERIFY(indicator.isVisible());
    // Resized while the indicator is up, which must follow. QRect's right and bottom edges are
    // inclusive: a 60 wide indicator in the corner starts at 440 and ends at 499. A centred one of
    // 100 × 80 starts at (200, 130) and ends at (299, 209), whose centre rounds down to (249,
    // 169).
    view->resize(500, 340);
    if (centred)
        QCOMPARE(indicator.geometry().center(), QPoint(249, 169));
    else
        QCOMPARE(indicator.geometry().topRight(), QPoint(499, 0));
    // The spinner runs again after the move.
    QVERIFY(indicator.spinner()->isStarted());
    QVERIFY(indicator.spinner()->spinnerView());
}

QTEST_MAIN(TestLoadingWidget)
#include "tst_loadingwidget.moc"
