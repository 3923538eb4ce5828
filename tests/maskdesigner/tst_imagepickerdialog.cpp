/*
 * Opens the image picker on a small picture library written to disk and checks which reference the
 * caller is left with. The dialog is given the address of a string: it reads the starting
 * reference there and writes the choice back when it is accepted. Each test gets a new library and
 * a new set of queued dialog answers, opens the dialog on a kind and a reference, works it with
 * mouse and keyboard, then looks at the string, the dialog's result, the preview and the files.
 * Answers for the file dialog have to be queued before the button that asks for them is clicked.
 */
#include "dialoganswerer.h"
#include "imagelibraryfixture.h"
#include "imagepickerdialog.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{

// The widgets are found by their object names in the form, so renaming one there makes these
// helpers return null.
QComboBox *combo(QWidget *dialog)
{
    return dialog->findChild<QComboBox *>(QStringLiteral("cb_images_category"));
}

QListWidget *list(QWidget *dialog)
{
    return dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
}

// The data holds the category's folder name, while the item text is the translated label; tests
// that follow a category use the data.
QStringList comboData(QComboBox *box)
{
    QStringList data;
    for (int i = 0; i < box->count(); ++i)
        data << box->itemData(i).toString();
    return data;
}

// The items carry no text, so the reference kept in the user role is the one way to tell which
// picture an item stands for.
QStringList listReferences(QListWidget *widget)
{
    QStringList references;
    for (int i = 0; i < widget->count(); ++i)
        references << widget->item(i)->data(Qt::UserRole).toString();
    return references;
}

// Null when the widget lists no picture with this reference; the comparison is exact, case
// included.
QListWidgetItem *itemOf(QListWidget *widget, const QString &reference)
{
    for (int i = 0; i < widget->count(); ++i)
        if (widget->item(i)->data(Qt::UserRole).toString() == reference)
            return widget->item(i);
    return nullptr;
}

// The size of the pixmap on show, not of the label. The test pictures have different sizes, which
// lets a size tell which one is displayed.
QSize previewSize(QWidget *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("label_preview"))->pixmap(Qt::ReturnByValue).size();
}

void clickButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

} // namespace

// The images library by category and kind, the choice of one of its pictures and of a file from
// disk, and what the dialog shows of the reference it edits.
class TestImagePickerDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void categoriesAndTheirLabels();
    void picturesOfEachKind_data();
    void picturesOfEachKind();
    void openingFindsTheReference_data();
    void openingFindsTheReference();
    void choosingALibraryPicture_data();
    void choosingALibraryPicture();
    void cancelKeepsTheReference();
    void focusAloneChoosesNothing();
    void changingCategory();
    void previewOfTheReference_data();
    void previewOfTheReference();
    void noImagePixmap();
    void fileFromDisk();
    void fileFromDiskFails_data();
    void fileFromDiskFails();
    void withoutALibrary();

private:
    ImagePickerDialog *open(int kind, const QString &reference = QString());

    // Qt does not own an installed translator, so it is kept for the whole run.
    CategoryTranslator m_translator;
    std::unique_ptr<ImageLibraryFixture> m_files;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<ImagePickerDialog> m_dialog;
    // The dialog works on this string through its address, so it has to outlive open(); a local
    // variable there would be gone before the user's choice is written.
    QString m_reference;
};

void TestImagePickerDialog::initTestCase()
{
    QCoreApplication::installTranslator(&m_translator);
}

// Runs before every test and every data row, so files that one case adds or removes are never seen
// by the next.
void TestImagePickerDialog::init()
{
    m_files = std::make_unique<ImageLibraryFixture>();
    m_files->writeLibrary();
    m_answers = std::make_unique<DialogAnswerer>();
}

// The dialog goes first because it holds a pointer to the controller inside the fixture.
void TestImagePickerDialog::cleanup()
{
    m_dialog.reset();
    m_answers.reset();
    m_files.reset();
}

// Returns null if the window does not appear in time. The checking macros return without a value
// and cannot be used here, so each caller verifies the pointer itself.
ImagePickerDialog *TestImagePickerDialog::open(int kind, const QString &reference)
{
    m_reference = reference;
    m_dialog = std::make_unique<ImagePickerDialog>(nullptr, &m_files->controller, &m_reference, kind);
    m_dialog->show();
    if (!QTest::qWaitForWindowExposed(m_dialog.get()))
        return nullptr;
    return m_dialog.get();
}

void TestImagePickerDialog::categoriesAndTheirLabels()
{
    ImagePickerDialog *dialog = open(0);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose an image"));
    QComboBox *box = combo(dialog);
    // Sorted without regard to case; a file beside them is no category.
    QCOMPARE(comboData(box), (QStringList{"book", "generic", "wine", "Zebra_stuff"}));
    QStringList labels;
    for (int i = 0; i < box->count(); ++i)
        labels << box->itemText(i);
    QCOMPARE(labels, (QStringList{"Books", "Generic images library", "Wines", "Zebra_stuff"}));
    // With no reference to follow, the dialog starts on "generic", although "book" is first in the
    // list.
    QCOMPARE(box->currentData().toString(), QStringLiteral("generic"));
    TestSupport::grabForReview(dialog, QStringLiteral("imagepickerdialog-generic"));
}

void TestImagePickerDialog::picturesOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("references");

    QTest::newRow("panel items, sorted without regard to case")
        << 0
        << QStringList{":tarvisk/generic/panel_items/A.png", ":tarvisk/generic/panel_items/b.png",
                       ":tarvisk/generic/panel_items/c.png"};
    QTest::newRow("mask backgrounds") << 1 << QStringList{":tarvisk/generic/bg_mask/back.png"};
    QTest::newRow("panel pictures") << 2 << QStringList{":tarvisk/generic/panel_picture/shelf.png"};
    // A kind other than 0, 1 and 2 has no subfolder of its own, so the pictures lying directly in
    // the category folder are listed.
    QTest::newRow("another kind: the category's own files") << 7 << QStringList{":tarvisk/generic/loose.png"};
}

void TestImagePickerDialog::picturesOfEachKind()
{
    QFETCH(int, kind);
    ImagePickerDialog *dialog = open(kind);
    QVERIFY(dialog);
    // The dialog's own answer and the list on screen are held against the same column, so the two
    // cannot drift apart. QTEST reads the expected value from the data row without a QFETCH.
    QTEST(dialog->libraryImages(QStringLiteral("generic"), kind), "references");
    QListWidget *widget = list(dialog);
    QTEST(listReferences(widget), "references");
    QCOMPARE(widget->iconSize(), QSize(80, 80));
    for (int i = 0; i < widget->count(); ++i) {
        QVERIFY(widget->item(i)->text().isEmpty());
        QVERIFY(!widget->item(i)->icon().isNull());
    }
}

// An empty "current" means that no item may be current after opening.
void TestImagePickerDialog::openingFindsTheReference_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("current");

    QTest::newRow("generic background") << 1 << ":tarvisk/generic/bg_mask/back.png"
                                        << "generic"
                                        << ":tarvisk/generic/bg_mask/back.png";
    QTest::newRow("a template's category") << 0 << ":tarvisk/book/panel_items/x.png"
                                           << "book"
                                           << ":tarvisk/book/panel_items/x.png";
    // The folder name is matched with its case: "Book" is not "book", so the dialog falls back to
    // "generic" and marks no picture.
    QTest::newRow("category told by case") << 0 << ":tarvisk/Book/panel_items/x.png"
                                           << "generic" << QString();
    QTest::newRow("picture of the collection") << 0 << "cover.png"
                                               << "generic" << QString();
    QTest::newRow("no picture") << 0 << QString() << "generic" << QString();
}

void TestImagePickerDialog::openingFindsTheReference()
{
    QFETCH(int, kind);
    QFETCH(QString, reference);
    QFETCH(QString, current);
    ImagePickerDialog *dialog = open(kind, reference);
    QVERIFY(dialog);
    QTEST(combo(dialog)->currentData().toString(), "category");
    QListWidgetItem *item = list(dialog)->currentItem();
    // A missing current item is turned into an empty string, so that rows without a match can be
    // compared like the others.
    QCOMPARE(item ? item->data(Qt::UserRole).toString() : QString(), current);
}

void TestImagePickerDialog::choosingALibraryPicture_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("click and OK") << false;
    QTest::newRow("double click") << true;
}

// Both ways must end alike: dialog accepted, reference changed, preview on the new picture. The
// click needs OK to confirm it; the double click confirms by itself.
void TestImagePickerDialog::choosingALibraryPicture()
{
    QFETCH(bool, doubleClick);
    // Starting on c.png makes the choice of A.png a real change. The preview tells them apart by
    // size: 22 by 22 for c.png, 21 by 21 for A.png.
    ImagePickerDialog *dialog = open(0, QStringLiteral(":tarvisk/generic/panel_items/c.png"));
    QVERIFY(dialog);
    QListWidget *widget = list(dialog);
    const QString chosen = QStringLiteral(":tarvisk/generic/panel_items/A.png");
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the list widget.
    const QPoint at = widget->visualItemRect(itemOf(widget, chosen)).center();
    if (doubleClick) {
        // A double click is a press and release, then the second press.
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else {
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // The preview stays on the reference until the choice is confirmed.
        QCOMPARE(m_reference, QStringLiteral(":tarvisk/generic/panel_items/c.png"));
        QCOMPARE(previewSize(dialog), QSize(22, 22));
        clickButton(dialog, QDialogButtonBox::Ok);
    }
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_reference, chosen);
    QCOMPARE(previewSize(dialog), QSize(21, 21));
}

void TestImagePickerDialog::cancelKeepsTheReference()
{
    const QString kept = QStringLiteral(":tarvisk/generic/panel_items/c.png");
    ImagePickerDialog *dialog = open(0, kept);
    QVERIFY(dialog);
    QListWidget *widget = list(dialog);
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier,
                      widget->visualItemRect(widget->item(0)).center());
    // Shows that the click did reach another picture; otherwise the unchanged reference after
    // Cancel would prove nothing.
    QCOMPARE(widget->currentItem(), widget->item(0));
    clickButton(dialog, QDialogButtonBox::Cancel);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_reference, kept);
}

void TestImagePickerDialog::focusAloneChoosesNothing()
{
    // The list gives a current item to the keyboard focus that reaches it; only a picture the
    // user picks is chosen.
    const QString kept = QStringLiteral("cover.png");
    ImagePickerDialog *dialog = open(0, kept);
    QVERIFY(dialog);
    QListWidget *widget = list(dialog);
    // "cover.png" is not a library picture, so the list starts without a current item and any that
    // appears later comes from the focus.
    QVERIFY(!widget->currentItem());
    widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(widget->hasFocus());
    clickButton(dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // OK accepts the dialog, but the reference must stay "cover.png" and not become the list's
    // first picture.
    QCOMPARE(m_reference, kept);
}

void TestImagePickerDialog::changingCategory()
{
    ImagePickerDialog *dialog = open(0, QStringLiteral(":tarvisk/generic/panel_items/c.png"));
    QVERIFY(dialog);
    QComboBox *box = combo(dialog);
    box->setFocus();
    // From "generic" to "wine", as the keyboard moves through the combo.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentData().toString(), QStringLiteral("wine"));
    QCOMPARE(listReferences(list(dialog)), QStringList{":tarvisk/wine/panel_items/glass.png"});
    // The edited picture is not in this category, so nothing may be marked. Going back up finds it
    // again, because browsing has not changed the reference.
    QVERIFY(!list(dialog)->currentItem());
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(list(dialog)->currentItem()->data(Qt::UserRole).toString(),
             QStringLiteral(":tarvisk/generic/panel_items/c.png"));
}

// Two sizes are marks that the test replaces, since the real value depends on the label's room: 0
// by 0 for the large picture scaled down, -2 by -2 for the compiled-in picture measured at run
// time. 50 by 50 is the drawing shown when there is no picture.
void TestImagePickerDialog::previewOfTheReference_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QSize>("shown");

    QTest::newRow("library picture") << ":tarvisk/generic/bg_mask/back.png" << QSize(40, 30);
    QTest::newRow("picture of the collection") << "cover.png" << QSize(64, 48);
    // Larger than the preview: reduced to it, proportions kept.
    QTest::newRow("large picture") << "large.png" << QSize(0, 0);
    QTest::newRow("compiled-in picture") << ":/misc/collections/image_picker/custom_image.png" << QSize(-2, -2);
    QTest::newRow("no picture") << QString() << QSize(50, 50);
    QTest::newRow("missing file") << "gone.png" << QSize(50, 50);
    // This file does exist and measures 33 by 33, so a preview of 50 by 50 shows that the path was
    // refused and not merely missing.
    QTest::newRow("outside the pictures folder") << "../outside.png" << QSize(50, 50);
    QTest::newRow("outside the library") << ":tarvisk/../collection/outside.png" << QSize(50, 50);
}

void TestImagePickerDialog::previewOfTheReference()
{
    QFETCH(QString, reference);
    QFETCH(QSize, shown);
    QVERIFY(PictureFiles::write(m_files->uiImages + QStringLiteral("cover.png"), QSize(64, 48)));
    QVERIFY(PictureFiles::write(m_files->uiImages + QStringLiteral("large.png"), QSize(800, 400)));
    QVERIFY(PictureFiles::write(m_files->collection + QStringLiteral("outside.png"), QSize(33, 33)));
    ImagePickerDialog *dialog = open(1, reference);
    QVERIFY(dialog);
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("label_preview"));
    // Measured once the dialog is on screen, when the layout has given the label its size.
    const QSize room = label->contentsRect().size();
    // In a room of 200 by 200, for example, 800 by 400 becomes 200 by 100.
    if (shown == QSize(0, 0))
        shown = QSize(800, 400).scaled(room, Qt::KeepAspectRatio);
    // boundedTo leaves the size unchanged when both sides fit the room, and then the picture is
    // expected as it is; otherwise it is scaled down with its proportions.
    if (shown == QSize(-2, -2))
        shown = QImage(reference).size().boundedTo(room) == QImage(reference).size()
                    ? QImage(reference).size()
                    : QImage(reference).size().scaled(room, Qt::KeepAspectRatio);
    QCOMPARE(previewSize(dialog), shown);
    QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
}

// Samples the drawing at chosen points: white inside, black on the left and right edges (x of 0
// and 49), and red on the rising diagonal, where x and y add up to 49, as in 25 + 24 and 10 + 39.
void TestImagePickerDialog::noImagePixmap()
{
    const QImage image = ImagePickerDialog::noImagePixmap().toImage();
    QCOMPARE(image.size(), QSize(50, 50));
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 10), QColor(Qt::black));
    QCOMPARE(image.pixelColor(49, 30), QColor(Qt::black));
    QCOMPARE(image.pixelColor(25, 24), QColor(Qt::red));
    QCOMPARE(image.pixelColor(10, 39), QColor(Qt::red));
}

void TestImagePickerDialog::fileFromDisk()
{
    const QString source = m_files->path(QStringLiteral("disk/cover.png"));
    QVERIFY(PictureFiles::write(source, QSize(1000, 500)));
    // One of that name is there already.
    QVERIFY(PictureFiles::write(m_files->uiImages + QStringLiteral("cover.png"), QSize(7, 7)));
    ImagePickerDialog *dialog = open(0, QStringLiteral(":tarvisk/generic/panel_items/c.png"));
    QVERIFY(dialog);
    // Has to be set before the file is chosen, since the copy is reduced on import: 1000 by 500
    // fitted into 100 by 100 gives 100 by 50.
    dialog->setMaximumImageSize(QSize(100, 100));
    m_answers->queueFile(source);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("bt_choose_image")), Qt::LeftButton);

    QCOMPARE(m_answers->fileRequests().size(), 1);
    const DialogSeam::FileRequest request = m_answers->fileRequests().first();
    QCOMPARE(request.caption, QStringLiteral("Open File"));
    QCOMPARE(request.directory, m_files->uiImages);
    QVERIFY(request.filter.contains(QStringLiteral("*.png")));
    // Choosing a file accepts the dialog at once, with no click on OK.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // "cover.png" is taken, so the copy gets a number before its extension. The check two lines
    // down shows that the older 7 by 7 file was not overwritten.
    QCOMPARE(m_reference, QStringLiteral("cover0.png"));
    QCOMPARE(m_files->imageSize(m_files->uiImages + m_reference), QSize(100, 50));
    QCOMPARE(m_files->imageSize(m_files->uiImages + QStringLiteral("cover.png")), QSize(7, 7));
    const QSize room = dialog->findChild<QLabel *>(QStringLiteral("label_preview"))->contentsRect().size();
    // Bounding the room by the picture's own size keeps it from being enlarged. A room of 80 by 80
    // is bounded to 80 by 50, and the picture then shows as 80 by 40.
    QCOMPARE(previewSize(dialog), QSize(100, 50).scaled(room.boundedTo(QSize(100, 50)), Qt::KeepAspectRatio));
    QVERIFY(m_answers->messages().isEmpty());
}

void TestImagePickerDialog::fileFromDiskFails_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("pictures folder is a file") << "folder";
    QTest::newRow("collection folder gone") << "gone";
    QTest::newRow("picture declaring too many pixels") << "huge";
    QTest::newRow("no picture at all") << "text";
    QTest::newRow("file dialog cancelled") << "cancel";
}

// Whatever goes wrong, the dialog must stay open with the reference and the marked picture as they
// were. The cases differ in what is prepared before opening and in whether a warning is due.
void TestImagePickerDialog::fileFromDiskFails()
{
    QFETCH(QString, failure);
    QString source = m_files->path(QStringLiteral("disk/cover.png"));
    // "huge" is a PNG header that declares 30000 by 10 with no picture data behind it, and "text"
    // is not a picture. The other cases get a good picture, so that their failure comes from
    // elsewhere.
    if (failure == QLatin1String("huge"))
        QVERIFY(PictureFiles::writeBytes(source, PictureFiles::pngHeaderOnly(QSize(30000, 10))));
    else if (failure == QLatin1String("text"))
        QVERIFY(PictureFiles::writeBytes(source, "words"));
    else
        QVERIFY(PictureFiles::write(source, QSize(10, 10)));
    // A plain file takes the name of the pictures folder, so the folder cannot be created.
    if (failure == QLatin1String("folder"))
        QVERIFY(PictureFiles::writeBytes(m_files->collection + QStringLiteral("ui_images"), "in the way"));
    if (failure == QLatin1String("gone"))
        QVERIFY(QDir(m_files->collection).removeRecursively());
    const QString kept = QStringLiteral(":tarvisk/generic/panel_items/c.png");
    ImagePickerDialog *dialog = open(0, kept);
    QVERIFY(dialog);
    // An empty file name is how a cancelled file dialog answers.
    m_answers->queueFile(failure == QLatin1String("cancel") ? QString() : source);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("bt_choose_image")), Qt::LeftButton);

    const bool told =
        failure == QLatin1String("folder") || failure == QLatin1String("huge") || failure == QLatin1String("gone");
    // A cancelled dialog and a file that is no picture are passed over in silence; the other three
    // cases give exactly one warning.
    QCOMPARE(m_answers->messages().size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(m_answers->messages().first().kind, DialogSeam::MessageKind::Warning);
        QVERIFY(m_answers->messages().first().title.isEmpty());
    }
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_reference, kept);
    QCOMPARE(list(dialog)->currentItem()->data(Qt::UserRole).toString(), kept);
    // The pictures folder must not be left behind by an import that failed, and the next check
    // shows that a collection folder that is gone is not created again.
    QVERIFY(!QFileInfo(m_files->uiImages).isDir());
    QCOMPARE(QFileInfo::exists(m_files->collection), failure != QLatin1String("gone"));
}

void TestImagePickerDialog::withoutALibrary()
{
    // Must come before open(), because the dialog fills its categories and list while it opens.
    m_files->controller.libraryFolder = m_files->path(QStringLiteral("no library/"));
    ImagePickerDialog *dialog = open(0, QStringLiteral(":tarvisk/generic/panel_items/c.png"));
    QVERIFY(dialog);
    QCOMPARE(combo(dialog)->count(), 0);
    QCOMPARE(list(dialog)->count(), 0);
    const QString source = m_files->path(QStringLiteral("disk/cover.png"));
    QVERIFY(PictureFiles::write(source, QSize(10, 10)));
    m_answers->queueFile(source);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("bt_choose_image")), Qt::LeftButton);
    // A file from disk can still be chosen without a library. No picture of that name exists here,
    // so it keeps its name, unlike in fileFromDisk().
    QCOMPARE(m_reference, QStringLiteral("cover.png"));
}

QTEST_MAIN(TestImagePickerDialog)
#include "tst_imagepickerdialog.moc"
