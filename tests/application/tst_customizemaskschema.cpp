// The database follows what "Customize mask" changed: a collection made from a shipped template
// with records, the designer opened from the main window and driven through its actions and
// dialogs, OK, then the program's own structure check and reorganisation. After each edit the
// tables hold the columns the masks ask for, every other column keeps its values and the file
// is sound.
#include "applicationsettings.h"
#include "collectionspace.h"
#include "dbfactory.h"
#include "dialoganswerer.h"
#include "guiproxy.h"
#include "mainwindow.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "masklayoutwysiwygtabbar.h"
#include "masklayoutwysiwygwidget.h"
#include "masklistfielditem.h"
#include "modaldriver.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "viewrequestcounts.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace
{

// "column TYPE" of each column of each record table, by table.
using Columns = QMap<QString, QStringList>;
// Each row's values by column, rows in id order, by table.
using Values = QMap<QString, QList<QVariantMap>>;

QStringList recordTables(QSqlDatabase db)
{
    QStringList tables;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                  "ORDER BY name"))) {
        while (query.next())
            tables << query.value(0).toString();
    }
    return tables;
}

Columns columnsOf(QSqlDatabase db)
{
    Columns result;
    for (const QString &table : recordTables(db)) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            continue;
        QStringList &columns = result[table];
        while (query.next())
            columns << query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString();
        columns.sort();
    }
    return result;
}

Values valuesOf(QSqlDatabase db)
{
    Values result;
    for (const QString &table : recordTables(db)) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)))
            continue;
        QList<QVariantMap> &rows = result[table];
        while (query.next()) {
            QVariantMap row;
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i)
                row.insert(record.fieldName(i), record.value(i));
            rows << row;
        }
    }
    return result;
}

// What differs between two sets of columns, for the failure's message.
QString difference(const Columns &actual, const Columns &expected)
{
    QStringList lines;
    QStringList tables = actual.keys() + expected.keys();
    tables.removeDuplicates();
    for (const QString &table : qAsConst(tables)) {
        const QStringList have = actual.value(table);
        const QStringList want = expected.value(table);
        for (const QString &column : have) {
            if (!want.contains(column))
                lines << QStringLiteral("extra %1.%2").arg(table, column);
        }
        for (const QString &column : want) {
            if (!have.contains(column))
                lines << QStringLiteral("missing %1.%2").arg(table, column);
        }
    }
    return lines.join(QStringLiteral("; "));
}

QString integrity(QSqlDatabase db)
{
    QSqlQuery check(db);
    return check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next() ? check.value(0).toString()
                                                                                : QStringLiteral("unread");
}

QAction *customizeMaskAction(MainWindow &window)
{
    for (QAction *menu : window.menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *action : menu->menu()->actions()) {
            if (action->text() == QLatin1String("Customize mask"))
                return action;
        }
    }
    return nullptr;
}

// The class names of the windows shown while it lives.
class ShownWindows : public QObject
{
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            names << QString::fromLatin1(watched->metaObject()->className());
        return false;
    }
};

// Types the text into the line edit of that name and presses OK, once the dialog shows.
void answerName(ModalDriver &modals, const char *edit, const QString &text,
                const std::function<void(QWidget *)> &more = {})
{
    modals.queue([edit, text, more](QWidget *dialog) {
        auto *line = dialog->findChild<QLineEdit *>(QLatin1String(edit));
        QVERIFY2(line, edit);
        line->setText(text);
        if (more)
            more(dialog);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

void selectEntry(MaskLayoutWysiwygWidget *designer, const QString &key)
{
    QTreeWidget *list = designer->form()->listFields;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        auto *entry = static_cast<MaskListFieldItem *>(list->topLevelItem(row));
        if (entry->fieldKey() == key) {
            const QRect rect = list->visualItemRect(entry);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
            return;
        }
    }
    QFAIL(qPrintable(key));
}

// Runs one of the user's steps in the designer, as its actions run it.
void runStep(MaskLayoutWysiwygWidget *designer, const QString &action, const QString &text)
{
    Ui::MaskLayoutWysiwygWidget *form = designer->form();
    if (action == QLatin1String("remove")) {
        selectEntry(designer, text);
        form->aRemoveField->trigger();
    } else if (action == QLatin1String("new")) {
        form->aCreateNewMask->trigger();
    } else if (action == QLatin1String("duplicate")) {
        form->aDuplicateCurrentMask->trigger();
    } else if (action == QLatin1String("rename")) {
        form->aRenameCurrentMask->trigger();
    } else if (action == QLatin1String("removeMask")) {
        form->aDeleteCurrentMask->trigger();
    } else if (action == QLatin1String("movePage")) {
        form->tabWidget->tabBar()->moveTab(0, 1);
    } else {
        auto *palette = designer->findChild<QAction *>(action);
        QVERIFY2(palette && palette->isEnabled(), qPrintable(action));
        palette->trigger();
    }
}

// Queues the answer of the dialog the step runs, if it runs one.
void answerStep(ModalDriver &modals, const QString &action, const QString &text)
{
    if (action == QLatin1String("aAddTab")) {
        answerName(modals, "leTitle", text, [](QWidget *dialog) {
            auto *type = dialog->findChild<QComboBox *>(QStringLiteral("cbType"));
            type->setCurrentIndex(type->findData(QStringLiteral("#textfield")));
        });
    } else if (action.startsWith(QLatin1String("aAdd")) && action != QLatin1String("aAddLoan")) {
        answerName(modals, "edit_code", text);
    } else if (action == QLatin1String("new")) {
        answerName(modals, "edit_name", text, [](QWidget *dialog) {
            auto *templates = dialog->findChild<QComboBox *>(QStringLiteral("cb_template_mask"));
            for (int i = 0; i < templates->count(); ++i) {
                if (templates->itemData(i).toString().endsWith(QLatin1String("/video/mask/video.xml")))
                    templates->setCurrentIndex(i);
            }
            QVERIFY(templates->currentData().toString().endsWith(QLatin1String("/video/mask/video.xml")));
        });
    } else if (action == QLatin1String("duplicate") || action == QLatin1String("rename")) {
        answerName(modals, "edit_name", text);
    }
}

} // namespace

class TestCustomizeMaskSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void databaseFollows_data();
    void databaseFollows();

private:
    std::unique_ptr<TestSupport::TempHome> m_home;
    int m_collections = 0;
};

void TestCustomizeMaskSchema::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicationSettings::instance()->load();
}

void TestCustomizeMaskSchema::databaseFollows_data()
{
    QTest::addColumn<QString>("templateName");
    // What the user does in the designer, on the books' mask.
    QTest::addColumn<QString>("edit");
    // The answers to the questions, in order: "Yes" or "No".
    QTest::addColumn<QStringList>("answers");
    // A part of each question's text, in order.
    QTest::addColumn<QStringList>("questions");
    // "table.column TYPE" for each new column, "table" for each new table.
    QTest::addColumn<QStringList>("added");
    // "table.column" or "table" for what goes.
    QTest::addColumn<QStringList>("removed");
    // The new table whose columns are those of the books.
    QTest::addColumn<QString>("copyOfBooks");
    // Whether the reorganisation ran steps behind its dialog (a field that leaves the search also
    // changes the table's index).
    QTest::addColumn<bool>("reorganised");

    const QStringList none;
    const QString book = QStringLiteral("book");
    QTest::newRow("text field") << book << "aAddString:Shelf mark" << none << none
                                << QStringList{"book.shelf_mark TEXT"} << none << "" << true;
    QTest::newRow("number field") << book << "aAddNumber:Copies" << none << none << QStringList{"book.copies REAL"}
                                  << none << "" << true;
    QTest::newRow("date field") << book << "aAddDate:Bought on" << none << none << QStringList{"book.bought_on INTEGER"}
                                << none << "" << true;
    QTest::newRow("image field") << book << "aAddImage:Back cover" << none << none
                                 << QStringList{"book.back_cover INTEGER"} << none << "" << true;
    QTest::newRow("check box") << book << "aAddCheckbox:Signed" << none << none << QStringList{"book.signed INTEGER"}
                               << none << "" << true;
    QTest::newRow("rating") << book << "aAddRank:Stars" << none << none << QStringList{"book.stars INTEGER"} << none
                            << "" << true;
    QTest::newRow("price rating") << book << "aAddCotation:Estimate" << none << none
                                  << QStringList{"book.estimate TEXT", "book.estimate___cotation_historic TEXT"} << none
                                  << "" << true;
    QTest::newRow("bar code") << book << "aAddEAN:Second code" << none << none << QStringList{"book.second_code TEXT"}
                              << none << "" << true;
    QTest::newRow("field named by an SQL keyword")
        << book << "aAddString:Order" << none << none << QStringList{"book.order TEXT"} << none << "" << true;
    QTest::newRow("field code beginning with a digit")
        << book << "aAddNumber:2nd copy" << none << none << QStringList{"book.2nd_copy REAL"} << none << "" << true;
    QTest::newRow("text tab") << book << "aAddTab:Quotes" << none << none
                              << QStringList{"book.reserved_text_tab_quotes TEXT"} << none << "" << true;
    // Whether a record is lent is read from its dates: no column of its own.
    QTest::newRow("loan") << book << "aAddLoan" << none << none
                          << QStringList{"book.reserved_loan_borrower TEXT", "book.reserved_loan_date_end INTEGER",
                                         "book.reserved_loan_date_start INTEGER"}
                          << none << "" << true;
    QTest::newRow("placed field without values removed")
        << book << "remove:editor" << QStringList{"Yes"} << QStringList{"remove 1 field"} << none
        << QStringList{"book.editor"} << "" << true;
    QTest::newRow("placed field with values removed, values kept")
        << book << "remove:authors" << QStringList{"Yes", "No"}
        << QStringList{"remove 1 field", "In the table \"book\", 1 column(s)"} << none << none << "" << true;
    QTest::newRow("placed field with values removed, values dropped")
        << book << "remove:authors" << QStringList{"Yes", "Yes"}
        << QStringList{"remove 1 field", "In the table \"book\", 1 column(s)"} << none << QStringList{"book.authors"}
        << "" << true;
    QTest::newRow("field removed, its name given to a number")
        << book << "remove:authors,aAddNumber:Authors" << QStringList{"Yes"} << QStringList{"remove 1 field"}
        << QStringList{"book.authors REAL"} << QStringList{"book.authors"} << "" << true;
    QTest::newRow("mask from a template")
        << book << "new:My films" << none << none
        << QStringList{"my_films", "my_films.title TEXT", "my_films.directors TEXT", "my_films.image INTEGER"} << none
        << "" << true;
    QTest::newRow("mask duplicated") << book << "duplicate:Book copy" << none << none << QStringList{"book_copy"}
                                     << none << "book_copy" << true;
    // The copy opens: the books' change is saved first, when the user says so.
    QTest::newRow("mask duplicated with a field added first")
        << book << "aAddString:Shelf mark,duplicate:Book copy" << QStringList{"Yes"}
        << QStringList{"Do want to save change in current mask"} << QStringList{"book.shelf_mark TEXT", "book_copy"}
        << none << "book_copy" << true;
    QTest::newRow("mask renamed") << book << "rename:Novels" << none << none << none << none << "" << false;
    QTest::newRow("mask holding records removed, table kept")
        << "multimedia"
        << "removeMask" << QStringList{"Yes", "No"}
        << QStringList{"remove current mask", "The table \"book\" holds 12 records"} << none << none << "" << false;
    QTest::newRow("mask holding records removed, table dropped")
        << "multimedia"
        << "removeMask" << QStringList{"Yes", "Yes"}
        << QStringList{"remove current mask", "The table \"book\" holds 12 records"} << none << QStringList{"book"}
        << "" << true;
    QTest::newRow("page moved") << book << "movePage" << none << none << none << none << "" << false;
}

void TestCustomizeMaskSchema::databaseFollows()
{
    QFETCH(QString, templateName);
    QFETCH(QString, edit);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, added);
    QFETCH(QStringList, removed);
    QFETCH(QString, copyOfBooks);
    QFETCH(bool, reorganised);

    const QString name = QStringLiteral("Collection %1").arg(++m_collections);
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), name, 12, templateName).isEmpty());
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openCollection(name, true));
    // The opening's own structure check ends in the first view request.
    QTRY_VERIFY_WITH_TIMEOUT(sentViewRequestCount(window.controller()) > 0, 20000);
    QSqlDatabase db = window.space()->dbFactory()->database();
    const Columns columnsBefore = columnsOf(db);
    // The record tables: the program's own tables (the filter counts...) change as it runs.
    const QStringList recordTables = window.space()->maskFactory()->maskNames();
    Values valuesBefore = valuesOf(db);
    for (const QString &table : valuesBefore.keys()) {
        if (!recordTables.contains(table))
            valuesBefore.remove(table);
    }
    QCOMPARE(valuesBefore.value(QStringLiteral("book")).size(), 12);
    window.designerModeMenuAction()->trigger();

    DialogAnswerer dialogs;
    for (const QString &answer : qAsConst(answers))
        dialogs.queueButton(answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No);
    ShownWindows shown;
    ModalDriver modals;
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    // Each step is "action:text"; the dialogs the steps run are answered in order.
    const QStringList steps = edit.split(QLatin1Char(','));
    modals.queue([&](QWidget *dialog) {
        auto *designer = qobject_cast<MaskLayoutWysiwygWidget *>(dialog);
        QVERIFY(designer);
        // The dialogs the designer runs come next; the designer itself is not answered again
        // when it is the top window once more.
        modals.ignore(QStringLiteral("MaskLayoutWysiwygWidget"));
        QComboBox *chooser = designer->form()->cb_mask;
        chooser->setCurrentIndex(chooser->findData(QStringLiteral("book")));
        QCOMPARE(designer->currentMaskName(), QStringLiteral("book"));
        // From the designer's loop: its actions run dialogs of their own. OK once they returned.
        QTimer::singleShot(0, designer, [&, designer] {
            for (const QString &step : steps)
                runStep(designer, step.section(QLatin1Char(':'), 0, 0), step.section(QLatin1Char(':'), 1));
            ModalDriver::clickOk(designer);
        });
    });
    for (const QString &step : steps)
        answerStep(modals, step.section(QLatin1Char(':'), 0, 0), step.section(QLatin1Char(':'), 1));
    const int requests = sentViewRequestCount(window.controller());
    customizeMaskAction(window)->trigger();
    QVERIFY(modals.seen().startsWith(QStringLiteral("MaskLayoutWysiwygWidget")));
    // The check ends in a view request of its own.
    QTRY_VERIFY_WITH_TIMEOUT(sentViewRequestCount(window.controller()) > requests, 20000);
    QVERIFY(!modals.timedOut());

    QCOMPARE(dialogs.messages().size(), questions.size());
    for (int i = 0; i < questions.size(); ++i)
        QVERIFY2(dialogs.messages().at(i).text.contains(questions.at(i)), qPrintable(dialogs.messages().at(i).text));
    QCOMPARE(shown.names.contains(QStringLiteral("DatabaseSynchronizerDialog")), reorganised);

    // The columns asked for are there with their types, what went is gone, nothing else moved.
    const Columns columnsAfter = columnsOf(db);
    Columns expected = columnsBefore;
    for (const QString &entry : qAsConst(removed)) {
        const QString table = entry.section(QLatin1Char('.'), 0, 0);
        const QString column = entry.section(QLatin1Char('.'), 1);
        if (column.isEmpty()) {
            expected.remove(table);
            continue;
        }
        QStringList &columns = expected[table];
        const int before = columns.size();
        columns.erase(
            std::remove_if(columns.begin(), columns.end(),
                           [&column](const QString &c) { return c.section(QLatin1Char(' '), 0, 0) == column; }),
            columns.end());
        QCOMPARE(columns.size(), before - 1);
    }
    for (const QString &entry : qAsConst(added)) {
        const QString table = entry.section(QLatin1Char('.'), 0, 0);
        const QString column = entry.section(QLatin1Char('.'), 1);
        QVERIFY2(columnsAfter.contains(table), qPrintable(entry));
        if (!columnsBefore.contains(table)) {
            if (!column.isEmpty())
                QVERIFY2(columnsAfter.value(table).contains(column), qPrintable(entry));
            expected.insert(table, columnsAfter.value(table));
            continue;
        }
        expected[table] << column;
        expected[table].sort();
    }
    QVERIFY2(columnsAfter == expected, qPrintable(difference(columnsAfter, expected)));
    if (!copyOfBooks.isEmpty())
        QCOMPARE(columnsAfter.value(copyOfBooks), columnsAfter.value(QStringLiteral("book")));

    // Every row keeps the values of the columns that stayed.
    const Values valuesAfter = valuesOf(db);
    for (auto table = valuesBefore.cbegin(); table != valuesBefore.cend(); ++table) {
        if (!valuesAfter.contains(table.key()))
            continue;
        const QList<QVariantMap> &rows = valuesAfter.value(table.key());
        QCOMPARE(rows.size(), table->size());
        for (int i = 0; i < rows.size(); ++i) {
            for (auto value = table->at(i).cbegin(); value != table->at(i).cend(); ++value) {
                if (rows.at(i).contains(value.key()))
                    QCOMPARE(rows.at(i).value(value.key()), value.value());
            }
        }
    }
    QCOMPARE(integrity(db), QStringLiteral("ok"));

    // The steps that leave the tables alone did reach the masks.
    const MaskLayoutData *books = window.space()->maskFactory()->mask(QStringLiteral("book"));
    if (edit.startsWith(QLatin1String("rename:")))
        QCOMPARE(books->title(false), edit.section(QLatin1Char(':'), 1));
    if (edit == QLatin1String("movePage"))
        QCOMPARE(books->item(QStringLiteral("title"))->placement(), 1);
}

QTEST_MAIN(TestCustomizeMaskSchema)
#include "tst_customizemaskschema.moc"
