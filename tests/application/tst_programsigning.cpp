#include "amazonsearchdriver.h"
#include "mainwindow.h"
#include "program.h"
#include "searchdriverfactory.h"
#include "testsupport.h"

#include <QSettings>
#include <QtCrypto>
#include <QtTest>

// The program's start sets up the signing library of the search drivers before its window and
// keeps it until the window is gone: while the window is up, the Amazon driver the registry
// makes signs its requests; after the program, nothing is signed any more.
class TestProgramSigning : public QObject
{
    Q_OBJECT
private slots:
    void signingLivesWithTheWindow();
};

void TestProgramSigning::signingLivesWithTheWindow()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    QVERIFY(!QCA::isSupported("hmac(sha256)"));
    const AbstractSearchDriver::Query lookup{{AbstractSearchDriver::SearchTypeKey, 0},
                                             {AbstractSearchDriver::KeywordKey, QStringLiteral("9782266233200")},
                                             {AbstractSearchDriver::ThematicKey, QStringLiteral("book")}};
    {
        auto program = std::make_unique<Program>();
        QVERIFY(program->start());
        QSettings().setValue(QStringLiteral("collection_spaces_path"), home.spacesPath());
        MainWindow *window = program->showWindow();
        QVERIFY(window);
        QVERIFY(QCA::isSupported("hmac(sha256)"));
        QScopedPointer<AbstractSearchDriver> driver(SearchDriverFactory::createDriver(1));
        QVERIFY(qobject_cast<AmazonSearchDriver *>(driver.data()));
        QVERIFY(!driver->queryData(lookup).isEmpty());
        window->close();
        QApplication::setQuitOnLastWindowClosed(false);
        program.reset();
        QCoreApplication::processEvents();
    }
    QVERIFY(!QCA::isSupported("hmac(sha256)"));
}

QTEST_MAIN(TestProgramSigning)
#include "tst_programsigning.moc"
