#include "applicationsettings.h"
#include "templatecollection.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sqlite3.h>

// The program as a user starts it, in a home of its own: its first window, a second start
// handing over to the first, the last collection reopened, an unreadable settings file, a quiet
// terminal.
class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void secondStartHandsOver();
    void lastCollectionReopens();
    void startPageWithoutCollection();
    void unreadableSettingsKeepTheirBytes();
    void debugLinesOnlyWhenTurnedOn_data();
    void debugLinesOnlyWhenTurnedOn();
    void endingSignalQuitsAsQuitDoes_data();
    void endingSignalQuitsAsQuitDoes();
    void endingSignalLeavesTheStartPage();

private:
    // Starts the program; its milestones ("tarvisk.startup") come on its error output, beside
    // what the rules add.
    std::unique_ptr<QProcess> start(const QString &rules = QString());
    bool openShelfAtStart();
    static bool waitForLine(QProcess &process, const QByteArray &line, QByteArray *output, int timeoutMs = 60000);
    static void stop(QProcess &process);

    std::unique_ptr<TestSupport::TempHome> m_home;
};

void TestProgram::initTestCase()
{
    // The program's own names, so that this process reads and writes its files.
    QCoreApplication::setOrganizationName(QStringLiteral("Balwenstock"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestProgram::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
}

void TestProgram::cleanup()
{
    m_home.reset();
}

std::unique_ptr<QProcess> TestProgram::start(const QString &rules)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvisk.startup.info=true") + rules);
    // Killed at the end of each case: its leaks are not this test's business.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(TARVISK_PROGRAM), QStringList());
    return process;
}

bool TestProgram::waitForLine(QProcess &process, const QByteArray &line, QByteArray *output, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (output->contains(line))
            return true;
        if (process.state() == QProcess::NotRunning && !process.bytesAvailable())
            break;
        process.waitForReadyRead(50);
        *output += process.readAllStandardError();
    }
    *output += process.readAllStandardError();
    return output->contains(line);
}

void TestProgram::stop(QProcess &process)
{
    process.kill();
    process.waitForFinished(10000);
}

void TestProgram::secondStartHandsOver()
{
    std::unique_ptr<QProcess> first = start();
    QByteArray firstOutput;
    QVERIFY2(waitForLine(*first, "window shown", &firstOutput), firstOutput.constData());

    std::unique_ptr<QProcess> second = start();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // It left before reading any setting or showing anything.
    QVERIFY(!second->readAllStandardError().contains("window shown"));
    QVERIFY2(waitForLine(*first, "activateWindow", &firstOutput, 15000), firstOutput.constData());
    // The message that came is not told on the first one's terminal.
    QVERIFY2(!firstOutput.contains("Message received"), firstOutput.constData());
    stop(*first);
}

bool TestProgram::openShelfAtStart()
{
    if (makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 5).isEmpty())
        return false;
    ApplicationSettings settings;
    settings.load();
    settings.showWelcomeWidgetAtStartup = false;
    settings.currentCollection = QStringLiteral("Shelf");
    return settings.save();
}

void TestProgram::lastCollectionReopens()
{
    QVERIFY(openShelfAtStart());

    std::unique_ptr<QProcess> program = start();
    QByteArray output;
    QVERIFY2(waitForLine(*program, "collection opened", &output), output.constData());
    QVERIFY2(waitForLine(*program, "records shown", &output), output.constData());
    // Said once the view holds every record, after the first ones.
    QVERIFY2(waitForLine(*program, "records loaded", &output), output.constData());
    QVERIFY(output.indexOf("records loaded") > output.indexOf("records shown"));
    stop(*program);
}

void TestProgram::startPageWithoutCollection()
{
    std::unique_ptr<QProcess> program = start();
    QByteArray output;
    QVERIFY2(waitForLine(*program, "start page shown", &output), output.constData());
    stop(*program);
}

void TestProgram::unreadableSettingsKeepTheirBytes()
{
    const QByteArray broken("app_language=fr\n\x01<undefined");
    const QString path = m_home->writeFile(QStringLiteral("Documents/Tarvisk/settings.xml"), broken);
    std::unique_ptr<QProcess> program = start();
    QByteArray output;
    QVERIFY2(waitForLine(*program, "window shown", &output), output.constData());
    QVERIFY2(waitForLine(*program, "does not read", &output, 10000), output.constData());
    stop(*program);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), broken);
}

void TestProgram::debugLinesOnlyWhenTurnedOn_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("shown");
    QTest::newRow("default rules") << QString() << false;
    QTest::newRow("turned on") << QStringLiteral(";tarvisk.diagnostics=true") << true;
}

void TestProgram::debugLinesOnlyWhenTurnedOn()
{
    QFETCH(QString, rules);
    QFETCH(bool, shown);
    QVERIFY(openShelfAtStart());
    std::unique_ptr<QProcess> program = start(rules);
    QByteArray output;
    QVERIFY2(waitForLine(*program, "records loaded", &output), output.constData());
    // Both are written while the collection opens, before its records are in the view.
    const QList<QByteArray> lines{"default collection language=", "checkApplicationVersion"};
    for (const QByteArray &line : lines) {
        QVERIFY2(output.contains(line) == shown, output.constData());
        if (shown)
            QVERIFY(output.indexOf(line) < output.indexOf("records loaded"));
    }
    stop(*program);
    if (!shown) {
        // Nothing but the milestones asked for, and the offscreen platform's notes of what it
        // cannot do ("This plugin does not support raise()"), which no desktop writes.
        for (const QByteArray &line : output.split('\n')) {
            QVERIFY2(line.isEmpty() || line.startsWith("tarvisk.startup: ") ||
                         line.startsWith("This plugin does not support "),
                     output.constData());
        }
    }
}

void TestProgram::endingSignalQuitsAsQuitDoes_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM, as a session's logout") << int(SIGTERM);
    QTest::newRow("SIGINT, as Ctrl+C") << int(SIGINT);
    QTest::newRow("SIGHUP, as a closed terminal") << int(SIGHUP);
}

void TestProgram::endingSignalQuitsAsQuitDoes()
{
    QFETCH(int, signalNumber);
    QVERIFY(openShelfAtStart());
    const QString folder = m_home->spacesPath() + QStringLiteral("Shelf/");
    const QString database = folder + QStringLiteral("datas/db.sqlite3");
    // Written again when the program closes the collection.
    QVERIFY(QFile::remove(folder + QStringLiteral("collection_settings.xml")));

    std::unique_ptr<QProcess> program = start();
    QByteArray output;
    QVERIFY2(waitForLine(*program, "records loaded", &output), output.constData());
    // The opening has written into the log, which a program killed leaves beside the file.
    QVERIFY(QFileInfo(database + QStringLiteral("-wal")).size() > 0);
    QCOMPARE(::kill(pid_t(program->processId()), signalNumber), 0);
    QVERIFY(program->waitForFinished(60000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);

    QVERIFY(QFileInfo::exists(folder + QStringLiteral("collection_settings.xml")));
    QCOMPARE(QFileInfo(database + QStringLiteral("-wal")).size(), 0);
    // The file alone holds every record.
    sqlite3 *db = nullptr;
    const QByteArray uri = "file:" + QFile::encodeName(database) + "?immutable=1";
    QCOMPARE(sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt *count = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT count(*) FROM book", -1, &count, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(count), SQLITE_ROW);
    const int records = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    QCOMPARE(records, 5);
}

void TestProgram::endingSignalLeavesTheStartPage()
{
    // Shown modal at a start without a collection: nobody is there to leave it.
    std::unique_ptr<QProcess> program = start();
    QByteArray output;
    QVERIFY2(waitForLine(*program, "start page shown", &output), output.constData());
    program->terminate();
    QVERIFY(program->waitForFinished(60000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
