/*
 * Runs QtFileCopier on real files in a temporary folder and checks where copies land, the order of
 * its reports, its states, the answers to its questions, and what remains on disk after a cancel
 * or a failure. Most tests attach a Recorder before queuing requests, so that its spies miss no
 * signal, then spin the event loop in waitDone() until done() arrives. When an error stops the
 * batch, the Recorder calls the test's answer function, which replies to the copier from inside
 * the signal. Disk results are compared through readFile(), tree() and temporaries().
 */
#include "qtcopythread.h"
#include "qtfilecopier.h"

#include <QDirIterator>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace
{

// A failed check returns from this helper only, and the calling test continues with the file
// missing or incomplete.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker tells an unreadable file from an empty one, and shows up in the failure message.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry below the folder with its bytes (links as "-> target"), dot-files included.
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    // QDir::System is needed for links whose target does not exist; without it a dangling link
    // would be left out of the map.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray value;
        // Links are tested first because isDir() and reading both follow a link, which would hide
        // that the entry is one.
        if (info.isSymLink())
            value = "-> " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            value = "<dir>";
        else
            value = readFile(path);
        // Keys are relative to the folder, so a source and its copy under another name give equal
        // maps.
        entries.insert(QDir(folder).relativeFilePath(path), value);
    }
    return entries;
}

// Leftovers of an unfinished copy: hidden siblings written beside a destination.
QStringList temporaries(const QString &folder)
{
    QStringList found;
    // Without QDir::Hidden, names that begin with a dot would be passed over and a leftover would
    // go unnoticed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName().contains(QLatin1String(".tarvisk-")))
            found << path;
    }
    return found;
}

// A sparse file: long to copy, cheap to make.
void makeLargeFile(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Extends the file without writing data; the added range reads back as zeros.
    QVERIFY(file.resize(size));
}

// Follows one copier: every report in order, and answers questions with a fixed policy.
struct Recorder {
    // The spies connect in the initializer list, before the lambda in the body. Slots run in order
    // of connection, so when answer is called the errors spy already holds the error in question,
    // and errorCodes().last() is the current one.
    explicit Recorder(QtFileCopier *copier)
        : copier(copier)
        , done(copier, &QtFileCopier::done)
        , errors(copier, &QtFileCopier::error)
        , finished(copier, &QtFileCopier::finished)
        , started(copier, &QtFileCopier::started)
        , progress(copier, &QtFileCopier::dataTransferProgress)
    {
        QObject::connect(copier, &QtFileCopier::error, copier, [this](int, QtFileCopier::Error, bool stopped) {
            // The third argument tells whether the batch stopped for an answer. Errors that are
            // merely reported get no reply.
            if (!stopped || !answer)
                return;
            answer(this->copier);
        });
    }

    // A signal of the copier's thread reaches the spy at once: it may come before a wait would begin.
    bool waitDone()
    {
        // Accepts a done() that has already been recorded. A test that runs a second batch must
        // therefore call done.clear() first, or the first batch's report would end the wait at
        // once.
        return QTest::qWaitFor([this] { return done.count() > 0; }, 20000);
    }
    QList<int> startedIds() const
    {
        QList<int> ids;
        for (const QList<QVariant> &args : started)
            ids << args.at(0).toInt();
        return ids;
    }
    QList<QtFileCopier::Error> errorCodes() const
    {
        QList<QtFileCopier::Error> codes;
        for (const QList<QVariant> &args : errors)
            codes << args.at(1).value<QtFileCopier::Error>();
        return codes;
    }
    // Returns false as well when the id has no finished() report, so a check for true proves both
    // that the request ended and that it failed.
    bool finishedWithError(int id) const
    {
        for (const QList<QVariant> &args : finished)
            if (args.at(0).toInt() == id)
                return args.at(1).toBool();
        return false;
    }

    QtFileCopier *copier;
    QSignalSpy done;
    QSignalSpy errors;
    QSignalSpy finished;
    QSignalSpy started;
    QSignalSpy progress;
    // May stay empty, as it does in tests whose requests are Unattended; the constructor's lambda
    // checks for that before calling it.
    std::function<void(QtFileCopier *)> answer;
};

} // namespace

// Slots ending in _data supply rows to the slot of the same name, and init() runs again before
// each row.
class TestQtFileCopier : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void destinations_data();
    void destinations();
    void copiesTreeDepthFirst();
    void progressOfFile_data();
    void progressOfFile();
    void stateChangesBeforeStore();
    void copyRefusedWhileBusyMoveQueued();
    void idsGrowAcrossBatches();
    void existingDestination_data();
    void existingDestination();
    void skipAllAppliesPerKind();
    void overwriteAllOutlivesBatchWithoutAutoReset();
    void skippedFolderDropsItsTree();
    void failedFolderDropsItsTree_data();
    void failedFolderDropsItsTree();
    void cancelMidFileKeepsOldBytes();
    void idleCancelSparesNextBatch();
    void destructionMidCopyLeavesNoCopy();
    void writeFailureKeepsOldBytes();
    void moveRenames();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
};

void TestQtFileCopier::init()
{
    // Deletes the previous temporary folder along with its object, so every row starts with an
    // empty one.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestQtFileCopier::destinations_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("expected");
    // An existing folder as the destination receives the source under its own name: "out" plus
    // "a.txt" gives "out/a.txt". A path that does not exist yet is taken as the new name itself.
    QTest::newRow("file into an existing folder") << false << "out"
                                                  << "out/a.txt";
    QTest::newRow("file to a new name") << false << "out/b.txt"
                                        << "out/b.txt";
    QTest::newRow("folder into an existing folder") << true << "out"
                                                    << "out/src";
    QTest::newRow("folder to a new path") << true << "out/copy"
                                          << "out/copy";
}

void TestQtFileCopier::destinations()
{
    QFETCH(bool, folder);
    QFETCH(QString, destination);
    QFETCH(QString, expected);
    writeFile(path("src/a.txt"), "alpha");
    QVERIFY(QDir().mkpath(path("out")));
    QtFileCopier copier;
    Recorder recorder(&copier);
    int id = -1;
    if (folder) {
        const QList<int> ids = copier.copyDirectory(path("src"), path(destination), QtFileCopier::Unattended);
        // One id for the folder and one for the a.txt in it; the folder's comes first.
        QCOMPARE(ids.size(), 2);
        id = ids.first();
    } else {
        id = copier.copy(path("src/a.txt"), path(destination), QtFileCopier::Unattended);
    }
    // Asked before the wait, because the request can no longer be looked up once it has finished.
    QCOMPARE(copier.destinationFilePath(id), path(expected));
    QVERIFY(recorder.waitDone());
    QCOMPARE(recorder.done.first().at(0).toBool(), false);
    QCOMPARE(readFile(folder ? path(expected + "/a.txt") : path(expected)), QByteArray("alpha"));
    // Finished requests leave the table.
    QVERIFY(copier.destinationFilePath(id).isEmpty());
    QCOMPARE(copier.state(), QtFileCopier::Idle);
}

void TestQtFileCopier::copiesTreeDepthFirst()
{
    writeFile(path("src/z.txt"), "zed");
    writeFile(path("src/.hidden"), "dot");
    writeFile(path("src/sub/inner.bin"), QByteArray(10000, 'x'));
    QVERIFY(QDir().mkpath(path("src/empty")));
    QVERIFY(QFile::link(path("src/z.txt"), path("src/link")));
    // The target is never created, so the copier has to reproduce the link itself instead of
    // following it.
    QVERIFY(QFile::link(path("nowhere"), path("src/dangling")));

    QtFileCopier copier;
    Recorder recorder(&copier);
    const QList<int> ids = copier.copyDirectory(path("src"), path("copy"), QtFileCopier::Unattended);
    // The eight are src, its subfolders sub and empty, the two links, z.txt, .hidden, and
    // inner.bin inside sub.
    QCOMPARE(ids.size(), 8);
    QVERIFY(std::is_sorted(ids.begin(), ids.end()));
    // Subfolders, then links, then plain files.
    const QList<int> children = copier.childRequests(ids.first());
    // Direct entries only: inner.bin is a child of sub and is not counted here.
    QCOMPARE(children.size(), 6);
    QVERIFY(copier.isFolder(children.at(0)) && copier.isFolder(children.at(1)));
    QVERIFY(QFileInfo(copier.sourceFilePath(children.at(2))).isSymLink());
    QVERIFY(QFileInfo(copier.sourceFilePath(children.at(3))).isSymLink());
    QVERIFY(!QFileInfo(copier.sourceFilePath(children.at(4))).isSymLink());
    QVERIFY(recorder.waitDone());
    QCOMPARE(recorder.done.first().at(0).toBool(), false);
    QVERIFY(recorder.errors.isEmpty());
    // Entries start inside their folder, in id order.
    QCOMPARE(recorder.startedIds(), ids);

    // Read after the copy, so the comparison would also show an entry that had gone missing from
    // just one side. Links compare by target and hidden files by their bytes.
    QMap<QString, QByteArray> expected = tree(path("src"));
    QCOMPARE(tree(path("copy")), expected);
    QVERIFY(temporaries(path("copy")).isEmpty());
}

void TestQtFileCopier::progressOfFile_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("three blocks") << 10000;
}

void TestQtFileCopier::progressOfFile()
{
    QFETCH(int, size);
    writeFile(path("a.bin"), QByteArray(size, 'q'));
    QtFileCopier copier;
    Recorder recorder(&copier);
    const int id = copier.copy(path("a.bin"), path("b.bin"), QtFileCopier::Unattended);
    QVERIFY(recorder.waitDone());
    // An empty file must give a report too, with 0 as its byte count. The check also guards the
    // last() calls below, which need a list with entries.
    QVERIFY(!recorder.progress.isEmpty());
    QCOMPARE(recorder.progress.last().at(0).toInt(), id);
    QCOMPARE(recorder.progress.last().at(1).toLongLong(), qint64(size));
    QCOMPARE(QFileInfo(path("b.bin")).size(), qint64(size));
}

void TestQtFileCopier::stateChangesBeforeStore()
{
    writeFile(path("a.txt"), "a");
    QtFileCopier copier;
    QList<QPair<QtFileCopier::State, QtFileCopier::State>> changes;
    connect(&copier, &QtFileCopier::stateChanged, this, [&](QtFileCopier::State state) {
        // Pairs the state that state() still returns inside the slot with the one being announced.
        // The signal comes before the store, so a run gives (Idle, Busy) and then (Busy, Idle).
        changes.append({copier.state(), state});
    });
    Recorder recorder(&copier);
    copier.copy(path("a.txt"), path("b.txt"), QtFileCopier::Unattended);
    // Queuing alone does not leave Idle.
    QCOMPARE(copier.state(), QtFileCopier::Idle);
    QVERIFY(recorder.waitDone());
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).first, QtFileCopier::Idle);
    QCOMPARE(changes.at(0).second, QtFileCopier::Busy);
    QCOMPARE(changes.at(1).first, QtFileCopier::Busy);
    QCOMPARE(changes.at(1).second, QtFileCopier::Idle);
}

void TestQtFileCopier::copyRefusedWhileBusyMoveQueued()
{
    // At 64 MiB the copy should still be running when the calls below are made; they depend on the
    // copier being Busy.
    makeLargeFile(path("big.bin"), qint64(64) << 20);
    writeFile(path("small.txt"), "small");
    QVERIFY(QDir().mkpath(path("out")));
    QtFileCopier copier;
    Recorder recorder(&copier);
    // Two copies before any report: both accepted.
    const int first = copier.copy(path("big.bin"), path("out"), QtFileCopier::Unattended);
    QVERIFY(first >= 0);
    QVERIFY(recorder.started.wait(10000));
    QCOMPARE(copier.state(), QtFileCopier::Busy);
    // A refused copy() returns -1, while a refused copyDirectory() returns an empty list.
    QCOMPARE(copier.copy(path("small.txt"), path("out"), QtFileCopier::Unattended), -1);
    QVERIFY(copier.copyDirectory(path("out"), path("other"), QtFileCopier::Unattended).isEmpty());
    // Unlike a copy, a move is accepted while busy. It joins the running batch, so one done()
    // covers both requests and the move starts after the copy.
    const int moved = copier.move(path("small.txt"), path("out"), QtFileCopier::Unattended);
    QVERIFY(moved > first);
    QVERIFY(recorder.waitDone());
    QCOMPARE(recorder.startedIds(), QList<int>({first, moved}));
    QCOMPARE(readFile(path("out/small.txt")), QByteArray("small"));
    QVERIFY(!QFileInfo::exists(path("small.txt")));
}

void TestQtFileCopier::idsGrowAcrossBatches()
{
    writeFile(path("a.txt"), "a");
    QtFileCopier copier;
    Recorder recorder(&copier);
    QCOMPARE(copier.copy(path("a.txt"), path("b.txt"), QtFileCopier::Unattended), 0);
    QVERIFY(recorder.waitDone());
    // Needed so that the next waitDone() waits for the second batch rather than seeing the first
    // one's report.
    recorder.done.clear();
    // The destination folder does not exist, so the whole call is refused and no ids are returned.
    QCOMPARE(
        copier.copyFiles({path("a.txt"), path("out-missing")}, m_dir->path() + "/nowhere", QtFileCopier::Unattended),
        QList<int>());
    // Gets 1: numbering goes on from the first batch's 0, and the refused call used up no id.
    QCOMPARE(copier.copy(path("a.txt"), path("c.txt"), QtFileCopier::Unattended), 1);
    QVERIFY(recorder.waitDone());
}

void TestQtFileCopier::existingDestination_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("batchFailed");
    QTest::newRow("overwrite") << "overwrite" << QByteArray("new") << false;
    QTest::newRow("overwrite all") << "overwriteAll" << QByteArray("new") << false;
    // A skipped request makes done() carry true, just like a failed one.
    QTest::newRow("skip") << "skip" << QByteArray("old") << true;
    // The canceled request was the batch's last: it ends like a failed one, without canceled().
    QTest::newRow("cancel then retry") << "cancel" << QByteArray("old") << true;
}

void TestQtFileCopier::existingDestination()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, expected);
    QFETCH(bool, batchFailed);
    writeFile(path("a.txt"), "new");
    writeFile(path("b.txt"), "old");
    QtFileCopier copier;
    Recorder recorder(&copier);
    QList<QtFileCopier::State> statesAtQuestion;
    recorder.answer = [&](QtFileCopier *c) {
        // Taken inside the error signal, this records the state while the question is open.
        statesAtQuestion << c->state();
        if (answer == "overwrite")
            c->overwrite();
        else if (answer == "overwriteAll")
            c->overwriteAll();
        else if (answer == "skip")
            c->skip();
        else {
            c->cancelAll();
            // The retry must not bring the copy back after the cancel: b.txt keeps "old" and
            // done() carries true.
            c->retry();
        }
    };
    copier.copy(path("a.txt"), path("b.txt"), QtFileCopier::CopyFlags());
    QVERIFY(recorder.waitDone());
    // value(0) falls back to a default when no error was recorded, where first() would need a
    // non-empty list.
    QCOMPARE(recorder.errorCodes().value(0), QtFileCopier::DestinationExists);
    QCOMPARE(recorder.errors.first().at(2).toBool(), true);
    // The list has a single entry, so this also proves that the question was asked just once.
    QCOMPARE(statesAtQuestion, QList<QtFileCopier::State>{QtFileCopier::WaitingForAnswer});
    QCOMPARE(readFile(path("b.txt")), expected);
    QCOMPARE(recorder.done.first().at(0).toBool(), batchFailed);
    QCOMPARE(copier.state(), QtFileCopier::Idle);
}

void TestQtFileCopier::skipAllAppliesPerKind()
{
    // Three existing destinations and one missing source: skip-all of the first kind spares the
    // later ones of that kind, the other kind still asks.
    for (const char *name : {"a", "b", "c"}) {
        writeFile(path(QString("src/%1").arg(name)), "new");
        writeFile(path(QString("out/%1").arg(name)), "old");
    }
    QtFileCopier copier;
    Recorder recorder(&copier);
    QList<QtFileCopier::Error> asked;
    recorder.answer = [&](QtFileCopier *c) {
        // The errors spy was connected before the call to this function, so the last code is the
        // one being asked about.
        asked << recorder.errorCodes().last();
        c->skipAll();
    };
    const QList<int> ids = copier.copyFiles({path("src/a"), path("src/b"), path("src/gone"), path("src/c")},
                                            path("out"), QtFileCopier::CopyFlags());
    QCOMPARE(ids.size(), 4);
    QVERIFY(recorder.waitDone());
    // In order: a asks and is answered with skip-all, b is passed over, gone asks because its kind
    // is new, and c is passed over again. That makes two questions.
    QCOMPARE(asked, QList<QtFileCopier::Error>({QtFileCopier::DestinationExists, QtFileCopier::SourceNotExists}));
    // The spared ones are reported without waiting.
    QList<QtFileCopier::Error> reportOnly;
    // Keeps reports that did not stop the batch, which here are those for b and c. Canceled is
    // filtered out so that it cannot disturb the count.
    for (const QList<QVariant> &args : recorder.errors)
        if (!args.at(2).toBool() && args.at(1).value<QtFileCopier::Error>() != QtFileCopier::Canceled)
            reportOnly << args.at(1).value<QtFileCopier::Error>();
    QCOMPARE(reportOnly,
             QList<QtFileCopier::Error>({QtFileCopier::DestinationExists, QtFileCopier::DestinationExists}));
    for (const char *name : {"a", "b", "c"})
        QCOMPARE(readFile(path(QString("out/%1").arg(name))), QByteArray("old"));
    QCOMPARE(recorder.done.first().at(0).toBool(), true);
}

void TestQtFileCopier::overwriteAllOutlivesBatchWithoutAutoReset()
{
    writeFile(path("a.txt"), "new");
    writeFile(path("b.txt"), "old");
    writeFile(path("c.txt"), "old");
    QtFileCopier copier;
    // Keeps the overwrite-all answer in force after the batch has ended, until reset() is called.
    copier.setAutoReset(false);
    Recorder recorder(&copier);
    recorder.answer = [](QtFileCopier *c) { c->overwriteAll(); };
    copier.copy(path("a.txt"), path("b.txt"), QtFileCopier::CopyFlags());
    QVERIFY(recorder.waitDone());
    QCOMPARE(recorder.errors.size(), 1);
    recorder.done.clear();
    copier.copy(path("a.txt"), path("c.txt"), QtFileCopier::CopyFlags());
    QVERIFY(recorder.waitDone());
    // The count is still the 1 from the first batch, so c.txt was overwritten without a question.
    QCOMPARE(recorder.errors.size(), 1);
    QCOMPARE(readFile(path("c.txt")), QByteArray("new"));

    // Once reset, an existing destination asks again.
    copier.reset();
    recorder.answer = [](QtFileCopier *c) { c->skip(); };
    recorder.done.clear();
    // New bytes in the source let the last check tell a skipped copy from one that was carried
    // out.
    writeFile(path("a.txt"), "newer");
    copier.copy(path("a.txt"), path("c.txt"), QtFileCopier::CopyFlags());
    QVERIFY(recorder.waitDone());
    // The errors spy is never cleared, so the 2 covers the whole test: one question for b.txt and
    // one for c.txt after the reset.
    QCOMPARE(recorder.errorCodes().count(QtFileCopier::DestinationExists), 2);
    QCOMPARE(readFile(path("c.txt")), QByteArray("new"));
}

void TestQtFileCopier::skippedFolderDropsItsTree()
{
    writeFile(path("src/sub/a.txt"), "a");
    writeFile(path("src/b.txt"), "b");
    // The folder goes to "out/src", so creating that path beforehand makes the folder request
    // itself raise the question.
    QVERIFY(QDir().mkpath(path("out/src")));
    QtFileCopier copier;
    Recorder recorder(&copier);
    recorder.answer = [](QtFileCopier *c) { c->skip(); };
    const QList<int> ids = copier.copyDirectory(path("src"), path("out"), QtFileCopier::CopyFlags());
    QVERIFY(recorder.waitDone());
    // Skipping the folder drops sub, a.txt and b.txt as well: none of them starts, and the check
    // below shows that none is reported as finished.
    QCOMPARE(recorder.startedIds(), QList<int>{ids.first()});
    QCOMPARE(recorder.finished.size(), 1);
    QVERIFY(recorder.finishedWithError(ids.first()));
    QCOMPARE(recorder.done.size(), 1);
    QCOMPARE(recorder.done.first().at(0).toBool(), true);
    QVERIFY(tree(path("out/src")).isEmpty());
}

void TestQtFileCopier::failedFolderDropsItsTree_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QtFileCopier::Error>("code");
    // Neither fails through permissions, so both hold when the tests run as root.
    QTest::newRow("a file where the folder goes") << "blocker" << QtFileCopier::CannotCreateDestinationDirectory;
    // Neither "missing" nor "missing/deeper" exists, and the copier reports that instead of
    // creating them.
    QTest::newRow("a missing parent") << "missing/deeper/copy" << QtFileCopier::PathToDestinationNotExists;
}

void TestQtFileCopier::failedFolderDropsItsTree()
{
    QFETCH(QString, destination);
    QFETCH(QtFileCopier::Error, code);
    writeFile(path("src/sub/a.txt"), "a");
    writeFile(path("src/b.txt"), "b");
    writeFile(path("blocker"), "i am a file");
    writeFile(path("later.txt"), "later");
    QtFileCopier copier;
    Recorder recorder(&copier);
    const QList<int> ids = copier.copyDirectory(path("src"), path(destination), QtFileCopier::Unattended);
    QVERIFY(!ids.isEmpty());
    // Queued behind the folder: it runs once the folder's tree is gone.
    const int later = copier.move(path("later.txt"), path("moved.txt"), QtFileCopier::Unattended);
    QVERIFY(recorder.waitDone());
    // A single code: the entries below the failed folder add no errors of their own.
    QCOMPARE(recorder.errorCodes(), QList<QtFileCopier::Error>{code});
    // The folder's entries are neither carried out nor reported: only the folder and the move.
    QCOMPARE(recorder.startedIds(), QList<int>({ids.first(), later}));
    QCOMPARE(recorder.done.size(), 1);
    // One failed request marks the whole batch as failed, even though the move behind it succeeds.
    QCOMPARE(recorder.done.first().at(0).toBool(), true);
    QCOMPARE(readFile(path("blocker")), QByteArray("i am a file"));
    QCOMPARE(readFile(path("moved.txt")), QByteArray("later"));
}

void TestQtFileCopier::cancelMidFileKeepsOldBytes()
{
    // 512 MiB leaves time for the cancel to arrive while the file is still being copied.
    makeLargeFile(path("src/big.bin"), qint64(512) << 20);
    writeFile(path("src/next.txt"), "next");
    writeFile(path("out/big.bin"), "the old content");
    QtFileCopier copier;
    // A short interval brings the first report with bytes early in the copy.
    copier.setProgressInterval(1);
    Recorder recorder(&copier);
    QSignalSpy canceled(&copier, &QtFileCopier::canceled);
    connect(&copier, &QtFileCopier::dataTransferProgress, &copier, [&copier](int, qint64 bytes) {
        // Waits until some bytes have been copied, so that the cancel hits a file in progress and
        // not one about to start. Further reports may call cancelAll() again, yet canceled() must
        // come once.
        if (bytes > 0 && copier.state() == QtFileCopier::Busy)
            copier.cancelAll();
    });
    const QList<int> ids =
        copier.copyFiles({path("src/big.bin"), path("src/next.txt")}, path("out"), QtFileCopier::Unattended);
    QCOMPARE(ids.size(), 2);
    QVERIFY(recorder.waitDone());
    // next.txt was still queued when the cancel came, so the batch ends with canceled() and done()
    // carries false. A cancel on the last request instead gives true and no canceled().
    QCOMPARE(recorder.done.first().at(0).toBool(), false);
    QCOMPARE(canceled.size(), 1);
    // The file in progress ends as failed, without a question; the rest of the batch never starts.
    QVERIFY(recorder.finishedWithError(ids.first()));
    QCOMPARE(recorder.startedIds(), QList<int>{ids.first()});
    QCOMPARE(recorder.errorCodes(), QList<QtFileCopier::Error>{QtFileCopier::Canceled});
    QCOMPARE(readFile(path("out/big.bin")), QByteArray("the old content"));
    QVERIFY(!QFileInfo::exists(path("out/next.txt")));
    // Searches the whole temporary folder, so a partial copy left anywhere in it is found.
    QVERIFY(temporaries(m_dir->path()).isEmpty());
}

void TestQtFileCopier::idleCancelSparesNextBatch()
{
    writeFile(path("a.txt"), "a");
    QtFileCopier copier;
    Recorder recorder(&copier);
    QSignalSpy canceled(&copier, &QtFileCopier::canceled);
    // The worker has run once and waits for work: the cancel finds nothing to do.
    QCOMPARE(copier.copy(path("a.txt"), path("b.txt"), QtFileCopier::Unattended), 0);
    QVERIFY(recorder.waitDone());
    recorder.done.clear();
    // The cancel must not be remembered: if it were, the copy queued next would end as canceled
    // and c.txt would be missing.
    copier.cancelAll();
    copier.copy(path("a.txt"), path("c.txt"), QtFileCopier::Unattended);
    QVERIFY(recorder.waitDone());
    QCOMPARE(canceled.size(), 0);
    QCOMPARE(recorder.done.first().at(0).toBool(), false);
    QCOMPARE(readFile(path("c.txt")), QByteArray("a"));
}

void TestQtFileCopier::destructionMidCopyLeavesNoCopy()
{
    makeLargeFile(path("big.bin"), qint64(512) << 20);
    writeFile(path("out.bin"), "the old content");
    // The new copier's own worker: those of earlier copiers may still be ending.
    const QList<QtCopyThread *> earlier = QCoreApplication::instance()->findChildren<QtCopyThread *>();
    // Created on the heap so that the test can destroy it while the copy is running.
    auto *copier = new QtFileCopier;
    copier->setProgressInterval(1);
    // Becomes null when the thread object is deleted, which is how the test learns that the worker
    // has gone.
    QPointer<QtCopyThread> worker;
    for (QtCopyThread *thread : QCoreApplication::instance()->findChildren<QtCopyThread *>())
        if (!earlier.contains(thread))
            worker = thread;
    QVERIFY(worker);
    QSignalSpy progress(copier, &QtFileCopier::dataTransferProgress);
    copier->copy(path("big.bin"), path("out.bin"), QtFileCopier::Unattended);
    // Makes sure that the copy is under way before the copier is deleted.
    QVERIFY(progress.wait(20000));
    delete copier;
    // The worker ends after the block in progress and deletes itself.
    QTRY_VERIFY_WITH_TIMEOUT(worker.isNull(), 20000);
    QCOMPARE(readFile(path("out.bin")), QByteArray("the old content"));
    QVERIFY(temporaries(m_dir->path()).isEmpty());
}

void TestQtFileCopier::writeFailureKeepsOldBytes()
{
    // A file size limit makes writes fail whoever runs the test.
    writeFile(path("a.bin"), QByteArray(256 * 1024, 'n'));
    // Both files are written before the limit is set, since it applies to the whole process, the
    // copier's thread included.
    writeFile(path("b.bin"), "old");
    rlimit saved = {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the copier can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The source has 256 KiB and the limit is 64 KiB, so the copy fails partway. Only the soft
    // limit is lowered, because an ordinary user could not raise the hard one again.
    limited.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);

    QtFileCopier copier;
    Recorder recorder(&copier);
    const int id = copier.copy(path("a.bin"), path("b.bin"), QtFileCopier::Unattended);
    // The result is stored rather than checked here: a failing QVERIFY would return at once and
    // leave the limit and the signal setting in place for later tests.
    const bool ended = recorder.waitDone();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(ended);
    QCOMPARE(recorder.errorCodes(), QList<QtFileCopier::Error>{QtFileCopier::CannotWriteDestinationFile});
    QVERIFY(recorder.finishedWithError(id));
    QCOMPARE(readFile(path("b.bin")), QByteArray("old"));
    QVERIFY(temporaries(m_dir->path()).isEmpty());
}

void TestQtFileCopier::moveRenames()
{
    writeFile(path("src/sub/a.txt"), "a");
    writeFile(path("src/b.txt"), "bb");
    // Taken before the move, since the source folder is gone afterwards.
    const QMap<QString, QByteArray> before = tree(path("src"));
    QtFileCopier copier;
    Recorder recorder(&copier);
    const QList<int> ids = copier.moveDirectory(path("src"), path("moved"), QtFileCopier::Unattended);
    // The four are src, sub, sub/a.txt and b.txt.
    QCOMPARE(ids.size(), 4);
    QVERIFY(recorder.waitDone());
    QCOMPARE(recorder.done.first().at(0).toBool(), false);
    // Every entry is reported although a single rename moved the tree.
    QCOMPARE(recorder.startedIds(), ids);
    QVERIFY(!QFileInfo::exists(path("src")));
    QCOMPARE(tree(path("moved")), before);
}

// Creates a QCoreApplication, so these tests need no display. It also provides the event loop and
// the parent object under which the workers are looked up.
QTEST_GUILESS_MAIN(TestQtFileCopier)
#include "tst_qtfilecopier.moc"
