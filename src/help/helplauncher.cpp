#include "helplauncher.h"

#include "dialogseam.h"
#include "filesystemutil.h"
#include "helpwindow.h"
#include "manualcompiler.h"

#include "applicationsettings.h"
#include "bwlocalization.h"
#include "debuglog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace
{

QPointer<QWidget> registeredMainWindow;

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Copies the shipped folder beside the per-user one and swaps it in once complete.
void refreshUserCopy(const QString &shipped, const QString &userFolder)
{
    const QFileInfo shippedManual(shipped + QStringLiteral("/manual.qhc"));
    if (!shippedManual.exists())
        return;
    const QFileInfo userManual(userFolder + QStringLiteral("/manual.qhc"));
    if (userManual.exists() && userManual.lastModified() >= shippedManual.lastModified())
        return;
    // Housekeeping: the terminal the program was started from hears nothing of it.
    qCDebug(tarviskDiagnostics, "Updating documentation in data application...");
    const QString staging = userFolder + QStringLiteral(".new");
    const QString previous = userFolder + QStringLiteral(".old");
    FileSystemUtil::removeFolder(staging, true);
    FileSystemUtil::removeFolder(previous, true);
    if (!FileSystemUtil::makePath(staging + QLatin1Char('/')) || !FileSystemUtil::copyFolder(shipped, staging)) {
        qWarning("%s", qPrintable(QStringLiteral("Can't copy the documentation to \"%1\"").arg(staging)));
        FileSystemUtil::removeFolder(staging, true);
        return;
    }
    QDir dir;
    const bool hadCopy = QFileInfo(userFolder).isDir();
    if (hadCopy && !dir.rename(userFolder, previous)) {
        FileSystemUtil::removeFolder(staging, true);
        return;
    }
    if (!dir.rename(staging, userFolder)) {
        if (hadCopy)
            dir.rename(previous, userFolder);
        FileSystemUtil::removeFolder(staging, true);
        return;
    }
    if (hadCopy)
        FileSystemUtil::removeFolder(previous, true);
}

bool manualMissing(const HelpDocumentationPaths &paths)
{
    if (QFileInfo(paths.collectionFile).isFile())
        return false;
    qWarning("%s", qPrintable(QStringLiteral("No help collection \"%1\"").arg(paths.collectionFile)));
    DialogSeam::warning(registeredMainWindow, QObject::tr("Can't get application settings"),
                        QObject::tr("The help system will not be available."));
    return true;
}

QString filterFor(const HelpWindow *window, const QString &language)
{
    const QString filter = helpFilterName(language);
    return window->customFilters().contains(filter) ? filter : helpFilterName(QStringLiteral("en"));
}

} // namespace

HelpDocumentationPaths locateHelpDocumentation(const QString &executableFolder, const QString &dataFolder,
                                               const QString &userDataLocation)
{
    const QString name = QCoreApplication::applicationName().toLower();
    HelpDocumentationPaths paths;
    paths.outputPath = QDir::cleanPath(executableFolder + QStringLiteral("/../../datas/doc"));
    paths.sourcePath = QDir::cleanPath(executableFolder + QStringLiteral("/../../manuals"));
    if (!QFileInfo(paths.outputPath).isDir()) {
        const QString shipped = QDir::cleanPath(dataFolder + QStringLiteral("/doc/"));
        paths.outputPath = shipped;
        // Without a per-user location the shipped files are read where they are: nothing is
        // removed or copied on a path that would not be the user's.
        if (!userDataLocation.isEmpty()) {
            const QString userFolder = QDir::cleanPath(userDataLocation + QStringLiteral("/doc"));
            refreshUserCopy(shipped, userFolder);
            paths.outputPath = userFolder;
        }
    }
    // The build tree's copy of the manual, its pictures drawn, comes before the sources.
    const QString built = QDir::cleanPath(executableFolder + QStringLiteral("/../manual"));
    if (QFileInfo(built).isDir())
        paths.sourcePath = built;
    else if (!QFileInfo(paths.sourcePath).isDir())
        paths.sourcePath = QDir::cleanPath(QStringLiteral("%1/dochelpx_%2").arg(executableFolder, name));
    paths.outputPath = withSlash(paths.outputPath);
    paths.sourcePath = withSlash(paths.sourcePath);
    paths.collectionFile = QDir::cleanPath(paths.outputPath + QStringLiteral("/manual.qhc"));
    paths.language = BwLocalization::currentLanguage();
    return paths;
}

namespace
{
QString dataFolderOverride;
}

void setHelpDataFolder(const QString &folder)
{
    dataFolderOverride = folder;
}

HelpDocumentationPaths locateHelpDocumentation()
{
    return locateHelpDocumentation(QCoreApplication::applicationDirPath(),
                                   dataFolderOverride.isEmpty() ? ApplicationSettings::instance()->dataFolderPath()
                                                                : dataFolderOverride,
                                   QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString helpFilterName(const QString &language)
{
    return QStringLiteral("%1 %2").arg(ManualCompiler::applicationShortName().first, language);
}

void setHelpMainWindow(QWidget *mainWindow)
{
    registeredMainWindow = mainWindow;
}

void showHelpWindow()
{
    if (!HelpWindow::hasInstance()) {
        const HelpDocumentationPaths paths = locateHelpDocumentation();
        if (manualMissing(paths))
            return;
        HelpWindow *window = HelpWindow::instance(paths.collectionFile, registeredMainWindow);
        window->setWindowFlags(Qt::Tool);
        window->setSourcePath(paths.sourcePath);
        window->setOutputPath(paths.outputPath);
        if (registeredMainWindow) {
            QObject::connect(window, SIGNAL(aboutToShow(bool)), registeredMainWindow, SLOT(help_aboutToShow(bool)));
            QObject::connect(window, SIGNAL(aboutToHide()), registeredMainWindow, SLOT(help_aboutToHide()));
        }
    }
    setHelpLanguage(BwLocalization::currentLanguage());
    HelpWindow *window = HelpWindow::existingInstance();
    window->show();
    window->raise();
}

void setHelpLanguage(const QString &language)
{
    if (HelpWindow *window = HelpWindow::existingInstance())
        window->setCurrentFilter(filterFor(window, language));
}

bool showHelpTopic(const QString &topic)
{
    const HelpDocumentationPaths paths = locateHelpDocumentation();
    if (manualMissing(paths))
        return false;
    HelpWindow window(paths.collectionFile, QApplication::activeWindow());
    window.setMinimumWidth(750);
    window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowStaysOnTopHint);
    window.setSourcePath(paths.sourcePath);
    window.setOutputPath(paths.outputPath);
    window.setCurrentFilter(filterFor(&window, paths.language));
    window.showHelp(QUrl(ManualCompiler::pageForAlias(topic)));
    window.exec();
    return true;
}

bool showHelpWindowTopic(const QString &alias)
{
    return HelpWindow::showTopic(alias);
}

QString currentHelpLanguage()
{
    HelpWindow *window = HelpWindow::existingInstance();
    if (!window)
        return QString();
    QString filter = window->currentFilter();
    return filter.remove(ManualCompiler::applicationShortName().first).trimmed();
}

void closeHelpWindow()
{
    if (HelpWindow *window = HelpWindow::existingInstance())
        window->close();
}

void destroyHelpWindow()
{
    delete HelpWindow::existingInstance();
}
