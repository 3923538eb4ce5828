#ifndef HELPENGINEFILTERS_H
#define HELPENGINEFILTERS_H

#include <QString>
#include <QStringList>

class QHelpEngineCore;

// The help engine's custom filters (the manual's help files are filtered by "<name> <language>"
// filters, not by the newer filter engine). Kept in one place: the toolkit marks these calls
// as old, and the program builds without old calls everywhere else.
class HelpEngineFilters
{
public:
    HelpEngineFilters() = delete;

    static QStringList customFilters(const QHelpEngineCore *engine);
    static QString currentFilter(const QHelpEngineCore *engine);
    static void setCurrentFilter(QHelpEngineCore *engine, const QString &filter);
};

#endif // HELPENGINEFILTERS_H
