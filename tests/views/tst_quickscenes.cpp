#include "loadingwaitingwidget.h"
#include "quickscenes.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <cstdio>

namespace
{

const char *childVariable = "TARVISK_QUICKSCENES_CHILD";

// Started as the program starts: the scenes chosen, then the application object made and the
// loading spinner shown, its scene drawn (without OpenGL, as off screen, a scene that needs it
// ends the process). Tells whether the windows are raster ones and how the scene drew ("other"
// where the user chose another scene graph, which an offscreen test cannot draw).
int runChild(int argc, char **argv)
{
    const QString named = qEnvironmentVariable("QT_QUICK_BACKEND") + qEnvironmentVariable("QMLSCENE_DEVICE");
    QuickScenes::drawInSoftware();
    QApplication app(argc, argv);
    QString drawn = QStringLiteral("other");
    if (named.isEmpty() || named.startsWith(QLatin1String("software"))) {
        LoadingWaitingWidget spinner;
        spinner.resize(32, 32);
        spinner.show();
        spinner.start();
        QQuickWidget *view = spinner.spinnerView();
        const bool painted = view && !view->grabFramebuffer().isNull();
        const QSGRendererInterface *renderer = view ? view->quickWindow()->rendererInterface() : nullptr;
        const bool software = renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
        drawn = !painted ? QStringLiteral("nothing") : software ? QStringLiteral("software") : QStringLiteral("opengl");
    }
    std::printf("raster=%d drawn=%s\n", int(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets)),
                qPrintable(drawn));
    return 0;
}

} // namespace

class TestQuickScenes : public QObject
{
    Q_OBJECT

private slots:
    void chosenAtStart_data();
    void chosenAtStart();
};

void TestQuickScenes::chosenAtStart_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // As a user's command starts the program: nothing named.
    QTest::newRow("nothing named") << QString() << QString() << QStringLiteral("raster=1 drawn=software");
    QTest::newRow("empty") << QStringLiteral("QT_QUICK_BACKEND") << QString()
                           << QStringLiteral("raster=1 drawn=software");
    QTest::newRow("software named") << QStringLiteral("QT_QUICK_BACKEND") << QStringLiteral("software")
                                    << QStringLiteral("raster=1 drawn=software");
    QTest::newRow("older variable") << QStringLiteral("QMLSCENE_DEVICE") << QStringLiteral("softwarecontext")
                                    << QStringLiteral("raster=1 drawn=software");
    // The user's own choice stands, and its windows may draw through OpenGL.
    QTest::newRow("another scene graph") << QStringLiteral("QT_QUICK_BACKEND") << QStringLiteral("rhi")
                                         << QStringLiteral("raster=0 drawn=other");
}

void TestQuickScenes::chosenAtStart()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.remove(QStringLiteral("QMLSCENE_DEVICE"));
    if (!variable.isEmpty())
        environment.insert(variable, value);
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(output + QString::fromLocal8Bit(child.readAllStandardError())));
    QCOMPARE(output, expected);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TestQuickScenes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quickscenes.moc"
