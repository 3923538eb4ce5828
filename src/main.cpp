#include "debuglog.h"
#include "program.h"
#include "systemutil.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt's default message output stays in force; the log window shows what code posts to it.
    DebugLog::install(false);
    SystemUtil::mergeFreedBlocksAtOnce();
    // The publication dialog's web preview shares the windows' OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Program program;
    if (!program.start())
        return 0;
    program.showWindow();
    if (program.openAtStart())
        return 0;
    return QApplication::exec();
}
