// The full-screen picture viewer: what it serves the QML, the QML itself, and closing it.
#include "cardcollectionwidget.h"
#include "customqdeclarativeview2.h"
#include "fieldeditordialogsinterface.h"
#include "largeimageviewer.h"
#include "testsupport.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQmlError>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// initTestCase() puts the pictures into one temporary folder and the cases build their viewers
// from paths into it, so a file renamed there must be renamed in the name lists too. A viewer that
// is shown is held in a QPointer, because closing it must delete it; those that are never shown
// live on the stack.
class TestLargeImageViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void invokables_data();
    void invokables();
    void itemCountIsCapped();
    void documentShowsTheCounterAndMoves();
    void escapeClosesIt();
    void pictureFieldsOpenItThroughTheCard();

private:
    // Makes one entry per name, in order, whether or not the file exists; the null image leaves
    // the viewer only the path to work from.
    GalleryMediaItemList entries(const QStringList &names) const;
    // Gives an empty string when saving fails, so that initTestCase() stops there rather than
    // letting later rows fail on a missing file.
    QString picture(const QString &name, const QSize &size);

    QTemporaryDir m_dir;
};

void TestLargeImageViewer::initTestCase()
{
    // The three sizes cover the ways to meet the box of invokables_data(): too large both ways,
    // small enough as it is, and too large in height alone.
    QVERIFY(!picture(QStringLiteral("large.jpg"), QSize(4000, 3000)).isEmpty());
    QVERIFY(!picture(QStringLiteral("small.png"), QSize(800, 600)).isEmpty());
    QVERIFY(!picture(QStringLiteral("tall.png"), QSize(300, 2000)).isEmpty());
    // Headers that declare sizes past the bound: the QML would decode them whole.
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("pictures/jpeg-header-declaring-23000x23000.jpg")),
                        m_dir.filePath(QStringLiteral("huge.jpg"))));
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("pictures/png-bomb-20000x20000.png")),
                        m_dir.filePath(QStringLiteral("bomb.png"))));
}

QString TestLargeImageViewer::picture(const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    const QString path = m_dir.filePath(name);
    // No format is passed, so Qt picks it from the suffix of the name.
    return image.save(path) ? path : QString();
}

GalleryMediaItemList TestLargeImageViewer::entries(const QStringList &names) const
{
    GalleryMediaItemList list;
    for (const QString &name : names)
        list.append(GalleryMediaItem{m_dir.filePath(name), m_dir.filePath(name), QImage()});
    return list;
}

void TestLargeImageViewer::invokables_data()
{
    // The size column is what sizeOfItem() must answer, with Qt's invalid QSize(-1, -1) for an
    // entry that has no picture to show.
    QTest::addColumn<int>("index");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<bool>("shown");
    // The box is the window less 200 across and 250 down: 1720 x 830.
    QTest::newRow("large picture fitted") << 0 << QSize(1106, 830) << true << true;
    // In the row above the height decides: 4000 * 830 / 3000 = 1106.67, expected as 1106. Here 800
    // x 600 fits the box and must not be enlarged.
    QTest::newRow("small picture kept") << 1 << QSize(800, 600) << true << true;
    // Height decides again: 300 * 830 / 2000 = 124.5, expected as 124.
    QTest::newRow("tall picture fitted") << 2 << QSize(124, 830) << true << true;
    // Indexes 3 to 5 are in the list but cannot be shown, so they answer with an empty address;
    // the last two rows lie outside it and must get null strings.
    QTest::newRow("unreadable") << 3 << QSize(-1, -1) << true << false;
    QTest::newRow("jpeg header of 23000 x 23000") << 4 << QSize(-1, -1) << true << false;
    QTest::newRow("png bomb") << 5 << QSize(-1, -1) << true << false;
    QTest::newRow("before the list") << -1 << QSize(-1, -1) << false << false;
    QTest::newRow("after the list") << 6 << QSize(-1, -1) << false << false;
}

void TestLargeImageViewer::invokables()
{
    QFETCH(int, index);
    QFETCH(QSize, size);
    QFETCH(bool, inRange);
    QFETCH(bool, shown);
    // The index column of the data rows counts in this order.
    const QStringList names{"large.jpg", "small.png", "tall.png", "missing.png", "huge.jpg", "bomb.png"};
    // The start index 7 lies past the six entries, and initialIndex() must still hand it back as
    // given.
    LargeImageViewer viewer(nullptr, nullptr, entries(names), 7);
    viewer.resize(1920, 1080);
    QCOMPARE(viewer.sizeOfItem(index), size);
    QCOMPARE(viewer.initialIndex(), 7);
    // A null QString compares equal to an empty one, so only isNull() can tell an index outside
    // the list from an entry with nothing to serve.
    QCOMPARE(viewer.imageOfItem(index).isNull(), !inRange);
    QCOMPARE(viewer.descriptionOfItem(index).isNull(), !inRange);
    if (inRange) {
        QCOMPARE(viewer.imageOfItem(index),
                 shown ? QUrl::fromLocalFile(m_dir.filePath(names.at(index))).toString() : QString(""));
        QCOMPARE(viewer.descriptionOfItem(index), QString(""));
    }
}

void TestLargeImageViewer::itemCountIsCapped()
{
    GalleryMediaItemList many;
    // Five entries more than the cap: indexes 0 to 9999 must stay and 10000 must answer like any
    // index past the end.
    for (int i = 0; i < LargeImageViewer::maximumItemCount + 5; ++i)
        many.append(GalleryMediaItem{QStringLiteral("/nowhere/%1.png").arg(i), QStringLiteral("/nowhere/%1.png").arg(i),
                                     QImage()});
    LargeImageViewer viewer(nullptr, nullptr, many, 0);
    QCOMPARE(viewer.itemCount(), 10000);
    QVERIFY(!viewer.imageOfItem(9999).isNull());
    QVERIFY(viewer.imageOfItem(10000).isNull());
}

void TestLargeImageViewer::documentShowsTheCounterAndMoves()
{
    // Starting in the middle of three pictures makes both buttons visible at first.
    QPointer<LargeImageViewer> viewer =
        new LargeImageViewer(nullptr, nullptr, entries({"small.png", "large.jpg", "tall.png"}), 1);
    viewer->show();
    // The root object exists only once the document has loaded, so the lookups below have to wait
    // for Ready.
    QTRY_VERIFY(viewer->view()->status() == QQuickWidget::Ready);
    QVERIFY2(viewer->view()->errors().isEmpty(), qPrintable(viewer->view()->errors().value(0).toString()));
    QQuickItem *root = viewer->view()->rootObject();
    QVERIFY(root);
    // These are found by objectName; a name changed in the QML breaks the test here.
    auto *counter = root->findChild<QObject *>(QStringLiteral("counter"));
    auto *previous = root->findChild<QObject *>(QStringLiteral("previousButton"));
    auto *next = root->findChild<QObject *>(QStringLiteral("nextButton"));
    QVERIFY(counter && previous && next);
    QCOMPARE(counter->property("text").toString(), QString("2 / 3"));
    QVERIFY(previous->property("visible").toBool());
    QVERIFY(next->property("visible").toBool());
    auto *second = root->findChild<QObject *>(QStringLiteral("secondPicture"));
    QCOMPARE(second->property("width").toInt(), viewer->sizeOfItem(1).width());
    QTest::keyClick(viewer->view()->quickWindow(), Qt::Key_Right);
    QCOMPARE(counter->property("text").toString(), QString("3 / 3"));
    QVERIFY(!next->property("visible").toBool());
    // A second Right on the last picture must neither wrap round nor count past the end.
    QTest::keyClick(viewer->view()->quickWindow(), Qt::Key_Right);
    QCOMPARE(counter->property("text").toString(), QString("3 / 3"));
    // Wheel notches come through the window's view, summed when partial.
    QMetaObject::invokeMethod(root, "wheelEvent", Q_ARG(QVariant, QVariant(60)));
    // 60 is half of the 120 Qt reports for a full wheel notch, so nothing moves yet; the second 60
    // completes it and goes back one picture.
    QCOMPARE(counter->property("text").toString(), QString("3 / 3"));
    QMetaObject::invokeMethod(root, "wheelEvent", Q_ARG(QVariant, QVariant(60)));
    QCOMPARE(counter->property("text").toString(), QString("2 / 3"));
    QTest::qWait(600);
    TestSupport::grabForReview(viewer, QStringLiteral("image-viewer"));
    viewer->close();
    // The deletion may come after close() has returned, hence the retrying check.
    QTRY_VERIFY(viewer.isNull());
}

void TestLargeImageViewer::escapeClosesIt()
{
    QPointer<LargeImageViewer> viewer = new LargeImageViewer(nullptr, nullptr, entries({"small.png"}), 0);
    viewer->show();
    QTRY_VERIFY(viewer->view()->status() == QQuickWidget::Ready);
    // The key goes to the viewer widget itself here, not to the window of its QML view as in the
    // case above.
    QTest::keyClick(viewer, Qt::Key_Escape);
    QTRY_VERIFY(viewer.isNull());
}

// The picture fields of the card open the viewer through the card's dialogs, as a window of its own.
void TestLargeImageViewer::pictureFieldsOpenItThroughTheCard()
{
    QWidget host;
    host.show();
    CardCollectionWidget card(&host, nullptr);
    FieldEditorDialogsInterface *dialogs = card.fieldEditorDialogs();
    QVERIFY(dialogs);
    QPointer<LargeImageViewer> viewer = qobject_cast<LargeImageViewer *>(
        dialogs->showImageViewer(&host, nullptr, {m_dir.filePath("small.png"), m_dir.filePath("tall.png")}, 1));
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    // The host is passed to showImageViewer() but must not become the parent, so only closing the
    // viewer deletes it.
    QVERIFY(!viewer->parentWidget());
    QCOMPARE(viewer->initialIndex(), 1);
    QCOMPARE(viewer->imageOfItem(1), QUrl::fromLocalFile(m_dir.filePath("tall.png")).toString());
    viewer->close();
    QTRY_VERIFY(viewer.isNull());
}

QTEST_MAIN(TestLargeImageViewer)
#include "tst_largeimageviewer.moc"
