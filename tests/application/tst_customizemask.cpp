// "Customize mask" from the main window, end to end: a collection of books, a new text field
// made in the designer, OK, and the database that follows with its records intact.
#include "applicationsettings.h"
#include "collectionspace.h"
#include "dbfactory.h"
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

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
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

} // namespace

class TestCustomizeMask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newFieldReachesTheDatabase();
    void closedWithoutChange();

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
    modals.queue([&](QWidget *dialog) {
        auto *designer = qobject_cast<MaskLayoutWysiwygWidget *>(dialog);
        QVERIFY(designer);
        title = designer->windowTitle();
        shownMask = designer->currentMaskName();
        // The palette runs its own dialog: from the designer's loop, not from this call. OK only
        // once the field is made, when the palette's action has returned.
        QTimer::singleShot(0, designer, [designer] {
            designer->form()->aAddString->trigger();
            ModalDriver::clickOk(designer);
        });
    });
    modals.queue([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edit_code"))->setText(QStringLiteral("Publisher"));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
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
    QTRY_VERIFY_WITH_TIMEOUT(window.controller()->sentViewRequestCount() > 0, 20000);
    const int requests = window.controller()->sentViewRequestCount();
    customizeMaskAction(window)->trigger();
    QCOMPARE(modals.seen(), QStringList{"MaskLayoutWysiwygWidget"});
    // Nothing changed: no question, no structure check, no new view request.
    QVERIFY(answers.messages().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(window.controller()->sentViewRequestCount(), requests);
}

QTEST_MAIN(TestCustomizeMask)
#include "tst_customizemask.moc"
