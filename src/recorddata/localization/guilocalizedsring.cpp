/*
 * Stores one text in several languages as a list of coded entries and answers lookups from it. The
 * index functions search the list and give -1 for no entry, which entryText turns into an empty
 * string, so the two chain without a check between them. guiLanguage and localizationSettings are
 * shared by all strings and steer the lookups that name no language. A localisation pass calls
 * mapTranslations on a string and gathers its results in the context.
 */
#include "guilocalizedsring.h"

#include "guilocalizationcontext.h"

SharedSetting<QString> GuiLocalizedSring::guiLanguage;
SharedSetting<QPointer<GuiLocalizationSettings>> GuiLocalizedSring::localizationSettings;

GuiLocalizedSring::GuiLocalizedSring() = default;

// Takes over the entries alone; the base is built as for a new object.
GuiLocalizedSring::GuiLocalizedSring(const GuiLocalizedSring &other) : XmlObjectMapping(), entries(other.entries) {}

GuiLocalizedSring &GuiLocalizedSring::operator=(const GuiLocalizedSring &other)
{
    entries = other.entries;
    return *this;
}

void GuiLocalizedSring::mapFields(XmlObjectMappingContext &context)
{
    mapStringList(context, QStringLiteral("loc_string"), &entries);
}

// The "@" belongs to the prefix so that "en" does not match an entry "en_US@Hello".
int GuiLocalizedSring::indexOfLanguage(const QString &language) const
{
    const QString prefix = language + QLatin1Char('@');
    for (int i = 0; i < entries.count(); ++i) {
        if (entries.at(i).startsWith(prefix))
            return i;
    }
    return -1;
}

int GuiLocalizedSring::indexOfCurrentLanguage() const
{
    return indexOfLanguage(guiLanguage.value());
}

int GuiLocalizedSring::indexOfDefaultLanguage() const
{
    const QPointer<GuiLocalizationSettings> settings = localizationSettings.value();
    if (!settings)
        return -1;
    return indexOfLanguage(settings->defaultLanguage());
}

// Cuts at the first "@", so "en@a@b" gives "a@b". An index that is not negative must lie within
// entries.
QString GuiLocalizedSring::entryText(int index) const
{
    if (index < 0)
        return QString();
    const QString &entry = entries.at(index);
    return entry.mid(entry.indexOf(QLatin1Char('@')) + 1);
}

QString GuiLocalizedSring::text(const QString &language) const
{
    return entryText(indexOfLanguage(language)).trimmed();
}

QString GuiLocalizedSring::text(bool useDefault) const
{
    if (entries.isEmpty())
        return QString();
    QString result = entryText(indexOfCurrentLanguage());
    // Tested before trimming: a current text of blanks is not replaced by the default.
    if (useDefault && result.isEmpty()) {
        const int defaultIndex = indexOfDefaultLanguage();
        if (defaultIndex >= 0)
            result = entryText(defaultIndex);
    }
    return result.trimmed();
}

QString GuiLocalizedSring::displayText() const
{
    const QString text = this->text(true);
    // An entry of either language, even empty, is what the user wrote for it.
    if (!text.isEmpty() || indexOfCurrentLanguage() >= 0 || indexOfDefaultLanguage() >= 0)
        return text;
    for (int i = 0; i < entries.count(); ++i) {
        const QString candidate = entryText(i).trimmed();
        // Above 0 means the entry has a code: "Hello" and "@Hello" are both passed over.
        if (entries.at(i).indexOf(QLatin1Char('@')) > 0 && !candidate.isEmpty())
            return candidate;
    }
    return QString();
}

// Untrimmed, unlike the text() lookups.
QString GuiLocalizedSring::defaultText() const
{
    return entryText(indexOfDefaultLanguage());
}

// An empty text still leaves an entry such as "fr@", which displayText() respects as written. The
// code must hold no "@", or entryText would cut inside it.
void GuiLocalizedSring::setText(const QString &language, const QString &text)
{
    const QString entry = language + QLatin1Char('@') + text;
    const int index = indexOfLanguage(language);
    if (index >= 0)
        entries[index] = entry;
    else
        entries.append(entry);
}

void GuiLocalizedSring::setText(const QString &text)
{
    setText(guiLanguage.value(), text);
}

void GuiLocalizedSring::setXmlValue(const QString &text)
{
    setText(text);
}

void GuiLocalizedSring::mapTranslations(GuiLocalizationContext &context)
{
    switch (context.mode) {
    case GuiLocalizationContext::CountTexts: {
        bool found = false;
        const QString current = guiLanguage.value();
        for (const QString &entry : qAsConst(entries)) {
            const int at = entry.indexOf(QLatin1Char('@'));
            if (at > 0) {
                const QString language = entry.left(at);
                if (language == current)
                    found = true;
                const bool hasText = !entry.mid(at + 1).trimmed().isEmpty();
                // Adding 0 still creates the key, so a language with nothing but blank texts is
                // listed with a count of 0.
                context.textCounts[language] += hasText ? 1 : 0;
            }
            ++context.entryCount;
        }
        // A missing interface language counts as one more entry: "en@Hi" and "fr@" under "de" add
        // 3 to entryCount.
        if (!found)
            ++context.entryCount;
        break;
    }
    case GuiLocalizationContext::PairTexts: {
        const QString source = text(context.sourceLanguage);
        // Equal source texts share one key, and the last string visited sets its translation.
        if (!source.isEmpty())
            context.translations.insert(source, text(context.targetLanguage));
        break;
    }
    case GuiLocalizationContext::WriteTexts: {
        // The key is trimmed by the same text() call as in PairTexts, so the two passes agree on
        // it.
        const QString target = context.translations.value(text(context.sourceLanguage));
        if (!target.isEmpty())
            setText(context.targetLanguage, target);
        break;
    }
    default:
        break;
    }
}
