#include "appversionmanager.h"
#include "bwlocalization.h"
#include "helpfixture.h"
#include "loopbackhttpserver.h"
#include "testsupport.h"
#include "uiupdate.h"
#include "updatedownload.h"
#include "urlregistry.h"
#include "windowcompositing.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QtTest>

// Receives the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// The update dialog: its change log, local or fetched, what it shows of a page without the
// marker, its painted frame, size grip and downloads link.
class TestUIUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void constructed();
    void shownChanges_data();
    void shownChanges();
    void remoteChanges_data();
    void remoteChanges();
    void secondFetchWins();
    void localChanges_data();
    void localChanges();
    void sizeGrip_data();
    void sizeGrip();
    void paintedFrame();
    void linksOfTheChangeLogAreInert();
    void downloadsLink();

private:
    std::unique_ptr<LoopbackHttpServer> m_server;
    QTemporaryDir m_languages;
    QTemporaryDir m_versions;
    UrlCatcher m_catcher;
};

namespace
{
const QString changesPath = QStringLiteral("/resources/changes_en.html");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
} // namespace

void TestUIUpdate::initTestCase()
{
    QVERIFY(m_languages.isValid() && m_versions.isValid());
    QVERIFY(HelpFixture::loadLanguages(m_languages.path(), {"en", "fr", "de"}));
    UpdateDownload::setTransferTimeout(2000);
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_catcher, "open");
}

void TestUIUpdate::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestUIUpdate::init()
{
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("en")));
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->listen());
    m_server->route(changesPath, LoopbackHttpServer::content("<p>Remote <!-- changes marker --> log</p>", "text/html"));
    UrlRegistry::setUrl(QStringLiteral("change_log"), m_server->url(changesPath).toString());
    UrlRegistry::setUrl(QStringLiteral("website"), QStringLiteral("https://example.org/index_en.html"));
    AppVersionManager::setVersionFolder(m_versions.path());
    m_catcher.urls.clear();
}

void TestUIUpdate::cleanup()
{
    m_server.reset();
    AppVersionManager::setVersionFolder(QString());
    UrlRegistry::setUrl(QStringLiteral("change_log"), QString());
    UrlRegistry::setUrl(QStringLiteral("website"), QString());
    WindowCompositing::force(WindowCompositing::PlatformAnswer);
}

void TestUIUpdate::constructed()
{
    UIUpdate dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("UIUpdate"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Checker"));
    QVERIFY(dialog.form().mLoadingContainer->isHidden());
    QPushButton *download = dialog.form().dbbButtons->button(QDialogButtonBox::Ok);
    QCOMPARE(download->text(), QStringLiteral("Download"));
    QVERIFY(!download->isEnabled());
    dialog.setDownloadEnabled(true);
    QVERIFY(download->isEnabled());
    QCOMPARE(dialog.form().ttbTop->buttons(), int(TarviskTitleBar::CloseButton));
    QCOMPARE(dialog.sizeGrip()->size(), QSize(12, 12));
    // Every dialog asks for the remote change log at once.
    QVERIFY(dialog.isLoading());
    QTRY_VERIFY(!dialog.isLoading());
    QCOMPARE(m_server->requestCount(changesPath), 1);
    QCOMPARE(dialog.form().teDetails->toPlainText(), QStringLiteral("Remote log"));
}

void TestUIUpdate::shownChanges_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");

    QTest::newRow("marker") << "<p>One</p><!-- changes marker -->"
                            << "One";
    QTest::newRow("marker in capitals") << "<p>Two</p><!-- CHANGES MARKER -->"
                                        << "Two";
    QTest::newRow("marker as text") << "<p>Changes Marker</p>"
                                    << "Changes Marker";
    QTest::newRow("no marker") << "<p>Three</p>"
                               << "Changes file not found at server";
    QTest::newRow("empty") << QString() << "Changes file not found at server";
}

void TestUIUpdate::shownChanges()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    UrlRegistry::setUrl(QStringLiteral("change_log"), QString());
    UIUpdate dialog;
    dialog.showChanges(html);
    QCOMPARE(dialog.form().teDetails->toPlainText(), shown);
}

void TestUIUpdate::remoteChanges_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("shown");

    const QString missing = QStringLiteral("Changes file not found at server");
    QTest::newRow("the page") << "page"
                              << "Remote log";
    QTest::newRow("error page holding the marker") << "error" << missing;
    QTest::newRow("empty answer") << "empty" << missing;
    QTest::newRow("page too large") << "large" << missing;
    QTest::newRow("no address") << "unregistered" << missing;
}

void TestUIUpdate::remoteChanges()
{
    QFETCH(QString, route);
    QFETCH(QString, shown);
    if (route == QLatin1String("error")) {
        LoopbackHttpServer::Reply reply = LoopbackHttpServer::content("<p>changes marker</p>", "text/html");
        reply.status = 404;
        reply.reason = "Not Found";
        m_server->route(changesPath, reply);
    } else if (route == QLatin1String("empty")) {
        m_server->route(changesPath, LoopbackHttpServer::content(QByteArray(), "text/html"));
    } else if (route == QLatin1String("large")) {
        m_server->route(changesPath, LoopbackHttpServer::content(
                                         "<!-- changes marker -->" + QByteArray(2 * 1024 * 1024, 'x'), "text/html"));
    } else if (route == QLatin1String("unregistered")) {
        UrlRegistry::setUrl(QStringLiteral("change_log"), QString());
    }
    UIUpdate dialog;
    QTRY_VERIFY(!dialog.isLoading());
    QCOMPARE(dialog.form().teDetails->toPlainText(), shown);
}

void TestUIUpdate::secondFetchWins()
{
    LoopbackHttpServer::Reply slow = LoopbackHttpServer::content("<p>First changes marker</p>", "text/html");
    slow.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    m_server->route(changesPath, slow);
    UIUpdate dialog;
    QTRY_COMPARE(m_server->requestCount(changesPath), 1);
    const QString second = QStringLiteral("/resources/second.html");
    m_server->route(second, LoopbackHttpServer::content("<p>Second</p><!-- changes marker -->", "text/html"));
    UrlRegistry::setUrl(QStringLiteral("change_log"), m_server->url(second).toString());
    dialog.loadChanges(false);
    QTRY_VERIFY(!dialog.isLoading());
    QCOMPARE(dialog.form().teDetails->toPlainText(), QStringLiteral("Second"));
    // The first fetch was dropped, not left to end later over the second's page.
    QCoreApplication::processEvents();
    QCOMPARE(dialog.form().teDetails->toPlainText(), QStringLiteral("Second"));
}

void TestUIUpdate::localChanges_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("shown");

    const QStringList both{"changes.html", "changes_en.html"};
    QTest::newRow("French reads changes.html") << "fr" << both << "Local changes.html";
    QTest::newRow("German reads changes_en.html") << "de" << both << "Local changes_en.html";
    QTest::newRow("English reads changes_en.html") << "en" << both << "Local changes_en.html";
    QTest::newRow("missing file leaves the text") << "en" << QStringList{"changes.html"} << "Before";
    QTest::newRow("file without marker") << "fr" << QStringList{"unmarked"} << "Changes file not found at server";
}

void TestUIUpdate::localChanges()
{
    QFETCH(QString, language);
    QFETCH(QStringList, files);
    QFETCH(QString, shown);
    QVERIFY(BwLocalization::setCurrentLanguage(language));
    QDir(m_versions.path()).removeRecursively();
    QDir().mkpath(m_versions.path());
    for (const QString &name : qAsConst(files)) {
        if (name == QLatin1String("unmarked"))
            writeFile(m_versions.filePath(QStringLiteral("changes.html")), "<p>No mark</p>");
        else
            writeFile(m_versions.filePath(name), "<p>Local " + name.toUtf8() + "</p><!-- changes marker -->");
    }
    UIUpdate dialog;
    dialog.setDetailsHtml(QStringLiteral("<p>Before</p>"));
    dialog.loadChanges(true);
    QVERIFY(!dialog.isLoading());
    QCOMPARE(dialog.form().teDetails->toPlainText(), shown);
    // The remote fetch of the constructor was dropped: nothing comes later over the local log.
    QVERIFY(m_server->requestCount(changesPath) <= 1);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.form().teDetails->toPlainText(), shown);
}

void TestUIUpdate::sizeGrip_data()
{
    QTest::addColumn<bool>("effect");
    QTest::addColumn<int>("distance");
    QTest::newRow("shadow off") << false << 3;
    QTest::newRow("shadow on") << true << 13;
}

void TestUIUpdate::sizeGrip()
{
    QFETCH(bool, effect);
    QFETCH(int, distance);
    WindowCompositing::force(effect ? WindowCompositing::AlwaysOn : WindowCompositing::AlwaysOff);
    UIUpdate dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.form().ttbTop->shadowWidth(), distance - 3);
    const QRect grip = dialog.sizeGrip()->geometry();
    QCOMPARE(dialog.width() - 1 - grip.right(), distance);
    QCOMPARE(dialog.height() - 1 - grip.bottom(), distance);
    dialog.resize(dialog.size() + QSize(40, 30));
    QTRY_COMPARE(dialog.width() - 1 - dialog.sizeGrip()->geometry().right(), distance);
    QCOMPARE(dialog.height() - 1 - dialog.sizeGrip()->geometry().bottom(), distance);
}

void TestUIUpdate::paintedFrame()
{
    WindowCompositing::force(WindowCompositing::AlwaysOn);
    // The change log the build installs.
    AppVersionManager::setVersionFolder(QStringLiteral(TARVISK_VERSION_FOLDER));
    UIUpdate dialog;
    dialog.setMessage(QStringLiteral("You own the last version of the application!"));
    dialog.loadChanges(true);
    QVERIFY(dialog.form().teDetails->toPlainText().startsWith(QLatin1String("Version ")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget *frame = dialog.form().wFrame;
    const QRect details = dialog.form().teDetails->geometry();
    const QImage image = frame->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const auto at = [&](int x, int y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
    // White inside the rounded frame above and below the text, and at the text's edges: no line
    // sets an empty band apart at the top or the bottom of the box.
    QCOMPARE(at(details.center().x(), details.top() - 8), QColor(Qt::white));
    QCOMPARE(at(details.center().x(), details.bottom() + 8), QColor(Qt::white));
    QCOMPARE(at(details.center().x(), details.top() - 1), QColor(Qt::white));
    QCOMPARE(at(details.center().x(), details.bottom() + 1), QColor(Qt::white));
    // Outside the frame, the dialog's own background.
    QVERIFY(at(details.center().x(), details.top() - 20) != QColor(Qt::white));
    TestSupport::grabForReview(&dialog, QStringLiteral("uiupdate"));
}

void TestUIUpdate::linksOfTheChangeLogAreInert()
{
    UIUpdate dialog;
    QTRY_VERIFY(!dialog.isLoading());
    dialog.showChanges(QStringLiteral("<a href=\"https://example.org/x.sh\">changes marker</a>"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTextEdit *details = dialog.form().teDetails;
    const QRect start = details->cursorRect(QTextCursor(details->document()));
    QTest::mouseClick(details->viewport(), Qt::LeftButton, Qt::NoModifier, start.center() + QPoint(4, 0));
    QCoreApplication::processEvents();
    QVERIFY(m_catcher.urls.isEmpty());
}

void TestUIUpdate::downloadsLink()
{
    UIUpdate dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLabel *label = dialog.form().lDownloadHomepage;
    QVERIFY(label->text().contains(QLatin1String("Click here to access the downloads home page.")));
    QVERIFY(label->text().contains(QLatin1String("href=\"https://example.org/index_en.html\"")));
    // The link starts at the label's left edge.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(4, label->height() / 2));
    QTRY_COMPARE(m_catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/index_en.html"))});
}

QTEST_MAIN(TestUIUpdate)
#include "tst_uiupdate.moc"
