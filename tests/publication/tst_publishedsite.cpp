#include "dbfilterdata.h"
#include "gui_actionfilterinterface.h"
#include "htmlcollectionbuilder.h"
#include "htmlexportsettings.h"
#include "maskhtmexportsettings.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayouttabitemdata.h"
#include "masklayouttabsubitemdata.h"
#include "opencollectioninterface.h"
#include "sitefiltersource.h"
#include "testcollection.h"
#include "testopencollection.h"
#include "testsupport.h"

#include <QIcon>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

namespace
{
using Collection = TestOpenCollection;

class Filter : public GUI_actionFilterInterface
{
public:
    Filter(const QString &id, const QString &label) : m_id(id), m_label(label) {}
    DBFilterData data;
    const DBFilterData *filterData() const override { return &data; }
    QString guiId() const override { return m_id; }
    QString labelText() const override { return m_label; }
    QIcon panelIcon(OpenCollectionInterface *, const QColor &, const QRect &) const override { return QIcon(); }

private:
    QString m_id;
    QString m_label;
};

class Filters : public SiteFilterSource
{
public:
    Filter filter{QStringLiteral("f1"), QStringLiteral("All books")};
    // Enough films for a listing of many pages.
    Filter films{QStringLiteral("f2"), QStringLiteral("All films")};
    const GUI_actionFilterInterface *findFilter(const QString &guiId) const override
    {
        return guiId == filter.guiId() ? &filter : (guiId == films.guiId() ? &films : nullptr);
    }
    QStringList categoryColumns(const GUI_actionFilterInterface *, const QStringList &) const override { return {}; }
    bool categoriesAscendant(const GUI_actionFilterInterface *) const override { return true; }
};

// Served beside the site, never part of it: opens a page of the site in a frame of the given
// size and writes a line per page it shows into its own document. With crawl, it then follows
// the links of the page's pager to every page they reach, one after the other; with follow
// (selectors joined by "|"), the link the first selector finds on the first page, then the
// next selector's on the page it leads to, and so on, as a visitor clicks. Each line: the
// current page number (0 where the page has no pager), the rows and the rows filled with their
// record, the pager's entries, the page's content and window widths, whether it has the
// phone's viewport, its address and its first row's text.
const char *const probePage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8" /><style>body { margin: 0; } iframe { border: 0; display: block; }</style></head>
<body><iframe id="frame"></iframe><pre id="report"></pre>
<script>
var parameters = new URLSearchParams(location.search);
var frame = document.getElementById('frame');
frame.style.width = parameters.get('width') + 'px';
frame.style.height = parameters.get('height') + 'px';
var crawl = parameters.get('crawl') === '1';
var follow = (parameters.get('follow') || '').split('|').filter(function (selector) { return selector; });
var queue = [new URL(parameters.get('start'), location.href).href];
var seen = {};
seen[queue[0]] = true;
var lines = [];
var target = '';
function next() {
    if (!queue.length) {
        document.getElementById('report').textContent = lines.join('\n') + '\nend';
        return;
    }
    target = queue.shift();
    frame.src = target;
    setTimeout(wait, 50);
}
// Until the page's scripts have shown what they load (after the document, jQuery's ready
// handlers run later): its rows, every row's record, the record of a record page. Every
// listing here has rows.
function wait() {
    var d = frame.contentDocument;
    var shown = d && frame.contentWindow.location.href === target && d.readyState === 'complete';
    var rows = shown ? d.querySelectorAll('.tarviskRow').length : 0;
    var filled = shown ? d.querySelectorAll('.tarviskRow a').length : 0;
    var listing = shown ? d.getElementById('tarviskResults') : null;
    var record = shown ? d.getElementById('tarviskRecord') : null;
    if (!shown || filled < rows || (listing && !rows) || (record && !record.firstChild)) {
        setTimeout(wait, 50);
        return;
    }
    var e = d.documentElement;
    var current = d.querySelector('#tarviskPages [aria-current=page]');
    var first = d.querySelector('.tarviskRow a');
    lines.push(['page=' + (current ? current.textContent : '0'), 'rows=' + rows, 'filled=' + filled,
                'pager=' + d.querySelectorAll('#tarviskPages a, #tarviskPages span').length,
                'scroll=' + e.scrollWidth, 'client=' + e.clientWidth,
                'viewport=' + (d.querySelector('meta[name=viewport][content="width=device-width, initial-scale=1"]') ? 1 : 0),
                'url=' + encodeURIComponent(frame.contentWindow.location.pathname + frame.contentWindow.location.search),
                'first=' + encodeURIComponent(first ? first.textContent : '')].join(' '));
    if (follow.length) {
        var clicked = d.querySelector(follow.shift());
        if (clicked)
            queue.push(clicked.href);
    }
    if (crawl) {
        d.querySelectorAll('#tarviskPages a').forEach(function (link) {
            if (!seen[link.href]) {
                seen[link.href] = true;
                queue.push(link.href);
            }
        });
    }
    next();
}
next();
</script></body></html>
)";

// The site's folder over HTTP on 127.0.0.1, one request per connection; every request is
// logged with its status ("200 /db/it_books_1.jpg"). "/probe.html" is the probe above.
class SiteServer : public QTcpServer
{
public:
    explicit SiteServer(const QString &root) : m_root(QDir(root).canonicalPath())
    {
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QStringList requests;

private:
    void answer(QTcpSocket *socket)
    {
        if (!socket->canReadLine())
            return;
        const QList<QByteArray> words = socket->readLine().split(' ');
        socket->readAll();
        const QByteArray target = words.value(1).split('?').first();
        const QString path = QUrl::fromPercentEncoding(target);
        const QString file = QDir::cleanPath(m_root + path);
        QByteArray status = "404 Not Found";
        QByteArray body;
        QFile content(file);
        if (words.value(0) == "GET" && path == QLatin1String("/probe.html")) {
            status = "200 OK";
            body = probePage;
        } else if (words.value(0) == "GET" && file.startsWith(m_root + QLatin1Char('/')) &&
                   content.open(QIODevice::ReadOnly)) {
            status = "200 OK";
            body = content.readAll();
        }
        requests << QString::fromLatin1(status.left(3)) + QLatin1Char(' ') + path;
        const QByteArray type = file.endsWith(QLatin1String(".html"))  ? "text/html; charset=utf-8"
                                : file.endsWith(QLatin1String(".css")) ? "text/css"
                                : file.endsWith(QLatin1String(".js"))  ? "text/javascript; charset=utf-8"
                                : file.endsWith(QLatin1String(".jpg")) ? "image/jpeg"
                                                                       : "application/octet-stream";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QString m_root;
};

const QString chromium = QStringLiteral("/usr/bin/chromium");
} // namespace

// The generated site as its visitors see it: opened in headless Chromium from its folder and
// from a loopback HTTP server, its listing, record pages and search, and the browser's console.
class TestPublishedSite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pages_data();
    void pages();
    void pagesFitTheirWindow_data();
    void pagesFitTheirWindow();
    void pagerReachesEveryPage_data();
    void pagerReachesEveryPage();
    void recordLeadsBackToItsListingPage_data();
    void recordLeadsBackToItsListingPage();

private:
    qint64 addRecord(const QString &title, const QStringList &authors, const QSize &cover = QSize());
    // The page's document once its scripts have run, and the console's messages.
    QString open(const QUrl &url, QStringList *console);
    // The probe's lines over HTTP for the page in a window of that size, each as its fields.
    QList<QMap<QString, QString>> probe(const QString &page, const QSize &window, bool crawl,
                                        const QStringList &follow = QStringList());
    // A picture of the page in a window of that size, into TARVISK_GRAB_DIR when it is set.
    void grabForReview(const QString &page, const QSize &window, const QString &name);
    QUrl pageUrl(const QString &page) const;

    std::unique_ptr<Collection> m_collection;
    Filters m_filters;
    QTemporaryDir m_site;
    QTemporaryDir m_profile;
    std::unique_ptr<SiteServer> m_server;
    bool m_overHttp = false;
    QMap<QString, qint64> m_ids;
};

void TestPublishedSite::initTestCase()
{
    if (!QFileInfo(chromium).isExecutable()) {
        const char *missing = "chromium is not installed (scripts/install-deps.sh installs it): the site is not opened "
                              "in a browser";
        if (TestSupport::testToolsRequired())
            QFAIL(missing);
        QSKIP(missing);
    }
    m_collection = std::make_unique<Collection>();
    Collection &c = *m_collection;
    c.masks.setCollectionPath(c.records.path());
    QVERIFY(QDir().mkpath(c.masks.maskFolderPath()));
    auto *mask = new MaskLayoutData;
    mask->setName(QStringLiteral("books"));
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
    for (const QString &type : {MaskLayoutTabSubItemData::galleryTabType(), MaskLayoutTabSubItemData::filesTabType()}) {
        MaskLayoutTabSubItemData tab;
        tab.setTabType(type);
        tabs->tabs().append(tab);
    }
    mask->appendItem(tabs);
    mask->htmlExportSettings()->publish_attached_images = true;
    mask->htmlExportSettings()->publish_attached_files = true;
    mask->htmlExportSettings()->result_field_names = QStringList{"title", "authors"};
    mask->htmlExportSettings()->detailed_field_names = QStringList{"title", "authors"};
    QVERIFY(c.masks.saveMask(mask));
    delete mask;
    auto *films = new MaskLayoutData;
    films->setName(QStringLiteral("films"));
    auto *filmTitle = new MaskLayoutFieldStringData;
    filmTitle->setFieldCode(QStringLiteral("title"));
    filmTitle->setPlacement(0);
    films->appendItem(filmTitle);
    films->htmlExportSettings()->result_field_names = QStringList{"title"};
    films->htmlExportSettings()->detailed_field_names = QStringList{"title"};
    QVERIFY(c.masks.saveMask(films));
    delete films;
    c.masks.reload();
    c.records.useMasks(c.masks.masks());
    QVERIFY(c.records.openAndSync());

    m_ids.insert("dune", addRecord(QStringLiteral("Dune"), {"Frank Herbert", "Second author"}, QSize(200, 300)));
    // A picture of the gallery and an attached file, under the names a user gives them.
    DBFactory *db = c.records.factory();
    const qint64 dune = m_ids.value("dune");
    QVERIFY(QDir().mkpath(db->recordGalleryPath(QStringLiteral("books"), dune)));
    QVERIFY(TestCollection::image(Qt::darkRed, QSize(300, 200))
                .save(db->recordGalleryPath(QStringLiteral("books"), dune) + QStringLiteral("photo one.jpg"), "JPG"));
    QVERIFY(QDir().mkpath(db->recordFilesPath(QStringLiteral("books"), dune)));
    QFile notes(db->recordFilesPath(QStringLiteral("books"), dune) + QStringLiteral("notes #1.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("notes");
    notes.close();
    m_ids.insert("smile", addRecord(QString::fromUtf8("Smile 😀 𝄞"), {"Anon"}));
    m_ids.insert("rtl", addRecord(QString::fromUtf8("שלום \u202Eevil"), {QString::fromUtf8("עמוס עוז"), "Latin"}));
    m_ids.insert("markup", addRecord(QStringLiteral("Bold <b>x</b> & <script>alert(1)</script>"), {"M"}));
    m_filters.filter.data.setTables({QStringLiteral("books")});
    // 25 pages of films, "Film" and "Movie" by turns; one title a single long word, which a
    // narrow window must break.
    QVERIFY(db->database().transaction());
    QSqlQuery film(db->database());
    QVERIFY(film.prepare(QStringLiteral("INSERT INTO films (title, reserved_modified_id) VALUES (?, 1)")));
    for (int i = 1; i <= 250; ++i) {
        film.addBindValue(i == 3
                              ? QStringLiteral("Film_") + QString(120, QLatin1Char('x'))
                              : QStringLiteral("%1 %2").arg(i % 2 ? "Movie" : "Film").arg(i, 3, 10, QLatin1Char('0')));
        QVERIFY(film.exec());
        if (i == 3)
            m_ids.insert("long", film.lastInsertId().toLongLong());
    }
    QVERIFY(db->database().commit());
    m_filters.films.data.setTables({QStringLiteral("films")});

    HtmlCollectionBuilder builder(nullptr, m_collection.get(), &m_filters);
    builder.setSite(m_site.path() + QLatin1Char('/'), HtmlExportSettings::defaultTemplateFolder(),
                    QStringLiteral("Books"));
    QSignalSpy finished(&builder, &QThread::finished);
    builder.generate({QStringLiteral("f1"), QStringLiteral("f2")});
    QVERIFY(finished.wait(60000));
    QCOMPARE(builder.errorMessage(), QString());

    m_server = std::make_unique<SiteServer>(m_site.path());
    QVERIFY(m_server->listen(QHostAddress::LocalHost));
}

void TestPublishedSite::cleanupTestCase()
{
    m_server.reset();
    m_collection.reset();
}

qint64 TestPublishedSite::addRecord(const QString &title, const QStringList &authors, const QSize &cover)
{
    QSqlQuery query(m_collection->records.factory()->database());
    query.prepare(QStringLiteral("INSERT INTO books (title, authors, reserved_modified_id) VALUES (?, ?, 1)"));
    query.addBindValue(title);
    query.addBindValue(MaskLayoutFieldStringData::joinValues(authors));
    if (!query.exec())
        return -1;
    const qint64 id = query.lastInsertId().toLongLong();
    if (cover.isValid()) {
        const QString path =
            m_collection->records.factory()->recordImagePath(QStringLiteral("books"), id, QStringLiteral("cover"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        TestCollection::image(Qt::darkCyan, cover).save(path, "JPG");
    }
    return id;
}

QUrl TestPublishedSite::pageUrl(const QString &page) const
{
    const QString path = page.section(QLatin1Char('?'), 0, 0);
    const QString query = page.section(QLatin1Char('?'), 1);
    QUrl url = m_overHttp ? QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server->serverPort()).arg(path))
                          : QUrl::fromLocalFile(m_site.path() + QLatin1Char('/') + path);
    url.setQuery(query);
    return url;
}

QString TestPublishedSite::open(const QUrl &url, QStringList *console)
{
    QProcess browser;
    // No sandbox: CI runs as root, where Chromium has none. The virtual time budget lets the
    // pages' scripts and requests end before the document is taken.
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + m_profile.path(),
                             "--enable-logging=stderr", "--v=0", "--virtual-time-budget=20000", "--dump-dom",
                             url.toString(QUrl::FullyEncoded)});
    QSignalSpy finished(&browser, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    if (!finished.wait(90000)) {
        browser.kill();
        browser.waitForFinished(5000);
        return QStringLiteral("(the browser did not end)");
    }
    // Messages the page's scripts or the browser sent to the console.
    console->clear();
    for (const QString &line : QString::fromUtf8(browser.readAllStandardError()).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String(":CONSOLE")))
            *console << line;
    }
    return QString::fromUtf8(browser.readAllStandardOutput());
}

void TestPublishedSite::pages_data()
{
    QTest::addColumn<bool>("overHttp");
    QTest::newRow("opened from its folder") << false;
    QTest::newRow("served over HTTP") << true;
}

void TestPublishedSite::pages()
{
    QFETCH(bool, overHttp);
    m_overHttp = overHttp;
    m_server->requests.clear();
    QStringList console;

    const QString index = open(pageUrl("index.html"), &console);
    QVERIFY2(index.contains("<a href=\"f1/listing.html\">All books</a>"), qPrintable(index));
    QVERIFY2(console.isEmpty(), qPrintable(console.join('\n')));

    // Every record's title in the listing, as text: no markup of a value runs.
    const QString listing = open(pageUrl("f1/listing.html"), &console);
    QVERIFY2(console.isEmpty(), qPrintable(console.join('\n')));
    QCOMPARE(listing.count("class=\"tarviskRow\""), 4);
    for (const QString &title :
         {QStringLiteral("Dune"), QString::fromUtf8("Smile 😀 𝄞"), QString::fromUtf8("שלום \u202Eevil"),
          QStringLiteral("Bold &lt;b&gt;x&lt;/b&gt; &amp; &lt;script&gt;alert(1)&lt;/script&gt;")})
        QVERIFY2(listing.contains("<bdi>" + title + "</bdi>"), qPrintable(title + "\n" + listing));
    QVERIFY(!listing.contains("<b>x</b>"));
    QVERIFY(!listing.contains(QChar(QChar::ReplacementCharacter)));
    // Each value isolated, each of a multi-valued field's values on a line of its own.
    QVERIFY2(listing.contains(QString::fromUtf8("dir=\"auto\"><bdi>עמוס עוז</bdi><br><bdi>Latin</bdi></span>")),
             qPrintable(listing));
    const QString dune = QString::number(m_ids.value("dune"));
    QVERIFY(listing.contains("src=\"../db/it_books_" + dune + ".jpg\""));

    // The search finds by a word of the title, in any script.
    const QString found = open(pageUrl("f1/listing.html?q=herbert+dune"), &console);
    QVERIFY2(console.isEmpty(), qPrintable(console.join('\n')));
    QCOMPARE(found.count("class=\"tarviskRow\""), 1);
    QVERIFY(found.contains("<bdi>Dune</bdi>"));
    const QString hebrew = open(pageUrl(QString::fromUtf8("f1/listing.html?q=שלום")), &console);
    QCOMPARE(hebrew.count("class=\"tarviskRow\""), 1);
    QVERIFY(hebrew.contains(QString::fromUtf8("<bdi>שלום \u202Eevil</bdi>")));

    // A record page: its fields and its cover.
    const QString record = open(pageUrl("f1/mask.html?t=0&id=" + dune), &console);
    QVERIFY2(console.isEmpty(), qPrintable(console.join('\n')));
    QVERIFY2(record.contains("<bdi>Frank Herbert</bdi><br><bdi>Second author</bdi>"), qPrintable(record));
    QVERIFY(record.contains("<h2><span class=\"tarviskValue\" data-field=\"title\" dir=\"auto\"><bdi>Dune</bdi>"));
    QVERIFY2(record.contains("class=\"tarviskCover\" src=\"../db/it_books_" + dune + ".jpg\""), qPrintable(record));
    QVERIFY(QFileInfo(m_site.path() + "/db/it_books_" + dune + ".jpg").isFile());
    // The gallery's thumbnail linking its large copy, the attached file under its own name.
    const QString media = "../db/it_books_" + dune;
    QVERIFY2(record.contains("<a href=\"" + media + "_img_b_photo%20one.jpg\"><img src=\"" + media +
                             "_img_t_photo%20one.jpg\" alt=\"photo one.jpg\"></a>"),
             qPrintable(record));
    QVERIFY(record.contains("<a href=\"" + media + "_file_notes%20%231.txt\">notes #1.txt</a>"));
    for (const QString &name : {"_img_b_photo one.jpg", "_img_t_photo one.jpg", "_file_notes #1.txt"})
        QVERIFY2(QFileInfo(m_site.path() + "/db/it_books_" + dune + name).isFile(), qPrintable(name));
    const QString smile = open(pageUrl("f1/mask.html?t=0&id=" + QString::number(m_ids.value("smile"))), &console);
    QVERIFY(smile.contains(QString::fromUtf8("<bdi>Smile 😀 𝄞</bdi>")));
    QVERIFY(!smile.contains("tarviskCover"));

    if (overHttp) {
        // What the pages asked for was there, the record files themselves read over HTTP.
        // (The browser's own asking for an icon aside.)
        QVERIFY2(m_server->requests.filter(QRegularExpression("^404 (?!/favicon.ico$)")).isEmpty(),
                 qPrintable(m_server->requests.join('\n')));
        QVERIFY(m_server->requests.contains("200 /db/it_books_" + dune + ".jpg"));
        QVERIFY(m_server->requests.contains("200 /db/it_books_" + dune + ".js"));
        QVERIFY(m_server->requests.contains("200 /db/it_books_" + dune + "_img_t_photo one.jpg"));
    }
}

QList<QMap<QString, QString>> TestPublishedSite::probe(const QString &page, const QSize &window, bool crawl,
                                                       const QStringList &follow)
{
    QUrl url(QStringLiteral("http://127.0.0.1:%1/probe.html").arg(m_server->serverPort()));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("start"), QUrl::toPercentEncoding(page));
    query.addQueryItem(QStringLiteral("width"), QString::number(window.width()));
    query.addQueryItem(QStringLiteral("height"), QString::number(window.height()));
    query.addQueryItem(QStringLiteral("crawl"), crawl ? QStringLiteral("1") : QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("follow"), QUrl::toPercentEncoding(follow.join(QLatin1Char('|'))));
    url.setQuery(query);
    QProcess browser;
    // The frame has the size asked; the browser's own window is no narrower than 500 pixels.
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + m_profile.path(),
                             QStringLiteral("--window-size=%1,%2").arg(qMax(window.width(), 500)).arg(window.height()),
                             "--virtual-time-budget=120000", "--dump-dom", url.toString(QUrl::FullyEncoded)});
    QSignalSpy finished(&browser, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    QList<QMap<QString, QString>> lines;
    if (!finished.wait(120000)) {
        browser.kill();
        browser.waitForFinished(5000);
        return lines;
    }
    const QString document = QString::fromUtf8(browser.readAllStandardOutput());
    const QRegularExpression report(QStringLiteral("<pre id=\"report\">([^<]*)</pre>"));
    const QString text = report.match(document).captured(1);
    const QStringList rows = text.split(QLatin1Char('\n'));
    // Without its closing line the probe did not come to the end.
    if (rows.isEmpty() || rows.last() != QLatin1String("end"))
        return lines;
    for (const QString &row : rows.mid(0, rows.size() - 1)) {
        QMap<QString, QString> fields;
        for (const QString &field : row.split(QLatin1Char(' ')))
            fields.insert(field.section(QLatin1Char('='), 0, 0),
                          QUrl::fromPercentEncoding(field.section(QLatin1Char('='), 1).toUtf8()));
        lines << fields;
    }
    return lines;
}

void TestPublishedSite::grabForReview(const QString &page, const QSize &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TARVISK_GRAB_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    m_overHttp = true;
    QProcess browser;
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + m_profile.path(),
                             QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                             "--virtual-time-budget=20000", "--screenshot=" + folder + QLatin1Char('/') + name + ".png",
                             pageUrl(page).toString(QUrl::FullyEncoded)});
    QSignalSpy finished(&browser, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    if (!finished.wait(90000))
        browser.kill();
    browser.waitForFinished(5000);
}

void TestPublishedSite::pagesFitTheirWindow_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("crawl"); // every page of a listing
    const QList<QPair<const char *, QSize>> windows{{"wide window", QSize(1400, 900)}, {"phone", QSize(390, 844)}};
    for (const auto &window : windows) {
        const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s, %s", name, window.first); };
        row("index") << "index.html" << window.second << false;
        row("books") << "f1/listing.html" << window.second << true;
        row("a book") << "f1/mask.html?t=0&id=" + QString::number(m_ids.value("dune")) << window.second << false;
        row("films") << "f2/listing.html" << window.second << true;
        row("a long title") << "f2/mask.html?t=0&id=" + QString::number(m_ids.value("long")) << window.second << false;
    }
}

// Each page of the site, in a wide window and on a phone's screen: laid out for the screen
// and no wider than its window.
void TestPublishedSite::pagesFitTheirWindow()
{
    QFETCH(QString, page);
    QFETCH(QSize, window);
    QFETCH(bool, crawl);
    const QList<QMap<QString, QString>> lines = probe(page, window, crawl);
    QVERIFY2(!lines.isEmpty(), qPrintable(page));
    for (const QMap<QString, QString> &line : lines) {
        const QString where =
            line.value("url") + QStringLiteral(": ") + line.value("scroll") + " wide in " + line.value("client");
        QCOMPARE(line.value("viewport"), QStringLiteral("1"));
        QVERIFY2(line.value("scroll").toInt() <= line.value("client").toInt(), qPrintable(where));
    }
    grabForReview(page, window,
                  QStringLiteral("site-") +
                      QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression("[ ,]+"), "-"));
}

void TestPublishedSite::pagerReachesEveryPage_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("titles"); // how every row's title begins
    QTest::newRow("every film") << QString() << 25 << QString();
    QTest::newRow("a search") << "movie" << 13 << "Movie";
}

// From the listing's first page, its pager's links alone lead to every page of it, the search
// kept, each page with its share of the rows; the pager stays a few links however many pages.
void TestPublishedSite::pagerReachesEveryPage()
{
    QFETCH(QString, search);
    QFETCH(int, pages);
    QFETCH(QString, titles);
    const QString start = search.isEmpty() ? QStringLiteral("f2/listing.html") : "f2/listing.html?q=" + search;
    const QList<QMap<QString, QString>> lines = probe(start, QSize(390, 844), true);
    QSet<int> reached;
    // The long title took the place of a "Movie".
    const int rows = search.isEmpty() ? 250 : 124;
    for (const QMap<QString, QString> &line : lines) {
        const int page = line.value("page").toInt();
        const QString where = line.value("url");
        reached.insert(page);
        QCOMPARE(line.value("rows").toInt(), qMin(10, rows - (page - 1) * 10));
        QVERIFY2(line.value("pager").toInt() <= 9, qPrintable(where));
        QVERIFY2(line.value("first").startsWith(titles), qPrintable(where + ": " + line.value("first")));
        if (!search.isEmpty() && page > 1)
            QVERIFY2(where.contains("q=" + search), qPrintable(where));
    }
    QSet<int> every;
    for (int page = 1; page <= pages; ++page)
        every.insert(page);
    QCOMPARE(reached, every);
}

void TestPublishedSite::recordLeadsBackToItsListingPage_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("search");
    QTest::newRow("first page") << "f2/listing.html" << 1 << QString();
    QTest::newRow("a page far in") << "f2/listing.html?p=20" << 20 << QString();
    QTest::newRow("a page of a search") << "f2/listing.html?q=movie&p=3" << 3 << "movie";
}

// A visitor opens a record from a page of a listing and goes "Back to the list": the same page
// of the same listing, its search kept, with the same rows.
void TestPublishedSite::recordLeadsBackToItsListingPage()
{
    QFETCH(QString, listing);
    QFETCH(int, page);
    QFETCH(QString, search);
    const QList<QMap<QString, QString>> lines =
        probe(listing, QSize(1400, 900), false, {QStringLiteral(".tarviskRow a"), QStringLiteral("#tarviskBack")});
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).value("page").toInt(), page);
    QVERIFY2(lines.at(1).value("url").startsWith("/f2/mask.html?"), qPrintable(lines.at(1).value("url")));
    const QMap<QString, QString> &back = lines.at(2);
    QVERIFY2(back.value("url").startsWith("/f2/listing.html"), qPrintable(back.value("url")));
    QCOMPARE(back.value("page").toInt(), page);
    QCOMPARE(back.value("first"), lines.at(0).value("first"));
    if (!search.isEmpty())
        QVERIFY2(back.value("url").contains("q=" + search), qPrintable(back.value("url")));
}

QTEST_GUILESS_MAIN(TestPublishedSite)
#include "tst_publishedsite.moc"
