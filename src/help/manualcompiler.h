#ifndef MANUALCOMPILER_H
#define MANUALCOMPILER_H

#include <QPair>
#include <QString>

// The manual's names that the help window and its launcher share: the application's short
// name and version the help files are filtered by, and the page address of a topic alias.
class ManualCompiler
{
public:
    ManualCompiler() = delete;

    // (name, version) in lower case: the application name without a trailing version number
    // ("Foo 2.5" gives foo and 2.5; "Foo Bar 2" gives foo and 1.0), unless both overrides
    // are set.
    static QPair<QString, QString> applicationShortName();
    static void setApplicationShortName(const QString &name, const QString &version);
    static QString applicationNameOverride();
    static QString applicationVersionOverride();

    // "setup" gives "setup.html", "setup#proxy" "setup.html#proxy"; web addresses stay.
    static QString pageForAlias(const QString &alias);
    // The page without ".html": "setup.html#proxy" gives "setup#proxy".
    static QString aliasForPage(const QString &page);
};

#endif // MANUALCOMPILER_H
