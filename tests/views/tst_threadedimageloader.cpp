/*
 * Tests how pictures for views are asked for, queued and made. The first tests use
 * ImageRequestQueue alone: newest first, equal requests sharing a number, the oldest dropped past
 * a limit. Then ThreadedImageLoader is tested, left unstarted where requests must pile up and
 * started where the worker must answer through requestFinished. The last tests call
 * ImageTraitments directly, without queue or thread. During the whole run a message handler counts
 * warnings that mention pixmaps, and the count must be zero at the end.
 */
#include "imagerequestqueue.h"
#include "imagetraitments.h"
#include "threadedimageloader.h"
#include "thumbnailoptions.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewwidgetcontext.h"

#include <QAtomicInt>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

namespace
{

// Any word about pixmaps from the worker (Qt warns when one is used off the GUI thread).
QAtomicInt pixmapWarnings;
// Set when the run begins, and put back when it ends.
QtMessageHandler previousHandler = nullptr;

// Runs on whichever thread logs, the worker included, which is why the counter is atomic. The
// message is passed on, so the earlier handler still hears everything.
void watchPixmaps(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("QPixmap")))
        pixmapWarnings.ref();
    if (previousHandler)
        previousHandler(type, context, message);
}

// The view contexts of one cover flow, one thumbnail grid, a grouped set and a table.
struct Views {
    // The contexts point to data and sets inside this same object. A copy of a Views would point
    // back into the first one, so keep one per test, in place.
    Views()
    {
        coverFlowData.setTypeView(0);
        gridData.setTypeView(1);
        tableData.setTypeView(2);
        groupedSet.setGrouped(true);
        coverFlow.viewDisplayData = &coverFlowData;
        coverFlow.viewDisplayDataSet = &plainSet;
        // Copied once its pointers are set: a second context at another address with the same
        // kind, as a second panel would have.
        otherCoverFlow = coverFlow;
        grid.viewDisplayData = &gridData;
        grid.viewDisplayDataSet = &plainSet;
        table.viewDisplayData = &tableData;
        table.viewDisplayDataSet = &plainSet;
        // Shares the grid's display data on purpose; what sets it apart is the grouped set and the
        // grouped column.
        grouped.viewDisplayData = &gridData;
        grouped.viewDisplayDataSet = &groupedSet;
        grouped.groupedColumn = 4;
    }
    ViewDisplayData coverFlowData, gridData, tableData;
    ViewDisplayDataSet plainSet, groupedSet;
    ViewWidgetContext coverFlow, otherCoverFlow, grid, table, grouped;
};

// A null view is allowed and gives a request without a kind of view. What is not set here, such as
// the id, loan state, image and indexes, keeps its default, and a test that needs it fills it in
// on the result.
IMRequest request(const QString &key, const ViewWidgetContext *view, const QStringList &files = {},
                  const QSize &size = QSize(60, 90), const QString &folder = QString())
{
    IMRequest r;
    r.cacheKey = key;
    r.fileNames = files;
    r.rect = QRect(QPoint(0, 0), size);
    r.viewKey = ViewImageKey(view);
    r.collectionFolder = folder;
    return r;
}

QImage picture(const QSize &size, const QColor &colour)
{
    // A QImage of a given size starts with undefined pixels, so the fill is needed for the colour
    // checks to mean anything.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A BMP header that claims a picture far beyond what the worker decodes.
QByteArray hugeBmpHeader()
{
    // 54 bytes are the two headers with no pixels behind them. The claimed 30000 × 30000 picture
    // at 24 bits would take 2.7 billion bytes once decoded, from a file that costs nothing to
    // write.
    QByteArray data(54, '\0');
    // Writes the lowest byte first, as BMP does: 30000 is 0x7530 and becomes 30 75 00 00.
    auto put32 = [&data](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = char((value >> (8 * i)) & 0xff);
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 30000);
    put32(22, 30000);
    // One byte is enough for these two 16-bit fields, since the array was filled with zeros.
    data[26] = 1;
    data[28] = 24;
    return data;
}

// Scales the default picture through ImageTraitments to the same size and compares pixels. Both
// sides are converted first, as QImages of different formats are never equal, and the null check
// keeps two null images from passing as a match.
bool isDefaultThumbnail(const QImage &image, const QSize &size)
{
    const QImage expected = ImageTraitments::scaledToRect(ImageTraitments::defaultThumbnail(), size);
    return !expected.isNull() &&
           image.convertToFormat(QImage::Format_ARGB32) == expected.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestThreadedImageLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newestFirst();
    void equalRequestsShareANumber();
    void servedRequestsAreQueuedAgain();
    void limit_data();
    void limit();
    void kindsOfViews();
    void canceledOutsideTheLock();
    void clearedRequestsAreReported();
    void answersOnTheWorker();
    void unreadablePictures_data();
    void unreadablePictures();
    void kindsOfPictures();
    void groupImage();
};

void TestThreadedImageLoader::initTestCase()
{
    // Installed before the first test, so that no loader runs unwatched.
    previousHandler = qInstallMessageHandler(watchPixmaps);
}

void TestThreadedImageLoader::cleanupTestCase()
{
    // Put back before the check, so that nothing logged from here on goes through the counter.
    qInstallMessageHandler(previousHandler);
    QCOMPARE(pixmapWarnings.loadRelaxed(), 0);
}

void TestThreadedImageLoader::newestFirst()
{
    Views views;
    ImageRequestQueue queue;
    const int a = queue.add(request("a", &views.coverFlow), nullptr);
    const int b = queue.add(request("b", &views.coverFlow), nullptr);
    const int c = queue.add(request("c", &views.coverFlow), nullptr);
    QCOMPARE((QList<int>{a, b, c}), (QList<int>{0, 1, 2}));
    QCOMPARE(queue.takeNext().cacheKey, QString("c"));
    // Taken is not finished: the request stays in work until finishCurrent().
    QVERIFY(queue.isCurrentInWork());
    queue.finishCurrent();
    QCOMPARE(queue.takeNext().cacheKey, QString("b"));
    queue.finishCurrent();
    // Added after two were served, it goes ahead of "a", which has waited since the start. Its
    // number is 3: numbers go on counting and those of served requests are not given out again.
    const int d = queue.add(request("d", &views.coverFlow), nullptr);
    QCOMPARE(d, 3);
    QCOMPARE(queue.takeNext().cacheKey, QString("d"));
    QCOMPARE(queue.takeNext().cacheKey, QString("a"));
    // Empty speaks of waiting requests only; "a" has been taken but not finished.
    QVERIFY(queue.isEmpty());
}

void TestThreadedImageLoader::equalRequestsShareANumber()
{
    Views views;
    ImageRequestQueue queue;
    const int first = queue.add(request("a", &views.coverFlow, {"/x.jpg"}), nullptr);
    // Waiting: the same number, one request queued; the indexes and image take no part.
    IMRequest again = request("a", &views.coverFlow, {"/x.jpg"});
    // An image on the second request must not make it a different one.
    again.image = picture(QSize(2, 2), Qt::red);
    QCOMPARE(queue.add(again, nullptr), first);
    QCOMPARE(queue.count(), 1);
    // Another size, other files or another key is another request.
    QVERIFY(queue.add(request("a", &views.coverFlow, {"/x.jpg"}, QSize(61, 90)), nullptr) != first);
    QVERIFY(queue.add(request("a", &views.coverFlow, {"/y.jpg"}), nullptr) != first);
    QVERIFY(queue.add(request("b", &views.coverFlow, {"/x.jpg"}), nullptr) != first);
    // The first request and the three that differ from it; the equal one added nothing.
    QCOMPARE(queue.count(), 4);

    // In work: still shared, nothing queued.
    ImageRequestQueue working;
    const int inWork = working.add(request("a", &views.coverFlow), nullptr);
    // Moves the only request from waiting to in work, so a match now can come only from the
    // request in work.
    working.takeNext();
    QCOMPARE(working.add(request("a", &views.coverFlow), nullptr), inWork);
    QVERIFY(working.isEmpty());
}

void TestThreadedImageLoader::servedRequestsAreQueuedAgain()
{
    // Once served, an equal request would wait for an answer that never comes: it is queued.
    Views views;
    ImageRequestQueue queue;
    const int first = queue.add(request("a", &views.coverFlow), nullptr);
    queue.takeNext();
    // From here on the earlier number is closed to newcomers.
    queue.finishCurrent();
    const int second = queue.add(request("a", &views.coverFlow), nullptr);
    QVERIFY(second != first);
    QCOMPARE(queue.count(), 1);
}

void TestThreadedImageLoader::limit_data()
{
    QTest::addColumn<int>("added");
    QTest::addColumn<QStringList>("dropped");

    // 100 is the limit a new queue has without being told. One more pushes out the request waiting
    // longest, and with 103 added the three oldest leave in the order they came.
    QTest::newRow("100 wait") << 100 << QStringList();
    QTest::newRow("101: the oldest goes") << 101 << QStringList{"0"};
    QTest::newRow("103: the three oldest, oldest first") << 103 << QStringList{"0", "1", "2"};
}

void TestThreadedImageLoader::limit()
{
    QFETCH(int, added);
    QFETCH(QStringList, dropped);

    Views views;
    ImageRequestQueue queue;
    QList<IMRequest> out;
    // The keys are the order of arrival, so the keys dropped tell which requests went. The list
    // passed as second argument collects them; the other tests pass null, as they add too few to
    // lose any.
    for (int i = 0; i < added; ++i)
        queue.add(request(QString::number(i), &views.coverFlow), &out);
    QStringList keys;
    for (const IMRequest &r : qAsConst(out))
        keys << r.cacheKey;
    QCOMPARE(keys, dropped);
    QCOMPARE(queue.count(), qMin(added, 100));
    // waiting() lists the newest first: with 103 added it starts with "102".
    QCOMPARE(queue.waiting().first().cacheKey, QString::number(added - 1));
}

void TestThreadedImageLoader::kindsOfViews()
{
    // Views of one kind share requests, whatever their panel; other kinds do not.
    Views views;
    ImageRequestQueue queue;
    const int first = queue.add(request("a", &views.coverFlow), nullptr);
    QCOMPARE(queue.add(request("a", &views.otherCoverFlow), nullptr), first);
    QVERIFY(queue.add(request("a", &views.grid), nullptr) != first);
    QVERIFY(queue.add(request("a", &views.grouped), nullptr) != first);
    // Another loan state paints another picture.
    IMRequest lent = request("a", &views.coverFlow);
    // The key, files, size and view are all the same here, so the loan state alone must tell the
    // two apart.
    lent.lent = true;
    QVERIFY(queue.add(lent, nullptr) != first);
}

void TestThreadedImageLoader::canceledOutsideTheLock()
{
    // Not started: nothing is served, so the requests pile up.
    Views views;
    ThreadedImageLoader loader;
    loader.setMaxRequests(2);
    QCOMPARE(loader.maxRequests(), 2);
    QStandardItemModel model(3, 1);
    QList<IMRequest> canceled;
    // A mark for "not asked yet", so that the receiver stops asking once it has a number.
    int again = -2;
    // A receiver that asks again at once would wait for ever on a lock still held.
    connect(&loader, &ThreadedImageLoader::requestCanceled, this, [&](const IMRequest &r) {
        canceled << r;
        if (again == -2)
            again = loader.addRequest(request("again", &views.coverFlow));
    });
    // With a limit of 2, adding "2" drops "0". The receiver then adds "again", which drops "1" and
    // calls the receiver a second time, inside the first call. The mark is still unset there, so
    // "again" is added once more, but it is already waiting and shares its number. That ends the
    // chain with two requests canceled.
    for (int i = 0; i < 3; ++i) {
        IMRequest r = request(QString::number(i), &views.coverFlow);
        r.indexes << QPersistentModelIndex(model.index(i, 0));
        loader.addRequest(r);
    }
    QCOMPARE(canceled.size(), 2);
    QCOMPARE(canceled.first().cacheKey, QString("0"));
    // The records travel back with the request.
    QCOMPARE(canceled.first().indexes.size(), 1);
    QCOMPARE(canceled.first().indexes.first().row(), 0);
    // The nested call came back with a real number, so it did get into the queue.
    QVERIFY(again >= 0);
}

void TestThreadedImageLoader::clearedRequestsAreReported()
{
    Views views;
    ThreadedImageLoader loader;
    QSignalSpy canceled(&loader, &ThreadedImageLoader::requestCanceled);
    loader.addRequest(request("a", &views.coverFlow));
    loader.addRequest(request("b", &views.grid));
    // The loader was never started, so both requests are still waiting. They are reported newest
    // first, "b" before "a".
    loader.clearRequests();
    // Every view whose request was dropped hears of it, so it can ask again.
    QCOMPARE(canceled.count(), 2);
    QStringList keys;
    for (const QList<QVariant> &arguments : qAsConst(canceled))
        keys << arguments.first().value<IMRequest>().cacheKey;
    QCOMPARE(keys, (QStringList{"b", "a"}));
}

void TestThreadedImageLoader::answersOnTheWorker()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(picture(QSize(300, 450), QColor(200, 40, 40)).save(folder.filePath("cover.jpg")));
    Views views;
    QStandardItemModel model(2, 1);

    // Declared after the folder, views and model, so it is destroyed before what its requests
    // refer to.
    ThreadedImageLoader loader;
    loader.start();
    QSignalSpy finished(&loader, &ThreadedImageLoader::requestFinished);
    // The 300 × 450 cover has to fit a 100 × 100 box. Its height sets the scale: 100 × 300 / 450
    // is 66.7, which QSize cuts to 66, so the answer is 66 × 100.
    IMRequest r = request("cover", &views.grid, {folder.filePath("cover.jpg")}, QSize(100, 100), folder.path());
    r.indexes << QPersistentModelIndex(model.index(1, 0));
    const int id = loader.addRequest(r);
    QVERIFY(finished.wait(10000));
    const IMRequest answer = finished.first().first().value<IMRequest>();
    QCOMPARE(answer.id, id);
    QCOMPARE(answer.cacheKey, QString("cover"));
    // Decoded straight at the size that fits the box.
    QCOMPARE(answer.image.size(), QSize(300, 450).scaled(100, 100, Qt::KeepAspectRatio));
    // JPEG is lossy, so the colour is compared with some room.
    QVERIFY(qAbs(answer.image.pixelColor(30, 50).red() - 200) < 8);
    QCOMPARE(answer.indexes.size(), 1);
    QCOMPARE(answer.indexes.first().row(), 1);

    // A request added with its image is answered unchanged.
    IMRequest ready = request("ready", &views.grid);
    // It names no files, so the picture in the answer can only be the one it was added with.
    ready.image = picture(QSize(5, 5), Qt::blue);
    loader.addRequest(ready);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.last().first().value<IMRequest>().image, ready.image);
}

// Each row names a case that the test sets up on disk. All of them must end the same way: with the
// default thumbnail and a worker that goes on.
void TestThreadedImageLoader::unreadablePictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty name") << "empty";
    QTest::newRow("not a picture") << "broken";
    QTest::newRow("huge") << "huge";
    QTest::newRow("a link out of the folder") << "link";
    QTest::newRow("outside the folder") << "outside";
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a relative name") << "relative";
}

void TestThreadedImageLoader::unreadablePictures()
{
    QFETCH(QString, kind);
    QTemporaryDir outside;
    QTemporaryDir collection;
    QVERIFY(outside.isValid() && collection.isValid());
    QVERIFY(picture(QSize(80, 80), Qt::green).save(outside.filePath("elsewhere.png")));
    // For the "missing" row this stays as it is: a path inside the folder where nothing is
    // written.
    QString file = collection.filePath("cover.jpg");
    if (kind == "empty") {
        // The list of files still has one entry, an empty one. That is not the same as an empty
        // list, for which no picture is made at all.
        file.clear();
    } else if (kind == "broken") {
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("JFIF, but not really");
    } else if (kind == "huge") {
        file = collection.filePath("huge.bmp");
        QFile huge(file);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write(hugeBmpHeader());
    } else if (kind == "link") {
        // The link lies in the folder and leads to a picture that can be read, so only where it
        // leads can be the reason to refuse it.
        QVERIFY(QFile::link(outside.filePath("elsewhere.png"), file));
    } else if (kind == "outside") {
        file = outside.filePath("elsewhere.png");
    } else if (kind == "fifo") {
        // Opening a pipe to read blocks until someone opens it to write, and no one does here. A
        // worker that tried would hang, and the wait for its answer would run out.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == "relative") {
        file = "cover.jpg";
    }

    Views views;
    ThreadedImageLoader loader;
    loader.start();
    QSignalSpy finished(&loader, &ThreadedImageLoader::requestFinished);
    const QSize size(90, 90);
    // The folder travels with the request; the loader needs it to tell what lies outside.
    loader.addRequest(request("bad", &views.grid, {file}, size, collection.path()));
    QVERIFY(finished.wait(10000));
    QVERIFY(isDefaultThumbnail(finished.first().first().value<IMRequest>().image, size));
    // The worker is not stuck: the next request is answered.
    QVERIFY(picture(QSize(40, 40), Qt::blue).save(collection.filePath("good.png")));
    loader.addRequest(request("good", &views.grid, {collection.filePath("good.png")}, size, collection.path()));
    // Counts answers instead of waiting for a signal, so one that has already come is enough too.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
    // The picture is 40 × 40: smaller pictures are enlarged to fit the box.
    QCOMPARE(finished.last().first().value<IMRequest>().image.size(), size);
}

void TestThreadedImageLoader::kindsOfPictures()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("cover.png");
    QVERIFY(picture(QSize(100, 150), QColor(30, 60, 200)).save(file));
    Views views;
    const QSize size(100, 150);

    // The cover flow gets its card baked in: a grey outline (half a pixel of it, antialiased)
    // around the picture.
    IMRequest coverFlow = request("c", &views.coverFlow, {file}, size, folder.path());
    // Fills in the image of the request it is given, on the calling thread; no loader is needed.
    ImageTraitments::loadRequestImage(coverFlow);
    QCOMPARE(coverFlow.image.size(), size);
    // The left edge, halfway down. The picture's own colour there would have red at 30 and blue at
    // 200. A grey in between, with red and blue nearly equal, shows that the outline was drawn
    // over it.
    const QColor outline = coverFlow.image.pixelColor(0, 75);
    QVERIFY2(outline.red() > 150 && outline.red() < 240 && qAbs(outline.red() - outline.blue()) < 8,
             qPrintable(outline.name()));
    QVERIFY(coverFlow.image.pixelColor(50, 140).blue() > 150);

    // The thumbnail grid gets the picture alone.
    IMRequest grid = request("g", &views.grid, {file}, QSize(50, 50), folder.path());
    ImageTraitments::loadRequestImage(grid);
    // 100 × 150 in a box of 50 is 33.3 wide, cut to 33. There is no margin: the pixel on the very
    // edge has the picture's exact colour, which PNG keeps.
    QCOMPARE(grid.image.size(), QSize(33, 50));
    QCOMPARE(grid.image.pixelColor(0, 25), QColor(30, 60, 200));

    // Tables and views without a type get nothing; no file names give nothing.
    IMRequest table = request("t", &views.table, {file}, size, folder.path());
    ImageTraitments::loadRequestImage(table);
    QVERIFY(table.image.isNull());
    IMRequest none = request("n", nullptr, {file}, size, folder.path());
    ImageTraitments::loadRequestImage(none);
    QVERIFY(none.image.isNull());
    IMRequest noFiles = request("f", &views.grid, {}, size, folder.path());
    ImageTraitments::loadRequestImage(noFiles);
    QVERIFY(noFiles.image.isNull());

    // A grouped set composes whatever its view type.
    IMRequest grouped = request("gr", &views.grouped, {file}, QSize(120, 120), folder.path());
    ImageTraitments::loadRequestImage(grouped);
    // The image is the whole box, not just the fitted cover, and it is transparent where no cover
    // reaches, as in the corner.
    QCOMPARE(grouped.image.size(), QSize(120, 120));
    QCOMPARE(grouped.image.pixelColor(0, 0).alpha(), 0);
}

void TestThreadedImageLoader::groupImage()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The colours differ from one another, so a colour found in the result tells which file was
    // drawn.
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    QStringList files;
    for (int i = 0; i < colours.size(); ++i) {
        files << folder.filePath(QStringLiteral("%1.png").arg(i));
        QVERIFY(picture(QSize(200, 200), colours.at(i)).save(files.last()));
    }
    const ThumbnailOptions options;
    QVERIFY(ImageTraitments::groupImage({}, QSize(100, 100), &options, folder.path()).isNull());

    // One cover, in the centre, tilted by -3 degrees: its top edge climbs to the right.
    const QImage one = ImageTraitments::groupImage(files.mid(0, 1), QSize(200, 200), &options, folder.path());
    QCOMPARE(one.size(), QSize(200, 200));
    QCOMPARE(one.pixelColor(100, 100), QColor(Qt::red));
    // The first row from the top that is at least half opaque in column x, or the image's height
    // if the column has none.
    auto topOf = [](const QImage &image, int x) {
        int y = 0;
        while (y < image.height() && image.pixelColor(x, y).alpha() < 128)
            ++y;
        return y;
    };
    // Rows count downwards, so a top edge that climbs to the right has a larger y at 40 than at
    // 160.
    QVERIFY(topOf(one, 40) > topOf(one, 160));

    // Five files: four covers drawn, the fifth ignored.
    const QImage five = ImageTraitments::groupImage(files, QSize(200, 200), &options, folder.path());
    // Exact colours are enough: each cover has one plain colour, so its inner pixels keep it
    // despite the tilt and the blended edges.
    QSet<QRgb> seen;
    for (int y = 0; y < five.height(); ++y)
        for (int x = 0; x < five.width(); ++x)
            seen.insert(five.pixelColor(x, y).rgb());
    for (int i = 0; i < 4; ++i)
        QVERIFY2(seen.contains(QColor(colours.at(i)).rgb()), qPrintable(QString::number(i)));
    QVERIFY(!seen.contains(QColor(Qt::magenta).rgb()));
}

QTEST_MAIN(TestThreadedImageLoader)
#include "tst_threadedimageloader.moc"
