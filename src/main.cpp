#include "debuglog.h"
#include "program.h"
#include "quickscenes.h"
#include "systemutil.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt's default message output stays in force; the log window shows what code posts to it.
    DebugLog::install(false);
    SystemUtil::mergeFreedBlocksAtOnce();
    QuickScenes::drawInSoftware();
    // No shared OpenGL context: it would load the display's OpenGL driver at start for the
    // publication dialog's web preview alone, which composes its pages without it.
    QApplication app(argc, argv);
    Program program;
    if (!program.start())
        return 0;
    program.showWindow();
    if (program.openAtStart())
        return 0;
    return QApplication::exec();
}
