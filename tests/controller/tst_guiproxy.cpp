/*
 * Runs a GuiProxy on a real collection and checks what it sends to the database, the views, the
 * undo stack and the user. init() gives each case a fresh ControllerFixture and cleanup() drops
 * it, except for the case that opens a collection per template itself. A typical case inserts
 * rows, forces a view request, waits for the rows, then acts and compares counters read before and
 * after. Modal dialogs and menus get their answer queued before the call that opens them, because
 * that call returns only once they are closed.
 */
#include "controllerfixture.h"

#include "actionitemcommon.h"
#include "cardcollectionproxy.h"
#include "cardcollectiontoolbar.h"
#include "cardcollectionwidget.h"
#include "databasesynchronizerdialog.h"
#include "dbrecordmodification.h"
#include "dbrequestinfo.h"
#include "dbsearchcontext.h"
#include "fieldstringwidget.h"
#include "genericmaskwidget.h"
#include "gui_actionpanel.h"
#include "gui_actionsimple.h"
#include "gui_taglist.h"
#include "modaldriver.h"
#include "popupdriver.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "sqlenginerecords.h"
#include "stylizedbutton.h"
#include "viewdisplayfactory.h"
#include "viewrequestcounts.h"
#include "viewsplitterdisplaydata.h"
#include "wktooltip.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <functional>

// The controller over the "multimedia" template, driven through the real panel, views and
// search field.
class TestGuiProxy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensThroughTheStructureCheck();
    void everyShippedTemplateOpens_data();
    void everyShippedTemplateOpens();
    void synchronizerCallsTheStartUpBack();
    void debounce_data();
    void debounce();
    void editingInTheMiddleKeepsTheCursor();
    void repeatedRequests();
    void oneStatementPerRequest_data();
    void oneStatementPerRequest();
    void firstItemIsASimpleAction();
    void unlimitedReloadLastsOneRequest();
    void undoRedo_data();
    void undoRedo();
    void savingARecordWithoutItsRowAsksAgain();
    void refusedCardSaveKeepsWhatWasTyped();
    void createMenuWithoutButton();
    void closingClearsTheUndoStack();
    void singleUnshownCreationSwitchesToWebImport();
    void undoWhileCreatedRecordsReachTheViews();
    void ctrlClickSelection();
    void designerTipLinkUnlocks();
    void newSimpleListGetsItsColumn();
    void missingWindowsAreTold_data();
    void missingWindowsAreTold();
    void registeredWebImportWindow();
    void barcodeAfterTheCollectionClosed();
    void createRecordOfUnknownTable();
    void grabsForReview();

private:
    // Inserts one book per title and gives the ids in the order of the titles. The controller is
    // not told, so the views show the books only after the next request or after
    // updateNewRecords().
    QList<qint64> addBooks(const QStringList &titles)
    {
        return f->addTitles(QStringLiteral("book"), titles, QStringLiteral("title"));
    }
    void typeInto(QWidget *edit, const QString &keys);

    // Null while everyShippedTemplateOpens() runs, as init() returns early for it.
    std::unique_ptr<ControllerFixture> f;
};

void TestGuiProxy::initTestCase()
{
    // QSettings objects built without names use these two, which keeps the settings of the tests
    // apart from those of other programs.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_guiproxy"));
}

void TestGuiProxy::init()
{
    // Opens a collection of its own for each template.
    if (qstrcmp(QTest::currentTestFunction(), "everyShippedTemplateOpens") == 0)
        return;
    f = std::make_unique<ControllerFixture>();
    QVERIFY(f->open());
    QVERIFY(f->viewPanel());
}

void TestGuiProxy::cleanup()
{
    // Does nothing when init() has built no fixture.
    f.reset();
}

void TestGuiProxy::typeInto(QWidget *edit, const QString &keys)
{
    // Sent key by key so that '\b' can stand for Backspace: "ab\bc" types a and b, deletes the b
    // and types c, which leaves "ac".
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, QString(c));
    }
}

void TestGuiProxy::opensThroughTheStructureCheck()
{
    // The template's last element is selected and shown; its counter is there.
    QCOMPARE(f->layout()->currentGuiElementId(), QStringLiteral("all_records"));
    const QList<GUI_element *> selected = f->proxy->selectedPanelElements();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->guiId(), QStringLiteral("all_records"));
    // Opening selects an element and fills the views, and both together must cost a single
    // request.
    QCOMPARE(sentViewRequestCount(f->proxy), 1);
    QCOMPARE(f->proxy->currentSearchContext()->elements().size(), 1);
    // Simple lists cover every table.
    auto *favourites = qobject_cast<GUI_tagList *>(f->proxy->findGuiElement(QStringLiteral("favourites")));
    QVERIFY(favourites);
    QStringList tables = favourites->filterData()->tables();
    tables.sort();
    QCOMPARE(tables, (QStringList{"book", "cd", "video", "videogame"}));
    // Opening a collection is nothing the user could undo.
    QCOMPARE(f->stack()->count(), 0);
}

void TestGuiProxy::everyShippedTemplateOpens_data()
{
    QTest::addColumn<QString>("templateName");
    for (const char *name : {"book", "cd", "comics", "empty", "multimedia", "video", "videogame"})
        QTest::newRow(name) << QString(name);
}

void TestGuiProxy::everyShippedTemplateOpens()
{
    QFETCH(QString, templateName);
    // A fixture for this template alone; it goes out of scope with the row, so no collection stays
    // open for the next one.
    ControllerFixture other(templateName, QStringLiteral("Opened"));
    QVERIFY(other.open());
    // Through the check: the masks' tables exist and answer.
    for (const QString &table : other.db()->tableFactory()->tableNames())
        QVERIFY2(other.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).isValid(), qPrintable(table));
    // The description may be evaluated even when the check holds, so first() must not be reached
    // with an empty list.
    QVERIFY2(other.answers->messages().isEmpty(),
             qPrintable(other.answers->messages().isEmpty() ? QString() : other.answers->messages().first().text));
}

void TestGuiProxy::synchronizerCallsTheStartUpBack()
{
    // A matching database: no dialog, the controller's start-up runs.
    QSignalSpy opened(f->proxy, &GuiProxy::collectionOpened);
    f->proxy->synchronizeDatabaseStructure();
    // The signal may come during the call or later from the event loop. wait() sees only later
    // ones, so the count is looked at first.
    QVERIFY(opened.count() == 1 || opened.wait(5000));
    QCOMPARE(opened.count(), 1);
}

void TestGuiProxy::debounce_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("secondField");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<int>("rows");
    QTest::newRow("abc") << "abc" << false << 1 << "abc" << 1;
    // The text ends as "ac", which neither "abc one" nor "other" contains, hence no rows.
    QTest::newRow("ab, Backspace, c") << "ab\bc" << false << 1 << "ac" << 0;
    // The text passes through "ab" and comes back to "abc"; the whole run of keys must still end
    // in one request.
    QTest::newRow("last letter retyped") << "abc\bc" << false << 1 << "abc" << 1;
    QTest::newRow("two fields") << "abc" << true << 1 << "abc" << 1;
    // The blank stays in the text of the field, while the words searched for come without it.
    QTest::newRow("trailing blank") << "abc " << false << 1 << "abc " << 1;
}

void TestGuiProxy::debounce()
{
    QFETCH(QString, keys);
    QFETCH(bool, secondField);
    QFETCH(int, requests);
    QFETCH(QString, finalText);
    QFETCH(int, rows);
    addBooks({QStringLiteral("abc one"), QStringLiteral("other")});
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(2));
    SearchEdit *field = f->searchField();
    QVERIFY(field);
    SearchEdit other;
    // The second field is connected just like the first, so the text that the controller copies
    // into it must not cause a second request.
    if (secondField) {
        f->proxy->registerSearchField(&other);
        connect(&other, &SearchEdit::textEdited, f->proxy, &GuiProxy::onGlobalTextSearchChanged);
    }
    const int before = sentViewRequestCount(f->proxy);
    typeInto(field->edit(), keys);
    // Nothing before the pause.
    QCOMPARE(sentViewRequestCount(f->proxy), before);
    // Longer than the pause after typing, so that the one request has gone; a second one would
    // show in the count as well.
    QTest::qWait(700);
    QCOMPARE(sentViewRequestCount(f->proxy) - before, requests);
    QCOMPARE(f->proxy->globalSearchText(), finalText);
    // The typed text must come out as one word, without outer blanks: "abc " gives "abc".
    QCOMPARE(f->proxy->globalSearchRequest().words(), QStringList{finalText.trimmed()});
    QCOMPARE(field->text(), finalText);
    QVERIFY(f->waitForRows(rows));
    if (secondField)
        QCOMPARE(other.text(), finalText);

    // A blank more changes nothing that is parsed: no timer, no request.
    typeInto(field->edit(), QStringLiteral(" "));
    QTest::qWait(500);
    QCOMPARE(sentViewRequestCount(f->proxy) - before, requests);
}

void TestGuiProxy::editingInTheMiddleKeepsTheCursor()
{
    SearchEdit *field = f->searchField();
    SearchEdit_win *edit = field->edit();
    // Left puts the cursor between a and c. After the b it must stand at 2; at 3 it would have
    // jumped to the end, and the user's next letter would land in the wrong place.
    typeInto(edit, QStringLiteral("ac"));
    QTest::keyClick(edit, Qt::Key_Left);
    typeInto(edit, QStringLiteral("b"));
    QCOMPARE(field->text(), QStringLiteral("abc"));
    QCOMPARE(edit->cursorPosition(), 2);
    // The panel's own search field follows.
    QStringList others;
    for (SearchEdit *other : f->proxy->searchFields())
        if (other != field)
            others << other->text();
    // Without this the loop below would pass with no other field to look at.
    QVERIFY(!others.isEmpty());
    for (const QString &text : qAsConst(others))
        QCOMPARE(text, QStringLiteral("abc"));
}

void TestGuiProxy::repeatedRequests()
{
    addBooks({QStringLiteral("one")});
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(1));
    // The same elements, text and SQL: nothing goes, unless forced.
    const int start = sentViewRequestCount(f->proxy);
    // The first argument forces the request. Without it, one that matches the last is dropped.
    f->proxy->sendViewRequest(false, QString());
    QCOMPARE(sentViewRequestCount(f->proxy), start);
    f->proxy->sendViewRequest(true, QString());
    QCOMPARE(sentViewRequestCount(f->proxy), start + 1);
    QVERIFY(f->waitForRows(1));
    // Another text with the same elements re-queries.
    f->proxy->setGlobalSearchRequest(QStringLiteral("none"));
    f->proxy->sendViewRequest(false, QString());
    QCOMPARE(sentViewRequestCount(f->proxy), start + 2);
    QVERIFY(f->waitForRows(0));
}

void TestGuiProxy::oneStatementPerRequest_data()
{
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("rows");
    QTest::newRow("forced, views rebuilt") << true << QString() << 1 << 2;
    // The statement has to be built before it can be compared with the last one, so the build
    // counters rise by one here too although nothing is sent.
    QTest::newRow("same statement, not forced") << false << QString() << 0 << 2;
    QTest::newRow("new search text") << false << QStringLiteral("one") << 1 << 1;
}

void TestGuiProxy::oneStatementPerRequest()
{
    QFETCH(bool, force);
    QFETCH(QString, search);
    QFETCH(int, sent);
    QFETCH(int, rows);
    addBooks({QStringLiteral("one"), QStringLiteral("two")});
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(2));
    // The three counters are read after the first request has been answered, so the differences
    // below belong to the single call under test.
    const int requests = sentViewRequestCount(f->proxy);
    const int statements = viewStatementBuildCount();
    const int columns = viewColumnsBuildCount();
    if (!search.isEmpty())
        f->proxy->setGlobalSearchRequest(search);
    f->proxy->sendViewRequest(force, QString());
    QCOMPARE(sentViewRequestCount(f->proxy) - requests, sent);
    // The statement compared with the last one is the one the panel and its model run.
    QCOMPARE(viewStatementBuildCount() - statements, 1);
    QCOMPARE(viewColumnsBuildCount() - columns, 1);
    // The text shown in the panel must be the very statement the controller remembers, or the next
    // comparison would be made against something the views never ran.
    QCOMPARE(f->viewPanel()->sqlDebugEdit()->toPlainText(), f->proxy->lastViewSql());
    QVERIFY(f->waitForRows(rows));
}

void TestGuiProxy::firstItemIsASimpleAction()
{
    addBooks({QStringLiteral("one")});
    // A "remove" simple action heads the panel; nothing is selected.
    auto *panel = qobject_cast<GUI_actionPanel *>(f->proxy->findGuiElement(QStringLiteral("filters")));
    QVERIFY(panel);
    auto *remove = new GUI_actionSimple;
    remove->generateGuiId();
    remove->type_simple_action = 2;
    panel->insertItem(remove, 0);
    // The views show another filter's records when the selection goes.
    f->proxy->activatePanelItemById(QStringLiteral("favourites"));
    f->proxy->clearPanelSelections();
    QVERIFY(f->proxy->selectedPanelElements().isEmpty());
    // Read after the activation above, so that only what sendViewRequest() causes is counted.
    const int messages = f->answers->messages().size();
    const int start = sentViewRequestCount(f->proxy);

    // With no selection the controller has to choose an element itself. The panel's first item is
    // an action that removes records, so it must be passed over; the message and undo counts show
    // that it was not run.
    f->proxy->sendViewRequest(false, QString());
    // The first saved filter was activated and its request sent, once; nothing was asked.
    const QList<GUI_element *> selected = f->proxy->selectedPanelElements();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->guiId(), QStringLiteral("all_records"));
    QCOMPARE(sentViewRequestCount(f->proxy), start + 1);
    QCOMPARE(f->answers->messages().size(), messages);
    QCOMPARE(f->stack()->count(), 0);
    QVERIFY(f->waitForRows(1));
}

void TestGuiProxy::unlimitedReloadLastsOneRequest()
{
    addBooks({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Three books with a limit of two: two rows come, three once the limit is lifted, and two
    // again with the request after that.
    f->db()->dbData()->sqlRequestLimit = 2;
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(2));
    f->proxy->requestUnlimitedReload();
    f->proxy->force_sendViewRequest();
    // The search context remembers that its request had no limit, while the controller's own flag
    // is already used up. If the flag stayed set, the next request would be unlimited as well.
    QVERIFY(f->proxy->currentSearchContext()->isUnlimited());
    QVERIFY(!f->proxy->isReloadWithoutLimit());
    QVERIFY(f->waitForRows(3));
    f->proxy->force_sendViewRequest();
    QVERIFY(!f->proxy->currentSearchContext()->isUnlimited());
    QVERIFY(f->waitForRows(2));
}

namespace
{
// Rows by "table/id", without the columns that every write stamps.
using Rows = QMap<QString, QMap<QString, QVariant>>;
Rows rowsOf(const ControllerFixture &f, const QMap<QString, QList<qint64>> &records)
{
    Rows rows;
    for (auto it = records.begin(); it != records.end(); ++it) {
        // The key joins table and id, such as "book/1", because the id alone is not unique: a book
        // and a video can both have 1, and one row would overwrite the other in the map.
        for (qint64 id : it.value()) {
            QMap<QString, QVariant> row = f.row(it.key(), id);
            row.remove(QStringLiteral("reserved_date_last_modification"));
            row.remove(QStringLiteral("reserved_modified_id"));
            rows.insert(it.key() + QLatin1Char('/') + QString::number(id), row);
        }
    }
    return rows;
}
} // namespace

void TestGuiProxy::undoRedo_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("creation") << "creation";
    QTest::newRow("card update") << "update";
    QTest::newRow("multiple editing") << "multiple";
}

// Each operation must leave exactly one command on the stack, and undo and redo must switch the
// database rows between the two states read here. The creation branch does its own checks and
// returns early, since it changes no row and the comparison of "after" with "before" would fail.
void TestGuiProxy::undoRedo()
{
    QFETCH(QString, operation);
    const QList<qint64> books = addBooks({QStringLiteral("first"), QStringLiteral("second")});
    const QList<qint64> films =
        f->addTitles(QStringLiteral("video"), {QStringLiteral("film")}, QStringLiteral("title"));
    // The records whose rows are compared; the creation and update branches narrow it to the one
    // record they touch.
    QMap<QString, QList<qint64>> touched{{QStringLiteral("book"), books}, {QStringLiteral("video"), films}};
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(3));

    Rows before = rowsOf(*f, touched);
    QSignalSpy saved(f->proxy, &GuiProxy::recordsSaved);
    if (operation == QLatin1String("creation")) {
        const QList<qint64> created =
            f->addTitles(QStringLiteral("cd"), {QStringLiteral("new")}, QStringLiteral("title"));
        touched = {{QStringLiteral("cd"), created}};
        before = rowsOf(*f, touched);
        // The creation command's undo puts the record in the trash; "before" is the row
        // outside of it, the state redo gives back.
        DBRecordSnapshot record(QStringLiteral("cd"), created.first());
        // The record is inserted already, so updateNewRecords() has only to tell the views and
        // push the command.
        record.matchesView = true;
        f->proxy->updateNewRecords({record}, true);
        QCOMPARE(f->stack()->count(), 1);
        // Undo keeps the row and sets its trash tag, which is what lets redo bring back the same
        // record with the same id.
        f->undo->undoAction()->trigger();
        QCOMPARE(f->scalar(QStringLiteral("SELECT reserved_trash_tag FROM cd WHERE id = %1").arg(created.first())),
                 QVariant(1));
        f->undo->redoAction()->trigger();
        QCOMPARE(rowsOf(*f, touched), before);
        return;
    }
    if (operation == QLatin1String("update")) {
        // What the card hands over once its fields have validated.
        touched = {{QStringLiteral("book"), {books.first()}}};
        before = rowsOf(*f, touched);
        QVector<DBRecordSnapshot> oldRecords{DBRecordSnapshot(QStringLiteral("book"), books.first())};
        oldRecords.first().setValue(QStringLiteral("title"), QStringLiteral("first"));
        // The new snapshot carries an index of the model. savingARecordWithoutItsRowAsksAgain()
        // leaves it out and gets a new request in place of the recordsSaved signal.
        QVector<DBRecordSnapshot> newRecords{
            DBRecordSnapshot(QStringLiteral("book"), books.first(), f->model()->index(0, 0))};
        newRecords.first().setValue(QStringLiteral("title"), QStringLiteral("changed"));
        QList<DBRecordModification> oldValues, newValues;
        // The title is the only field named, so the other columns of the record stay out of both
        // the update and its undo.
        buildRecordModifications(oldValues, RecordModificationMode::RowPerRecord, oldRecords,
                                 {QStringLiteral("title")});
        buildRecordModifications(newValues, RecordModificationMode::SharedRow, newRecords, {QStringLiteral("title")});
        QVERIFY(f->proxy->pushRecordsUpdate(oldValues, newValues, newRecords));
    } else {
        // Three records of two masks with differing titles get one common author.
        QVERIFY(f->db()->tableFactory()->containsField(QStringLiteral("video"), QStringLiteral("title")));
        // Two books and one video, so the editing spans two tables.
        f->selectAllRows();
        QCOMPARE(f->proxy->selectedRecords().size(), 3);
        ModalDriver driver;
        bool found = false;
        driver.queue([&](QWidget *dialog) {
            auto *mask = qobject_cast<GenericMaskWidget *>(dialog);
            found = mask && mask->editor(QStringLiteral("title"));
            // An unexpected dialog is closed so that the call that opened it can return; the check
            // of "found" then fails the test.
            if (!found) {
                dialog->close();
                return;
            }
            QWidget *editor = mask->editor(QStringLiteral("title"));
            // The editor may be a line edit itself or a widget that holds one.
            QLineEdit *line = qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor)
                                                                : editor->findChild<QLineEdit *>();
            QVERIFY(line);
            line->setFocus();
            line->selectAll();
            // Typed over the selected content of the title editor, so "first", "second" and "film"
            // are all to become "same". Undo has to give each record its own title back.
            QTest::keyClicks(line, QStringLiteral("same"));
            mask->accept();
        });
        f->proxy->editCurrentRecordSelection();
        QVERIFY(!driver.timedOut());
        QVERIFY(found);
    }
    // One command and one signal for the whole operation, also when it changes three records: a
    // single undo must take all of it back.
    QCOMPARE(f->stack()->count(), 1);
    QCOMPARE(saved.count(), 1);
    const Rows after = rowsOf(*f, touched);
    QVERIFY(after != before);
    const int requests = sentViewRequestCount(f->proxy);
    f->undo->undoAction()->trigger();
    QCOMPARE(rowsOf(*f, touched), before);
    // Undo and redo each ask the views once. Both checks count from the same start, hence +1 here
    // and +2 below.
    QCOMPARE(sentViewRequestCount(f->proxy), requests + 1);
    f->undo->redoAction()->trigger();
    QCOMPARE(rowsOf(*f, touched), after);
    QCOMPARE(sentViewRequestCount(f->proxy), requests + 2);
    // Redo moves along the stack and must not push a second command.
    QCOMPARE(f->stack()->count(), 1);
}

void TestGuiProxy::savingARecordWithoutItsRowAsksAgain()
{
    const QList<qint64> ids = addBooks({QStringLiteral("one")});
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(1));
    QVector<DBRecordSnapshot> oldRecords{DBRecordSnapshot(QStringLiteral("book"), ids.first())};
    oldRecords.first().setValue(QStringLiteral("title"), QStringLiteral("one"));
    // No row of the model shows the record any more.
    QVector<DBRecordSnapshot> newRecords{DBRecordSnapshot(QStringLiteral("book"), ids.first())};
    newRecords.first().setValue(QStringLiteral("title"), QStringLiteral("two"));
    QList<DBRecordModification> oldValues, newValues;
    buildRecordModifications(oldValues, RecordModificationMode::RowPerRecord, oldRecords, {QStringLiteral("title")});
    buildRecordModifications(newValues, RecordModificationMode::SharedRow, newRecords, {QStringLiteral("title")});
    QSignalSpy saved(f->proxy, &GuiProxy::recordsSaved);
    const int requests = sentViewRequestCount(f->proxy);
    // The save itself succeeds and the row is written at once; only the way the views learn of it
    // differs from the usual update.
    QVERIFY(f->proxy->pushRecordsUpdate(oldValues, newValues, newRecords));
    QCOMPARE(f->scalar(QStringLiteral("SELECT title FROM book WHERE id = %1").arg(ids.first())),
             QVariant(QStringLiteral("two")));
    QCOMPARE(saved.count(), 0);
    // No request goes during the call. It follows from the event loop, which the retrying check
    // below lets run, and it replaces recordsSaved for good.
    QCOMPARE(sentViewRequestCount(f->proxy), requests);
    QTRY_COMPARE(sentViewRequestCount(f->proxy), requests + 1);
    QCOMPARE(saved.count(), 0);
}

namespace
{
// The title of each loaded row of the model, as the views show it.
QStringList modelTitles(SQLModel *model)
{
    QStringList titles;
    // A null model gives an empty list.
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const SQLEngineRecord *record = model->recordAt(row);
        const QString table = record ? record->value(DBRequestInfo::tableColumn).toString() : QString();
        // The position of the title depends on the row's table, so it is looked up for each row. A
        // row without a record, or of a table without a title, becomes "?" and so still takes its
        // place in the list.
        const int column = model->fieldNames().value(table).indexOf(QStringLiteral("title"));
        titles << (column >= 0 ? record->value(column).toString() : QStringLiteral("?"));
    }
    return titles;
}
} // namespace

// The card's save refused by the database: the card keeps the typed title as an edit still to
// save, and neither the row nor the views take it.
void TestGuiProxy::refusedCardSaveKeepsWhatWasTyped()
{
    const QList<qint64> ids = addBooks({QStringLiteral("Old")});
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(1));
    f->selectAllRows();
    f->proxy->editCurrentRecordSelection();
    auto *cards = static_cast<CardCollectionProxy *>(f->proxy->cardCollectionProxy());
    CardCollectionWidget *card = cards ? cards->cardWidget() : nullptr;
    QVERIFY(card);
    // The card must be on screen before focus and key events can be relied on.
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QVERIFY(card->isEditMode());
    FieldStringWidget *title = nullptr;
    for (CommonFieldWidget *field : card->fieldWidgets())
        if (field->fieldCode() == QLatin1String("title"))
            title = qobject_cast<FieldStringWidget *>(field);
    QVERIFY(title);
    QCOMPARE(title->lineEdit()->text(), QStringLiteral("Old"));
    // The trigger aborts every UPDATE on book with a text of its own, which is then looked for in
    // the message to prove that the database's reason reaches the user.
    QVERIFY(f->db()->executeQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON book "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END")));
    title->lineEdit()->setFocus();
    // Selects the old text, so that typing replaces it: "New" and not "OldNew".
    QTest::keyClick(title->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(title->lineEdit(), QStringLiteral("New"));
    QVERIFY(card->isModified());
    QSignalSpy saved(f->proxy, &GuiProxy::recordsSaved);
    // Only what the save says is to be counted below.
    f->answers->clear();

    QTest::mouseClick(card->toolbar()->saveButton(), Qt::LeftButton);
    QCOMPARE(f->answers->messages().size(), 1);
    QVERIFY2(f->answers->messages().first().text.contains(QLatin1String("refused by trigger")),
             qPrintable(f->answers->messages().first().text));
    QVERIFY(card->isModified());
    QVERIFY(card->toolbar()->saveButton()->isEnabled());
    QCOMPARE(title->lineEdit()->text(), QStringLiteral("New"));
    // The snapshot is the card's idea of what is stored. Had it taken "New", the card would see no
    // difference any more and the edit would be lost without a word.
    QCOMPARE(card->currentSnapshot().value(QStringLiteral("title")).toString(), QStringLiteral("Old"));
    // A command for a save that failed would let undo write old values over a row that never
    // changed.
    QCOMPARE(f->stack()->count(), 0);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(f->scalar(QStringLiteral("SELECT title FROM book WHERE id = %1").arg(ids.first())),
             QVariant(QStringLiteral("Old")));
    QCOMPARE(modelTitles(f->model()), QStringList{QStringLiteral("Old")});
    TestSupport::grabForReview(card, QStringLiteral("tarvisk_controller_refused_save"));

    // What was typed is still there to save once the database takes it.
    QVERIFY(f->db()->executeQuery(QStringLiteral("DROP TRIGGER refuse")));
    // The same button again with nothing retyped: the first attempt must have left all that is
    // needed to save.
    QTest::mouseClick(card->toolbar()->saveButton(), Qt::LeftButton);
    QVERIFY(!card->isModified());
    QCOMPARE(f->stack()->count(), 1);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(f->scalar(QStringLiteral("SELECT title FROM book WHERE id = %1").arg(ids.first())),
             QVariant(QStringLiteral("New")));
    QCOMPARE(modelTitles(f->model()), QStringList{QStringLiteral("New")});
}

void TestGuiProxy::createMenuWithoutButton()
{
    // A panel item has no button: with nothing selected and four masks, the menu comes at
    // the cursor instead of an unknown-table message.
    f->proxy->clearPanelSelections();
    QStringList entries;
    // The driver notes the entries and closes the menu without choosing one, so runSimpleAction()
    // returns false and no record is created.
    PopupDriver driver([&](QWidget *popup) {
        if (auto *menu = qobject_cast<QMenu *>(popup))
            for (QAction *action : menu->actions())
                if (!action->isSeparator())
                    entries << action->text();
        popup->close();
    });
    GUI_actionSimple create;
    create.type_simple_action = 0;
    QVERIFY(!f->proxy->runSimpleAction(&create, nullptr));
    QVERIFY(driver.sawPopup());
    // One "Create" entry for each of the four masks, plus the web import at the end.
    QCOMPARE(entries.size(), 5);
    QVERIFY(entries.first().startsWith(QStringLiteral("Create ")));
    QCOMPARE(entries.last(), QStringLiteral("Import an item from Web"));
    QVERIFY(f->answers->messages().isEmpty());
}

void TestGuiProxy::closingClearsTheUndoStack()
{
    const QList<qint64> ids = addBooks({QStringLiteral("one")});
    DBRecordSnapshot record(QStringLiteral("book"), ids.first());
    f->proxy->updateNewRecords({record}, false);
    QCOMPARE(f->stack()->count(), 1);
    // Commands kept past this point would act on records of a collection that is no longer open.
    f->proxy->resetForClose();
    QCOMPARE(f->stack()->count(), 0);
    QVERIFY(!f->undo->undoAction()->isEnabled());
    QVERIFY(!f->undo->redoAction()->isEnabled());
}

void TestGuiProxy::singleUnshownCreationSwitchesToWebImport()
{
    // Only the simple list is shown; a new book is not in it.
    f->proxy->activatePanelItemById(QStringLiteral("favourites"));
    // The list is empty, so none of the books made below belongs to the view.
    QVERIFY(f->waitForRows(0));
    const QList<qint64> ids = addBooks({QStringLiteral("one"), QStringLiteral("two")});
    QSignalSpy created(f->proxy, &GuiProxy::recordsCreated);

    // Two such records: the view stays.
    f->proxy->updateNewRecords(
        {DBRecordSnapshot(QStringLiteral("book"), ids[0]), DBRecordSnapshot(QStringLiteral("book"), ids[1])}, true);
    // One signal for the whole call, not one per record.
    QCOMPARE(created.count(), 1);
    QVERIFY(f->proxy->specialViewKey().isEmpty());

    const QList<qint64> more = addBooks({QStringLiteral("three")});
    // A single record that the view would not show makes the controller switch to the recent
    // imports, so that the user gets to see what was created.
    f->proxy->updateNewRecords({DBRecordSnapshot(QStringLiteral("book"), more.first())}, true);
    QCOMPARE(created.count(), 2);
    QCOMPARE(f->proxy->specialViewKey(), QStringLiteral("$web_import"));
    QCOMPARE(joinGuiIds(f->proxy->currentSearchContext()->elements()), QStringLiteral("$web_import"));
    // The latest records of every mask, newest group first.
    QVERIFY(f->waitForRows(3));
    QVERIFY(f->proxy->selectedPanelElements().first() == f->proxy->webImportElement());
    ViewSplitterDisplayData *state =
        f->proxy->viewDisplayFactory()->viewSplitterDisplayData(QStringLiteral("$web_import"));
    QCOMPARE(state->categorySortingData()->categories().value(0), QStringLiteral("reserved_date_creation"));
    // Descending order puts the latest creation date first.
    QVERIFY(!state->categorySortingData()->ascendant);
    // A panel item leaves the view.
    f->proxy->activatePanelItemById(QStringLiteral("all_records"));
    QVERIFY(f->proxy->specialViewKey().isEmpty());
    QVERIFY(f->waitForRows(3));
}

void TestGuiProxy::undoWhileCreatedRecordsReachTheViews()
{
    SQLModel *model = f->model();
    QVERIFY(f->waitForRows(0));
    // An import's records, in the database before the views are told.
    QStringList titles;
    // So many that they cannot all reach the model within one call; the case needs an undo that
    // arrives halfway.
    for (int i = 0; i < 6000; ++i)
        titles << QStringLiteral("Book %1").arg(i);
    const QList<qint64> ids = addBooks(titles);
    QCOMPARE(ids.size(), titles.size());
    QVector<DBRecordSnapshot> records;
    for (int i = 0; i < ids.size(); ++i) {
        DBRecordSnapshot record(QStringLiteral("book"), ids.at(i));
        record.setValue(QStringLiteral("title"), titles.at(i));
        // Marks the record as one the shown view takes in.
        // singleUnshownCreationSwitchesToWebImport() leaves this alone, and its records stay out
        // of the view.
        record.matchesView = true;
        records.append(record);
    }
    // Checks the model's structure and signals at each change and reports a breach as a test
    // failure, which covers the rows inserted in portions.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy searching(model, &SQLModel::searching);
    // True once the latest "searching" signal carries false. With no signal yet it is false, so
    // the wait cannot end before a search has begun.
    const auto loaded = [&searching] { return !searching.isEmpty() && !searching.last().first().toBool(); };
    QVERIFY(f->proxy->updateNewRecords(records, true));
    // If the rows had all arrived already, the undo below would not meet the state this case is
    // about.
    QVERIFY(model->rowCount() < ids.size());

    // The records go to the trash while the rest of them is on its way to the views.
    f->undo->undoAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
    // Rows still on their way when the undo came must not turn up afterwards.
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(f->viewPanel()->collectionWidget()->selection().isEmpty());
    // Back from the trash: the view reads them once, none comes twice.
    searching.clear();
    // The spy is cleared just before, because the "false" left from the previous search would make
    // loaded() true at once.
    f->undo->redoAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
    QCOMPARE(model->rowCount(), ids.size());
    // The row count alone could hide a record shown twice and another left out; as many different
    // ids as rows rules that out.
    QSet<qint64> shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown.insert(model->index(row, DBRequestInfo::idColumn).data(SQLModel::RawValueRole).toLongLong());
    QCOMPARE(shown.size(), ids.size());
}

void TestGuiProxy::ctrlClickSelection()
{
    ActionPanelView *view = f->panelView();
    QVERIFY(view);
    GUI_element *all = f->proxy->findGuiElement(QStringLiteral("all_records"));
    GUI_element *favourites = f->proxy->findGuiElement(QStringLiteral("favourites"));
    GUI_element *statistics = f->proxy->findGuiElement(QStringLiteral("statistics"));
    // Clicks the middle of the element's widget in the panel, so the selection rules run as they
    // do for a user.
    auto click = [&](GUI_element *element, Qt::KeyboardModifiers modifiers) {
        QWidget *item = view->itemWidget(element);
        QVERIFY(item);
        QTest::mouseClick(item, Qt::LeftButton, modifiers, item->rect().center());
    };
    auto selectedIds = [&]() {
        QStringList ids;
        for (GUI_element *element : f->proxy->selectedPanelElements())
            ids << element->guiId();
        return ids;
    };

    click(favourites, Qt::NoModifier);
    QCOMPARE(selectedIds(), QStringList{"favourites"});
    QCOMPARE(f->layout()->currentGuiElementId(), QStringLiteral("favourites"));
    click(all, Qt::ControlModifier);
    // Ctrl adds to the selection; on an element already selected it takes it away, as the next
    // clicks show.
    QCOMPARE(selectedIds().size(), 2);
    // One request over both; the remembered element stays.
    QCOMPARE(f->proxy->currentSearchContext()->elements().size(), 2);
    QCOMPARE(f->layout()->currentGuiElementId(), QStringLiteral("favourites"));
    click(favourites, Qt::ControlModifier);
    QCOMPARE(selectedIds(), QStringList{"all_records"});
    click(all, Qt::ControlModifier);
    // A Ctrl-click on the only selected element leaves it selected, so clicking never empties the
    // selection.
    QCOMPARE(selectedIds(), QStringList{"all_records"});
    // A statistics view stands alone, and a Ctrl-click on a filter replaces it.
    click(statistics, Qt::NoModifier);
    QCOMPARE(selectedIds(), QStringList{"statistics"});
    QVERIFY(f->proxy->globalViewPanelWidget()->isStatisticsMode());
    // In statistics mode there is no view panel, so callers must be ready for null here.
    QVERIFY(!f->proxy->currentViewPanel());
    click(favourites, Qt::ControlModifier);
    QCOMPARE(selectedIds(), QStringList{"favourites"});
    QVERIFY(f->proxy->globalViewPanelWidget()->isViewMode());
    click(all, Qt::NoModifier);
    QCOMPARE(selectedIds(), QStringList{"all_records"});
    // A plain click changes the remembered element, which the Ctrl-clicks above did not.
    QCOMPARE(f->layout()->currentGuiElementId(), QStringLiteral("all_records"));
}

void TestGuiProxy::designerTipLinkUnlocks()
{
    ActionPanelView *view = f->panelView();
    QWidget *item = view->itemWidget(f->proxy->findGuiElement(QStringLiteral("all_records")));
    QSignalSpy changed(f->proxy, &GuiProxy::designerModeChanged);
    f->proxy->showDesignerLockedMessage(item);
    WKToolTip *tip = f->proxy->designerLockedTip();
    QVERIFY(tip && tip->isVisible());
    QVERIFY(tip->html().contains(QStringLiteral("fake_url_unlock")));
    QVERIFY(tip->html().contains(QStringLiteral("Designer locked")));
    // Below the item's bottom-left corner.
    QCOMPARE(tip->pos(), item->mapToGlobal(QPoint(0, item->height())));
    TestSupport::grabForReview(tip, QStringLiteral("guiproxy-designer-tip"));
    // The signal is emitted by hand in place of a click on the link, so the address must be the
    // one found in the tip's text above.
    emit tip->linkClicked(QUrl(QStringLiteral("fake_url_unlock")));
    QVERIFY(f->proxy->isDesignerModeEnabled());
    QVERIFY(!tip->isVisible());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
}

void TestGuiProxy::newSimpleListGetsItsColumn()
{
    // The template's only list has number 0, so the new one needs the column "reserved_tag_1".
    ModalDriver driver;
    // The list dialog opens inside exec_addSimpleList(), so the click on OK must be waiting for
    // it.
    driver.queue(&ModalDriver::clickOk);
    f->proxy->setDesignerModeEnabled(true);
    f->panelView()->exec_addSimpleList();
    QCOMPARE(driver.seen(), QStringList{QStringLiteral("TagListDialog")});
    QCOMPARE(f->stack()->count(), 1);
    TestSupport::grabForReview(f->panelView(), QStringLiteral("guiproxy-panel-list-added"));
    // COUNT always yields a row, even for no match, so an invalid value means that the statement
    // failed for want of the column. The retry allows the column to be added after the command was
    // pushed.
    for (const QString &table : f->db()->tableFactory()->tableNames())
        QTRY_VERIFY2(f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE reserved_tag_1 = 1").arg(table)).isValid(),
                     qPrintable(table));
}

void TestGuiProxy::missingWindowsAreTold_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("ending");
    // Each name must match a branch in missingWindowsAreTold(); an unknown one would call nothing.
    for (const char *call :
         {"showWebImportWidget", "simple action 3", "barcode", "barcode on search field", "convert masks"})
        QTest::newRow(call) << QString(call) << true << "opens only from the main window.";
    // Publishing is built; only a controller without the dialog refuses, in its own words.
    for (const char *call : {"goPublishCollectionToWeb", "simple action 4"})
        QTest::newRow(call) << QString(call) << true << "The web publication dialog is not installed.";
    // These two have nothing to do without a window and must stay silent.
    QTest::newRow("webImportFinished") << "webImportFinished" << false << QString();
    QTest::newRow("saveWebImportSettings") << "saveWebImportSettings" << false << QString();
}

void TestGuiProxy::missingWindowsAreTold()
{
    QFETCH(QString, call);
    QFETCH(bool, message);
    QFETCH(QString, ending);
    addBooks({QStringLiteral("one")});
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(1));
    // The conversion works on the selection, so there has to be one for it to get as far as its
    // message.
    f->selectAllRows();
    const QString search = f->proxy->globalSearchText();
    const QString sql = f->proxy->lastViewSql();
    const int requests = sentViewRequestCount(f->proxy);
    // This and the values read above are compared again at the end: being told is all that may
    // happen.
    const QVariant records = f->scalar(QStringLiteral("SELECT COUNT(*) FROM book WHERE reserved_trash_tag IS NULL"));
    auto simple = [&](int type) {
        GUI_actionSimple action;
        action.type_simple_action = type;
        // The action counts as handled even though the user only gets a message.
        QVERIFY(f->proxy->runSimpleAction(&action, nullptr));
    };
    // The slots invoked by name below are not checked by the compiler; after a rename the call
    // would only fail at run time.
    if (call == QLatin1String("showWebImportWidget"))
        f->proxy->showWebImportWidget();
    else if (call == QLatin1String("simple action 3"))
        simple(3);
    else if (call == QLatin1String("barcode"))
        QMetaObject::invokeMethod(f->proxy, "onBarcodeDetected", Q_ARG(QString, QStringLiteral("9782070360024")));
    else if (call == QLatin1String("barcode on search field"))
        QMetaObject::invokeMethod(f->proxy, "onBarcodeDetectedOnSearchField",
                                  Q_ARG(QString, QStringLiteral("9782070360024")));
    else if (call == QLatin1String("goPublishCollectionToWeb"))
        f->proxy->goPublishCollectionToWeb();
    else if (call == QLatin1String("simple action 4"))
        simple(4);
    else if (call == QLatin1String("convert masks"))
        f->proxy->duplicateCurrentRecordSelectionConvertingMask();
    else if (call == QLatin1String("webImportFinished"))
        QMetaObject::invokeMethod(f->proxy, "webImportFinished");
    else if (call == QLatin1String("saveWebImportSettings"))
        f->proxy->saveWebImportSettings();

    const QList<DialogSeam::MessageRequest> messages = f->answers->messages();
    if (message) {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().text.endsWith(ending), qPrintable(messages.first().text));
    } else {
        QVERIFY(messages.isEmpty());
    }
    // Nothing else changed: no window, no request, no search, no command, no record.
    QVERIFY(!f->proxy->webImportWindow());
    QCOMPARE(f->proxy->globalSearchText(), search);
    QCOMPARE(f->proxy->lastViewSql(), sql);
    QCOMPARE(sentViewRequestCount(f->proxy), requests);
    QCOMPARE(f->stack()->count(), 0);
    QVERIFY(f->proxy->specialViewKey().isEmpty());
    QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM book WHERE reserved_trash_tag IS NULL")), records);
}

namespace
{
// What the web import subsystem will register, recording what the controller asks of it.
class FakeWebImport : public QWidget, public WebImportWindowInterface
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QWidget *widget() override { return this; }
    // Marks a code with "!" when the import is to start at once, so one list records both the code
    // and the flag.
    void importEAN13(const QString &code, bool startNow) override { codes << code + (startNow ? "!" : ""); }
    // Set by the test before it emits importFinished(), as the controller asks for the tables in
    // answer to the signal.
    QStringList importedTables() const override { return imported; }
    void saveSettings() override { ++saves; }
    void forceClose() override
    {
        // Counted so that a test can tell a close made by the controller from any other, and can
        // see that it came once.
        ++closes;
        close();
    }

    QString thematic;
    QStringList codes;
    QStringList imported;
    int saves = 0;
    int closes = 0;

signals:
    void importFinished();
};
} // namespace

void TestGuiProxy::registeredWebImportWindow()
{
    // Guarded, because the window belongs to the parent it is given and can be deleted elsewhere.
    QPointer<FakeWebImport> window;
    f->proxy->setWebImportWindowCreator([&](GuiProxy *, UserSettings *settings, QWidget *parent,
                                            const QString &thematic) -> WebImportWindowInterface * {
        if (!settings)
            return nullptr;
        window = new FakeWebImport(parent);
        // A widget with a parent would otherwise be embedded in it; the flag makes it a window of
        // its own.
        window->setWindowFlags(Qt::Window);
        window->thematic = thematic;
        return window.data();
    });
    addBooks({QStringLiteral("one")});
    auto *all = qobject_cast<GUI_actionFilter *>(f->proxy->findGuiElement(QStringLiteral("all_records")));
    // Narrowed to one table, since the thematic is taken from the view's table and four of them
    // would give no single answer.
    all->filterData()->setTables({QStringLiteral("book")});
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(1));

    // The one table of the view is the thematic; a barcode is queued, never searched.
    const QString sql = f->proxy->lastViewSql();
    QMetaObject::invokeMethod(f->proxy, "onBarcodeDetected", Q_ARG(QString, QStringLiteral("9782070360024")));
    QVERIFY(window);
    QCOMPARE(window->thematic, QStringLiteral("book"));
    // No "!" after the code: it was handed over without being started.
    QCOMPARE(window->codes, QStringList{"9782070360024"});
    QVERIFY(window->isVisible());
    QCOMPARE(f->proxy->lastViewSql(), sql);
    QVERIFY(f->proxy->globalSearchText().isEmpty());

    // An import into a shown table refreshes the view; one into another table shows the
    // recent imports.
    window->imported = QStringList{QStringLiteral("book")};
    emit window->importFinished();
    QVERIFY(f->proxy->specialViewKey().isEmpty());
    window->imported = QStringList{QStringLiteral("cd")};
    emit window->importFinished();
    QCOMPARE(f->proxy->specialViewKey(), QStringLiteral("$web_import"));

    f->proxy->saveWebImportSettings();
    QCOMPARE(window->saves, 1);
    f->proxy->resetForClose();
    // Closing the collection must close the import window, and do so once.
    QCOMPARE(window->closes, 1);
    QVERIFY(f->answers->messages().isEmpty());
    // The creator captures the local "window" by reference, so it must be gone before this
    // function returns.
    f->proxy->setWebImportWindowCreator(nullptr);
}

// A bar code scanned once the collection is closed reads no filter of the closed layout.
void TestGuiProxy::barcodeAfterTheCollectionClosed()
{
    QPointer<FakeWebImport> window;
    f->proxy->setWebImportWindowCreator([&](GuiProxy *, UserSettings *settings, QWidget *parent,
                                            const QString &thematic) -> WebImportWindowInterface * {
        if (!settings)
            return nullptr;
        window = new FakeWebImport(parent);
        window->thematic = thematic;
        return window.data();
    });
    addBooks({QStringLiteral("one")});
    auto *all = qobject_cast<GUI_actionFilter *>(f->proxy->findGuiElement(QStringLiteral("all_records")));
    all->filterData()->setTables({QStringLiteral("book")});
    f->proxy->force_sendViewRequest();
    QVERIFY(f->waitForRows(1));
    // The collection is closed while the controller lives on, which is when a late scan can still
    // reach it.
    f->space->close(f->window.get());
    QMetaObject::invokeMethod(f->proxy, "onBarcodeDetected", Q_ARG(QString, QStringLiteral("9782070360024")));
    // Either no window is made or it comes without a thematic. "book" here would mean that the
    // filter of the closed layout had been read.
    QVERIFY(!window || window->thematic.isEmpty());
    // As above, the creator refers to a local variable and must not outlive it.
    f->proxy->setWebImportWindowCreator(nullptr);
}

void TestGuiProxy::createRecordOfUnknownTable()
{
    // Refused with one message that names the table; the valid table below must then go through.
    QVERIFY(!f->proxy->createRecord(QStringLiteral("nothing")));
    QCOMPARE(f->answers->messages().size(), 1);
    QCOMPARE(f->answers->messages().first().text, QStringLiteral("'nothing' table object doesn't exists !"));
    QVERIFY(f->proxy->createRecord(QStringLiteral("book")));
}

void TestGuiProxy::grabsForReview()
{
    addBooks({QStringLiteral("Dune"), QStringLiteral("Hyperion"), QStringLiteral("Solaris")});
    f->addTitles(QStringLiteral("cd"), {QStringLiteral("Kind of Blue")}, QStringLiteral("title"));
    f->proxy->force_sendViewRequest();
    // Three books and one cd: the selected filter covers both tables.
    QVERIFY(f->waitForRows(4));
    QTest::qWait(300);
    TestSupport::grabForReview(f->window.get(), QStringLiteral("guiproxy-window"));
}

QTEST_MAIN(TestGuiProxy)
#include "tst_guiproxy.moc"
