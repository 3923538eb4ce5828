#include "applicationsettings.h"
#include "debuglog.h"
#include "dialogseam.h"
#include "mainwindow.h"
#include "singleinstanceguard.h"
#include "startup.h"
#include "unicodeextension.h"

#include <QApplication>
#include <QIcon>
#include <QNetworkProxyFactory>
#include <QTimer>

#ifndef TARVISK_WEB_SERVER
#define TARVISK_WEB_SERVER ""
#endif
#ifndef TARVISK_ORGANIZATION_DOMAIN
#define TARVISK_ORGANIZATION_DOMAIN ""
#endif

int main(int argc, char *argv[])
{
    // Qt's default message output stays in force; the log window shows what code posts to it.
    DebugLog::install(false);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setOrganizationName(QStringLiteral("Balwenstock"));
    QApplication::setApplicationName(QStringLiteral("Tarvisk"));
    QApplication::setOrganizationDomain(QStringLiteral(TARVISK_ORGANIZATION_DOMAIN));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app_tarvisk.png")));

    // Before anything reads a setting: a second start only hands over and leaves.
    SingleInstanceGuard guard(QStringLiteral("Tarvisk"));
    if (!guard.start()) {
        guard.sendMessage(SingleInstanceGuard::activationMessage(), 5000);
        return 0;
    }

    // QRandomGenerator::global() seeds itself from the system; nothing else draws numbers.
    // The signing library comes with the web search drivers, which are not part of this build.
    registerUnicodeExtension();
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->load();
    const QString language = Startup::installLanguage();
    Startup::registerUrls(QStringLiteral(TARVISK_WEB_SERVER), language);

    int status = 0;
    {
        const bool reopen = !settings->showWelcomeWidgetAtStartup && !settings->currentCollection.isEmpty();
        MainWindow window;
        new StartupTrace(&window, reopen);
        window.show();
        QObject::connect(&guard, &SingleInstanceGuard::messageReceived, &window,
                         &MainWindow::singleApplication_messageReceived);

        // The message of an unreadable settings file, over the window once it is up.
        const DialogSeam::MessageRequest pending = settings->takePendingMessage();
        if (!pending.text.isEmpty())
            QTimer::singleShot(0, &window, [&window, pending] { DialogSeam::message(&window, pending); });

        // The start page may ask to quit before the loop runs.
        if (!Startup::openAtStart(&window))
            status = QApplication::exec();
    }
    unregisterUnicodeExtension();
    return status;
}
