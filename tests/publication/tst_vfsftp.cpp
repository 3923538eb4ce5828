#include "ftpcommander.h"
#include "ftptestserver.h"
#include "vfsftp.h"
#include "vsftpdtestserver.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// The FTP back end against a local pyftpdlib server and a real vsftpd: transfers in both modes and over TLS, the
// login's failures, where paths start, folder removal, the time-out, abort, certificates and a
// dropped connection.
class TestVFSFTP : public QObject
{
    Q_OBJECT
private slots:
    void transfers_data();
    void transfers();
    void loginFailures_data();
    void loginFailures();
    void pathsStart_data();
    void pathsStart();
    void folderRemoval();
    void failureMessages();
    void stalledServer_data();
    void stalledServer();
    void abortDuringUpload();
    void untrustedCertificate();
    void activeOverTls();
    void droppedConnectionIsMadeAgain();
    void openSendsNothing();
    void vsftpdUploads_data();
    void vsftpdUploads();
    void refusedFolderIsNamed();

private:
    static void writeFile(const QString &path, const QByteArray &content);
    static QByteArray readFile(const QString &path);
};

void TestVFSFTP::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray TestVFSFTP::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestVFSFTP::transfers_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("passive");
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("passive") << QStringList() << true << false;
    QTest::newRow("active") << QStringList() << false << false;
    QTest::newRow("passive, without MLSD") << QStringList{"--no-mlsd"} << true << false;
    QTest::newRow("TLS offered") << QStringList{"--tls", "offered"} << true << true;
    QTest::newRow("TLS only") << QStringList{"--tls", "required"} << true << true;
}

void TestVFSFTP::transfers()
{
    QFETCH(QStringList, options);
    QFETCH(bool, passive);
    FtpTestServer server(options);
    QVERIFY(server.isRunning());
    QTemporaryDir local;
    const QString file = local.path() + QStringLiteral("/page.html");
    writeFile(file, "<html>page</html>");

    VFSFTP fs;
    fs.setCertificateAuthorities(server.caFile());
    VFSConnectionSettings settings = server.settings();
    settings.setPassive(passive);
    QVERIFY(fs.open(settings));
    QSignalSpy progress(&fs, &VirtualFileSystem::progressUpload);
    // Missing nested folders are made on the way.
    QVERIFY2(fs.putFile(file, QStringLiteral("site/a/b/page.html"), true), qPrintable(fs.errorString()));
    QCOMPARE(readFile(server.root() + QStringLiteral("site/a/b/page.html")), QByteArray("<html>page</html>"));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toString(), QStringLiteral("site/a/b/page.html"));
    QCOMPARE(progress.last().at(1).toLongLong(), qint64(17));
    QTEST(fs.isEncrypted(), "encrypted");
    // Replaced whatever force says.
    QVERIFY(fs.putData("second", QStringLiteral("site/a/b/page.html"), false));
    QCOMPARE(readFile(server.root() + QStringLiteral("site/a/b/page.html")), QByteArray("second"));
    QVERIFY(fs.putData(QByteArray(), QStringLiteral("site/empty.txt"), true));
    QVERIFY(QFileInfo(server.root() + QStringLiteral("site/empty.txt")).isFile());

    QVERIFY(fs.resourceExists(QStringLiteral("site/a/b/page.html")));
    QVERIFY(fs.resourceExists(QStringLiteral("site/a")));
    QVERIFY(!fs.resourceExists(QStringLiteral("site/a/b/other.html")));
    QCOMPARE(fs.errorCode(), -1);
    QCOMPARE(fs.getData(QStringLiteral("site/a/b/page.html")), QByteArray("second"));

    const VirtualFileList entries = fs.list(QStringLiteral("site/"));
    QStringList names;
    for (const VirtualFileInfo &entry : entries)
        names << entry.name();
    names.sort();
    QCOMPARE(names, (QStringList{"site/a/", "site/empty.txt"}));
    // An empty path gives the last listing again.
    QCOMPARE(fs.list(QString()).size(), 2);

    QVERIFY(fs.removeResource(QStringLiteral("site/empty.txt")));
    QVERIFY(!QFileInfo::exists(server.root() + QStringLiteral("site/empty.txt")));
}

void TestVFSFTP::loginFailures_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << QStringList() << "wrong";
    QTest::newRow("login dropped") << QStringList{"--drop-login"} << "secret";
}

void TestVFSFTP::loginFailures()
{
    QFETCH(QStringList, options);
    QFETCH(QString, password);
    FtpTestServer server(options);
    QVERIFY(server.isRunning());
    VFSFTP fs;
    QVERIFY(fs.open(server.settings(password)));
    QVERIFY(!fs.putData("x", QStringLiteral("x.txt"), true));
    QCOMPARE(fs.errorCode(), 1);
    QCOMPARE(fs.errorString(), QStringLiteral("An error occur while putting data to x.txt.\nBad Credentials"));
    QVERIFY(!fs.errorString().contains(password));
    QVERIFY(!QFileInfo::exists(server.root() + QStringLiteral("x.txt")));
}

void TestVFSFTP::pathsStart_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("homeDirectory");
    // Without a base folder, paths start at the login folder; with one, at the root.
    QTest::newRow("PWD /, no folder") << ""
                                      << ""
                                      << "site/i.html"
                                      << "site/i.html"
                                      << "";
    QTest::newRow("PWD /, folder") << ""
                                   << "/www"
                                   << "www/site/i.html"
                                   << "www/site/i.html"
                                   << "";
    QTest::newRow("PWD /home/user, no folder") << "/home/user"
                                               << ""
                                               << "site/i.html"
                                               << "home/user/site/i.html"
                                               << "/home/user/";
    QTest::newRow("PWD /home/user, folder") << "/home/user"
                                            << "www"
                                            << "www/site/i.html"
                                            << "www/site/i.html"
                                            << "/home/user/";
    QTest::newRow("PWD /home/user, folder is home") << "/home/user"
                                                    << "/home/user"
                                                    << "home/user/i.html"
                                                    << "home/user/i.html"
                                                    << "/home/user/";
}

void TestVFSFTP::pathsStart()
{
    QFETCH(QString, home);
    QFETCH(QString, folder);
    QFETCH(QString, target);
    QStringList options;
    if (!home.isEmpty())
        options << "--home" << home;
    FtpTestServer server(options);
    QVERIFY(server.isRunning());
    VFSFTP fs;
    VFSConnectionSettings settings = server.settings();
    settings.setFolder(folder);
    QVERIFY(fs.open(settings));
    QVERIFY2(fs.putData("i", target, true), qPrintable(fs.errorString()));
    QFETCH(QString, stored);
    QVERIFY2(QFileInfo::exists(server.root() + stored), qPrintable(server.commands().join(" | ")));
    // A second file in another folder, over the same connection.
    QVERIFY(fs.putData("j", target.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/other/j.html"), true));
    QVERIFY(
        QFileInfo::exists(server.root() + stored.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/other/j.html")));
    QCOMPARE(server.events().count(QStringLiteral("CONNECT")), 1);

    // "/" lists the login folder.
    writeFile(server.root() + (home.isEmpty() ? QString() : home.mid(1) + QLatin1Char('/')) +
                  QStringLiteral("in-login.txt"),
              "l");
    QStringList names;
    for (const VirtualFileInfo &entry : fs.listRemote(QStringLiteral("/")))
        names << QFileInfo(entry.name()).fileName();
    QVERIFY2(names.contains(QStringLiteral("in-login.txt")), qPrintable(names.join(' ')));
}

void TestVFSFTP::folderRemoval()
{
    FtpTestServer server;
    QVERIFY(server.isRunning());
    writeFile(server.root() + QStringLiteral("a/b/x.html"), "x");
    writeFile(server.root() + QStringLiteral("a/b/c/y.html"), "y");
    writeFile(server.root() + QStringLiteral("a/keep.html"), "k");
    VFSFTP fs;
    QVERIFY(fs.open(server.settings()));
    QVERIFY2(fs.removeResource(QStringLiteral("a/b/")), qPrintable(fs.errorString()));
    QVERIFY(!QFileInfo::exists(server.root() + QStringLiteral("a/b")));
    QVERIFY(QFileInfo::exists(server.root() + QStringLiteral("a/keep.html")));
    // Content first, the folder last.
    QStringList removals;
    for (const QString &command : server.commands()) {
        if (command.startsWith(QLatin1String("DELE")) || command.startsWith(QLatin1String("RMD")))
            removals << command;
    }
    QCOMPARE(removals.last(), QStringLiteral("RMD b"));
    QVERIFY(removals.indexOf(QStringLiteral("RMD c")) > removals.indexOf(QStringLiteral("DELE y.html")));
    QCOMPARE(removals.size(), 4);

    // A folder that is not there: one message for the whole removal.
    QVERIFY(!fs.removeResource(QStringLiteral("a/none/")));
    QCOMPARE(fs.errorCode(), 1);
    QVERIFY2(fs.errorString().startsWith(QLatin1String("An error occur while removing resource a/none/.\n")),
             qPrintable(fs.errorString()));
}

void TestVFSFTP::failureMessages()
{
    FtpTestServer server;
    QVERIFY(server.isRunning());
    VFSFTP fs;
    QVERIFY(fs.open(server.settings()));
    QVERIFY(!fs.putFile(QStringLiteral("/nonexistent/p1.html"), QStringLiteral("site/pages/p1.html"), true));
    QCOMPARE(fs.errorString(),
             QStringLiteral("An error occur while putting file p1.html.\nCan't open: /nonexistent/p1.html"));
    QVERIFY(fs.getData(QStringLiteral("site/x.txt")).isEmpty());
    QCOMPARE(fs.errorCode(), 1);
    QVERIFY2(fs.errorString().startsWith(QLatin1String("An error occur while getting data file site/x.txt.\n550")),
             qPrintable(fs.errorString()));
    QVERIFY(!fs.removeResource(QStringLiteral("gone.txt")));
    QVERIFY(fs.errorString().startsWith(QLatin1String("An error occur while removing resource gone.txt.\n550")));
    // A failed listing keeps nothing of an earlier one.
    QVERIFY(fs.list(QStringLiteral("nowhere/")).isEmpty());
    QVERIFY(fs.errorString().startsWith(QLatin1String("An error occur while listing: nowhere/.\n")));
}

void TestVFSFTP::stalledServer_data()
{
    QTest::addColumn<QString>("stall");
    QTest::newRow("no greeting") << "greeting";
    QTest::newRow("no reply to the upload") << "STOR";
}

void TestVFSFTP::stalledServer()
{
    QFETCH(QString, stall);
    FtpTestServer server({"--stall", stall});
    QVERIFY(server.isRunning());
    VFSFTP fs;
    fs.setTimeout(1000);
    QVERIFY(fs.open(server.settings()));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!fs.putData("x", QStringLiteral("x.txt"), true));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(fs.errorString(), QStringLiteral("An error occur while putting data to x.txt.\nOperation timeout"));
}

namespace
{
// Runs one upload in a thread of its own, as the publisher does.
class UploadThread : public QThread
{
public:
    UploadThread(VFSFTP *fs, const QString &file) : m_fs(fs), m_file(file) {}
    bool result = true;

protected:
    void run() override { result = m_fs->putFile(m_file, QStringLiteral("big.bin"), true); }

private:
    VFSFTP *m_fs;
    QString m_file;
};
} // namespace

void TestVFSFTP::abortDuringUpload()
{
    // 5 MB a second: the upload would take ten seconds.
    FtpTestServer server({"--throttle", "5000000"});
    QVERIFY(server.isRunning());
    QTemporaryDir local;
    const QString file = local.path() + QStringLiteral("/big.bin");
    writeFile(file, QByteArray(50 * 1000 * 1000, 'b'));
    VFSFTP fs;
    fs.setTimeout(5000);
    QVERIFY(fs.open(server.settings()));
    QSignalSpy progress(&fs, &VirtualFileSystem::progressUpload);
    UploadThread thread(&fs, file);
    QSignalSpy ended(&thread, &QThread::finished);
    thread.start();
    QVERIFY(progress.wait(10000));
    QElapsedTimer clock;
    clock.start();
    fs.abort();
    // The thread's signal reaches the spy at once: it may come before a wait would begin.
    QTRY_VERIFY_WITH_TIMEOUT(ended.count() == 1, 10000);
    const qint64 latency = clock.elapsed();
    QVERIFY(!thread.result);
    QVERIFY2(latency < 2000, qPrintable(QString::number(latency)));
    QVERIFY(fs.errorString().endsWith(QLatin1String("\nAborted by user")));
    QVERIFY(QFileInfo(server.root() + QStringLiteral("big.bin")).size() < 50 * 1000 * 1000);
    QVERIFY(!fs.isOpen());
    // Nothing more goes out after the abort.
    const int commands = server.commands().size();
    QVERIFY(!fs.putData("x", QStringLiteral("after.txt"), true));
    QCOMPARE(server.commands().size(), commands);
}

void TestVFSFTP::untrustedCertificate()
{
    FtpTestServer server({"--tls", "untrusted"});
    QVERIFY(server.isRunning());
    VFSFTP fs;
    fs.setCertificateAuthorities(server.caFile());
    QVERIFY(fs.open(server.settings()));
    QVERIFY(!fs.putData("x", QStringLiteral("x.txt"), true));
    QVERIFY2(fs.errorString().contains(QLatin1String("Rogue Test Server")), qPrintable(fs.errorString()));
    QVERIFY(!fs.errorString().contains(QLatin1String("secret")));
    // Nothing of the login went out, in clear or otherwise.
    const QStringList commands = server.commands();
    QVERIFY2(commands.filter(QStringLiteral("USER")).isEmpty(), qPrintable(commands.join(" | ")));
    QVERIFY(!QFileInfo::exists(server.root() + QStringLiteral("x.txt")));
}

void TestVFSFTP::activeOverTls()
{
    FtpTestServer server({"--tls", "required"});
    QVERIFY(server.isRunning());
    VFSFTP fs;
    fs.setCertificateAuthorities(server.caFile());
    VFSConnectionSettings settings = server.settings();
    settings.setPassive(false);
    QVERIFY(fs.open(settings));
    const bool ok = fs.putData("<html>page</html>", QStringLiteral("site/page.html"), true);
    if (FtpCommander::activeTlsSupported()) {
        QVERIFY2(ok, qPrintable(fs.errorString()));
        QCOMPARE(readFile(server.root() + QStringLiteral("site/page.html")), QByteArray("<html>page</html>"));
        return;
    }
    // Refused before any data connection, whose bytes would go in clear.
    QVERIFY(!ok);
    QVERIFY2(fs.errorString().contains(QLatin1String("passive")), qPrintable(fs.errorString()));
    const QStringList commands = server.commands();
    QVERIFY2(commands.filter(QStringLiteral("STOR")).isEmpty(), qPrintable(commands.join(" | ")));
    QVERIFY(commands.filter(QStringLiteral("EPRT")).isEmpty() && commands.filter(QStringLiteral("PORT")).isEmpty());
}

void TestVFSFTP::droppedConnectionIsMadeAgain()
{
    FtpTestServer server({"--idle", "1"});
    QVERIFY(server.isRunning());
    VFSFTP fs;
    QVERIFY(fs.open(server.settings()));
    QVERIFY(fs.putData("1", QStringLiteral("d/one.txt"), true));
    QVERIFY(server.waitForEvent(QStringLiteral("DISCONNECT")));
    QVERIFY2(fs.putData("2", QStringLiteral("d/two.txt"), true), qPrintable(fs.errorString()));
    QVERIFY(QFileInfo::exists(server.root() + QStringLiteral("d/two.txt")));
    QCOMPARE(server.events().count(QStringLiteral("CONNECT")), 2);
}

void TestVFSFTP::openSendsNothing()
{
    FtpTestServer server;
    QVERIFY(server.isRunning());
    VFSFTP fs;
    QVERIFY(fs.open(server.settings(QStringLiteral("whatever"))));
    QVERIFY(fs.isOpen());
    QVERIFY(fs.reopen());
    QCOMPARE(fs.errorCode(), -1);
    QVERIFY(server.events().isEmpty());
}

void TestVFSFTP::vsftpdUploads_data()
{
    QTest::addColumn<int>("options");
    QTest::newRow("plain") << 0;
    QTest::newRow("explicit TLS, trusted certificate") << int(VsftpdTestServer::Tls);
}

void TestVFSFTP::vsftpdUploads()
{
    QFETCH(int, options);
    VsftpdTestServer server(options);
    if (!server.isRunning())
        QSKIP(qPrintable(server.skipReason()));
    QTemporaryDir local;
    const QString file = local.path() + QStringLiteral("/page.html");
    writeFile(file, "<html>page</html>");
    VFSFTP fs;
    fs.setCertificateAuthorities(VsftpdTestServer::caFile());
    VFSConnectionSettings settings(QStringLiteral("anonymous"), QString());
    settings.setHost(QStringLiteral("127.0.0.1"), quint16(server.port()));
    settings.setFolder(QStringLiteral("/site"));
    QVERIFY(fs.open(settings));
    // Each upload a data connection of its own: a server that wants each to resume the
    // control connection's TLS session refused every other one over TLS 1.3.
    for (int i = 0; i < 6; ++i) {
        const QString target = QStringLiteral("site/a/p%1.html").arg(i);
        QVERIFY2(fs.putFile(file, target, true), qPrintable(QString::number(i) + ": " + fs.errorString()));
        QCOMPARE(fs.getData(target), QByteArray("<html>page</html>"));
        QCOMPARE(fs.list(QStringLiteral("site/a/")).size(), i + 1);
    }
    QCOMPARE(fs.isEncrypted(), options == VsftpdTestServer::Tls);
    QVERIFY(fs.resourceExists(QStringLiteral("site/a/p1.html")));
    QVERIFY(fs.removeResource(QStringLiteral("site/a/p1.html")));
    QVERIFY(!QFileInfo::exists(server.root() + QStringLiteral("site/a/p1.html")));
    QVERIFY(server.waitForCommand(QStringLiteral("DELE p1.html")));
    QCOMPARE(server.commands().count(QStringLiteral("STOR p0.html")), 1);
}

void TestVFSFTP::refusedFolderIsNamed()
{
    VsftpdTestServer server(VsftpdTestServer::NoFolderCreation);
    if (!server.isRunning())
        QSKIP(qPrintable(server.skipReason()));
    QTemporaryDir local;
    const QString file = local.path() + QStringLiteral("/page.html");
    writeFile(file, "x");
    VFSFTP fs;
    VFSConnectionSettings settings(QStringLiteral("anonymous"), QString());
    settings.setHost(QStringLiteral("127.0.0.1"), quint16(server.port()));
    QVERIFY(fs.open(settings));
    QVERIFY(!fs.putFile(file, QStringLiteral("site/new/page.html"), true));
    // The refused MKD, not the CWD that failed before and after it.
    QCOMPARE(fs.errorString(), QStringLiteral("An error occur while putting file page.html.\n550 Permission denied."));
    QVERIFY(server.commands().contains(QStringLiteral("MKD new")));
}

QTEST_GUILESS_MAIN(TestVFSFTP)
#include "tst_vfsftp.moc"
