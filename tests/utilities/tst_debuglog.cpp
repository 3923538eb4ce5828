#include "debuglog.h"
#include "debugwidget.h"
#include "dialoganswerer.h"
#include "testsupport.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

// The handler's cases run in a child process (the same executable, one test function,
// the case in TARVISK_DEBUGLOG_CHILD) so that stderr can be read and abort survived.
class TestDebugLog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void timestamp_data();
    void timestamp();
    void entries_data();
    void entries();
    void buttonsAndToggleAction();
    void saveLog();
    void saveLogFailures();
    void postsFromWorkerThreadsAreQueued();
    void windowIsMadeOnlyOnTheGuiThread();
    void handler_data();
    void handler();
    void falseXErrors_data();
    void falseXErrors();
    void childEmitsMessage();

private:
    static QPlainTextEdit *logView(DebugWidget *w) { return w->findChild<QPlainTextEdit *>("pteLog"); }
    static QAbstractButton *button(DebugWidget *w, QDialogButtonBox::StandardButton which)
    {
        return w->findChild<QDialogButtonBox *>("dbbButtons")->button(which);
    }
};

void TestDebugLog::cleanup()
{
    delete DebugWidget::instance();
}

void TestDebugLog::timestamp_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");
    QTest::newRow("entry") << 0 << "2026/03/01 09:05:03";
    QTest::newRow("file name") << 1 << "2026-03-01-09h05m03s";
    QTest::newRow("unknown") << 2 << QString();
}

void TestDebugLog::timestamp()
{
    QFETCH(int, form);
    QFETCH(QString, text);
    const QString stamp = DebugLog::timestamp(form, QDateTime(QDate(2026, 3, 1), QTime(9, 5, 3)));
    QCOMPARE(stamp, text);
    QCOMPARE(stamp.isNull(), text.isNull());
}

void TestDebugLog::entries_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain text") << int(DebugWidget::PlainText) << "*** <time>: QtWarning\nsome <b>text</b>";
    QTest::newRow("html") << int(DebugWidget::Html) << "*** <time>: QtWarning\nsome text";
    QTest::newRow("unknown mode dropped") << 7 << "";
}

void TestDebugLog::entries()
{
    QFETCH(int, mode);
    QFETCH(QString, shown);
    DebugWidget *w = DebugWidget::instance();
    QVERIFY(w);
    QVERIFY(DebugWidget::post("some <b>text</b>", "QtWarning", DebugWidget::AppendMode(mode)));
    QString text = logView(w)->toPlainText();
    text.replace(QRegularExpression("\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d"), "<time>");
    QCOMPARE(text, shown);
}

void TestDebugLog::buttonsAndToggleAction()
{
    DebugWidget *w = DebugWidget::instance();
    QAction *action = w->toggleAction();
    QCOMPARE(action->text(), QStringLiteral("Debug view visible"));
    QVERIFY(action->isCheckable());
    QCOMPARE(w->windowTitle(), QStringLiteral("Debug View"));
    QVERIFY(w->windowFlags() & Qt::Tool);

    action->setChecked(true);
    QVERIFY(w->isVisible());
    DebugWidget::post("one", "Test");
    button(w, QDialogButtonBox::Reset)->click();
    QVERIFY(logView(w)->toPlainText().isEmpty());

    button(w, QDialogButtonBox::Close)->click();
    QVERIFY(!w->isVisible());
    QVERIFY(!action->isChecked());

    QVERIFY(DebugWidget::postShow());
    QVERIFY(w->isVisible());
    QVERIFY(action->isChecked());
    QTest::keyClick(w, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(w->isVisible());
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(!action->isChecked());
}

void TestDebugLog::saveLog()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("log.html");
    DebugWidget *w = DebugWidget::instance();
    DebugWidget::post("first entry", "QtDebug");
    DebugWidget::post("<i>second</i> entry", "Html", DebugWidget::Html);

    DialogAnswerer answers;
    answers.queueFile(file);
    button(w, QDialogButtonBox::Save)->click();
    QCOMPARE(answers.fileRequests().size(), 1);
    const DialogSeam::FileRequest request = answers.fileRequests().first();
    QCOMPARE(request.mode, DialogSeam::FileMode::SaveFile);
    QCOMPARE(request.caption, QStringLiteral("Choose a file name for saving the log"));
    QVERIFY2(QRegularExpression("^debug_log_\\d{4}-\\d\\d-\\d\\d-\\d\\dh\\d\\dm\\d\\ds\\.html$")
                 .match(request.directory)
                 .hasMatch(),
             qPrintable(request.directory));

    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(saved.readAll()));
    const QString savedText = document.toPlainText();
    QVERIFY(savedText.contains("first entry"));
    QVERIFY(savedText.contains("second entry"));
    QVERIFY(!savedText.contains("successfully"));
    QVERIFY(logView(w)->toPlainText().endsWith("DebugWidget\nLog successfully save to '" + file + "'"));

    // Cancelled: nothing written, nothing logged.
    const QString before = logView(w)->toPlainText();
    button(w, QDialogButtonBox::Save)->click();
    QCOMPARE(logView(w)->toPlainText(), before);
}

void TestDebugLog::saveLogFailures()
{
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString file = dir.filePath("plain/log.html");
    DebugWidget *w = DebugWidget::instance();
    DialogAnswerer answers;
    answers.queueFile(file);
    w->saveLog();
    QVERIFY(logView(w)->toPlainText().endsWith("DebugWidget\nCan't open file for writing '" + file + "'"));
    QVERIFY(!QFileInfo::exists(file));

    // A write cut short by the disk leaves the previous log whole and says so.
    const QString previous = dir.filePath("previous.html");
    QFile old(previous);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old log");
    old.close();
    DebugWidget::post(QString(4000, QLatin1Char('x')), "QtDebug");
    answers.queueFile(previous);
    {
        TestSupport::FileSizeLimit limit(1024);
        QVERIFY(limit.isActive());
        w->saveLog();
    }
    QVERIFY(logView(w)->toPlainText().endsWith("DebugWidget\nCan't write content in file '" + previous + "'"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old log"));
}

void TestDebugLog::postsFromWorkerThreadsAreQueued()
{
    DebugWidget *w = DebugWidget::instance();
    QThread *worker = QThread::create([] {
        for (int i = 0; i < 50; ++i)
            DebugWidget::post(QString::number(i), "Worker");
        DebugWidget::postShow();
    });
    worker->start();
    QVERIFY(worker->wait(30000));
    delete worker;
    QVERIFY(logView(w)->toPlainText().isEmpty()); // nothing appended off the GUI thread
    QTRY_VERIFY(w->isVisible());
    const QStringList lines = logView(w)->toPlainText().split('\n');
    QCOMPARE(lines.size(), 100);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(lines.at(2 * i + 1), QString::number(i));
}

void TestDebugLog::windowIsMadeOnlyOnTheGuiThread()
{
    QVERIFY(!DebugWidget::post("dropped", "Test"));
    DebugWidget *fromWorker = reinterpret_cast<DebugWidget *>(1);
    QThread *worker = QThread::create([&fromWorker] { fromWorker = DebugWidget::instance(); });
    worker->start();
    QVERIFY(worker->wait(30000));
    delete worker;
    QVERIFY(!fromWorker);

    QWidget parent;
    DebugWidget *w = DebugWidget::instance(&parent);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), &parent);
    QCOMPARE(DebugWidget::instance(), w);
    delete w;
    DebugWidget *again = DebugWidget::instance();
    QVERIFY(again && again != w);
}

void TestDebugLog::handler_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stderrLine");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("aborts");
    QTest::newRow("debug") << "debug"
                           << "QtDebug: hello debug\n"
                           << "QtDebug\nhello debug" << false;
    QTest::newRow("info as debug") << "info"
                                   << "QtDebug: hello info\n"
                                   << "QtDebug\nhello info" << false;
    QTest::newRow("warning") << "warning"
                             << "QtWarning: hello warning\n"
                             << "QtWarning\nhello warning" << false;
    QTest::newRow("critical") << "critical"
                              << "QtCritical: hello critical\n"
                              << "QtCritical\nhello critical" << false;
    QTest::newRow("fatal") << "fatal"
                           << "QtFatal: hello fatal\n"
                           << "" << true;
    QTest::newRow("not installed") << "uninstalled"
                                   << "hello uninstalled\n"
                                   << "" << false;
}

void TestDebugLog::handler()
{
    QFETCH(QString, kind);
    QFETCH(QString, stderrLine);
    QFETCH(QString, entry);
    QFETCH(bool, aborts);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVISK_DEBUGLOG_CHILD", kind);
    env.insert("QTEST_DISABLE_CORE_DUMP", "1");
    env.insert("QTEST_DISABLE_STACK_DUMP", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"childEmitsMessage"});
    QVERIFY(child.waitForFinished(120000));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    QVERIFY2(err.contains(stderrLine), qPrintable(err));
    if (aborts) {
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        return;
    }
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out + err));
    const int logAt = out.indexOf("LOG<<");
    QVERIFY2(logAt >= 0, qPrintable(out));
    const QString log = out.mid(logAt + 5).section(">>LOG", 0, 0);
    if (entry.isEmpty()) {
        QVERIFY2(log.isEmpty(), qPrintable(log));
    } else {
        QVERIFY2(QRegularExpression("^\\*\\*\\* \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d: ").match(log).hasMatch(),
                 qPrintable(log));
        QVERIFY2(log.endsWith(": " + entry), qPrintable(log));
    }
}

void TestDebugLog::falseXErrors_data()
{
    QTest::addColumn<bool>("logHandler");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    const QString falseError("QXcbConnection: XCB error: 3 (BadWindow), sequence: 3084, resource id: 2099106, "
                             "major code: 40 (TranslateCoords), minor code: 0");
    QTest::newRow("false, Qt's output") << false << "qt.qpa.xcb" << falseError << false;
    QTest::newRow("false, log handler") << true << "qt.qpa.xcb" << falseError << false;
    QTest::newRow("another request") << false << "qt.qpa.xcb"
                                     << "QXcbConnection: XCB error: 3 (BadWindow), sequence: 90, resource id: 12, "
                                        "major code: 18 (ChangeProperty), minor code: 0"
                                     << true;
    QTest::newRow("another error") << false << "qt.qpa.xcb"
                                   << "QXcbConnection: XCB error: 8 (BadMatch), sequence: 525, resource id: 2097173, "
                                      "major code: 42 (SetInputFocus), minor code: 0"
                                   << true;
    QTest::newRow("another category") << false << "tarvisk.import" << falseError << true;
}

// Qt's X11 plugin writes its errors as warnings of its own category.
void TestDebugLog::falseXErrors()
{
    QFETCH(bool, logHandler);
    QFETCH(QString, category);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVISK_DEBUGLOG_CHILD", logHandler ? "x error, handler" : "x error");
    env.insert("TARVISK_DEBUGLOG_CATEGORY", category);
    env.insert("TARVISK_DEBUGLOG_TEXT", text);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"childEmitsMessage"});
    QVERIFY(child.waitForFinished(120000));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out + err));
    QVERIFY2(err.contains(text) == shown, qPrintable(err));
    QVERIFY2(out.contains(text) == (shown && logHandler), qPrintable(out));
}

void TestDebugLog::childEmitsMessage()
{
    const QByteArray kind = qgetenv("TARVISK_DEBUGLOG_CHILD");
    if (kind.isEmpty())
        QSKIP("runs only as the child of handler()");
    DebugWidget *w = DebugWidget::instance();
    if (kind.startsWith("x error")) {
        DebugLog::install(kind.endsWith("handler"));
        const QByteArray name = qgetenv("TARVISK_DEBUGLOG_CATEGORY");
        const QLoggingCategory category(name.constData());
        qCWarning(category, "%s", qgetenv("TARVISK_DEBUGLOG_TEXT").constData());
        DebugLog::install(false);
        printf("LOG<<%s>>LOG\n", logView(w)->toPlainText().toLocal8Bit().constData());
        fflush(stdout);
        return;
    }
    if (kind != "uninstalled")
        DebugLog::install(true);
    else
        DebugLog::install(false);
    const QByteArray message = "hello " + kind;
    if (kind == "debug")
        qDebug("%s", message.constData());
    else if (kind == "info")
        qInfo("%s", message.constData());
    else if (kind == "warning" || kind == "uninstalled")
        qWarning("%s", message.constData());
    else if (kind == "critical")
        qCritical("%s", message.constData());
    else if (kind == "fatal")
        qFatal("%s", message.constData());
    DebugLog::install(false);
    printf("LOG<<%s>>LOG\n", logView(w)->toPlainText().toLocal8Bit().constData());
    fflush(stdout);
}

QTEST_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
