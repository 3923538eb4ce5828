#ifndef HELPLAUNCHER_H
#define HELPLAUNCHER_H

#include <QString>

class QWidget;

// Where the installed help files and the manual sources are. Folders end with "/".
struct HelpDocumentationPaths {
    QString outputPath;
    QString sourcePath;
    QString collectionFile;
    QString language;
};

// The folders beside the running program (its folder, the data folder, the per-user data
// location), with the per-user copy of the shipped help files refreshed when it is older.
HelpDocumentationPaths locateHelpDocumentation();
// The same for given folders: "datas/doc" two levels above the executable's folder, else a
// per-user copy of the data folder's "doc" (copied beside the old one, swapped in once
// complete, so a failed copy keeps the old one). An empty user location leaves the data
// folder's "doc" in use and touches nothing.
HelpDocumentationPaths locateHelpDocumentation(const QString &executableFolder, const QString &dataFolder,
                                               const QString &userDataLocation);
// Tests: the data folder the launcher reads instead of the program's (empty: the program's).
void setHelpDataFolder(const QString &folder);

// "<short name> <language>": the help engine's filter of the language.
QString helpFilterName(const QString &language);

// The main window: parent of the single help window and receiver of its aboutToShow(bool)
// and aboutToHide() in its help_aboutToShow(bool) and help_aboutToHide() slots.
void setHelpMainWindow(QWidget *mainWindow);
// The single, non-modal help window on the manual, filtered to the interface language;
// without an installed manual, a message and no window.
void showHelpWindow();
void setHelpLanguage(const QString &language);
// A modal help window of its own on the topic's page; false (after the message) without
// an installed manual.
bool showHelpTopic(const QString &topic);
bool showHelpWindowTopic(const QString &alias);
// The language part of the single window's filter; empty without that window.
QString currentHelpLanguage();
void closeHelpWindow();
void destroyHelpWindow();

#endif // HELPLAUNCHER_H
