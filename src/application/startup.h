#ifndef STARTUP_H
#define STARTUP_H

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

class MainWindow;
class QAbstractItemModel;
class QWidget;

// Milestones of a start ("tarvisk.startup", off unless QT_LOGGING_RULES turns its info on),
// for the start-up benchmark to time from outside.
Q_DECLARE_LOGGING_CATEGORY(tarviskStartup)

namespace Startup
{

// Chooses the interface language among those with catalogues, installs it and writes it
// back to "app_language"; applies the default currency and date format. Returns the code.
QString installLanguage();
// The web addresses of the maker's site, when this build names one, and the Dropbox addresses
// the settings give.
void registerUrls(const QString &server, const QString &language);
// Reopens the last collection unless the settings ask for the start page, which comes when
// nothing opened. True when the user asked to quit there.
bool openAtStart(MainWindow *window);

} // namespace Startup

// Tells, once each, when the window first painted, when the start page first painted and
// when the window's views first painted rows, and when those views' records were all loaded.
class StartupTrace : public QObject
{
    Q_OBJECT
public:
    explicit StartupTrace(QWidget *window, bool waitForRecords);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkRecords();
    // Tells "records loaded" once the shown view's model holds the whole result.
    void traceWholeResult(QAbstractItemModel *shown);

    QPointer<QWidget> m_window;
    bool m_windowShown = false;
    bool m_startPageShown = false;
    bool m_waitForRecords = false;
    bool m_recordsPending = false;
    QMetaObject::Connection m_loaded;
};

#endif // STARTUP_H
