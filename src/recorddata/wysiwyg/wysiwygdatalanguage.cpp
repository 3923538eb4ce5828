/*
 * Stores the language code of a per-language record and compares it exactly, so "en" and "EN" are
 * different languages.
 */
#include "wysiwygdatalanguage.h"

WysiwygDataLanguage::WysiwygDataLanguage() = default;

void WysiwygDataLanguage::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("lang"), &lang);
}

bool WysiwygDataLanguage::hasLanguage(const QString &language) const
{
    if (lang.isEmpty() && language.isEmpty())
        return true;
    return lang == language;
}
