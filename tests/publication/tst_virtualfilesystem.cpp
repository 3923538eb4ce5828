#include "vfsftp.h"
#include "virtualfilesystem.h"

#include <QtTest>

// The virtual file system's own rules, no server needed: the factory, a new back end's fields,
// the error texts, abort, the connection record, and the FTP back end's operations that never
// reach the network.
class TestVirtualFileSystem : public QObject
{
    Q_OBJECT
private slots:
    void factory_data();
    void factory();
    void newBackEnd();
    void errorTexts_data();
    void errorTexts();
    void abortClosesAndFailsEveryOperation();
    void connectionSettingsDefaults();
    void operationsWithoutNetwork();
};

void TestVirtualFileSystem::factory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("made");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestVirtualFileSystem::factory()
{
    QFETCH(int, type);
    QObject parent;
    VirtualFileSystem *fs = createVirtualFileSystem(type, &parent);
    QTEST(fs != nullptr, "made");
    if (fs) {
        QCOMPARE(fs->parent(), &parent);
        QCOMPARE(fs->type(), type);
        QVERIFY(qobject_cast<VFSFTP *>(fs));
    }
}

void TestVirtualFileSystem::newBackEnd()
{
    VFSFTP fs;
    QCOMPARE(fs.errorCode(), -1);
    QVERIFY(fs.errorString().isEmpty());
    QVERIFY(!fs.isOpen());
    QVERIFY(!fs.isAborted());
    const VFSInformations info = fs.getInformations();
    QVERIFY(info.isValid());
    QVERIFY(info.haveDisk());
    QVERIFY(info.haveWebHosting());
    QCOMPARE(info.daysLeft(), -1);
    QCOMPARE(info.diskSpace(), qint64(-1));
    QCOMPARE(info.usedDiskSpace(), qint64(-1));
    QVERIFY(!info.haveEmail());
    QVERIFY(!info.haveDiskSync());
    QVERIFY(info.userName().isEmpty());
    QVERIFY(info.buyMoreSpaceLink().isEmpty());
    QCOMPARE(VFSInformations().isValid(), false);
}

void TestVirtualFileSystem::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("aborted") << 0 << "" << QCoreApplication::translate("QPlatformTheme", "Abort");
    QTest::newRow("failed") << 1 << ""
                            << "Error";
    QTest::newRow("invalid account") << 2 << ""
                                     << "Invalid Account";
    QTest::newRow("bad credentials") << 3 << ""
                                     << "Bad Credentials";
    QTest::newRow("own text kept") << 3 << "refused"
                                   << "refused";
    QTest::newRow("other code") << 7 << ""
                                << "";
    QTest::newRow("no error") << -1 << ""
                              << "";
}

void TestVirtualFileSystem::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    VFSFTP fs;
    fs.setError(code, text);
    QCOMPARE(fs.errorCode(), code);
    QTEST(fs.errorString(), "expected");
    fs.clearError();
    QCOMPARE(fs.errorCode(), -1);
    QVERIFY(fs.errorString().isEmpty());
}

void TestVirtualFileSystem::abortClosesAndFailsEveryOperation()
{
    VFSFTP fs;
    VFSConnectionSettings settings(QStringLiteral("u"), QStringLiteral("p"));
    // A port nothing listens on: an operation that reached the network would fail otherwise.
    settings.setHost(QStringLiteral("127.0.0.1"), 9);
    QVERIFY(fs.open(settings));
    QVERIFY(fs.isOpen());
    fs.abort();
    QVERIFY(!fs.isOpen());
    QVERIFY(fs.isAborted());
    QVERIFY(!fs.putData("x", QStringLiteral("a/b.txt"), true));
    QCOMPARE(fs.errorCode(), 1);
    QVERIFY(fs.errorString().endsWith(QLatin1String("Aborted by user")));
    QVERIFY(!fs.resourceExists(QStringLiteral("a/b.txt")));
    QCOMPARE(fs.errorCode(), 0);
    QVERIFY(fs.getData(QStringLiteral("a/b.txt")).isEmpty());
    QCOMPARE(fs.errorCode(), 0);
    fs.reset();
    QVERIFY(!fs.isAborted());
    QCOMPARE(fs.type(), -1);
    QVERIFY(fs.connectionSettings().user.isEmpty());
}

void TestVirtualFileSystem::connectionSettingsDefaults()
{
    const VFSConnectionSettings settings(QStringLiteral("user"), QStringLiteral("pass"));
    QCOMPARE(settings.user, QStringLiteral("user"));
    QCOMPARE(settings.password, QStringLiteral("pass"));
    QCOMPARE(settings.port, quint16(0));
    QVERIFY(settings.passive);
    QVERIFY(settings.host.isEmpty());
    QVERIFY(settings.folder.isEmpty());
    VFSConnectionSettings set = settings;
    set.setHost(QStringLiteral("h"), 2121);
    QCOMPARE(set.host, QStringLiteral("h"));
    QCOMPARE(set.port, quint16(2121));
}

void TestVirtualFileSystem::operationsWithoutNetwork()
{
    VFSFTP fs;
    QVERIFY(!fs.removeResource(QString()));
    QCOMPARE(fs.errorCode(), 1);
    QCOMPARE(fs.errorString(), QStringLiteral("Resource is empty"));
    QVERIFY(!fs.createDirectory(QStringLiteral("any/path")));
    QCOMPARE(fs.errorCode(), 1);
    QCOMPARE(fs.errorString(), QStringLiteral("VFSFTP: createDirectory not yet implemented"));
    // An empty folder sends nothing: the (empty) previous listing, no error.
    QVERIFY(fs.list(QString()).isEmpty());
    QCOMPARE(fs.errorCode(), -1);
}

QTEST_GUILESS_MAIN(TestVirtualFileSystem)
#include "tst_virtualfilesystem.moc"
