/*
 * Qt Test cases for the hosted-storage panel and the quota bar inside it. Each test builds the
 * widgets itself, reaches their parts by object name through child(), feeds in values and compares
 * visibility, geometry and texts with what the test works out. The quota bar is tested alone, as a
 * widget of its own, and again through the panel's quotaWidget(), where infosReceived() supplies
 * the numbers. The last test checks little and leaves images in the temporary folder.
 */
#include "filesystemutil.h"
#include "mobilemeinfowidget.h"
#include "mobilemequotawidget.h"
#include "widgetexportpublicationtab.h"

#include <QDir>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// The hosted-storage panel: built by the target tab though never offered, inert without a
// worker, and its quota bar and account display computing from what they are given.
class TestMobileMeInfoWidget : public QObject
{
    Q_OBJECT
private slots:
    void builtByTheTargetTab();
    void refreshOnlyShowsTheLoadingPicture();
    void quotaBar_data();
    void quotaBar();
    void accountInformation_data();
    void accountInformation();
    void pictures();

private:
    // Searches the whole tree below parent. A missing widget gives null after a warning with its
    // name; most callers use the result at once, so that warning tells which name did not match.
    template <typename T> static T *child(QWidget *parent, const char *name)
    {
        T *widget = parent->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
};

void TestMobileMeInfoWidget::builtByTheTargetTab()
{
    // Made on the heap without a parent so that the test can delete it halfway and then look at
    // what went with it.
    auto *tab = new WidgetExportPublicationTab;
    tab->show();
    auto *panel = child<MobileMeInfoWidget>(tab, "widget_mobileme");
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    QVERIFY(!tab->isMobileMeBusy());
    // A QPointer turns null when its object is destroyed, which is what the checks after the
    // delete rely on.
    QPointer<MobileMeQuotaWidget> quota = panel->quotaWidget();
    QVERIFY(quota && quota->parent() == panel);
    // The bar lies exactly where the form's "widget_quota" is, and that placeholder stays hidden
    // beneath it.
    QCOMPARE(quota->geometry(), child<QWidget>(panel, "widget_quota")->geometry());
    QVERIFY(child<QWidget>(panel, "widget_quota")->isHidden());
    QMovie *loading = child<QLabel>(panel, "lDotMacLoading")->movie();
    QVERIFY(loading && loading->isValid());
    QCOMPARE(loading->state(), QMovie::Running);
    QVERIFY(child<QPushButton>(panel, "pbBuyMoreSpace")->isHidden());
    QCOMPARE(child<QStackedWidget>(panel, "swPages")->currentIndex(), 0);
    // The quota bar goes with the panel, the panel with the tab.
    QPointer<QMovie> movie = loading;
    delete tab;
    QVERIFY(!quota);
    QVERIFY(!movie);
}

void TestMobileMeInfoWidget::refreshOnlyShowsTheLoadingPicture()
{
    MobileMeInfoWidget panel;
    panel.show();
    QVERIFY(!panel.isBusy());
    auto *loading = child<QLabel>(&panel, "lDotMacLoading");
    QVERIFY(!loading->isVisible());
    panel.refresh();
    QVERIFY(loading->isVisible());
    QVERIFY(!panel.isBusy());
    // A changed frame shows that the animation advances, which the visible label alone would not
    // prove.
    QSignalSpy frames(loading->movie(), &QMovie::frameChanged);
    QVERIFY(frames.wait());
}

void TestMobileMeInfoWidget::quotaBar_data()
{
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<double>("share");
    QTest::newRow("no maximum") << qint64(0) << qint64(0) << 0.0;
    QTest::newRow("no maximum, some value") << qint64(0) << qint64(500) << 0.0;
    QTest::newRow("a quarter") << qint64(1000) << qint64(250) << 0.25;
    QTest::newRow("full") << qint64(1000) << qint64(1000) << 1.0;
    // 2^40 against 2^39. Cut to 32 bits both would be 0, so the half only comes out when the sizes
    // stay 64-bit all the way.
    QTest::newRow("beyond 32 bits") << (qint64(1) << 40) << (qint64(1) << 39) << 0.5;
}

void TestMobileMeInfoWidget::quotaBar()
{
    QFETCH(qint64, max);
    QFETCH(qint64, value);
    QFETCH(double, share);
    MobileMeQuotaWidget quota;
    quota.resize(280, 31);
    quota.show();
    auto *bar = child<QLabel>(&quota, "quota_bar");
    auto *fill = child<QLabel>(&quota, "quota_fill");
    QCOMPARE(fill->parentWidget(), bar);
    QVERIFY(child<QLabel>(&quota, "quota_max")->text().isEmpty());
    // With a maximum of 0 the setter is not called at all, so these rows test a bar that was never
    // given one: its captions stay empty and its fill has no width, even for a value of 500.
    if (max)
        quota.setMax(max);
    quota.setValue(value);
    QCOMPARE(bar->width(), quota.width());
    // At a width of 280 a quarter gives int(0.25 * 280) = 70 pixels; after the resize to 400 below
    // the same share must give 100, without setValue() being called again.
    QCOMPARE(fill->width(), int(share * bar->width()));
    QCOMPARE(fill->height(), bar->height());
    const QString none;
    QCOMPARE(child<QLabel>(&quota, "quota_min")->text(), max ? FileSystemUtil::formatSize(0) : none);
    QCOMPARE(child<QLabel>(&quota, "quota_half")->text(), max ? FileSystemUtil::formatSize(max / 2) : none);
    QCOMPARE(child<QLabel>(&quota, "quota_max")->text(), max ? FileSystemUtil::formatSize(max) : none);
    // A wider bar keeps the share.
    quota.resize(400, 31);
    QCOMPARE(fill->width(), int(share * 400));
}

void TestMobileMeInfoWidget::accountInformation_data()
{
    QTest::addColumn<bool>("disk");
    QTest::addColumn<QString>("link");
    QTest::newRow("no disk") << false << QString();
    QTest::newRow("disk, no link") << true << QString();
    QTest::newRow("disk and link") << true << "https://example.org/more";
}

void TestMobileMeInfoWidget::accountInformation()
{
    QFETCH(bool, disk);
    QFETCH(QString, link);
    MobileMeInfoWidget panel;
    panel.show();
    VFSInformations account;
    account.setHaveDisk(disk);
    account.setUserName(QStringLiteral("jane"));
    account.setDiskSpace(4000);
    account.setUsedDiskSpace(1000);
    account.setDaysLeft(12);
    account.setBuyMoreSpaceLink(link);
    // A finished command flagged true turns to page 1, the error page. Only the start of the text
    // is compared because further text may follow the line break. The account received next must
    // bring page 0 back.
    panel.commandFinished(QStringLiteral("getInformations"), true);
    QCOMPARE(child<QStackedWidget>(&panel, "swPages")->currentIndex(), 1);
    QVERIFY(child<QLabel>(&panel, "lError")
                ->text()
                .startsWith(QStringLiteral("An error occur while trying to get your .MobileMe informations :\n")));
    panel.infosReceived(account);
    QCOMPARE(child<QStackedWidget>(&panel, "swPages")->currentIndex(), 0);
    auto *message = child<QLabel>(&panel, "lDotMacLoadingInformations");
    // Name and sizes were set on this account too, yet without a disk none of them may reach the
    // labels or the bar.
    if (!disk) {
        QCOMPARE(message->text(), QStringLiteral("This .MobileMe account seem to not have iDisk capability."));
        QVERIFY(child<QLabel>(&panel, "liDiskUserName")->text().isEmpty());
        QCOMPARE(panel.quotaWidget()->maximum(), qint64(0));
        return;
    }
    QCOMPARE(child<QLabel>(&panel, "liDiskUserName")->text(), QStringLiteral("jane"));
    QCOMPARE(child<QLabel>(&panel, "lUsed")->text(), FileSystemUtil::formatSize(1000));
    QCOMPARE(child<QLabel>(&panel, "lCapacity")->text(), FileSystemUtil::formatSize(4000));
    QCOMPARE(child<QLabel>(&panel, "lDaysLeft")->text(), QStringLiteral("12"));
    QCOMPARE(panel.quotaWidget()->maximum(), qint64(4000));
    QCOMPARE(panel.quotaWidget()->value(), qint64(1000));
    auto *buy = child<QPushButton>(&panel, "pbBuyMoreSpace");
    // The button carries the link in its status tip, and an empty link disables it.
    QCOMPARE(buy->statusTip(), link);
    QCOMPARE(buy->isEnabled(), !link.isEmpty());
}

void TestMobileMeInfoWidget::pictures()
{
    MobileMeInfoWidget panel;
    VFSInformations account;
    account.setHaveDisk(true);
    account.setUserName(QStringLiteral("jane"));
    // The cast comes before the shift because 20 << 30, about 21.5 billion, does not fit in an
    // int.
    account.setDiskSpace(qint64(20) << 30);
    account.setUsedDiskSpace(qint64(7) << 30);
    account.setDaysLeft(30);
    panel.infosReceived(account);
    panel.show();
    // Brings the loading picture back next to the account's figures, so the image shows both.
    panel.refresh();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QString folder = QDir::tempPath() + QStringLiteral("/mobileme-");
    QVERIFY(panel.grab().save(folder + QStringLiteral("panel.png")));
    QVERIFY(panel.quotaWidget()->grab().save(folder + QStringLiteral("quota.png")));
}

QTEST_MAIN(TestMobileMeInfoWidget)
#include "tst_mobilemeinfowidget.moc"
