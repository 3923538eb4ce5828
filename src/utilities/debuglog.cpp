#include "debuglog.h"

#include "debugwidget.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>
#include <cstdlib>

QMutex &DebugLog::mutex()
{
    static QMutex logMutex;
    return logMutex;
}

void DebugLog::install(bool enable)
{
    QMutexLocker lock(&mutex());
    qInstallMessageHandler(enable ? &DebugLog::messageHandler : nullptr);
}

void DebugLog::messageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const char *category = nullptr;
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        category = "QtDebug";
        break;
    case QtWarningMsg:
        category = "QtWarning";
        break;
    case QtCriticalMsg:
        category = "QtCritical";
        break;
    case QtFatalMsg:
        category = "QtFatal";
        break;
    default:
        return;
    }
    // A message raised while posting (by the log view itself) only goes to stderr.
    static thread_local bool posting = false;
    if (!posting) {
        posting = true;
        DebugWidget::post(message, QString::fromLatin1(category), DebugWidget::PlainText);
        posting = false;
    }
    fprintf(stderr, "%s: %s\n", category, message.toLocal8Bit().constData());
    if (type == QtFatalMsg)
        abort();
}

QString DebugLog::timestamp(int form)
{
    return timestamp(form, QDateTime::currentDateTime());
}

QString DebugLog::timestamp(int form, const QDateTime &at)
{
    switch (form) {
    case 0:
        return at.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    case 1:
        return at.toString(QStringLiteral("yyyy-MM-dd-hh'h'mm'm'ss's'"));
    default:
        return QString();
    }
}
