// "Customize mask" from the main window, end to end: a collection of books, a new text field
// made in the designer, OK, and the database that follows with its records intact.
#include "applicationsettings.h"
#include "collectionspace.h"
#include "dbfactory.h"
#include "dbtablefactory.h"
#include "dialoganswerer.h"
#include "guiproxy.h"
#include "mainwindow.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutwysiwygwidget.h"
#include "modaldriver.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "viewrequestcounts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace
{

QStringList columnsOf(QSqlDatabase db, const QString &table)
{
    QStringList columns;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
        while (query.next())
            columns << query.value(1).toString();
    }
    return columns;
}

QStringList rows(QSqlDatabase db)
{
    QStringList result;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT id, title, authors FROM book ORDER BY id"))) {
        while (query.next())
            result << QStringLiteral("%1 %2 %3")
                          .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
    }
    return result;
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

// The designer's answers that add a text field of that code and close the designer with OK.
void queueNewField(ModalDriver *modals, const QString &code, QString *title = nullptr, QString *shownMask = nullptr)
{
    modals->queue([title, shownMask](QWidget *dialog) {
        auto *designer = qobject_cast<MaskLayoutWysiwygWidget *>(dialog);
        QVERIFY(designer);
        if (title)
            *title = designer->windowTitle();
        if (shownMask)
            *shownMask = designer->currentMaskName();
        // The palette runs its own dialog: from the designer's loop, not from this call. OK only
        // once the field is made, when the palette's action has returned.
        QTimer::singleShot(0, designer, [designer] {
            designer->form()->aAddString->trigger();
            ModalDriver::clickOk(designer);
        });
    });
    modals->queue([code](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edit_code"))->setText(code);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

// The table view of the records shown, once it holds that many rows.
QTableView *shownTable(MainWindow &window, int rows)
{
    for (QTableView *view : window.findChildren<QTableView *>())
        if (view->isVisible() && view->model() && view->model()->rowCount() == rows)
            return view;
    return nullptr;
}

int columnTitled(QAbstractItemModel *model, const QString &title)
{
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == title)
            return column;
    return -1;
}

QStringList columnTexts(QTableView *view, const QString &title)
{
    QStringList texts;
    const int column = view ? columnTitled(view->model(), title) : -1;
    for (int row = 0; column >= 0 && row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

} // namespace

class TestCustomizeMask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newFieldReachesTheDatabase();
    void closedWithoutChange();
    void sortSurvivesTheChange();
    void folderLeftKeepsMasksAndRecords_data();
    void folderLeftKeepsMasksAndRecords();

private:
    std::unique_ptr<TestSupport::TempHome> m_home;
};

void TestCustomizeMask::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicationSettings::instance()->load();
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Library"), 12).isEmpty());
}

void TestCustomizeMask::newFieldReachesTheDatabase()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openCollection(QStringLiteral("Library"), true));
    QSqlDatabase db = window.space()->dbFactory()->database();
    const QStringList before = rows(db);
    QCOMPARE(before.size(), 12);
    QVERIFY(!columnsOf(db, QStringLiteral("book")).contains(QStringLiteral("publisher")));

    // The command is a designer-mode one.
    QAction *customize = customizeMaskAction(window);
    QVERIFY(customize);
    QVERIFY(!customize->isEnabled());
    window.designerModeMenuAction()->trigger();
    QVERIFY(customize->isEnabled());

    DialogAnswerer answers;
    ModalDriver modals;
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    QString title;
    QString shownMask;
    queueNewField(&modals, QStringLiteral("Publisher"), &title, &shownMask);
    customize->trigger();

    QCOMPARE(modals.seen().mid(0, 2), (QStringList{"MaskLayoutWysiwygWidget", "NewMaskFieldDialog"}));
    QCOMPARE(title, QStringLiteral("Customize mask"));
    QCOMPARE(shownMask, QStringLiteral("book"));
    QVERIFY(window.space()->maskFactory()->mask(QStringLiteral("book"))->item(QStringLiteral("publisher")));
    // The structure check that follows adds the column; the records stay as they were.
    QTRY_VERIFY_WITH_TIMEOUT(columnsOf(db, QStringLiteral("book")).contains(QStringLiteral("publisher")), 20000);
    QCOMPARE(rows(db), before);
    QSqlQuery check(db);
    QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    QVERIFY(!modals.timedOut());
    for (const DialogSeam::MessageRequest &message : answers.messages())
        QVERIFY2(false, qPrintable(message.text));
}

void TestCustomizeMask::closedWithoutChange()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openCollection(QStringLiteral("Library"), true));
    window.designerModeMenuAction()->trigger();
    DialogAnswerer answers;
    ModalDriver modals;
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    modals.queue([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    // The opening's own structure check ends in the first view request, later on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(sentViewRequestCount(window.controller()) > 0, 20000);
    const int requests = sentViewRequestCount(window.controller());
    customizeMaskAction(window)->trigger();
    QCOMPARE(modals.seen(), QStringList{"MaskLayoutWysiwygWidget"});
    // Nothing changed: no question, no structure check, no new view request.
    QVERIFY(answers.messages().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(sentViewRequestCount(window.controller()), requests);
}

// The rows sorted by a click on a column's header keep that order once the designer has
// changed the mask and the views are built again.
void TestCustomizeMask::sortSurvivesTheChange()
{
    MainWindow window;
    window.resize(1024, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openCollection(QStringLiteral("Library"), true));
    QTableView *table = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((table = shownTable(window, 12)), 20000);
    const QString title = QStringLiteral("Title");
    const int titleColumn = columnTitled(table->model(), title);
    QVERIFY(titleColumn >= 0);
    QStringList ascending = columnTexts(table, title);
    std::sort(ascending.begin(), ascending.end());
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QHeaderView *header = table->horizontalHeader();
    const QPoint onTitle(header->sectionViewportPosition(titleColumn) + header->sectionSize(titleColumn) / 2,
                         header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QTRY_VERIFY_WITH_TIMEOUT(columnTexts(table, title) == ascending || columnTexts(table, title) == descending, 10000);
    const QStringList sorted = columnTexts(table, title) == ascending ? descending : ascending;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(table, title), sorted, 10000);
    const Qt::SortOrder order = header->sortIndicatorOrder();

    window.designerModeMenuAction()->trigger();
    DialogAnswerer answers;
    ModalDriver modals;
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    queueNewField(&modals, QStringLiteral("Edition"));
    const int requests = sentViewRequestCount(window.controller());
    customizeMaskAction(window)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(sentViewRequestCount(window.controller()) > requests, 20000);
    QTRY_VERIFY_WITH_TIMEOUT((table = shownTable(window, 12)), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(table, title), sorted, 10000);
    header = table->horizontalHeader();
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), columnTitled(table->model(), title));
    QCOMPARE(header->sortIndicatorOrder(), order);
    TestSupport::grabForReview(&window, QStringLiteral("customizemask-sorted-after-change"));
}

void TestCustomizeMask::folderLeftKeepsMasksAndRecords_data()
{
    QTest::addColumn<bool>("renamed");
    QTest::newRow("renamed") << true;
    QTest::newRow("deleted") << false;
}

// The collection's folder goes while it is open; a change in the designer is refused at Save and
// dropped at Close. The masks and the records stay as they were, and no table is offered for removal.
void TestCustomizeMask::folderLeftKeepsMasksAndRecords()
{
    QFETCH(bool, renamed);
    const QString name = renamed ? QStringLiteral("Shelf renamed") : QStringLiteral("Shelf deleted");
    const QString folder = makeTemplateCollection(m_home->spacesPath(), name, 3);
    QVERIFY(!folder.isEmpty());
    MainWindow window;
    window.resize(1024, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openCollection(name, true));
    QTRY_VERIFY_WITH_TIMEOUT(shownTable(window, 3), 20000);
    const QStringList columns = columnTexts(shownTable(window, 3), QStringLiteral("Title"));
    QCOMPARE(columns.size(), 3);
    if (renamed)
        QVERIFY(QDir().rename(folder, m_home->spacesPath() + name + QStringLiteral(" moved")));
    else
        QVERIFY(QDir(folder).removeRecursively());

    window.designerModeMenuAction()->trigger();
    DialogAnswerer answers;
    // The refused save's warning, then No to saving the change and No to closing the collection.
    answers.queueButton(QMessageBox::Ok);
    answers.queueButton(QMessageBox::No);
    answers.queueButton(QMessageBox::No);
    ModalDriver modals;
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    modals.queue([](QWidget *dialog) {
        auto *designer = qobject_cast<MaskLayoutWysiwygWidget *>(dialog);
        QVERIFY(designer);
        QTimer::singleShot(0, designer, [designer] {
            designer->onTabLabelChanged(QStringLiteral("Front"));
            designer->form()->buttonBox->button(QDialogButtonBox::Save)->click();
            designer->reject();
        });
    });
    const int requests = sentViewRequestCount(window.controller());
    customizeMaskAction(window)->trigger();
    QCOMPARE(modals.seen(), QStringList{"MaskLayoutWysiwygWidget"});

    // The views are built again on the masks the collection had.
    QTRY_VERIFY_WITH_TIMEOUT(sentViewRequestCount(window.controller()) > requests, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(shownTable(window, 3), 20000);
    QCOMPARE(columnTexts(shownTable(window, 3), QStringLiteral("Title")), columns);
    QCOMPARE(window.space()->maskFactory()->maskNames(), QStringList{"book"});
    QVERIFY(window.space()->dbFactory()->tableFactory()->table(QStringLiteral("book")));
    // The one-time offer to close the collection comes once the designer is gone.
    QTRY_VERIFY_WITH_TIMEOUT(answers.messages().size() == 3, 10000);
    const QStringList texts = answers.messageTexts();
    QVERIFY2(texts.at(0).contains(QStringLiteral("moved or deleted")), qPrintable(texts.at(0)));
    QCOMPARE(texts.at(1), QStringLiteral("Do want to save change in current mask ?"));
    QVERIFY2(texts.at(2).contains(QStringLiteral("Close the collection now?")), qPrintable(texts.at(2)));
    QVERIFY(window.space()->isOpen());
    QCOMPARE(window.space()->dbFactory()->executeQueryReturningInteger(QStringLiteral("SELECT count(*) FROM book")),
             qint64(3));
    QCoreApplication::processEvents();
    QCOMPARE(answers.messages().size(), 3);
}

QTEST_MAIN(TestCustomizeMask)
#include "tst_customizemask.moc"
