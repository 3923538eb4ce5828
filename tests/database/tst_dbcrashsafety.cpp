// A child process (this executable again) saves records, or rebuilds a table, in a loop and
// prints every save that succeeded; the test kills it with SIGKILL at random moments and
// checks after each kill that the database is sound and that nothing acknowledged is lost.
#include "dbfactory.h"
#include "dbrecordmodification.h"
#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"
#include "testcollection.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <cstdio>

namespace
{

const char *childModeVariable = "TARVISK_CRASH_CHILD";
const char *childFolderVariable = "TARVISK_CRASH_FOLDER";

const QStringList bookFields{QStringLiteral("title:text"), QStringLiteral("version:check"),
                             QStringLiteral("picture_version:check"), QStringLiteral("cover:image")};
// Two layouts of one table; each change between them rebuilds it: "still" comes or goes
// with its pictures, and "note" changes its type.
const QStringList filmsWithStill{QStringLiteral("title:text"), QStringLiteral("note:text"),
                                 QStringLiteral("still:image")};
const QStringList filmsWithoutStill{QStringLiteral("title:text"), QStringLiteral("note:number")};
constexpr int filmCount = 1500;

// A picture whose hue tells the version it was made for.
int hueOf(int version)
{
    return (version * 47) % 360;
}

QImage pictureOf(int version)
{
    return TestCollection::image(QColor::fromHsv(hueOf(version), 255, 230), QSize(48, 32));
}

void acknowledge(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString idList(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

int runSavingChild(TestCollection &collection)
{
    collection.setTable(QStringLiteral("books"), bookFields);
    if (!collection.openAndSync())
        return 2;
    DBFactory *factory = collection.factory();
    acknowledge(QStringLiteral("ready"));
    QRandomGenerator *random = QRandomGenerator::global();
    for (;;) {
        const int stored = collection.scalar(QStringLiteral("SELECT count(*) FROM books")).toInt();
        if (stored < 5 || random->bounded(3) == 0) {
            QVector<DBRecordSnapshot> snapshots;
            for (int i = 0, count = 1 + random->bounded(3); i < count; ++i) {
                DBRecordSnapshot snapshot(QStringLiteral("books"));
                snapshot.setValue(QStringLiteral("title"), QStringLiteral("v1"));
                snapshot.setIntValue(QStringLiteral("version"), 1);
                if (random->bounded(2) == 0) {
                    snapshot.setIntValue(QStringLiteral("picture_version"), 1);
                    snapshot.setValue(QStringLiteral("cover"), pictureOf(1));
                }
                snapshots.append(snapshot);
            }
            if (!factory->insertNewRecords(snapshots))
                return 3;
            QList<qint64> ids;
            for (const DBRecordSnapshot &snapshot : qAsConst(snapshots))
                ids.append(snapshot.id());
            acknowledge(QStringLiteral("I %1 1 0").arg(idList(ids)));
            continue;
        }
        QList<qint64> ids;
        int version = 0;
        QSqlQuery pick(factory->database());
        pick.exec(
            QStringLiteral("SELECT id, version FROM books ORDER BY random() LIMIT %1").arg(1 + random->bounded(3)));
        while (pick.next()) {
            ids.append(pick.value(0).toLongLong());
            version = qMax(version, pick.value(1).toInt());
        }
        pick.finish();
        ++version;
        // 0: the picture stays, 1: a new one, 2: removed.
        const int action = random->bounded(3);
        DBRecordModification change;
        change.table = QStringLiteral("books");
        change.ids = ids;
        change.columns = QStringList{QStringLiteral("title"), QStringLiteral("version")};
        QList<QVariant> row{QStringLiteral("v%1").arg(version), version};
        if (action != 0) {
            change.columns << QStringLiteral("picture_version") << QStringLiteral("cover");
            row << (action == 1 ? QVariant(version) : QVariant(QVariant::Int))
                << (action == 1 ? QVariant(pictureOf(version)) : QVariant(QString(QLatin1String(""))));
        }
        change.rows = {row};
        QList<DBRecordModification> changes{change};
        if (!factory->writeRecordModifications(changes, false))
            return 4;
        acknowledge(QStringLiteral("U %1 %2 %3").arg(idList(ids)).arg(version).arg(action));
    }
}

int runRebuildingChild(TestCollection &collection)
{
    DBFactory *factory = collection.factory();
    if (!collection.open())
        return 2;
    // The layout the table has now, whichever rebuild committed last.
    const bool hasStill = collection.column(QStringLiteral("SELECT name FROM pragma_table_info('films')"))
                              .contains(QStringLiteral("still"));
    collection.setTable(QStringLiteral("films"), hasStill ? filmsWithStill : filmsWithoutStill);
    acknowledge(QStringLiteral("ready"));
    for (bool withStill = !hasStill;; withStill = !withStill) {
        collection.setTable(QStringLiteral("films"), withStill ? filmsWithStill : filmsWithoutStill);
        if (!collection.sync())
            return 3;
        acknowledge(withStill ? QStringLiteral("R still") : QStringLiteral("R plain"));
        if (!withStill)
            continue;
        // Pictures for the rebuild to come to take away.
        DBRecordModification change;
        change.table = QStringLiteral("films");
        change.columns = QStringList{QStringLiteral("still")};
        for (qint64 id = 1; id <= 30; ++id)
            change.ids.append(id);
        change.rows = {{pictureOf(int(QRandomGenerator::global()->bounded(100)))}};
        QList<DBRecordModification> changes{change};
        if (!factory->writeRecordModifications(changes, false))
            return 4;
        acknowledge(QStringLiteral("P"));
    }
}

int runChild()
{
    TestCollection collection(qEnvironmentVariable(childFolderVariable));
    if (qEnvironmentVariable(childModeVariable) == QLatin1String("saves"))
        return runSavingChild(collection);
    return runRebuildingChild(collection);
}

// The collection database as it lies on disk, opened apart from any database object.
class DiskDatabase
{
public:
    explicit DiskDatabase(const QString &collection)
    {
        DBFactory::registerDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(DBFactory::driverName, QStringLiteral("disk"));
        db.setDatabaseName(collection + QStringLiteral("datas/db.sqlite3"));
        m_open = db.open();
    }
    ~DiskDatabase()
    {
        QSqlDatabase::database(QStringLiteral("disk"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("disk"));
    }
    bool isOpen() const { return m_open; }
    QSqlQuery query(const QString &sql) const
    {
        QSqlQuery result(QSqlDatabase::database(QStringLiteral("disk"), false));
        result.exec(sql);
        return result;
    }
    QString scalar(const QString &sql) const
    {
        QSqlQuery result = query(sql);
        return result.next() ? result.value(0).toString() : QString();
    }

private:
    bool m_open = false;
};

struct Acknowledged {
    int version = 0;
    // Its picture may be older than its row says: a kill came between a commit and the
    // file's rename. Cleared when an acknowledged save sets or removes the picture.
    bool pictureUncertain = false;
};

} // namespace

class TestDBCrashSafety : public QObject
{
    Q_OBJECT
private slots:
    void killedSavesLoseNothing();
    void killedRebuildsLoseNothing();

private:
    // Starts the child, lets it work for a random moment after it is ready, kills it, and
    // returns its acknowledgements.
    QStringList runAndKill(const QString &mode, const QString &folder, bool *killed);
};

QStringList TestDBCrashSafety::runAndKill(const QString &mode, const QString &folder, bool *killed)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childModeVariable), mode);
    environment.insert(QString::fromLatin1(childFolderVariable), folder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    *killed = false;
    if (!child.waitForStarted(30000))
        return QStringList();
    QByteArray output;
    QElapsedTimer waiting;
    waiting.start();
    while (!output.contains("ready\n") && child.state() == QProcess::Running && waiting.elapsed() < 60000) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    QThread::msleep(QRandomGenerator::global()->bounded(10, 400));
    *killed = child.state() == QProcess::Running;
    child.kill();
    child.waitForFinished(30000);
    output += child.readAllStandardOutput();
    if (!*killed)
        qWarning("child ended by itself (%d): %s", child.exitCode(), child.readAllStandardError().constData());
    // A line cut off by the kill was never acknowledged.
    QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

void TestDBCrashSafety::killedSavesLoseNothing()
{
    QTemporaryDir folder;
    const QString collection = folder.path() + QLatin1Char('/');
    QMap<qint64, Acknowledged> acknowledged;
    // By record, what its picture and row were when the picture last passed: a picture that
    // no round has touched since is not read again (the rounds add hundreds of them).
    QHash<qint64, QString> passedPictures;
    int saves = 0;
    constexpr int kills = 50;
    for (int round = 0; round < kills; ++round) {
        bool killed = false;
        const QStringList lines = runAndKill(QStringLiteral("saves"), collection, &killed);
        QVERIFY2(killed, "the child must still be working when it is killed");
        for (const QString &line : lines) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() != 4)
                continue;
            ++saves;
            for (const QString &id : parts.at(1).split(QLatin1Char(','))) {
                Acknowledged &record = acknowledged[id.toLongLong()];
                record.version = parts.at(2).toInt();
                if (parts.first() == QLatin1String("I") || parts.at(3) != QLatin1String("0"))
                    record.pictureUncertain = false;
            }
        }

        DiskDatabase disk(collection);
        QVERIFY(disk.isOpen());
        QCOMPARE(disk.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QSqlQuery rows = disk.query(QStringLiteral("SELECT id, title, version, picture_version, cover FROM books"));
        QSet<qint64> present;
        while (rows.next()) {
            const qint64 id = rows.value(0).toLongLong();
            const int version = rows.value(2).toInt();
            present.insert(id);
            // Whole: every column of one save, or of the one before.
            QCOMPARE(rows.value(1).toString(), QStringLiteral("v%1").arg(version));
            const bool hasPicture = rows.value(4).toInt() == 1;
            QCOMPARE(hasPicture, !rows.value(3).isNull());
            auto record = acknowledged.find(id);
            if (record != acknowledged.end()) {
                QVERIFY2(version >= record->version, qPrintable(QStringLiteral("record %1 lost a save").arg(id)));
                if (version > record->version)
                    record->pictureUncertain = true;
            }
            if (!hasPicture)
                continue;
            const QString path = collection + QStringLiteral("datas/datas_files/books/%1/cover.jpg").arg(id);
            const bool hueKnown = record != acknowledged.end() && !record->pictureUncertain && version == record->version;
            // Any write, rename or cut of the file changes its size or time.
            const QFileInfo file(path);
            const QString state = QStringLiteral("%1 %2 %3 %4 %5")
                                      .arg(version)
                                      .arg(rows.value(3).toInt())
                                      .arg(hueKnown)
                                      .arg(file.size())
                                      .arg(file.lastModified().toMSecsSinceEpoch());
            if (passedPictures.value(id) == state)
                continue;
            const QImage picture(path, "JPEG");
            QVERIFY2(!picture.isNull(), qPrintable(path));
            if (hueKnown) {
                const int hue = picture.pixelColor(24, 16).hsvHue();
                const int expected = hueOf(rows.value(3).toInt());
                QVERIFY2(qAbs(hue - expected) < 12 || qAbs(hue - expected) > 348,
                         qPrintable(QStringLiteral("record %1: hue %2 for %3").arg(id).arg(hue).arg(expected)));
            }
            passedPictures.insert(id, state);
        }
        for (auto it = acknowledged.cbegin(); it != acknowledged.cend(); ++it)
            QVERIFY2(present.contains(it.key()), qPrintable(QStringLiteral("record %1 is gone").arg(it.key())));
    }
    qDebug("%d kills, %d acknowledged saves, %d records", kills, saves, int(acknowledged.size()));
    QVERIFY(saves > kills);
}

void TestDBCrashSafety::killedRebuildsLoseNothing()
{
    QTemporaryDir folder;
    const QString collection = folder.path() + QLatin1Char('/');
    QString contents;
    {
        TestCollection setup(collection);
        setup.setTable(QStringLiteral("films"), filmsWithStill);
        QVERIFY(setup.openAndSync());
        QVector<DBRecordSnapshot> films;
        for (int i = 1; i <= filmCount; ++i) {
            DBRecordSnapshot film(QStringLiteral("films"));
            film.setValue(QStringLiteral("title"), QStringLiteral("Film %1 ").arg(i) + QString(100, QLatin1Char('x')));
            film.setValue(QStringLiteral("note"), QString::number(i + 0.5));
            films.append(film);
        }
        QVERIFY(setup.factory()->insertNewRecords(films));
    }
    const QString dump =
        QStringLiteral("SELECT count(*) || ':' || group_concat(id || title || CAST(note AS TEXT), '|') FROM "
                       "(SELECT * FROM films ORDER BY id)");
    {
        DiskDatabase disk(collection);
        contents = disk.scalar(dump);
    }
    QVERIFY(contents.startsWith(QStringLiteral("%1:").arg(filmCount)));

    constexpr int kills = 25;
    int rebuilds = 0;
    for (int round = 0; round < kills; ++round) {
        bool killed = false;
        rebuilds += runAndKill(QStringLiteral("rebuilds"), collection, &killed).filter(QStringLiteral("R ")).size();
        QVERIFY(killed);
        DiskDatabase disk(collection);
        QCOMPARE(disk.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        // The table as it was before a rebuild or after it, never in between.
        QCOMPARE(disk.scalar(dump), contents);
        QStringList columns;
        QSqlQuery info = disk.query(QStringLiteral("SELECT name FROM pragma_table_info('films')"));
        while (info.next())
            columns.append(info.value(0).toString());
        const bool hasStill = columns.contains(QStringLiteral("still"));
        QCOMPARE(disk.scalar(QStringLiteral("SELECT typeof(note) FROM films LIMIT 1")),
                 hasStill ? QStringLiteral("text") : QStringLiteral("real"));
        if (!hasStill)
            continue;
        // The rebuild that would have taken the pictures away did not commit: they are all there.
        QSqlQuery stills = disk.query(QStringLiteral("SELECT id FROM films WHERE still = 1"));
        while (stills.next()) {
            const QString path =
                collection + QStringLiteral("datas/datas_files/films/%1/still.jpg").arg(stills.value(0).toLongLong());
            QVERIFY2(!QImage(path, "JPEG").isNull(), qPrintable(path));
        }
    }
    qDebug("%d kills, %d rebuilds committed", kills, rebuilds);
    QVERIFY(rebuilds > 0);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childModeVariable)) {
        QGuiApplication app(argc, argv);
        return runChild();
    }
    QGuiApplication app(argc, argv);
    TestDBCrashSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dbcrashsafety.moc"
