/*
 * Drives UiImageImporter against real files that a fresh ImageLibraryFixture provides for each run
 * of a test. A test writes a source picture, builds an importer on a target folder with an
 * optional largest size, calls importFile, then reads back name, hasError and errorString along
 * with what the folder holds. Three outcomes are told apart: a picture taken, a file passed over
 * without an error, and a failure that reports one. Table-driven tests get their rows from the
 * slot of the same name ending in _data, which Qt Test calls first.
 */
#include "filesystemutil.h"
#include "imagelibraryfixture.h"
#include "testsupport.h"
#include "uiimageimporter.h"

#include <QtTest>

// Taking a picture file from disk into a collection's pictures folder.
class TestUiImageImporter : public QObject
{
    Q_OBJECT
private slots:
    void storedSize_data();
    void storedSize();
    void sameNameTakenTwice();
    void fileOfTheFolderIsNotCopied();
    void missingFolderIsMade();
    void folderThatIsAFileFails();
    void tooLargeRefusedBeforeDecoding_data();
    void tooLargeRefusedBeforeDecoding();
    void notAPictureIsPassedOver();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void unsafeNameBecomesNeutral_data();
    void unsafeNameBecomesNeutral();
    void hiddenNameIsNotOverwritten();
};

// The limit is a box the picture is fitted into with its proportions kept, so the tighter side
// decides the factor. For 1000 x 500 in 100 x 100 that is the width: 100/1000 gives 100 x 50.
void TestUiImageImporter::storedSize_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<bool>("sameBytes");

    QTest::newRow("wider than the limit") << QSize(1000, 500) << QSize(100, 100) << QSize(100, 50) << false;
    // Here the height decides: 300 * 100 / 900 is 33.3, stored as 33.
    QTest::newRow("taller than the limit") << QSize(300, 900) << QSize(100, 100) << QSize(33, 100) << false;
    // One side over the limit is enough to reduce both. 20 * 100 / 120 is 16.67 and 16 is
    // expected, so the fraction is dropped, not rounded.
    QTest::newRow("one side past the limit") << QSize(120, 20) << QSize(100, 100) << QSize(100, 16) << false;
    QTest::newRow("within the limit") << QSize(80, 40) << QSize(100, 100) << QSize(80, 40) << true;
    QTest::newRow("no limit") << QSize(1000, 500) << QSize(-1, -1) << QSize(1000, 500) << true;
    // A limit with one negative side counts as no limit at all: the width of 1000 stays although
    // 100 is given for it.
    QTest::newRow("one side unlimited") << QSize(1000, 500) << QSize(100, -1) << QSize(1000, 500) << true;
}

// Runs one import per row and checks the stored picture by its name, format, size and bytes.
void TestUiImageImporter::storedSize()
{
    QFETCH(QSize, source);
    QFETCH(QSize, maximum);
    QFETCH(QSize, stored);
    QFETCH(bool, sameBytes);
    ImageLibraryFixture files;
    const QString path = files.path(QStringLiteral("disk/cover.png"));
    QVERIFY(PictureFiles::write(path, source));
    UiImageImporter importer(files.uiImages, maximum);
    QVERIFY2(importer.importFile(path), qPrintable(importer.errorString()));
    QCOMPARE(importer.name(), QStringLiteral("cover.png"));
    QCOMPARE(files.uiImageFiles(), QStringList{"cover.png"});
    const QString copy = files.uiImages + importer.name();
    QCOMPARE(QImageReader(copy).format(), QByteArray("png"));
    QCOMPARE(files.imageSize(copy), stored);
    // Checked in both directions: a picture that fits has to be copied byte for byte, without a
    // lossy or needless re-encoding, while a reduced one has to differ from its source.
    QCOMPARE(FileSystemUtil::sameFileContents(path, copy), sameBytes);
}

// Two different pictures with the same file name must both survive. Their sizes differ, so their
// contents do too, and a mix-up or an overwrite shows in the byte comparison.
void TestUiImageImporter::sameNameTakenTwice()
{
    ImageLibraryFixture files;
    const QString first = files.path(QStringLiteral("one/cover.png"));
    const QString second = files.path(QStringLiteral("two/cover.png"));
    QVERIFY(PictureFiles::write(first, QSize(30, 30)));
    QVERIFY(PictureFiles::write(second, QSize(40, 40)));
    UiImageImporter importer(files.uiImages);
    QVERIFY(importer.importFile(first));
    // name() tells of the latest import, so the first name has to be kept before importFile runs
    // again.
    const QString firstName = importer.name();
    QVERIFY(importer.importFile(second));
    QVERIFY(importer.name() != firstName);
    QCOMPARE(files.uiImageFiles().size(), 2);
    QVERIFY(FileSystemUtil::sameFileContents(first, files.uiImages + firstName));
    QVERIFY(FileSystemUtil::sameFileContents(second, files.uiImages + importer.name()));
}

// A picture that already lies in the target folder is accepted under its own name and left alone.
// Comparing the paths as plain text would miss this, since both the folder and the file are
// spelled in a roundabout way.
void TestUiImageImporter::fileOfTheFolderIsNotCopied()
{
    ImageLibraryFixture files;
    const QString own = files.uiImages + QStringLiteral("own.png");
    QVERIFY(PictureFiles::write(own, QSize(500, 500)));
    // Reached through another spelling of the folder, and with a limit it exceeds.
    UiImageImporter importer(files.collection + QStringLiteral("./ui_images/"), QSize(10, 10));
    QVERIFY(importer.importFile(files.collection + QStringLiteral("ui_images/../ui_images/own.png")));
    QCOMPARE(importer.name(), QStringLiteral("own.png"));
    // A single entry shows that no second copy was made under another name.
    QCOMPARE(files.uiImageFiles(), QStringList{"own.png"});
    // The 10 x 10 limit applies to pictures brought in, not to the folder's own: at 500 x 500 this
    // one stays whole.
    QCOMPARE(files.imageSize(own), QSize(500, 500));
}

void TestUiImageImporter::missingFolderIsMade()
{
    ImageLibraryFixture files;
    const QString path = files.path(QStringLiteral("disk/cover.png"));
    QVERIFY(PictureFiles::write(path, QSize(10, 10)));
    // The test makes neither "deeper" nor the "ui_images" below it, so the importer has to create
    // more than one level.
    const QString deeper = files.collection + QStringLiteral("deeper/ui_images/");
    UiImageImporter importer(deeper);
    QVERIFY(importer.importFile(path));
    QVERIFY(QFileInfo(deeper + QStringLiteral("cover.png")).isFile());
}

// When a plain file occupies the folder's path, the import has to fail with an error and must not
// clear the obstacle out of the way.
void TestUiImageImporter::folderThatIsAFileFails()
{
    ImageLibraryFixture files;
    const QString path = files.path(QStringLiteral("disk/cover.png"));
    QVERIFY(PictureFiles::write(path, QSize(10, 10)));
    const QByteArray content("a file where the folder belongs");
    // Written without the trailing slash, so the name that should be a folder belongs to a file.
    QVERIFY(PictureFiles::writeBytes(files.collection + QStringLiteral("ui_images"), content));
    UiImageImporter importer(files.uiImages);
    QVERIFY(!importer.importFile(path));
    QVERIFY(importer.hasError());
    QVERIFY(importer.name().isEmpty());
    // The message has to name the folder, as that is what the user must put right, not the
    // picture.
    QVERIFY(importer.errorString().contains(QStringLiteral("ui_images")));
    // The file in the way is read back to prove that it was neither removed nor overwritten.
    QFile kept(files.collection + QStringLiteral("ui_images"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
}

// Rows on both sides of the limits. A side may be 20000 long, and the product of the sides is
// limited as well.
void TestUiImageImporter::tooLargeRefusedBeforeDecoding_data()
{
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<bool>("refused");

    // Header-only files: a picture that got decoded would fail as no picture, without a word.
    QTest::newRow("too wide") << QSize(30000, 10) << true;
    // One past the longest side allowed; the last row, with 20000, is the counterpart that passes.
    QTest::newRow("too high") << QSize(10, 20001) << true;
    // Both sides are well below 20000, but together they make 100 million pixels, so this row is
    // refused for its area alone.
    QTest::newRow("too many pixels") << QSize(10000, 10000) << true;
    QTest::newRow("at the limit") << QSize(20000, 10) << false;
}

// importFile returns false in all rows, since none of the files holds a whole picture. What
// differs is hasError: set when the declared size was refused, unset when the file went on to
// decoding and turned out to be no picture.
void TestUiImageImporter::tooLargeRefusedBeforeDecoding()
{
    QFETCH(QSize, declared);
    QFETCH(bool, refused);
    ImageLibraryFixture files;
    const QString path = files.path(QStringLiteral("disk/huge.png"));
    QVERIFY(PictureFiles::writeBytes(path, PictureFiles::pngHeaderOnly(declared)));
    // Makes sure the reader gets the size from the header alone. Without that the importer could
    // not know the size before decoding, and the rows would prove nothing.
    QCOMPARE(QImageReader(path).size(), declared);
    // All the declared sizes exceed 100 x 100, so a file that is not refused has to be decoded for
    // reducing and cannot pass as a plain copy.
    UiImageImporter importer(files.uiImages, QSize(100, 100));
    QVERIFY(!importer.importFile(path));
    QCOMPARE(importer.hasError(), refused);
    if (refused)
        QVERIFY2(importer.errorString().contains(QString::number(declared.width())),
                 qPrintable(importer.errorString()));
    // Nothing was taken, so the target folder must not have been created either.
    QVERIFY(!QFileInfo::exists(files.uiImages));
}

// A file that cannot be read as a picture gives false without an error. Callers need hasError to
// tell this case from a real failure.
void TestUiImageImporter::notAPictureIsPassedOver()
{
    ImageLibraryFixture files;
    const QString path = files.path(QStringLiteral("disk/notes.png"));
    QVERIFY(PictureFiles::writeBytes(path, "plain text with a picture's name"));
    UiImageImporter importer(files.uiImages);
    QVERIFY(!importer.importFile(path));
    QVERIFY(!importer.hasError());
    QVERIFY(!QFileInfo::exists(files.uiImages));
    // A path that does not exist is treated like a file that is no picture: false, and again no
    // error.
    QVERIFY(!importer.importFile(files.path(QStringLiteral("disk/missing.png"))));
    QVERIFY(!importer.hasError());
}

void TestUiImageImporter::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("kind"); // noise, gif
    QTest::addColumn<QSize>("maximum");
    // The largest file size in bytes that may be written during the import; -1 sets no cap.
    QTest::addColumn<qint64>("sizeLimit");

    // No largest size is given, so the source is copied as it is and the copy runs into the cap.
    QTest::newRow("copy cut short") << "noise" << QSize(-1, -1) << qint64(4096);
    // The 400 x 400 source is reduced to 300 x 300 and written anew. Noise hardly compresses, so
    // the result still passes 4096 bytes.
    QTest::newRow("reduced picture cut short") << "noise" << QSize(300, 300) << qint64(4096);
    // The reader knows the format, no writer does.
    QTest::newRow("reduced picture of a format without a writer") << "gif" << QSize(100, 100) << qint64(-1);
}

// A write that fails midway must report an error, give no name and leave no partial file, while
// the pictures already in the folder stay.
void TestUiImageImporter::failedWriteLeavesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QSize, maximum);
    QFETCH(qint64, sizeLimit);
    ImageLibraryFixture files;
    QVERIFY(QDir().mkpath(files.uiImages));
    const QString earlier = files.uiImages + QStringLiteral("earlier.png");
    QVERIFY(PictureFiles::write(earlier, QSize(5, 5)));
    const QString path =
        files.path(kind == QLatin1String("gif") ? QStringLiteral("disk/cover.gif") : QStringLiteral("disk/cover.png"));
    if (kind == QLatin1String("gif"))
        QVERIFY(PictureFiles::writeBytes(path, PictureFiles::gif(QSize(1000, 500))));
    else
        QVERIFY(PictureFiles::writeNoise(path, QSize(400, 400)));
    // With a cap in force the source has to be larger than it, or the copy would succeed and the
    // row would test nothing.
    QVERIFY(sizeLimit < 0 || QFileInfo(path).size() > sizeLimit);
    // The source must be readable as a picture, otherwise the importer would pass it over in
    // silence instead of failing.
    QVERIFY(QImageReader(path).size().isValid());

    UiImageImporter importer(files.uiImages, maximum);
    bool imported = false;
    {
        // The cap lives in this inner block and ends with it, after the import and before the
        // checks. The source was written earlier, so it is not cut short itself.
        std::unique_ptr<TestSupport::FileSizeLimit> limit;
        if (sizeLimit > 0) {
            limit = std::make_unique<TestSupport::FileSizeLimit>(sizeLimit);
            QVERIFY(limit->isActive());
        }
        imported = importer.importFile(path);
    }
    QVERIFY(!imported);
    QVERIFY(importer.hasError());
    QVERIFY(importer.name().isEmpty());
    QVERIFY2(importer.errorString().contains(QStringLiteral("cover")), qPrintable(importer.errorString()));
    // Besides the missing cover, this would also show a leftover temporary or partial file under
    // another name.
    QCOMPARE(files.uiImageFiles(), QStringList{"earlier.png"});
}

// A base name with an unsafe character is replaced as a whole by "picture" and the suffix is kept.
// Additional dots are no reason to replace it, as the first row shows.
void TestUiImageImporter::unsafeNameBecomesNeutral_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("stored");

    QTest::newRow("plain") << "cover.jpeg.png"
                           << "cover.jpeg.png";
    QTest::newRow("control character") << "line\nbreak.png"
                                       << "picture.png";
    // On Unix a backslash is an ordinary character of a file name, but on Windows it separates
    // folders, so the stored name would point out of the folder there.
    QTest::newRow("backslash") << "..\\up.png"
                               << "picture.png";
}

void TestUiImageImporter::unsafeNameBecomesNeutral()
{
    QFETCH(QString, fileName);
    ImageLibraryFixture files;
    const QString path = files.path(QStringLiteral("disk/")) + fileName;
    QVERIFY(PictureFiles::write(path, QSize(10, 10)));
    UiImageImporter importer(files.uiImages);
    QVERIFY(importer.importFile(path));
    QFETCH(QString, stored);
    QCOMPARE(importer.name(), stored);
    QCOMPARE(files.uiImageFiles(), QStringList{stored});
}

void TestUiImageImporter::hiddenNameIsNotOverwritten()
{
    // The free name comes from a listing that skips hidden files: the one found taken anyway
    // is left as it is.
    ImageLibraryFixture files;
    const QString hidden = files.uiImages + QStringLiteral(".cover.png");
    QVERIFY(PictureFiles::write(hidden, QSize(5, 5)));
    const QString path = files.path(QStringLiteral("disk/.cover.png"));
    QVERIFY(PictureFiles::write(path, QSize(30, 30)));
    UiImageImporter importer(files.uiImages);
    QVERIFY(importer.importFile(path));
    QVERIFY(importer.name() != QStringLiteral(".cover.png"));
    // The sizes tell the two files apart: 5 x 5 was there first, 30 x 30 is the import.
    QCOMPARE(files.imageSize(hidden), QSize(5, 5));
    QCOMPARE(files.imageSize(files.uiImages + importer.name()), QSize(30, 30));
    // The fixture's listing includes hidden files, so the count covers .cover.png and the new
    // file.
    QCOMPARE(files.uiImageFiles().size(), 2);
}

// The test class is declared in a source file, not a header, so its moc output has to be included
// after it for Q_OBJECT to link.
QTEST_MAIN(TestUiImageImporter)
#include "tst_uiimageimporter.moc"
