#ifndef DEBUGLOG_H
#define DEBUGLOG_H

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

class QMutex;

// The program's debug lines ("tarvisk.diagnostics"): off unless QT_LOGGING_RULES turns them on
// ("tarvisk.diagnostics=true"), so that a user's terminal stays quiet; once on, they reach the
// installed handler like any other message.
Q_DECLARE_LOGGING_CATEGORY(tarviskDiagnostics)

// The program's message handler and time stamps. The handler is installed only on
// request: the program starts with Qt's own output.
class DebugLog
{
public:
    DebugLog() = delete;

    // Installs messageHandler, or gives Qt's default output back. Neither passes on a false
    // X error (isFalseXError).
    static void install(bool enable);
    // Posts the message to the log window and writes "QtWarning: <message>" (and its
    // siblings) to stderr; info counts as debug; a fatal message then aborts.
    static void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // Qt's X11 plugin before 5.15.11 looks up the window under the cursor whenever a modal
    // window hides, and reports a "BadWindow" of "TranslateCoords" when the window manager
    // has just destroyed that window's frame (QTBUG-56893): nothing failed.
    static bool isFalseXError(const QMessageLogContext &context, const QString &message);

    // Form 0 "yyyy/MM/dd hh:mm:ss" for entries, form 1 "yyyy-MM-dd-hh'h'mm'm'ss's'" for
    // file names; any other form gives a null text.
    static QString timestamp(int form);
    static QString timestamp(int form, const QDateTime &at);

    // Serialises installing the handler and looking up the log window.
    static QMutex &mutex();
};

#endif // DEBUGLOG_H
