// A child process (this executable again) imports books with covers and attachments into a
// collection made from the "multimedia" template and kills itself with SIGKILL at a moment
// of the insertion: every n-th step of SQLite's work, as the commit begins, or right after it.
// The collection is then whole with none of the books, or with all of them and their files.
#include "controllerfixture.h"
#include "customqsqlitedriver.h"
#include "dbdata.h"
#include "dbfactory.h"
#include "dbthreadconnection.h"
#include "dialoganswerer.h"
#include "fakecollectionspace.h"
#include "importfixtures.h"
#include "testreader.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreadersregistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace
{

const char *sourceVariable = "TARVISK_IMPORT_SOURCE";
const char *stopVariable = "TARVISK_IMPORT_STOP";
const char *stepVariable = "TARVISK_IMPORT_STEP";
constexpr int bookCount = 20;
// SQLite's virtual machine instructions between two steps.
constexpr int stepLength = 20;

int stepsTaken = 0;
int killAtStep = -1;

extern "C" int onStep(void *)
{
    if (++stepsTaken == killAtStep)
        std::raise(SIGKILL);
    return 0;
}

extern "C" int killAtCommit(void *)
{
    std::raise(SIGKILL);
    return 0;
}

extern "C" int killAfterCommit(void *, sqlite3 *, const char *, int)
{
    std::raise(SIGKILL);
    return 0;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray attachmentOf(int book)
{
    return QByteArray("notes of book ") + QByteArray::number(book);
}

bool writeSource(const QString &folder)
{
    if (!ImportFixtures::writeFile(folder + QStringLiteral("/source.txt"), "the test reader's source"))
        return false;
    for (int i = 1; i <= bookCount; ++i) {
        if (!ImportFixtures::writeCover(folder + QStringLiteral("/pictures/cover%1.jpg").arg(i)) ||
            !ImportFixtures::writeFile(folder + QStringLiteral("/attachments/books-%1-notes.txt").arg(i),
                                       attachmentOf(i)))
            return false;
    }
    return true;
}

int runChild()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    ThirdPartyReadersRegistry::registerReaders();
    TestReader registering;
    ControllerFixture fixture;
    if (!fixture.open())
        return 2;
    const QString source = qEnvironmentVariable(sourceVariable);
    TestReader::pictures = source + QStringLiteral("/pictures");
    for (int i = 1; i <= bookCount; ++i)
        TestReader::items.append({{"table", "book"},
                                  {"title", QStringLiteral("Imported %1").arg(i)},
                                  {"image", TestReader::pictures + QStringLiteral("/cover%1.jpg").arg(i)},
                                  {"id", QString::number(i)},
                                  {"#original_reserved_table_name", "books"}});
    const QString stop = qEnvironmentVariable(stopVariable);
    killAtStep = qEnvironmentVariableIntValue(stepVariable);
    TestReader::beforeInsert = [stop] {
        DBThreadConnection *connection = DBThreadConnection::current();
        if (!connection)
            return;
        sqlite3 *handle = static_cast<const CustomQSQLiteDriver *>(connection->database().driver())->sqliteHandle();
        if (stop == QLatin1String("step"))
            sqlite3_progress_handler(handle, stepLength, onStep, nullptr);
        else if (stop == QLatin1String("at commit"))
            sqlite3_commit_hook(handle, killAtCommit, nullptr);
        else if (stop == QLatin1String("after commit"))
            sqlite3_wal_hook(handle, killAfterCommit, nullptr);
    };
    std::printf("home %s\n", qPrintable(fixture.home.path()));
    std::fflush(stdout);
    ThirdPartyImportThread thread;
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    if (!thread.start(fixture.proxy, TestReader::type, true, source + QStringLiteral("/source.txt")))
        return 3;
    if (!finished.wait(120000) || !finished.first().first().toBool())
        return 4;
    std::printf("steps %d\n", stepsTaken);
    std::fflush(stdout);
    // Its home stays for the test to look at, as after a kill.
    std::_Exit(0);
}

struct Outcome {
    QString home;
    int steps = -1;
    bool killed = false;
};

Outcome runChildUntil(const QString &source, const QString &stop, int step)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(sourceVariable), source);
    environment.insert(QString::fromLatin1(stopVariable), stop);
    environment.insert(QString::fromLatin1(stepVariable), QString::number(step));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    Outcome outcome;
    if (!child.waitForFinished(180000))
        return outcome;
    outcome.killed = child.exitStatus() == QProcess::CrashExit;
    if (!outcome.killed && child.exitCode() != 0)
        qWarning("child failed (%d): %s", child.exitCode(), child.readAllStandardError().right(4000).constData());
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("home "))
            outcome.home = QString::fromLocal8Bit(line.mid(5));
        else if (line.startsWith("steps "))
            outcome.steps = line.mid(6).toInt();
    }
    return outcome;
}

// The books the collection holds after the kill, once the program has opened it again: -1
// when it is not whole, a book lacks its cover or its attachment, or a file lies in the folder
// of a book that is not stored.
int importedBooks(const QString &collection, QString *problem)
{
    {
        // The opening makes the file changes of a commit that the kill left undone.
        DialogAnswerer answerer;
        FakeCollectionSpace space(collection);
        DBData data;
        DBFactory factory(nullptr, &space, &data);
        QString error;
        if (!factory.openDatabase(&error)) {
            *problem = QStringLiteral("the collection does not open: ") + error;
            return -1;
        }
        factory.closeDatabase();
    }
    int books = -1;
    {
        DBFactory::registerDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(DBFactory::driverName, QStringLiteral("killed"));
        db.setDatabaseName(collection + QStringLiteral("datas/db.sqlite3"));
        if (!db.open()) {
            *problem = QStringLiteral("the database does not open");
        } else {
            QSqlQuery query(db);
            query.exec(QStringLiteral("PRAGMA integrity_check"));
            if (!query.next() || query.value(0).toString() != QLatin1String("ok")) {
                *problem = QStringLiteral("integrity: ") + query.value(0).toString();
            } else {
                QStringList stored;
                query.exec(QStringLiteral("SELECT id FROM book"));
                while (query.next())
                    stored.append(query.value(0).toString());
                for (const QString &folder : QDir(collection + QStringLiteral("datas/datas_files/book"))
                                                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
                    if (!stored.contains(folder))
                        *problem = QStringLiteral("the folder of book %1, which is not stored, is left").arg(folder);
                }
                if (QFileInfo::exists(collection + QStringLiteral("datas/pending")))
                    *problem = QStringLiteral("files wait in datas/pending");
                query.exec(QStringLiteral("SELECT id, title FROM book WHERE title LIKE 'Imported %'"));
                books = 0;
                while (query.next()) {
                    ++books;
                    const QString folder =
                        collection + QStringLiteral("datas/datas_files/book/%1/").arg(query.value(0).toLongLong());
                    const int number = query.value(1).toString().section(QLatin1Char(' '), 1).toInt();
                    const QStringList covers = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files);
                    if (covers.isEmpty())
                        *problem = QStringLiteral("%1 has no cover").arg(query.value(1).toString());
                    else if (readFile(folder + QStringLiteral("files/notes.txt")) != attachmentOf(number))
                        *problem = QStringLiteral("%1 has no attachment").arg(query.value(1).toString());
                }
                if (!problem->isEmpty())
                    books = -1;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("killed"));
    return books;
}

} // namespace

class TestImportKills : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedImportIsAllOrNothing_data();
    void killedImportIsAllOrNothing();

private:
    QTemporaryDir m_source;
    int m_steps = 0;
};

void TestImportKills::initTestCase()
{
    QVERIFY(writeSource(m_source.path()));
    // How many steps a whole import takes.
    const Outcome whole = runChildUntil(m_source.path(), QStringLiteral("step"), -1);
    QVERIFY(!whole.killed);
    QVERIFY(!whole.home.isEmpty());
    QString problem;
    const int found = importedBooks(whole.home + QStringLiteral("/Documents/Tarvisk/Multimedia/"), &problem);
    QVERIFY2(found == bookCount, qPrintable(QStringLiteral("%1 books: %2").arg(found).arg(problem)));
    QVERIFY(QDir(whole.home).removeRecursively());
    m_steps = whole.steps;
    QVERIFY2(m_steps > 8, qPrintable(QString::number(m_steps)));
}

void TestImportKills::killedImportIsAllOrNothing_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<double>("when");
    QTest::addColumn<int>("books");
    // Spread over the insertion, its last steps included.
    for (double when : {0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.9, 0.97})
        QTest::newRow(qPrintable(QStringLiteral("at %1 of the steps").arg(when))) << "step" << when << -1;
    QTest::newRow("killed at the commit") << "at commit" << 0.0 << 0;
    QTest::newRow("killed after the commit") << "after commit" << 0.0 << bookCount;
}

void TestImportKills::killedImportIsAllOrNothing()
{
    QFETCH(QString, stop);
    QFETCH(double, when);
    QFETCH(int, books);
    const int step = qMax(1, int(when * m_steps));
    const Outcome outcome = runChildUntil(m_source.path(), stop, step);
    QVERIFY(!outcome.home.isEmpty());
    const auto cleanup = qScopeGuard([&outcome] { QDir(outcome.home).removeRecursively(); });
    QVERIFY2(outcome.killed, qPrintable(QStringLiteral("the import lived past step %1 of %2").arg(step).arg(m_steps)));
    QString problem;
    const int found = importedBooks(outcome.home + QStringLiteral("/Documents/Tarvisk/Multimedia/"), &problem);
    QVERIFY2(found == 0 || found == bookCount, qPrintable(QStringLiteral("%1 books: %2").arg(found).arg(problem)));
    if (books >= 0)
        QCOMPARE(found, books);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(stopVariable))
        return runChild();
    TestImportKills test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importkills.moc"
