/*
 * Holds a collection's default language, "en" until mapFields or setDefaultLanguage replaces it.
 */
#include "guilocalizationsettings.h"

GuiLocalizationSettings::GuiLocalizationSettings() : m_defaultLanguage(QStringLiteral("en")) {}

void GuiLocalizationSettings::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("default_lang"), &m_defaultLanguage);
}
