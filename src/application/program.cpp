#include "program.h"

#include "applicationsettings.h"
#include "dialogseam.h"
#include "mainwindow.h"
#include "searchdriverfactory.h"
#include "singleinstanceguard.h"
#include "startup.h"
#include "terminationsignals.h"
#include "thirdpartyreadersregistry.h"
#include "unicodeextension.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QThread>
#include <QTimer>
#include <QtCrypto>

#ifndef TARVISK_WEB_SERVER
#define TARVISK_WEB_SERVER ""
#endif
#ifndef TARVISK_ORGANIZATION_DOMAIN
#define TARVISK_ORGANIZATION_DOMAIN ""
#endif

Program::Program() = default;

Program::~Program()
{
    // The window goes before the extension its collection's connection uses, and before the
    // signing library its search drivers use.
    m_signals.reset();
    m_window.reset();
    if (m_extensionRegistered)
        unregisterUnicodeExtension();
    m_signing.reset();
}

bool Program::start()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setOrganizationName(QStringLiteral("Balwenstock"));
    QApplication::setApplicationName(QStringLiteral("Tarvisk"));
    QApplication::setOrganizationDomain(QStringLiteral(TARVISK_ORGANIZATION_DOMAIN));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app_tarvisk.png")));

    // Before anything reads a setting: a second start only hands over and leaves.
    m_guard = std::make_unique<SingleInstanceGuard>(QStringLiteral("Tarvisk"));
    if (!m_guard->start()) {
        m_guard->sendMessage(SingleInstanceGuard::activationMessage(), 5000);
        return false;
    }
    return true;
}

MainWindow *Program::showWindow()
{
    // QRandomGenerator::global() seeds itself from the system; nothing else draws numbers.
    // The search drivers sign their requests through QCA, which loads its OpenSSL provider
    // itself; without one the program runs on and the drivers say they cannot search.
    m_signing = std::make_unique<QCA::Initializer>(QCA::Practical, 64);
    if (!QCA::isSupported("hmac(sha256)"))
        qWarning("No provider of hmac(sha256) was found: the search drivers cannot sign their requests.");
    registerUnicodeExtension();
    m_extensionRegistered = true;
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Before the settings load: an empty driver list is filled with the registered types.
    SearchDriverFactory::registerDrivers();
    SearchDriverFactory::setNetworkAccessManager(new QNetworkAccessManager(qApp));
    ThirdPartyReadersRegistry::registerReaders();

    ApplicationSettings *settings = ApplicationSettings::instance();
    SearchDriverFactory::installInto(settings);
    settings->load();
    const QString language = Startup::installLanguage();
    Startup::registerUrls(QStringLiteral(TARVISK_WEB_SERVER), language);

    const bool reopen = !settings->showWelcomeWidgetAtStartup && !settings->currentCollection.isEmpty();
    m_window = std::make_unique<MainWindow>();
    MainWindow *window = m_window.get();
    new StartupTrace(window, reopen);
    window->show();
    QObject::connect(m_guard.get(), &SingleInstanceGuard::messageReceived, window,
                     &MainWindow::singleApplication_messageReceived);
    // A session's logout or a terminal's Ctrl+C closes the collection as Quit does.
    m_signals = std::make_unique<TerminationSignals>();
    QObject::connect(m_signals.get(), &TerminationSignals::received, window, [this] { quitOnSignal(); });

    // The message of an unreadable settings file, over the window once it is up.
    const DialogSeam::MessageRequest pending = settings->takePendingMessage();
    if (!pending.text.isEmpty())
        QTimer::singleShot(0, window, [window, pending] { DialogSeam::message(window, pending); });
    return window;
}

bool Program::openAtStart()
{
    // The start page may ask to quit before the loop runs.
    const bool quit = Startup::openAtStart(m_window.get());
    m_started = !quit;
    return quit;
}

void Program::quitOnSignal()
{
    MainWindow *window = m_window.get();
    if (!window)
        return;
    // Nobody is there to answer: a modal window is closed as Escape would, the start page left
    // (which ends a start that has no collection), a question answered with its escape button.
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
    if (!m_started || QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget() ||
        QGuiApplication::modalWindow()) {
        QTimer::singleShot(100, window, [this] { quitOnSignal(); });
        return;
    }
    window->actionQuitTriggered();
}
