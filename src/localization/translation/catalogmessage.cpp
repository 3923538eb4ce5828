#include "catalogmessage.h"

#include "pluralrules.h"

#include <cstring>

namespace
{

bool hasHighByte(const QByteArray &bytes)
{
    for (const char byte : bytes)
        if (quint8(byte) >= 0x80)
            return true;
    return false;
}

// qstrcmp with an absent text before any present one, and bytes compared unsigned.
int compareKey(const QByteArray &a, const QByteArray &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    return qstrcmp(a.constData(), b.constData());
}

int compareKeys(const CatalogMessage &a, const CatalogMessage &b)
{
    int order = compareKey(a.context(), b.context());
    if (order == 0)
        order = compareKey(a.sourceText(), b.sourceText());
    if (order == 0)
        order = compareKey(a.comment(), b.comment());
    if (order == 0)
        order = compareKey(a.translatorComment(), b.translatorComment());
    return order;
}

} // namespace

CatalogMessage::CatalogMessage(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment,
                               const QByteArray &translatorComment, const QString &fileName, int lineNumber,
                               const QStringList &translations, bool utf8Wanted, Type type, bool numerus)
    : MessageRecord(context, sourceText, comment, translatorComment, fileName, lineNumber, translations)
    , m_utf8(utf8Wanted && (hasHighByte(sourceText) || hasHighByte(comment) || hasHighByte(translatorComment) ||
                            hasHighByte(context)))
    , m_type(type)
    , m_numerus(numerus)
{
}

bool CatalogMessage::operator<(const CatalogMessage &other) const
{
    return compareKeys(*this, other) < 0;
}

bool CatalogMessage::operator==(const CatalogMessage &other) const
{
    return compareKeys(*this, other) == 0;
}

void languageAndCountry(const QString &code, QLocale::Language *language, QLocale::Country *country)
{
    const QLocale locale(code);
    if (language)
        *language = locale.language();
    if (country)
        *country = code.contains(QLatin1Char('_')) ? locale.country() : QLocale::AnyCountry;
}

int numerusFormCount(QLocale::Language language, QLocale::Country country)
{
    QStringList forms;
    return lookupPluralRules(language, country, nullptr, &forms) ? forms.size() : 0;
}

QStringList normalizedTranslations(const CatalogMessage &message, QLocale::Language language, QLocale::Country country)
{
    const int count = !message.isNumerus() || language == QLocale::C ? 1 : numerusFormCount(language, country);
    QStringList translations = message.translations().mid(0, count);
    while (translations.size() < count)
        translations.append(QString());
    return translations;
}
