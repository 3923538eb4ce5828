/*
 * Drives the publication dialog through its buttons on a real collection and checks the files,
 * uploads, messages and opened addresses that result. init() gives each test its own fixture,
 * catches what would go to the desktop and empties the Dropbox addresses; cleanup() takes the
 * handlers and the fixture away. Most tests write the publication settings first, build the dialog
 * on them, click, and wait for isBusy() to end before looking at the outcome. Message boxes and
 * file choosers are answered by the fixture's answers object. Since the web view may be absent,
 * the preview is read through shownInPhone(), which handles both cases, and main() prepares the
 * environment before the application exists.
 */
#include "applicationsettings.h"
#include "collectionspace.h"
#include "controllerfixture.h"
#include "ftptestserver.h"
#include "helplauncher.h"
#include "helpwindow.h"
#include "htmlexportsettings.h"
#include "modaldriver.h"
#include "quickscenes.h"
#include "testsupport.h"
#include "urlregistry.h"
#include "webpublicationdialog.h"
#include "websynchrolist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTranslator>

#include <unistd.h>

// Stands in for the desktop's browser and file manager.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in the order of opening. Tests clear it between steps so that an address can be tied to
    // the click that opened it.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by its name, given as the string "open" in init(), so it must
    // stay a slot with that name and a single QUrl argument.
    void open(const QUrl &url)
    {
        urls << url;
        emit opened();
    }
signals:
    void opened();
};

// The dialog driven by clicks: what Preview, Publish, Visit and "Rebuild all files" do on a
// real collection, what the target tab refuses, and that nothing closes it while it works.
class TestWebPublicationDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void previewShowsTheHomePage();
    void previewRefusedAsRoot();
    void whereTheSiteGoesIsTold_data();
    void whereTheSiteGoesIsTold();
    void refusals_data();
    void refusals();
    void closeIsRefusedWhileGenerating();
    void publishUploadsOnlyWhatChanged();
    void rebuildAllLeavesForeignFiles();
    void visit_data();
    void visit();
    void dropboxInstallPage_data();
    void dropboxInstallPage();
    void dropboxHelpLink();
    void storedHostedTargetOpensAsFtp();
    void templateCopy();
    void passwordIsStoredAsTyped();
    void linkFollowsTheTarget();
    void pictures();

private:
    // Gives null after a warning when no descendant has this name and type. click() checks for
    // null; many other callers use the result directly.
    template <typename T> T *child(WebPublicationDialog *dialog, const char *name)
    {
        T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    // Fetched from the collection at each call, so a test sees what the dialog has written since.
    HtmlExportSettings *record() const { return m_fixture->proxy->collectionSpaceData()->publicationSettings(); }
    // Ticks the entries in the dialog only. They reach the collection's settings when a generation
    // applies them, which previewShowsTheHomePage() checks by their number.
    void checkAllFilters(WebPublicationDialog *dialog)
    {
        auto *list = child<QListWidget>(dialog, "listContentToPublish");
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
    }
    // The click is delivered before this returns, so callers may test isBusy() on the next line. A
    // failing QVERIFY leaves this helper but not the test that called it.
    void click(QWidget *widget)
    {
        QVERIFY(widget && widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // The page the phone shows once the generation ended: the web view's, loaded, or where
    // the view cannot run, the one its offer opens in the browser.
    QUrl shownInPhone(WebPublicationDialog *dialog, QSignalSpy *loaded)
    {
        // Gives the page's address, "about:not-loaded" if no load succeeded within 60 seconds, or
        // an empty address if neither the view nor the message is visible. The spy must already be
        // listening when the page loads: a load that ended earlier would not be counted and the
        // wait would run out.
        auto *view = dialog->findChild<QWidget *>(QStringLiteral("web_preview"));
        auto *message = child<QLabel>(dialog, "label_preview_message");
        if (view && view->isVisible()) {
            // A load replaced by a newer one ends unsuccessful first.
            QDeadlineTimer deadline(60000);
            // Only the latest result counts, so an unsuccessful load keeps the loop waiting for
            // the next. The emptiness test comes first because last() needs an element. The time
            // left can reach 0 between the check and the wait, hence the minimum of 1 ms.
            while ((loaded->isEmpty() || !loaded->last().first().toBool()) && !deadline.hasExpired())
                loaded->wait(int(qMax<qint64>(1, deadline.remainingTime())));
            // No expected address equals this one, so the caller's comparison fails and prints the
            // reason.
            if (loaded->isEmpty() || !loaded->last().first().toBool())
                return QUrl(QStringLiteral("about:not-loaded"));
            // Read as a property because the view is known here only as a QWidget; the test needs
            // no web engine header for it.
            return view->property("url").toUrl();
        }
        if (!message || !message->isVisible())
            return QUrl();
        // Emptied so that the first entry is the one this link opens. If the link opens nothing,
        // value(0) gives an empty address instead of failing on the missing element.
        m_browser.urls.clear();
        emit message->linkActivated(QStringLiteral("open"));
        return m_browser.urls.value(0);
    }
    // Writes the stored settings, not the dialog's fields. Callers do this before they build the
    // dialog, which then opens with these values.
    void setLocalTarget(const QString &folder, const QString &sub)
    {
        record()->type_publication = HtmlExportSettings::LocalFolder;
        record()->custom_local_folder = folder;
        record()->sub_folder = sub;
    }

    // Owns the collection whose proxy the dialogs use. The dialogs are locals of the test
    // functions, so they are gone before cleanup() resets this.
    std::unique_ptr<ControllerFixture> m_fixture;
    UrlCatcher m_browser;
    // The "Sites" folder below the fixture's home. The path ends with a slash, and tests append
    // names to it directly.
    QString m_target;
};

void TestWebPublicationDialog::init()
{
    // The name "Books" comes back later, as the title of the home page and as the last part of the
    // default export folder.
    m_fixture = std::make_unique<ControllerFixture>(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(m_fixture->open());
    // Without filters checkAllFilters() would tick nothing, and comparing the number of chosen
    // filters would hold as 0 = 0.
    QVERIFY(!m_fixture->layout()->findActionFilters().isEmpty());
    m_browser.urls.clear();
    // The script scheme is in the list so that such an address, if the dialog let it through,
    // would turn up in the catcher and fail visit(). cleanup() must name the same schemes.
    for (const char *scheme : {"file", "http", "https", "javascript", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_browser, "open");
    m_target = m_fixture->home.makeDir(QStringLiteral("Sites"));
    // These addresses are set through static calls and outlive the fixture, so a value set by one
    // test or data row would carry over into the next.
    UrlRegistry::setUrl(QStringLiteral("dropbox_public_host"), QString());
    UrlRegistry::setUrl(QStringLiteral("dropbox_install"), QString());
}

void TestWebPublicationDialog::cleanup()
{
    for (const char *scheme : {"file", "http", "https", "javascript", "ftp"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    m_fixture.reset();
}

// Follows one preview from idle through busy to idle again, checking the controls in each state,
// and then publishes from the same dialog.
void TestWebPublicationDialog::previewShowsTheHomePage()
{
    setLocalTarget(m_target, QStringLiteral("books/"));
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    checkAllFilters(&dialog);
    auto *abort = child<QPushButton>(&dialog, "bt_abort");
    QVERIFY(!abort->isVisible());
    auto *loading = child<QLabel>(&dialog, "label_loading");
    QVERIFY(!loading->isVisible());
    click(child<QToolButton>(&dialog, "bt_preview"));
    QVERIFY(dialog.isBusy());
    QVERIFY(abort->isVisible());
    // The loading picture turns while the site is generated.
    QVERIFY(loading->isVisible());
    QCOMPARE(loading->movie()->state(), QMovie::Running);
    QVERIFY(!child<QTabWidget>(&dialog, "widget_pub_settings")->isEnabled());
    auto *view = dialog.findChild<QWidget *>(QStringLiteral("web_preview"));
    // QSignalSpy needs a live object and a signal. Without a web view it listens to the dialog's
    // own destruction, which cannot happen while the test runs; the string form of the signal
    // suits both cases. No events have been processed since the click, so no page load has been
    // missed.
    QSignalSpy loaded(view ? static_cast<QObject *>(view) : &dialog,
                      view ? SIGNAL(loadFinished(bool)) : SIGNAL(destroyed(QObject *)));
    // This macro also runs the event loop between its tries, which is what lets the generation go
    // on.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), 60000);

    const QString index = m_target + QStringLiteral("books/index.html");
    QVERIFY(QFile::exists(index));
    QVERIFY(QFile::exists(m_target + QStringLiteral("books/") + WebSynchroList::synchronizationFileName()));
    // The phone shows the site's home page, nothing opens by itself.
    QVERIFY(m_browser.urls.isEmpty());
    QCOMPARE(shownInPhone(&dialog, &loaded), QUrl::fromLocalFile(index));
    // Without the view, the label has to give the reason, compared in its HTML-escaped form
    // because the label holds markup.
    if (view) {
        QCOMPARE(view->property("title").toString(), QStringLiteral("Books"));
        QVERIFY(!dialog.logView()->isVisible());
    } else {
        QVERIFY(child<QLabel>(&dialog, "label_preview_message")
                    ->text()
                    .contains(WebPublicationDialog::previewUnavailableReason().toHtmlEscaped()));
    }
    const QString log = dialog.logView()->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("HTML elements generation finished !")), qPrintable(log));
    QVERIFY(child<QToolButton>(&dialog, "bt_preview")->isEnabled());
    QVERIFY(!abort->isVisible());
    QVERIFY(!loading->isVisible());
    QCOMPARE(loading->movie()->state(), QMovie::NotRunning);
    // The generation applied the choice to the collection.
    QCOMPARE(record()->selected_filters.size(), m_fixture->layout()->findActionFilters().size());
    QCOMPARE(m_fixture->proxy->collectionSpace()->htmlExportFolderPath(), m_target + QStringLiteral("books/"));

    // Publish with a local target only generates: nothing is uploaded, nothing opened.
    m_browser.urls.clear();
    loaded.clear();
    click(child<QToolButton>(&dialog, "bt_publish"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), 60000);
    QVERIFY(m_browser.urls.isEmpty());
    QVERIFY(!dialog.logView()->toPlainText().contains(QStringLiteral("Folder")));
}

void TestWebPublicationDialog::previewRefusedAsRoot()
{
    if (geteuid() != 0)
        QSKIP("the web engine's refusal is the system administrator's");
    // Chromium would end the program: the preview says so instead of starting it.
    const QByteArray kept = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // main() sets this variable for the whole program, so it has to be taken away to get a
    // refusal. It stays unset until the dialog is built, because the constructor settles whether
    // there is a web view.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const QString reason = WebPublicationDialog::previewUnavailableReason();
    setLocalTarget(m_target, QStringLiteral("books/"));
    // A home page and a synchronization file written by hand take the place of an earlier
    // generation, as this test starts none.
    m_fixture->home.writeFile(QStringLiteral("Sites/books/index.html"), "<title>Books</title>");
    m_fixture->home.writeFile(QStringLiteral("Sites/books/") + WebSynchroList::synchronizationFileName(), "");
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    // Put back before the first check. A check that fails leaves the function, and the tests after
    // it would otherwise run without the variable.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", kept);
    QVERIFY2(reason.contains(QStringLiteral("root")), qPrintable(reason));
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("web_preview")));
    dialog.show();
    // Only fills the parameter: with no web view, shownInPhone() goes by the message and never
    // reads the spy.
    QSignalSpy none(&dialog, &QObject::destroyed);
    QCOMPARE(shownInPhone(&dialog, &none), QUrl::fromLocalFile(m_target + QStringLiteral("books/index.html")));
    // Without the preview, the phone says where the site is.
    const QString message = child<QLabel>(&dialog, "label_preview_message")->text();
    QVERIFY2(message.contains((m_target + QStringLiteral("books")).toHtmlEscaped()), qPrintable(message));
    const QImage image = dialog.grab().toImage();
    image.save(QDir::tempPath() + QStringLiteral("/webpublication-refused.png"));
}

void TestWebPublicationDialog::whereTheSiteGoesIsTold_data()
{
    QTest::addColumn<QString>("localFolder"); // below the home; none chosen when empty
    QTest::addColumn<QString>("site");        // below the home
    // With no folder chosen the sub folder "books/", which the test stores in both rows, has no
    // effect: the site goes to a folder named after the collection. With "Sites" chosen it is
    // appended and gives "Sites/books".
    QTest::newRow("no folder chosen") << QString() << "Documents/Tarvisk/$html_export/Books";
    QTest::newRow("folder chosen") << "Sites"
                                   << "Sites/books";
}

void TestWebPublicationDialog::whereTheSiteGoesIsTold()
{
    QFETCH(QString, localFolder);
    QFETCH(QString, site);
    setLocalTarget(localFolder.isEmpty() ? QString() : m_fixture->home.makeDir(localFolder), QStringLiteral("books/"));
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    checkAllFilters(&dialog);
    auto *destination = child<QLineEdit>(&dialog, "edit_local_folder");
    QVERIFY(destination && destination->isVisible());
    QCOMPARE(destination->text().isEmpty(), localFolder.isEmpty());
    // An empty destination still says something where the user looks for it.
    const QImage field = destination->grab().toImage();
    // Takes a point 6 pixels from the right edge, at half height, as the bare background. The loop
    // counts the pixels in the left half that differ from it, leaving out 4 pixels at the edge so
    // that the frame is not counted. More than 20 of them mean that some text is drawn.
    const QColor blank = field.pixelColor(field.width() - 6, field.height() / 2);
    int drawn = 0;
    for (int x = 4; x < field.width() / 2; ++x)
        for (int y = 4; y < field.height() - 4; ++y)
            drawn += field.pixelColor(x, y) != blank;
    QVERIFY2(drawn > 20, qPrintable(QStringLiteral("%1 pixels drawn in the destination field").arg(drawn)));

    click(child<QToolButton>(&dialog, "bt_publish"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), 60000);
    // For the second row this is the home path followed by "/Sites/books"; the slash is added here
    // because path() does not end with one.
    const QString folder = m_fixture->home.path() + QLatin1Char('/') + site;
    QVERIFY(QFile::exists(folder + QStringLiteral("/index.html")));
    // The address line names it, and so does the phone where the preview cannot run.
    const QString address = child<QTextBrowser>(&dialog, "label_pub_adress")->toPlainText();
    QVERIFY2(address.contains(folder), qPrintable(address));
    auto *message = child<QLabel>(&dialog, "label_preview_message");
    if (message->isVisible())
        QVERIFY2(message->text().contains(folder.toHtmlEscaped()), qPrintable(message->text()));
    else
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("web_preview"))->isVisible());
}

// Each row is a target that has to be turned down with exactly one message, the same for all three
// buttons that start a generation.
void TestWebPublicationDialog::refusals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("localFolder");
    QTest::addColumn<QString>("subFolder");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("message");
    QTest::newRow("ftp without host") << int(HtmlExportSettings::Ftp) << QString() << QString() << QString()
                                      << "Ftp Settings is not valid !";
    QTest::newRow("chosen folder itself") << int(HtmlExportSettings::LocalFolder) << "Sites" << QString() << QString()
                                          << "You have to use a subfolder when publishing into a folder";
    // A sub folder of ".." leads out of the chosen folder. The next row, "a/../..", starts inside
    // but goes down one level and up two, so it ends in the same parent: the path has to be
    // resolved, not just compared with "..".
    QTest::newRow("chosen folder, ..") << int(HtmlExportSettings::LocalFolder) << "Sites"
                                       << ".." << QString()
                                       << "You have to use a subfolder when publishing into a folder";
    QTest::newRow("chosen folder, a/../..")
        << int(HtmlExportSettings::LocalFolder) << "Sites"
        << "a/../.." << QString() << "You have to use a subfolder when publishing into a folder";
    // Nothing but separators names no folder, so "//" counts as empty. The wording differs because
    // the chosen folder is the "Dropbox/Public" of the home.
    QTest::newRow("dropbox without sub folder")
        << int(HtmlExportSettings::LocalFolder) << "Dropbox/Public"
        << "//" << QString() << "You have to use a subfolder when using Dropbox";
    // The host is filled in here, so the check gets as far as the folder "www/../..", which the
    // test sets for all rows. In the first row the same folder is stored, but the missing host is
    // the only thing reported.
    QTest::newRow("ftp folder ..") << int(HtmlExportSettings::Ftp) << QString() << QString() << "localhost"
                                   << "The folder names may not be \".\" or \"..\".";
}

void TestWebPublicationDialog::refusals()
{
    QFETCH(int, type);
    QFETCH(QString, localFolder);
    QFETCH(QString, subFolder);
    QFETCH(QString, host);
    QFETCH(QString, message);
    record()->type_publication = type;
    record()->custom_local_folder = localFolder.isEmpty() ? QString() : m_fixture->home.makeDir(localFolder);
    record()->sub_folder = subFolder;
    FtpSettings *ftp = record()->ftpSettings();
    ftp->host = host;
    ftp->login = QStringLiteral("user");
    ftp->setPassword(QStringLiteral("secret"));
    ftp->folder = QStringLiteral("www/../..");
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    checkAllFilters(&dialog);
    // The validators let a typed value through; a stored one is checked all the same.
    child<QLineEdit>(&dialog, "edit_subfolder")->setText(subFolder);
    // The first two are tool buttons and "bt_refresh" is a push button, so looking it up as a tool
    // button fails first and logs "no bt_refresh". That line in the output is expected. The cast
    // gives both branches a common type.
    for (const char *button : {"bt_preview", "bt_publish", "bt_refresh"}) {
        // Forgets the message of the previous button, since the comparison below expects a list of
        // exactly one.
        m_fixture->answers->clear();
        click(child<QToolButton>(&dialog, button) ? static_cast<QWidget *>(child<QToolButton>(&dialog, button))
                                                  : child<QPushButton>(&dialog, button));
        QVERIFY2(!dialog.isBusy(), button);
        QCOMPARE(m_fixture->answers->messageTexts(), QStringList{message});
    }
    // Nothing was generated anywhere.
    QVERIFY(QDir(m_target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // The default export folder must not have been created either, which matters for the FTP rows,
    // where no local folder is chosen.
    QVERIFY(!QDir(HtmlExportSettings::htmlExportFolder()).exists());
    QVERIFY(m_browser.urls.isEmpty());
}

void TestWebPublicationDialog::closeIsRefusedWhileGenerating()
{
    setLocalTarget(m_target, QStringLiteral("books/"));
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    checkAllFilters(&dialog);
    QSignalSpy finished(&dialog, &QDialog::finished);
    click(child<QToolButton>(&dialog, "bt_preview"));
    QVERIFY(dialog.isBusy());
    // Three ways to close a dialog: the direct call, the Escape key and the window's close
    // request. Each has to leave it open without emitting finished().
    dialog.reject();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    QVERIFY(dialog.isVisible());
    QVERIFY(finished.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), 60000);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Exactly one signal, from the Escape pressed after the work ended. The refused attempts were
    // dropped, not kept for later.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!dialog.isVisible());
}

// Publishes three times from one dialog to a local FTP server: first everything, then nothing,
// then everything again to another folder.
void TestWebPublicationDialog::publishUploadsOnlyWhatChanged()
{
    FtpTestServer server;
    QVERIFY(server.isRunning());
    record()->type_publication = HtmlExportSettings::Ftp;
    record()->sub_folder = QStringLiteral("site/");
    FtpSettings *ftp = record()->ftpSettings();
    ftp->host = QStringLiteral("127.0.0.1");
    // The port comes from the running test server, so it has to be read after the server was
    // created.
    ftp->port = server.port();
    ftp->login = QStringLiteral("user");
    ftp->setPassword(QStringLiteral("secret"));
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    checkAllFilters(&dialog);
    // The log is cleared first so that the text read after a run belongs to that run alone. A
    // failed check inside leaves only the lambda.
    auto publish = [&] {
        dialog.logView()->clear();
        click(child<QToolButton>(&dialog, "bt_publish"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), 60000);
    };
    publish();
    QString log = dialog.logView()->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("HTML publication finished !")), qPrintable(log));
    // The log is shown to the user, so the password set above must not appear in it.
    QVERIFY(!log.contains(QStringLiteral("secret")));
    QVERIFY(QFile::exists(server.root() + QStringLiteral("site/index.html")));
    QVERIFY(m_browser.urls.isEmpty());

    // The same server and folders: the log of what it holds is kept, nothing is sent again,
    // also when only the port's spelling or the passive mode changed.
    child<QCheckBox>(&dialog, "cb_passive_mode")->setChecked(false);
    // Off and on again: the setting ends as it was, but the dialog has seen two changes. Neither
    // may make it forget what the server already holds.
    child<QCheckBox>(&dialog, "cb_passive_mode")->setChecked(true);
    // Leaves only the commands of the second run to search. STOR is the FTP command that sends a
    // file, so its absence proves that nothing was uploaded, whatever the log says.
    server.clearEvents();
    publish();
    log = dialog.logView()->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("Nothing to publish !")), qPrintable(log));
    QVERIFY(!server.events().join(QLatin1Char('\n')).contains(QStringLiteral("STOR")));

    // Another sub folder is another place on the server: everything goes there.
    auto *sub = child<QLineEdit>(&dialog, "edit_subfolder");
    // Typed without a closing slash, unlike the stored "site/", and still taken as a folder: the
    // page arrives at "other/index.html".
    sub->clear();
    QTest::keyClicks(sub, QStringLiteral("other"));
    publish();
    log = dialog.logView()->toPlainText();
    QVERIFY2(!log.contains(QStringLiteral("Nothing to publish !")), qPrintable(log));
    QVERIFY(QFile::exists(server.root() + QStringLiteral("other/index.html")));
}

void TestWebPublicationDialog::rebuildAllLeavesForeignFiles()
{
    setLocalTarget(m_target, QStringLiteral("books/"));
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    checkAllFilters(&dialog);
    auto *view = dialog.findChild<QWidget *>(QStringLiteral("web_preview"));
    QSignalSpy loaded(view ? static_cast<QObject *>(view) : &dialog,
                      view ? SIGNAL(loadFinished(bool)) : SIGNAL(destroyed(QObject *)));
    click(child<QToolButton>(&dialog, "bt_preview"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), 60000);
    const QString site = m_target + QStringLiteral("books/");
    // The first site is shown before its home page goes: a page that goes while the engine
    // reads it is not what this is about.
    QCOMPARE(shownInPhone(&dialog, &loaded), QUrl::fromLocalFile(site + QStringLiteral("index.html")));
    // The first page's successful load would otherwise satisfy shownInPhone() at once, before the
    // rebuilt page has loaded.
    loaded.clear();
    // A file the generator did not make has to survive, while the home page removed next has to
    // come back. The second shows that the button really generated again.
    const QString foreign = m_fixture->home.writeFile(QStringLiteral("Sites/books/mine.txt"), "kept");
    QFile::remove(site + QStringLiteral("index.html"));
    m_browser.urls.clear();
    click(child<QPushButton>(&dialog, "bt_refresh"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), 60000);
    QVERIFY(QFile::exists(foreign));
    QVERIFY(QFile::exists(site + QStringLiteral("index.html")));
    QCOMPARE(shownInPhone(&dialog, &loaded), QUrl::fromLocalFile(site + QStringLiteral("index.html")));
}

void TestWebPublicationDialog::visit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("localFolder");
    QTest::addColumn<QString>("subFolder");
    QTest::addColumn<QString>("viewing");
    QTest::addColumn<QString>("dropboxHost");
    // The prefix tells what to compare: "file:" is a path below the home folder, "message:" a text
    // with no address opened, and anything else is the address itself.
    QTest::addColumn<QString>("expected"); // "message:" + text when nothing opens
    QTest::newRow("local folder") << int(HtmlExportSettings::LocalFolder) << "Sites"
                                  << "books/" << QString() << QString() << "file:Sites/books/";
    // With no id stored, "xxxxx" takes its place in the address, between the host with "/u/" and
    // the sub folder with its index page.
    QTest::newRow("dropbox, no id") << int(HtmlExportSettings::LocalFolder) << "Dropbox/Public"
                                    << "books" << QString() << "https://dl.example.org"
                                    << "https://dl.example.org/u/xxxxx/books/index.html";
    QTest::newRow("dropbox, host unset") << int(HtmlExportSettings::LocalFolder) << "Dropbox/Public"
                                         << "books" << QString() << QString()
                                         << "message:The Dropbox public address is not set up.";
    QTest::newRow("ftp") << int(HtmlExportSettings::Ftp) << QString() << "tarvisk/"
                         << "http://example.org/" << QString() << "http://example.org/tarvisk";
    QTest::newRow("ftp, no viewing url") << int(HtmlExportSettings::Ftp) << QString() << "tarvisk/" << QString()
                                         << QString()
                                         << "message:Please set a viewing url in your publication settings.";
    // A script address is treated like a missing one. The same message appears and nothing reaches
    // the catcher, which also listens for this scheme.
    QTest::newRow("ftp, script address") << int(HtmlExportSettings::Ftp) << QString() << QString()
                                         << "javascript:alert(1)" << QString()
                                         << "message:Please set a viewing url in your publication settings.";
}

void TestWebPublicationDialog::visit()
{
    QFETCH(int, type);
    QFETCH(QString, localFolder);
    QFETCH(QString, subFolder);
    QFETCH(QString, viewing);
    QFETCH(QString, dropboxHost);
    QFETCH(QString, expected);
    UrlRegistry::setUrl(QStringLiteral("dropbox_public_host"), dropboxHost);
    record()->type_publication = type;
    record()->custom_local_folder = localFolder.isEmpty() ? QString() : m_fixture->home.makeDir(localFolder);
    record()->sub_folder = subFolder;
    record()->ftpSettings()->viewing_url = viewing;
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    // No site is generated before this click and nothing is waited for: the address or the message
    // must be there when the click returns.
    click(child<QToolButton>(&dialog, "bt_visit"));
    if (expected.startsWith(QLatin1String("message:"))) {
        QVERIFY(m_browser.urls.isEmpty());
        // mid(8) cuts off "message:" and mid(5) below cuts off "file:", so "file:Sites/books/"
        // becomes "/Sites/books/" below the home path.
        QCOMPARE(m_fixture->answers->messageTexts(), QStringList{expected.mid(8)});
    } else if (expected.startsWith(QLatin1String("file:"))) {
        QCOMPARE(m_browser.urls,
                 QList<QUrl>{QUrl::fromLocalFile(m_fixture->home.path() + QLatin1Char('/') + expected.mid(5))});
    } else {
        QCOMPARE(m_browser.urls, QList<QUrl>{QUrl(expected)});
    }
}

void TestWebPublicationDialog::dropboxHelpLink()
{
    // The manual the build installs.
    setHelpDataFolder(QStringLiteral(TARVISK_DATAS_DIR));
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    auto *label = child<QLabel>(&dialog, "label_how_to_find_my_dropbox_id");
    QVERIFY(label);
    // The link's target is the text that linkActivated() carries, so the signal sent by hand below
    // matches what a click on it would send.
    QVERIFY2(label->text().contains(QStringLiteral("href=\"dropbox\"")), qPrintable(label->text()));
    ModalDriver driver;
    QString shown;
    // Queued before the link is activated, because the help window is modal and the emit does not
    // return until it is closed. reject() at the end of the callback closes it.
    driver.queue([&](QWidget *window) {
        auto *help = qobject_cast<HelpWindow *>(window);
        QVERIFY(help);
        // The page is waited for, as it need not be set yet when the window appears.
        QTRY_VERIFY(help->viewer()->source().toString().endsWith(QLatin1String("/dropbox.html")));
        shown = help->viewer()->source().toString();
        help->reject();
    });
    emit label->linkActivated(QStringLiteral("dropbox"));
    // The folder is a program-wide setting. It is reset before the checks below, which leave the
    // function when they fail.
    setHelpDataFolder(QString());
    QCOMPARE(driver.seen(), QStringList{QStringLiteral("HelpWindow")});
    QVERIFY2(shown.endsWith(QLatin1String("/dropbox.html")), qPrintable(shown));
}

void TestWebPublicationDialog::dropboxInstallPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("unset") << QString();
    QTest::newRow("set") << "https://install.example.org/linux";
}

void TestWebPublicationDialog::dropboxInstallPage()
{
    QFETCH(QString, page);
    // Set before the dialog is built. With an empty page the button has nothing to open and must
    // explain that in a message.
    UrlRegistry::setUrl(QStringLiteral("dropbox_install"), page);
    setLocalTarget(m_target, QStringLiteral("books/"));
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    // No "Dropbox/Public" under the home folder: the button offers the installation.
    auto *button = child<QToolButton>(&dialog, "bt_dropbox");
    QVERIFY(button && button->isVisible());
    QCOMPARE(child<QToolButton>(&dialog, "bt_dropbox")->text(), QStringLiteral("Install dropbox"));
    click(button);
    if (page.isEmpty()) {
        QVERIFY(m_browser.urls.isEmpty());
        QCOMPARE(m_fixture->answers->messageTexts(), QStringList{"The Dropbox installation page is not set up."});
    } else {
        QCOMPARE(m_browser.urls, QList<QUrl>{QUrl(page)});
        QVERIFY(m_fixture->answers->messageTexts().isEmpty());
    }
}

// Goes through the customization page in order: when the copy button is enabled, what refusing and
// accepting the question do, and what OK stores.
void TestWebPublicationDialog::templateCopy()
{
    const QString folder = m_fixture->home.makeDir(QStringLiteral("MyTemplate"));
    // Two of these files, the style sheet and the notes, are the user's own and have to survive
    // the copy. "index.html" shares its name with a template file and has to be replaced.
    m_fixture->home.writeFile(QStringLiteral("MyTemplate/res/kept/mine.css"), "mine");
    m_fixture->home.writeFile(QStringLiteral("MyTemplate/index.html"), "old");
    m_fixture->home.writeFile(QStringLiteral("MyTemplate/notes.txt"), "mine");
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    // The customization controls are on the page with index 3. It has to be the current one, since
    // mouse clicks need a visible widget.
    child<QTabWidget>(&dialog, "widget_pub_settings")->setCurrentIndex(3);
    auto *group = child<QGroupBox>(&dialog, "groupBox_html_customization");
    auto *copy = child<QPushButton>(&dialog, "bt_reset_location_template_folder");
    QVERIFY(!copy->isEnabled());
    group->setChecked(true);
    // Without a folder there is nothing to copy into.
    QVERIFY(!copy->isEnabled());
    // Queued before the click: the button opens a folder chooser, which takes this answer.
    m_fixture->answers->queueFile(folder);
    click(child<QToolButton>(&dialog, "bt_location_template_folder"));
    QVERIFY(copy->isEnabled());
    // The button needs both a ticked group and a folder. Unticking disables it, and ticking again
    // is enough to get it back because the folder is kept.
    group->setChecked(false);
    QVERIFY(!copy->isEnabled());
    group->setChecked(true);
    QVERIFY(copy->isEnabled());
    // Ticking and choosing stay in the dialog. The record changes only with OK, at the end of this
    // test.
    QVERIFY(!record()->has_custom_template_folder);

    // Answering No must copy nothing. "listing.html" is checked because it was not in the folder
    // before, so its presence would give a copy away.
    m_fixture->answers->queueButton(QMessageBox::No);
    click(copy);
    QCOMPARE(m_fixture->answers->messageTexts(), QStringList{"Confirm you want to replace existing templates files ?"});
    QVERIFY(!QFile::exists(folder + QStringLiteral("listing.html")));

    m_fixture->answers->queueButton(QMessageBox::Yes);
    click(copy);
    QVERIFY(QFile::exists(folder + QStringLiteral("listing.html")));
    QVERIFY(QFile::exists(folder + QStringLiteral("res/jquery.js")));
    QVERIFY(QFile::exists(folder + QStringLiteral("res/kept/mine.css")));
    QVERIFY(QFile::exists(folder + QStringLiteral("notes.txt")));
    QFile index(folder + QStringLiteral("index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    // A changed content shows that the file was overwritten; its existence would prove nothing, as
    // it was there from the start.
    QVERIFY(index.readAll() != "old");

    click(child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok));
    QVERIFY(record()->has_custom_template_folder);
    // The folder path ends with a slash, so its last section is empty and the folder's name is the
    // second from the end: ".../MyTemplate/" gives "MyTemplate" at -2.
    QCOMPARE(HtmlExportSettings::templateFolder(*record()).section(QLatin1Char('/'), -2, -2),
             QStringLiteral("MyTemplate"));
}

// A record that still names the hosted service is shown as FTP, and OK then writes FTP back, so
// the old type does not outlive the first confirmation.
void TestWebPublicationDialog::storedHostedTargetOpensAsFtp()
{
    record()->type_publication = HtmlExportSettings::MobileMe;
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    auto *type = child<QComboBox>(&dialog, "cb_type_publication");
    QCOMPARE(type->currentData().toInt(), int(HtmlExportSettings::Ftp));
    QVERIFY(child<QLineEdit>(&dialog, "edit_ftp_host")->isVisible());
    click(child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(record()->type_publication, int(HtmlExportSettings::Ftp));
}

void TestWebPublicationDialog::passwordIsStoredAsTyped()
{
    record()->type_publication = HtmlExportSettings::Ftp;
    record()->ftpSettings()->login = QStringLiteral("user");
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    auto *password = child<QLineEdit>(&dialog, "edit_ftp_password");
    auto *host = child<QLineEdit>(&dialog, "edit_ftp_host");
    host->clear();
    // Typed key by key because that goes through the field's validator, which setText() would
    // bypass. The "/" is refused while the letters around it are accepted.
    QTest::keyClicks(host, QStringLiteral("ftp.example/org"));
    // The host takes no "/".
    QCOMPARE(host->text(), QStringLiteral("ftp.exampleorg"));
    password->clear();
    // Spaces in front, in the middle and at the end are part of the password and must not be
    // trimmed or merged.
    QTest::keyClicks(password, QStringLiteral(" a  b "));
    click(child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok));
    QCOMPARE(record()->ftpSettings()->password(), QStringLiteral(" a  b "));
    QCOMPARE(record()->ftpSettings()->host, QStringLiteral("ftp.exampleorg"));
}

void TestWebPublicationDialog::linkFollowsTheTarget()
{
    setLocalTarget(m_target, QStringLiteral("books/"));
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    auto *link = child<QTextBrowser>(&dialog, "label_pub_adress");
    QVERIFY2(link->toPlainText().contains(QStringLiteral("Sites/books")), qPrintable(link->toPlainText()));
    auto *type = child<QComboBox>(&dialog, "cb_type_publication");
    type->setCurrentIndex(type->findData(int(HtmlExportSettings::Ftp)));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand.
    emit type->activated(type->currentIndex());
    // An FTP site is generated in the default export folder, so the line now names that folder and
    // no longer "Sites/books".
    QVERIFY2(link->toPlainText().contains(QStringLiteral("$html_export/Books")), qPrintable(link->toPlainText()));
    // The record stays as it was until something is applied.
    QCOMPARE(record()->type_publication, int(HtmlExportSettings::LocalFolder));
}

void TestWebPublicationDialog::pictures()
{
    setLocalTarget(m_target, QStringLiteral("books/"));
    // The captions as the program shows them, from its English catalogue.
    QTranslator english;
    QVERIFY(
        english.load(ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("languages/tarvisk_en.qm")));
    // The translator is needed only while the dialog is built, as the captions are set then. The
    // check on "Visit" after its removal shows that they keep their English text.
    QCoreApplication::installTranslator(&english);
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lVisit"))->text(), QStringLiteral("Visit"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tabs = child<QTabWidget>(&dialog, "widget_pub_settings");
    const QString folder = QDir::tempPath() + QStringLiteral("/webpublication-");
    // One image for each tab, numbered by its index, so a new tab gets its own without a change
    // here.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        const QImage image = dialog.grab().toImage();
        QVERIFY(!image.isNull());
        image.save(folder + QString::number(i) + QStringLiteral(".png"));
    }
    tabs->setCurrentIndex(0);
    auto *type = child<QComboBox>(&dialog, "cb_type_publication");
    type->setCurrentIndex(type->findData(int(HtmlExportSettings::Ftp)));
    emit type->activated(type->currentIndex());
    dialog.grab().save(folder + QStringLiteral("ftp.png"));
    type->setCurrentIndex(type->findData(int(HtmlExportSettings::LocalFolder)));
    emit type->activated(type->currentIndex());
    checkAllFilters(&dialog);
    auto *view = dialog.findChild<QWidget *>(QStringLiteral("web_preview"));
    QSignalSpy loaded(view ? static_cast<QObject *>(view) : &dialog,
                      view ? SIGNAL(loadFinished(bool)) : SIGNAL(destroyed(QObject *)));
    click(child<QToolButton>(&dialog, "bt_preview"));
    // Has to hold for the next image to show the busy state. Grabbing comes before the wait, while
    // the generation is still under way.
    QVERIFY(dialog.isBusy());
    dialog.grab().save(folder + QStringLiteral("busy.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), 60000);
    QVERIFY(!shownInPhone(&dialog, &loaded).isEmpty());
    // The page drawn in the phone once the engine has painted its title.
    const auto inked = [view]() {
        // Searches the upper left of the page, at most 200 by 80 pixels, for one pixel darker than
        // middle grey. qMin() keeps the coordinates inside the image when the view is smaller.
        const QImage page = view->grab().toImage();
        for (int y = 0; y < qMin(80, page.height()); ++y)
            for (int x = 0; x < qMin(200, page.width()); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // A loaded page is not necessarily painted yet, so it is grabbed repeatedly for up to 15
    // seconds. Without a view there is nothing to wait for, and the lambda must not run because it
    // uses the pointer.
    if (view)
        QTRY_VERIFY_WITH_TIMEOUT(inked(), 15000);
    dialog.grab().save(folder + QStringLiteral("preview.png"));
}

// Written out because QTEST_MAIN leaves no room for steps before the application object, and the
// environment and the drawing mode have to be settled by then.
int main(int argc, char *argv[])
{
    // CI runs as root, where Chromium runs only without its sandbox. The scenes and windows as
    // the program's main makes them: no shared OpenGL contexts, raster windows.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QuickScenes::drawInSoftware();
    QApplication app(argc, argv);
    TestWebPublicationDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webpublicationdialog.moc"
