#include "dbfilterdata.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "gui_actionfilter.h"
#include "masklayoutdata.h"
#include "masklayouttabitemdata.h"
#include "searchresultproxymodel.h"
#include "searchwidgetmodel.h"
#include "stylizedbutton.h"
#include "testsupport.h"
#include "thematicsfactory.h"
#include "webimporter.h"
#include "webimportfixture.h"
#include "webpictureloader.h"

#include <QComboBox>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// The import of chosen results into the multimedia collection: every column of the record as
// its driver gives it from the fixture's reply, the picture fetched (never a reply's text),
// the driver's name and the result's identifier in the reserved columns, one creation that
// one Undo takes back, and the view the controller shows after; pictures that must not be
// stored (a local file, a failed or oversized fetch, bytes that are no picture) leave the
// record without one, and Cancel while a picture comes writes nothing.
class TestWebImportImport : public QObject
{
    Q_OBJECT
private slots:
    void imports_data();
    void imports();
    void oneUndoTakesAllBack();
    void importListColumnsShowWhole();
    void importIntoATableNotShown();
    void hostilePictures_data();
    void hostilePictures();
    void cancelWhilePicturesCome();
    void closingAsksAboutTheList();

private:
    // The stored record's columns that hold something, as "code=value" (dates "date:ISO"),
    // the reserved ones apart from the text tabs left out.
    static QStringList stored(WebImportFixture &f, const QString &table, qint64 id);
    // The ids of the table's records, in order.
    static QList<qint64> ids(WebImportFixture &f, const QString &table);
};

namespace
{
// The book mask gains a text tab "summary", whose column is "reserved_text_tab_summary".
bool addSummaryTab(const QString &folder)
{
    MaskLayoutData mask;
    QString error;
    if (!mask.load(folder + QStringLiteral("mask/book.xml"), &error))
        return false;
    auto *tabs = new MaskLayoutTabItemData;
    tabs->geometry().pos = QPoint(20, 400);
    tabs->geometry().size = QSize(300, 150);
    tabs->addTab(QStringLiteral("Summary"), QString(), QStringLiteral("summary"));
    tabs->setTabId(QStringLiteral("t1"));
    mask.appendItem(tabs);
    return mask.saveToFolder(folder + QStringLiteral("mask/"), &error);
}
} // namespace

QStringList TestWebImportImport::stored(WebImportFixture &f, const QString &table, qint64 id)
{
    const QMap<QString, QVariant> row = f.collection.row(table, id);
    const DBTableData *definition = f.collection.proxy->tableFactory()->table(table);
    QStringList values;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        if (!definition || !definition->hasField(it.key()))
            continue;
        const DBTableFieldData field = definition->field(it.key());
        if (field.isImage() || it.value().isNull() || it.value().toString().isEmpty())
            continue;
        if (it.key().startsWith(QLatin1String("reserved_")) && !field.isTextTab())
            continue;
        const QString value =
            field.isDate() && field.type() == DBTableFieldData::Date
                ? QStringLiteral("date:") + QDate::fromJulianDay(it.value().toLongLong()).toString(Qt::ISODate)
                : it.value().toString();
        values << it.key() + QLatin1Char('=') + value;
    }
    values.sort();
    return values;
}

QList<qint64> TestWebImportImport::ids(WebImportFixture &f, const QString &table)
{
    QList<qint64> list;
    QSqlQuery query(f.collection.db()->database());
    query.exec(QStringLiteral("SELECT id FROM %1 WHERE reserved_trash_tag IS NULL ORDER BY id").arg(table));
    while (query.next())
        list << query.value(0).toLongLong();
    return list;
}

void TestWebImportImport::imports_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<int>("driver");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QColor>("picture");
    // The columns as the drivers' field values give them from the same replies.
    const QStringList book{"authors=Frank Herbert",
                           "buy_price=9.90 EUR",
                           "eancode=9782266233200",
                           "editor=Pocket",
                           "pages_number=928",
                           "publication_date=date:2012-10-04",
                           "title=Dune"};

    QTest::newRow("Amazon book") << "multimedia" << int(WebImportFixture::Amazon) << "book"
                                 << "Dune" << 0 << "book" << book << "Amazon"
                                 << "2266233203" << QColor(Qt::darkYellow);
    QTest::newRow("Amazon film") << "multimedia" << int(WebImportFixture::Amazon) << "video"
                                 << "Metropolis" << 0 << "video"
                                 << QStringList{"directors=Fritz Lang", "duration=147", "eancode=3700301007806",
                                                "format=PAL, Noir et blanc", "title=Metropolis"}
                                 << "Amazon"
                                 << "B00005JNOG" << QColor(Qt::darkGray);
    QTest::newRow("Discogs release") << "multimedia" << int(WebImportFixture::Discogs) << "music"
                                     << "nevermind" << 0 << "cd"
                                     << QStringList{"artists=Nirvana", "label=DGC", "title=Nevermind",
                                                    "tracks=Smells Like Teen Spirit, In Bloom, Come As You Are"}
                                     << "Discogs"
                                     << "367084" << QColor(Qt::darkGreen);
    QTest::newRow("AlloCine film") << "multimedia" << int(WebImportFixture::AlloCine) << "video"
                                   << "metropolis" << 0 << "video"
                                   << QStringList{"directors=Fritz Lang", "duration=147", "format=Noir et blanc",
                                                  "rank=90", QStringLiteral("title=Métropolis")}
                                   << "AlloCine"
                                   << "1234" << QColor(Qt::black);
    QTest::newRow("BDGest album") << "multimedia" << int(WebImportFixture::BDGest) << "book"
                                  << "Lune" << 1 << "book"
                                  << QStringList{"eancode=9782800100000", "editor=Dupuis", "pages_number=48",
                                                 QStringLiteral("title=L'été à Paris")}
                                  << "BDGest"
                                  << "67890" << QColor(Qt::darkBlue);
    // A mask with a text tab: its columns are asked for with no item.
    QTest::newRow("Amazon book, text tab")
        << "book" << int(WebImportFixture::Amazon) << "book"
        << "Dune" << 0 << "book"
        << (QStringList(book) << QStringLiteral("reserved_text_tab_summary=Sur Arrakis, la planète des sables."))
        << "Amazon"
        << "2266233203" << QColor(Qt::darkYellow);
}

void TestWebImportImport::imports()
{
    QFETCH(QString, collection);
    QFETCH(int, driver);
    QFETCH(QString, category);
    QFETCH(QString, words);
    QFETCH(int, row);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QString, source);
    QFETCH(QString, id);
    QFETCH(QColor, picture);
    WebImportFixture f(collection);
    if (QByteArray(QTest::currentDataTag()).endsWith("text tab"))
        f.prepare = &addSummaryTab;
    QVERIFY(f.setUp());
    f.routeAmazon(category == QLatin1String("video") ? QStringLiteral("reply-video.xml")
                                                     : QStringLiteral("reply-book.xml"));
    f.routeBDGest();
    f.routeDiscogs();
    f.routeAlloCine();
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, driver, words, category));
    QTRY_VERIFY(window->resultModel()->rowCount() > row);
    QTRY_VERIFY(!window->resultModel()->picture(row).isNull());
    // The user picks the result and adds it.
    const QModelIndex chosen = window->shownResults()->mapFromSource(window->resultModel()->index(row, 0));
    window->resultList()->selectionModel()->select(chosen,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::mouseClick(window->addButton(), Qt::LeftButton);
    QCOMPARE(window->importList()->topLevelItemCount(), 1);
    auto *target =
        qobject_cast<QComboBox *>(window->importList()->itemWidget(window->importList()->topLevelItem(0), 2));
    QVERIFY(target);
    QCOMPARE(target->currentData().toString(), table);
    TestSupport::grabForReview(window, QStringLiteral("webimport-importlist-") + source);

    const QList<qint64> before = ids(f, table);
    const int commands = f.collection.stack()->count();
    QSignalSpy finished(window, &WebImportWidget::importFinished);
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(window->importedTables(), QStringList{table});
    QCOMPARE(window->importList()->topLevelItemCount(), 0);
    QCOMPARE(f.collection.stack()->count(), commands + 1);
    const QList<qint64> after = ids(f, table);
    QCOMPARE(after.size(), before.size() + 1);
    const qint64 made = after.last();

    const QMap<QString, QVariant> values = f.collection.row(table, made);
    QCOMPARE(values.value(QStringLiteral("reserved_web_import_source")).toString(), source);
    QCOMPARE(values.value(QStringLiteral("reserved_web_import_id")).toString(), id);
    QStringList expected = columns;
    expected.sort();
    QCOMPARE(stored(f, table, made), expected);
    const QImage image(f.collection.db()->recordImagePath(table, made));
    QVERIFY(!image.isNull());
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    QVERIFY2(qAbs(middle.red() - picture.red()) < 24 && qAbs(middle.green() - picture.green()) < 24 &&
                 qAbs(middle.blue() - picture.blue()) < 24,
             qPrintable(middle.name()));
    // The current view reads every table: it shows the new record.
    QTRY_VERIFY(f.collection.model()->rowCount() > 0);
    QCOMPARE(f.collection.proxy->specialViewKey(), QString());
}

namespace
{
// Chooses the results of those rows and adds them to the items to import.
void addRows(WebImportWidget *window, const QList<int> &rows)
{
    window->resultList()->selectionModel()->clearSelection();
    for (int row : rows)
        window->resultList()->selectionModel()->select(
            window->shownResults()->mapFromSource(window->resultModel()->index(row, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(window->addButton(), Qt::LeftButton);
}
} // namespace

void TestWebImportImport::oneUndoTakesAllBack()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeAmazon(QStringLiteral("reply-book.xml"));
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::Amazon, QStringLiteral("Dune"), QStringLiteral("book")));
    QTRY_COMPARE(window->resultModel()->rowCount(), 2);
    addRows(window, {0, 1});
    QCOMPARE(window->importList()->topLevelItemCount(), 2);
    // The same result twice is listed once.
    addRows(window, {1});
    QCOMPARE(window->importList()->topLevelItemCount(), 2);
    const QList<qint64> before = ids(f, QStringLiteral("book"));
    const int commands = f.collection.stack()->count();
    QSignalSpy finished(window, &WebImportWidget::importFinished);
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(ids(f, QStringLiteral("book")).size(), before.size() + 2);
    QCOMPARE(f.collection.stack()->count(), commands + 1);
    f.collection.stack()->undo();
    QCOMPARE(ids(f, QStringLiteral("book")), before);
    f.collection.stack()->redo();
    QCOMPARE(ids(f, QStringLiteral("book")).size(), before.size() + 2);
}

// On a small screen the lists are narrow: the results' author, date and source, the import
// list's source and target choice still show whole, and the titles take what is left without
// a scroll bar.
void TestWebImportImport::importListColumnsShowWhole()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeAmazon(QStringLiteral("reply-book.xml"));
    WebImportWidget *window = f.window();
    QVERIFY(window);
    window->resize(800, 600);
    QVERIFY(f.search(window, WebImportFixture::Amazon, QStringLiteral("Dune"), QStringLiteral("book")));
    QTRY_COMPARE(window->resultModel()->rowCount(), 2);
    addRows(window, {0, 1});
    QTreeWidget *list = window->importList();
    QCOMPARE(list->topLevelItemCount(), 2);
    const auto whole = [](const QTreeView *tree, int column) {
        const QAbstractItemView *view = tree;
        const QHeaderView *header = tree->header();
        return header->sectionSize(column) >= qMax(view->sizeHintForColumn(column), header->sectionSizeHint(column));
    };
    QTRY_VERIFY(whole(list, 1) && whole(list, 2));
    auto *combo = qobject_cast<QComboBox *>(list->itemWidget(list->topLevelItem(0), 2));
    QVERIFY(combo);
    QTRY_VERIFY(combo->width() >= combo->sizeHint().width());
    QHeaderView *header = list->header();
    QVERIFY(header->length() <= list->viewport()->width());
    QVERIFY(header->sectionSize(0) > header->sectionSize(1));

    QTreeView *results = window->resultList();
    QVERIFY(results->isVisible());
    for (int column : {SearchWidgetModel::FromColumn, SearchWidgetModel::DateColumn, SearchWidgetModel::SourceColumn})
        QVERIFY2(whole(results, column), qPrintable(results->model()->headerData(column, Qt::Horizontal).toString()));
    QVERIFY(results->header()->length() <= results->viewport()->width());
    QVERIFY(results->header()->sectionSize(SearchWidgetModel::TitleColumn) > 0);
}

// A book imported while the view shows the films alone: the recent imports are shown instead.
void TestWebImportImport::importIntoATableNotShown()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeAmazon(QStringLiteral("reply-book.xml"));
    auto *all = qobject_cast<GUI_actionFilter *>(f.collection.proxy->findGuiElement(QStringLiteral("all_records")));
    QVERIFY(all);
    all->filterData()->setTables({QStringLiteral("video")});
    f.collection.proxy->force_sendViewRequest();
    QCOMPARE(f.collection.proxy->currentSearchContext()->tables(f.collection.proxy->tableFactory()),
             QStringList{"video"});
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::Amazon, QStringLiteral("Dune"), QStringLiteral("book")));
    QTRY_COMPARE(window->resultModel()->rowCount(), 2);
    addRows(window, {0, 1});
    QSignalSpy finished(window, &WebImportWidget::importFinished);
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(f.collection.proxy->specialViewKey(), QStringLiteral("$web_import"));
    QVERIFY(f.collection.waitForRows(2));
}

void TestWebImportImport::hostilePictures_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("fetches");
    // A path of the site no request may reach.
    QTest::addColumn<QString>("notAsked");
    // "%1" is the site's address, "%2" a picture file of the database's own image folders, "%3"
    // the address of the other server, over https.
    QTest::newRow("a local file") << "file:///etc/passwd" << QString() << 0 << QString();
    QTest::newRow("a local path as the image's text") << "%2" << QString() << 0 << QString();
    QTest::newRow("missing") << "%1/missing.jpg"
                             << "/missing.jpg" << 1 << QString();
    QTest::newRow("not a picture") << "%1/page.jpg"
                                   << "/page.jpg" << 1 << QString();
    QTest::newRow("past the cap") << "%1/huge.jpg"
                                  << "/huge.jpg" << 1 << QString();
    QTest::newRow("redirected to a local file") << "%1/moved.jpg"
                                                << "/moved.jpg" << 1 << QString();
    // The same server under another name: the name is what a redirect may not change.
    QTest::newRow("redirected to another host") << "%1/elsewhere.jpg"
                                                << "/elsewhere.jpg" << 1 << "/R-367084-1.jpg";
    QTest::newRow("redirected from https to http") << "%3/downgraded.jpg" << QString() << 1 << "/R-367084-1.jpg";
}

void TestWebImportImport::hostilePictures()
{
    QFETCH(QString, uri);
    QFETCH(QString, path);
    QFETCH(int, fetches);
    QFETCH(QString, notAsked);
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeDiscogs();
    // A picture the database would take from a folder it trusts, had the reply's text been used.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString local = folder.filePath(QStringLiteral("cover.jpg"));
    QFile cover(local);
    QVERIFY(cover.open(QIODevice::WriteOnly));
    cover.write(WebImportFixture::jpeg(QSize(20, 20), Qt::red));
    cover.close();
    f.collection.db()->addImageFolder(folder.path());
    const QString address = QStringLiteral("http://") + f.site.hostAndPort();
    QByteArray release =
        f.sitePictures(TestSupport::readData(QStringLiteral("search_engine/discogs/release-367084.xml")));
    QString named = uri;
    named.replace(QLatin1String("%1"), address)
        .replace(QLatin1String("%2"), local)
        .replace(QLatin1String("%3"), QStringLiteral("https://") + f.amazon.hostAndPort());
    // The picture and its thumbnail, which the driver takes when the picture is no web address.
    for (const char *file : {"/R-367084-1.jpg", "/R-150-367084-1.jpg"}) {
        const QByteArray original = "\"" + address.toLatin1() + file + "\"";
        QVERIFY(release.contains(original));
        release.replace(original, "\"" + named.toHtmlEscaped().toUtf8() + "\"");
    }
    f.site.route(QStringLiteral("/release/367084"), LoopbackHttpServer::content(release, "text/xml"));
    f.site.route(QStringLiteral("/page.jpg"), LoopbackHttpServer::content("<html><body>no</body></html>", "text/html"));
    f.site.route(QStringLiteral("/huge.jpg"),
                 LoopbackHttpServer::content(WebImportFixture::jpeg(QSize(40, 40), Qt::blue) +
                                                 QByteArray(int(WebPictureLoader::MaximumSize), '\0'),
                                             "image/jpeg"));
    f.site.route(QStringLiteral("/moved.jpg"), LoopbackHttpServer::redirect(QStringLiteral("file:///etc/passwd")));
    f.site.route(QStringLiteral("/elsewhere.jpg"),
                 LoopbackHttpServer::redirect(QStringLiteral("http://localhost:%1/R-367084-1.jpg").arg(f.site.port())));
    f.amazon.route(QStringLiteral("/downgraded.jpg"), LoopbackHttpServer::redirect(address + "/R-367084-1.jpg"));
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::Discogs, QStringLiteral("nevermind")));
    QTRY_VERIFY(window->resultModel()->rowCount() > 0);
    int row = -1;
    for (int i = 0; i < window->resultModel()->rowCount(); ++i)
        if (window->resultModel()->index(i, 0).data(SearchWidgetModel::IdRole).toString() == QLatin1String("367084"))
            row = i;
    QVERIFY(row >= 0);
    // An address that is no web page is not even asked for.
    QCOMPARE(window->resultModel()->pictureUrl(row).isEmpty(), fetches == 0);
    addRows(window, {row});
    QSignalSpy finished(window, &WebImportWidget::importFinished);
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    const QList<qint64> made = ids(f, QStringLiteral("cd"));
    QCOMPARE(made.size(), 1);
    // The record without a picture, nothing of the file stored.
    QVERIFY(!QFileInfo::exists(f.collection.db()->recordImagePath(QStringLiteral("cd"), made.first())));
    QVERIFY(f.collection.row(QStringLiteral("cd"), made.first()).value(QStringLiteral("image")).isNull());
    QCOMPARE(f.collection.row(QStringLiteral("cd"), made.first()).value(QStringLiteral("title")).toString(),
             QStringLiteral("Nevermind"));
    if (!path.isEmpty())
        QVERIFY(f.site.requestCount(path) >= fetches);
    if (!notAsked.isEmpty())
        QCOMPARE(f.site.requestCount(notAsked), 0);
}

void TestWebImportImport::cancelWhilePicturesCome()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeAmazon(QStringLiteral("reply-book.xml"));
    LoopbackHttpServer::Reply stalled;
    stalled.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    stalled.body = WebImportFixture::jpeg(QSize(60, 90), Qt::darkYellow);
    stalled.announcedLength = stalled.body.size() * 4;
    f.site.route(QStringLiteral("/I/51dune+.jpg"), stalled);
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::Amazon, QStringLiteral("Dune"), QStringLiteral("book")));
    QTRY_COMPARE(window->resultModel()->rowCount(), 2);
    addRows(window, {0, 1});
    const QList<qint64> before = ids(f, QStringLiteral("book"));
    const int commands = f.collection.stack()->count();
    const int fetched = f.site.requestCount(QStringLiteral("/I/51dune+.jpg"));
    QSignalSpy finished(window, &WebImportWidget::importFinished);
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    QProgressDialog *progress = window->importer()->progressDialog();
    QVERIFY(progress);
    QTRY_VERIFY(progress->isVisible());
    QTRY_VERIFY(f.site.requestCount(QStringLiteral("/I/51dune+.jpg")) > fetched);
    TestSupport::grabForReview(progress, QStringLiteral("webimport-progress"));
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!window->importer()->isRunning());
    QVERIFY(finished.isEmpty());
    QCOMPARE(ids(f, QStringLiteral("book")), before);
    QCOMPARE(f.collection.stack()->count(), commands);
    // The items stay, to be imported later.
    QCOMPARE(window->importList()->topLevelItemCount(), 2);
    QVERIFY(window->importButton()->isEnabled());
}

void TestWebImportImport::closingAsksAboutTheList()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeAmazon(QStringLiteral("reply-book.xml"));
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::Amazon, QStringLiteral("Dune"), QStringLiteral("book")));
    QTRY_COMPARE(window->resultModel()->rowCount(), 2);
    addRows(window, {0});
    f.collection.answers->queueButton(QMessageBox::No);
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(window->importList()->topLevelItemCount(), 1);
    QCOMPARE(f.collection.answers->messages().size(), 1);
    QCOMPARE(f.collection.answers->messages().first().kind, DialogSeam::MessageKind::Question);
    f.collection.answers->queueButton(QMessageBox::Yes);
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QCOMPARE(window->importList()->topLevelItemCount(), 0);
    // Closed by the user, it stays the collection's window.
    QCOMPARE(f.window(), window);
    QVERIFY(window->close());
    QCOMPARE(f.collection.answers->messages().size(), 2);
}

QTEST_MAIN(TestWebImportImport)
#include "tst_webimportimport.moc"
