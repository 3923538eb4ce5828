/*
 * Checks that a splitter element builds a DesignerSplitter widget and that sizes travel both ways
 * between the two. Sizes go from the element into the widget when it is built, from the widget
 * back into the element when a handle is dragged, and between the element and a CollectionRegistry
 * through localize(). The panels inside are plain labels, put in place by initTestCase() before
 * the first widget is built. Sizes settle when the window is shown, so the tests set the geometry,
 * show the window and wait for its exposure before they read them.
 */
#include "collectionregistry.h"
#include "designersplitter.h"
#include "gui_actiongraphicsview.h"
#include "gui_splitter.h"
#include "gui_splitterregistry.h"
#include "gui_viewpanel.h"
#include "guilocalizationcontext.h"
#include "mouseinput.h"
#include "testsupport.h"

#include <QLabel>
#include <QSplitterHandle>
#include <QtTest>

// The splitters of a collection's window, built from their elements.
class TestDesignerSplitter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void builtFromItsElement_data();
    void builtFromItsElement();
    void draggedSizesReachTheElement();
    void sizesOfTheRegistry_data();
    void sizesOfTheRegistry();
};

void TestDesignerSplitter::initTestCase()
{
    // The panels' own widgets are other builders'; plain labels stand for them here.
    GUI_panel::registerWidgetCreator(QStringLiteral("GUI_panel"),
                                     [](GUI_panel *panel, QWidget *parent, PanelControllerInterface *) {
                                         auto *label = new QLabel(parent);
                                         label->setToolTip(QString::fromLatin1(panel->metaObject()->className()));
                                         label->setAutoFillBackground(true);
                                         label->setStyleSheet(QStringLiteral("background: #a1b0c7;"));
                                         return static_cast<QWidget *>(label);
                                     });
}

void TestDesignerSplitter::builtFromItsElement_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<QSize>("panelLimit");
    QTest::addColumn<bool>("heldApplied");

    // The held sizes add up to the 600 pixels of the window. The limit caps the first panel in the
    // direction of the split, 200 wide or 35 high, and the held first sizes, 150 and 30, stay
    // below it.
    QTest::newRow("horizontal") << int(Qt::Horizontal) << QList<int>{150, 450} << QSize(200, 100000) << true;
    QTest::newRow("vertical") << int(Qt::Vertical) << QList<int>{30, 570} << QSize(100000, 35) << true;
    // These also add up to 600, but three sizes for two panels must be ignored as a whole, so the
    // first panel must not come out at 100.
    QTest::newRow("three sizes for two panels")
        << int(Qt::Horizontal) << QList<int>{100, 200, 300} << QSize(200, 100000) << false;
}

void TestDesignerSplitter::builtFromItsElement()
{
    QFETCH(int, orientation);
    QFETCH(QList<int>, held);
    QFETCH(QSize, panelLimit);
    QFETCH(bool, heldApplied);
    GUI_splitter element;
    element.setOrientation(Qt::Orientation(orientation));
    element.addPanel(new GUI_actionGraphicsView);
    // A nested splitter with a single view panel makes the build go two levels deep.
    auto *inner = new GUI_splitter;
    inner->addPanel(new GUI_viewPanel);
    element.addPanel(inner);
    element.setSizes(held);

    QWidget window;
    window.resize(600, 600);
    QWidget *built = element.createWidget(&window, nullptr);
    auto *splitter = qobject_cast<DesignerSplitter *>(built);
    QVERIFY(splitter);
    QCOMPARE(splitter->element(), &element);
    QVERIFY(splitter->thinHandles());
    QCOMPARE(splitter->orientation(), Qt::Orientation(orientation));
    QCOMPARE(splitter->count(), 2);
    QVERIFY(!splitter->isCollapsible(0) && !splitter->isCollapsible(1));
    QCOMPARE(splitter->widget(0)->maximumSize(), panelLimit);
    // Splitters inside splitters are of the same kind, built depth first.
    auto *child = qobject_cast<DesignerSplitter *>(splitter->widget(1));
    QVERIFY(child);
    QCOMPARE(child->count(), 1);
    splitter->setGeometry(0, 0, 600, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Only the first size is compared, because the handle takes its width from the same 600 pixels
    // and the second panel gets what is left.
    if (heldApplied)
        QCOMPARE(splitter->sizes().first(), held.first());
    else
        QVERIFY(splitter->sizes().first() != held.first());
    TestSupport::grabForReview(&window, QStringLiteral("designersplitter-") + QTest::currentDataTag());
}

void TestDesignerSplitter::draggedSizesReachTheElement()
{
    // On the heap, unlike in the other tests, because this test deletes the element while its
    // widget lives on.
    auto *element = new GUI_splitter;
    element->setOrientation(Qt::Horizontal);
    element->addPanel(new GUI_viewPanel);
    element->addPanel(new GUI_viewPanel);
    QWidget window;
    auto *splitter = qobject_cast<DesignerSplitter *>(element->createWidget(&window, nullptr));
    QVERIFY(splitter);
    splitter->setGeometry(0, 0, 400, 200);
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Showing the window must not write sizes; the element stays empty until the user drags.
    QVERIFY(element->sizes().isEmpty());

    // handle(1) is the one between the two panels; Qt keeps handle(0) hidden.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    // From the middle of 400 pixels, 80 to the left puts the split near 120, which is why the
    // first size must then be below 200.
    const QPoint to = grip + QPoint(-80, 0);
    MouseInput::press(handle, grip, Qt::LeftButton, Qt::LeftButton);
    MouseInput::move(handle, to, handle->mapToGlobal(to), Qt::LeftButton);
    MouseInput::release(handle, to, Qt::LeftButton);
    QCOMPARE(element->sizes(), splitter->sizes());
    QVERIFY(element->sizes().first() < 200);

    // The layout built again from the element shows the dragged split.
    const QList<int> dragged = element->sizes();
    QWidget rebuilt;
    auto *again = qobject_cast<DesignerSplitter *>(element->createWidget(&rebuilt, nullptr));
    QVERIFY(again);
    again->setGeometry(0, 0, 400, 200);
    rebuilt.resize(400, 200);
    rebuilt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rebuilt));
    QCOMPARE(again->sizes(), dragged);

    // The element may go first: moving then writes nowhere.
    delete element;
    QVERIFY(!splitter->element());
    // setSizes() emits no splitterMoved(), so the signal is sent by hand to reach the code that
    // passes sizes on to the element.
    splitter->setSizes({300, 100});
    emit splitter->splitterMoved(300, 1);
}

void TestDesignerSplitter::sizesOfTheRegistry_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<bool>("applied");
    // 150 and 449 leave one of the 600 pixels for the handle.
    QTest::newRow("the user's split") << QList<int>{150, 449} << true;
    QTest::newRow("huge and negative") << QList<int>{999999999, -5} << false;
    QTest::newRow("huge") << QList<int>{999999999, 300} << false;
    // The sum is 600, so the sign alone must rule these sizes out.
    QTest::newRow("negative") << QList<int>{-150, 750} << false;
    QTest::newRow("every pane at 0") << QList<int>{0, 0} << false;
    QTest::newRow("one size for two panes") << QList<int>{150} << false;
}

void TestDesignerSplitter::sizesOfTheRegistry()
{
    QFETCH(QList<int>, stored);
    QFETCH(bool, applied);
    GUI_splitter element;
    element.setGuiId(QStringLiteral("central"));
    element.setOrientation(Qt::Horizontal);
    element.addPanel(new GUI_viewPanel);
    element.addPanel(new GUI_viewPanel);

    // As the opening does before it builds the window: the user's sizes come from the registry.
    CollectionRegistry registry;
    auto *entry = new GUI_splitterRegistry;
    entry->splitter_sizes = stored;
    registry.objects().insert(QStringLiteral("central"), entry);
    // Restoring puts the stored sizes into the element unchanged, even unusable ones; they are
    // sorted out later, when the widget takes its sizes.
    GuiLocalizationContext restore(GuiLocalizationContext::RestoreState);
    restore.registry = &registry;
    element.localize(&restore);
    QCOMPARE(element.sizes(), stored);

    QWidget window;
    auto *splitter = qobject_cast<DesignerSplitter *>(element.createWidget(&window, nullptr));
    QVERIFY(splitter);
    splitter->setGeometry(0, 0, 600, 200);
    window.resize(600, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<int> shown = splitter->sizes();
    if (applied) {
        QVERIFY2(qAbs(shown.first() - stored.first()) <= 2, qPrintable(QString::number(shown.first())));
    } else {
        // The default split.
        QVERIFY2(qAbs(shown.at(0) - shown.at(1)) <= 2, qPrintable(QString::number(shown.at(1))));
    }

    // At close the sizes on screen are stored, not the ones read.
    CollectionRegistry saved;
    // A second, empty registry shows that storing creates the entry itself. For the stored pair 0
    // and 0 the written pair is the default split.
    GuiLocalizationContext store(GuiLocalizationContext::StoreState);
    store.registry = &saved;
    element.localize(&store);
    auto *written = qobject_cast<GUI_splitterRegistry *>(saved.objects().value(QStringLiteral("central")));
    QVERIFY(written);
    QCOMPARE(written->splitter_sizes, shown);
    TestSupport::grabForReview(&window, QStringLiteral("designersplitter-registry-") + QTest::currentDataTag());
}

QTEST_MAIN(TestDesignerSplitter)
#include "tst_designersplitter.moc"
