#include "bwlocalization.h"

#include "guilocalizedsring.h"

#include <QCoreApplication>

QString BwLocalization::translate(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

QString BwLocalization::currentLanguage()
{
    return GuiLocalizedSring::guiLanguage.value();
}

QString BwLocalization::sourceLanguage()
{
    return QStringLiteral("en");
}
