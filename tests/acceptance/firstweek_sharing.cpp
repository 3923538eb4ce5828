// The collection published as a site, printed, backed up and restored.
#include "firstweek.h"

namespace
{
// Moves a box to an entry with the arrow keys, as a user does.
bool pickWithKeys(QComboBox *box, int target)
{
    if (target < 0)
        return false;
    for (int guard = 0; box->currentIndex() != target && guard <= box->count(); ++guard)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    return box->currentIndex() == target;
}
} // namespace

// Step 5: the collection published as a site into a folder, then to the FTP server; after
// one record changed, only its files go again. Every record value is escaped in the pages.
void TestFirstWeek::siteToAFolderAndToFtp()
{
    UrlCatcher browser;
    for (const char *scheme : {"file", "http", "https", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");
    HtmlExportSettings *settings = window()->controller()->collectionSpaceData()->publicationSettings();
    const QString sites = m_home->makeDir(QStringLiteral("Sites"));
    settings->type_publication = HtmlExportSettings::LocalFolder;
    settings->custom_local_folder = sites;
    settings->sub_folder = QStringLiteral("books/");
    // Publishes what every panel filter shows through the dialog's button of that name.
    QString log;
    const auto publish = [this, &log](const char *button, bool picture) {
        log.clear();
        ModalDriver modals(120000);
        modals.queue([&](QWidget *dialog) {
            auto *publication = qobject_cast<WebPublicationDialog *>(dialog);
            QVERIFY(publication);
            publication->resize(900, 640);
            auto *contents = publication->findChild<QListWidget *>(QStringLiteral("listContentToPublish"));
            QVERIFY(contents);
            for (int i = 0; i < contents->count(); ++i)
                contents->item(i)->setCheckState(Qt::Checked);
            if (picture) {
                // The fields the book pages show, chosen on the Fields tab as a user does.
                publication->findChild<QTabWidget *>(QStringLiteral("widget_pub_settings"))->setCurrentIndex(2);
                auto *masks = publication->findChild<QComboBox *>(QStringLiteral("cb_mask"));
                QVERIFY(masks && pickWithKeys(masks, masks->findData(QStringLiteral("book"))));
                auto *fields = publication->findChild<QWidget *>(QStringLiteral("widget_export_html_settings"));
                QVERIFY(fields && fields->isVisible());
                const char *const choices[][2] = {{"cb_result_field1", "title"}, {"cb_result_field2", "authors"}};
                for (const auto &choice : choices) {
                    auto *box = fields->findChild<QComboBox *>(QLatin1String(choice[0]));
                    QVERIFY2(box && pickWithKeys(box, box->findData(QLatin1String(choice[1]))), choice[0]);
                }
                savePicture(QStringLiteral("publication-fields"), publication);
                publication->findChild<QTabWidget *>(QStringLiteral("widget_pub_settings"))->setCurrentIndex(0);
                savePicture(QStringLiteral("publication"), publication);
            }
            auto *start = publication->findChild<QToolButton *>(QLatin1String(button));
            QVERIFY(start && start->isEnabled());
            QTest::mouseClick(start, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!publication->isBusy(), 120000);
            log = publication->logView()->toPlainText();
            QTest::keyClick(publication, Qt::Key_Escape);
        });
        QAction *entry = menuEntry(QStringLiteral("File"), QStringLiteral("Publish on web"));
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        QVERIFY(!modals.timedOut());
    };
    publish("bt_preview", true);
    if (QTest::currentTestFailed())
        return;
    const QString index = sites + QStringLiteral("books/index.html");
    QVERIFY2(QFile::exists(index), qPrintable(log));
    // Every page of the site: the imported title with its markup shows escaped, never as tags.
    QString pages;
    QStringList files;
    QDirIterator it(sites + QStringLiteral("books"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile page(it.next());
        files << page.fileName().mid(sites.size());
        if (!QImage(page.fileName()).isNull() || !page.open(QIODevice::ReadOnly))
            continue;
        pages += QString::fromUtf8(page.readAll());
    }
    // A page of its own for every record, with its values.
    QSqlQuery ids(database());
    QVERIFY(ids.exec(QStringLiteral("SELECT id FROM book WHERE reserved_trash_tag IS NULL")));
    while (ids.next())
        QVERIFY2(files.contains(QStringLiteral("books/db/it_book_%1.js").arg(ids.value(0).toLongLong())),
                 qPrintable(QStringLiteral("no page of record %1 among: %2")
                                .arg(ids.value(0).toLongLong())
                                .arg(files.join(QLatin1String(", ")))));
    const qint64 walden =
        scalar(database(), QStringLiteral("SELECT id FROM book WHERE authors = 'Thoreau'")).toLongLong();
    QFile waldenPage(sites + QStringLiteral("books/db/it_book_%1.js").arg(walden));
    QVERIFY(waldenPage.open(QIODevice::ReadOnly));
    const QByteArray waldenValues = waldenPage.readAll();
    // A record's page holds the values of the fields chosen for the site.
    QVERIFY2(waldenValues.contains("Walden"), waldenValues.constData());
    QVERIFY2(!pages.contains(QLatin1String("<Thoreau>")), "a record's value reaches a page as markup");

    FtpTestServer server;
    QVERIFY2(server.isRunning(), "the FTP server (pyftpdlib) did not start");
    settings->type_publication = HtmlExportSettings::Ftp;
    settings->sub_folder = QStringLiteral("site/");
    FtpSettings *ftp = settings->ftpSettings();
    ftp->host = QStringLiteral("127.0.0.1");
    ftp->port = server.port();
    ftp->login = QStringLiteral("user");
    ftp->setPassword(QStringLiteral("secret"));
    publish("bt_publish", false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(log.contains(QStringLiteral("HTML publication finished !")), qPrintable(log));
    QVERIFY(QFile::exists(server.root() + QStringLiteral("site/index.html")));
    const int sentAtFirst = server.commands().filter(QRegularExpression(QStringLiteral("^STOR "))).size();
    QVERIFY(sentAtFirst > 1);

    // One record changed on its card: its files go again, the others' stay.
    CardCollectionWidget *card = openCard(QStringLiteral("Book 002"));
    QVERIFY(card);
    auto *title = field<FieldStringWidget>(card, QStringLiteral("title"));
    QVERIFY(title);
    title->lineEdit()->setFocus();
    QTest::keyClick(title->lineEdit(), Qt::Key_End);
    QTest::keyClicks(title->lineEdit(), QStringLiteral(" revised"));
    QVERIFY(closeCard(card, true));
    server.clearEvents();
    publish("bt_publish", false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(log.contains(QStringLiteral("HTML publication finished !")), qPrintable(log));
    const QStringList sent = server.commands().filter(QRegularExpression(QStringLiteral("^STOR ")));
    // Only its files: its own record file and the script that hands it to pages opened from a
    // folder, and the search data with the two pages that load it by its version; no other
    // record's page, no picture.
    const qint64 changed =
        scalar(database(), QStringLiteral("SELECT id FROM book WHERE title = 'Book 002 revised'")).toLongLong();
    const QStringList own{QStringLiteral("STOR it_book_%1.js").arg(changed),
                          QStringLiteral("STOR it_book_%1.jsonp.js").arg(changed), QStringLiteral("STOR listing.html"),
                          QStringLiteral("STOR mask.html"), QStringLiteral("STOR tarvisk-db-search.js")};
    const QString sentText = QStringLiteral("%1 files sent again of %2: %3")
                                 .arg(sent.size())
                                 .arg(sentAtFirst)
                                 .arg(sent.join(QLatin1String(", ")));
    QVERIFY2(sent.contains(own.first()) && sent.size() < sentAtFirst, qPrintable(sentText));
    for (const QString &command : sent)
        QVERIFY2(own.contains(command), qPrintable(sentText));
    QVERIFY(!log.contains(QStringLiteral("secret")));
    for (const char *scheme : {"file", "http", "https", "ftp"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 6: the list printed into a PDF whose first page shows the records, and the preview.
void TestFirstWeek::printedListAndPreview()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils are missing: scripts/install-deps.sh installs them");
    window()->controller()->activatePanelItemById(QStringLiteral("all_records"));
    const QString pdf = m_home->path() + QStringLiteral("/list.pdf");
    m_answers->queuePrint([pdf](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    });
    ModalDriver modals(60000);
    QString preview;
    modals.queue([&preview, this](QWidget *setup) {
        QVERIFY2(setup->inherits("PrintSetupDialog"), setup->metaObject()->className());
        auto *button = setup->findChild<QWidget *>(QStringLiteral("sbPreview"));
        QVERIFY2(button && button->isEnabled(), "the print set-up has no preview");
        // From the set-up's loop: the preview window runs one of its own, where a timer takes
        // its picture and closes it; back in the set-up, Print.
        QTimer::singleShot(0, button, [&preview, this, button, setup] {
            QDeadlineTimer deadline(20000);
            auto *poll = new QTimer(button);
            poll->setInterval(20);
            connect(poll, &QTimer::timeout, button, [&preview, this, poll, deadline] {
                auto *shown = qobject_cast<BwPrintPreviewWindow *>(QApplication::activeModalWidget());
                if (!shown && !deadline.hasExpired())
                    return;
                poll->stop();
                poll->deleteLater();
                if (!shown)
                    return;
                shown->resize(900, 700);
                preview = savePicture(QStringLiteral("print-preview"), shown);
                QMetaObject::invokeMethod(shown, "reject", Qt::QueuedConnection);
            });
            poll->start();
            QTest::mouseClick(button, Qt::LeftButton);
            ModalDriver::clickOk(setup);
        });
    });
    QAction *print = menuEntry(QStringLiteral("File"), QStringLiteral("Print"));
    QVERIFY(print && print->isEnabled());
    print->trigger();
    QVERIFY(!modals.timedOut());
    QCOMPARE(modals.seen(), QStringList{"PrintSetupDialog"});
    QVERIFY2(!preview.isEmpty(), "the print set-up's Preview showed no preview window");
    QVERIFY2(QFileInfo(pdf).size() > 0, "nothing was printed into the PDF file");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString firstPage = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *title : {"Book 000", "Book 005"})
        QVERIFY2(firstPage.contains(QLatin1String(title)),
                 qPrintable(QStringLiteral("the first page lacks %1: %2").arg(QLatin1String(title), firstPage)));
    // The first page as a reader sees it.
    const QString prefix = QStringLiteral(ACCEPTANCE_PICTURES) + QStringLiteral("/firstweek-print");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefix});
    QVERIFY(render.waitForFinished(30000));
    QImage page(prefix + QStringLiteral(".png"));
    QVERIFY2(!page.isNull(), "pdftoppm drew no first page");
    qInfo("picture: %s.png", qPrintable(prefix));
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 7: a backup, then a record and a picture lost, then the restore: every file as backed up,
// the database with the backup's records.
void TestFirstWeek::backupRestoresTheDamagedCollection()
{
    ApplicationSettings::instance()->setSecondsSinceBackupWarning(5000);
    QString chosen;
    {
        ModalDriver modals(60000);
        modals.queue([&chosen](QWidget *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("edit_backup_name"));
            QVERIFY(name);
            chosen = name->text();
            ModalDriver::clickOk(dialog);
        });
        modals.queue([](QWidget *dialog) {
            auto *wizard = qobject_cast<UIBackupManager *>(dialog);
            QVERIFY(wizard);
            QTRY_VERIFY_WITH_TIMEOUT(!wizard->isRunning() && wizard->logText().contains("Opening collection"), 60000);
            QTest::mouseClick(wizard->findChild<QPushButton *>(QStringLiteral("pbClose")), Qt::LeftButton);
        });
        menuEntry(QStringLiteral("File"), QStringLiteral("Save backup..."))->trigger();
        QCOMPARE(modals.seen(), (QStringList{"DirectoryChooserDialog", "UITarviskBackupManager"}));
    }
    const QString backup =
        ApplicationSettings::instance()->backupsFolderPath() + QLatin1Char('/') + chosen + QStringLiteral(".tarvisk");
    const QMap<QString, QByteArray> saved = digests(backup);
    QVERIFY2(saved.contains(QStringLiteral("datas/db.sqlite3")), qPrintable(saved.keys().join(", ")));
    const qint64 covered =
        scalar(database(), QStringLiteral("SELECT id FROM book WHERE image IS NOT NULL ORDER BY id")).toLongLong();
    const QString cover = QDir(m_folder).relativeFilePath(
        window()->space()->dbFactory()->recordImagePath(QStringLiteral("book"), covered));
    QVERIFY2(saved.contains(cover), qPrintable(QStringLiteral("the backup lacks the cover ") + cover));

    // The damage: a record gone for good and the cover's file lost.
    const qint64 books = liveBooks();
    const int copies = scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE title = 'Book 003'")).toInt();
    QVERIFY(copies > 0);
    QSqlQuery remove(database());
    QVERIFY(remove.exec(QStringLiteral("DELETE FROM book WHERE title = 'Book 003'")));
    QVERIFY(QFile::remove(m_folder + cover));
    QCOMPARE(liveBooks(), books - copies);

    // The week's answerer: a second one would take the dialogs from it for good once gone.
    m_answers->queueFile(backup);
    m_answers->queueButton(QMessageBox::Yes);
    menuEntry(QStringLiteral("File"), QStringLiteral("Restore backup..."))->trigger();
    auto *wizard = window()->findChild<UITarviskBackupManager *>();
    QVERIFY2(wizard, "the restore did not start");
    // The wizard starts from its own loop: its end is waited for.
    QSignalSpy finished(wizard, &UIBackupManager::finished);
    QVERIFY2(finished.wait(60000), qPrintable(wizard->logText()));
    QVERIFY2(finished.first().at(0).toBool(), qPrintable(wizard->logText()));
    savePicture(QStringLiteral("restore"), wizard);
    const QString restoreLog = wizard->logText();
    wizard->close();
    QCOMPARE(m_answers->messageTexts(), QStringList{"Are you sure you want to restore your collection?"});
    m_answers->clear();
    QTRY_VERIFY_WITH_TIMEOUT(window()->space()->isOpen(), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(liveBooks() == books, qPrintable(restoreLog), 20000);
    QCOMPARE(scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE title = 'Book 003'")).toInt(), copies);
    QVERIFY(QFileInfo::exists(m_folder + cover));
    // Closed, the folder is the backup byte for byte, the database too: opening and closing
    // the restored collection writes nothing into it.
    window()->closeCollection();
    const QMap<QString, QByteArray> restored = digests(m_folder);
    QVERIFY2(restored == saved, qPrintable(differences(restored, saved)));
    const QString databaseFile = QStringLiteral("datas/db.sqlite3");
    QCOMPARE(integrityOf(m_folder + databaseFile), QStringLiteral("ok"));
    QCOMPARE(recordsOf(m_folder + databaseFile), recordsOf(backup + QLatin1Char('/') + databaseFile));
    QVERIFY2(openFromStartPage(collectionName),
             qPrintable(QStringLiteral("the restored collection does not open again from the start page: ") +
                        window()->windowTitle() + QLatin1Char(' ') +
                        m_answers->messageTexts().join(QLatin1String(" | "))));
}
