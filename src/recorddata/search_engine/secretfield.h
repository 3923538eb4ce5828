#ifndef SECRETFIELD_H
#define SECRETFIELD_H

#include "xmlobjectmappingcontext.h"

#include <QString>

// A secret field of a settings record: the file holds only its keyring reference, the text is
// the SecretStore's. An old file's plain value is taken in and stored in the keyring, and the
// record counts as changed so that the next save writes the reference over it.
class SecretField
{
public:
    QString text() const;
    void setText(const QString &text);
    void map(XmlObjectMappingContext &context, const QString &key);

    // No text, or one of white space only. A secret still being fetched counts as filled:
    // only a filled one is ever stored.
    bool isBlank() const;
    // A plain value was read since the last write.
    bool wasPlain() const { return m_wasPlain; }
    QString reference() const { return m_reference; }
    // The stored form of a text read from a file: a reference stays, a plain value is stored
    // in the keyring (*wasPlain set) and its new reference returned.
    static QString referenceOf(const QString &stored, bool *wasPlain);

private:
    QString m_reference;
    bool m_wasPlain = false;
};

#endif // SECRETFIELD_H
