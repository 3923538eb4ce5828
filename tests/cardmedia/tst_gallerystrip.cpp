// The gallery's strip: listing, an empty strip, the wheel, and opening files with the desktop.
#include "dialoganswerer.h"
#include "galleryfixture.h"
#include "largeimageviewer.h"
#include "mediagalleryalias.h"
#include "testsupport.h"

#include <QDesktopServices>
#include <QScrollBar>
#include <QUrl>

// Stands for the desktop: records what it was asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Filled in the order of the requests and emptied by cleanup(), so a test sees only its own.
    QList<QUrl> opened;
public slots:
    // Has to be a slot, because setUrlHandler() finds it by its name, given as a string.
    void open(const QUrl &url) { opened << url; }
};

class TestGalleryStrip : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and each of its data rows. In
    // between, no file URL reaches the real desktop.
    void init() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "open"); }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        m_catcher.opened.clear();
    }
    void emptyStripHasNoCurrentEntry();
    void displayModeHidesBrokenAliases();
    void wheelMovesOneTilePerNotch_data();
    void wheelMovesOneTilePerNotch();
    void openFile_data();
    void openFile();
    void doubleClickOpensTheViewer();
    void missingTargetIsReported();

private:
    // A member and not a local, because the handler registered in init() keeps pointing at it
    // until cleanup().
    UrlCatcher m_catcher;
};

void TestGalleryStrip::emptyStripHasNoCurrentEntry()
{
    GalleryFixture f(1, false);
    ImageGallerySliderWidget *strip = f.gallery->strip();
    QCOMPARE(strip->count(), 0);
    QCOMPARE(strip->currentIndex(), -1);
    QCOMPARE(f.gallery->currentMediaIndex(), -1);
    QVERIFY(!f.gallery->fullScreenButton()->isVisible());
    QCOMPARE(f.gallery->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With no current entry, both the viewer and "Open File" must do nothing, without a crash or
    // an empty URL.
    f.gallery->showImageViewer();
    QVERIFY(!strip->viewer());
    f.gallery->openFile();
    QVERIFY(m_catcher.opened.isEmpty());
    // The text shows in white in the middle of the black strip.
    const QImage shot = strip->grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::black));
    bool white = false;
    // Looks along the middle row for one pixel of pure white; the grey edge of a smoothed letter
    // does not count.
    for (int x = 0; x < shot.width() && !white; ++x)
        white = shot.pixelColor(x, shot.height() / 2) == QColor(Qt::white);
    QVERIFY(white);
    TestSupport::grabForReview(f.gallery, QStringLiteral("gallery-empty"));
}

// Showing, only entries whose target is a readable picture are listed; editing, all.
void TestGalleryStrip::displayModeHidesBrokenAliases()
{
    GalleryFixture f(1, true);
    const QString target = f.writePicture(QStringLiteral("gone.png"), QSize(40, 30), "PNG");
    // Of the two entries, only the alias depends on its source. Removing that file breaks it,
    // while the copy stays readable.
    QVERIFY(f.add({target}, MediaGalleryWidget::AliasMode));
    QVERIFY(f.add({f.writePicture(QStringLiteral("kept.png"), QSize(40, 30), "PNG")}));
    QVERIFY(QFile::remove(target));
    f.gallery->refresh();
    QCOMPARE(f.gallery->strip()->count(), 2);
    TestSupport::grabForReview(f.gallery, QStringLiteral("gallery-broken-alias-edit"));
    // Owner and gallery change mode together, as in the fixture. No refresh() follows: the change
    // itself must bring the count from 2 down to 1.
    f.owner->setEditMode(false);
    f.gallery->setReadOnly(true);
    QCOMPARE(f.gallery->strip()->count(), 1);
    QCOMPARE(QFileInfo(f.gallery->strip()->entries().first().path).fileName(), QString("kept.png"));
    QVERIFY(f.gallery->fullScreenButton()->isVisible());
    // The picture is not there as soon as the entry is listed, so the check is repeated until it
    // is or the time runs out.
    QTRY_VERIFY(!f.gallery->strip()->entries().first().image.isNull());
    TestSupport::grabForReview(f.gallery, QStringLiteral("gallery-display"));
}

void TestGalleryStrip::wheelMovesOneTilePerNotch_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("tiles");
    // One notch is a delta of 120, negative for down. A single event of -360 still moves one tile,
    // while two of -60 add up to one notch. In the last row, two tiles down and one up leave 1.
    QTest::newRow("three notches down at once") << QList<int>{-360} << 1;
    QTest::newRow("half notches add up") << QList<int>{-60, -60} << 1;
    QTest::newRow("a half notch alone") << QList<int>{-60} << 0;
    QTest::newRow("down then up") << QList<int>{-120, -120, 120} << 1;
}

void TestGalleryStrip::wheelMovesOneTilePerNotch()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, tiles);
    GalleryFixture f(2);
    QStringList files;
    // Padded to two digits, the names run from f00.txt to f29.txt.
    for (int i = 0; i < 30; ++i)
        files << f.writeFile(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')), "x");
    QVERIFY(f.add(files));
    ImageGalleryScrollArea *area = f.gallery->scrollArea();
    QScrollBar *bar = area->horizontalScrollBar();
    // Makes sure there is room for more than five tiles, so that the end of the bar cannot cut a
    // move short and hide a wrong count.
    QVERIFY(bar->maximum() > 5 * f.gallery->strip()->pitch());
    const QPoint at = area->viewport()->rect().center();
    for (int delta : deltas) {
        // The pixel delta is left null, so the widget has only the angle delta to go by.
        QWheelEvent event(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &event);
    }
    // Counts from a bar standing at 0, where the freshly filled strip is expected to start.
    QCOMPARE(bar->value(), tiles * f.gallery->strip()->pitch());
}

void TestGalleryStrip::openFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("alias");
    QTest::addColumn<bool>("changeTarget");
    // An answer of 0 means that no button is queued, as in the rows where no question is expected.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    QTest::newRow("document") << "notes.txt" << QByteArray("notes") << false << false << 0 << false << true;
    QTest::newRow("script, no") << "run.sh" << QByteArray("#!/bin/sh\n") << false << false << int(QMessageBox::No)
                                << true << false;
    QTest::newRow("launcher, yes") << "app.desktop" << QByteArray("[Desktop Entry]\n") << false << false
                                   << int(QMessageBox::Yes) << true << true;
    // The name gives no hint here; only the first bytes of the content tell that the file can be
    // run.
    QTest::newRow("shebang without suffix")
        << "tool" << QByteArray("#!/usr/bin/env python3\n") << false << false << int(QMessageBox::No) << true << false;
    QTest::newRow("alias, same target") << "notes.txt" << QByteArray("notes") << true << false << 0 << false << true;
    QTest::newRow("alias, target changed")
        << "notes.txt" << QByteArray("notes") << true << true << int(QMessageBox::No) << true << false;
}

// "Open File" hands the desktop a local-file URL; what it would run, or an alias whose file
// changed, is asked first.
void TestGalleryStrip::openFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, alias);
    QFETCH(bool, changeTarget);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    // Declared before the fixture, so a message raised while adding the file would be counted
    // below as well.
    DialogAnswerer answers;
    GalleryFixture f(2, false);
    const QString source = f.writeFile(name, content);
    QVERIFY(f.add({source}, alias ? MediaGalleryWidget::AliasMode : MediaGalleryWidget::CopyMode));
    // Overwrites the source after the alias was made: "notes" becomes "changed", so both content
    // and size differ from what was added.
    if (changeTarget)
        f.writeFile(name, "changed");
    // The only entry is current without a click, so openFile() has something to act on.
    QCOMPARE(f.gallery->currentMediaIndex(), 0);
    if (answer)
        answers.queueButton(QMessageBox::StandardButton(answer));
    f.gallery->openFile();
    QCOMPARE(answers.messages().size(), asked ? 1 : 0);
    // An alias opens the source where it lies, a copy the file in the gallery's folder. The name
    // is appended directly, so folder() has to end with a separator.
    const QString target = alias ? source : f.folder() + name;
    QCOMPARE(m_catcher.opened, opened ? QList<QUrl>{QUrl::fromLocalFile(target)} : QList<QUrl>());
}

void TestGalleryStrip::doubleClickOpensTheViewer()
{
    DialogAnswerer answers;
    GalleryFixture f(1, false);
    QVERIFY(f.add({f.writePicture(QStringLiteral("a.png"), QSize(50, 40), "PNG"),
                   f.writePicture(QStringLiteral("b.png"), QSize(50, 40), "PNG")}));
    ImageGallerySliderWidget *strip = f.gallery->strip();
    QCOMPARE(strip->count(), 2);
    // The second tile is clicked, so a viewer that merely started at the first picture would fail
    // the index check.
    QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, strip->itemRect(1).center());
    auto *viewer = qobject_cast<LargeImageViewer *>(strip->viewer());
    QVERIFY(viewer);
    // Without a parent the viewer is a window of its own, so the test closes it at the end, while
    // the fixture and its files still exist.
    QVERIFY(!viewer->parentWidget());
    QCOMPARE(viewer->initialIndex(), 1);
    QCOMPARE(viewer->itemCount(), 2);
    // The viewer holds file URLs as text, not plain paths.
    QCOMPARE(viewer->imageOfItem(0), QUrl::fromLocalFile(f.folder() + QStringLiteral("a.png")).toString());
    QVERIFY(answers.messages().isEmpty());
    viewer->close();
}

void TestGalleryStrip::missingTargetIsReported()
{
    DialogAnswerer answers;
    GalleryFixture f(2, false);
    const QString source = f.writeFile(QStringLiteral("gone.txt"), "x");
    QVERIFY(f.add({source}, MediaGalleryWidget::AliasMode));
    QVERIFY(QFile::remove(source));
    f.gallery->openFile();
    // The whole list is compared to the letter: exactly one message, with the path of the source
    // and not of the alias. A change to the widget's wording has to be made here too.
    QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("The file '%1' does no longer exists.").arg(source)});
    QVERIFY(m_catcher.opened.isEmpty());
}

QTEST_MAIN(TestGalleryStrip)
#include "tst_gallerystrip.moc"
