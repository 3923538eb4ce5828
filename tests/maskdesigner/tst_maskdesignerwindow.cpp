// The designer window as a dialog: its menus, the button box and the save question, Return and
// Enter, the geometry kept in the profile, and what it looks like.
#include "applicationsettings.h"
#include "designerfixture.h"
#include "dialoganswerer.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "masklistfielditem.h"
#include "popupdriver.h"
#include "tarviskutils.h"
#include "testsupport.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "wysiwygcomponent.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace DesignerTest;

namespace
{

void writeBooks(DesignerFixture &fixture)
{
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    books->setSize(QSize(620, 420));
    add<MaskLayoutItemDecoData>(*books, QString(), 0, QRect(10, 10, 600, 130))->geometry().z = -4;
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 280, 50), QStringLiteral("Title"));
    add<MaskLayoutFieldNumberData>(*books, QStringLiteral("pages"), 0, QRect(20, 80, 130, 50), QStringLiteral("Pages"));
    add<MaskLayoutFieldDateData>(*books, QStringLiteral("bought"), 0, QRect(160, 80, 140, 50),
                                 QStringLiteral("Bought"));
    add<MaskLayoutFieldImageData>(*books, QStringLiteral("cover"), 0, QRect(320, 20, 120, 160));
    add<MaskLayoutFieldCheckData>(*books, QStringLiteral("read"), 0, QRect(460, 20, 150, 45), QStringLiteral("Read"));
    add<MaskLayoutFieldRankData>(*books, QStringLiteral("stars"), 0, QRect(460, 80, 120, 25), QStringLiteral("Stars"));
    add<MaskLayoutFieldCotationData>(*books, QStringLiteral("value"), 0, QRect(20, 200, 150, 50),
                                     QStringLiteral("Value"));
    add<MaskLayoutFieldEANData>(*books, QStringLiteral("isbn"), 0, QRect(180, 200, 150, 50), QStringLiteral("ISBN"));
    add<MaskLayoutLoanItemData>(*books, QString(), 0, QRect(460, 200, 150, 60));
    auto *tabs = add<MaskLayoutTabItemData>(*books, QString(), 0, QRect(20, 270, 590, 140));
    tabs->setTabId(QStringLiteral("t1"));
    tabs->addTab(QStringLiteral("Summary"), QString(), QStringLiteral("summary"));
    tabs->addTab(QStringLiteral("Pictures"), QStringLiteral("#gallery"), QString());
    tabs->addTab(QStringLiteral("Files"), QStringLiteral("#files"), QString());
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("author"), 1, QRect(20, 20, 280, 50),
                                   QStringLiteral("Author"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("notes"), -1, QRect(20, 20, 280, 50),
                                   QStringLiteral("Notes"));
    fixture.writeMask(*books);
}

QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

} // namespace

class TestMaskDesignerWindow : public QObject
{
    Q_OBJECT

private slots:
    void menus();
    void buttonBox_data();
    void buttonBox();
    void returnAndEnter_data();
    void returnAndEnter();
    void geometryInProfile();
    void looks();
};

void TestMaskDesignerWindow::menus()
{
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    QStringList fields{"Add a string field",   "Add a number field",      "Add a date field",     "Add an image field",
                       "Add a loan field",     "Add a tab field",         "Add a checkbox field", "Add a rank field",
                       "Add a cotation field", "Add a color zone element"};
    // The bar code field is offered only where the program runs from its build.
    if (isDevelopmentTree())
        fields << QStringLiteral("Add an EAN field");
    QCOMPARE(actionTexts(designer->fieldsMenu()), fields);
    QCOMPARE(designer->fieldsMenu()->menuAction()->text(), designer->form()->aAddNewField->text());
    QCOMPARE(actionTexts(designer->othersMenu()),
             (QStringList{"Duplicate the current Mask", "Rename the current Mask"}));
    QCOMPARE(designer->othersMenu()->menuAction()->toolTip(), QStringLiteral("Others actions..."));
    // The Drop action's disabled look is a picture of its own.
    const QIcon drop = designer->form()->aDropField->icon();
    QVERIFY(drop.pixmap(16, QIcon::Disabled).toImage() != drop.pixmap(16, QIcon::Normal).toImage());
}

void TestMaskDesignerWindow::buttonBox_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("closed");

    QTest::newRow("Save") << true << "Save" << 0 << false << true << false;
    QTest::newRow("OK without change") << false << "Ok" << 0 << false << true << true;
    QTest::newRow("OK with changes") << true << "Ok" << 0 << false << true << true;
    QTest::newRow("Close without change") << false << "Close" << 0 << false << false << true;
    QTest::newRow("Close, changes saved") << true << "Close" << int(QMessageBox::Yes) << true << true << true;
    QTest::newRow("Close, changes dropped") << true << "Close" << int(QMessageBox::No) << true << false << true;
    QTest::newRow("Escape, changes saved") << true << "Escape" << int(QMessageBox::Yes) << true << true << true;
}

void TestMaskDesignerWindow::buttonBox()
{
    QFETCH(bool, changed);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    QFETCH(bool, closed);

    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    QPushButton *save = designer->form()->buttonBox->button(QDialogButtonBox::Save);
    QVERIFY(!save->isEnabled());
    QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
    if (changed) {
        move(*designer, QStringLiteral("title"), QPoint(0, 10));
        QVERIFY(save->isEnabled());
    }
    // The file goes, so that a write shows.
    QVERIFY(QFile::remove(fixture.maskFolder() + QStringLiteral("books.xml")));

    DialogAnswerer answers;
    if (answer)
        answers.queueButton(QMessageBox::StandardButton(answer));
    if (how == QLatin1String("Escape"))
        QTest::keyClick(designer.get(), Qt::Key_Escape);
    else if (how == QLatin1String("Save"))
        QTest::mouseClick(save, Qt::LeftButton);
    else
        designer->form()
            ->buttonBox->button(how == QLatin1String("Ok") ? QDialogButtonBox::Ok : QDialogButtonBox::Close)
            ->click();

    QCOMPARE(answers.messageTexts(), asked ? QStringList{"Do want to save change in current mask ?"} : QStringList());
    QCOMPARE(QFileInfo::exists(fixture.maskFolder() + QStringLiteral("books.xml")), written);
    QCOMPARE(!designer->isVisible(), closed);
    QVERIFY(!designer->isModified());
    QVERIFY(!save->isEnabled());
    QCOMPARE(designer->everModified(), changed);
    if (written)
        QCOMPARE(fixture.masks.mask(QStringLiteral("books"))->item(QStringLiteral("title"))->geometry().pos,
                 changed ? QPoint(20, 30) : QPoint(20, 20));
}

void TestMaskDesignerWindow::returnAndEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("taken");

    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << "" << true;
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "" << true;
    QTest::newRow("Return in a page name") << int(Qt::Key_Return) << int(Qt::NoModifier) << "tab_label" << true;
    QTest::newRow("Return on the OK button") << int(Qt::Key_Return) << int(Qt::NoModifier) << "ok" << true;
    QTest::newRow("Control and Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << "" << false;
}

void TestMaskDesignerWindow::returnAndEnter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(bool, taken);

    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    QWidget *target = designer.get();
    if (focus == QLatin1String("tab_label"))
        target = designer->form()->tabWidget->currentWidget()->findChild<QLineEdit *>(QStringLiteral("tab_label"));
    else if (focus == QLatin1String("ok"))
        target = designer->form()->buttonBox->button(QDialogButtonBox::Ok);
    DialogAnswerer answers;
    if (target == designer.get()) {
        // What the dialog itself does with the key.
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        event.ignore();
        QCoreApplication::sendEvent(designer.get(), &event);
        QCOMPARE(event.isAccepted(), taken);
    } else {
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    // Nothing closes the dialog, nothing is asked or written.
    QVERIFY(designer->isVisible());
    QVERIFY(answers.messages().isEmpty());
    QCOMPARE(designer->result(), 0);
}

void TestMaskDesignerWindow::geometryInProfile()
{
    DesignerFixture fixture;
    writeBooks(fixture);
    QRect &kept = ApplicationSettings::instance()->profile()->geo_mask_editor;
    // Within the test's screen; the height is below what the form needs and grows to it.
    kept = QRect(10, 5, 780, 590);
    auto designer = fixture.open();
    QCOMPARE(designer->pos(), QPoint(10, 5));
    QCOMPARE(designer->width(), 780);
    designer->resize(790, 800);
    const QSize shown = designer->size();
    designer->hide();
    QCOMPARE(kept.size(), shown);
    QCOMPARE(kept.width(), 790);
}

void TestMaskDesignerWindow::looks()
{
    // Two pages, every kind of item, the tab item selected; the palette and the other actions.
    DesignerFixture fixture;
    writeBooks(fixture);
    ApplicationSettings::instance()->profile()->geo_mask_editor = QRect();
    auto designer = fixture.open();
    designer->resize(1140, 810);
    designer->setWindowTitle(QStringLiteral("Customize mask"));
    QVERIFY(QTest::qWaitForWindowExposed(designer.get()));
    WysiwygComponent *tabs = designer->findComponent(QStringLiteral("@tab_t1"));
    click(*designer, 0, tabs->mapToScene(QPointF(300, 100)));
    QVERIFY(tabs->isSelected());
    QCOMPARE(designer->form()->listFields->currentItem(),
             static_cast<QTreeWidgetItem *>(designer->fieldListEntry(QStringLiteral("@tab_t1"))));
    QVERIFY(designer->fieldListEntry(QStringLiteral("@tab_t1"))->isSelected());
    QCOMPARE(designer->form()->swInspector->currentIndex(), 1);
    // The field on no page, with its arrow, in sight.
    designer->form()->listFields->scrollToBottom();
    QCoreApplication::processEvents();
    TestSupport::grabForReview(designer.get(), QStringLiteral("maskdesigner-window"));
    QVERIFY(!designer->grab().isNull());

    for (QMenu *menu : {designer->fieldsMenu(), designer->othersMenu()}) {
        PopupDriver driver([menu](QWidget *popup) {
            TestSupport::grabForReview(popup, QStringLiteral("maskdesigner-") + menu->objectName());
            popup->close();
        });
        menu->exec(designer->mapToGlobal(QPoint(300, 40)));
        QVERIFY(driver.sawPopup());
    }
}

QTEST_MAIN(TestMaskDesignerWindow)
#include "tst_maskdesignerwindow.moc"
