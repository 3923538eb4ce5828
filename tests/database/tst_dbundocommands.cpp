/*
 * Runs the create, remove and update commands for records on a real QUndoStack and compares what
 * they leave behind: rows and trash flags in the database, picture files on disk, and the calls
 * that reach the controller and the card. A test inserts its records first and then pushes a
 * command about their ids, and the push runs it at once. Controller and card write into one list,
 * so the order between them is checked too; takeCalls() hands that list over and starts it afresh.
 * The later tests make the database refuse a write, or take the factory away from the controller,
 * at the push or at the undo.
 */
#include "cardcollectionproxyinterface.h"
#include "dbcreaterecordscommand.h"
#include "dbfactory.h"
#include "dbrecordmodification.h"
#include "dbrecordsnapshot.h"
#include "dbremoverecordscommand.h"
#include "dbupdaterecordscommand.h"
#include "dialoganswerer.h"
#include "testcollection.h"
#include "testcontroller.h"

#include <QDir>
#include <QUndoStack>
#include <QtTest>

namespace
{

// Gives the ids in the order of the list, so {1, 2} reads "1,2"; an empty list gives an empty
// text.
QString idText(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

// The card's owner, writing down beside the controller's calls what the commands ask of it.
class RecordingCard : public CardCollectionProxyInterface
{
public:
    // The list belongs to the caller and has to live as long as calls can still come in.
    explicit RecordingCard(QStringList *calls) : m_calls(calls) {}

    void setCardVisible(bool visible) override
    {
        m_calls->append(visible ? QStringLiteral("show card") : QStringLiteral("hide card"));
    }
    void closeCardOnRecordsRemoved(const QString &tableName, const QList<qint64> &ids) override
    {
        // Both texts go into one arg() call, which fills the two places in a single pass: books
        // with ids 1 and 2 become "close card books 1,2".
        m_calls->append(QStringLiteral("close card %1 %2").arg(tableName, idText(ids)));
    }

private:
    QStringList *m_calls;
};

} // namespace

// The record changes on the undo stack: what they write, what they refresh, and how a
// refused change leaves the stack.
class TestDBUndoCommands : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before every test function, and once more for each data row, so ids start
    // from 1 again in each table.
    void init();
    void cleanup();

    void texts();
    void removeRecords();
    void createRecords();
    void createRecordsInsertedOutOfTrash();
    void updateRecords_data();
    void updateRecords();
    void withoutCard();
    void pictureUndoRedo_data();
    void pictureUndoRedo();
    void refusedChangeLeavesTheStack_data();
    void refusedChangeLeavesTheStack();
    void closedCollectionLeavesTheStack_data();
    void closedCollectionLeavesTheStack();
    void clearedStackDropsKeptPictures();

private:
    // Goes through the collection and not through the controller, whose factory some tests set to
    // null while the database must stay readable.
    DBFactory *factory() const { return m_collection->factory(); }
    // Returns the id of the new row. Without a cover the column is left out, which the films table
    // needs as it has no such column.
    qint64 insert(const QString &table, const QString &title, const QVariant &cover = QVariant());
    QStringList trashed(const QString &table) const;
    // Builds the command without running it; the caller owns it until it is pushed.
    DBUpdateRecordsCommand *titleChange(const QList<qint64> &ids, const QString &title);
    // "update" (the title to "Emma"), "remove", "create" or "create out of trash" of the books.
    QUndoCommand *commandNamed(const QString &command, const QList<qint64> &ids);

    std::unique_ptr<TestCollection> m_collection;
    std::unique_ptr<TestController> m_controller;
    std::unique_ptr<RecordingCard> m_card;
    // One stack serves all the tests, so whatever a test leaves on it has to be cleared before the
    // next one starts.
    QUndoStack m_stack;
};

void TestDBUndoCommands::init()
{
    m_collection = std::make_unique<TestCollection>();
    m_collection->setTable(QStringLiteral("books"), {QStringLiteral("title:text"), QStringLiteral("cover:image")});
    m_collection->setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    QVERIFY(m_collection->openAndSync());
    m_controller = std::make_unique<TestController>(factory());
    // The card gets the controller's own list, which puts the calls of both into one sequence.
    m_card = std::make_unique<RecordingCard>(&m_controller->calls);
    m_controller->cardProxy = m_card.get();
    // The flag is static and outlives the collection, so a value left by another test would spoil
    // the checks on it.
    DBFactory::recordsTrashed = false;
}

void TestDBUndoCommands::cleanup()
{
    // The commands go first, while the controller and the collection they work with are still
    // there: deleting a command can also delete picture files it kept.
    m_stack.clear();
    // The controller points at the card, so it goes before it. The card's pointer into the
    // controller's list dangles from here on, and nothing may call the card any more.
    m_controller.reset();
    m_card.reset();
    m_collection.reset();
    DBFactory::recordsTrashed = false;
}

qint64 TestDBUndoCommands::insert(const QString &table, const QString &title, const QVariant &cover)
{
    DBRecordSnapshot snapshot(table);
    snapshot.setValue(QStringLiteral("title"), title);
    if (cover.isValid())
        snapshot.setValue(QStringLiteral("cover"), cover);
    // The snapshot is made without an id; the insert fills it in, so the id can be read only
    // afterwards.
    factory()->insertRecord(snapshot, true);
    return snapshot.id();
}

// Sorted by title, so that the expected lists do not depend on the order in which the rows were
// flagged.
QStringList TestDBUndoCommands::trashed(const QString &table) const
{
    return m_collection->column(
        QStringLiteral("SELECT title FROM %1 WHERE reserved_trash_tag = 1 ORDER BY title").arg(table));
}

QUndoCommand *TestDBUndoCommands::commandNamed(const QString &command, const QList<qint64> &ids)
{
    if (command == QLatin1String("update"))
        return titleChange(ids, QStringLiteral("Emma"));
    if (command == QLatin1String("remove"))
        return new DBRemoveRecordsCommand(m_controller.get(), {{QStringLiteral("books"), ids}});
    // Both create commands end here and differ in the last argument. A misspelt name in a data row
    // would end here too, as a plain create.
    return new DBCreateRecordsCommand(m_controller.get(), {{QStringLiteral("books"), ids}},
                                      command == QLatin1String("create out of trash"));
}

// Loads the records as they are, edits a copy and turns the two sets into old and new values. The
// records have to be in the database when this is called, since undo writes back what is loaded
// here.
DBUpdateRecordsCommand *TestDBUndoCommands::titleChange(const QList<qint64> &ids, const QString &title)
{
    QVector<DBRecordSnapshot> old;
    for (qint64 id : ids)
        old.append(DBRecordSnapshot(QStringLiteral("books"), id));
    factory()->loadRecords(old);
    // QVector shares its data until one side is written to, so editing the copy leaves the old
    // values as they were loaded.
    QVector<DBRecordSnapshot> edited = old;
    for (DBRecordSnapshot &snapshot : edited)
        snapshot.setValue(QStringLiteral("title"), title);
    QList<DBRecordModification> oldValues;
    QList<DBRecordModification> newValues;
    // The old titles may differ, as with "Dune" and "Emma", so undo needs a row of values for each
    // record. The new title is the same for all of them, and one shared row is enough.
    buildRecordModifications(oldValues, RecordModificationMode::RowPerRecord, old, {QStringLiteral("title")});
    buildRecordModifications(newValues, RecordModificationMode::SharedRow, edited, {QStringLiteral("title")});
    return new DBUpdateRecordsCommand(m_controller.get(), oldValues, newValues);
}

// The number in the text is the sum over the tables. The commands are never run here, so their ids
// need not exist.
void TestDBUndoCommands::texts()
{
    // Three films and two books make 5.
    const QMap<QString, QList<qint64>> records{{QStringLiteral("films"), {1, 2, 3}}, {QStringLiteral("books"), {4, 5}}};
    QCOMPARE(DBRemoveRecordsCommand(m_controller.get(), records).text(), QStringLiteral("Remove 5 item(s)"));
    QCOMPARE(DBCreateRecordsCommand(m_controller.get(), records).text(), QStringLiteral("Create 5 item(s)"));
    DBRecordModification books;
    books.ids = {4, 5};
    DBRecordModification films;
    films.ids = {1};
    // Two ids and one id make 3, although the list of new values is empty: the old values alone
    // give the count.
    QCOMPARE(DBUpdateRecordsCommand(m_controller.get(), {books, films}, {}).text(), QStringLiteral("Update 3 item(s)"));
}

void TestDBUndoCommands::removeRecords()
{
    // Braced lists are evaluated from left to right, so the films get ids 1 to 3 and the books 1
    // and 2. QMap sorts its keys, which is why books come before films in the expected calls.
    const QMap<QString, QList<qint64>> records{
        {QStringLiteral("films"), {insert("films", "Alien"), insert("films", "Brazil"), insert("films", "Heat")}},
        {QStringLiteral("books"), {insert("books", "Dune"), insert("books", "Emma")}}};
    // Becomes book 3. It is not part of the command and must stay out of the trash.
    insert("books", "Kept");

    // The stack takes the command over and calls its redo() within push().
    m_stack.push(new DBRemoveRecordsCommand(m_controller.get(), records));
    QVERIFY(DBFactory::recordsTrashed);
    QCOMPARE(trashed("books"), (QStringList{"Dune", "Emma"}));
    QCOMPARE(trashed("films"), (QStringList{"Alien", "Brazil", "Heat"}));
    // The push leaves the view to the caller.
    QCOMPARE(m_controller->takeCalls(),
             (QStringList{"close card books 1,2", "close card films 1,2,3", "counters books,films"}));

    m_stack.undo();
    QVERIFY(trashed("books").isEmpty() && trashed("films").isEmpty());
    // Asks for NULL, which the check above does not: a flag set back to 0 would pass there and
    // fail here.
    QCOMPARE(
        m_collection->scalar(QStringLiteral("SELECT count(*) FROM films WHERE reserved_trash_tag IS NULL")).toInt(), 3);
    QCOMPARE(m_controller->takeCalls(), (QStringList{"counters books,films", "view forced"}));

    // A redo repeats the calls of the push and adds the view, as no caller is there to refresh it.
    m_stack.redo();
    QCOMPARE(trashed("films").size(), 3);
    QCOMPARE(m_controller->takeCalls(),
             (QStringList{"close card books 1,2", "close card films 1,2,3", "counters books,films", "view forced"}));

    // Closing empties the trash of what is still in it; undone records stay.
    m_stack.undo();
    // Book 3 is "Kept", flagged directly and without a command. Emptying the trash deletes it,
    // while Dune and Emma, whose removal was undone, remain.
    QVERIFY(factory()->setTrashFlag(QStringLiteral("books"), {3}, true));
    QVERIFY(factory()->emptyTrash());
    QCOMPARE(m_collection->column(QStringLiteral("SELECT title FROM books ORDER BY title")),
             (QStringList{"Dune", "Emma"}));
}

void TestDBUndoCommands::createRecords()
{
    // The row exists before the command does. Undo does not delete it but puts it into the trash,
    // from where redo can fetch it back.
    const QMap<QString, QList<qint64>> records{{QStringLiteral("books"), {insert("books", "Dune")}}};
    m_stack.push(new DBCreateRecordsCommand(m_controller.get(), records));
    QVERIFY(trashed("books").isEmpty());
    QCOMPARE(m_controller->takeCalls(), QStringList{"counters books"});
    QVERIFY(!DBFactory::recordsTrashed);

    m_stack.undo();
    QCOMPARE(trashed("books"), QStringList{"Dune"});
    // For a create it is the undo that puts rows into the trash, so the flag is still false after
    // the push and turns true here.
    QVERIFY(DBFactory::recordsTrashed);
    QCOMPARE(m_controller->takeCalls(), (QStringList{"close card books 1", "counters books", "view forced"}));

    m_stack.redo();
    QVERIFY(trashed("books").isEmpty());
    QCOMPARE(m_controller->takeCalls(), (QStringList{"counters books", "view forced"}));
}

// Rows inserted without a trash flag: the push writes nothing (a trigger that refuses every
// UPDATE does not stop it) and recounts; undo and redo write the flag as ever.
void TestDBUndoCommands::createRecordsInsertedOutOfTrash()
{
    const QList<qint64> ids{insert("books", "Dune"), insert("books", "Emma")};
    // RAISE(ABORT) makes any UPDATE of a book row fail, so a push that wrote the flag would bring
    // a message and lose its place on the stack.
    QVERIFY(factory()->executeQuery(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON books BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    DialogAnswerer answerer;
    m_stack.push(new DBCreateRecordsCommand(m_controller.get(), {{QStringLiteral("books"), ids}}, true));
    QCOMPARE(m_stack.count(), 1);
    QVERIFY(answerer.messageTexts().isEmpty());
    QVERIFY(trashed("books").isEmpty());
    QCOMPARE(m_controller->takeCalls(), QStringList{"counters books"});

    // Undo has to write the trash flag and would be refused while the trigger is there.
    QVERIFY(factory()->executeQuery(QStringLiteral("DROP TRIGGER refuse")));
    m_stack.undo();
    QCOMPARE(trashed("books"), (QStringList{"Dune", "Emma"}));
    QCOMPARE(m_controller->takeCalls(), (QStringList{"close card books 1,2", "counters books", "view forced"}));
    m_stack.redo();
    QVERIFY(trashed("books").isEmpty());
    QCOMPARE(m_controller->takeCalls(), (QStringList{"counters books", "view forced"}));
    m_stack.undo();
    QCOMPARE(trashed("books"), (QStringList{"Dune", "Emma"}));
}

// The flag decides which counters are refreshed: those of the table and what depends on it, or
// those of the lists.
void TestDBUndoCommands::updateRecords_data()
{
    QTest::addColumn<bool>("tagListChange");
    QTest::addColumn<QString>("counters");
    QTest::newRow("edit") << false << "counters books dependent";
    QTest::newRow("simple list") << true << "list counters";
}

void TestDBUndoCommands::updateRecords()
{
    QFETCH(bool, tagListChange);
    QFETCH(QString, counters);
    const QList<qint64> ids{insert("books", "Dune"), insert("books", "Emma")};
    DBUpdateRecordsCommand *command = titleChange(ids, QStringLiteral("Same"));
    // Has to be set before the push, which already runs the command and refreshes the counters.
    command->tagListChange = tagListChange;
    m_stack.push(command);
    // Joins the title and the modification number into one text. The number goes up by one with
    // each run, 1 for the push, 2 for the undo and 3 for the redo, and both records share it even
    // when undo gives them different titles.
    const QString titles = QStringLiteral("SELECT title || reserved_modified_id FROM books ORDER BY id");
    QCOMPARE(m_collection->column(titles), (QStringList{"Same1", "Same1"}));
    QCOMPARE(m_controller->takeCalls(), QStringList{counters});

    m_stack.undo();
    QCOMPARE(m_collection->column(titles), (QStringList{"Dune2", "Emma2"}));
    // Unlike the push, undo and redo hide the card and refresh the view themselves.
    QCOMPARE(m_controller->takeCalls(), (QStringList{counters, "hide card", "view forced"}));

    m_stack.redo();
    QCOMPARE(m_collection->column(titles), (QStringList{"Same3", "Same3"}));
    QCOMPARE(m_controller->takeCalls(), (QStringList{counters, "hide card", "view forced"}));
}

void TestDBUndoCommands::withoutCard()
{
    // With no card set the commands have to leave out the card calls and still do the rest.
    m_controller->cardProxy = nullptr;
    const QList<qint64> ids{insert("books", "Dune")};
    m_stack.push(new DBRemoveRecordsCommand(m_controller.get(), {{QStringLiteral("books"), ids}}));
    m_stack.push(titleChange(ids, QStringLiteral("Emma")));
    m_stack.undo();
    m_stack.undo();
    // One list for four steps, with the undos in reverse order: removal pushed, title pushed,
    // title undone, removal undone. The pushes bring counters alone, the undos counters and view.
    QCOMPARE(m_controller->takeCalls(),
             (QStringList{"counters books", "counters books dependent", "counters books dependent", "view forced",
                          "counters books", "view forced"}));
}

void TestDBUndoCommands::pictureUndoRedo_data()
{
    QTest::addColumn<bool>("hadPicture");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("set") << false << QVariant(TestCollection::image(Qt::blue));
    QTest::newRow("replaced") << true << QVariant(TestCollection::image(Qt::blue));
    QTest::newRow("removed") << true << QVariant(QString(""));
}

// Follows the picture file and the cover column together, as an undo that restored one without the
// other would leave them at odds.
void TestDBUndoCommands::pictureUndoRedo()
{
    QFETCH(bool, hadPicture);
    QFETCH(QVariant, value);
    const qint64 id = insert("books", "Dune", hadPicture ? QVariant(TestCollection::image(Qt::red)) : QVariant());
    const QString picture = m_collection->picturePath("books", id, "cover");
    const QByteArray before = TestCollection::fileBytes(picture);
    // A NULL cover reads as 'none', so a column without a value can be compared like any other
    // text.
    const QString flag = QStringLiteral("SELECT ifnull(cover, 'none') FROM books");
    const QString flagBefore = m_collection->scalar(flag).toString();

    QVector<DBRecordSnapshot> old{DBRecordSnapshot(QStringLiteral("books"), id)};
    factory()->loadRecords(old);
    QVector<DBRecordSnapshot> edited = old;
    edited.first().setValue(QStringLiteral("cover"), value);
    QList<DBRecordModification> oldValues;
    QList<DBRecordModification> newValues;
    const QStringList columns{QStringLiteral("title"), QStringLiteral("cover")};
    buildRecordModifications(oldValues, RecordModificationMode::RowPerRecord, old, columns);
    buildRecordModifications(newValues, RecordModificationMode::SharedRow, edited, columns);
    m_stack.push(new DBUpdateRecordsCommand(m_controller.get(), oldValues, newValues));
    QCOMPARE(m_stack.count(), 1);
    QCOMPARE(edited.first().imageChanged, true);
    const QByteArray after = TestCollection::fileBytes(picture);
    const QString flagAfter = m_collection->scalar(flag).toString();
    // The row that removes the picture passes a text, the others an image. The file has to be
    // empty or gone for the first and have content for the others.
    QCOMPARE(after.isEmpty(), value.userType() == QMetaType::QString);
    // If the push changed nothing, the comparisons in the loop would prove nothing.
    QVERIFY(after != before);

    // The second round shows that the kept pictures are not used up by the first undo and redo.
    for (int round = 0; round < 2; ++round) {
        m_stack.undo();
        QCOMPARE(TestCollection::fileBytes(picture), before);
        // Asked separately, since equal bytes alone would not tell an empty file from a missing
        // one.
        QCOMPARE(QFileInfo::exists(picture), hadPicture);
        QCOMPARE(m_collection->scalar(flag).toString(), flagBefore);
        m_stack.redo();
        QCOMPARE(TestCollection::fileBytes(picture), after);
        QCOMPARE(m_collection->scalar(flag).toString(), flagAfter);
    }
}

void TestDBUndoCommands::refusedChangeLeavesTheStack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("refusedAtPush");
    QTest::newRow("update, at push") << "update" << true;
    QTest::newRow("update, at undo") << "update" << false;
    QTest::newRow("remove, at push") << "remove" << true;
    QTest::newRow("remove, at undo") << "remove" << false;
    QTest::newRow("create, at undo") << "create" << false;
}

void TestDBUndoCommands::refusedChangeLeavesTheStack()
{
    QFETCH(QString, command);
    QFETCH(bool, refusedAtPush);
    const QList<qint64> ids{insert("books", "Dune")};
    const QString refuse =
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON books BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger comes either before the push, which is then refused, or after a push that went
    // through, so that the undo is.
    if (refusedAtPush)
        QVERIFY(factory()->executeQuery(refuse));
    DialogAnswerer answerer;
    QUndoCommand *pushed = commandNamed(command, ids);
    // The stack owns the command from here on and drops it when the change is refused, so the
    // pointer must not be used again.
    m_stack.push(pushed);
    if (!refusedAtPush) {
        // The push has to succeed silently first; the single message counted below then belongs to
        // the undo.
        QCOMPARE(m_stack.count(), 1);
        QVERIFY(answerer.messageTexts().isEmpty());
        QVERIFY(factory()->executeQuery(refuse));
        m_controller->takeCalls();
        m_stack.undo();
    }
    // Told, taken off the stack, and nothing refreshed for a change that did not happen.
    QCOMPARE(m_stack.count(), 0);
    QCOMPARE(answerer.messageTexts().size(), 1);
    QVERIFY(answerer.messageTexts().first().contains(QStringLiteral("refused")));
    // The filter keeps the entries containing "view", so it is view refreshes that are compared
    // here, not counter or card calls.
    QCOMPARE(m_controller->takeCalls().filter(QStringLiteral("view")), QStringList());
    // The title is "Emma" in one case: the update was pushed and its undo refused. A refused push
    // leaves "Dune", and the other commands do not touch the title.
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT title FROM books")).toString(),
             command == QLatin1String("update") && !refusedAtPush ? QStringLiteral("Emma") : QStringLiteral("Dune"));
}

void TestDBUndoCommands::closedCollectionLeavesTheStack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("closedAtPush");
    QTest::newRow("update, at push") << "update" << true;
    QTest::newRow("update, at undo") << "update" << false;
    QTest::newRow("remove, at push") << "remove" << true;
    QTest::newRow("remove, at undo") << "remove" << false;
    QTest::newRow("create, at push") << "create" << true;
    QTest::newRow("create, at undo") << "create" << false;
    QTest::newRow("create out of trash, at push") << "create out of trash" << true;
    QTest::newRow("create out of trash, at undo") << "create out of trash" << false;
}

// A command run while no collection is open touches nothing, says so and leaves the stack.
void TestDBUndoCommands::closedCollectionLeavesTheStack()
{
    QFETCH(QString, command);
    QFETCH(bool, closedAtPush);
    const QList<qint64> ids{insert("books", "Dune")};
    QUndoCommand *pushed = commandNamed(command, ids);
    // Read before the push, because a command that cannot run is dropped by the stack and its text
    // goes with it.
    const QString text = pushed->text();
    // Title and trash flag as one text: "Dune/" at first, "Emma/" after an update, "Dune/1" after
    // a removal. Without IFNULL a missing flag would turn the whole text into NULL.
    const auto state = [this] {
        return m_collection->scalar(QStringLiteral("SELECT title || '/' || IFNULL(reserved_trash_tag, '') FROM books"))
            .toString();
    };
    const QString before = state();
    DialogAnswerer answerer;
    // For the commands a null factory means that no collection is open. The collection itself
    // stays open, so state() can still read what happened.
    if (closedAtPush)
        m_controller->factory = nullptr;
    m_stack.push(pushed);
    QString expected = before;
    if (!closedAtPush) {
        QCOMPARE(m_stack.count(), 1);
        QVERIFY(answerer.messageTexts().isEmpty());
        // When the undo is the one that fails, the result of the push has to stay in place.
        expected = state();
        m_controller->factory = nullptr;
        m_controller->takeCalls();
        // A pushed removal has set the flag. It is cleared here so that the check below speaks of
        // the undo alone.
        DBFactory::recordsTrashed = false;
        m_stack.undo();
    }
    QCOMPARE(m_stack.count(), 0);
    QCOMPARE(answerer.messageTexts().size(), 1);
    QVERIFY(answerer.messageTexts().first().contains(text));
    QVERIFY(answerer.messageTexts().first().contains(QStringLiteral("No collection is open.")));
    QCOMPARE(m_controller->takeCalls(), QStringList());
    QVERIFY(!DBFactory::recordsTrashed);
    QCOMPARE(state(), expected);
}

// An update that replaces a picture keeps the old one in a folder on disk for the undo. That
// folder belongs to the command and has to go when the command is deleted.
void TestDBUndoCommands::clearedStackDropsKeptPictures()
{
    const qint64 id = insert("books", "Dune", TestCollection::image(Qt::red));
    QVector<DBRecordSnapshot> old{DBRecordSnapshot(QStringLiteral("books"), id)};
    factory()->loadRecords(old);
    QVector<DBRecordSnapshot> edited = old;
    edited.first().setValue(QStringLiteral("cover"), TestCollection::image(Qt::blue));
    QList<DBRecordModification> oldValues;
    QList<DBRecordModification> newValues;
    buildRecordModifications(oldValues, RecordModificationMode::RowPerRecord, old, {QStringLiteral("cover")});
    buildRecordModifications(newValues, RecordModificationMode::SharedRow, edited, {QStringLiteral("cover")});
    m_stack.push(new DBUpdateRecordsCommand(m_controller.get(), oldValues, newValues));
    const QString undo = factory()->undoFolderPath();
    // One pushed command, one folder. For a folder that does not exist entryList() is empty, so
    // the zero after the clear also holds if the parent is gone.
    QCOMPARE(QDir(undo).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    m_stack.clear();
    QCOMPARE(QDir(undo).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);

    // What a crashed run left there goes when the collection opens or closes.
    QVERIFY(QDir().mkpath(undo + QStringLiteral("stale/books/1")));
    factory()->closeDatabase();
    QVERIFY(!QFileInfo::exists(undo));
}

// The commands report failures in dialogs and the tests use images, so the application must not be
// a guiless one.
QTEST_MAIN(TestDBUndoCommands)
#include "tst_dbundocommands.moc"
