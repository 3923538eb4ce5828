/*
 * Drives the schema reorganisation of a test collection through DatabaseSynchronizerDialog, and
 * once through DBSynchronizerThread alone, then checks the database, the messages shown and the
 * callback count. A typical test shapes the masks, lets `sync` bring the database in line, changes
 * a mask, and runs the dialog on the difference. The fixture builds a new collection, controller,
 * answerer and receiver for each test, and `run` copies the dialog's log into `m_log` so that it
 * can be read after the dialog has gone. Dialogs delete themselves, so teardown must wait for that
 * before it destroys the objects they use.
 */
#include "databasesynchronizerdialog.h"
#include "dbsynchronizerthread.h"
#include "dbthreadconnection.h"
#include "dialoganswerer.h"
#include "testcollection.h"
#include "testcontroller.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace
{

// Each entry is a field name and its type, joined by a colon. Tests append `isbn:text` to a copy
// to put the mask ahead of the database, or go back to this list to take the field out again.
const QStringList bookFields{QStringLiteral("title:text"), QStringLiteral("pages:number"),
                             QStringLiteral("cover:image")};

} // namespace

// What the controller's start-up sees of a reorganisation.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    // Sampled inside the callback, not afterwards: true if the dialog was already deleted or
    // merely hidden at that moment.
    bool dialogGone = false;
    // Set only by `run`. A test that starts a dialog itself leaves this null, so `dialogGone` then
    // reads true and says nothing about that dialog.
    QPointer<QDialog> dialog;
    // The callback the controller hands in.
    std::function<void()> callback()
    {
        // Captures the raw receiver, so the receiver has to outlive any dialog that may still call
        // it.
        return [this] { onStartupApplication(); };
    }
    void onStartupApplication()
    {
        ++calls;
        dialogGone = !dialog || !dialog->isVisible();
    }
};

// Bringing a collection's database in line with its masks behind the progress dialog.
class TestDatabaseSynchronizerDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void matchingDatabaseCallsBackAtOnce();
    void passes_data();
    void passes();
    void failingStatementRollsBackThePass();
    void folderLeftTakesNoNewStructure();
    void folderLeftAsksNoDrop_data();
    void folderLeftAsksNoDrop();
    void threadStopsAtTheFirstFailure();
    void tableWithRows_data();
    void tableWithRows();
    void columnWithValues_data();
    void columnWithValues();
    void removedImageColumnLosesItsPicturesAfterTheCommit();
    void neitherClosedNorDismissedWhileAPassRuns();
    void goneContextCallsNothing();
    void collectionClosedBeforeThePassStarts();
    void secondCheckWaitsForTheFirst_data();
    void secondCheckWaitsForTheFirst();
    void waitingCheckRunsOnceWhenTheFirstEndsAndGoes();

private:
    // Starts a reorganisation and waits for its callback.
    bool run();
    // Plans the synchronisation again and accepts only an empty plan. A planning failure also
    // gives false, so a true result means the planning worked and found nothing left to change.
    bool matches() const
    {
        DBSchemaPlan plan;
        return m_collection->factory()->synchronizeSchema(m_collection->factory()->database(), plan) && plan.isEmpty();
    }

    std::unique_ptr<TestCollection> m_collection;
    std::unique_ptr<TestController> m_proxy;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<Receiver> m_receiver;
    // Becomes null when the dialog is deleted, which is what `cleanup` waits for. It follows one
    // dialog at a time: a test that starts several must wait for the others itself.
    QPointer<DatabaseSynchronizerDialog> m_dialog;
    // The log of the latest `run`, one entry per line, copied out because the dialog may be
    // deleted before the test reads it.
    QStringList m_log;
};

// The collection is opened with a mask for `books` but without a sync, so its database starts with
// no table. Tests that need an existing structure call `sync` themselves.
void TestDatabaseSynchronizerDialog::init()
{
    m_answers = std::make_unique<DialogAnswerer>();
    m_collection = std::make_unique<TestCollection>();
    m_collection->setTable(QStringLiteral("books"), bookFields);
    QVERIFY(m_collection->open());
    m_proxy = std::make_unique<TestController>(m_collection->factory());
    m_receiver = std::make_unique<Receiver>();
    m_log.clear();
}

void TestDatabaseSynchronizerDialog::cleanup()
{
    // `run` returns as soon as the callback was counted, when the dialog may still exist. It holds
    // the controller and the receiver's callback, so nothing below may be destroyed before it is
    // gone.
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog.isNull(), 10000);
    m_receiver.reset();
    // The controller was built on the collection's factory and so goes before the collection. The
    // answerer was created first and goes last, so it is there for the whole life of the others.
    m_proxy.reset();
    m_collection.reset();
    m_answers.reset();
}

// Returns false if no callback arrives within 20 seconds. The dialog is not deleted here; it is
// left to go by itself, and `m_dialog` tells when it has.
bool TestDatabaseSynchronizerDialog::run()
{
    auto *dialog = new DatabaseSynchronizerDialog(nullptr, m_proxy.get());
    m_dialog = dialog;
    m_receiver->dialog = dialog;
    auto *text = dialog->findChild<QPlainTextEdit *>(QStringLiteral("log"));
    // Copies the whole text at each change instead of reading it at the end, when the widget may
    // no longer exist. Connected before `start` so that the first lines are caught too.
    connect(text, &QPlainTextEdit::textChanged, this, [this, text] { m_log = text->toPlainText().split('\n'); });
    // A test may call this more than once, so the wait is for an increase and not for a fixed
    // count: with one earlier call, it ends when the count reaches 2.
    const int before = m_receiver->calls;
    dialog->start(m_receiver.get(), m_receiver->callback());
    if (!QTest::qWaitFor([&] { return m_receiver->calls > before; }, 20000))
        return false;
    return true;
}

// The sync beforehand leaves nothing to plan. No event loop runs between `start` and the count, so
// a callback that was merely queued would fail the test.
void TestDatabaseSynchronizerDialog::matchingDatabaseCallsBackAtOnce()
{
    QVERIFY(m_collection->sync());
    auto *dialog = new DatabaseSynchronizerDialog(nullptr, m_proxy.get());
    m_dialog = dialog;
    dialog->start(m_receiver.get(), m_receiver->callback());
    // Called back before start returns, the dialog never shown.
    QCOMPARE(m_receiver->calls, 1);
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_answers->messages().isEmpty());
}

// `change` selects how the database is made to differ from the masks; `logged` lists step labels
// that must appear in the log, each as a complete line.
void TestDatabaseSynchronizerDialog::passes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("logged");

    QTest::newRow("new collection") << "" << QStringList{"Create table books", "Create index idx_books"};
    QTest::newRow("new field") << "field" << QStringList{"Modify table books (add field isbn)"};
    QTest::newRow("index only") << "index" << QStringList{"Create index idx_books"};
}

void TestDatabaseSynchronizerDialog::passes()
{
    QFETCH(QString, change);
    QFETCH(QStringList, logged);
    // Bringing the database in line first leaves the change made below as the only difference. An
    // empty `change` skips this, and the pass then has to create everything.
    if (!change.isEmpty())
        QVERIFY(m_collection->sync());
    if (change == QLatin1String("field"))
        m_collection->setTable(QStringLiteral("books"), QStringList(bookFields) << QStringLiteral("isbn:text"));
    // The index is dropped behind the masks' back while its table stays, so only the index step is
    // needed.
    if (change == QLatin1String("index"))
        QVERIFY(m_collection->factory()->executeQuery(QStringLiteral("DROP INDEX idx_books")));

    QVERIFY(run());
    QCOMPARE(m_receiver->calls, 1);
    // The dialog was gone when the controller went on.
    QVERIFY(m_receiver->dialogGone);
    QVERIFY(matches());
    QVERIFY(m_answers->messages().isEmpty());
    QVERIFY(m_log.contains(QStringLiteral("DBSynchronizerThread")));
    // `contains` on a string list compares whole entries, so the trailing space is part of the
    // match. Finding the line here also gives meaning to the tests that check for its absence,
    // which a misspelling would let pass unnoticed.
    QVERIFY(m_log.contains(QStringLiteral("commitTransaction ")));
    for (const QString &label : qAsConst(logged))
        QVERIFY2(m_log.contains(label), qPrintable(m_log.join(" | ")));
    QVERIFY(!m_log.contains(QStringLiteral("transaction error")));
}

void TestDatabaseSynchronizerDialog::failingStatementRollsBackThePass()
{
    // "films" cannot be created: a view holds its name.
    QVERIFY(m_collection->factory()->executeQuery(QStringLiteral("CREATE VIEW films AS SELECT 1 AS title")));
    // The collection was never synchronised, so the pass has to create `books` as well as `films`.
    // That gives the rollback a table of its own to undo.
    m_collection->setTable(QStringLiteral("films"), {QStringLiteral("title:text")});

    QVERIFY(run());
    // A failed pass still calls back, once, so the controller's start-up goes on.
    QCOMPARE(m_receiver->calls, 1);
    QVERIFY(m_log.contains(QStringLiteral("transaction error")));
    // The whole table pass is undone, and the index pass never ran.
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toInt(),
             0);
    // The view made above is of type `view` in `sqlite_master`, so it counts neither here nor
    // among the tables.
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")).toInt(),
             0);
    // The user is told, with the database's own words.
    QCOMPARE(m_answers->messages().size(), 1);
    QVERIFY2(m_answers->messages().first().text.contains(QStringLiteral("films")),
             qPrintable(m_answers->messages().first().text));
}

// The collection's folder renamed before a mask's new field reaches the database: the pass is
// refused with the reason, and the database keeps its structure.
void TestDatabaseSynchronizerDialog::folderLeftTakesNoNewStructure()
{
    QVERIFY(m_collection->sync());
    m_collection->setTable(QStringLiteral("books"), QStringList(bookFields) << QStringLiteral("isbn:text"));
    QString folder = m_collection->path();
    // Takes the trailing separator off the path. Otherwise " moved" would name an entry inside the
    // folder instead of giving the folder a new name: "/tmp/abc/" becomes "/tmp/abc" and then
    // "/tmp/abc moved".
    folder.chop(1);
    const QByteArray old = QFile::encodeName(folder);
    const QByteArray moved = QFile::encodeName(folder + QStringLiteral(" moved"));
    QCOMPARE(std::rename(old.constData(), moved.constData()), 0);
    // Runs on each way out, including the early return of a failed check, and before `cleanup`, so
    // the collection is torn down with its folder back in place.
    auto moveBack = qScopeGuard([&] { std::rename(moved.constData(), old.constData()); });

    QVERIFY(run());
    QCOMPARE(m_receiver->calls, 1);
    QVERIFY(!m_answers->messages().isEmpty());
    QVERIFY2(m_answers->messages().first().text.contains(QStringLiteral("moved or deleted")),
             qPrintable(m_answers->messages().first().text));
    QVERIFY(!m_log.contains(QStringLiteral("commitTransaction ")));
    // The refused pass must not have created a new folder under the old name either.
    QVERIFY(!QFileInfo::exists(folder));
    // The database still lacks `isbn`, so a new plan is not empty.
    QVERIFY(!matches());
}

void TestDatabaseSynchronizerDialog::folderLeftAsksNoDrop_data()
{
    QTest::addColumn<bool>("wholeTable");
    QTest::newRow("a table with records") << true;
    QTest::newRow("a column with values") << false;
}

// Once the collection's folder left, nothing could be dropped: no removal is offered, and the
// table or column that no mask uses stays with its values.
void TestDatabaseSynchronizerDialog::folderLeftAsksNoDrop()
{
    QFETCH(bool, wholeTable);
    // Both rows start from the same database, with `films` and the `isbn` column filled. Only the
    // mask change further down differs, so the two values can be checked at the end in either
    // case.
    m_collection->setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    m_collection->setTable(QStringLiteral("books"), QStringList(bookFields) << QStringLiteral("isbn:text"));
    QVERIFY(m_collection->sync());
    // With values present, removing the table or the column would normally raise a question. Its
    // absence below is therefore due to the moved folder and not to there being nothing to lose.
    QVERIFY(m_collection->factory()->executeQueries(
        {QStringLiteral("INSERT INTO films (id, title) VALUES (1, 'Alien')"),
         QStringLiteral("INSERT INTO books (id, title, isbn) VALUES (1, 'Dune', '0441172717')")}));
    if (wholeTable)
        m_collection->removeTable(QStringLiteral("films"));
    else
        m_collection->setTable(QStringLiteral("books"), bookFields);
    QString folder = m_collection->path();
    folder.chop(1);
    const QByteArray old = QFile::encodeName(folder);
    const QByteArray moved = QFile::encodeName(folder + QStringLiteral(" moved"));
    QCOMPARE(std::rename(old.constData(), moved.constData()), 0);
    auto moveBack = qScopeGuard([&] { std::rename(moved.constData(), old.constData()); });

    QVERIFY(run());
    // Only questions are ruled out; a message of another kind, such as the reason for a refusal,
    // may still appear.
    for (const DialogSeam::MessageRequest &message : m_answers->messages())
        QVERIFY2(message.kind != DialogSeam::MessageKind::Question, qPrintable(message.text));
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT title FROM films")).toString(), QStringLiteral("Alien"));
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT isbn FROM books")).toString(), QStringLiteral("0441172717"));
}

// Runs the worker without a dialog. The second statement is cut off after its bracket and cannot
// be parsed, so the third must not be reached and the first must be undone.
void TestDatabaseSynchronizerDialog::threadStopsAtTheFirstFailure()
{
    const QList<DBSyncStep> steps{
        DBSyncStep(QStringLiteral("CREATE TABLE first (a)"), QStringLiteral("first")),
        DBSyncStep(QStringLiteral("CREATE TABLE broken ("), QStringLiteral("broken")),
        DBSyncStep(QStringLiteral("CREATE TABLE third (a)"), QStringLiteral("third")),
    };
    DBSynchronizerThread thread;
    QStringList log;
    // The test object lives in the main thread, so lines emitted by the worker are queued and
    // reach the list only while an event loop runs.
    connect(&thread, &DBSynchronizerThread::log, this, [&log](const QString &text) { log.append(text); });
    QSignalSpy finished(&thread, &DBSynchronizerThread::synchroThreadFinished);
    thread.start(m_collection->factory()->databasePath(), steps);
    QVERIFY(finished.wait(10000));
    // Joins the thread before its error flag is read and before the local object goes out of
    // scope, as a QThread must not be destroyed while it runs.
    thread.wait();
    QVERIFY(thread.error());
    // Retries because queued lines may still be on their way after the thread has ended. Only the
    // first four are compared, so lines logged later do not matter.
    QTRY_COMPARE(log.mid(0, 4), (QStringList{"DBSynchronizerThread", "first", "broken", "transaction error"}));
    QVERIFY(!log.contains(QStringLiteral("third")));
    QVERIFY(!log.contains(QStringLiteral("commitTransaction ")));
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 0);
}

// `questions` is the number of messages expected. Where it is 0 the answer is never queued, so the
// value in that column has no effect.
void TestDatabaseSynchronizerDialog::tableWithRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("questions");

    QTest::newRow("rows, No keeps") << 2 << int(QMessageBox::No) << true << 1;
    QTest::newRow("rows, Yes drops") << 2 << int(QMessageBox::Yes) << false << 1;
    QTest::newRow("empty, unasked") << 0 << int(QMessageBox::No) << false << 0;
}

void TestDatabaseSynchronizerDialog::tableWithRows()
{
    QFETCH(int, rows);
    QFETCH(int, answer);
    QFETCH(bool, kept);
    QFETCH(int, questions);

    m_collection->setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    QVERIFY(m_collection->sync());
    // `arg` replaces both occurrences of `%1`, so id 2 is stored with the title "Film 2".
    for (int id = 1; id <= rows; ++id)
        QVERIFY(m_collection->factory()->executeQuery(
            QStringLiteral("INSERT INTO films (id, title) VALUES (%1, 'Film %1')").arg(id)));
    // Only the mask goes; the table and its records stay in the database until the pass decides
    // about them.
    m_collection->removeTable(QStringLiteral("films"));
    if (questions)
        m_answers->queueButton(QMessageBox::StandardButton(answer));

    QVERIFY(run());
    const QList<DialogSeam::MessageRequest> messages = m_answers->messages();
    QCOMPARE(messages.size(), questions);
    if (questions) {
        QVERIFY(messages.first().text.contains(QStringLiteral("\"films\" holds %1 records").arg(rows)));
        // Pressing Enter without reading must not lose the records.
        QCOMPARE(messages.first().defaultButton, QMessageBox::No);
    }
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'films'")).toInt(),
             kept ? 1 : 0);
    if (kept)
        QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM films")).toInt(), rows);
}

// Same layout as the table cases, but `isbn` is the value stored in the column that later leaves
// the mask.
void TestDatabaseSynchronizerDialog::columnWithValues_data()
{
    QTest::addColumn<QString>("isbn");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("questions");

    QTest::newRow("values, No keeps") << "0441172717" << int(QMessageBox::No) << true << 1;
    QTest::newRow("values, Yes drops") << "0441172717" << int(QMessageBox::Yes) << false << 1;
    QTest::newRow("empty, unasked") << "" << int(QMessageBox::No) << false << 0;
}

void TestDatabaseSynchronizerDialog::columnWithValues()
{
    QFETCH(QString, isbn);
    QFETCH(int, answer);
    QFETCH(bool, kept);
    QFETCH(int, questions);

    m_collection->setTable(QStringLiteral("books"), QStringList(bookFields) << QStringLiteral("isbn:text"));
    QVERIFY(m_collection->sync());
    QVERIFY(m_collection->factory()->executeQuery(
        QStringLiteral("INSERT INTO books (id, title, isbn) VALUES (1, 'Dune', '%1')").arg(isbn)));
    // The field leaves the mask.
    m_collection->setTable(QStringLiteral("books"), bookFields);
    if (questions)
        m_answers->queueButton(QMessageBox::StandardButton(answer));

    QVERIFY(run());
    const QList<DialogSeam::MessageRequest> messages = m_answers->messages();
    QCOMPARE(messages.size(), questions);
    if (questions) {
        QVERIFY2(messages.first().text.contains(QStringLiteral("\"books\"")) &&
                     messages.first().text.contains(QStringLiteral("\"isbn\"")),
                 qPrintable(messages.first().text));
        QCOMPARE(messages.first().defaultButton, QMessageBox::No);
    }
    // Asks for the column's presence by name, since selecting a dropped column would be an SQL
    // error and not a count of 0.
    QSqlQuery info(m_collection->factory()->database());
    QVERIFY(info.exec(QStringLiteral("SELECT count(*) FROM pragma_table_info('books') WHERE name = 'isbn'")) &&
            info.next());
    QCOMPARE(info.value(0).toInt(), kept ? 1 : 0);
    if (kept)
        QCOMPARE(m_collection->scalar(QStringLiteral("SELECT isbn FROM books")).toString(), isbn);
    // Holds in all the cases: removing one column must keep the record and its other values.
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT title FROM books")).toString(), QStringLiteral("Dune"));
}

// The picture is a file on disk, which a database rollback cannot bring back. It may therefore be
// deleted only after the commit, and the test runs the same removal once with a failing pass and
// once with a good one.
void TestDatabaseSynchronizerDialog::removedImageColumnLosesItsPicturesAfterTheCommit()
{
    QVERIFY(m_collection->sync());
    DBFactory *factory = m_collection->factory();
    QVERIFY(factory->executeQuery(QStringLiteral("INSERT INTO books (id, title, cover) VALUES (1, 'Book', 1)")));
    QVERIFY(factory->saveRecordImage(QStringLiteral("books"), 1, QStringLiteral("cover"),
                                     TestCollection::image(Qt::red)));
    const QString cover = m_collection->picturePath(QStringLiteral("books"), 1, QStringLiteral("cover"));
    QVERIFY(QFileInfo::exists(cover));

    // A failing pass keeps the picture.
    QVERIFY(factory->executeQuery(QStringLiteral("CREATE VIEW films AS SELECT 1 AS title")));
    m_collection->setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    // `cover` leaves the mask in the same reorganisation that must create `films`, whose name the
    // view holds. The removal is accepted, yet the pass fails.
    m_collection->setTable(QStringLiteral("books"), {QStringLiteral("title:text"), QStringLiteral("pages:number")});
    // The user lets the pictures' column go.
    m_answers->queueButton(QMessageBox::Yes);
    QVERIFY(run());
    QVERIFY(m_log.contains(QStringLiteral("transaction error")));
    QVERIFY(QFileInfo::exists(cover));
    // The next `run` points `m_dialog` at a new dialog, and `cleanup` would then no longer wait
    // for this one.
    QTRY_VERIFY(m_dialog.isNull());

    // Once the pass commits, it goes.
    QVERIFY(factory->executeQuery(QStringLiteral("DROP VIEW films")));
    m_answers->clear();
    m_answers->queueButton(QMessageBox::Yes);
    // The masks are unchanged since the failed pass. With the view gone, the same table creation
    // and column removal can now succeed.
    QVERIFY(run());
    QVERIFY(!m_log.contains(QStringLiteral("transaction error")));
    QVERIFY(matches());
    QVERIFY(!QFileInfo::exists(cover));
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT title FROM books WHERE id = 1")).toString(),
             QStringLiteral("Book"));
}

void TestDatabaseSynchronizerDialog::neitherClosedNorDismissedWhileAPassRuns()
{
    // Another connection holds the write lock: the pass waits for it.
    QSemaphore locked;
    // Two semaphores make the order certain: `locked` tells the test that the lock is held,
    // `release` tells the writer to let it go.
    QSemaphore release;
    const QString path = m_collection->factory()->databasePath();
    // The connection is opened inside the thread because a Qt SQL connection may be used only in
    // the thread that created it. A plain transaction in SQLite takes no write lock yet; the
    // CREATE TABLE does. Dropping that table before the commit leaves the structure as it was, so
    // `matches` can succeed at the end.
    QScopedPointer<QThread> writer(QThread::create([&] {
        DBThreadConnection connection(path);
        QSqlDatabase db = connection.database();
        db.transaction();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE lock_holder (a)"));
        locked.release();
        release.acquire();
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE lock_holder"));
        db.commit();
    }));
    writer->start();
    // Without this wait the pass could finish before the lock is taken, and there would be no
    // running pass to test.
    QVERIFY(locked.tryAcquire(1, 10000));

    auto *dialog = new DatabaseSynchronizerDialog(nullptr, m_proxy.get());
    m_dialog = dialog;
    dialog->start(m_receiver.get(), m_receiver->callback());
    QVERIFY(dialog->isVisible());
    // The dialog is visible before its thread starts, so being shown is not enough: the attempts
    // to close it must happen during the pass.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isRunning(), 5000);

    TestSupport::grabForReview(dialog, QStringLiteral("tarvisk_databasesynchronizerdialog"));
    // Three ways out are tried in turn: the Escape key, `close`, and the title bar's own
    // `closeWindow`.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->close());
    auto *closeButton = dialog->findChild<TarviskTitleBar *>(QStringLiteral("ttbTop"));
    QVERIFY(closeButton);
    QMetaObject::invokeMethod(closeButton, "closeWindow");
    // Lets a queued close take effect now, so that the visibility check below would notice it.
    QCoreApplication::processEvents();
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_receiver->calls, 0);

    release.release();
    // The writer uses local variables by reference, so it has to end before they go out of scope.
    writer->wait();
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->calls, 1, 20000);
    QVERIFY(matches());
    QVERIFY(m_answers->messages().isEmpty());
}

void TestDatabaseSynchronizerDialog::collectionClosedBeforeThePassStarts()
{
    // The steps wait a moment before their thread starts: a collection closed (or another
    // opened) meanwhile must not get them, nor its controller the callback.
    auto *dialog = new DatabaseSynchronizerDialog(nullptr, m_proxy.get());
    m_dialog = dialog;
    dialog->start(m_receiver.get(), m_receiver->callback());
    QVERIFY(dialog->isVisible());
    m_collection->factory()->closeDatabase();
    // Either a deleted or a hidden dialog will do; the null test comes first so that a deleted one
    // is not dereferenced.
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog.isNull() || !m_dialog->isVisible(), 5000);
    // Leaves time for a late callback, which the count below would then show.
    QTest::qWait(100);
    QCOMPARE(m_receiver->calls, 0);
    QVERIFY(m_answers->messages().isEmpty());
    // Opened again only to look inside: `books` must be missing, as none of the waiting steps may
    // have reached the file.
    QVERIFY(m_collection->open());
    QCOMPARE(m_collection->factory()->executeQueryReturningInteger(
                 QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'books'")),
             qint64(0));
}

void TestDatabaseSynchronizerDialog::secondCheckWaitsForTheFirst_data()
{
    QTest::addColumn<int>("checks");
    // As on opening a new collection: the opening's check, then the one after its first mask.
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
}

void TestDatabaseSynchronizerDialog::secondCheckWaitsForTheFirst()
{
    // Asked for before the first check's steps ran, a second one planned the same steps again
    // and failed on them ("table ... already exists").
    QFETCH(int, checks);
    // `m_dialog` can follow only one dialog, so this test keeps its own list and waits for each of
    // them.
    QList<QPointer<DatabaseSynchronizerDialog>> dialogs;
    for (int i = 0; i < checks; ++i) {
        auto *dialog = new DatabaseSynchronizerDialog(nullptr, m_proxy.get());
        dialogs << dialog;
        // The loop does not wait between starts, so the later checks are asked for while the first
        // is still pending. Each must call back: three checks have to give three calls.
        dialog->start(m_receiver.get(), m_receiver->callback());
    }
    // The checks run one after another, each in a thread of its own: slow on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->calls, checks, 90000);
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(dialogs.cbegin(), dialogs.cend(),
                                         [](const QPointer<DatabaseSynchronizerDialog> &d) { return d.isNull(); }),
                             30000);
    // A check that repeated steps already done would fail on them and show a message.
    QVERIFY2(m_answers->messages().isEmpty(), qPrintable(m_answers->messageTexts().join(" | ")));
    QVERIFY(matches());
}

// The waiting dialog can learn in two ways that the first is done: by its end and by its deletion.
// Both happen here before the event loop runs again, and together they must start the second check
// only once.
void TestDatabaseSynchronizerDialog::waitingCheckRunsOnceWhenTheFirstEndsAndGoes()
{
    auto *first = new DatabaseSynchronizerDialog(nullptr, m_proxy.get());
    first->start(m_receiver.get(), m_receiver->callback());
    QPointer<DatabaseSynchronizerDialog> second = new DatabaseSynchronizerDialog(nullptr, m_proxy.get());
    second->start(m_receiver.get(), m_receiver->callback());
    QCOMPARE(m_receiver->calls, 0);
    // The first ends and is gone before the second wakes: both are queued to it.
    QVERIFY(QMetaObject::invokeMethod(first, "finishTraitment", Qt::DirectConnection));
    delete first;
    // Only the first has called back so far; the second has to wait for the event loop.
    QCOMPARE(m_receiver->calls, 1);
    QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), 90000);
    // One call from each dialog. A second check woken by both events and run twice would give 3.
    QCOMPARE(m_receiver->calls, 2);
    QVERIFY(matches());
}

void TestDatabaseSynchronizerDialog::goneContextCallsNothing()
{
    QVERIFY(run());
    QCOMPARE(m_receiver->calls, 1);
    // Puts the masks one table ahead again, so the next dialog has real work and does not call
    // back at once.
    m_collection->setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    auto *dialog = new DatabaseSynchronizerDialog(nullptr, m_proxy.get());
    QPointer<DatabaseSynchronizerDialog> guard(dialog);
    m_dialog = dialog;
    // The window that asked for the check closed while it ran.
    auto *context = new QObject;
    dialog->start(context, m_receiver->callback());
    // Deleted before the event loop runs again, so the context is gone by the time the pass ends.
    // The receiver behind the callback is still alive, so a wrong call would be counted instead of
    // crashing.
    delete context;
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 20000);
    // Still the one call from `run`. The pass itself is not cancelled with its context: the plan
    // is empty afterwards, so `films` was created.
    QCOMPARE(m_receiver->calls, 1);
    QVERIFY(matches());
}

// Supplies `main` with the application object that widgets need. The moc output is included below
// because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestDatabaseSynchronizerDialog)
#include "tst_databasesynchronizerdialog.moc"
