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

#include <QIcon>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace
{
using Collection = TestOpenCollection;

class Filter : public GUI_actionFilterInterface
{
public:
    DBFilterData data;
    const DBFilterData *filterData() const override { return &data; }
    QString guiId() const override { return QStringLiteral("f1"); }
    QString labelText() const override { return QStringLiteral("All books"); }
    QIcon panelIcon(OpenCollectionInterface *, const QColor &, const QRect &) const override { return QIcon(); }
};

class Filters : public SiteFilterSource
{
public:
    Filter filter;
    const GUI_actionFilterInterface *findFilter(const QString &guiId) const override
    {
        return guiId == filter.guiId() ? &filter : nullptr;
    }
    QStringList categoryColumns(const GUI_actionFilterInterface *, const QStringList &) const override { return {}; }
    bool categoriesAscendant(const GUI_actionFilterInterface *) const override { return true; }
};

// The site's folder over HTTP on 127.0.0.1, one request per connection; every request is
// logged with its status ("200 /db/it_books_1.jpg").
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
        if (words.value(0) == "GET" && file.startsWith(m_root + QLatin1Char('/')) &&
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

private:
    qint64 addRecord(const QString &title, const QStringList &authors, const QSize &cover = QSize());
    // The page's document once its scripts have run, and the console's messages.
    QString open(const QUrl &url, QStringList *console);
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
    if (!QFileInfo(chromium).isExecutable())
        QSKIP("chromium is not installed (scripts/install-deps.sh installs it): the site is not opened in a browser");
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

    HtmlCollectionBuilder builder(nullptr, m_collection.get(), &m_filters);
    builder.setSite(m_site.path() + QLatin1Char('/'), HtmlExportSettings::defaultTemplateFolder(),
                    QStringLiteral("Books"));
    QSignalSpy finished(&builder, &QThread::finished);
    builder.generate({QStringLiteral("f1")});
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

QTEST_GUILESS_MAIN(TestPublishedSite)
#include "tst_publishedsite.moc"
