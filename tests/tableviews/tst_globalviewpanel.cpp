#include "dbdata.h"
#include "fakeactionfilter.h"
#include "globalviewpanel.h"
#include "testcontroller.h"
#include "viewpanel.h"
#include "viewstatisticsinterface.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestGlobalViewPanel : public QObject
{
    Q_OBJECT

private slots:
    void pages();
    void webImportTitle_data();
    void webImportTitle();
};

void TestGlobalViewPanel::pages()
{
    TestController proxy;
    GlobalViewPanel panel(nullptr, &proxy);
    panel.resize(500, 300);
    panel.show();
    // Built, it shows neither page.
    QVERIFY(!panel.viewPanel()->isVisible());
    QVERIFY(!panel.statisticsPage()->widget()->isVisible());
    QSignalSpy changed(&panel, &GlobalViewPanel::viewChanged);

    panel.setCurrentView(1, false);
    QVERIFY(panel.isStatisticsMode());
    QVERIFY(panel.statisticsPage()->widget()->isVisible());
    QVERIFY(!panel.viewPanel()->isVisible());
    QVERIFY(proxy.statusCleared);
    // The page was handed the collection's "$default" set.
    QCOMPARE(proxy.pageSets.keys(), QStringList{"$default"});
    QImage(panel.grab().toImage()).save(QDir::temp().filePath("tarvisk_globalviewpanel_statistics.png"));
    QVERIFY(proxy.calls.isEmpty());

    panel.setCurrentView(0, true);
    QVERIFY(panel.isViewMode());
    QVERIFY(panel.viewPanel()->isVisible());
    QVERIFY(!panel.statisticsPage()->widget()->isVisible());
    QCOMPARE(proxy.calls, QStringList{"view forced"});
    QCOMPARE(proxy.statusTotal, 0);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).first().toInt(), 1);
    QCOMPARE(changed.at(1).first().toInt(), 0);
}

void TestGlobalViewPanel::webImportTitle_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("web import") << "$web_import"
                                << "Latest items added on collection";
    QTest::newRow("a saved filter") << "a|b"
                                    << "";
}

void TestGlobalViewPanel::webImportTitle()
{
    QFETCH(QString, key);
    QFETCH(QString, title);
    TestController proxy;
    proxy.toolBarTitle = "before";
    QList<std::shared_ptr<FakeActionFilter>> elements;
    for (const QString &id : key.split('|')) {
        elements << std::make_shared<FakeActionFilter>(id);
        proxy.request.elements() << elements.last().get();
    }
    GlobalViewPanel panel(nullptr, &proxy);
    panel.setCurrentView(0, false);
    QCOMPARE(proxy.toolBarTitle, title);
}

QTEST_MAIN(TestGlobalViewPanel)
#include "tst_globalviewpanel.moc"
