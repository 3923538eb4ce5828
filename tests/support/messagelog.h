#ifndef MESSAGELOG_H
#define MESSAGELOG_H

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

// The lines Qt's message handler receives while it lives (one at a time), for tests that check
// what a driver writes to the log: the program's debug lines too, as a user who turns them on
// reads them.
class MessageLog
{
public:
    MessageLog()
    {
        s_lines.clear();
        s_previousFilter = QLoggingCategory::installFilter(&MessageLog::showDiagnostics);
        m_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::installFilter(s_previousFilter);
    }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;
    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &text) { s_lines << text; }
    static void showDiagnostics(QLoggingCategory *category)
    {
        // Installing runs the filter before the previous one is known.
        if (s_previousFilter)
            s_previousFilter(category);
        // By name: asking for the category would register it under the registry's lock held here.
        if (qstrcmp(category->categoryName(), "tarvisk.diagnostics") == 0)
            category->setEnabled(QtDebugMsg, true);
    }
    static inline QStringList s_lines;
    static inline QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
    QtMessageHandler m_previous;
};

#endif // MESSAGELOG_H
