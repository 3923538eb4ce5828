/*
 * Binds an image button to a reference string and checks which picture it shows, what a click does
 * to the string, and which pixels get painted. The fixture's picture files are written before each
 * test run and dropped after it. Most checks tell pictures apart by their size alone, so the sizes
 * written into the files and those expected in the data rows must stay in step. A click opens a
 * modal dialog, so the answers to it are queued before the click is sent.
 */
#include "dialoganswerer.h"
#include "imagelibraryfixture.h"
#include "imagepickerdialog.h"
#include "imagewidgetpicker.h"
#include "modaldriver.h"
#include "testsupport.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QtTest>

// The button that shows an image reference's picture and opens the images library.
class TestImageWidgetPicker : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fresh();
    void showsTheReference_data();
    void showsTheReference();
    void defaultPixmapStandsForNoPicture();
    void clickRunsTheDialog_data();
    void clickRunsTheDialog();
    void unboundClickAsksNothing();
    void painting_data();
    void painting();

private:
    // Qt Test calls init and cleanup around each data row, so a row never sees files changed by
    // another. The _data functions run outside that pair and must not use this pointer.
    std::unique_ptr<ImageLibraryFixture> m_files;
};

void TestImageWidgetPicker::init()
{
    m_files = std::make_unique<ImageLibraryFixture>();
    m_files->writeLibrary();
    // The size 64 x 48 is what later tests expect whenever "cover.png" is shown.
    QVERIFY(PictureFiles::write(m_files->uiImages + QStringLiteral("cover.png"), QSize(64, 48)));
    // This picture lies in the collection folder so that references leading out of the allowed
    // folders have a real file to reach. Without it those rows would pass for the same reason as
    // the row of the missing file.
    QVERIFY(PictureFiles::write(m_files->collection + QStringLiteral("outside.png"), QSize(33, 33)));
}

void TestImageWidgetPicker::cleanup()
{
    m_files.reset();
}

void TestImageWidgetPicker::fresh()
{
    ImageWidgetPicker picker;
    QVERIFY(picker.hasFrame());
    QCOMPARE(picker.cursor().shape(), Qt::PointingHandCursor);
    // QSize(-1, -1) is what a default constructed QSize holds, an invalid size: no limit is set
    // until setMaximumImageSize is called.
    QCOMPARE(picker.maximumImageSize(), QSize(-1, -1));
    const QImage standard(QStringLiteral(":/misc/collections/image_picker/custom_image.png"));
    QVERIFY(!standard.isNull());
    // A pixmap may hold its pixels in another format than the loaded picture, and images of
    // different formats can compare unequal, so the picture is converted first.
    QCOMPARE(picker.defaultPixmap().toImage(), standard.convertToFormat(picker.defaultPixmap().toImage().format()));
    QCOMPARE(picker.shownPixmap().size(), standard.size());
}

void TestImageWidgetPicker::showsTheReference_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QSize>("shown"); // -1 x -1: the default pixmap

    QTest::newRow("library picture") << ":tarvisk/generic/panel_items/A.png" << QSize(21, 21);
    QTest::newRow("picture of the collection") << "cover.png" << QSize(64, 48);
    // The expected size is read from the resource itself, so this row holds when the picture is
    // replaced by one of another size.
    QTest::newRow("compiled-in picture") << ":/misc/collections/image_picker/custom_image.png"
                                         << QImage(":/misc/collections/image_picker/custom_image.png").size();
    QTest::newRow("no picture") << QString() << QSize(-1, -1);
    QTest::newRow("missing file") << "gone.png" << QSize(-1, -1);
    // The reference of a mask or layout file may lead anywhere: it shows nothing from outside.
    QTest::newRow("out of the pictures folder") << "../outside.png" << QSize(-1, -1);
    QTest::newRow("out of the library") << ":tarvisk/../collection/outside.png" << QSize(-1, -1);
}

void TestImageWidgetPicker::showsTheReference()
{
    QFETCH(QString, reference);
    QFETCH(QSize, shown);
    ImageWidgetPicker picker;
    QPixmap standIn(13, 7);
    standIn.fill(Qt::green);
    picker.setDefaultPixmap(standIn);
    QString bound = reference;
    // The picker gets the address of the string, not just its text. The last check makes sure that
    // showing a reference, even one that leads nowhere, does not rewrite it.
    picker.setImageReference(&m_files->controller, 1, &bound);
    QCOMPARE(picker.kind(), 1);
    QCOMPARE(picker.shownPixmap().size(), shown.isValid() ? shown : standIn.size());
    QCOMPARE(bound, reference);
}

void TestImageWidgetPicker::defaultPixmapStandsForNoPicture()
{
    ImageWidgetPicker picker;
    QString reference;
    picker.setImageReference(&m_files->controller, 0, &reference);
    // Here the default pixmap is set after the binding, the other way round than in
    // showsTheReference, so the preview has to follow a later change of the default too.
    QPixmap standIn(13, 7);
    standIn.fill(Qt::green);
    picker.setDefaultPixmap(standIn);
    QCOMPARE(picker.shownPixmap().size(), QSize(13, 7));
    // A reference set from outside shows once the picker is told.
    reference = QStringLiteral("cover.png");
    picker.updatePreview();
    QCOMPARE(picker.shownPixmap().size(), QSize(64, 48));
    // Showing a real picture must not overwrite the default, which is needed again once the
    // reference is empty.
    QCOMPARE(picker.defaultPixmap().size(), QSize(13, 7));
}

void TestImageWidgetPicker::clickRunsTheDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// Clicks a bound picker and answers the dialog with OK or Cancel. Kind and maximum size are copied
// out of the dialog while it is open, because it is gone by the time the test compares them.
void TestImageWidgetPicker::clickRunsTheDialog()
{
    QFETCH(bool, accept);
    ImageWidgetPicker picker;
    picker.resize(100, 100);
    picker.setMaximumImageSize(QSize(100, 100));
    QString reference = QStringLiteral("cover.png");
    picker.setImageReference(&m_files->controller, 2, &reference);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));

    ModalDriver driver;
    // No row uses -1 as a kind, so the comparison with 2 fails if the queued function never ran.
    int kind = -1;
    QSize maximum;
    driver.queue([&](QWidget *dialog) {
        auto *picker = qobject_cast<ImagePickerDialog *>(dialog);
        // Inside the lambda a failed QVERIFY or QCOMPARE returns from the lambda only. The test
        // function carries on, so it makes its own checks after the click.
        QVERIFY(picker);
        kind = picker->kind();
        maximum = picker->maximumImageSize();
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
        QCOMPARE(list->count(), 1);
        // Item views receive mouse events on their viewport, and visualItemRect answers in
        // viewport coordinates, so both belong together.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTest::mouseClick(box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(&picker, Qt::LeftButton);
    QCOMPARE(driver.seen(), QStringList{"ImagePickerDialog"});
    QCOMPARE(kind, 2);
    QCOMPARE(maximum, QSize(100, 100));
    // OK replaces "cover.png" by the library reference, whose picture is 60 x 40. Cancel must
    // leave the string and the 64 x 48 preview as they were.
    QCOMPARE(reference,
             accept ? QStringLiteral(":tarvisk/generic/panel_picture/shelf.png") : QStringLiteral("cover.png"));
    QCOMPARE(picker.shownPixmap().size(), accept ? QSize(60, 40) : QSize(64, 48));
    // A dialog left behind as a child would pile up with each click.
    QVERIFY(picker.findChildren<ImagePickerDialog *>().isEmpty());
}

void TestImageWidgetPicker::unboundClickAsksNothing()
{
    // No setImageReference call is made, so there is no string to write a choice to. The click
    // must open neither a dialog nor a message box.
    ImageWidgetPicker picker;
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    DialogAnswerer answers;
    ModalDriver driver;
    QTest::mouseClick(&picker, Qt::LeftButton);
    QVERIFY(driver.seen().isEmpty());
    QVERIFY(picker.findChildren<QDialog *>().isEmpty());
    QVERIFY(answers.messages().isEmpty());
}

// A picture smaller than the area keeps its size and is centred: 20 x 10 gives x = 5 + (89 - 20) /
// 2 = 39 and y = 5 + (89 - 10) / 2 = 44, both halves rounded down.
void TestImageWidgetPicker::painting_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn"); // in a 100 x 100 picker

    // Inside a margin of 5 pixels, the rectangle (0, 0, 99, 99) less 5 on each side: 89 x 89 at 5.
    QTest::newRow("small picture centred") << false << QSize(20, 10) << QRect(39, 44, 20, 10);
    QTest::newRow("large picture fitted") << false << QSize(300, 300) << QRect(5, 5, 89, 89);
    // The proportions are kept: 400 x 200 scaled to a width of 89 is 44 high after rounding down,
    // and y = 5 + (89 - 44) / 2 = 27.
    QTest::newRow("wide picture fitted") << true << QSize(400, 200) << QRect(5, 27, 89, 44);
}

void TestImageWidgetPicker::painting()
{
    QFETCH(bool, frame);
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);
    // One solid colour makes the edge of the painted picture readable from single pixels.
    QVERIFY(PictureFiles::write(m_files->uiImages + QStringLiteral("red.png"), picture, Qt::red));
    QWidget window;
    window.setAutoFillBackground(true);
    // The white background is what the pixels outside the picture are compared with, so it must
    // differ from the red of the picture.
    window.setPalette(QPalette(QColor(Qt::white)));
    window.resize(100, 100);
    ImageWidgetPicker picker(&window);
    picker.setGeometry(0, 0, 100, 100);
    picker.setHasFrame(frame);
    QString reference = QStringLiteral("red.png");
    picker.setImageReference(&m_files->controller, 0, &reference);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    TestSupport::grabForReview(&window, QStringLiteral("imagewidgetpicker-") + QTest::currentDataTag());
    const auto isRed = [&shot](int x, int y) { return shot.pixelColor(x, y) == QColor(Qt::red); };
    // Two opposite corners must be red and the pixel just past each side must not be, which pins
    // position and size. QRect::right() is left + width - 1: for 39 and 20 it is 58, and 59 is the
    // first pixel outside.
    QVERIFY(isRed(drawn.left(), drawn.top()));
    QVERIFY(isRed(drawn.right(), drawn.bottom()));
    QVERIFY(!isRed(drawn.left() - 1, drawn.center().y()));
    QVERIFY(!isRed(drawn.right() + 1, drawn.center().y()));
    QVERIFY(!isRed(drawn.center().x(), drawn.top() - 1));
    QVERIFY(!isRed(drawn.center().x(), drawn.bottom() + 1));
    // No look of a tool button: the corners are the window's or the frame's.
    const QColor corner = shot.pixelColor(0, 0);
    QCOMPARE(corner == QColor(Qt::white), !frame);
    QCOMPARE(shot.pixelColor(99, 99) == QColor(Qt::white), !frame);
    // The column x = 2 lies in the 5 pixel margin, so neither the picture nor a frame may reach
    // it, whether the frame is on or off.
    QCOMPARE(shot.pixelColor(2, 50), QColor(Qt::white));
}

QTEST_MAIN(TestImageWidgetPicker)
#include "tst_imagewidgetpicker.moc"
