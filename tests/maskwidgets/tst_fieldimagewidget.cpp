// The image field on a card: pictures dropped, chosen and removed, stored in the record's
// folder by the card's save; the full-screen viewer.
#include "dialoganswerer.h"
#include "downloadmanager.h"
#include "editorfixture.h"
#include "fielddialogsstub.h"
#include "fieldimagewidget.h"
#include "systemutil.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <QtTest>

// Drives the picture field of a live card with synthetic drops and mouse clicks, and checks what
// the card's save leaves in the record. Each test builds its own EditorFixture, inserts a record,
// shows it and takes the "cover" or "back" field from the card. A new picture is held in the field
// as a QImage until the save. After that the column holds "1" and the picture itself is a file at
// picturePath(). File and message dialogs open inside the click, so their answers have to be
// queued in a DialogAnswerer beforehand.
class TestFieldImageWidget : public QObject
{
    Q_OBJECT

private slots:
    void droppedPictureIsScaledAndStored();
    void dropOnShownCardAsksForEditMode();
    void chosenPicture();
    void chosenFileThatIsNoPicture();
    void hugeDeclaredPicture_data();
    void hugeDeclaredPicture();
    void removal_data();
    void removal();
    void viewerStartsAtThisField();
    void viewerNotAvailableYet();

private:
    // Sends the enter and the drop straight to the target, whether or not the enter was accepted.
    // The events keep only a plain pointer to the data, so the caller still owns it and must keep
    // it alive.
    static void drop(QWidget *target, QMimeData *data)
    {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }
    // The picture travels as image data in memory, with no URL. The caller owns the returned
    // object and wraps it in a unique_ptr.
    static QMimeData *imageData(const QSize &size)
    {
        auto *data = new QMimeData;
        data->setImageData(TestCollection::image(QColor(200, 120, 40), size));
        return data;
    }
    // The name ends in .png but the content is text, so only looking into the file can tell that
    // it is no picture. The QFile closes as it leaves scope, which writes the text out before the
    // caller uses the path.
    QString textFile()
    {
        const QString path = m_dir.path() + QStringLiteral("/notes.png");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("not a picture at all");
        return path;
    }

    // Shared by all tests and data rows of this run, so a file written by one row is still there
    // for the next.
    QTemporaryDir m_dir;
};

void TestFieldImageWidget::droppedPictureIsScaledAndStored()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert({{"ean", "1"}});
    f.show(id);
    f.card.setEditMode(true);
    auto *cover = f.card.field<FieldImageWidget>("cover");
    std::unique_ptr<QMimeData> data(imageData(QSize(1200, 800)));
    drop(cover, data.get());
    // The picture may reach the field only after the event loop has run, hence a check that waits.
    QTRY_COMPARE(cover->value().type(), QVariant::Image);
    // The picture is scaled down with its proportions kept: 1200 x 800 divided by 4 is 300 x 200.
    QCOMPARE(cover->value().value<QImage>().size(), QSize(300, 200));
    QVERIFY(f.card.isModified());
    TestSupport::grabForReview(cover, QStringLiteral("image-dropped-edit"));
    QVERIFY(f.save());
    // The column is only a flag that a picture exists; the pixels are checked in the file below.
    QCOMPARE(f.readBack(id, {"cover"}).value("cover"), QString("1"));
    const QString path = f.collection.picturePath(EditorFixture::table(), id, QStringLiteral("cover"));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(300, 200));
    // Leaving edit mode and showing the record again makes the pixmap check apply to the saved
    // record, not to the drop.
    f.card.setEditMode(false);
    f.show(id);
    QVERIFY(!cover->pixmap().isNull());
    TestSupport::grabForReview(cover, QStringLiteral("image-shown"));
    delete cover->downloadManager();
}

void TestFieldImageWidget::dropOnShownCardAsksForEditMode()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    f.show(f.insert({{"ean", "1"}}));
    auto *cover = f.card.field<FieldImageWidget>("cover");
    std::unique_ptr<QMimeData> data(imageData(QSize(250, 100)));
    drop(cover, data.get());
    // Checked without waiting: the card has to enter edit mode during the drop itself. Only the
    // picture may come later.
    QVERIFY(f.card.isEditMode());
    QTRY_COMPARE(cover->value().type(), QVariant::Image);
    // A picture this small keeps its size, unlike the 1200 x 800 one above.
    QCOMPARE(cover->value().value<QImage>().size(), QSize(250, 100));
    delete cover->downloadManager();
}

void TestFieldImageWidget::chosenPicture()
{
    DialogAnswerer answers;
    const QString picture = m_dir.path() + QStringLiteral("/small.png");
    QVERIFY(TestCollection::image(Qt::blue, QSize(100, 50)).save(picture));
    answers.queueFile(picture);
    EditorFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert({{"ean", "1"}});
    f.show(id);
    f.card.setEditMode(true);
    auto *cover = f.card.field<FieldImageWidget>("cover");
    QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());
    QCOMPARE(answers.fileRequests().size(), 1);
    QCOMPARE(answers.fileRequests().first().caption, QString("Open File"));
    // The folder is kept in a static of the class, so it outlives this card and is seen by other
    // image fields.
    QCOMPARE(FieldImageWidget::lastImageFolder(), m_dir.path());
    QVERIFY(f.save());
    // Neither choosing nor saving enlarges a small picture.
    QCOMPARE(QImageReader(f.collection.picturePath(EditorFixture::table(), id, "cover")).size(), QSize(100, 50));
}

// A file that is no picture is refused: as the value it would cost the record its picture.
void TestFieldImageWidget::chosenFileThatIsNoPicture()
{
    DialogAnswerer answers;
    answers.queueFile(textFile());
    EditorFixture f;
    QVERIFY(f.setUp());
    // The record starts with a real picture, so that a file wrongly taken as the value would have
    // something to destroy.
    const qint64 id = f.insert({{"ean", "1"}, {"cover", TestCollection::image(Qt::red, QSize(60, 40))}});
    const QString path = f.collection.picturePath(EditorFixture::table(), id, "cover");
    // Comparing raw bytes also catches a file that was written again with the same picture in it.
    const QByteArray before = TestCollection::fileBytes(path);
    QVERIFY(!before.isEmpty());
    f.show(id);
    f.card.setEditMode(true);
    auto *cover = f.card.field<FieldImageWidget>("cover");
    QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(answers.messages().first().text.contains(QLatin1String("notes.png")));
    // The value is still the column's flag and has not become an image, so the refused file never
    // entered the field.
    QCOMPARE(cover->value().toString(), QString("1"));
    QVERIFY(!f.card.isModified());
    // A save with nothing modified still reports success and must leave column and file alone.
    QVERIFY(f.save());
    QCOMPARE(f.readBack(id, {"cover"}).value("cover"), QString("1"));
    QCOMPARE(TestCollection::fileBytes(path), before);
}

// A picture whose header declares a size past the bound is never decoded, neither the record's
// own file nor one chosen: the card shows without it at once.
void TestFieldImageWidget::hugeDeclaredPicture_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("jpeg header of 23000 x 23000") << "pictures/jpeg-header-declaring-23000x23000.jpg";
    QTest::newRow("png bomb") << "pictures/png-bomb-20000x20000.png";
    QTest::newRow("strip one pixel too long") << "";
}

void TestFieldImageWidget::hugeDeclaredPicture()
{
    QFETCH(QString, fixture);
    QByteArray bytes = fixture.isEmpty() ? QByteArray() : TestSupport::readData(fixture);
    // The row without a fixture file builds its bytes here: a PNG one pixel high and one pixel
    // wider than maxPictureSide. It has very few pixels in all, so it is refused for the length of
    // its side, not for its area.
    if (fixture.isEmpty()) {
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(TestCollection::image(Qt::red, QSize(SystemUtil::maxPictureSide + 1, 1)).save(&buffer, "PNG"));
    }
    QVERIFY(!bytes.isEmpty());

    EditorFixture f;
    QVERIFY(f.setUp());
    // Inserting a normal picture first sets the column and creates the file. The file is then
    // overwritten on disk, so the record claims a picture that must not be decoded.
    const qint64 id = f.insert({{"ean", "1"}, {"cover", TestCollection::image(Qt::red, QSize(60, 40))}});
    const QString path = f.collection.picturePath(EditorFixture::table(), id, "cover");
    QFile stored(path);
    QVERIFY(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(stored.write(bytes), qint64(bytes.size()));
    // Closing flushes the bytes; the card reads the file by its path in the next step.
    stored.close();
    f.show(id);
    auto *cover = f.card.field<FieldImageWidget>("cover");
    QVERIFY(cover->pixmap().isNull());
    QVERIFY(!f.card.grab().isNull());

    // Created only after the card was shown, so the single message counted below comes from the
    // click on the field.
    DialogAnswerer answers;
    // The same bytes now arrive as a chosen file. It is called .png in each row, also when the
    // content is a JPEG header.
    const QString chosen = m_dir.path() + QStringLiteral("/chosen.png");
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    answers.queueFile(chosen);
    f.card.setEditMode(true);
    QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(answers.messages().first().text.contains(QLatin1String("chosen.png")));
    // The refused choice leaves the record's flag as it was, even though its own picture cannot be
    // shown either.
    QCOMPARE(cover->value().toString(), QString("1"));
    QVERIFY(!f.card.isModified());
    TestSupport::grabForReview(&f.card, QStringLiteral("image-huge-declared-size"));
}

void TestFieldImageWidget::removal_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("fileKept");
    // Yes has to take the file away with the save; No has to leave both the file and the column's
    // "1".
    QTest::newRow("yes") << int(QMessageBox::Yes) << "" << false;
    QTest::newRow("no") << int(QMessageBox::No) << "1" << true;
}

void TestFieldImageWidget::removal()
{
    QFETCH(int, answer);
    QFETCH(QString, column);
    QFETCH(bool, fileKept);
    DialogAnswerer answers;
    answers.queueButton(QMessageBox::StandardButton(answer));
    EditorFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert({{"ean", "1"}, {"cover", TestCollection::image(Qt::red, QSize(60, 40))}});
    const QString path = f.collection.picturePath(EditorFixture::table(), id, "cover");
    f.show(id);
    auto *cover = f.card.field<FieldImageWidget>("cover");
    // Outside edit mode there is no remove button, which the field reports as an invalid
    // rectangle.
    QVERIFY(!cover->removeButtonRect().isValid());
    f.card.setEditMode(true);
    TestSupport::grabForReview(&f.card, QStringLiteral("image-edit-with-remove-button"));
    QCOMPARE(cover->removeButtonRect(), QRect(5, 5, 17, 17));
    // The centre of that rectangle is the point (13, 13). A click there must reach the button and
    // not the file chooser that a click in the middle of the field opens.
    QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->removeButtonRect().center());
    QCOMPARE(answers.messages().size(), 1);
    // No is the default, so a stray Enter keeps the picture.
    QCOMPARE(answers.messages().first().defaultButton, QMessageBox::No);
    QCOMPARE(answers.fileRequests().size(), 0);
    QVERIFY(f.save());
    QCOMPARE(f.readBack(id, {"cover"}).value("cover"), column);
    QCOMPARE(QFile::exists(path), fileKept);
}

void TestFieldImageWidget::viewerStartsAtThisField()
{
    QStringList shownFiles;
    int shownStart = -1;
    // Declared before the fixture, so it outlives the card that is given its address.
    FieldDialogsStub dialogs;
    dialogs.viewer = [&](const QStringList &files, int start) {
        shownFiles = files;
        shownStart = start;
        return nullptr;
    };
    EditorFixture f;
    QVERIFY(f.setUp());
    f.card.setFieldEditorDialogs(&dialogs);
    const qint64 id = f.insert({{"ean", "1"},
                                {"cover", TestCollection::image(Qt::red, QSize(60, 40))},
                                {"back", TestCollection::image(Qt::green, QSize(60, 40))}});
    f.show(id);
    // The double click goes to "back", which is on the second page, yet the viewer is expected to
    // get the pictures of the whole card.
    f.card.showPage(1);
    auto *back = f.card.field<FieldImageWidget>("back");
    QTest::mouseDClick(back, Qt::LeftButton, Qt::NoModifier, back->rect().center());
    // Taken back before the checks, because a failing QCOMPARE returns from the test at once.
    f.card.setFieldEditorDialogs(nullptr);
    QCOMPARE(shownFiles, QStringList({f.collection.picturePath(EditorFixture::table(), id, "cover"),
                                      f.collection.picturePath(EditorFixture::table(), id, "back")}));
    // The start is an index into the list of files: "cover" is 0 and "back", the field clicked, is
    // 1.
    QCOMPARE(shownStart, 1);
    QVERIFY(!f.card.isEditMode());
}

void TestFieldImageWidget::viewerNotAvailableYet()
{
    DialogAnswerer answers;
    EditorFixture f;
    QVERIFY(f.setUp());
    f.show(f.insert({{"ean", "1"}, {"cover", TestCollection::image(Qt::red, QSize(60, 40))}}));
    auto *cover = f.card.field<FieldImageWidget>("cover");
    // No field dialogs were set on this card, so the double click ends in a single message instead
    // of a viewer.
    QTest::mouseDClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());
    QCOMPARE(answers.messageTexts(), QStringList{"The full-screen viewer opens only on a record card."});
}

// The class with Q_OBJECT is defined in a .cpp, so its moc code has to be included after it.
QTEST_MAIN(TestFieldImageWidget)
#include "tst_fieldimagewidget.moc"
