#include "collectionspacedata.h"
#include "ftpsettings.h"
#include "htmlexportsettings.h"
#include "secretstore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The FTP password of a collection in a real keyring (a daemon on a private session bus,
// started by the test's wrapper): "interface.xml" holds only the reference, a new start reads
// the password back from the keyring, and a password an old file held in clear moves there.
class TestFtpPasswordKeyring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void savedFileHoldsNoPassword();
    void clearPasswordMigrates();

private:
    static QByteArray fileContent(const QString &path);
    // A new start: the session forgets its copies and the file is read again.
    static QString passwordAfterRestart(const QString &path);

    QTemporaryDir m_dir;
};

QByteArray TestFtpPasswordKeyring::fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TestFtpPasswordKeyring::passwordAfterRestart(const QString &path)
{
    SecretStore::instance()->clearSessionCache();
    CollectionSpaceData reloaded;
    reloaded.reset();
    if (!reloaded.loadFile(path))
        return QStringLiteral("<unread>");
    const FtpSettings *ftp = reloaded.publicationSettings()->ftpSettings();
    QSignalSpy fetched(SecretStore::instance(), &SecretStore::fetched);
    for (int i = 0; i < 10 && ftp->password().isEmpty(); ++i)
        fetched.wait(2000);
    return ftp->password();
}

void TestFtpPasswordKeyring::initTestCase()
{
    QVERIFY2(!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty(), "run through with-keyring.sh");
    QVERIFY(SecretStore::instance()->persistence() != SecretStore::Persistence::SessionOnly);
    QVERIFY(m_dir.isValid());
}

void TestFtpPasswordKeyring::savedFileHoldsNoPassword()
{
    const QString path = m_dir.filePath(QStringLiteral("saved/interface.xml"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        CollectionSpaceData data;
        data.reset();
        data.publicationSettings()->ftpSettings()->host = QStringLiteral("ftp.example.org");
        data.publicationSettings()->ftpSettings()->setPassword(QStringLiteral("ftp-pass-<&>"));
        QVERIFY(data.saveFile(path));
    }
    const QByteArray content = fileContent(path);
    QVERIFY2(!content.contains("ftp-pass"), content.constData());
    QVERIFY(content.contains("<password val=\"keyring:"));
    QTRY_COMPARE(SecretStore::instance()->persistence(), SecretStore::Persistence::Keyring);
    QCOMPARE(passwordAfterRestart(path), QStringLiteral("ftp-pass-<&>"));
}

void TestFtpPasswordKeyring::clearPasswordMigrates()
{
    const QString path = m_dir.filePath(QStringLiteral("old/interface.xml"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        CollectionSpaceData data;
        data.reset();
        QVERIFY(data.saveFile(path));
    }
    // A file as an older version wrote it, the password in clear.
    QByteArray content = fileContent(path);
    QVERIFY(content.contains("<password val=\"\"/>"));
    content.replace("<password val=\"\"/>", "<password val=\"old-clear-pass\"/>");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    {
        CollectionSpaceData data;
        data.reset();
        QVERIFY(data.loadFile(path));
        QVERIFY(data.publicationSettings()->ftpSettings()->hasClearPassword());
        QCOMPARE(data.publicationSettings()->ftpSettings()->password(), QStringLiteral("old-clear-pass"));
        QVERIFY(data.saveFile(path));
    }
    const QByteArray saved = fileContent(path);
    QVERIFY2(!saved.contains("old-clear-pass"), saved.constData());
    QVERIFY(saved.contains("<password val=\"keyring:"));
    QTRY_COMPARE(SecretStore::instance()->persistence(), SecretStore::Persistence::Keyring);
    QCOMPARE(passwordAfterRestart(path), QStringLiteral("old-clear-pass"));
}

QTEST_GUILESS_MAIN(TestFtpPasswordKeyring)
#include "tst_ftppasswordkeyring.moc"
