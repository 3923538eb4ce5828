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

// Started as the program starts: the scenes chosen, then the application object and a spinner's
// scene made. Tells whether the windows are raster ones and how the scene draws ("other" where
// the user chose another scene graph, which an offscreen test cannot make).
int runChild(int argc, char **argv)
{
    QuickScenes::drawInSoftware();
    QApplication app(argc, argv);
    QString drawn = QStringLiteral("other");
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software") ||
        QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets)) {
        QQuickWidget view;
        view.setSource(QUrl(QStringLiteral("qrc:/qml/Loading.qml")));
        const QSGRendererInterface *renderer = view.quickWindow()->rendererInterface();
        drawn = renderer && renderer->graphicsApi() == QSGRendererInterface::Software ? QStringLiteral("software")
                                                                                      : QStringLiteral("opengl");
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
