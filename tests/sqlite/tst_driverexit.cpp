// A connection still open when the program ends is closed by Qt's own static destructor, after
// the driver's statics of the same kind are gone: the close must not reach freed memory.
#include "customqsqlitedriver.h"
#include "dbnames.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const char childVariable[] = "TARVISK_DRIVER_EXIT_CHILD";

// Registers the driver, opens a file, runs a statement and returns with the connection open.
int runChild(const QString &path)
{
    QSqlDatabase::registerSqlDriver(DBNames::driverName, new QSqlDriverCreator<CustomQSQLiteDriver>);
    QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("left_open"));
    db.setDatabaseName(path);
    if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)")))
        return 3;
    return 0;
}

} // namespace

class TestDriverExit : public QObject
{
    Q_OBJECT
private slots:
    void connectionLeftOpenAtExit();
};

void TestDriverExit::connectionLeftOpenAtExit()
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), dir.filePath(QStringLiteral("db.sqlite3")));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    const QByteArray errors = child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, errors.constData());
    QVERIFY2(!errors.contains("AddressSanitizer"), errors.constData());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(childVariable))
        return runChild(qEnvironmentVariable(childVariable));
    TestDriverExit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_driverexit.moc"
