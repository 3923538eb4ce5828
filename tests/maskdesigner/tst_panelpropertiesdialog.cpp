/*
 * Checks that PanelPropertiesDialog shows the look of a GUI_actionGraphicsView and writes it back
 * on OK alone. The table of colourEditors() ties each colour widget to its field, and both the
 * loops that read and those that edit run over it. editEverything() changes the seven colours and
 * the picture, then presses OK or Cancel; it serves the dialog built directly and the one opened
 * from the panel's menu. Colour dialogs are answered by the DialogAnswerer, other modal dialogs by
 * a ModalDriver whose action is queued before the click that opens them.
 */
#include "../actionpanel/panelfixture.h"
#include "dialoganswerer.h"
#include "imagelibraryfixture.h"
#include "imagewidgetpicker.h"
#include "modaldriver.h"
#include "panelpropertiesdialog.h"
#include "pickercolorwidget.h"
#include "testsupport.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

namespace
{

// One colour widget: its object name, the field it edits as a pointer to member, read as
// look.*field, and whether it handles transparency.
struct ColourEditor {
    const char *objectName;
    QColor GUI_actionGraphicsView::*field;
    bool alpha;
};

// The position in this list is also the index given to newColour, so the order pairs editors with
// colours. The table is needed because widget and field names differ, as in text_color_1 and
// text_color1.
const QList<ColourEditor> &colourEditors()
{
    static const QList<ColourEditor> editors = {
        {"bg_color", &GUI_actionGraphicsView::bg_color, false},
        {"bg_color_gradient", &GUI_actionGraphicsView::bg_color_gradient, false},
        {"bg_selected_item_color", &GUI_actionGraphicsView::bg_selected_item_color, true},
        {"text_color_1", &GUI_actionGraphicsView::text_color1, true},
        {"text_color_2", &GUI_actionGraphicsView::text_color2, true},
        {"bg_color_number_box", &GUI_actionGraphicsView::bg_number_box_color, true},
        {"text_color_number_box", &GUI_actionGraphicsView::text_number_box_color, true},
    };
    return editors;
}

// A colour of its own for each editor.
QColor newColour(int index)
{
    // Index 0 gives (10, 200, 40) and index 6 gives (190, 80, 70). Red passes 255 at index 9,
    // where QColor would be invalid, so the formula serves nine editors at most.
    return QColor(10 + index * 30, 200 - index * 20, 40 + index * 5);
}

// Gives each colour editor its new colour through the colour dialog, and the picture the
// panel picture of the library; OK or Cancel then. The picker's dialog is answered by a driver
// of its own: a driver's timer does not fire again while one of its actions runs.
void editEverything(QWidget *dialog, DialogAnswerer *answers, bool ok)
{
    ModalDriver driver;
    for (int i = 0; i < colourEditors().size(); ++i) {
        auto *editor = dialog->findChild<PickerColorWidget *>(QLatin1String(colourEditors().at(i).objectName));
        // A failure here leaves this helper only; the caller goes on to its own checks.
        QVERIFY(editor);
        // Queued just before the click, which opens the colour dialog and returns after it is
        // answered.
        answers->queueColor(newColour(i));
        QTest::mouseClick(editor, Qt::LeftButton);
    }
    // Queued before the click on the picture button: that click blocks in the modal picker, and
    // this action runs meanwhile and closes it.
    driver.queue([](QWidget *picker) {
        auto *list = picker->findChild<QListWidget *>(QStringLiteral("listWidget"));
        QCOMPARE(list->count(), 1);
        // Item views take mouse events on their viewport, and visualItemRect is in its
        // coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        ModalDriver::clickOk(picker);
    });
    QTest::mouseClick(dialog->findChild<ImageWidgetPicker *>(QStringLiteral("bt_image")), Qt::LeftButton);
    QCOMPARE(driver.seen(), QStringList{"ImagePickerDialog"});
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
}

} // namespace

// The dialog of an action panel's look, alone and from the panel's own command.
class TestPanelPropertiesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheLook();
    void writesBackOnlyOnOk_data();
    void writesBackOnlyOnOk();
    void panelCommandOpensItAndRepaints_data();
    void panelCommandOpensItAndRepaints();

private:
    std::unique_ptr<ImageLibraryFixture> m_files;
    std::unique_ptr<DialogAnswerer> m_answers;
};

void TestPanelPropertiesDialog::initTestCase()
{
    // Runs once, ahead of panelCommandOpensItAndRepaints, which triggers the panel's command and
    // builds no dialog itself.
    PanelPropertiesDialog::installMaker();
}

void TestPanelPropertiesDialog::init()
{
    // A new library for every test and row, so pictures and settings of one run do not reach the
    // next.
    m_files = std::make_unique<ImageLibraryFixture>();
    m_files->writeLibrary();
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestPanelPropertiesDialog::cleanup()
{
    m_answers.reset();
    m_files.reset();
}

void TestPanelPropertiesDialog::showsTheLook()
{
    GUI_actionGraphicsView look;
    // Two colours are set and the others keep their defaults; the loop compares each picker with
    // the look itself, so the defaults are covered as well.
    look.bg_color_gradient = QColor(1, 2, 3);
    // The alpha of 100 has to survive in the picker, which keeps alpha for this field.
    look.text_color2 = QColor(9, 8, 7, 100);
    look.picture = QStringLiteral(":tarvisk/generic/panel_picture/shelf.png");
    PanelPropertiesDialog dialog(nullptr, &m_files->controller, &look);
    for (const ColourEditor &editor : colourEditors()) {
        auto *picker = dialog.findChild<PickerColorWidget *>(QLatin1String(editor.objectName));
        QVERIFY2(picker, editor.objectName);
        QCOMPARE(picker->color(), look.*editor.field);
        QCOMPARE(picker->keepAlpha(), editor.alpha);
        QCOMPARE(picker->dialogAlphaOption(), editor.alpha);
    }
    auto *image = dialog.findChild<ImageWidgetPicker *>(QStringLiteral("bt_image"));
    QVERIFY(image);
    QCOMPARE(image->kind(), 2);
    // The picture is shown at its own size, 60 by 40, although the widget is at least twice as
    // large both ways.
    QCOMPARE(image->shownPixmap().size(), QSize(60, 40));
    QVERIFY(image->minimumWidth() >= 120 && image->minimumHeight() >= 80);
    QCOMPARE(dialog.minimumSize(), QSize(622, 407));
    QCOMPARE(dialog.maximumSize(), QSize(622, 407));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabForReview(&dialog, QStringLiteral("panelpropertiesdialog"));
}

void TestPanelPropertiesDialog::writesBackOnlyOnOk_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestPanelPropertiesDialog::writesBackOnlyOnOk()
{
    QFETCH(bool, ok);
    GUI_actionGraphicsView look;
    // The id, item width, text position and filter have no editor in editEverything, so they have
    // to come through OK unchanged.
    look.generateGuiId();
    look.base_width_item = 150;
    look.b_layout_text_below = false;
    look.picture = QStringLiteral("cover.png");
    auto *filter = new GUI_actionFilter;
    filter->generateGuiId();
    look.appendItem(filter);
    // The whole record as text, so that Cancel is checked for every value written there and not
    // just for the colours.
    const QString before = look.toXml(QStringLiteral("dump"), false, true);

    PanelPropertiesDialog dialog(nullptr, &m_files->controller, &look);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    editEverything(&dialog, m_answers.get(), ok);
    QCOMPARE(dialog.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));

    if (!ok) {
        QCOMPARE(look.toXml(QStringLiteral("dump"), false, true), before);
        return;
    }
    for (int i = 0; i < colourEditors().size(); ++i) {
        const ColourEditor &editor = colourEditors().at(i);
        QCOMPARE(look.*editor.field, newColour(i));
    }
    QCOMPARE(look.picture, QStringLiteral(":tarvisk/generic/panel_picture/shelf.png"));
    QCOMPARE(look.base_width_item, 150);
    QCOMPARE(look.b_layout_text_below, false);
    QCOMPARE(look.items().size(), 1);
    // Compares pointers: the item has to be the same object, not an equal copy.
    QCOMPARE(look.items().first(), filter);
}

void TestPanelPropertiesDialog::panelCommandOpensItAndRepaints_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestPanelPropertiesDialog::panelCommandOpensItAndRepaints()
{
    QFETCH(bool, ok);
    PanelFixture proxy;
    QVERIFY(proxy.opened);
    proxy.designerMode = true;
    proxy.imagesFolder = m_files->uiImages;
    proxy.libraryFolder = m_files->library;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    panel->bg_color = QColor(200, 200, 200);
    // An invalid colour, so the panel starts without a gradient colour.
    panel->bg_color_gradient = QColor();
    ActionPanelView *view = proxy.showPanel(panel);
    QVERIFY(view->picture().isNull());
    // Taken before the command runs, for the comparison after it.
    const QImage before = view->viewport()->grab().toImage();

    QMenu menu;
    ActionPanelView::buildContextMenu(&menu, view, nullptr);
    // The command is expected as the last entry of the menu.
    QAction *properties = menu.actions().last();
    QCOMPARE(properties->text(), QStringLiteral("Edit panel properties"));
    QVERIFY(properties->isEnabled());
    // A QAction without a tool tip of its own reports its text, so both cases pass.
    QVERIFY(properties->toolTip() == properties->text() || properties->toolTip().isEmpty());

    ModalDriver driver;
    QString title;
    // Runs inside trigger() below, while the dialog is open; the locals captured by reference are
    // alive until then.
    driver.queue([&](QWidget *dialog) {
        title = dialog->windowTitle();
        editEverything(dialog, m_answers.get(), ok);
    });
    // Clears out the calls made while the panel was set up, so that the check below sees those of
    // the command.
    proxy.takeCalls();
    properties->trigger();
    // The image picker is missing here because the inner driver in editEverything handles it.
    QCOMPARE(driver.seen(), QStringList{"PanelPropertiesDialog"});
    QCOMPARE(m_answers->colorRequests().size(), colourEditors().size());
    QCOMPARE(title, QStringLiteral("Edit panel properties"));
    QVERIFY(proxy.takeCalls().contains(QStringLiteral("closeWebImportAndCard")));
    // No closed dialog stays behind as a child of the view, where repeated commands would pile
    // them up.
    QVERIFY(view->findChildren<PanelPropertiesDialog *>().isEmpty());

    QCOMPARE(panel->bg_color, ok ? newColour(0) : QColor(200, 200, 200));
    // A null picture has the size 0 by 0, which is what Cancel leaves.
    QCOMPARE(view->picture().size(), ok ? QSize(60, 40) : QSize(0, 0));
    // The panel shows what a panel made afresh from its record shows.
    ActionPanelView *fresh = proxy.showPanel(panel);
    const QImage expected = fresh->viewport()->grab().toImage();
    delete fresh;
    // Compared as a bool because the two rows expect opposite answers: changed after OK, unchanged
    // after Cancel.
    QCOMPARE(view->viewport()->grab().toImage() == before, !ok);
    QCOMPARE(view->viewport()->grab().toImage(), expected);
    // The row's tag is part of the name, so the two rows do not overwrite each other's picture.
    TestSupport::grabForReview(view, QStringLiteral("panel-after-properties-") + QTest::currentDataTag());
}

QTEST_MAIN(TestPanelPropertiesDialog)
#include "tst_panelpropertiesdialog.moc"
