#include "applicationsettings.h"
#include "barcodesound.h"
#include "mainwindow.h"
#include "messagelog.h"
#include "mobilebarcodescanner.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "searchserviceconfiguration.h"
#include "searchwidgetmodel.h"
#include "stylizedbutton.h"
#include "testsupport.h"
#include "webimportfixture.h"

#include <QKeyEvent>
#include <QSettings>
#include <QUrlQuery>
#include <QtTest>

// Codes reach the web import window from every source and are looked up online: a
// keyboard-wedge scanner typing into the main window or into its search field (whose text a
// scan leaves as it was, while a person's typing goes in), the mobile scanning service (each
// code it hands once, its key told nowhere), a code alone found joining the items to import;
// the sound of a code read when the settings want it.
class TestWebImportBarcodes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wedgeIntoTheMainWindow();
    void wedgeIntoTheSearchField_data();
    void wedgeIntoTheSearchField();
    void mobileCodesQueuedOnce();
    void mobileServiceNotConfigured();
    void sound_data();
    void sound();
};

namespace
{
const QString code = QStringLiteral("3700301007806");

// The keys of the text as a scanner or a person types them: the time stamps the gap apart.
void type(QObject *target, const QString &text, int gapMs, bool returnAfter)
{
    static ulong stamp = 1000;
    for (const QChar c : text) {
        stamp += ulong(gapMs);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        press.setTimestamp(stamp);
        QCoreApplication::sendEvent(target, &press);
    }
    if (returnAfter) {
        stamp += ulong(gapMs);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        press.setTimestamp(stamp);
        QCoreApplication::sendEvent(target, &press);
    }
    stamp += 10000;
}

// The Amazon look-ups of that code the service received.
int lookups(WebImportFixture &f, const QString &looked)
{
    int count = 0;
    for (const LoopbackHttpServer::Request &request : f.amazon.received())
        if (request.body.contains("ItemLookup") && request.body.contains("<ItemId>" + looked.toLatin1() + "</ItemId>"))
            ++count;
    return count;
}

WebImportWidget *windowOf(GuiProxy *proxy)
{
    WebImportWindowInterface *window = proxy ? proxy->webImportWindow() : nullptr;
    return window ? qobject_cast<WebImportWidget *>(window->widget()) : nullptr;
}
} // namespace

void TestWebImportBarcodes::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestWebImportBarcodes::wedgeIntoTheMainWindow()
{
    WebImportFixture f;
    QVERIFY(f.setUp({WebImportFixture::Amazon}, false));
    f.routeAmazon(QStringLiteral("reply-video.xml"));
    ApplicationSettings::instance()->showWelcomeWidgetAtStartup = true;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openCollection(WebImportFixture::collectionName(), true));
    QSignalSpy opened(window.controller(), &GuiProxy::collectionOpened);
    QVERIFY(opened.wait(10000) || window.controller()->currentViewPanel());
    // The collection's masks are the web's to fill: the commands are offered.
    QVERIFY(window.importFromWebAction()->isVisible());
    QVERIFY(window.toolBar()->webImportButton()->isVisible());

    type(&window, code, 12, true);
    QTRY_VERIFY(windowOf(window.controller()));
    WebImportWidget *web = windowOf(window.controller());
    QTRY_COMPARE(web->importList()->topLevelItemCount(), 1);
    QCOMPARE(lookups(f, code), 1);
    QCOMPARE(web->importList()->topLevelItem(0)->text(0), QStringLiteral("Metropolis"));
    // The status's new text is laid out once the posted layout requests ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    TestSupport::grabForReview(web, QStringLiteral("webimport-wedge"));
    window.controller()->closeWebImportAndCard();
    window.closeCollection();
}

void TestWebImportBarcodes::wedgeIntoTheSearchField_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("looked");
    QTest::newRow("a scanner") << 12 << QString() << 1;
    QTest::newRow("a person") << 180 << code << 0;
}

void TestWebImportBarcodes::wedgeIntoTheSearchField()
{
    QFETCH(int, gap);
    QFETCH(QString, text);
    QFETCH(int, looked);
    WebImportFixture f;
    QVERIFY(f.setUp({WebImportFixture::Amazon}));
    f.routeAmazon(QStringLiteral("reply-video.xml"));
    SearchEdit *field = f.collection.searchField();
    QVERIFY(field);
    QVERIFY(field->hasBarcodeRecognition());
    field->edit()->setFocus();
    type(field->edit(), code, gap, true);
    // A person's digits come in at the pace they were typed: wait until all are there.
    QTRY_COMPARE(field->text(), text);
    if (looked == 0) {
        QCOMPARE(f.collection.proxy->globalSearchText(), code);
        QVERIFY(!f.collection.proxy->webImportWindow());
        return;
    }
    QVERIFY(f.collection.proxy->globalSearchText().isEmpty());
    QTRY_VERIFY(windowOf(f.collection.proxy));
    WebImportWidget *web = windowOf(f.collection.proxy);
    QTRY_COMPARE(web->importList()->topLevelItemCount(), 1);
    QCOMPARE(lookups(f, code), looked);
}

void TestWebImportBarcodes::mobileCodesQueuedOnce()
{
    WebImportFixture f;
    QVERIFY(f.setUp({WebImportFixture::Amazon}));
    f.routeAmazon(QStringLiteral("reply-book.xml"));
    f.site.route(QStringLiteral("/barcodes.php"),
                 LoopbackHttpServer::content("9782266233200\n" + code.toLatin1() + "\n", "text/plain"));
    ApplicationSettings::instance()->scanningAlreadyShowInfos = false;
    MessageLog log;
    WebImportWidget *window = f.window();
    QVERIFY(window);
    // The service hands each scan once: after its first answer, it has nothing more.
    window->mobileScanner()->setInterval(5000);
    WebImportFixture::whenRequested(&f.site, QStringLiteral("/barcodes.php"), 0, [&f, window] {
        f.site.route(QStringLiteral("/barcodes.php"), LoopbackHttpServer::content(QByteArray(), "text/plain"));
        window->mobileScanner()->setInterval(20);
    });
    QVERIFY(window->scanButton()->isEnabled());
    QTest::mouseClick(window->scanButton(), Qt::LeftButton);
    QVERIFY(window->scanButton()->isChecked());
    // Explained the first time only.
    QCOMPARE(f.collection.answers->messages().size(), 1);
    QVERIFY(ApplicationSettings::instance()->scanningAlreadyShowInfos);
    QTRY_COMPARE_WITH_TIMEOUT(lookups(f, code), 1, 20000);
    QCOMPARE(lookups(f, QStringLiteral("9782266233200")), 1);
    QTRY_VERIFY(f.site.requestCount(QStringLiteral("/barcodes.php")) >= 5);
    QTRY_VERIFY(!window->engine()->isBusy() && window->queuedCodes().isEmpty());
    QCOMPARE(lookups(f, code) + lookups(f, QStringLiteral("9782266233200")), 2);
    QTest::mouseClick(window->scanButton(), Qt::LeftButton);
    QVERIFY(!window->mobileScanner()->isRunning());
    QTest::mouseClick(window->scanButton(), Qt::LeftButton);
    QCOMPARE(f.collection.answers->messages().size(), 1);
    QTest::mouseClick(window->scanButton(), Qt::LeftButton);

    const QString key = MobileBarcodeScanner::requestKey();
    QVERIFY(!key.isEmpty());
    const QUrlQuery sent(QUrl(f.site.received().first().target).query());
    QCOMPARE(sent.queryItemValue(QStringLiteral("crc")), key);
    QStringList told = MessageLog::lines() + f.collection.answers->messageTexts();
    told << window->errorText() << window->statusText();
    for (const QString &line : qAsConst(told))
        QVERIFY2(!line.contains(key), qPrintable(line));
}

void TestWebImportBarcodes::mobileServiceNotConfigured()
{
    WebImportFixture f;
    QVERIFY(f.setUp({WebImportFixture::Amazon}));
    // An installation without the scanning service.
    QFile file(f.dir.filePath(QStringLiteral("without-scanner.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    SearchServiceConfiguration::setFilePath(file.fileName());
    ApplicationSettings::instance()->scanningAlreadyShowInfos = false;
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(!window->scanButton()->isEnabled());
    QCOMPARE(window->scanButton()->toolTip(), QStringLiteral("The mobile scanning service is not configured here."));
    QTest::mouseClick(window->scanButton(), Qt::LeftButton);
    QVERIFY(!window->mobileScanner()->isRunning());
    QVERIFY(f.collection.answers->messages().isEmpty());
    QVERIFY(f.site.received().isEmpty());
}

void TestWebImportBarcodes::sound_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestWebImportBarcodes::sound()
{
    QFETCH(bool, enabled);
    WebImportFixture f;
    QVERIFY(f.setUp({WebImportFixture::Amazon}));
    f.routeAmazon(QStringLiteral("reply-video.xml"));
    QVERIFY(QFileInfo::exists(BarcodeSound::filePath()));
    ApplicationSettings::instance()->scanningSoundEnabled = enabled;
    WebImportWidget *window = f.window();
    QVERIFY(window);
    window->importEAN13(code, false);
    QCOMPARE(window->sound()->source(), enabled ? QUrl::fromLocalFile(BarcodeSound::filePath()) : QUrl());
    QTRY_COMPARE(window->importList()->topLevelItemCount(), 1);
    ApplicationSettings::instance()->scanningSoundEnabled = true;
}

QTEST_MAIN(TestWebImportBarcodes)
#include "tst_webimportbarcodes.moc"
