/*
 * Checks two thumbnail caches, one of images and one of pixmaps, that are limited by the bytes
 * their pictures take, and the keys built for records. The cache tests insert pictures of known
 * size and look at which entries remain, so the order of lookups and insertions is part of what
 * they test. The key test feeds pairs of different records that would share a key if their parts
 * were simply joined.
 */
#include "thumbnailcache.h"
#include "thumbnailkey.h"
#include "thumbnailpixmapcache.h"

#include <QtTest>

namespace
{

// On the heap because ThumbnailCache::insert() is given a pointer, while the pixmap cache is given
// a value. The 32-bit format fixes the cost at 4 bytes per pixel.
QImage *image(int width, int height)
{
    auto *picture = new QImage(width, height, QImage::Format_ARGB32);
    picture->fill(Qt::red);
    return picture;
}

QPixmap pixmap(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::blue);
    return picture;
}

} // namespace

class TestThumbnailCaches : public QObject
{
    Q_OBJECT

private slots:
    void imageCache();
    void pixmapCache();
    void sharedPixmapCache();
    void keys_data();
    void keys();
};

void TestThumbnailCaches::imageCache()
{
    // 100 × 100 at depth 32 costs 40000 bytes: two fit in 80 KiB, not three.
    ThumbnailCache cache(80);
    QCOMPARE(cache.maxCostKB(), 80);
    QCOMPARE(ThumbnailCache::cost(QImage(100, 100, QImage::Format_ARGB32)), 40000);
    QVERIFY(cache.insert("a", image(100, 100)));
    QVERIFY(cache.insert("b", image(100, 100)));
    // Asking for the size counts as a use. Without this line "a" would be the older of the two and
    // would make room for "c" in place of "b".
    QCOMPARE(cache.size("a"), QSize(100, 100));
    // "a" was used last: "b" goes first.
    QVERIFY(cache.insert("c", image(100, 100)));
    QVERIFY(cache.object("a"));
    QVERIFY(!cache.object("b"));
    QCOMPARE(cache.size("b"), QSize(-1, -1));

    // The same key replaces the entry and its cost.
    QVERIFY(cache.insert("a", image(10, 10)));
    QCOMPARE(cache.size("a"), QSize(10, 10));
    // 10 × 10 × 4 = 400 bytes for the new "a", 40000 for "c".
    QCOMPARE(cache.totalCost(), 400 + 40000);

    // Costlier than the whole limit: refused, and the key's old entry is gone too.
    QVERIFY(!cache.insert("c", image(200, 200)));
    QVERIFY(!cache.contains("c"));
    QVERIFY(cache.contains("a"));

    // A lower limit evicts at once, least recently used first.
    QVERIFY(cache.insert("d", image(100, 100)));
    // Makes "d" the least recently used. Once its 40000 bytes are gone, the 400 of "a" fit in
    // 1024; without this lookup "a" would be evicted before "d".
    cache.object("a");
    cache.setMaxCostKB(1);
    QVERIFY(cache.contains("a"));
    QVERIFY(!cache.contains("d"));
}

void TestThumbnailCaches::pixmapCache()
{
    ThumbnailPixmapCache cache(80);
    QVERIFY(cache.insert("a", pixmap(100, 100)));
    QPixmap found;
    QVERIFY(cache.find("a", found));
    QCOMPARE(found.size(), QSize(100, 100));
    // An odd size of its own, to show that a failed find() leaves the caller's pixmap as it was.
    QPixmap untouched = pixmap(3, 3);
    QVERIFY(!cache.find("missing", untouched));
    QCOMPARE(untouched.size(), QSize(3, 3));
    QCOMPARE(cache.size("missing"), QSize(-1, -1));
    QVERIFY(cache.insert("b", pixmap(100, 100)));
    // 90000 pixels exceed the 81920 bytes of the limit even at one byte each.
    QVERIFY(!cache.insert("b", pixmap(300, 300)));
    QVERIFY(!cache.contains("b"));
    QVERIFY(cache.contains("a"));
}

void TestThumbnailCaches::sharedPixmapCache()
{
    // The limit counts on the first call only, so no earlier test in this program may call
    // instance().
    ThumbnailPixmapCache *first = ThumbnailPixmapCache::instance(20480);
    QCOMPARE(ThumbnailPixmapCache::instance(100), first);
    QCOMPARE(first->maxCostKB(), 20480);
}

// The numbers clash when written in base 32, where 33 reads "11": row 1 with id 33 and row 33 with
// id 1 both give "111".
void TestThumbnailCaches::keys_data()
{
    QTest::addColumn<int>("row1");
    QTest::addColumn<qint64>("id1");
    QTest::addColumn<QString>("table1");
    QTest::addColumn<QSize>("size1");
    QTest::addColumn<int>("row2");
    QTest::addColumn<qint64>("id2");
    QTest::addColumn<QString>("table2");
    QTest::addColumn<QSize>("size2");

    // Written one after the other, each pair would read the same.
    QTest::newRow("row 1 id 33, row 33 id 1")
        << 1 << qint64(33) << "books" << QSize(60, 90) << 33 << qint64(1) << "books" << QSize(60, 90);
    // In base 32, 60 is "1s" and 1084 is "11s", so "books1" with "1s" and "books" with "11s" run
    // together to the same text.
    QTest::newRow("table and width") << 2 << qint64(5) << "books1" << QSize(60, 90) << 2 << qint64(5) << "books"
                                     << QSize(1084, 90);
    QTest::newRow("width and height") << 2 << qint64(5) << "books" << QSize(1, 33) << 2 << qint64(5) << "books"
                                      << QSize(33, 1);
}

void TestThumbnailCaches::keys()
{
    QFETCH(int, row1);
    QFETCH(qint64, id1);
    QFETCH(QString, table1);
    QFETCH(QSize, size1);
    QFETCH(int, row2);
    QFETCH(qint64, id2);
    QFETCH(QString, table2);
    QFETCH(QSize, size2);
    QVERIFY(ThumbnailKey::recordKey(size1, row1, id1, table1) != ThumbnailKey::recordKey(size2, row2, id2, table2));
}

QTEST_MAIN(TestThumbnailCaches)
#include "tst_thumbnailcaches.moc"
