#ifndef DEBUGLOG_H
#define DEBUGLOG_H

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class QMutex;

// The program's message handler and time stamps. The handler is installed only on
// request: the program starts with Qt's own output.
class DebugLog
{
public:
    DebugLog() = delete;

    // Installs messageHandler, or gives Qt's default output back.
    static void install(bool enable);
    // Posts the message to the log window and writes "QtWarning: <message>" (and its
    // siblings) to stderr; info counts as debug; a fatal message then aborts.
    static void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // Form 0 "yyyy/MM/dd hh:mm:ss" for entries, form 1 "yyyy-MM-dd-hh'h'mm'm'ss's'" for
    // file names; any other form gives a null text.
    static QString timestamp(int form);
    static QString timestamp(int form, const QDateTime &at);

    // Serialises installing the handler and looking up the log window.
    static QMutex &mutex();
};

#endif // DEBUGLOG_H
