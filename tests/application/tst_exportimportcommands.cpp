// "Export collection..." and "Import collection..." from the main window: each opens its dialog
// over the open collection, titled with the command, after the record card and the web import
// are closed; an export run from the dialog is read back by the import as new records. The
// Excel import alone is still to come.
#include "applicationsettings.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "dbfactory.h"
#include "dialoganswerer.h"
#include "guiproxy.h"
#include "mainwindow.h"
#include "modaldriver.h"
#include "tarviskimportdialog.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreadersregistry.h"
#include "xmlcollectionbuilder.h"
#include "xmlexportdialog.h"
#include "xmlexportsettings.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The menu bar's own actions are the menu titles, so the search goes one level down and no
// further: an entry inside a submenu is not found. The text must match exactly, dots included, and
// the first match wins. Without a match the result is null, which the callers test before asking
// whether the entry is enabled.
QAction *fileAction(MainWindow &window, const QString &text)
{
    for (QAction *menu : window.menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *action : menu->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

// Counts the rows of the book table that carry no trash tag, over the window's own connection. A
// query that fails gives -1, which no real count can equal, so the test's check for more than zero
// stops it there.
qint64 liveBooks(MainWindow &window)
{
    QSqlQuery query(window.space()->dbFactory()->database());
    return query.exec(QStringLiteral("SELECT count(*) FROM book WHERE reserved_trash_tag IS NULL")) && query.next()
               ? query.value(0).toLongLong()
               : -1;
}

} // namespace

class TestExportImportCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportThenImport();

private:
    std::unique_ptr<TestSupport::TempHome> m_home;
};

void TestExportImportCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    // Otherwise Qt could end the application when the last visible window closes in the middle of
    // the test.
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicationSettings::instance()->load();
    // As the program's start-up does.
    ThirdPartyReadersRegistry::registerReaders();
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Library"), 12).isEmpty());
}

void TestExportImportCommands::exportThenImport()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openCollection(QStringLiteral("Library"), true));
    const qint64 books = liveBooks(window);
    QVERIFY(books > 0);
    QTemporaryDir target;
    // Set before the dialog opens, so that the export lands in a folder which is removed with the
    // test; the path on the next line is where its result is looked for.
    window.controller()->collectionSpaceData()->xmlExportSettings()->custom_target = target.path();
    const QString folder = target.filePath(QStringLiteral("Library.tarvisk_extract"));

    DialogAnswerer answers;
    auto modals = std::make_unique<ModalDriver>(60000);
    modals->ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    QString title;
    bool exported = false;
    // The callback runs while trigger() further down is still blocked in the dialog, and leaves
    // its findings in title and exported. A QVERIFY that fails in here leaves the callback only;
    // exported then stays false and the check after trigger() fails the test itself.
    modals->queue([&](QWidget *dialog) {
        auto *exporter = qobject_cast<XmlExportDialog *>(dialog);
        QVERIFY(exporter);
        title = exporter->windowTitle();
        // A spy records only what is emitted after its construction, so it has to be there before
        // the click.
        QSignalSpy finished(exporter->builder(), &XmlCollectionBuilder::finished);
        exporter->pbExport->click();
        // When the wait runs out, the && keeps first() from being called on an empty list. The
        // signal's first argument is the outcome of the export.
        exported = finished.wait(20000) && finished.first().first().toBool();
        exporter->dbbButtons->button(QDialogButtonBox::Close)->click();
    });
    QAction *exportAction = fileAction(window, QStringLiteral("Export collection..."));
    QVERIFY(exportAction && exportAction->isEnabled());
    exportAction->trigger();
    QVERIFY(!modals->timedOut());
    QCOMPARE(title, QStringLiteral("Export collection..."));
    QVERIFY(exported);
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/data.xml")));

    // The import reads the very folder that the export has just written.
    window.controller()->collectionSpaceData()->setNativeImportFilePath(folder);
    bool imported = false;
    QStringList log;
    modals = std::make_unique<ModalDriver>(60000);
    modals->ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    modals->queue([&](QWidget *dialog) {
        auto *importer = qobject_cast<TarviskImportDialog *>(dialog);
        QVERIFY(importer);
        title = importer->windowTitle();
        QSignalSpy finished(importer->importer(), &ThirdPartyImportThread::finished);
        // The lines are kept only to be printed if the import fails. The dialog is the context
        // object, so the connection ends with it.
        QObject::connect(importer->importer(), &ThirdPartyImportThread::message, importer,
                         [&log](const QString &line) { log << line; });
        importer->dbbButtons->button(QDialogButtonBox::Ok)->click();
        imported = finished.wait(20000) && finished.first().first().toBool();
    });
    QAction *importAction = fileAction(window, QStringLiteral("Import collection..."));
    QVERIFY(importAction && importAction->isEnabled());
    importAction->trigger();
    QVERIFY(!modals->timedOut());
    QCOMPARE(title, QStringLiteral("Import collection..."));
    QVERIFY2(imported, qPrintable(log.join(QLatin1Char('\n'))));
    // The records read back are added beside the old ones and replace none: 12 live books before
    // the import must be 24 after it.
    QCOMPARE(liveBooks(window), 2 * books);
    QVERIFY2(answers.messages().isEmpty(), qPrintable(answers.messageTexts().join('\n')));
}

QTEST_MAIN(TestExportImportCommands)
#include "tst_exportimportcommands.moc"
