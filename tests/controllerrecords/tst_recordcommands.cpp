/*
 * Drives record commands through the proxy of an opened collection, then compares the database,
 * the undo stack, the messages and the panel counters with what is expected. Qt Test runs init()
 * before a test row and cleanup() after it, so a row starts from three books and two videos. The
 * usual path shows panel elements, selects records, takes a snapshot with state(), calls the proxy
 * and compares a second snapshot. Answers to message boxes have to be queued before the call that
 * raises them. Later tests rename the collection's folder, close and reopen it, or follow the
 * numbers given to lists.
 */
#include "recordsfixture.h"

#include "genericmaskwidget.h"
#include "gui_itemcontainer.h"
#include "gui_removeelementcommand.h"
#include "modaldriver.h"

#include <QLineEdit>

#include <QtTest>

// Removal, list removal and duplication through the controller on the undo stack, with the
// panel's counters following each run.
class TestRecordCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void undoAndRedo_data();
    void undoAndRedo();
    void confirmation_data();
    void confirmation();
    void refusedByTheDatabase_data();
    void refusedByTheDatabase();
    void refusedOnceTheFolderLeft_data();
    void refusedOnceTheFolderLeft();
    void closedWhenTheUserAgrees();
    void emptySelectionPushesNothing();
    void closingEmptiesTheTrash();
    void staleCountShownAtStartThenRecounted();
    void clearingAListTouchesOnlyIt();
    void listNumbersHeldByTheStackAreSkipped();

private:
    // Built anew in init() and destroyed in cleanup(), so neither records nor commands pass from
    // one test row to the next.
    std::unique_ptr<RecordsFixture> m_fixture;
    // The setting as it stood before the test row; init() overwrites this initial value.
    bool m_askedBefore = true;
};

void TestRecordCommands::init()
{
    // The setting lives in an instance shared by the whole process, so it is saved before a test
    // changes it. If the QVERIFY below fails, Qt Test does not run the test function for this row.
    m_askedBefore = ApplicationSettings::instance()->askUserConfirmationForDeletion;
    m_fixture = std::make_unique<RecordsFixture>();
    QVERIFY(m_fixture->openWithRecords());
}

void TestRecordCommands::cleanup()
{
    // The fixture goes first, so whatever runs in its teardown still sees the setting the test
    // chose; the saved value is put back afterwards.
    m_fixture.reset();
    ApplicationSettings::instance()->askUserConfirmationForDeletion = m_askedBefore;
}

void TestRecordCommands::undoAndRedo_data()
{
    QTest::addColumn<QString>("operation");
    // Ids of the panel elements shown together. The view holds the union of their records, so a
    // record found through two elements gives one row.
    QTest::addColumn<QStringList>("elements");
    // Rows the view has to hold for those elements before the command runs.
    QTest::addColumn<int>("shown");
    // A RecordKey is a table name followed by a record id.
    QTest::addColumn<QList<RecordKey>>("selected");
    // Changed cells after the first run: "table/id/column=value" ("null" for NULL); for a
    // duplication, the number of new rows.
    QTest::addColumn<QStringList>("changes");

    const QString book = QStringLiteral("book");
    const QString video = QStringLiteral("video");
    // Ids as the fixture writes them into the template's empty tables.
    QTest::newRow("removal over two masks")
        << "remove" << QStringList{"all_records"} << 5 << QList<RecordKey>{{book, 1}, {video, 1}}
        << QStringList{"book/1/reserved_trash_tag=1", "video/1/reserved_trash_tag=1"};
    // With a list alone on show, removal writes 0 to the list's column and leaves the trash tag as
    // it was.
    QTest::newRow("removal from one list")
        << "remove" << QStringList{"favourites"} << 2 << QList<RecordKey>{{book, 1}, {video, 1}}
        << QStringList{"book/1/reserved_tag_0=0", "video/1/reserved_tag_0=0"};
    // Every selected record leaves both lists; Emma was in one only.
    QTest::newRow("removal from two lists")
        << "remove" << QStringList{"favourites", "wishlist"} << 3 << QList<RecordKey>{{book, 1}, {book, 2}, {video, 1}}
        << QStringList{"book/1/reserved_tag_0=0", "book/1/reserved_tag_1=0",  "book/2/reserved_tag_0=0",
                       "book/2/reserved_tag_1=0", "video/1/reserved_tag_0=0", "video/1/reserved_tag_1=0"};
    // A filter among the shown elements turns the removal into trashing: the book keeps its list
    // column and gets the trash tag. The view has four rows here, the three books and the one
    // video in favourites.
    QTest::newRow("removal from a list and a filter")
        << "remove" << QStringList{"favourites", "books_only"} << 4 << QList<RecordKey>{{book, 1}}
        << QStringList{"book/1/reserved_trash_tag=1"};
    QTest::newRow("duplication over two masks") << "duplicate" << QStringList{"all_records"} << 5
                                                << QList<RecordKey>{{book, 1}, {video, 1}} << QStringList{"2"};
}

// Runs the command, undoes it and redoes it on one stack, checking database and counters after
// each of the three steps. Redo has to give exactly the state of the first run, so a duplication
// brings back the same copies with the same ids instead of making new ones.
void TestRecordCommands::undoAndRedo()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, elements);
    QFETCH(int, shown);
    QFETCH(QList<RecordKey>, selected);
    QFETCH(QStringList, changes);
    // Otherwise a removal could raise a question, and no answer is queued here.
    ApplicationSettings::instance()->askUserConfirmationForDeletion = false;
    RecordsFixture &f = *m_fixture;
    QVERIFY(f.showElements(elements, shown));
    QVERIFY(f.selectRecords(selected));
    // The counters have to agree before the run, or a later mismatch could not be put down to the
    // command.
    QVERIFY(f.countersDisagreeing().isEmpty());

    // Maps "table/id" to the columns of that row. It is taken after the selection, so the steps
    // that set up the view cannot count as changes.
    const auto before = f.state();
    const int commands = f.stack()->count();
    if (operation == QLatin1String("remove"))
        f.proxy->removeCurrentRecordSelection();
    else
        f.proxy->duplicateCurrentRecordSelection();
    // A selection that spans books and videos is still one undo step.
    QCOMPARE(f.stack()->count(), commands + 1);
    const auto after = f.state();

    if (operation == QLatin1String("duplicate")) {
        QCOMPARE(after.size(), before.size() + changes.first().toInt());
    } else {
        // The expectation starts as a full copy of the old state and gets just the listed cells
        // changed, so an unwanted write to another column or record fails too.
        auto expected = before;
        for (const QString &change : qAsConst(changes)) {
            // "book/1/reserved_trash_tag=1" splits into "book", "1" and "reserved_trash_tag=1".
            // The first two join again as the key "book/1"; the third gives the column before the
            // equals sign and the value 1 after it.
            const QStringList parts = change.split(QLatin1Char('/'));
            const QString column = parts.at(2).section(QLatin1Char('='), 0, 0);
            const QString value = parts.at(2).section(QLatin1Char('='), 1);
            expected[parts.at(0) + QLatin1Char('/') + parts.at(1)][column] =
                value == QLatin1String("null") ? QVariant(QVariant::LongLong) : QVariant(value.toLongLong());
        }
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(after.value(it.key()), it.value());
    }
    // The counts may arrive after the command has returned, hence the wait before they are
    // compared.
    QVERIFY(f.waitForCounts());
    QStringList wrong = f.countersDisagreeing();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));

    f.stack()->undo();
    const auto undone = f.state();
    // Walks the undone state rather than the old one, so that rows added by a duplication are met
    // as well.
    for (auto it = undone.cbegin(); it != undone.cend(); ++it) {
        if (before.contains(it.key()))
            QCOMPARE(it.value(), before.value(it.key()));
        else // an undone copy waits in the trash
            QCOMPARE(it.value().value(QStringLiteral("reserved_trash_tag")).toInt(), 1);
    }
    // Undo deletes no row: after a duplication of two records both copies are still in their
    // tables.
    QCOMPARE(undone.size(), after.size());
    QVERIFY(f.waitForCounts());
    wrong = f.countersDisagreeing();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));

    f.stack()->redo();
    QCOMPARE(f.state(), after);
    QVERIFY(f.waitForCounts());
    wrong = f.countersDisagreeing();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    // Undo and redo move the position in the stack without adding or dropping a command.
    QCOMPARE(f.stack()->count(), commands + 1);
}

void TestRecordCommands::confirmation_data()
{
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("ask");
    // The button pressed, as an int. The rows that ask nothing carry 0, which is not queued.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("changed");

    const QString remove = QStringLiteral("Are you sure you want to delete the selection?");
    const QString fromList = QStringLiteral("Are you sure you want to remove items from list?");
    QTest::newRow("delete, Yes") << QStringList{"all_records"} << 5 << true << int(QMessageBox::Yes) << remove << true;
    QTest::newRow("delete, No") << QStringList{"all_records"} << 5 << true << int(QMessageBox::No) << remove << false;
    QTest::newRow("delete, not asked") << QStringList{"all_records"} << 5 << false << 0 << QString() << true;
    QTest::newRow("list, Yes") << QStringList{"favourites"} << 2 << true << int(QMessageBox::Yes) << fromList << true;
    QTest::newRow("list, No") << QStringList{"favourites"} << 2 << true << int(QMessageBox::No) << fromList << false;
    QTest::newRow("list, not asked") << QStringList{"favourites"} << 2 << false << 0 << QString() << true;
}

// Removes one book with the question switched on or off, checks what was asked and then what
// followed. The wording differs between trashing and leaving a list, so the shown element decides
// which question is due.
void TestRecordCommands::confirmation()
{
    QFETCH(QStringList, elements);
    QFETCH(int, shown);
    QFETCH(bool, ask);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, changed);
    RecordsFixture &f = *m_fixture;
    ApplicationSettings::instance()->askUserConfirmationForDeletion = ask;
    QVERIFY(f.showElements(elements, shown));
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 1}}));
    const auto before = f.state();
    // Created before the removal, because a spy records just the signals emitted after its
    // construction.
    QSignalSpy removed(f.proxy, &GuiProxy::recordsRemoved);
    // Drops messages recorded so far, so the ones counted below belong to the removal.
    f.answers->clear();
    if (ask)
        f.answers->queueButton(QMessageBox::StandardButton(answer));

    f.proxy->removeCurrentRecordSelection();
    if (ask) {
        QCOMPARE(f.answers->messages().size(), 1);
        const DialogSeam::MessageRequest request = f.answers->messages().first();
        QCOMPARE(request.kind, DialogSeam::MessageKind::Question);
        QCOMPARE(request.text, question);
        // No is the default, so pressing Enter without reading keeps the records.
        QCOMPARE(request.defaultButton, QMessageBox::No);
    } else {
        QVERIFY(f.answers->messages().isEmpty());
    }
    // The stack is empty at the start of the row, so the count itself tells whether a command was
    // pushed; a declined question must leave nothing to undo.
    QCOMPARE(f.stack()->count(), changed ? 1 : 0);
    QCOMPARE(removed.count(), changed ? 1 : 0);
    QCOMPARE(f.state() != before, changed);
    // One record was selected, so the view loses one row: 5 becomes 4, or 2 becomes 1.
    if (changed)
        QVERIFY(f.waitForRows(shown - 1));
}

void TestRecordCommands::refusedByTheDatabase_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<RecordKey>>("selected");
    // Rows that exist after the refusal and did not before.
    QTest::addColumn<int>("newRows");

    const QString book = QStringLiteral("book");
    const QString video = QStringLiteral("video");
    QTest::newRow("removal") << "remove" << QStringList{"all_records"} << 5 << QList<RecordKey>{{book, 1}, {video, 1}}
                             << 0;
    QTest::newRow("removal from a list") << "unlist" << QStringList{"favourites"} << 2
                                         << QList<RecordKey>{{book, 1}, {video, 1}} << 0;
    QTest::newRow("multiple editing") << "edit" << QStringList{"all_records"} << 5
                                      << QList<RecordKey>{{book, 1}, {video, 1}} << 0;
    // The new book is in the table before the first snapshot is taken, so the refusal adds no row.
    QTest::newRow("creation") << "create" << QStringList{"all_records"} << 5 << QList<RecordKey>{} << 0;
    // The copies are written before their creation is pushed.
    QTest::newRow("duplication") << "duplicate" << QStringList{"all_records"} << 5
                                 << QList<RecordKey>{{book, 1}, {video, 1}} << 2;
}

// Every record write goes through an UPDATE; with all of them refused, each command tells the
// user why, leaves the stack and reports the failure to its caller, and the views are told
// nothing.
void TestRecordCommands::refusedByTheDatabase()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, elements);
    QFETCH(int, shown);
    QFETCH(QList<RecordKey>, selected);
    QFETCH(int, newRows);
    RecordsFixture &f = *m_fixture;
    QVERIFY(f.showElements(elements, shown));
    if (!selected.isEmpty())
        QVERIFY(f.selectRecords(selected));
    // Read while the view is set up; the commands below are handed these snapshots instead of
    // using the current selection.
    const QVector<DBRecordSnapshot> records = f.proxy->selectedRecords();
    QVector<DBRecordSnapshot> created;
    if (operation == QLatin1String("create")) {
        // Added before the triggers and before the snapshot, so the insertion succeeds and the
        // refusal meets just the later call that completes the creation.
        const QList<qint64> ids = f.addTitles(QStringLiteral("book"), {QStringLiteral("New")}, QStringLiteral("title"));
        QCOMPARE(ids.size(), 1);
        created.append(DBRecordSnapshot(QStringLiteral("book"), ids.first()));
        created.first().matchesView = true;
    }
    // ABORT makes SQLite undo the failing statement and return the given text, which the user's
    // message must contain. A single arg() fills each "%1" with the table name, which also keeps
    // the trigger names distinct.
    for (const QString &table : f.db()->tableFactory()->tableNames())
        QVERIFY(f.db()->executeQuery(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END")
                                         .arg(table)));
    const auto before = f.state();
    QSignalSpy saved(f.proxy, &GuiProxy::recordsSaved);
    QSignalSpy removed(f.proxy, &GuiProxy::recordsRemoved);
    QSignalSpy createdSpy(f.proxy, &GuiProxy::recordsCreated);
    f.answers->clear();

    bool reported = false;
    // The second argument chooses the kind of removal: true sends the records to the trash, false
    // takes them off the list.
    if (operation == QLatin1String("remove") || operation == QLatin1String("unlist")) {
        reported = !f.proxy->removeRecords(records, operation == QLatin1String("remove"));
    } else if (operation == QLatin1String("create")) {
        reported = !f.proxy->updateNewRecords(created, true);
    } else if (operation == QLatin1String("duplicate")) {
        // Failure shows as an empty result, even though the two copied rows already exist in their
        // tables.
        reported = f.proxy->duplicateRecords(records, {}).isEmpty();
    } else {
        // editRecords() waits in a modal dialog, so the steps to carry out there are queued
        // beforehand, and the driver has to live until the call returns.
        ModalDriver driver;
        driver.queue([](QWidget *dialog) {
            auto *mask = qobject_cast<GenericMaskWidget *>(dialog);
            QWidget *editor = mask ? mask->editor(QStringLiteral("title")) : nullptr;
            QLineEdit *line = qobject_cast<QLineEdit *>(editor);
            // The editor may be the line edit itself or a widget that holds one, hence the two
            // attempts.
            if (!line && editor)
                line = editor->findChild<QLineEdit *>();
            // Closing the dialog ends the wait in editRecords() when there is no field to type
            // into.
            if (!line) {
                dialog->close();
                return;
            }
            line->setFocus();
            // Selects any text already in the field, so that typing replaces it instead of adding
            // to it.
            line->selectAll();
            QTest::keyClicks(line, QStringLiteral("same"));
            // The mask cannot be null here, since the line edit was found through its editor.
            mask->accept();
        });
        reported = !f.proxy->editRecords(records);
        QVERIFY(!driver.timedOut());
    }
    QVERIFY(reported);
    // Two refused records still give one message, not one for each.
    QCOMPARE(f.answers->messages().size(), 1);
    QVERIFY2(f.answers->messages().first().text.contains(QLatin1String("refused by trigger")),
             qPrintable(f.answers->messages().first().text));
    QCOMPARE(f.stack()->count(), 0);
    // Counts are never negative, so a sum of zero proves that none of the three signals was
    // emitted.
    QCOMPARE(saved.count() + removed.count() + createdSpy.count(), 0);
    QCOMPARE(f.model()->rowCount(), shown);
    const auto after = f.state();
    // For a duplication this is two rows more than before. The loop below follows the old keys, so
    // the copies are counted but their columns are not compared.
    QCOMPARE(after.size(), before.size() + newRows);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
}

void TestRecordCommands::refusedOnceTheFolderLeft_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("removal") << "remove";
    QTest::newRow("removal from a list") << "unlist";
    QTest::newRow("multiple editing") << "edit";
    QTest::newRow("duplication") << "duplicate";
    QTest::newRow("undo of a removal") << "undo";
    QTest::newRow("redo of a removal") << "redo";
}

// The collection's folder renamed under the open collection: each record command is refused
// with the reason, writes nothing into the renamed database and makes nothing at the old path,
// and the user is then offered, once, to close the collection.
void TestRecordCommands::refusedOnceTheFolderLeft()
{
    QFETCH(QString, operation);
    ApplicationSettings::instance()->askUserConfirmationForDeletion = false;
    RecordsFixture &f = *m_fixture;
    const bool listed = operation == QLatin1String("unlist");
    // Leaving a list needs the list alone on show, with its two records; the other operations
    // start from the filter with all five.
    QVERIFY(f.showElements({listed ? QStringLiteral("favourites") : QStringLiteral("all_records")}, listed ? 2 : 5));
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 1}, {QStringLiteral("video"), 1}}));
    const QVector<DBRecordSnapshot> records = f.proxy->selectedRecords();
    // Undo and redo need a command made while the folder was still in place. For redo the removal
    // is also taken back first, so that it is the next one to run again.
    if (operation == QLatin1String("undo") || operation == QLatin1String("redo")) {
        QVERIFY(f.proxy->removeRecords(records, true));
        if (operation == QLatin1String("redo"))
            f.stack()->undo();
    }
    // For undo and redo this is 1, the removal pushed above; an undone command stays on the stack.
    const int commands = f.stack()->count();
    const auto before = f.state();
    const QString folder = f.space->folderPath();
    // On Unix systems the open database connection follows the renamed file, which is why state()
    // can still read the records at the end. A result of 0 means the rename succeeded.
    QCOMPARE(std::rename(QFile::encodeName(folder).constData(),
                         QFile::encodeName(f.home.spacesPath() + QStringLiteral("Moved")).constData()),
             0);
    f.answers->clear();
    // The command's own message, then the offer, declined.
    f.answers->queueButton(QMessageBox::Ok);
    f.answers->queueButton(QMessageBox::No);

    bool refused = false;
    if (operation == QLatin1String("remove") || operation == QLatin1String("unlist")) {
        refused = !f.proxy->removeRecords(records, !listed);
    } else if (operation == QLatin1String("duplicate")) {
        refused = f.proxy->duplicateRecords(records, {}).isEmpty();
    } else if (operation == QLatin1String("undo")) {
        // undo() returns nothing, so the refusal is read from the stack: the failed command is
        // dropped and the count falls from 1 to 0.
        f.stack()->undo();
        refused = f.stack()->count() == commands - 1;
    } else if (operation == QLatin1String("redo")) {
        f.stack()->redo();
        refused = f.stack()->count() == commands - 1;
    } else {
        ModalDriver driver;
        driver.queue([](QWidget *dialog) {
            auto *mask = qobject_cast<GenericMaskWidget *>(dialog);
            QWidget *editor = mask ? mask->editor(QStringLiteral("title")) : nullptr;
            QLineEdit *line = qobject_cast<QLineEdit *>(editor);
            if (!line && editor)
                line = editor->findChild<QLineEdit *>();
            if (!line) {
                dialog->close();
                return;
            }
            line->setFocus();
            line->selectAll();
            QTest::keyClicks(line, QStringLiteral("same"));
            mask->accept();
        });
        refused = !f.proxy->editRecords(records);
        QVERIFY(!driver.timedOut());
    }
    QVERIFY(refused);
    // The offer to close may come after the command has returned, so it is awaited for up to ten
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(f.answers->messages().size(), 2, 10000);
    const QStringList told = f.answers->messageTexts();
    QVERIFY2(told.first().contains(QStringLiteral("moved or deleted")), qPrintable(told.first()));
    QCOMPARE(f.answers->messages().last().kind, DialogSeam::MessageKind::Question);
    QVERIFY2(told.last().contains(QStringLiteral("Close the collection now?")), qPrintable(told.last()));
    // The offer was answered with No, so the collection stays open even though its folder is gone.
    QVERIFY(f.space->isOpen());
    // For the refused undo this means the two records are still in the trash, and for the refused
    // redo that they are still out of it.
    QCOMPARE(f.state(), before);
    QVERIFY(!QFileInfo::exists(folder));
}

// Takes the other answer to the offer: OK dismisses the refusal of the removal, Yes agrees to
// close. The undo history is cleared before the folder is loaded under its new name, so no command
// of the closed collection is left.
void TestRecordCommands::closedWhenTheUserAgrees()
{
    RecordsFixture &f = *m_fixture;
    ApplicationSettings::instance()->askUserConfirmationForDeletion = false;
    QVERIFY(f.showElements({QStringLiteral("all_records")}, 5));
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 1}}));
    const QString folder = f.space->folderPath();
    const QString moved = f.home.spacesPath() + QStringLiteral("Moved/");
    QCOMPARE(std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData()), 0);
    f.answers->clear();
    f.answers->queueButton(QMessageBox::Ok);
    f.answers->queueButton(QMessageBox::Yes);
    QVERIFY(!f.proxy->removeRecords(f.proxy->selectedRecords(), true));
    // Closing may happen after removeRecords() has returned, so the state is polled.
    QTRY_VERIFY_WITH_TIMEOUT(!f.space->isOpen(), 10000);
    // Closing wrote nothing where the collection was, and said nothing more.
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(f.answers->messages().size(), 2);
    f.undo->clear();

    // The folder opens again from its new place, with every record.
    QVERIFY(f.space->loadCollection(QStringLiteral("Moved"), f.window.get()));
    // A record outside the trash has NULL in this column. Counting three books shows that the
    // refused removal left no mark on the selected one.
    QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM book WHERE reserved_trash_tag IS NULL")).toInt(), 3);
}

// Covers two ways in: the call that works on the current selection and asks first, and
// removeRecords() given an empty list. Neither may leave a command that would undo nothing.
void TestRecordCommands::emptySelectionPushesNothing()
{
    RecordsFixture &f = *m_fixture;
    ApplicationSettings::instance()->askUserConfirmationForDeletion = true;
    QVERIFY(f.showElements({QStringLiteral("all_records")}, 5));
    f.answers->clear();
    // With Yes queued, it is the empty selection that stops the removal and not the answer.
    f.answers->queueButton(QMessageBox::Yes);
    const auto before = f.state();
    f.proxy->removeCurrentRecordSelection();
    // Asked all the same; nothing follows the answer.
    QCOMPARE(f.answers->messages().size(), 1);
    QCOMPARE(f.stack()->count(), 0);
    QCOMPARE(f.state(), before);
    f.proxy->removeRecords({}, true);
    QCOMPARE(f.stack()->count(), 0);
}

// Removal is just a mark while the collection is open. Closing deletes the marked row and its
// folder for good, and a second book with a file of its own shows that unmarked records keep
// theirs.
void TestRecordCommands::closingEmptiesTheTrash()
{
    RecordsFixture &f = *m_fixture;
    ApplicationSettings::instance()->askUserConfirmationForDeletion = false;
    const QString removedFolder = f.db()->recordDataPath(QStringLiteral("book"), 1);
    const QString keptFolder = f.db()->recordDataPath(QStringLiteral("book"), 2);
    // writeFile() is given a path relative to the home folder, so mid() cuts the home path and the
    // slash after it: a home path of 10 characters makes the rest start at index 11.
    QVERIFY(!f.home.writeFile(removedFolder.mid(f.home.path().size() + 1) + QStringLiteral("files/notes.txt"), "x")
                 .isEmpty());
    QVERIFY(
        !f.home.writeFile(keptFolder.mid(f.home.path().size() + 1) + QStringLiteral("files/notes.txt"), "y").isEmpty());
    QVERIFY(f.showElements({QStringLiteral("all_records")}, 5));
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 1}}));
    f.proxy->removeCurrentRecordSelection();
    QCOMPARE(f.stack()->count(), 1);
    // In the trash: row and files stay while the collection is open.
    QCOMPARE(f.scalar(QStringLiteral("SELECT reserved_trash_tag FROM book WHERE id = 1")).toInt(), 1);
    QVERIFY(QFileInfo::exists(removedFolder + QStringLiteral("files/notes.txt")));

    f.space->close(f.window.get());
    f.undo->clear(); // as the main window does on close
    QVERIFY(!QFileInfo::exists(removedFolder));
    QVERIFY(QFileInfo::exists(keptFolder + QStringLiteral("files/notes.txt")));

    QVERIFY(f.open());
    // A command kept across the close would refer to a row that no longer exists, so the history
    // has to start empty.
    QCOMPARE(f.stack()->count(), 0);
    QVERIFY(!f.undo->undoStack()->canUndo());
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM book WHERE id = 1")).toInt(), 0);
    // Three books less the one deleted on closing.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM book")).toInt(), 2);
}

// A counter saved in the database is shown on opening as it stands, and the first command then has
// it recounted. Five records cannot be counted as 42, so seeing that number proves the saved value
// was used.
void TestRecordCommands::staleCountShownAtStartThenRecounted()
{
    RecordsFixture &f = *m_fixture;
    ApplicationSettings::instance()->askUserConfirmationForDeletion = false;
    auto *all = qobject_cast<GUI_actionFilter *>(f.proxy->findGuiElement(QStringLiteral("all_records")));
    QVERIFY(all);
    // Saved counters are found by the SQL text of their filter. The text is built now, while the
    // collection is still open.
    const QString key = all->filter.selectSql(f.db()->tableFactory());
    f.space->close(f.window.get());
    {
        // Changed by other means while the collection was closed.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stale"));
        raw.setDatabaseName(f.home.spacesPath() + QStringLiteral("Multimedia/datas/db.sqlite3"));
        QVERIFY(raw.open());
        QSqlQuery query(raw);
        query.prepare(QStringLiteral("UPDATE quelv_system_filter_counter SET counter = 42 WHERE sql = ?"));
        query.addBindValue(key);
        QVERIFY(query.exec());
        // An UPDATE that matches nothing succeeds too; one affected row shows that the key found
        // its counter.
        QCOMPARE(query.numRowsAffected(), 1);
        raw.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection that is removed. The block above
    // ends their lives before this call.
    QSqlDatabase::removeDatabase(QStringLiteral("stale"));

    QVERIFY(f.open());
    QVERIFY(f.waitForCounts());
    // Looked up again, because the earlier pointer came from the collection before it was closed.
    all = qobject_cast<GUI_actionFilter *>(f.proxy->findGuiElement(QStringLiteral("all_records")));
    auto *item = qobject_cast<ActionItem *>(f.proxy->actionPanelViewFor(all));
    QVERIFY(item);
    QCOMPARE(item->counter(), 42);
    TestSupport::grabForReview(f.window.get(), QStringLiteral("tarvisk_controller_counters"));

    QVERIFY(f.showElements({QStringLiteral("all_records")}, 5));
    QVERIFY(f.selectRecords({{QStringLiteral("video"), 2}}));
    f.proxy->removeCurrentRecordSelection();
    QVERIFY(f.waitForCounts());
    // Five records less the removed video. A counter merely lowered by one would show 41, so this
    // tells a true recount from an adjustment.
    QCOMPARE(item->counter(), 4);
    const QStringList wrong = f.countersDisagreeing();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

// The argument 1 stands for the list kept in reserved_tag_1. A clear that reached the wrong column
// would show in the second query, where one book has to remain in list 0.
void TestRecordCommands::clearingAListTouchesOnlyIt()
{
    RecordsFixture &f = *m_fixture;
    f.proxy->clearTagList(1);
    QVERIFY(f.waitForCounts());
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM book WHERE reserved_tag_1 = 1")).toInt(), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM book WHERE reserved_tag_0 = 1")).toInt(), 1);
    const QStringList wrong = f.countersDisagreeing();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

// A list number stays taken while a command on the stack holds the removed list. Undo could bring
// that list back, and a new list given the same number would then share its column.
void TestRecordCommands::listNumbersHeldByTheStackAreSkipped()
{
    RecordsFixture &f = *m_fixture;
    // Numbers 0 and 1 belong to the two lists of the fixture.
    QCOMPARE(f.proxy->nextFreeTagListId(), 2);
    // The schema makes the column of the number it gave.
    QVERIFY(f.db()->dbData()->maxTagId >= 3);
    // The wish list taken away by an undoable panel edit keeps its number.
    auto *wishlist = qobject_cast<GUI_activeItem *>(f.proxy->findGuiElement(QStringLiteral("wishlist")));
    // Container and position are found while the element is still in the panel, because the
    // command is built from them.
    GUI_itemContainer *container = f.proxy->containerItems(QStringLiteral("wishlist"));
    QVERIFY(wishlist && container);
    // push() runs the command at once, so the element is already gone from the panel on the next
    // check.
    f.stack()->push(
        new GUI_RemoveElementCommand(f.proxy, container->containerId(), container->indexOfItem(wishlist), wishlist));
    QVERIFY(!f.proxy->findGuiElement(QStringLiteral("wishlist")));
    QCOMPARE(f.proxy->nextFreeTagListId(), 2);
    // Clearing deletes the command, so nothing can bring the list back and its number 1 becomes
    // the next free one.
    f.stack()->clear();
    QCOMPARE(f.proxy->nextFreeTagListId(), 1);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestRecordCommands)
#include "tst_recordcommands.moc"
