// The custom-filter calls are older than the program's default of no old calls.
#undef QT_DISABLE_DEPRECATED_BEFORE
#define QT_DISABLE_DEPRECATED_BEFORE 0x050C00

#include "helpenginefilters.h"

#include <QHelpEngineCore>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

QStringList HelpEngineFilters::customFilters(const QHelpEngineCore *engine)
{
    return engine ? engine->customFilters() : QStringList();
}

QString HelpEngineFilters::currentFilter(const QHelpEngineCore *engine)
{
    return engine ? engine->currentFilter() : QString();
}

void HelpEngineFilters::setCurrentFilter(QHelpEngineCore *engine, const QString &filter)
{
    if (engine)
        engine->setCurrentFilter(filter);
}

QT_WARNING_POP
