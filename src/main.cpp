#include "debuglog.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Qt's default message output stays in force; the log window shows what code posts to it.
    DebugLog::install(false);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarvisk"));
    QApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // The application shell is not built yet: the libraries are, and their tests run.
    QTextStream(stderr) << "tarvisk: the main window is not available yet; the libraries are built.\n";
    return 0;
}
