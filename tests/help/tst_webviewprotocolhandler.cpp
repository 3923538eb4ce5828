#include "helpfixture.h"
#include "helpviewer.h"
#include "webviewprotocolhandler.h"

#include <QDesktopServices>
#include <QHelpEngine>
#include <QSignalSpy>
#include <QTest>

// Records the addresses the desktop would open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestWebViewProtocolHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_recorder.opened.clear(); }
    void mimeTypes_data();
    void mimeTypes();
    void shownInViewer_data();
    void shownInViewer();
    void loadResource_data();
    void loadResource();
    void eachViewerAnswersFromItsOwnEngine();
    void openExternally_data();
    void openExternally();
    void linksLeavingTheView_data();
    void linksLeavingTheView();

private:
    HelpFixture m_fixture;
    QHelpEngine *m_engine = nullptr;
    UrlRecorder m_recorder;
};

void TestWebViewProtocolHandler::initTestCase()
{
    QString error;
    QVERIFY2(m_fixture.build(&error), qPrintable(error));
    m_engine = new QHelpEngine(m_fixture.collectionFile(), this);
    QVERIFY(m_engine->setupData());
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_recorder, "open");
}

void TestWebViewProtocolHandler::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestWebViewProtocolHandler::mimeTypes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("type");
    QTest::newRow("html") << "qthelp://a/doc/page.html"
                          << "text/html";
    QTest::newRow("htm") << "qthelp://a/doc/page.htm"
                         << "text/html";
    QTest::newRow("upper case") << "qthelp://a/doc/picture.PNG"
                                << "image/png";
    QTest::newRow("last dot") << "qthelp://a/doc/archive.tar.svgz"
                              << "image/svg+xml";
    QTest::newRow("no dot") << "qthelp://a/doc/README"
                            << "";
    QTest::newRow("unknown") << "qthelp://a/doc/archive.zip"
                             << "";
    QTest::newRow("query ignored") << "qthelp://a/doc/page.css?x=1"
                                   << "text/css";
}

void TestWebViewProtocolHandler::mimeTypes()
{
    QFETCH(QString, address);
    QFETCH(QString, type);
    QCOMPARE(WebViewProtocolHandler::mimeTypeForUrl(QUrl(address)), type);
}

void TestWebViewProtocolHandler::shownInViewer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("shown");
    QTest::newRow("html") << "/doc/a.html" << true;
    QTest::newRow("xhtml") << "/doc/a.xhtml" << true;
    QTest::newRow("text") << "/doc/a.TXT" << true;
    QTest::newRow("png") << "/doc/a.png" << true;
    QTest::newRow("pdf") << "/doc/a.pdf" << false;
    QTest::newRow("script") << "/doc/a.js" << false;
    QTest::newRow("style") << "/doc/a.css" << false;
    QTest::newRow("shell") << "/doc/a.sh" << false;
}

void TestWebViewProtocolHandler::shownInViewer()
{
    QFETCH(QString, path);
    QFETCH(bool, shown);
    QCOMPARE(WebViewProtocolHandler::canShowInViewer(path), shown);
}

void TestWebViewProtocolHandler::loadResource_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("page") << HelpFixture::page("child1.html").toString() << int(QTextDocument::HtmlResource)
                          << QByteArray("<h1>First child</h1>");
    QTest::newRow("relative picture") << "image.png" << int(QTextDocument::ImageResource) << QByteArray("PNG");
    QTest::newRow("empty file") << HelpFixture::page("empty.txt").toString() << int(QTextDocument::HtmlResource)
                                << QByteArray();
    QTest::newRow("reference retried under qdoc")
        << "qthelp://org.qt-project.fixture.5150/refpage.html" << int(QTextDocument::HtmlResource)
        << QByteArray("<h1>Reference page</h1>");
    QTest::newRow("missing") << HelpFixture::page("nowhere.html").toString() << int(QTextDocument::HtmlResource)
                             << QByteArray("Page not found: qthelp://tarvisk.manual.en/doc/nowhere.html");
    QTest::newRow("script escaped") << HelpFixture::page("<script>x</script>.html").toString()
                                    << int(QTextDocument::HtmlResource) << QByteArray("&lt;script&gt;x&lt;/script&gt;");
}

void TestWebViewProtocolHandler::loadResource()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(QByteArray, expected);
    HelpViewer viewer;
    viewer.setHelpEngine(m_engine);
    viewer.setSource(HelpFixture::page("child1.html"));
    const QByteArray data = viewer.loadResource(type, QUrl(address)).toByteArray();
    if (expected.isEmpty())
        QVERIFY(data.isEmpty());
    else
        QVERIFY2(data.contains(expected), data.constData());
    QVERIFY(!data.contains("<script>"));
}

void TestWebViewProtocolHandler::eachViewerAnswersFromItsOwnEngine()
{
    // A second window's engine, gone since: the first viewer still serves its own pages.
    HelpViewer viewer;
    viewer.setHelpEngine(m_engine);
    {
        QHelpEngine other(m_fixture.collectionFile());
        QVERIFY(other.setupData());
        HelpViewer second;
        second.setHelpEngine(&other);
        second.setSource(HelpFixture::page("index.html"));
    }
    viewer.setSource(HelpFixture::page("child2.html"));
    QVERIFY(viewer.toPlainText().contains(QStringLiteral("Second child")));
    QVERIFY(!viewer.toPlainText().contains(QStringLiteral("Page not found")));
}

void TestWebViewProtocolHandler::openExternally_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<QString>("openedSuffix");
    QTest::newRow("http") << "http://example.org/a" << true << "";
    QTest::newRow("https") << "https://example.org/a" << true << "";
    QTest::newRow("mail") << "mailto:someone@example.org" << false << "";
    QTest::newRow("pdf") << HelpFixture::page("doc.pdf").toString() << true << "pdf";
    QTest::newRow("zip") << HelpFixture::page("archive.zip").toString() << true << "zip";
    QTest::newRow("shell script") << HelpFixture::page("script.sh").toString() << false << "";
    QTest::newRow("page") << HelpFixture::page("index.html").toString() << false << "";
    QTest::newRow("missing document") << HelpFixture::page("missing.pdf").toString() << false << "";
}

void TestWebViewProtocolHandler::openExternally()
{
    QFETCH(QString, address);
    QFETCH(bool, handedOver);
    QFETCH(QString, openedSuffix);
    QCOMPARE(WebViewProtocolHandler::openExternally(m_engine, QUrl(address)), handedOver);
    if (!handedOver) {
        QVERIFY(m_recorder.opened.isEmpty());
        return;
    }
    QCOMPARE(m_recorder.opened.size(), 1);
    const QUrl opened = m_recorder.opened.first();
    if (openedSuffix.isEmpty()) {
        QCOMPARE(opened, QUrl(address));
        return;
    }
    // The document, copied out of the help file under a name of its own with its suffix.
    QVERIFY(opened.isLocalFile());
    const QString path = opened.toLocalFile();
    QCOMPARE(QFileInfo(path).suffix(), openedSuffix);
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), m_engine->fileData(QUrl(address)));
    copy.remove();
}

void TestWebViewProtocolHandler::linksLeavingTheView_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("desktopOpens");
    QTest::newRow("web") << "https://example.org/" << 1;
    QTest::newRow("pdf") << "doc.pdf" << 1;
    QTest::newRow("zip") << "archive.zip" << 1;
    QTest::newRow("shell script") << "script.sh" << 0;
}

void TestWebViewProtocolHandler::linksLeavingTheView()
{
    QFETCH(QString, link);
    QFETCH(int, desktopOpens);
    HelpViewer viewer;
    viewer.setHelpEngine(m_engine);
    viewer.setSource(HelpFixture::page("index.html"));
    const QUrl target = link.contains(QLatin1Char(':')) ? QUrl(link) : HelpFixture::page(link);
    viewer.setSource(target);
    QCOMPARE(viewer.source(), HelpFixture::page("index.html"));
    QVERIFY(viewer.toPlainText().contains(QStringLiteral("Welcome")));
    QCOMPARE(m_recorder.opened.size(), desktopOpens);
    for (const QUrl &opened : m_recorder.opened) {
        if (opened.isLocalFile())
            QFile::remove(opened.toLocalFile());
    }
}

QTEST_MAIN(TestWebViewProtocolHandler)
#include "tst_webviewprotocolhandler.moc"
