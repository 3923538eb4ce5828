/*
 * Checks FtpCommander first through its pure rules for hosts, folders and item paths, then through
 * whole runs, most of them against an FtpTestServer on 127.0.0.1. A run needs setServer, setLogin
 * and addItem before start(), which works through the queue and returns after finished has been
 * sent, so the tests read their results on the next line. The return value of start() says whether
 * a run took place; whether it succeeded is the argument of finished, with the reason in
 * errorString(). Item results are taken from the progress signal while the item is at hand.
 */
#include "ftpcommander.h"
#include "ftptestserver.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// The FTP engine: its server and item rules, the home folder it learns, the end signals of a
// run, and items that fail (none may stay at the head of the queue).
class TestFtpCommander : public QObject
{
    Q_OBJECT
private slots:
    void serverRules_data();
    void serverRules();
    void itemFolderAndName_data();
    void itemFolderAndName();
    void homeFromEntryPath_data();
    void homeFromEntryPath();
    void emptyQueueEndsAtOnce();
    void startDuringRunChangesNothing();
    void failedItemsLeaveTheQueue_data();
    void failedItemsLeaveTheQueue();
    void downloadIsBounded();
    void timeoutEndsTheRunOnce();
    void listingAddsOwnEntries();
};

void TestFtpCommander::serverRules_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expectedHost");
    QTest::addColumn<QString>("expectedFolder");
    QTest::newRow("leading slash") << "h"
                                   << "/www"
                                   << "h"
                                   << "www/";
    QTest::newRow("trailing slash") << "h"
                                    << "www/"
                                    << "h"
                                    << "www/";
    QTest::newRow("no folder") << "h"
                               << ""
                               << "h"
                               << "";
    QTest::newRow("nested") << "h"
                            << "/a/b"
                            << "h"
                            << "a/b/";
    QTest::newRow("ftp prefix") << "ftp://ftp.example.org"
                                << ""
                                << "ftp.example.org"
                                << "";
    QTest::newRow("prefix case kept") << "FTP://h"
                                      << ""
                                      << "FTP://h"
                                      << "";
}

void TestFtpCommander::serverRules()
{
    QFETCH(QString, host);
    QFETCH(QString, folder);
    FtpCommander engine;
    // A new engine starts on port 21 in active mode; setServer replaces both.
    QCOMPARE(engine.port(), 21);
    QVERIFY(!engine.isPassive());
    engine.setServer(host, 2121, true, folder);
    QTEST(engine.host(), "expectedHost");
    QTEST(engine.folder(), "expectedFolder");
    QCOMPARE(engine.port(), 2121);
    QVERIFY(engine.isPassive());
    // Setting a server does not make the home folder known.
    QVERIFY(!engine.isHomeDirectoryKnown());
}

// The path is split at its last slash, except when that slash is the first character: "/c.txt" has
// no folder and keeps the slash in its name. Kind 3 first drops the trailing slash, so "a/b/" is
// stored as "a/b" and gives "a" and "b". Kind 4 keeps it, so "pages/" gives the folder "pages" and
// an empty name.
void TestFtpCommander::itemFolderAndName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("storedPath");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("nested") << 1 << "a/b/c.txt"
                            << "a/b/c.txt"
                            << "a/b"
                            << "c.txt";
    QTest::newRow("bare") << 1 << "c.txt"
                          << "c.txt"
                          << ""
                          << "c.txt";
    QTest::newRow("leading slash only") << 1 << "/c.txt"
                                        << "/c.txt"
                                        << ""
                                        << "/c.txt";
    QTest::newRow("folder removal") << 3 << "a/b/"
                                    << "a/b"
                                    << "a"
                                    << "b";
    QTest::newRow("listing") << 4 << "pages/"
                             << "pages/"
                             << "pages"
                             << "";
}

void TestFtpCommander::itemFolderAndName()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    const FtpCommanderItem item(kind, path);
    QTEST(item.path, "storedPath");
    QTEST(item.folder(), "folder");
    QTEST(item.fileName(), "name");
    // A new item starts in state 0 with no error, whatever its kind.
    QCOMPARE(item.state, 0);
    QVERIFY(item.error.isEmpty());
}

// A home folder gets a slash at both ends: "pub" becomes "/pub/", and "/home/user/" stays as it
// is. The root, a lone backslash and an empty entry all give an empty home.
void TestFtpCommander::homeFromEntryPath_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("home");
    QTest::newRow("home") << "/home/user"
                          << "/home/user/";
    QTest::newRow("trailing slash") << "/home/user/"
                                    << "/home/user/";
    QTest::newRow("root") << "/"
                          << "";
    QTest::newRow("backslash") << "\\"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("relative") << "pub"
                              << "/pub/";
}

void TestFtpCommander::homeFromEntryPath()
{
    QFETCH(QString, entry);
    QTEST(FtpCommander::homeFromEntryPath(entry), "home");
}

void TestFtpCommander::emptyQueueEndsAtOnce()
{
    FtpCommander engine;
    QSignalSpy finished(&engine, &FtpCommander::finished);
    QSignalSpy ended(&engine, &FtpCommander::commandFinished);
    QVERIFY(!engine.start());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toString(), QStringLiteral("????"));
    QCOMPARE(ended.at(0).at(1).toBool(), false);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
}

void TestFtpCommander::startDuringRunChangesNothing()
{
    FtpCommander engine;
    // No test server is started here: the item names a local file that does not exist, and the
    // test looks at the signals, not at a transfer.
    engine.setServer(QStringLiteral("127.0.0.1"), 9, true, QString());
    FtpCommanderItem item(FtpCommanderItem::Upload, QStringLiteral("x.txt"));
    item.localFile = QStringLiteral("/nonexistent/x.txt");
    engine.addItem(item);
    // Starts as true, so it can become false only if commandBegin was sent and the inner start()
    // was refused.
    bool nested = true;
    connect(&engine, &FtpCommander::commandBegin, &engine, [&] { nested = engine.start(); });
    QSignalSpy finished(&engine, &FtpCommander::finished);
    QVERIFY(engine.start());
    QVERIFY(!nested);
    // The refused call sends no finished of its own; the one counted belongs to the outer run.
    QCOMPARE(finished.count(), 1);
}

// The last column is a part of the expected error text, not the whole of it. 550 is the FTP reply
// for a file or folder that is not available.
void TestFtpCommander::failedItemsLeaveTheQueue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("localFile");
    QTest::addColumn<QString>("error");
    QTest::newRow("local file missing") << 1 << "site/x.txt"
                                        << "/nonexistent/x.txt"
                                        << "Can't open: /nonexistent/x.txt";
    QTest::newRow("folder missing for a listing") << 4 << "nowhere/deeper/"
                                                  << ""
                                                  << "550";
    QTest::newRow("folder missing for a removal") << 2 << "nowhere/x.txt"
                                                  << ""
                                                  << "550";
    QTest::newRow("file missing") << 2 << "x.txt"
                                  << ""
                                  << "550";
    // FTP commands end at CR LF, so this path, sent as it stands, would reach the server as two
    // commands. The item has to fail with an error before that.
    QTest::newRow("line break in the path") << 2 << "x.txt\r\nDELE y"
                                            << ""
                                            << "control character";
}

void TestFtpCommander::failedItemsLeaveTheQueue()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(QString, localFile);
    QFETCH(QString, error);
    FtpTestServer server;
    QVERIFY(server.isRunning());
    FtpCommander engine;
    engine.setServer(QStringLiteral("127.0.0.1"), server.port(), true, QString());
    engine.setLogin(QStringLiteral("user"), QStringLiteral("secret"));
    FtpCommanderItem item(kind, path);
    item.localFile = localFile;
    engine.addItem(item);
    QSignalSpy finished(&engine, &FtpCommander::finished);
    // True although the item fails: the run took place, and its failure is told by finished.
    QVERIFY(engine.start());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY2(engine.errorString().contains(error), qPrintable(engine.errorString()));

    // The next run runs its own item, not the failed one again.
    engine.addItem(FtpCommanderItem(FtpCommanderItem::Upload, QStringLiteral("next.txt")));
    QVERIFY(engine.start());
    // One signal per run, so two in all. The second carries true, which it could not if the failed
    // item were still in the queue.
    QCOMPARE(finished.count(), 2);
    QVERIFY2(finished.at(1).at(0).toBool(), qPrintable(engine.errorString()));
    QVERIFY(QFileInfo::exists(server.root() + QStringLiteral("next.txt")));
    // Looks for a received line equal to "DELE y", which would mean that the path had been split
    // in two.
    QVERIFY(!server.commands().contains(QStringLiteral("DELE y")));
}

void TestFtpCommander::downloadIsBounded()
{
    FtpTestServer server;
    QVERIFY(server.isRunning());
    QFile big(server.root() + QStringLiteral("big.bin"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(100000, 'x'));
    // Closed before the engine starts, so that all 100000 bytes are in the file when the server
    // reads it.
    big.close();
    FtpCommander engine;
    engine.setServer(QStringLiteral("127.0.0.1"), server.port(), true, QString());
    engine.setLogin(QStringLiteral("user"), QStringLiteral("secret"));
    engine.setDownloadLimit(50000);
    const FtpCommanderItem *done = nullptr;
    QByteArray received;
    connect(&engine, &FtpCommander::ftp_command_progress, &engine, [&](const FtpCommanderItem *item) {
        if (item->state == FtpCommanderItem::Done) {
            // The pointer is later tested for null and not followed; the bytes are copied here,
            // while the item is valid.
            done = item;
            received = item->received;
        }
    });
    engine.addItem(FtpCommanderItem(FtpCommanderItem::Download, QStringLiteral("big.bin")));
    QVERIFY(engine.start());
    // An item that failed is reported as Done too, so this state means ended, not succeeded. The
    // empty buffer and the error text tell the difference.
    QVERIFY(done);
    QVERIFY(received.isEmpty());
    QVERIFY2(!engine.errorString().isEmpty(), "an oversized download fails");
    // 1 << 20 is 1048576, above the 100000 bytes of the file, so the same download now passes on
    // the same engine.
    engine.setDownloadLimit(1 << 20);
    engine.addItem(FtpCommanderItem(FtpCommanderItem::Download, QStringLiteral("big.bin")));
    QVERIFY(engine.start());
    QCOMPARE(received.size(), 100000);
}

void TestFtpCommander::timeoutEndsTheRunOnce()
{
    // The server is told to stall on STOR, so the first upload gets no further and the engine's
    // own timeout has to end the run.
    FtpTestServer server({"--stall", "STOR"});
    QVERIFY(server.isRunning());
    FtpCommander engine;
    engine.setServer(QStringLiteral("127.0.0.1"), server.port(), true, QString());
    engine.setLogin(QStringLiteral("user"), QStringLiteral("secret"));
    engine.setTimeout(1000);
    FtpCommanderItem first(FtpCommanderItem::Upload, QStringLiteral("a.txt"));
    first.data = "a";
    engine.addItem(first);
    engine.addItem(FtpCommanderItem(FtpCommanderItem::Upload, QStringLiteral("b.txt")));
    QSignalSpy finished(&engine, &FtpCommander::finished);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(engine.start());
    // A wide margin over the timeout of 1000: the check is that the run ends by itself, not that
    // it ends on the dot.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(engine.errorString(), QStringLiteral("Operation timeout"));
    // The timeout ends the whole run: the second item is still queued at that point, and its
    // upload is never sent.
    QVERIFY(server.commands().filter(QStringLiteral("STOR b.txt")).isEmpty());
}

void TestFtpCommander::listingAddsOwnEntries()
{
    FtpTestServer server;
    QVERIFY(server.isRunning());
    QVERIFY(QDir().mkpath(server.root() + QStringLiteral("a/b/sub")));
    QFile file(server.root() + QStringLiteral("a/b/f.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FtpCommander engine;
    engine.setServer(QStringLiteral("127.0.0.1"), server.port(), true, QString());
    engine.setLogin(QStringLiteral("user"), QStringLiteral("secret"));
    QStringList entries;
    connect(&engine, &FtpCommander::ftp_command_progress, &engine, [&](const FtpCommanderItem *item) {
        // The signal also comes for other states of an item; taking the entries once, at Done,
        // keeps them from being added twice.
        if (item->state != FtpCommanderItem::Done)
            return;
        for (const VirtualFileInfo &entry : item->entries)
            entries << entry.name() + QLatin1Char('@') + entry.group() + (entry.isDir() ? "(d)" : "");
    });
    engine.addItem(FtpCommanderItem(FtpCommanderItem::List, QStringLiteral("a/b/")));
    QVERIFY(engine.start());
    // Sorted so that the order in which the server lists the folder does not matter. "..@" comes
    // before ".@" because a dot sorts before "@".
    entries.sort();
    // The group of an entry is a folder path with a trailing slash. A file carries the folder it
    // lies in, "a/b/", while a subfolder carries its own path, "a/b/sub/"; "." stands for the
    // listed folder and ".." for its parent, "a/".
    QCOMPARE(entries, (QStringList{"..@a/(d)", ".@a/b/(d)", "f.txt@a/b/", "sub@a/b/sub/(d)"}));
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestFtpCommander)
#include "tst_ftpcommander.moc"
