/*
 * Exercises the export of single collection records into a temporary site folder and checks the
 * result from the outside. A test inserts rows and drops media into a fresh collection, runs the
 * export through a hand-built HtmlFilterBuilderContext, then evaluates the written scripts in a
 * QJSEngine or looks at the copies on disk. The WebSynchroContext passed to the export carries the
 * signatures, so using one again, or saving and loading its list, is how the tests model several
 * filters and repeated generations. Media must be in place before the export runs, and signal
 * spies must be attached before it too. The last test needs no collection content and checks the
 * search word index alone.
 */
#include "htmlentityencode.h"
#include "htmlfilterbuildercontext.h"
#include "maskhtmexportsettings.h"
#include "masklayoutfactory.h"
#include "masklayouttabitemdata.h"
#include "masklayouttabsubitemdata.h"
#include "opencollectioninterface.h"
#include "systemutil.h"
#include "testcollection.h"
#include "testopencollection.h"
#include "testsupport.h"
#include "websynchrocontext.h"
#include "websynchrolist.h"

#include <QDirIterator>
#include <QImageReader>
#include <QJSEngine>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTextStream>
#include <QtTest>

namespace
{
// The collection as the site builder reaches it.
using Collection = TestOpenCollection;

// The SQL statements and the expected "db/it_books_" paths spell this name out, so a change here
// has to be made there as well.
const QString table = QStringLiteral("books");
} // namespace

// The record files of the site's "db/" folder, written from a real collection: what a browser
// reads back of hostile values and file names, the media copies, what is registered, and what
// a second generation does (nothing).
class TestRecordFileExport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around every test function and every data row, so each row
    // starts with an empty table and an empty site.
    void init();
    void cleanup();
    void recordFilesParse();
    void recordScriptHandsTheRecord();
    void namesLeftOut_data();
    void namesLeftOut();
    void mediaCopies();
    void undecodableImagesRegisterNothing();
    void picturesPastTheBound_data();
    void picturesPastTheBound();
    void secondGenerationWritesNothing();
    void recordSharedByTwoFilters();
    void searchWords_data();
    void searchWords();

private:
    qint64 addRecord(const QString &title, const QStringList &authors, int modified);
    // The kind "cover" ignores the name, "gallery" selects the gallery folder, and anything else
    // goes to the attached files folder.
    void writeMedia(qint64 id, const QString &folderKind, const QString &name, const QByteArray &bytes);
    static QByteArray jpeg(const QSize &size);
    // One filter over every record of the table, as the filter builder runs it.
    QString exportAll(WebSynchroContext *ctx, int *count = nullptr);
    // Gives an empty map when the record file cannot be opened, and a map with the single key
    // "error" when its text does not evaluate.
    QVariantMap parsed(qint64 id);

    std::unique_ptr<Collection> m_collection;
    std::unique_ptr<QTemporaryDir> m_site;
    // Ends with a slash, so relative paths are simply appended to it.
    QString m_output;
};

// The order matters: the collection path is set before the mask folder is asked for, the mask is
// saved and reloaded before the records are given the masks, and the database is opened last, once
// it has them.
void TestRecordFileExport::init()
{
    m_collection = std::make_unique<Collection>();
    Collection &c = *m_collection;
    c.masks.setCollectionPath(c.records.path());
    QVERIFY(QDir().mkpath(c.masks.maskFolderPath()));
    auto *mask = new MaskLayoutData;
    mask->setName(table);
    auto *title = new MaskLayoutFieldStringData;
    title->setFieldCode(QStringLiteral("title"));
    title->setPlacement(0);
    mask->appendItem(title);
    auto *authors = new MaskLayoutFieldStringData;
    authors->setFieldCode(QStringLiteral("authors"));
    authors->setFieldType(MaskLayoutFieldStringData::Multivalued);
    authors->setPlacement(0);
    mask->appendItem(authors);
    auto *cover = new MaskLayoutFieldImageData;
    cover->setFieldCode(QStringLiteral("cover"));
    cover->setPlacement(0);
    mask->appendItem(cover);
    auto *tabs = new MaskLayoutTabItemData;
    tabs->setPlacement(0);
    tabs->setTabId(QStringLiteral("tabs"));
    // The gallery and the files tab give the records a place for the two kinds of attached media
    // that the tests write.
    for (const QString &type : {MaskLayoutTabSubItemData::galleryTabType(), MaskLayoutTabSubItemData::filesTabType()}) {
        MaskLayoutTabSubItemData tab;
        tab.setTabType(type);
        tabs->tabs().append(tab);
    }
    mask->appendItem(tabs);
    // Both kinds of media are published, and the publish id comes back as the end of the record
    // signatures that recordFilesParse() compares.
    mask->htmlExportSettings()->publish_attached_images = true;
    mask->htmlExportSettings()->publish_attached_files = true;
    mask->htmlExportSettings()->publish_id = QStringLiteral("pub1");
    QVERIFY(c.masks.saveMask(mask));
    // The object only served to write the mask, and the caller still owns it after saveMask().
    // From here on the tests use the mask that reload() reads back, which the next checks require
    // to be there with its gallery tab.
    delete mask;
    c.masks.reload();
    QVERIFY(c.masks.mask(table));
    QVERIFY(c.masks.mask(table)->hasGalleryTab());
    c.records.useMasks(c.masks.masks());
    QVERIFY(c.records.openAndSync());
    m_site = std::make_unique<QTemporaryDir>();
    m_output = m_site->path() + QLatin1Char('/');
}

void TestRecordFileExport::cleanup()
{
    m_collection.reset();
    m_site.reset();
}

qint64 TestRecordFileExport::addRecord(const QString &title, const QStringList &authors, int modified)
{
    QSqlQuery query(m_collection->records.factory()->database());
    query.prepare(QStringLiteral("INSERT INTO books (title, authors, reserved_modified_id) VALUES (?, ?, ?)"));
    query.addBindValue(title);
    // A multivalued field lives in one column, so the list is stored joined, in the form the
    // mask's own field type defines.
    query.addBindValue(MaskLayoutFieldStringData::joinValues(authors));
    query.addBindValue(modified);
    // QVERIFY cannot be used here because it expands to a plain return, which does not fit a
    // function with a result. A failed insert is reported as -1 instead.
    if (!query.exec())
        return -1;
    return query.lastInsertId().toLongLong();
}

void TestRecordFileExport::writeMedia(qint64 id, const QString &folderKind, const QString &name,
                                      const QByteArray &bytes)
{
    DBFactory *db = m_collection->records.factory();
    // An empty folder stands for the cover, whose full path is asked for by field code. For the
    // two other kinds the name is appended directly, so the folder paths have to end with a
    // separator.
    const QString folder = folderKind == QLatin1String("cover")     ? QString()
                           : folderKind == QLatin1String("gallery") ? db->recordGalleryPath(table, id)
                                                                    : db->recordFilesPath(table, id);
    const QString path = folder.isEmpty() ? db->recordImagePath(table, id, QStringLiteral("cover")) : folder + name;
    // A failed check marks the test as failed but leaves only this helper; the calling test goes
    // on with its next statement.
    QVERIFY(!path.isEmpty());
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is flushed and closed when it goes out of scope, so the bytes are on disk by the
    // time a test starts the export.
    file.write(bytes);
}

QByteArray TestRecordFileExport::jpeg(const QSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TestCollection::image(Qt::darkCyan, size).save(&buffer, "JPG");
    return bytes;
}

// Builds a new filter context on each call while the synchronization context comes from the
// caller, so record counts start again at zero but signatures add up. The result is the filter's
// list of table index and id pairs: records 1 and 2 give "0,1,0,2".
QString TestRecordFileExport::exportAll(WebSynchroContext *ctx, int *count)
{
    HtmlFilterBuilderContext context;
    context.proxy = m_collection.get();
    context.outputFolder = m_output;
    context.tables = QStringList{table};
    auto *info = new HtmlFilterMaskInfo;
    info->tableName = table;
    info->firstImageField = QStringLiteral("cover");
    // The field "missing" has column -1, so no query column feeds it. It must still take its place
    // in the record as an empty third value, or the values after it would shift against the field
    // list.
    info->usedFields = QStringList{"title", "authors", "missing"};
    // These numbers are positions in the SELECT below: 0 is the id, 1 the table index, and the
    // fields start at 2. A column added to or moved in the query has to be followed here.
    info->fieldColumns = {{"title", 2}, {"authors", 3}, {"reserved_modified_id", 4}, {"missing", -1}};
    context.maskInfos.insert(0, info);
    QString script;
    QTextStream stream(&script);
    context.dataStream = &stream;
    QSqlQuery row(m_collection->records.factory()->database());
    // The constant 0 in the second column is the key under which the mask info was inserted above.
    row.exec(QStringLiteral("SELECT id, 0, title, authors, reserved_modified_id FROM books ORDER BY id"));
    qint64 n = 0;
    while (row.next())
        context.exportRecord(ctx, n++, row);
    stream.flush();
    if (count)
        *count = context.recordCount;
    return script;
}

QVariantMap TestRecordFileExport::parsed(qint64 id)
{
    QFile file(m_output + QStringLiteral("db/it_books_%1.js").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return QVariantMap();
    QJSEngine engine;
    // The file holds a bare object literal. Without the parentheses a leading brace would be read
    // as the start of a block, not as an object.
    const QJSValue value = engine.evaluate(QStringLiteral("(") + QString::fromUtf8(file.readAll()) + QLatin1Char(')'));
    if (value.isError())
        return QVariantMap{{"error", value.toString()}};
    return value.toVariant().toMap();
}

void TestRecordFileExport::recordFilesParse()
{
    // Each part could break a script in its own way: quotes and backslashes, a closing script tag,
    // a line break, and U+2028, which older JavaScript takes for a line end inside a string. The
    // final backslash would escape the closing quote if it were written as it is.
    const QString title = QStringLiteral("a\\ 'b' \"c\" </script><script>x()</script> line\r\nnext \u2028 end\\");
    const QStringList authors{"Émile", "O'Brien", "\"Q\" \\"};
    const qint64 id = addRecord(title, authors, 7);
    QVERIFY(id > 0);
    writeMedia(id, "cover", QString(), jpeg(QSize(200, 100)));
    writeMedia(id, "gallery", QStringLiteral("l'été.jpg"), jpeg(QSize(40, 40)));
    writeMedia(id, "gallery", QStringLiteral("q\"uote'd.jpg"), jpeg(QSize(40, 40)));
    writeMedia(id, "files", QStringLiteral("notes \"1\".txt"), "notes");

    WebSynchroContext ctx;
    int count = 0;
    const QString script = exportAll(&ctx, &count);
    QCOMPARE(script, QStringLiteral("0,%1").arg(id));
    QCOMPARE(count, 1);

    const QVariantMap record = parsed(id);
    QVERIFY2(!record.contains("error"), qPrintable(record.value("error").toString()));
    const QStringList values = record.value("values").toStringList();
    // The text as the record views show it: a plain text field shows its lines as one.
    QString encodedTitle = htmlEntityEncode(QString(title).replace(QLatin1String("\r\n"), QLatin1String(" ")));
    encodedTitle.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    QCOMPARE(values.value(0), encodedTitle);
    // The text is encoded first and the line feeds are replaced afterwards; the other way round
    // the <br> tags themselves would be encoded.
    QCOMPARE(values.value(1), htmlEntityEncode(authors.join('\n')).replace(QLatin1Char('\n'), QLatin1String("<br>")));
    // Spelled out by hand because the expectation above goes through the same encoder as the
    // export may use: É is code 201, and the apostrophe stays as it is.
    QVERIFY(values.value(1).contains(QLatin1String("&#201;mile<br>O'Brien")));
    QCOMPARE(values.value(2), QString());
    QCOMPARE(values.size(), 3);
    QCOMPARE(record.value("id").toLongLong(), id);
    QCOMPARE(record.value("modif_id").toInt(), 7);
    // The 200 x 100 cover is halved so that its longer side is 100.
    QCOMPARE(record.value("image_size").toList(), (QVariantList{100, 50}));
    QStringList images = record.value("images").toStringList();
    // The order in which the folder lists its pictures is not part of what is checked.
    images.sort();
    // The record keeps the real file names, without entities, since they are needed to find the
    // copies.
    QCOMPARE(images, (QStringList{"l'été.jpg", "q\"uote'd.jpg"}));
    QCOMPARE(record.value("files").toStringList(), QStringList{"notes \"1\".txt"});
    // Every copy named in the record file is there.
    for (const QString &name : images) {
        QVERIFY(QFileInfo::exists(m_output + QStringLiteral("db/it_books_%1_img_b_").arg(id) + name));
        QVERIFY(QFileInfo::exists(m_output + QStringLiteral("db/it_books_%1_img_t_").arg(id) + name));
    }
    QCOMPARE(TestCollection::fileBytes(m_output + QStringLiteral("db/it_books_%1_file_notes \"1\".txt").arg(id)),
             QByteArray("notes"));
    // The record file's signature: table index, id in base 36, counter, flags, publish id.
    QCOMPARE(ctx.signatures.value(QStringLiteral("db/it_books_%1.js").arg(id)),
             QStringLiteral("0_%1_711-pub1").arg(QString::number(id, 36)));
}

void TestRecordFileExport::recordScriptHandsTheRecord()
{
    const qint64 id = addRecord(QStringLiteral("</script> \u2028 \"x\""), QStringList{"a", "b"}, 3);
    WebSynchroContext ctx;
    exportAll(&ctx);
    QFile file(m_output + QStringLiteral("db/it_books_%1.jsonp.js").arg(id));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJSEngine engine;
    // The loaded script calls this function by name, so it has to exist in the engine before the
    // script is evaluated. It collects the calls, which lets the test see that there was exactly
    // one and with which arguments.
    engine.evaluate(
        "var got = []; function tarvisk_recordLoaded(table, id, record) { got.push([table, id, record]); }");
    const QJSValue result = engine.evaluate(QString::fromUtf8(file.readAll()), file.fileName());
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(engine.evaluate("got.length").toInt(), 1);
    QCOMPARE(engine.evaluate("got[0][0]").toString(), table);
    QCOMPARE(engine.evaluate("got[0][1]").toInt(), int(id));
    // The same record as the bare file holds.
    QCOMPARE(engine.evaluate("got[0][2]").toVariant().toMap(), parsed(id));
    // Written and registered with the record file's signature.
    const QString rel = QStringLiteral("db/it_books_%1").arg(id);
    QCOMPARE(ctx.signatures.value(rel + ".jsonp.js"), ctx.signatures.value(rel + ".js"));
}

void TestRecordFileExport::namesLeftOut_data()
{
    // The kind doubles as the folder kind for writeMedia(), and the message is a fragment of the
    // log line expected for the name. The rows need a file system that accepts line feeds and
    // backslashes in names, as those of Linux do.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("hidden picture") << "gallery"
                                    << ".hidden.jpg"
                                    << "is a hidden file";
    QTest::newRow("hidden file") << "files"
                                 << ".notes"
                                 << "is a hidden file";
    QTest::newRow("line feed") << "gallery"
                               << "two\nlines.jpg"
                               << "holds a character";
    QTest::newRow("carriage return") << "files"
                                     << "a\rb.txt"
                                     << "holds a character";
    // U+0085 lies above the ASCII control characters, so a test for codes below 32 alone would let
    // it through.
    QTest::newRow("C1 control") << "files" << QString("a") + QChar(0x85) + "b.txt"
                                << "holds a character";
    QTest::newRow("backslash") << "files"
                               << "q\\d.txt"
                               << "holds a character";
}

void TestRecordFileExport::namesLeftOut()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const qint64 id = addRecord(QStringLiteral("t"), QStringList(), 1);
    writeMedia(id, kind, name, jpeg(QSize(10, 10)));
    // A neighbour in the same folder shows that one refused name does not stop the rest of the
    // folder.
    writeMedia(id, kind, QStringLiteral("kept.jpg"), jpeg(QSize(10, 10)));
    WebSynchroContext ctx;
    // The spy records only what is emitted after it is attached, so it comes before the export.
    QSignalSpy lines(&ctx, &WebSynchroContext::logMessage);
    exportAll(&ctx);
    QStringList said;
    for (const QList<QVariant> &line : qAsConst(lines))
        said << line.first().toString();
    // One line for each refused name, even for a picture, which would otherwise have had two
    // copies.
    QCOMPARE(said.filter(message).size(), 1);
    const QVariantMap record = parsed(id);
    QCOMPARE(record.value(kind == QLatin1String("gallery") ? "images" : "files").toStringList(),
             QStringList{"kept.jpg"});
    // Nothing of it in the site, and every file the bookkeeping lists is there: none half published.
    for (QDirIterator it(m_output, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        QVERIFY2(!it.next().contains(name), qPrintable(it.filePath()));
    ctx.saveSynchronization(m_output);
    WebSynchroList listed;
    listed.loadFrom(m_output, WebSynchroList::synchronizationFileName());
    // Equal counts after saving and loading show that each signature came back as one entry.
    QCOMPARE(listed.count(), ctx.signatures.size());
}

void TestRecordFileExport::mediaCopies()
{
    const qint64 id = addRecord(QStringLiteral("t"), QStringList(), 1);
    writeMedia(id, "cover", QString(), jpeg(QSize(60, 300)));
    writeMedia(id, "gallery", QStringLiteral("wide.jpg"), jpeg(QSize(1600, 400)));
    writeMedia(id, "gallery", QStringLiteral("same.jpg"), jpeg(QSize(1600, 400)));
    WebSynchroContext ctx;
    exportAll(&ctx);
    const QString base = m_output + QStringLiteral("db/it_books_%1").arg(id);
    // The cover is scaled in proportion to a longer side of 100, here by a third: 60 x 300 becomes
    // 20 x 100. The large gallery copy goes from 1600 x 400 to 800 x 200, while the thumbnail is a
    // square of 80 whatever the shape of the picture.
    QCOMPARE(QImageReader(base + QStringLiteral(".jpg")).size(), QSize(20, 100));
    QCOMPARE(QImageReader(base + QStringLiteral("_img_b_wide.jpg")).size(), QSize(800, 200));
    QCOMPARE(QImageReader(base + QStringLiteral("_img_t_wide.jpg")).size(), QSize(80, 80));
    // The same content gives the same signature, under each name; a changed byte another.
    const QString wide = ctx.signatures.value(QStringLiteral("db/it_books_%1_img_b_wide.jpg").arg(id));
    QCOMPARE(ctx.signatures.value(QStringLiteral("db/it_books_%1_img_b_same.jpg").arg(id)), wide);
    QCOMPARE(ctx.signatures.value(QStringLiteral("db/it_books_%1_img_t_wide.jpg").arg(id)), wide);
    // The signature is that of the source picture, not of the scaled copy, which is why the large
    // copy and the thumbnail share it.
    QCOMPARE(wide, HtmlFilterBuilderContext::contentSignature(
                       m_collection->records.factory()->recordGalleryPath(table, id) + QStringLiteral("wide.jpg")));
    QTemporaryDir dir;
    QFile one(dir.filePath("one")), two(dir.filePath("two"));
    QVERIFY(one.open(QIODevice::WriteOnly) && two.open(QIODevice::WriteOnly));
    // The two files have the same length and differ in the last byte only, so neither the size nor
    // the beginning of the content can tell them apart.
    one.write(QByteArray(4096, 'a'));
    two.write(QByteArray(4095, 'a') + 'b');
    // Both are closed before they are read by name, so that buffered bytes are on disk.
    one.close();
    two.close();
    QVERIFY(HtmlFilterBuilderContext::contentSignature(one.fileName()) !=
            HtmlFilterBuilderContext::contentSignature(two.fileName()));
}

void TestRecordFileExport::undecodableImagesRegisterNothing()
{
    const qint64 id = addRecord(QStringLiteral("t"), QStringList(), 1);
    writeMedia(id, "cover", QString(), "not a picture");
    writeMedia(id, "gallery", QStringLiteral("broken.jpg"), "not a picture either");
    writeMedia(id, "gallery", QStringLiteral("good.jpg"), jpeg(QSize(10, 10)));
    // A copy that cannot be made: a folder holds the copy's name.
    writeMedia(id, "files", QStringLiteral("blocked.txt"), "x");
    // The folder contains another one, so it is not empty and cannot be removed like an empty
    // folder to make room for the copy.
    QVERIFY(QDir().mkpath(m_output + QStringLiteral("db/it_books_%1_file_blocked.txt/inside").arg(id)));
    WebSynchroContext ctx;
    exportAll(&ctx);
    QVERIFY(!ctx.signatures.contains(QStringLiteral("db/it_books_%1_file_blocked.txt").arg(id)));
    for (const QString &name : {QStringLiteral("db/it_books_%1.jpg"), QStringLiteral("db/it_books_%1_img_b_broken.jpg"),
                                QStringLiteral("db/it_books_%1_img_t_broken.jpg")}) {
        QVERIFY2(!ctx.signatures.contains(name.arg(id)), qPrintable(name.arg(id)));
        QVERIFY(!QFileInfo::exists(m_output + name.arg(id)));
    }
    QVERIFY(ctx.signatures.contains(QStringLiteral("db/it_books_%1_img_b_good.jpg").arg(id)));
    const QVariantMap record = parsed(id);
    QCOMPARE(record.value("images").toStringList(), QStringList{"good.jpg"});
    QVERIFY(record.value("files").toStringList().isEmpty());
    // A size of -1 by -1 is how the record says that it has no usable cover.
    QCOMPARE(record.value("image_size").toList(), (QVariantList{-1, -1}));
    // Nothing listed in the bookkeeping is missing from the site.
    ctx.saveSynchronization(m_output);
    WebSynchroList listed;
    listed.loadFrom(m_output, WebSynchroList::synchronizationFileName());
    for (const QString &path : listed.toMap().keys())
        QVERIFY2(QFileInfo::exists(m_output + path), qPrintable(path));
}

void TestRecordFileExport::picturesPastTheBound_data()
{
    QTest::addColumn<QString>("fixture");
    // Decoded at four bytes a pixel, 23000 x 23000 would take about 2.1 GB; the two others would
    // take about 1.6 and 1.2 GB.
    QTest::newRow("jpeg header of 23000 x 23000") << "pictures/jpeg-header-declaring-23000x23000.jpg";
    QTest::newRow("png bomb") << "pictures/png-bomb-20000x20000.png";
    QTest::newRow("gif of 20000 x 15000 in 35 bytes") << "pictures/gif-declaring-20000x15000.gif";
}

// A header of a few bytes declaring gigabytes of pixels is refused before anything is decoded:
// the site does as for a picture that cannot be read (no thumbnail, no copies, no size).
void TestRecordFileExport::picturesPastTheBound()
{
    QFETCH(QString, fixture);
    const QByteArray bomb = TestSupport::readData(fixture);
    QVERIFY(!bomb.isEmpty());
    const QString name = QStringLiteral("bomb.") + QFileInfo(fixture).suffix();
    const qint64 id = addRecord(QStringLiteral("t"), QStringList(), 1);
    // The cover's path comes from the collection and not from the fixture, so the PNG and the GIF
    // are stored under that name as well.
    writeMedia(id, "cover", QString(), bomb);
    writeMedia(id, "gallery", name, bomb);
    writeMedia(id, "gallery", QStringLiteral("good.jpg"), jpeg(QSize(10, 10)));
    WebSynchroContext ctx;
    // Taken after the fixture is loaded and the media are written, so that their memory is not
    // counted against the export.
    const qint64 before = TestSupport::peakResidentBytes();
    exportAll(&ctx);
    // No more than the largest picture the bound lets through takes once decoded.
    const qint64 grown = TestSupport::peakResidentBytes() - before;
    // Four bytes a pixel is what a 32-bit image takes.
    QVERIFY2(grown < SystemUtil::maxPicturePixels * 4, qPrintable(QString::number(grown)));
    for (const QString &published :
         {QStringLiteral("db/it_books_%1.jpg"), QStringLiteral("db/it_books_%1_img_b_") + name,
          QStringLiteral("db/it_books_%1_img_t_") + name}) {
        QVERIFY2(!ctx.signatures.contains(published.arg(id)), qPrintable(published.arg(id)));
        QVERIFY(!QFileInfo::exists(m_output + published.arg(id)));
    }
    QVERIFY(ctx.signatures.contains(QStringLiteral("db/it_books_%1_img_t_good.jpg").arg(id)));
    const QVariantMap record = parsed(id);
    QCOMPARE(record.value("images").toStringList(), QStringList{"good.jpg"});
    QCOMPARE(record.value("image_size").toList(), (QVariantList{-1, -1}));
}

// Runs three generations over one site: a first one, one without any change, and one after an
// edit. Each has its own synchronization context, so a later run knows of the first only through
// the list saved in the site folder.
void TestRecordFileExport::secondGenerationWritesNothing()
{
    const qint64 first = addRecord(QStringLiteral("one"), QStringList{"a", "b"}, 1);
    const qint64 second = addRecord(QStringLiteral("two"), QStringList(), 1);
    writeMedia(first, "cover", QString(), jpeg(QSize(30, 30)));
    writeMedia(first, "gallery", QStringLiteral("g.jpg"), jpeg(QSize(30, 30)));
    writeMedia(second, "files", QStringLiteral("f.bin"), "bytes");
    QMap<QString, QString> firstSignatures;
    {
        WebSynchroContext ctx;
        exportAll(&ctx);
        ctx.saveSynchronization(m_output);
        firstSignatures = ctx.signatures;
    }
    // The two records have four scripts between them, so five entries mean that at least some of
    // the media were registered too.
    QVERIFY(firstSignatures.size() >= 5);
    QMap<QString, QDateTime> written;
    for (QDirIterator it(m_output + QStringLiteral("db"), QDir::Files); it.hasNext();) {
        it.next();
        written.insert(it.filePath(), it.fileInfo().lastModified());
    }
    {
        WebSynchroContext ctx;
        ctx.loadSynchronization(m_output);
        // Attached after the list is loaded, so that only messages of the export itself are
        // counted.
        QSignalSpy registered(&ctx, &WebSynchroContext::logMessage);
        exportAll(&ctx);
        QCOMPARE(registered.count(), 0);
        QCOMPARE(ctx.signatures, firstSignatures);
        // Every file of the first run is still touched: none is stale.
        QVERIFY(ctx.untouchedFiles(firstSignatures.keys()).isEmpty());
    }
    for (auto it = written.constBegin(); it != written.constEnd(); ++it)
        QCOMPARE(QFileInfo(it.key()).lastModified(), it.value());

    // An edit raises the counter: only that record file is written again.
    QSqlQuery edit(m_collection->records.factory()->database());
    QVERIFY(edit.exec(
        QStringLiteral("UPDATE books SET title = 'changed', reserved_modified_id = 2 WHERE id = %1").arg(first)));
    WebSynchroContext ctx;
    // The run before did not save, so the list on disk is still that of the first generation.
    ctx.loadSynchronization(m_output);
    QSignalSpy registered(&ctx, &WebSynchroContext::logMessage);
    exportAll(&ctx);
    // Two messages, for the bare record file and then its script form. The other record and the
    // media of both keep their signatures and are left alone.
    QCOMPARE(registered.count(), 2);
    QCOMPARE(registered.at(0).first().toString(), QStringLiteral("db/it_books_%1.js").arg(first));
    QCOMPARE(registered.at(1).first().toString(), QStringLiteral("db/it_books_%1.jsonp.js").arg(first));
    QCOMPARE(parsed(first).value("values").toStringList().value(0), QStringLiteral("changed"));
}

void TestRecordFileExport::recordSharedByTwoFilters()
{
    const qint64 id = addRecord(QStringLiteral("shared"), QStringList(), 1);
    const qint64 other = addRecord(QStringLiteral("other"), QStringList(), 1);
    WebSynchroContext ctx;
    QSignalSpy registered(&ctx, &WebSynchroContext::logMessage);
    int firstCount = 0;
    QCOMPARE(exportAll(&ctx, &firstCount), QStringLiteral("0,%1,0,%2").arg(id).arg(other));
    const int files = registered.count();
    // Two files for each of the two records; neither has any media.
    QCOMPARE(files, 4);
    // The second filter works in another folder, but the record files are shared in "db/". They
    // must not be registered again, the records still count for this filter, and the current
    // folder has to be unchanged after the export.
    ctx.currentFolder = QStringLiteral("second/");
    int secondCount = 0;
    QCOMPARE(exportAll(&ctx, &secondCount), QStringLiteral("0,%1,0,%2").arg(id).arg(other));
    QCOMPARE(secondCount, 2);
    QCOMPARE(registered.count(), files);
    QCOMPARE(ctx.currentFolder, QStringLiteral("second/"));

    // A row whose table index has no mask: only its pair, not counted.
    HtmlFilterBuilderContext context;
    QString script;
    QTextStream stream(&script);
    context.dataStream = &stream;
    QSqlQuery row(m_collection->records.factory()->database());
    QVERIFY(row.exec(QStringLiteral("SELECT id, 5 FROM books ORDER BY id")) && row.next());
    context.exportRecord(&ctx, 0, row);
    stream.flush();
    QCOMPARE(script, QStringLiteral("5,%1").arg(id));
    QCOMPARE(context.recordCount, 0);
}

void TestRecordFileExport::searchWords_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("index");
    // Words are lowercased and lose their accents, while hyphens and parentheses stay part of
    // them. The single letters "à" and "a" are left out.
    QTest::newRow("hyphen, year, one letter, accents") << QVariantList{QStringLiteral("Jean-Luc (1999) à Éléphant a")}
                                                       << QStringList{"(1999):0", "elephant:0", "jean-luc:0"};
    // A word found in several rows lists the row added last first, hence 1 before 0 for "dune".
    QTest::newRow("two rows, later first") << QVariantList{QStringLiteral("Dune"), QStringLiteral("dune messiah")}
                                           << QStringList{"dune:1", "dune:0", "messiah:1"};
    QTest::newRow("not a text") << QVariantList{42} << QStringList();
    // A repeated word is entered once for each occurrence, not once for each row.
    QTest::newRow("twice in a row") << QVariantList{QStringLiteral("go go")} << QStringList{"go:0", "go:0"};
}

void TestRecordFileExport::searchWords()
{
    QFETCH(QVariantList, values);
    HtmlFilterBuilderContext context;
    // The position of a value in the list serves as its row number.
    for (int i = 0; i < values.size(); ++i)
        context.indexSearchWords(i, values.at(i));
    QStringList index;
    // Each entry is flattened to "word:row", with the words in key order, so the expected lists
    // have to be sorted by word.
    for (const QString &word : context.searchIndex.uniqueKeys()) {
        for (qint64 row : context.searchIndex.values(word))
            index << word + QLatin1Char(':') + QString::number(row);
    }
    QTEST(index, "index");
}

// No GUI application is started, so the test runs without a display; reading, scaling and saving
// images does not need one.
QTEST_GUILESS_MAIN(TestRecordFileExport)
#include "tst_recordfileexport.moc"
