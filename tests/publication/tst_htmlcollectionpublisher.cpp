#include "ftptestserver.h"
#include "htmlcollectionpublisher.h"
#include "htmlexportsettings.h"
#include "testcollection.h"
#include "vsftpdtestserver.h"
#include "websynchrolist.h"

#include <QtTest>

// The incremental upload of a generated site to a local pyftpdlib server and a real vsftpd: what is sent and
// removed, where, what the log says, what "$publish_log.xml" records after clean runs, failed
// runs and aborts, and that tampered bookkeeping never reaches outside the site.
class TestHtmlCollectionPublisher : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstPublication_data();
    void firstPublication();
    void nothingToPublish();
    void changesOnly();
    void siteGone();
    void failedUploadIsRecordedUpToIt();
    void tamperedLogStaysInside();
    void bookkeepingStaysHere();
    void vsftpdPublications_data();
    void vsftpdPublications();
    void abortDuringRemovals();
    void removedByHand();
    void noBackEnd();
    void refusedLogin();
    void teardown();

private:
    void writeSite(const QStringList &keys, const QString &id = QStringLiteral("1"));
    void writeList(const QString &fileName, const QList<QPair<QString, QString>> &entries);
    // Filled for the test server's account.
    void fill(HtmlExportSettings *s, const QString &folder = QString(), const QString &sub = QString()) const;
    QStringList publishTo(const QString &folder = QString(), HtmlCollectionPublisher **kept = nullptr,
                          const std::function<void(HtmlCollectionPublisher *, const QString &)> &onLine = {});
    // Publishes and waits for the end; the log lines in order.
    QStringList publish(const HtmlExportSettings &settings, HtmlCollectionPublisher **kept = nullptr,
                        const std::function<void(HtmlCollectionPublisher *, const QString &)> &onLine = {});
    QMap<QString, QString> publishLog() const;

    std::unique_ptr<FtpTestServer> m_server;
    std::unique_ptr<QTemporaryDir> m_site;
    QString m_local;
    std::unique_ptr<HtmlCollectionPublisher> m_publisher;
    QString m_caFile;
};

void TestHtmlCollectionPublisher::init()
{
    m_server = std::make_unique<FtpTestServer>();
    QVERIFY(m_server->isRunning());
    m_site = std::make_unique<QTemporaryDir>();
    m_local = m_site->path() + QLatin1Char('/');
}

void TestHtmlCollectionPublisher::cleanup()
{
    m_publisher.reset();
    m_server.reset();
    m_site.reset();
}

void TestHtmlCollectionPublisher::writeSite(const QStringList &keys, const QString &id)
{
    QList<QPair<QString, QString>> entries;
    for (const QString &key : keys) {
        const QString path = m_local + key;
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(key.toUtf8() + " " + id.toUtf8());
        entries << qMakePair(key, id);
    }
    writeList(WebSynchroList::synchronizationFileName(), entries);
}

void TestHtmlCollectionPublisher::writeList(const QString &fileName, const QList<QPair<QString, QString>> &entries)
{
    WebSynchroList list;
    for (const auto &entry : entries)
        list.appendItem(entry.first, entry.second);
    list.saveTo(m_local, fileName);
}

void TestHtmlCollectionPublisher::fill(HtmlExportSettings *s, const QString &folder, const QString &sub) const
{
    s->type_publication = HtmlExportSettings::Ftp;
    s->sub_folder = sub;
    s->ftpSettings()->host = QStringLiteral("127.0.0.1");
    s->ftpSettings()->port = m_server->port();
    s->ftpSettings()->login = QStringLiteral("user");
    s->ftpSettings()->setPassword(QStringLiteral("secret"));
    s->ftpSettings()->folder = folder;
}

QStringList
TestHtmlCollectionPublisher::publishTo(const QString &folder, HtmlCollectionPublisher **kept,
                                       const std::function<void(HtmlCollectionPublisher *, const QString &)> &onLine)
{
    HtmlExportSettings s;
    fill(&s, folder);
    return publish(s, kept, onLine);
}

QStringList
TestHtmlCollectionPublisher::publish(const HtmlExportSettings &s, HtmlCollectionPublisher **kept,
                                     const std::function<void(HtmlCollectionPublisher *, const QString &)> &onLine)
{
    m_publisher = std::make_unique<HtmlCollectionPublisher>();
    HtmlCollectionPublisher *publisher = m_publisher.get();
    QStringList lines;
    bool done = false;
    // Queued to this thread, in the order the run emits them.
    connect(publisher, &HtmlCollectionPublisher::logMessage, this, [&](const QString &line) { lines << line; });
    // In the run's thread as the line is emitted: what it does lands at that point of the run,
    // however late this thread would hear of the line.
    QMetaObject::Connection direct;
    if (onLine)
        direct = connect(
            publisher, &HtmlCollectionPublisher::logMessage, publisher,
            [&](const QString &line) { onLine(publisher, line); }, Qt::DirectConnection);
    connect(publisher, &QThread::finished, this, [&]() { done = true; });
    publisher->setCertificateAuthorities(m_caFile);
    publisher->publish(s, m_local);
    [&]() { QTRY_VERIFY_WITH_TIMEOUT(done, 60000); }();
    disconnect(publisher, nullptr, this, nullptr);
    disconnect(direct);
    if (kept)
        *kept = publisher;
    return lines;
}

QMap<QString, QString> TestHtmlCollectionPublisher::publishLog() const
{
    WebSynchroList list;
    list.loadFrom(m_local, WebSynchroList::publishLogFileName());
    return list.toMap();
}

void TestHtmlCollectionPublisher::firstPublication_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("remote");
    QTest::newRow("folder and sub folder") << "/site"
                                           << "www"
                                           << "site/www/";
    QTest::newRow("folder with slash") << "/site/"
                                       << ""
                                       << "site/";
    QTest::newRow("neither") << ""
                             << ""
                             << "";
}

void TestHtmlCollectionPublisher::firstPublication()
{
    QFETCH(QString, folder);
    QFETCH(QString, sub);
    QFETCH(QString, remote);
    const QStringList keys{"f1/a.js", "f1/b.js", "f2/c.js", "index.html"};
    writeSite(keys);
    HtmlExportSettings s;
    fill(&s, folder, sub);
    const QStringList lines = publish(s);
    const QString clear = lines.value(1);
    QVERIFY2(clear.contains(QStringLiteral("not encrypted")), qPrintable(lines.join('\n')));
    QStringList withoutNotice = lines;
    withoutNotice.removeAt(1);
    QCOMPARE(withoutNotice,
             (QStringList{"Folder f1/", "File a.js updated", "File b.js updated", "Folder f2/", "File c.js updated",
                          "File index.html updated", "HTML publication finished !"}));
    for (const QString &key : keys) {
        QFile file(m_server->root() + remote + key);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QCOMPARE(file.readAll(), key.toUtf8() + " 1");
    }
    WebSynchroList log;
    log.loadFrom(m_local, WebSynchroList::publishLogFileName());
    QStringList logged;
    for (const WebSynchroListItem &item : log.items())
        logged << item.key + QLatin1Char('=') + item.id;
    QCOMPARE(logged, (QStringList{"f1/a.js=1", "f1/b.js=1", "f2/c.js=1", "index.html=1"}));
    for (const QString &line : lines)
        QVERIFY(!line.contains(QStringLiteral("secret")));
}

void TestHtmlCollectionPublisher::nothingToPublish()
{
    writeSite({"index.html"});
    QVERIFY(QFile::copy(m_local + WebSynchroList::synchronizationFileName(),
                        m_local + WebSynchroList::publishLogFileName()));
    const QDateTime before = QFileInfo(m_local + WebSynchroList::publishLogFileName()).lastModified();
    HtmlCollectionPublisher *publisher = nullptr;
    QCOMPARE(publishTo(QString(), &publisher), QStringList{"Nothing to publish !"});
    QVERIFY(publisher->errorMessage().isEmpty());
    QCOMPARE(QFileInfo(m_local + WebSynchroList::publishLogFileName()).lastModified(), before);
    QVERIFY(!m_server->events().contains(QStringLiteral("CONNECT")));
}

void TestHtmlCollectionPublisher::changesOnly()
{
    writeSite({"a.html", "b.html", "old.html"});
    publishTo();
    QVERIFY(QFile::exists(m_server->root() + "old.html"));
    m_server->clearEvents();
    writeList(WebSynchroList::synchronizationFileName(), {{"a.html", "1"}, {"b.html", "2"}});
    const QStringList lines = publishTo();
    QVERIFY2(lines.contains("File b.html updated") && lines.contains("File old.html removed"),
             qPrintable(lines.join('\n')));
    QVERIFY(!lines.contains("File a.html updated"));
    QStringList stored = m_server->events().filter(QStringLiteral("STORED"));
    QCOMPARE(stored, QStringList{"STORED /b.html"});
    QVERIFY(!QFile::exists(m_server->root() + "old.html"));
    const QMap<QString, QString> expected{{"a.html", "1"}, {"b.html", "2"}};
    QCOMPARE(publishLog(), expected);
}

void TestHtmlCollectionPublisher::siteGone()
{
    writeSite({"a.html", "d/b.html"});
    publishTo(QStringLiteral("/site"));
    QVERIFY(QFile::remove(m_local + WebSynchroList::synchronizationFileName()));
    const QStringList lines = publishTo(QStringLiteral("/site"));
    QVERIFY2(lines.contains("File b.html removed") && lines.contains("HTML publication finished !"),
             qPrintable(lines.join('\n')));
    QVERIFY(!QFile::exists(m_server->root() + "site/a.html"));
    QVERIFY(!QFile::exists(m_server->root() + "site/d/b.html"));
    QVERIFY(publishLog().isEmpty());
}

void TestHtmlCollectionPublisher::failedUploadIsRecordedUpToIt()
{
    writeSite({"a.html", "b.html", "c.html", "d.html"});
    // A folder where the third file goes: the server refuses that upload.
    QVERIFY(QDir().mkpath(m_server->root() + "c.html/inside"));
    HtmlCollectionPublisher *publisher = nullptr;
    const QStringList lines = publishTo(QString(), &publisher);
    QCOMPARE(lines.filter(QStringLiteral(" updated")), (QStringList{"File a.html updated", "File b.html updated"}));
    QCOMPARE(lines.filter(QStringLiteral("Error ")).size(), 1);
    QVERIFY(!lines.contains("HTML publication finished !"));
    QVERIFY(!publisher->errorMessage().isEmpty());
    // What reached the server is recorded: the next run starts from the third file.
    const QMap<QString, QString> expected{{"a.html", "1"}, {"b.html", "1"}};
    QCOMPARE(publishLog(), expected);
    QVERIFY(QDir(m_server->root() + "c.html").removeRecursively());
    m_server->clearEvents();
    const QStringList again = publishTo(QString(), &publisher);
    QCOMPARE(again.filter(QStringLiteral(" updated")), (QStringList{"File c.html updated", "File d.html updated"}));
    QVERIFY(publisher->errorMessage().isEmpty());
}

void TestHtmlCollectionPublisher::tamperedLogStaysInside()
{
    writeSite({"index.html"});
    const QString root = m_server->root();
    for (const QString &path : {root + "outside.txt", root + "site/dir/kept.txt", root + "site/kept.txt"}) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    writeList(WebSynchroList::publishLogFileName(), {{"../outside.txt", "1"},
                                                     {"dir/", "1"},
                                                     {"/kept.txt", "1"},
                                                     {"dir/../../outside.txt", "1"},
                                                     {"dir\\..\\..\\outside.txt", "1"}});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("named 5 files outside its folder"));
    const QStringList lines = publishTo(QStringLiteral("/site"));
    QVERIFY2(lines.contains("HTML publication finished !"), qPrintable(lines.join('\n')));
    QCOMPARE(lines.filter(QStringLiteral("removed")), QStringList());
    QVERIFY(QFile::exists(root + "outside.txt"));
    QVERIFY(QFile::exists(root + "site/dir/kept.txt"));
    QVERIFY(QFile::exists(root + "site/kept.txt"));
    QVERIFY(m_server->commands().filter(QRegularExpression("^(DELE|RMD)")).isEmpty());
}

void TestHtmlCollectionPublisher::bookkeepingStaysHere()
{
    // Lists written by hand, naming the bookkeeping as site files to send and to remove.
    const QString hosting = WebSynchroList::hostingSignatureFileName();
    writeSite({"index.html", hosting, WebSynchroList::publishLogFileName()});
    QFile signature(m_local + hosting);
    QVERIFY(signature.open(QIODevice::WriteOnly | QIODevice::Truncate));
    signature.write("|127.0.0.1|user|/site|www/");
    signature.close();
    writeList(WebSynchroList::publishLogFileName(), {{WebSynchroList::synchronizationFileName(), "1"}});
    QVERIFY(QDir().mkpath(m_server->root() + "site"));
    QFile remote(m_server->root() + "site/" + WebSynchroList::synchronizationFileName());
    QVERIFY(remote.open(QIODevice::WriteOnly));
    remote.close();
    const QStringList lines = publishTo(QStringLiteral("/site"));
    QCOMPARE(lines.filter(QRegularExpression(" (updated|removed)$")), QStringList{"File index.html updated"});
    QVERIFY(QFile::exists(m_server->root() + "site/index.html"));
    QVERIFY(QFile::exists(remote.fileName()));
    for (const QString &name : {hosting, WebSynchroList::publishLogFileName()})
        QVERIFY2(!QFile::exists(m_server->root() + "site/" + name), qPrintable(name));
    QCOMPARE(m_server->commands().filter(QRegularExpression("^(STOR|DELE)")), QStringList{"STOR index.html"});
}

void TestHtmlCollectionPublisher::vsftpdPublications_data()
{
    QTest::addColumn<int>("options");
    QTest::newRow("plain") << 0;
    QTest::newRow("explicit TLS, trusted certificate") << int(VsftpdTestServer::Tls);
}

void TestHtmlCollectionPublisher::vsftpdPublications()
{
    QFETCH(int, options);
    VsftpdTestServer server(options);
    if (!server.isRunning())
        QSKIP(qPrintable(server.skipReason()));
    m_caFile = VsftpdTestServer::caFile();
    HtmlExportSettings s;
    fill(&s, QStringLiteral("/site"), QStringLiteral("www/"));
    s.ftpSettings()->port = server.port();
    s.ftpSettings()->login = QStringLiteral("anonymous");
    const auto stores = [&]() { return server.commands().filter(QRegularExpression("^(STOR|DELE) ")); };
    const QString remote = server.root() + QStringLiteral("site/www/");

    // A site of two records, as the site builder lays it out.
    writeSite({"index.html", "f1/listing.html", "f1/tarvisk-db-search.js", "db/it_books_1.js", "db/it_books_2.js"});
    QStringList lines = publish(s);
    QVERIFY2(lines.contains("HTML publication finished !"), qPrintable(lines.join('\n')));
    QCOMPARE(stores().size(), 5);
    QCOMPARE(TestCollection::fileBytes(remote + "db/it_books_2.js"), QByteArray("db/it_books_2.js 1"));
    if (options & VsftpdTestServer::Tls)
        QVERIFY(lines.filter(QStringLiteral("not encrypted")).isEmpty());

    // One record changed: its file and the filter's data script, nothing else.
    server.clearLog();
    for (const QString &key : {"f1/tarvisk-db-search.js", "db/it_books_1.js"}) {
        QFile file(m_local + key);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(key.toUtf8() + " 2");
    }
    writeList(WebSynchroList::synchronizationFileName(), {{"index.html", "1"},
                                                          {"f1/listing.html", "1"},
                                                          {"f1/tarvisk-db-search.js", "2"},
                                                          {"db/it_books_1.js", "2"},
                                                          {"db/it_books_2.js", "1"}});
    lines = publish(s);
    QVERIFY2(lines.contains("HTML publication finished !"), qPrintable(lines.join('\n')));
    QCOMPARE(stores(), (QStringList{"STOR tarvisk-db-search.js", "STOR it_books_1.js"}));
    QCOMPARE(TestCollection::fileBytes(remote + "db/it_books_1.js"), QByteArray("db/it_books_1.js 2"));

    // One record deleted: its file goes from the server.
    server.clearLog();
    writeList(
        WebSynchroList::synchronizationFileName(),
        {{"index.html", "1"}, {"f1/listing.html", "1"}, {"f1/tarvisk-db-search.js", "3"}, {"db/it_books_1.js", "2"}});
    lines = publish(s);
    QVERIFY2(lines.contains("File it_books_2.js removed"), qPrintable(lines.join('\n')));
    QCOMPARE(stores(), (QStringList{"STOR tarvisk-db-search.js", "DELE it_books_2.js"}));
    QVERIFY(!QFileInfo::exists(remote + "db/it_books_2.js"));
    QVERIFY(QFileInfo::exists(remote + "db/it_books_1.js"));
    const QMap<QString, QString> expected{
        {"index.html", "1"}, {"f1/listing.html", "1"}, {"f1/tarvisk-db-search.js", "3"}, {"db/it_books_1.js", "2"}};
    QCOMPARE(publishLog(), expected);
}

void TestHtmlCollectionPublisher::abortDuringRemovals()
{
    QStringList keys;
    for (int i = 0; i < 40; ++i)
        keys << QStringLiteral("r%1.html").arg(i, 2, 10, QLatin1Char('0'));
    writeSite(keys);
    publishTo();
    writeList(WebSynchroList::synchronizationFileName(), {});
    HtmlCollectionPublisher *publisher = nullptr;
    const QStringList lines = publishTo(QString(), &publisher, [](HtmlCollectionPublisher *p, const QString &line) {
        if (line.endsWith(QLatin1String(" removed")))
            p->abort();
    });
    QVERIFY(lines.contains("Abort"));
    QVERIFY(!lines.contains("HTML publication finished !"));
    QCOMPARE(publisher->errorMessage(), QStringLiteral("Aborted by user"));
    // Whatever the server still holds is still in the log; the abort may land after the
    // server removed a file, which the next run then finds gone.
    const QMap<QString, QString> log = publishLog();
    QVERIFY(!log.isEmpty());
    for (const QString &key : keys) {
        if (QFile::exists(m_server->root() + key))
            QVERIFY(log.contains(key));
    }
    const QStringList again = publishTo();
    QVERIFY2(again.filter(QStringLiteral("Error ")).isEmpty(), qPrintable(again.join('\n')));
    QVERIFY(again.contains("HTML publication finished !"));
    QVERIFY(publishLog().isEmpty());
    for (const QString &key : keys)
        QVERIFY(!QFile::exists(m_server->root() + key));
}

void TestHtmlCollectionPublisher::removedByHand()
{
    writeSite({"a.html", "b.html"});
    publishTo();
    QVERIFY(QFile::remove(m_server->root() + "a.html"));
    writeList(WebSynchroList::synchronizationFileName(), {});
    HtmlCollectionPublisher *publisher = nullptr;
    const QStringList lines = publishTo(QString(), &publisher);
    QVERIFY2(lines.contains("File a.html removed") && lines.contains("File b.html removed"),
             qPrintable(lines.join('\n')));
    QVERIFY(publisher->errorMessage().isEmpty());
    QVERIFY(publishLog().isEmpty());
}

void TestHtmlCollectionPublisher::noBackEnd()
{
    writeSite({"index.html"});
    HtmlExportSettings s;
    fill(&s);
    s.type_publication = HtmlExportSettings::MobileMe;
    HtmlCollectionPublisher *publisher = nullptr;
    const QStringList lines = publish(s, &publisher);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("Error ")));
    QVERIFY(!publisher->errorMessage().isEmpty());
    QVERIFY(!QFile::exists(m_local + WebSynchroList::publishLogFileName()));
    publisher->abort();
}

void TestHtmlCollectionPublisher::refusedLogin()
{
    writeSite({"index.html"});
    HtmlExportSettings s;
    fill(&s);
    s.ftpSettings()->setPassword(QStringLiteral("  wrong password "));
    HtmlCollectionPublisher *publisher = nullptr;
    const QStringList lines = publish(s, &publisher);
    QCOMPARE(lines.filter(QStringLiteral("Error ")).size(), 1);
    QVERIFY(!lines.contains("HTML publication finished !"));
    QVERIFY(!publisher->errorMessage().isEmpty());
    for (const QString &line : lines)
        QVERIFY(!line.contains(QStringLiteral("wrong")));
    QVERIFY(publishLog().isEmpty());
}

void TestHtmlCollectionPublisher::teardown()
{
    // Never started: nothing to stop, no back end.
    delete new HtmlCollectionPublisher;
    // After an FTP run its back end goes with it.
    writeSite({"index.html"});
    HtmlCollectionPublisher *publisher = nullptr;
    publishTo(QString(), &publisher);
    QPointer<QObject> backEnd = publisher->fileSystem();
    QVERIFY(backEnd);
    // Deleted as the dialog does, once finished.
    m_publisher.release()->deleteLater();
    QTRY_VERIFY(!backEnd);
}

QTEST_GUILESS_MAIN(TestHtmlCollectionPublisher)
#include "tst_htmlcollectionpublisher.moc"
