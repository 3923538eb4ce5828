#include "aboutdialog.h"
#include "appversionmanager.h"
#include "testsupport.h"
#include "windowcompositing.h"

#include <QtTest>

// The about box: where its close button sits with and without the shadow, its texts, and
// how it closes.
class TestAboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void closeButtonPlace();
    void texts();
    void closing_data();
    void closing();
};

void TestAboutDialog::initTestCase()
{
    // The shadow and its margin are those of a compositing desktop, which offscreen is not.
    WindowCompositing::force(WindowCompositing::AlwaysOn);
}

void TestAboutDialog::closeButtonPlace()
{
    AboutDialog dialog;
    QCOMPARE(dialog.shadowWidth(), 0);
    QCOMPARE(dialog.size(), QSize(350, 437));
    QCOMPARE(dialog.width() - dialog.sbClose->geometry().right() - 1, 10);
    QCOMPARE(dialog.sbClose->y(), 20);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.shadowWidth(), 10);
    QCOMPARE(dialog.size(), QSize(370, 457));
    QCOMPARE(dialog.width() - dialog.sbClose->geometry().right() - 1, 20);
    QCOMPARE(dialog.sbClose->y(), 30);
    TestSupport::grabForReview(&dialog, QStringLiteral("aboutdialog"));
}

void TestAboutDialog::texts()
{
    AboutDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About..."));
    // The build's version; an unknown version leaves the label empty, never the form's "0.0".
    QCOMPARE(dialog.lVersion->text(), AppVersionManager::currentVersionNumber());
    QVERIFY(!dialog.lVersion->text().isEmpty());
    QVERIFY(!dialog.label_6->text().isEmpty());
    QVERIFY(!dialog.label_7->text().isEmpty());
    QVERIFY(dialog.label_7->y() > dialog.label_6->y());
    QVERIFY(dialog.teInformations->isReadOnly());
    QVERIFY(dialog.teInformations->tabChangesFocus());
    QVERIFY(dialog.teInformations->toHtml().contains(QStringLiteral("collection")));
    QVERIFY(!dialog.teInformations->toPlainText().contains(QLatin1Char('\t')));
}

void TestAboutDialog::closing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close button") << false;
    QTest::newRow("Escape") << true;
}

void TestAboutDialog::closing()
{
    QFETCH(bool, escape);
    AboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog.sbClose, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
