/*
 * Changes a panel item's picture through its settings dialog and follows the new reference into
 * the dialog's result. Each row creates an item of another class by name, opens the dialog on it,
 * clicks the picture button and answers the images library that opens. Until OK is pressed the
 * choice shows only on the button. Afterwards it is found in the XML text, which a second item
 * reads back.
 */
#include "genericitemdialog.h"
#include "gui_actioncustomview.h"
#include "gui_actionfilter.h"
#include "gui_taglist.h"
#include "imagelibraryfixture.h"
#include "imagewidgetpicker.h"
#include "itemdialogpainting.h"
#include "modaldriver.h"
#include "testsupport.h"
#include "xmlobjectmappingregistry.h"

#include <QListWidget>
#include <QPointer>
#include <QtTest>

#include <memory>

// The picture of a panel item, chosen in its settings dialog through the images library.
class TestItemDialogPicture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pictureButtonWritesTheReference_data();
    void pictureButtonWritesTheReference();
};

// Runs once before the data rows, so the language and the picker's maker are set before the first
// dialog is created.
void TestItemDialogPicture::initTestCase()
{
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    ImageWidgetPicker::installMaker();
}

void TestItemDialogPicture::pictureButtonWritesTheReference_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("simple list") << "GUI_tagList";
    QTest::newRow("saved filter") << "GUI_actionFilter";
    QTest::newRow("custom view") << "GUI_actionCustomView";
}

void TestItemDialogPicture::pictureButtonWritesTheReference()
{
    QFETCH(QString, className);
    ImageLibraryFixture files;
    files.writeLibrary();
    // If the name is unknown or the object is no GUI_actionItem the pointer is null, and the check
    // below ends the row.
    std::unique_ptr<GUI_actionItem> item(qobject_cast<GUI_actionItem *>(XmlObjectMappingRegistry::create(className)));
    QVERIFY(item);
    item->generateGuiId();
    const QString before = QStringLiteral(":tarvisk/generic/panel_items/b.png");
    // The item starts with b.png, 20 x 20, and the test later picks A.png, 21 x 21, so the
    // preview's size shows which one is in use.
    item->pixmap = before;
    QString dump;
    // QPointer turns null when the dialog is destroyed, which the last check of the test relies
    // on.
    QPointer<GenericItemDialog> dialog = GenericItemDialog::createDialog(nullptr, &files.controller, item.get(), &dump);
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    auto *picker = qobject_cast<ImageWidgetPicker *>(dialog->findChild<QWidget *>(QStringLiteral("bt_image")));
    QVERIFY(picker);
    QVERIFY(picker->isEnabled());
    QVERIFY(!picker->hasFrame());
    QCOMPARE(picker->kind(), 0);
    QCOMPARE(picker->defaultPixmap().size(), ItemDialogPainting::defaultItemPicture().size());
    QCOMPARE(picker->shownPixmap().size(), QSize(20, 20));
    TestSupport::grabForReview(dialog, QStringLiteral("itemdialog-picture-") + className);

    ModalDriver driver;
    // Queued before the click, since the library runs modally. It must open with the item's
    // present picture as the current entry; then the first entry, A.png, is chosen instead.
    driver.queue([](QWidget *library) {
        auto *list = library->findChild<QListWidget *>(QStringLiteral("listWidget"));
        QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(),
                 QStringLiteral(":tarvisk/generic/panel_items/b.png"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        ModalDriver::clickOk(library);
    });
    QTest::mouseClick(picker, Qt::LeftButton);
    QCOMPARE(driver.seen(), QStringList{"ImagePickerDialog"});
    QCOMPARE(picker->shownPixmap().size(), QSize(21, 21));
    // The element itself changes only through the dialog's result.
    QCOMPARE(item->pixmap, before);

    ModalDriver::clickOk(dialog);
    QVERIFY(!dump.isEmpty());
    // A fresh item of the same class reads the dump, so the reference found in it can only come
    // from the XML and not from the edited object.
    std::unique_ptr<GUI_actionItem> result(qobject_cast<GUI_actionItem *>(XmlObjectMappingRegistry::create(className)));
    QVERIFY(result->fromXml(dump, QStringLiteral("dump"), nullptr));
    QCOMPARE(result->pixmap, QStringLiteral(":tarvisk/generic/panel_items/A.png"));
    // An object given to deleteLater is destroyed only when its deferred delete event is handled.
    // Sending these events here lets the test see that the closed dialog really goes away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

QTEST_MAIN(TestItemDialogPicture)
#include "tst_itemdialogpicture.moc"
