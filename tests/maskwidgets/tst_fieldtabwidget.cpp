// The tab field on a card: tabs chosen and remembered, texts kept, the gallery's place and
// drops, and an item without tabs.
#include "advancedtexteditwidget.h"
#include "dialoganswerer.h"
#include "editorfixture.h"
#include "fielddialogsstub.h"
#include "fieldtabwidget.h"
#include "masklayouttabitemdata.h"
#include "mediagalleryinterface.h"
#include "readonlytextfield.h"

#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// A gallery that records what the tab field asks of it.
class FakeGallery : public QWidget, public MediaGalleryInterface
{
public:
    using QWidget::QWidget;
    // The fake is widget and interface in one, so the geometry given to the gallery's widget can
    // be read from the fake itself.
    QWidget *galleryWidget() override { return this; }
    void setMode(int m) override { mode = m; }
    QString currentFolder() const override { return folder; }
    void reload() override { ++reloads; }
    void setReadOnly(bool r) override { readOnly = r; }
    void addDroppedFiles(const QList<QUrl> &u, const QPoint &) override { dropped = u; }
    void attachedFieldsUpdated() override { ++updates; }
    // No medium is ever current in the fake.
    int currentMediaIndex() const override { return -1; }
    void deleteCurrentMedia() override {}
    void showImageViewer() override {}
    void openFile() override {}

    // Starts at 0, so the mode 1 that galleryTab() expects can only come from a call of setMode().
    int mode = 0;
    int reloads = 0;
    int updates = 0;
    // Starts as true, so a false seen in edit mode can only come from setReadOnly().
    bool readOnly = true;
    QString folder;
    QList<QUrl> dropped;
};

// Behaves like a real drag: the drop follows only if the target accepted the enter event. A
// refusing target therefore never sees a drop.
void dropOn(QWidget *target, QMimeData *data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return;
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

// The tests use the field "@tab_k3", where tabs 0 and 1 hold texts and tab 2 is the gallery. It is
// on the card's second page, so showPage(1) has to come before any click or visibility check.
class TestFieldTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void rememberedTab();
    void loadingIsNoEdit();
    void doubleClickAsksForEditMode();
    void galleryOutsideACardIsTold();
    void galleryTab();
    void itemWithoutTabs();

private:
    // Asks the layout item where the tab is drawn and clicks its centre, so the field's own mouse
    // handling picks the tab. The current tab is passed along as the rectangles are computed for
    // that state. The index must be that of an existing tab.
    void clickTab(FieldTabWidget *tabs, int index)
    {
        auto *item = qobject_cast<MaskLayoutTabItemData *>(tabs->itemData());
        const QRectF tab = item->tabRect(index, tabs->currentTab(), false, tabs->rendererContext());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tab.center().toPoint());
    }
};

void TestFieldTabWidget::rememberedTab()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    f.show(f.insert({{"ean", "1"}, {"reserved_text_tab_summary", "s"}, {"reserved_text_tab_review", "r"}}));
    f.card.showPage(1);
    auto *tabs = f.card.field<FieldTabWidget>("@tab_k3");
    clickTab(tabs, 1);
    QCOMPARE(tabs->viewer()->toPlainText(), QString("r"));
    TestSupport::grabForReview(tabs, QStringLiteral("tabs-shown"));
    // Another record opens on the tab last chosen; beyond the last tab, on the last one.
    f.show(f.insert({{"ean", "2"}, {"reserved_text_tab_review", "r2"}}));
    QCOMPARE(tabs->currentTab(), 1);
    QCOMPARE(tabs->viewer()->toPlainText(), QString("r2"));
    // A number from 0 up is remembered and returned as given, even past the end. A negative one
    // only asks, and the answer is held to the last tab: 7 is stored, then -1 gives 2, the last of
    // three tabs. A key never stored gives 0.
    QCOMPARE(tabs->rememberedTab(QStringLiteral("k3"), 7), 7);
    QCOMPARE(tabs->rememberedTab(QStringLiteral("k3"), -1), 2);
    QCOMPARE(tabs->rememberedTab(QStringLiteral("unknown"), -1), 0);
    // Clicking the current tab changes nothing.
    clickTab(tabs, 1);
    QCOMPARE(tabs->currentTab(), 1);
}

void TestFieldTabWidget::loadingIsNoEdit()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    // Edit mode is on before the record is shown, so that loading fills the editor, where a text
    // change could be mistaken for typing.
    f.card.setEditMode(true);
    f.card.showPage(1);
    auto *tabs = f.card.field<FieldTabWidget>("@tab_k3");
    QSignalSpy modified(tabs, &CommonFieldWidget::modified);
    f.show(f.insert({{"ean", "1"}, {"reserved_text_tab_summary", "s"}, {"reserved_text_tab_review", "r"}}));
    // Remembers tab 0 and shows the same record again, so the test starts on the first tab
    // whatever was remembered before.
    tabs->rememberedTab(QStringLiteral("k3"), 0);
    f.show(f.card.snapshot().id());
    // Changing tabs swaps the text in the editor, and that must not count as an edit either.
    clickTab(tabs, 1);
    clickTab(tabs, 0);
    QCOMPARE(modified.count(), 0);
    // The cursor stands at the start after the tab change, so the typed x lands before the stored
    // "s" and gives "xs".
    QTest::keyClicks(tabs->editor(), QStringLiteral("x"));
    QCOMPARE(modified.count(), 1);
    QVERIFY(tabs->textValues().value("summary").contains(QLatin1Char('x')) == false); // not yet committed
    // textValues() holds committed texts only; what is typed stays in the editor until this call.
    tabs->commitEdits();
    QCOMPARE(tabs->textValues().value("summary"), QString("xs"));
}

void TestFieldTabWidget::doubleClickAsksForEditMode()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    f.show(f.insert({{"ean", "1"}, {"reserved_text_tab_summary", "words here"}}));
    f.card.showPage(1);
    auto *tabs = f.card.field<FieldTabWidget>("@tab_k3");
    tabs->rememberedTab(QStringLiteral("k3"), 0);
    f.show(f.card.snapshot().id());
    // Sent to the viewport, the child widget that receives the mouse events of a scrolling text
    // view. The point lies near the top left, where the text begins.
    QTest::mouseDClick(tabs->viewer()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    QVERIFY(f.card.isEditMode());
    QVERIFY(tabs->editor()->isVisible());
    QVERIFY(!tabs->editor()->isReadOnly());
}

void TestFieldTabWidget::galleryOutsideACardIsTold()
{
    DialogAnswerer answers;
    EditorFixture f;
    QVERIFY(f.setUp());
    f.show(f.insert({{"ean", "1"}}));
    f.card.showPage(1);
    f.card.setEditMode(true);
    auto *tabs = f.card.field<FieldTabWidget>("@tab_k3");
    clickTab(tabs, 2);
    // With no field dialogs set there is no gallery to create, so a placeholder takes over the
    // content area and the text editor is hidden.
    QVERIFY(tabs->galleryPlaceholder()->isVisible());
    QVERIFY(!tabs->editor()->isVisible());
    QCOMPARE(tabs->galleryPlaceholder()->geometry(), tabs->contentRect());
    TestSupport::grabForReview(tabs, QStringLiteral("tabs-gallery-not-available"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"))});
    dropOn(tabs, &data);
    // The whole list is compared: choosing the gallery tab stays silent, and only the drop brings
    // up the message.
    QCOMPARE(answers.messageTexts(), QStringList{"The media gallery opens only on a record card."});
    clickTab(tabs, 0);
    QVERIFY(!tabs->galleryPlaceholder()->isVisible());
}

void TestFieldTabWidget::galleryTab()
{
    FakeGallery *gallery = nullptr;
    FieldDialogsStub dialogs;
    // Keeps a pointer to the gallery the field asks for. The gallery belongs to its Qt parent, so
    // the test must not delete it.
    dialogs.gallery = [&gallery](QWidget *parent) -> MediaGalleryInterface * {
        gallery = new FakeGallery(parent);
        return gallery;
    };
    EditorFixture f;
    QVERIFY(f.setUp());
    f.card.setFieldEditorDialogs(&dialogs);
    f.show(f.insert({{"ean", "1"}}));
    f.card.showPage(1);
    auto *tabs = f.card.field<FieldTabWidget>("@tab_k3");
    clickTab(tabs, 2);
    QVERIFY(gallery);
    QCOMPARE(gallery->mode, 1);
    // At least one reload is required; how many there are is left open.
    QVERIFY(gallery->reloads >= 1);
    QVERIFY(gallery->readOnly);
    QCOMPARE(gallery->geometry(), tabs->contentRect());
    // Outside edit mode a drop is refused at once.
    QMimeData local;
    local.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"))});
    dropOn(tabs, &local);
    QVERIFY(gallery->dropped.isEmpty());
    f.card.setEditMode(true);
    // The gallery already exists at this point, so the change of edit mode has to be passed on to
    // it.
    QVERIFY(!gallery->readOnly);
    dropOn(tabs, &local);
    // The same drop that was refused above now arrives with its list of URLs unchanged.
    QCOMPARE(gallery->dropped, local.urls());
    f.card.setFieldEditorDialogs(nullptr);
}

// A tab item without tabs: an empty bar, no editor, viewer or gallery, nothing indexed.
void TestFieldTabWidget::itemWithoutTabs()
{
    DialogAnswerer answers;
    EditorFixture f;
    QVERIFY(f.setUp());
    f.show(f.insert({{"ean", "1"}}));
    f.card.showPage(1);
    auto *empty = f.card.field<FieldTabWidget>("@tab_none");
    QVERIFY(empty);
    QVERIFY(!empty->editor()->isVisible());
    QVERIFY(!empty->viewer()->isVisible());
    QTest::mouseClick(empty, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseDClick(empty, Qt::LeftButton, Qt::NoModifier, QPoint(10, 50));
    // Neither the click in the bar nor the double click below it may ask for edit mode, since
    // there is no text to edit.
    QCOMPARE(f.card.editModeRequests(), 0);
    f.card.setEditMode(true);
    QVERIFY(!empty->editor()->isVisible());
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
    // Edit mode is on by now, so a refused drop here is due to the lack of tabs and not to the
    // card's state.
    dropOn(empty, &data);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 50), empty->mapToGlobal(QPoint(10, 50)));
    // The menu event, like the commit after it, has to cope with there being no current tab to
    // look up.
    QApplication::sendEvent(empty, &menu);
    empty->commitEdits();
    QVERIFY(empty->textValues().isEmpty());
    QVERIFY(answers.messages().isEmpty());
    TestSupport::grabForReview(&f.card, QStringLiteral("card-page-2-edit"));
}

QTEST_MAIN(TestFieldTabWidget)
#include "tst_fieldtabwidget.moc"
