#ifndef CATALOGMESSAGE_H
#define CATALOGMESSAGE_H

#include "messagerecord.h"

#include <QLocale>

// One message of a translation file: a compiled record that also knows whether its key texts
// are UTF-8, its state and whether its translations are plural forms.
class CatalogMessage : public MessageRecord
{
public:
    enum Type { Unfinished = 0, Finished = 1, Obsolete = 2 };

    CatalogMessage() = default;
    // UTF-8 only when wanted and some key text holds a byte from 0x80: pure ASCII stays Latin-1.
    CatalogMessage(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment,
                   const QByteArray &translatorComment, const QString &fileName, int lineNumber,
                   const QStringList &translations, bool utf8Wanted, Type type, bool numerus);

    bool isUtf8() const { return m_utf8; }
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    bool isNumerus() const { return m_numerus; }

    // Catalogue order and equality: context, source text, comment, translator comment; an
    // absent text sorts before any present one.
    bool operator<(const CatalogMessage &other) const;
    bool operator==(const CatalogMessage &other) const;

private:
    bool m_utf8 = false;
    Type m_type = Unfinished;
    bool m_numerus = false;
};

// The language of a code, and its country only when the code names one ("de_CH").
void languageAndCountry(const QString &code, QLocale::Language *language, QLocale::Country *country);
// How many plural forms the language has (the country's own rules first); 0 when unknown.
int numerusFormCount(QLocale::Language language, QLocale::Country country);
// The translations cut or padded with null strings to the language's number of forms; one
// for a message that is not plural, or for the C language.
QStringList normalizedTranslations(const CatalogMessage &message, QLocale::Language language, QLocale::Country country);

#endif // CATALOGMESSAGE_H
