#include "actiontoolbar.h"
#include "applicationsettings.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "collectionwidget.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dialoganswerer.h"
#include "filesystemutil.h"
#include "generaldesignerpropertiesdialog.h"
#include "guiproxy.h"
#include "mainwindow.h"
#include "maskrecordconversiondialog.h"
#include "modaldriver.h"
#include "sqlenginerecords.h"
#include "sqlmodel.h"
#include "testsupport.h"
#include "thirdpartyimportdialog.h"
#include "thirdpartyreadersregistry.h"
#include "viewpanel.h"
#include "viewrequestcounts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

// The main window's commands on the open collection that run the designer's dialogs: the
// collection's general properties, the duplication of records into other masks, and the import
// from another application's export.
class TestMainWindowCollectionCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void advancedSettings_data();
    void advancedSettings();
    void advancedSettingsWithoutCollection();
    void duplicateIntoAnotherMask_data();
    void duplicateIntoAnotherMask();
    void thirdPartyImport_data();
    void thirdPartyImport();
    void excelImport();
    void publishOnWeb();

private:
    // The multimedia template opened in the window, with two books and a film, all shown.
    bool openWithRecords();
    QAction *entry(const QString &menu, const QString &text) const;
    QVariant scalar(const QString &sql) const;
    GuiProxy *proxy() const { return m_window->controller(); }
    SQLModel *model() const
    {
        ViewPanel *panel = proxy()->currentViewPanelWidget();
        return panel ? panel->context()->model : nullptr;
    }

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowCollectionCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    ThirdPartyReadersRegistry::registerReaders();
}

void TestMainWindowCollectionCommands::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicationSettings::instance()->load();
    m_answers = std::make_unique<DialogAnswerer>();
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1100, 720);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindowCollectionCommands::cleanup()
{
    if (m_window)
        m_window->closeCollection();
    m_window.reset();
    m_answers.reset();
    m_home.reset();
}

bool TestMainWindowCollectionCommands::openWithRecords()
{
    const QString source = ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("multimedia");
    if (!FileSystemUtil::copyFolder(source, m_home->spacesPath() + QStringLiteral("Multimedia"), QString()))
        return false;
    QSignalSpy opened(proxy(), &GuiProxy::collectionOpened);
    if (!m_window->openCollection(QStringLiteral("Multimedia"), true) || (opened.isEmpty() && !opened.wait(10000)))
        return false;
    QVector<DBRecordSnapshot> records;
    const auto add = [&records](const QString &table, const QMap<QString, QVariant> &values) {
        DBRecordSnapshot record(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            record.setValue(it.key(), it.value());
        records.append(record);
    };
    add(QStringLiteral("book"), {{"title", "Dune"}, {"authors", "Herbert"}, {"pages_number", 612}});
    add(QStringLiteral("book"), {{"title", "Emma"}, {"authors", "Austen"}});
    add(QStringLiteral("video"), {{"title", "Alien"}, {"directors", "Scott"}});
    if (!m_window->space()->dbFactory()->insertNewRecords(records))
        return false;
    proxy()->activatePanelItemById(QStringLiteral("all_records"));
    // Written behind the controller's back: the rows shown are read again, as a record command does.
    proxy()->force_sendViewRequest();
    return QTest::qWaitFor([this] { return model() && model()->rowCount() == 3; }, 10000);
}

QAction *TestMainWindowCollectionCommands::entry(const QString &menu, const QString &text) const
{
    for (QAction *title : m_window->menuBar()->actions())
        if (title->menu() && title->text() == menu)
            for (QAction *action : title->menu()->actions())
                if (action->text() == text)
                    return action;
    return nullptr;
}

QVariant TestMainWindowCollectionCommands::scalar(const QString &sql) const
{
    QSqlQuery query(m_window->space()->dbFactory()->database());
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}

void TestMainWindowCollectionCommands::advancedSettings_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Close, then No") << false;
}

void TestMainWindowCollectionCommands::advancedSettings()
{
    QFETCH(bool, accept);
    QVERIFY(openWithRecords());
    QAction *settings = entry(QStringLiteral("Advanced customization"), QStringLiteral("Advanced settings"));
    QVERIFY(settings);
    QVERIFY(!settings->isEnabled());
    m_window->designerModeMenuAction()->trigger();
    QVERIFY(settings->isEnabled());
    QVERIFY(!settings->toolTip().contains(QStringLiteral("not available")));

    // The user asked not to see the notice about the limit again; the card is open.
    CollectionWidget *views = proxy()->currentViewPanelWidget()->collectionWidget();
    views->infosWidget_dontShowAgainChecked();
    views->setSelection({QPersistentModelIndex(model()->index(0, 0))}, QPersistentModelIndex(model()->index(0, 0)),
                        QAbstractItemView::EnsureVisible);
    proxy()->showCurrentRecordSelection();
    QTRY_VERIFY(proxy()->cardProxy()->isCardVisible());
    const int requests = sentViewRequestCount(proxy());

    ModalDriver modals;
    bool cardHidden = false;
    modals.queue([&](QWidget *dialog) {
        // The card fades out while the dialog runs.
        cardHidden = QTest::qWaitFor([this] { return !proxy()->cardProxy()->isCardVisible(); }, 5000);
        auto *group = dialog->findChild<QGroupBox *>("cb_has_sql_limit_result");
        auto *spin = dialog->findChild<QSpinBox *>("cbSqlLimit");
        QVERIFY(group && spin);
        QVERIFY(!group->isChecked());
        group->setFocus();
        QTest::keyClick(group, Qt::Key_Space);
        QVERIFY(group->isChecked());
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("3000"));
        TestSupport::grabForReview(dialog, QStringLiteral("mainwindow-advanced-settings"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>("dbbButtons");
        QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Close), Qt::LeftButton);
    });
    if (!accept)
        m_answers->queueButton(QMessageBox::No);
    settings->trigger();
    QCOMPARE(modals.seen(), QStringList{"GeneralDesignerPropertiesDialog"});
    QVERIFY(cardHidden);

    const DBData *database = m_window->space()->data()->database();
    QCOMPARE(database->sqlRequestLimit, accept ? 3000 : -1);
    QCOMPARE(views->dontShowAgain(), !accept);
    if (accept) {
        // The views queried again, under the new limit.
        QVERIFY(sentViewRequestCount(proxy()) > requests);
        QVERIFY2(proxy()->lastViewSql().contains(QStringLiteral(" LIMIT 3000")), qPrintable(proxy()->lastViewSql()));
        QTRY_COMPARE(model()->rowCount(), 3);
    } else {
        QCOMPARE(sentViewRequestCount(proxy()), requests);
        QCOMPARE(m_answers->messageTexts(), QStringList{"Do you want to save changes ?"});
    }
}

void TestMainWindowCollectionCommands::advancedSettingsWithoutCollection()
{
    m_window->designerModeMenuAction()->trigger();
    QAction *settings = entry(QStringLiteral("Advanced customization"), QStringLiteral("Advanced settings"));
    QVERIFY(settings && settings->isEnabled());
    ModalDriver modals(2000);
    settings->trigger();
    QVERIFY(modals.seen().isEmpty());
    QCOMPARE(m_answers->messages().size(), 1);
    QVERIFY(m_answers->messages().first().text.contains(QStringLiteral("Open a collection first")));
}

void TestMainWindowCollectionCommands::duplicateIntoAnotherMask_data()
{
    QTest::addColumn<QString>("bookTarget");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("books");
    QTest::addColumn<int>("videos");

    QTest::newRow("books into films") << "video" << true << 2 << 4;
    QTest::newRow("each in its own mask") << "book" << true << 4 << 2;
    QTest::newRow("cancelled") << "video" << false << 2 << 1;
}

void TestMainWindowCollectionCommands::duplicateIntoAnotherMask()
{
    QFETCH(QString, bookTarget);
    QFETCH(bool, accept);
    QFETCH(int, books);
    QFETCH(int, videos);
    QVERIFY(openWithRecords());
    QPersistentModelIndexList all;
    for (int row = 0; row < model()->rowCount(); ++row)
        all.append(QPersistentModelIndex(model()->index(row, 0)));
    proxy()->currentViewPanelWidget()->collectionWidget()->setSelection(all, all.first(),
                                                                        QAbstractItemView::EnsureVisible);
    QAction *duplicate = entry(QStringLiteral("Edition"), QStringLiteral("Duplicate records with an another mask..."));
    QVERIFY(duplicate);
    QTRY_VERIFY(duplicate->isEnabled());

    ModalDriver modals;
    QStringList sources;
    modals.queue([&](QWidget *dialog) {
        auto *rows = dialog->findChild<QTableWidget *>("tableWidget");
        QVERIFY(rows);
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QString source = rows->item(row, 0)->data(Qt::UserRole).toString();
            sources << source;
            if (source == QLatin1String("book")) {
                auto *combo = qobject_cast<QComboBox *>(rows->cellWidget(row, 1));
                QVERIFY(combo);
                combo->setCurrentIndex(combo->findData(bookTarget));
            }
        }
        TestSupport::grabForReview(dialog, QStringLiteral("mainwindow-duplicate-into-mask"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
        QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    duplicate->trigger();
    QCOMPARE(modals.seen(), QStringList{"MaskRecordConversionDialog"});
    sources.sort();
    QCOMPARE(sources, (QStringList{"book", "video"}));
    QVERIFY(m_answers->messages().isEmpty());

    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM book")).toInt(), books);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM video")).toInt(), videos);
    QCOMPARE(m_window->undoStack()->count(), accept ? 1 : 0);
    if (accept && bookTarget == QLatin1String("video")) {
        // The books' copies are films: the title both masks have comes along, the authors
        // column the films lack is dropped, and the film's own fields stay empty.
        QSqlQuery query(m_window->space()->dbFactory()->database());
        QVERIFY(query.exec(QStringLiteral("SELECT title, directors FROM video ORDER BY id")));
        QStringList films;
        while (query.next())
            films << query.value(0).toString() + QLatin1Char('/') + query.value(1).toString();
        QCOMPARE(films, (QStringList{"Alien/Scott", "Dune/", "Emma/", "Alien/Scott"}));
    }
    QCOMPARE(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QTRY_COMPARE(model()->rowCount(), books + videos);
}

void TestMainWindowCollectionCommands::thirdPartyImport_data()
{
    QTest::addColumn<QString>("templateName"); // empty: no collection
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("reason");

    QTest::newRow("several thematics") << "multimedia" << true << QString();
    QTest::newRow("comics") << "comics" << true << QString();
    QTest::newRow("no thematic") << "empty" << false << "No reader of another application's export";
    QTest::newRow("no collection") << QString() << false << "Open a collection first";
}

void TestMainWindowCollectionCommands::thirdPartyImport()
{
    QFETCH(QString, templateName);
    QFETCH(bool, enabled);
    QFETCH(QString, reason);
    if (!templateName.isEmpty()) {
        const QString source = ApplicationSettings::instance()->templatesFolderPath() + templateName;
        QVERIFY(FileSystemUtil::copyFolder(source, m_home->spacesPath() + QStringLiteral("Imports"), QString()));
        QSignalSpy opened(proxy(), &GuiProxy::collectionOpened);
        QVERIFY(m_window->openCollection(QStringLiteral("Imports"), true));
        QVERIFY(!opened.isEmpty() || opened.wait(10000));
    }
    QAction *import = entry(QStringLiteral("File"), QStringLiteral("Import from another application..."));
    QVERIFY(import);
    QCOMPARE(import->isEnabled(), enabled);
    if (!enabled) {
        QVERIFY2(import->toolTip().startsWith(reason), qPrintable(import->toolTip()));
        return;
    }
    QString title;
    QString dialogClass;
    ModalDriver modals(10000);
    modals.queue([&](QWidget *dialog) {
        title = dialog->windowTitle();
        dialogClass = QString::fromLatin1(dialog->metaObject()->className());
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    import->trigger();
    QCOMPARE(dialogClass, QStringLiteral("ThirdPartyImportDialog"));
    QCOMPARE(title, import->text());
    // A closed collection takes the entry away again.
    m_window->closeCollection();
    QVERIFY(!import->isEnabled());
}

void TestMainWindowCollectionCommands::excelImport()
{
    QAction *import = entry(QStringLiteral("File"), QStringLiteral("Import from excel file..."));
    QVERIFY(import);
    QVERIFY(import->isEnabled());
    // Without a collection there is nothing to import into.
    import->trigger();
    QCOMPARE(m_answers->messageTexts(), QStringList{"Open a collection first: its records are imported into it."});
    const QString source = ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("book");
    QVERIFY(FileSystemUtil::copyFolder(source, m_home->spacesPath() + QStringLiteral("Imports"), QString()));
    QSignalSpy opened(proxy(), &GuiProxy::collectionOpened);
    QVERIFY(m_window->openCollection(QStringLiteral("Imports"), true));
    QVERIFY(!opened.isEmpty() || opened.wait(10000));
    QString dialogClass;
    ModalDriver modals(10000);
    modals.queue([&](QWidget *dialog) {
        dialogClass = QString::fromLatin1(dialog->metaObject()->className());
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    import->trigger();
    QCOMPARE(dialogClass, QStringLiteral("UIExcelImport"));
}

void TestMainWindowCollectionCommands::publishOnWeb()
{
    QAction *publish = entry(QStringLiteral("File"), QStringLiteral("Publish on web"));
    QVERIFY(publish);
    QVERIFY(publish->isEnabled());
    QVERIFY(!publish->toolTip().contains(QStringLiteral("not available yet")));
    publish->trigger();
    QCOMPARE(m_answers->messageTexts(), QStringList{"Open a collection first: its web site is published."});
    const QString source = ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("book");
    QVERIFY(FileSystemUtil::copyFolder(source, m_home->spacesPath() + QStringLiteral("Site"), QString()));
    QSignalSpy opened(proxy(), &GuiProxy::collectionOpened);
    QVERIFY(m_window->openCollection(QStringLiteral("Site"), true));
    QVERIFY(!opened.isEmpty() || opened.wait(10000));
    QString dialogClass;
    QString title;
    ModalDriver modals(10000);
    modals.queue([&](QWidget *dialog) {
        dialogClass = QString::fromLatin1(dialog->metaObject()->className());
        title = dialog->windowTitle();
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    publish->trigger();
    QCOMPARE(dialogClass, QStringLiteral("WebPublicationDialog"));
    QCOMPARE(title, QStringLiteral("Publish on web"));
    // The tool bar's button runs the same dialog.
    dialogClass.clear();
    modals.queue([&](QWidget *dialog) {
        dialogClass = QString::fromLatin1(dialog->metaObject()->className());
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    QVERIFY(m_window->toolBar() && m_window->toolBar()->publishButton());
    QTest::mouseClick(m_window->toolBar()->publishButton(), Qt::LeftButton);
    QTRY_COMPARE(dialogClass, QStringLiteral("WebPublicationDialog"));
}

QTEST_MAIN(TestMainWindowCollectionCommands)
#include "tst_mainwindowcollectioncommands.moc"
