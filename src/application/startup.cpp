#include "startup.h"

#include "applicationsettings.h"
#include "bwlocalization.h"
#include "currencyutil.h"
#include "datetimeeditcustom.h"
#include "guilocalizedsring.h"
#include "languagechoice.h"
#include "mainwindow.h"
#include "sqlmodel.h"
#include "urlregistry.h"
#include "welcomewidget.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWidget>

Q_LOGGING_CATEGORY(tarviskStartup, "tarvisk.startup", QtWarningMsg)

QString Startup::installLanguage()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    const QStringList folders{settings->dataFolderPath() + QStringLiteral("languages"),
                              settings->translationsFolderPath()};
    const QStringList references{QStringLiteral("%1/references").arg(folders.first()),
                                 settings->translationsFolderPath()};
    const QStringList baseNames{QStringLiteral("tarvisk"), QStringLiteral("tarvisk_dependencies")};

    QString initial;
    {
        QSettings store;
        initial = store.value(QStringLiteral("InitialLanguage")).toString();
        store.remove(QStringLiteral("InitialLanguage"));
    }
    const QStringList available = BwLocalization::findLanguages(folders, baseNames.first());
    const QString chosen =
        LanguageChoice::choose(settings->appLanguage, initial, BwLocalization::systemLanguage(), available);
    settings->appLanguage = chosen;
    CurrencyUtil::setDefaultCurrency(settings->defaultCurrency);
    DateTimeEditCustom::setDefaultDateFormat(settings->defaultDateFormat);

    BwLocalization::setReferenceFolders(references);
    BwLocalization::setTranslationFolders(folders);
    BwLocalization::setTranslationFileNames(baseNames);
    BwLocalization::setAvailableLanguages(available);
    BwLocalization::loadTranslators(folders, baseNames);
    BwLocalization::loadQtTranslators(QStringList(), QString());
    BwLocalization::setCurrentLanguage(chosen);
    GuiLocalizedSring::guiLanguage = chosen;
    return chosen;
}

void Startup::registerUrls(const QString &server, const QString &language)
{
    // The Dropbox addresses come from the settings ("urls/dropbox_public_host", "urls/dropbox_install"):
    // the program names no host of its own. Only web addresses are kept.
    const QSettings store;
    for (const QString &key : {QStringLiteral("dropbox_public_host"), QStringLiteral("dropbox_install")}) {
        const QUrl address(store.value(QStringLiteral("urls/") + key).toString().trimmed());
        const QString scheme = address.scheme().toLower();
        if (address.isValid() && !address.host().isEmpty() &&
            (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
            // Paths are appended to it.
            QString text = address.toString();
            while (text.endsWith(QLatin1Char('/')))
                text.chop(1);
            UrlRegistry::setUrl(key, text);
        }
    }
    if (server.isEmpty())
        return;
    UrlRegistry::setUrl(QStringLiteral("website"), language == QLatin1String("fr")
                                                       ? server + QStringLiteral("/index.html")
                                                       : server + QStringLiteral("/index_en.html"));
    UrlRegistry::setUrl(QStringLiteral("change_log"), server + QStringLiteral("/resources/changes.html"));
    UrlRegistry::localizeUrls(QStringLiteral("change_log"));
    UrlRegistry::setUrl(QStringLiteral("version_xml"), server + QStringLiteral("/resources/version.xml"));
}

bool Startup::openAtStart(MainWindow *window)
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    if (!settings->showWelcomeWidgetAtStartup && window->openCollection(settings->currentCollection, false)) {
        qCInfo(tarviskStartup, "collection opened");
        return false;
    }
    return window->showWelcomeWidget(MainWindow::NothingOpened::Quit);
}

StartupTrace::StartupTrace(QWidget *window, bool waitForRecords)
    : QObject(window), m_window(window), m_waitForRecords(waitForRecords)
{
    if (tarviskStartup().isInfoEnabled())
        qApp->installEventFilter(this);
}

bool StartupTrace::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && m_window) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && !m_startPageShown && qobject_cast<WelcomeWidget *>(widget->window())) {
            m_startPageShown = true;
            qCInfo(tarviskStartup, "start page shown");
        }
        if (widget && widget->window() == m_window) {
            if (!m_windowShown) {
                m_windowShown = true;
                qCInfo(tarviskStartup, "window shown");
            }
            if (m_waitForRecords && !m_recordsPending) {
                m_recordsPending = true;
                // After this paint has gone out.
                QTimer::singleShot(0, this, &StartupTrace::checkRecords);
            }
        }
    }
    // Without records to wait for, the start page comes at start-up.
    if (m_windowShown && !m_waitForRecords && m_startPageShown)
        qApp->removeEventFilter(this);
    return QObject::eventFilter(watched, event);
}

void StartupTrace::checkRecords()
{
    m_recordsPending = false;
    if (!m_window || !m_waitForRecords)
        return;
    const QList<QAbstractItemView *> views = m_window->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views) {
        if (view->isVisible() && view->model() && view->model()->rowCount() > 0) {
            m_waitForRecords = false;
            qCInfo(tarviskStartup, "records shown");
            qApp->removeEventFilter(this);
            traceWholeResult(view->model());
            return;
        }
    }
}

void StartupTrace::traceWholeResult(QAbstractItemModel *shown)
{
    QAbstractItemModel *model = shown;
    while (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    auto *records = qobject_cast<SQLModel *>(model);
    if (!records || !records->isSearching()) {
        qCInfo(tarviskStartup, "records loaded");
        return;
    }
    m_loaded = connect(records, &SQLModel::searching, this, [this](bool searching) {
        if (searching)
            return;
        qCInfo(tarviskStartup, "records loaded");
        disconnect(m_loaded);
    });
}
