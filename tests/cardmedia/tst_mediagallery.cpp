// The media gallery of a record: names, downscaling off the GUI thread, refusals, removal.
#include "dialoganswerer.h"
#include "filesystemutil.h"
#include "galleryfixture.h"
#include "gallerymediaimporter.h"
#include "mediagalleryalias.h"
#include "modaldriver.h"
#include "popupdriver.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImageReader>
#include <QMenu>
#include <QPushButton>
#include <QThread>

// Each case works on a GalleryFixture of its own, built with gallery type 1 for pictures or 2 for
// files, as the rows of droppedFiles_data() show. Files are added with f.add() and the outcome is
// read from the media folder through f.stored().
class TestMediaGallery : public QObject
{
    Q_OBJECT

private slots:
    // The setting is static and so shared by all galleries of the process. confirmationAnswers()
    // can leave it off, and removingAnAliasKeepsItsTarget() needs the dialog; init() runs before
    // each data row as well, which keeps the rows independent.
    void init() { MediaGalleryWidget::setAskBeforeRemoving(true); }
    void storedNames_data();
    void storedNames();
    void downscaling_data();
    void downscaling();
    void unreadableFileIsNamed();
    void linkedFolderIsRefused();
    void removingAnAliasKeepsItsTarget();
    void confirmationAnswers_data();
    void confirmationAnswers();
    void recordWithoutIdHasNoFolder();
    void droppedFiles_data();
    void droppedFiles();
};

void TestMediaGallery::storedNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");
    // From holiday.beach.jpg the name keeps "holiday" and the last suffix. As holiday.jpg is
    // taken, the two copies become holiday0.jpg and holiday1.jpg.
    QTest::newRow("base name up to the first dot")
        << QStringList{"holiday.jpg"} << "holiday.beach.jpg" << QStringList{"holiday0.jpg", "holiday1.jpg"};
    // The first copy takes the plain name; a number, starting at 0, is added only when that is
    // taken.
    QTest::newRow("no suffix") << QStringList() << "README" << QStringList{"README", "README0"};
    // Nothing stands before the first dot of .profile, so "media" serves as the base name.
    QTest::newRow("hidden source gets no leading dot")
        << QStringList() << ".profile" << QStringList{"media.profile", "media0.profile"};
}

// Each file added twice: the second copy takes the next free name.
void TestMediaGallery::storedNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    GalleryFixture f(2);
    // QFile does not create missing folders, so the folder must be there before the existing names
    // can be put into it.
    QVERIFY(FileSystemUtil::makePath(f.folder()));
    for (const QString &name : existing) {
        QFile file(f.folder() + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString path = f.writeFile(source, "some bytes");
    QVERIFY(f.add({path}));
    QVERIFY(f.add({path}));
    // The files that were there before must still be listed next to the two copies, and the
    // sorting makes the comparison independent of the order in which they were added.
    QStringList all = existing + expected;
    all.sort();
    QCOMPARE(f.stored(), all);
    for (const QString &name : expected)
        QCOMPARE(TestCollection::fileBytes(f.folder() + name), QByteArray("some bytes"));
}

void TestMediaGallery::downscaling_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedFormat");
    QTest::addColumn<QSize>("storedSize");
    QTest::addColumn<bool>("sameBytes");
    // Held as an int because the mode column is one.
    const int copy = MediaGalleryWidget::CopyMode;
    // The longer side is brought to 1024 and the other follows: 2000 * 1024 / 3000 = 682.67,
    // expected as 682.
    QTest::newRow("large jpeg") << 1 << copy << "big.jpg" << QSize(3000, 2000) << "JPEG"
                                << "big.jpg"
                                << "jpeg" << QSize(1024, 682) << false;
    // The suffix changes along with the format, so the stored name differs from the source's. 1500
    // * 1024 / 2000 = 768.
    QTest::newRow("large gif becomes png") << 1 << copy << "anim.gif" << QSize(2000, 1500) << "GIF"
                                           << "anim.png"
                                           << "png" << QSize(1024, 768) << false;
    // 1100 * 1024 / 1500 = 750.9, expected as 750.
    QTest::newRow("large bmp becomes jpeg") << 1 << copy << "scan.bmp" << QSize(1500, 1100) << "BMP"
                                            << "scan.jpg"
                                            << "jpeg" << QSize(1024, 750) << false;
    // A side of exactly 1024 is not beyond the limit: the file is copied byte for byte, not
    // encoded again.
    QTest::newRow("within the limit") << 1 << copy << "square.png" << QSize(1024, 1024) << "PNG"
                                      << "square.png"
                                      << "png" << QSize(1024, 1024) << true;
    // The same picture as in the first row, but a gallery of type 2 never scales.
    QTest::newRow("files gallery keeps it") << 2 << copy << "big.jpg" << QSize(3000, 2000) << "JPEG"
                                            << "big.jpg"
                                            << "jpeg" << QSize(3000, 2000) << true;
}

// Pictures beyond "gallery_image_max_size" are decoded, scaled and written by the worker.
void TestMediaGallery::downscaling()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(QString, source);
    QFETCH(QSize, size);
    QFETCH(QString, format);
    QFETCH(QString, storedName);
    QFETCH(QString, storedFormat);
    QFETCH(QSize, storedSize);
    QFETCH(bool, sameBytes);
    GalleryFixture f(type);
    const QString path = f.writePicture(source, size, qPrintable(format));
    QVERIFY(!path.isEmpty());
    QThread *writer = nullptr;
    // The direct connection runs the lambda in the thread that emits the signal. With the default
    // connection it would be queued to this object's thread and would report the GUI thread
    // whichever thread had stored the file.
    connect(
        f.gallery->importer(), &GalleryMediaImporter::fileStored, this,
        [&writer](const QString &) { writer = QThread::currentThread(); }, Qt::DirectConnection);
    QVERIFY(f.add({path}, mode));
    QCOMPARE(f.stored(), QStringList{storedName});
    QVERIFY(writer && writer != QThread::currentThread());
    QImageReader reader(f.folder() + storedName);
    QCOMPARE(QString(reader.format()), storedFormat);
    QCOMPARE(reader.size(), storedSize);
    // Compared with the flag instead of asserted, since the rows that scale must also prove that
    // the file was written anew.
    QCOMPARE(TestCollection::fileBytes(f.folder() + storedName) == TestCollection::fileBytes(path), sameBytes);
    // The strip lists the new entry once the worker is done.
    QCOMPARE(f.gallery->strip()->count(), 1);
    // The row tags contain spaces, replaced here to form the picture's name.
    TestSupport::grabForReview(f.gallery,
                               QStringLiteral("gallery-") + QString(QTest::currentDataTag()).replace(' ', '-'));
}

void TestMediaGallery::unreadableFileIsNamed()
{
    DialogAnswerer answers;
    GalleryFixture f(2);
    const QString good = f.writeFile(QStringLiteral("notes.txt"), "notes");
    const QString missing = f.outside.path() + QStringLiteral("/gone.txt");
    // The missing file comes first, to show that a failure does not stop the files after it. add()
    // still gives true: the refusal is told by the message alone.
    QVERIFY(f.add({missing, good}));
    QCOMPARE(f.stored(), QStringList{"notes.txt"});
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(answers.messages().first().text.contains(missing));
}

// A link anywhere between the collection's data folder and the media folder would send the
// writes and deletions elsewhere.
void TestMediaGallery::linkedFolderIsRefused()
{
    DialogAnswerer answers;
    GalleryFixture f(2);
    const QString elsewhere = f.outside.path() + QStringLiteral("/elsewhere");
    // Repeats the layout below datas_files/books, so that through the link made further down the
    // record's folder would lead to keep.txt.
    QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/7/files")));
    const QString victim = elsewhere + QStringLiteral("/7/files/keep.txt");
    QFile keep(victim);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    QVERIFY(QDir().mkpath(f.collection.datasPath() + QStringLiteral("datas_files")));
    QVERIFY(QFile::link(elsewhere, f.collection.datasPath() + QStringLiteral("datas_files/books")));
    const QString source = f.writeFile(QStringLiteral("notes.txt"), "notes");
    QVERIFY(f.add({source}));
    // keep.txt alone in the folder proves that notes.txt was not written through the link.
    QCOMPARE(QDir(elsewhere + QStringLiteral("/7/files")).entryList(QDir::Files), QStringList{"keep.txt"});
    QCOMPARE(answers.messages().size(), 1);
    // Here the path does lead to an existing file, the victim, and the removal must be refused for
    // the link all the same, with a message of its own.
    QVERIFY(!f.gallery->removeMedia(f.folder() + QStringLiteral("keep.txt")));
    QVERIFY(QFile::exists(victim));
    QCOMPARE(answers.messages().size(), 2);
}

// In edit mode the current tile's remove button deletes the alias file, not what it names.
void TestMediaGallery::removingAnAliasKeepsItsTarget()
{
    GalleryFixture f(1);
    const QString target = f.writePicture(QStringLiteral("photo.png"), QSize(80, 60), "PNG");
    // The alias is stored under the picture's own name, so the name alone does not tell it from a
    // copy; isAlias() has to look at the file.
    QVERIFY(f.add({target}, MediaGalleryWidget::AliasMode));
    QCOMPARE(f.stored(), QStringList{"photo.png"});
    QVERIFY(MediaGalleryAlias::isAlias(f.folder() + QStringLiteral("photo.png")));
    ImageGallerySliderWidget *strip = f.gallery->strip();
    QTRY_COMPARE(strip->count(), 1);
    // The entry can be listed before its picture is there, so the grab waits for both.
    QTRY_VERIFY(!strip->entries().first().image.isNull());
    TestSupport::grabForReview(f.gallery, QStringLiteral("gallery-alias-edit"));
    ModalDriver driver;
    // Queued before the click, because the click opens a modal dialog and returns only once that
    // is closed.
    driver.queue([](QWidget *dialog) { static_cast<QDialog *>(dialog)->accept(); });
    QTest::mouseMove(strip, strip->itemRect(0).center());
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->removeButtonRect(0).center());
    QCOMPARE(driver.seen(), QStringList{"ConfirmRemoveImageDialog"});
    QVERIFY(f.stored().isEmpty());
    QVERIFY(QFile::exists(target));
    // With its last entry gone the strip must also drop its current index, to -1, and not keep
    // pointing at 0.
    QCOMPARE(strip->count(), 0);
    QCOMPARE(strip->currentIndex(), -1);
}

void TestMediaGallery::confirmationAnswers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("doNotAsk");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("asksAgain");
    QTest::newRow("yes") << true << false << true << true;
    QTest::newRow("yes, do not ask") << true << true << true << false;
    // The tick counts only together with Yes. After No the question must come again, otherwise the
    // next removal would go through unasked.
    QTest::newRow("no, do not ask") << false << true << false << true;
}

void TestMediaGallery::confirmationAnswers()
{
    QFETCH(bool, yes);
    QFETCH(bool, doNotAsk);
    QFETCH(bool, removed);
    QFETCH(bool, asksAgain);
    GalleryFixture f(2);
    QVERIFY(f.add({f.writeFile(QStringLiteral("a.txt"), "a")}));
    ModalDriver driver;
    // The dialog's parts are found by object name and by type, and the click on the real button
    // makes the tick and the answer arrive together.
    driver.queue([yes, doNotAsk](QWidget *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("cb_ask_again"))->setChecked(doNotAsk);
        auto *box = dialog->findChild<QDialogButtonBox *>();
        QTest::mouseClick(box->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No), Qt::LeftButton);
    });
    // The file added above is the only one, and so the current one.
    f.gallery->deleteCurrentMedia();
    QCOMPARE(f.stored().isEmpty(), removed);
    QCOMPARE(MediaGalleryWidget::askBeforeRemoving(), asksAgain);
}

// Records not stored yet would all share the folder "-1".
void TestMediaGallery::recordWithoutIdHasNoFolder()
{
    DialogAnswerer answers;
    GalleryFixture f(1);
    // An id of -1 marks a record not stored yet; folder() then answers with an empty path, which
    // the add must take as a refusal and not as a place to write.
    f.card.snapshot().setId(-1);
    QVERIFY(f.folder().isEmpty());
    QVERIFY(f.add({f.writePicture(QStringLiteral("p.png"), QSize(10, 10), "PNG")}));
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(!QDir(f.collection.datasPath() + QStringLiteral("datas_files/books/-1")).exists());
}

void TestMediaGallery::droppedFiles_data()
{
    QTest::addColumn<int>("type");
    // Position in the menu: 0 adds copies, 1 adds aliases.
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("aliases");
    // notes.txt is dropped along with the picture but must not be stored in a gallery of type 1.
    QTest::newRow("image gallery takes the picture only") << 1 << 0 << QStringList{"photo.png"} << false;
    QTest::newRow("files gallery takes both") << 2 << 0 << QStringList{"notes.txt", "photo.png"} << false;
    QTest::newRow("as aliases") << 2 << 1 << QStringList{"notes.txt", "photo.png"} << true;
}

// A drop asks how to add the files, with the add menu's entries.
void TestMediaGallery::droppedFiles()
{
    QFETCH(int, type);
    QFETCH(int, choice);
    QFETCH(QStringList, stored);
    QFETCH(bool, aliases);
    GalleryFixture f(type);
    const QList<QUrl> urls{QUrl::fromLocalFile(f.writePicture(QStringLiteral("photo.png"), QSize(30, 20), "PNG")),
                           QUrl::fromLocalFile(f.writeFile(QStringLiteral("notes.txt"), "notes"))};
    QStringList offered;
    // Installed before the drop, since the menu opens inside addDroppedFiles(). It notes the
    // entries first and then picks one by keyboard, which closes the menu.
    PopupDriver driver([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        for (QAction *action : menu->actions())
            offered << action->text();
        menu->setActiveAction(menu->actions().at(choice));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Created before the drop so that an import that ends early is counted too. For the same
    // reason the check further down looks at the count instead of waiting for the next signal.
    QSignalSpy done(f.gallery, &MediaGalleryWidget::importFinished);
    f.gallery->addDroppedFiles(urls, f.gallery->mapToGlobal(QPoint(50, 50)));
    QVERIFY(driver.sawPopup());
    QCOMPARE(offered, (QStringList{"Add a media in the gallery", "Add a media alias in the gallery"}));
    QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0, 20000);
    QCOMPARE(f.stored(), stored);
    for (const QString &name : stored)
        QCOMPARE(MediaGalleryAlias::isAlias(f.folder() + name), aliases);
}

QTEST_MAIN(TestMediaGallery)
#include "tst_mediagallery.moc"
