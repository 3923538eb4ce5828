#include "debuglog.h"

#include "debugwidget.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>
#include <cstdlib>

Q_LOGGING_CATEGORY(tarviskDiagnostics, "tarvisk.diagnostics", QtInfoMsg)

QMutex &DebugLog::mutex()
{
    static QMutex logMutex;
    return logMutex;
}

namespace
{

// Qt's own output: what replacing no handler gives back.
QtMessageHandler qtOutput()
{
    static const QtMessageHandler output = [] {
        const QtMessageHandler current = qInstallMessageHandler(nullptr);
        return qInstallMessageHandler(current);
    }();
    return output;
}

void qtOutputWithoutFalseXErrors(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!DebugLog::isFalseXError(context, message))
        qtOutput()(type, context, message);
}

} // namespace

void DebugLog::install(bool enable)
{
    QMutexLocker lock(&mutex());
    qtOutput();
    qInstallMessageHandler(enable ? &DebugLog::messageHandler : &qtOutputWithoutFalseXErrors);
}

bool DebugLog::isFalseXError(const QMessageLogContext &context, const QString &message)
{
    return context.category && qstrcmp(context.category, "qt.qpa.xcb") == 0 &&
           message.contains(QLatin1String("XCB error: 3 (BadWindow)")) &&
           message.contains(QLatin1String("major code: 40 (TranslateCoords)"));
}

void DebugLog::messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isFalseXError(context, message))
        return;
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
