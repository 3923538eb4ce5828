/*
 * Checks the page viewer on its own, without the help window around it: which address it ends up
 * on, how its zoom adds up, and what it signals about selection and page changes. The fixture's
 * manual and one help engine are set up once and shared by the tests that load pages. Each test
 * makes a viewer of its own and hands it the engine before the first setSource, since the pages
 * come out of the engine's collection.
 */
#include "helpfixture.h"
#include "helpviewer.h"

#include <QHelpEngine>
#include <QSignalSpy>
#include <QTest>

class TestHelpViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void trailingHashes_data();
    void trailingHashes();
    void invalidAddressWarns();
    void zoom_data();
    void zoom();
    void zoomGrowsTheText();
    void copyAvailableFollowsTheSelection();
    void sourceChangedOnEveryPage();

private:
    HelpFixture m_fixture;
    // Created in initTestCase as a child of the test object, so it outlives the viewers, which are
    // locals of the tests.
    QHelpEngine *m_engine = nullptr;
};

void TestHelpViewer::initTestCase()
{
    QString error;
    QVERIFY2(m_fixture.build(&error), qPrintable(error));
    m_engine = new QHelpEngine(m_fixture.collectionFile(), this);
    QVERIFY(m_engine->setupData());
}

// Only an address that ends in two hashes is shortened: child1.html## is shown as child1.html,
// while child1.html#anchor keeps its anchor.
void TestHelpViewer::trailingHashes_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("shown");
    const QString page = HelpFixture::page("child1.html").toString();
    QTest::newRow("two hashes") << page + "##" << page;
    QTest::newRow("anchor kept") << page + "#anchor" << page + "#anchor";
    QTest::newRow("plain") << page << page;
}

void TestHelpViewer::trailingHashes()
{
    QFETCH(QString, asked);
    QFETCH(QString, shown);
    HelpViewer viewer;
    viewer.setHelpEngine(m_engine);
    viewer.setSource(QUrl(asked));
    QCOMPARE(viewer.source().toString(), shown);
    QVERIFY(viewer.toPlainText().contains(QStringLiteral("First child")));
}

void TestHelpViewer::invalidAddressWarns()
{
    HelpViewer viewer;
    viewer.setHelpEngine(m_engine);
    viewer.setSource(HelpFixture::page("index.html"));
    // The text ends after the colon because an empty address prints as nothing. It has to be
    // registered before the call, and the page shown before must stay.
    QTest::ignoreMessage(QtWarningMsg, "Url is invalid: ");
    viewer.setSource(QUrl());
    QCOMPARE(viewer.source(), HelpFixture::page("index.html"));
}

void TestHelpViewer::zoom_data()
{
    QTest::addColumn<QList<qreal>>("steps");
    QTest::addColumn<qreal>("factor");
    QTest::newRow("two steps in") << QList<qreal>{0.1, 0.1} << 1.2;
    QTest::newRow("in and out") << QList<qreal>{0.5, -0.5} << 1.0;
    // From 1.0 the steps give 0.5, then 0, which is raised to the minimum of 0.1, and the third
    // step stays there.
    QTest::newRow("out past zero stops at the minimum") << QList<qreal>{-0.5, -0.5, -0.5} << 0.1;
    // The step in starts from the minimum that was reached, 0.1 + 0.1 = 0.2, and not from the -1.0
    // that plain adding would have left.
    QTest::newRow("in from the minimum") << QList<qreal>{-2.0, 0.1} << 0.2;
}

void TestHelpViewer::zoom()
{
    QFETCH(QList<qreal>, steps);
    QFETCH(qreal, factor);
    HelpViewer viewer;
    for (qreal step : steps) {
        if (step > 0)
            viewer.zoomIn(step);
        else
            viewer.zoomOut(-step);
    }
    // Steps of 0.1 have no exact binary form, so the sum is compared with a small tolerance.
    QVERIFY2(qAbs(viewer.zoom() - factor) < 1e-9, qPrintable(QString::number(viewer.zoom())));
    QVERIFY(viewer.font().pointSizeF() > 0);
    viewer.resetZoom();
    QCOMPARE(viewer.zoom(), 1.0);
}

void TestHelpViewer::zoomGrowsTheText()
{
    HelpViewer viewer;
    viewer.setHelpEngine(m_engine);
    // The width is fixed and the window is on screen before the first measurement, so that a
    // change in the document's height can come only from the zoom and not from a new line wrap.
    viewer.resize(400, 300);
    viewer.setSource(HelpFixture::page("child1.html"));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    const qreal before = viewer.document()->size().height();
    QVERIFY(before > 0);
    viewer.zoomIn(0.5);
    QVERIFY(viewer.document()->size().height() > before);
    viewer.resetZoom();
    QCOMPARE(viewer.document()->size().height(), before);
}

void TestHelpViewer::copyAvailableFollowsTheSelection()
{
    HelpViewer viewer;
    viewer.setHelpEngine(m_engine);
    viewer.setSource(HelpFixture::page("child1.html"));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QSignalSpy copy(&viewer, &HelpViewer::copyAvailable);
    viewer.setFocus();
    QTest::keyClick(&viewer, Qt::Key_A, Qt::ControlModifier);
    // The list is checked for being empty first, as last() needs an entry. Only the last signal
    // counts, since several may arrive while the selection changes.
    QTRY_VERIFY(!copy.isEmpty());
    QCOMPARE(copy.last().first().toBool(), true);
    // A plain click in the text drops the selection, which must be signalled as nothing left to
    // copy.
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_COMPARE(copy.last().first().toBool(), false);
}

void TestHelpViewer::sourceChangedOnEveryPage()
{
    HelpViewer viewer;
    viewer.setHelpEngine(m_engine);
    QSignalSpy changed(&viewer, &HelpViewer::sourceChanged);
    viewer.setSource(HelpFixture::page("index.html"));
    viewer.setSource(HelpFixture::page("child2.html"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toUrl(), HelpFixture::page("child2.html"));
    QSignalSpy back(&viewer, &HelpViewer::backwardAvailable);
    // Two pages were loaded, so the history has one step back, to the first of them.
    viewer.backward();
    QCOMPARE(viewer.source(), HelpFixture::page("index.html"));
}

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
