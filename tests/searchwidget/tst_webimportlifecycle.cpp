#include "filesystemutil.h"
#include "searchengine.h"
#include "searchwidgetmodel.h"
#include "searchwidgetsettings.h"
#include "stylizedbutton.h"
#include "usersettings.h"
#include "webimportfixture.h"

#include <QComboBox>
#include <QPointer>
#include <QtTest>

// The web import window's life beside its collection: ended by the controller while a driver
// waits inside a search (it goes once the search has returned, the collection closed under
// it meanwhile, nothing touched after), a new window for the next collection and for the
// settings of that moment, the drivers rebuilt only once no search runs, and the window's
// country, presentation, column widths and geometry kept per collection.
class TestWebImportLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void endedWhileSearching_data();
    void endedWhileSearching();
    void driversChangeOnceTheSearchReturned();
    void settingsPerCollection();
};

namespace
{
WebImportWidget *windowOf(GuiProxy *proxy)
{
    WebImportWindowInterface *window = proxy ? proxy->webImportWindow() : nullptr;
    return window ? qobject_cast<WebImportWidget *>(window->widget()) : nullptr;
}

// Opens a collection of the spaces folder in the fixture's window, as ControllerFixture does.
bool reopen(WebImportFixture &f, const QString &name)
{
    ControllerFixture &c = f.collection;
    QSignalSpy opened(c.proxy, &GuiProxy::collectionOpened);
    if (!c.space->loadCollection(name, c.window.get()))
        return false;
    c.proxy->synchronizeDatabaseStructure();
    return !opened.isEmpty() || opened.wait(10000);
}

LoopbackHttpServer::Reply stalled()
{
    LoopbackHttpServer::Reply reply;
    reply.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    reply.body = QByteArray(2048, ' ');
    return reply;
}
} // namespace

void TestWebImportLifecycle::endedWhileSearching_data()
{
    QTest::addColumn<bool>("closeCollection");
    QTest::newRow("window ended") << false;
    QTest::newRow("collection closed") << true;
}

void TestWebImportLifecycle::endedWhileSearching()
{
    QFETCH(bool, closeCollection);
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeDiscogs();
    f.site.route(QStringLiteral("/release/367084"), stalled());
    QPointer<WebImportWidget> window = f.window();
    QVERIFY(window);
    bool endedDuringTheWait = false;
    WebImportFixture::whenRequested(&f.site, QStringLiteral("/release/367084"), 0, [&] {
        if (closeCollection)
            f.collection.space->close(f.collection.window.get());
        else
            f.collection.proxy->closeWebImportAndCard();
        // The controller has let go of it at once; the window waits for the driver.
        endedDuringTheWait = window && !window->isVisible() && !f.collection.proxy->webImportWindow();
    });
    QVERIFY(f.search(window, WebImportFixture::Discogs, QStringLiteral("nevermind")));
    QVERIFY(endedDuringTheWait);
    QTRY_VERIFY(!window);
    QCOMPARE(f.site.requestCount(QStringLiteral("/release/4242")), 0);

    if (closeCollection)
        QVERIFY(reopen(f, WebImportFixture::collectionName()));
    f.site.route(QStringLiteral("/release/367084"),
                 LoopbackHttpServer::content(
                     f.sitePictures(TestSupport::readData(QStringLiteral("search_engine/discogs/release-367084.xml"))),
                     "text/xml"));
    WebImportWidget *next = f.window();
    QVERIFY(next);
    QVERIFY(f.search(next, WebImportFixture::Discogs, QStringLiteral("nevermind")));
    QTRY_COMPARE(next->resultModel()->rowCount(), 2);
}

void TestWebImportLifecycle::driversChangeOnceTheSearchReturned()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeDiscogs();
    f.site.route(QStringLiteral("/release/367084"), stalled());
    WebImportWidget *window = f.window();
    QVERIFY(window);
    SearchEngine *engine = window->engine();
    QCOMPARE(engine->drivers().size(), 4);
    QList<QPointer<AbstractSearchDriver>> before;
    for (AbstractSearchDriver *driver : engine->drivers())
        before << driver;
    bool keptWhileBusy = false;
    WebImportFixture::whenRequested(&f.site, QStringLiteral("/release/367084"), 0, [&] {
        // The user turned every driver but the music one off meanwhile.
        WebImportFixture::useDrivers({WebImportFixture::Discogs});
        const bool changed = engine->refreshDrivers();
        keptWhileBusy = !changed && engine->drivers().size() == 4;
        QTest::mouseClick(window->stopButton(), Qt::LeftButton);
    });
    QVERIFY(f.search(window, WebImportFixture::Discogs, QStringLiteral("nevermind")));
    QVERIFY(keptWhileBusy);
    QTRY_VERIFY(!engine->isBusy());
    QCOMPARE(engine->drivers().size(), 1);
    QCOMPARE(engine->drivers().first()->name(), QStringLiteral("Discogs"));
    QCOMPARE(window->backendCombo()->count(), 1);
    // The old drivers go at the next turn of the loop, never inside their wait.
    QTRY_VERIFY(
        std::all_of(before.cbegin(), before.cend(), [](const QPointer<AbstractSearchDriver> &d) { return !d; }));
}

void TestWebImportLifecycle::settingsPerCollection()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    QVERIFY(FileSystemUtil::copyFolder(ApplicationSettings::instance()->templatesFolderPath() +
                                           QStringLiteral("multimedia"),
                                       f.collection.home.spacesPath() + QStringLiteral("Other"), QString()));
    WebImportWidget *window = f.window();
    QVERIFY(window);
    window->backendCombo()->setCurrentIndex(window->backendCombo()->findData(int(WebImportFixture::Amazon)));
    QComboBox *country = window->countryCombo();
    country->setCurrentIndex(country->findData(int(QLocale::France)));
    emit country->activated(country->currentIndex());
    QTest::mouseClick(window->gridViewButton(), Qt::LeftButton);
    window->resultList()->setColumnWidth(SearchWidgetModel::FromColumn, 222);
    window->move(40, 30);
    window->resize(700, 500);
    const QRect geometry = window->geometry();

    // Closed with its collection, then the collection again: the window is a new one.
    f.collection.space->close(f.collection.window.get());
    QVERIFY(reopen(f, WebImportFixture::collectionName()));
    const SearchWidgetSettings *stored = f.collection.space->data()->userSettings()->searchSettings();
    QCOMPARE(stored->country, int(QLocale::France));
    QCOMPARE(stored->viewType, int(SearchWidgetSettings::GridView));
    QCOMPARE(stored->columnWidths.value(SearchWidgetModel::FromColumn), 222);
    f.collection.proxy->showWebImportWidget();
    WebImportWidget *again = windowOf(f.collection.proxy);
    QVERIFY(again);
    QVERIFY(QTest::qWaitForWindowExposed(again));
    again->backendCombo()->setCurrentIndex(again->backendCombo()->findData(int(WebImportFixture::Amazon)));
    QCOMPARE(again->countryCombo()->currentData().toInt(), int(QLocale::France));
    QVERIFY(again->gridViewButton()->isChecked());
    QCOMPARE(again->resultList()->columnWidth(SearchWidgetModel::FromColumn), 222);
    QCOMPARE(again->geometry().size(), geometry.size());

    // Another collection has its own.
    f.collection.space->close(f.collection.window.get());
    QVERIFY(reopen(f, QStringLiteral("Other")));
    f.collection.proxy->showWebImportWidget();
    WebImportWidget *other = windowOf(f.collection.proxy);
    QVERIFY(other);
    other->backendCombo()->setCurrentIndex(other->backendCombo()->findData(int(WebImportFixture::Amazon)));
    QCOMPARE(other->countryCombo()->currentData().toInt(), int(QLocale::UnitedStates));
    QVERIFY(other->listViewButton()->isChecked());
}

QTEST_MAIN(TestWebImportLifecycle)
#include "tst_webimportlifecycle.moc"
