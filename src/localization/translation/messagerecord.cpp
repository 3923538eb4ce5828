/*
 * Builds catalogue records, puts them in order and writes each one as a run of tagged fields. The
 * hash is computed once, at construction, and both operator< and prefixLevel test it first, so
 * records with equal hashes sort next to each other. These two walk the keys in the same sequence
 * and must change together.
 */
#include "messagerecord.h"

#include <QDataStream>

namespace
{

enum RecordTag : quint8 { TagEnd = 1, TagTranslation = 3, TagSourceText = 6, TagContext = 7, TagComment = 8 };

QByteArray present(const QByteArray &bytes)
{
    // QDataStream writes a null array and an empty one differently, so absent texts are made empty
    // before they are stored.
    return bytes.isNull() ? QByteArray("") : bytes;
}

} // namespace

// The context stays out of the hash: the same text in two contexts gets equal hashes.
MessageRecord::MessageRecord(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment,
                             const QByteArray &translatorComment, const QString &fileName, int lineNumber,
                             const QStringList &translations)
    : m_hash(elfHash(present(sourceText) + present(comment)))
    , m_context(present(context))
    , m_sourceText(present(sourceText))
    , m_comment(present(comment))
    , m_translatorComment(present(translatorComment))
    , m_translations(translations)
    , m_fileName(fileName)
    , m_lineNumber(lineNumber)
{
}

quint32 MessageRecord::elfHash(const QByteArray &bytes)
{
    quint32 h = 0;
    for (const char byte : bytes) {
        if (byte == 0)
            break;
        h = (h << 4) + quint8(byte);
        const quint32 g = h & 0xf0000000u;
        if (g != 0)
            h ^= g >> 24;
        // Clearing the top four bits keeps h below 2^28, so the next shift loses nothing. For
        // "ab", h goes from 0x61 to 0x610 + 0x62 = 0x672.
        h &= ~g;
    }
    return h == 0 ? 1 : h;
}

bool MessageRecord::operator<(const MessageRecord &other) const
{
    if (m_hash != other.m_hash)
        return m_hash < other.m_hash;
    // QByteArray's order is byte-wise over unsigned bytes, a proper prefix first.
    if (m_context != other.m_context)
        return m_context < other.m_context;
    if (m_sourceText != other.m_sourceText)
        return m_sourceText < other.m_sourceText;
    if (m_comment != other.m_comment)
        return m_comment < other.m_comment;
    return m_translatorComment < other.m_translatorComment;
}

bool MessageRecord::compiledEquals(const MessageRecord &other) const
{
    if (m_hash == other.m_hash && m_context == other.m_context && m_sourceText == other.m_sourceText &&
        m_comment == other.m_comment && m_translatorComment == other.m_translatorComment)
        return true;
    // Only this record's source text is tested for emptiness, so swapping the two records can
    // change the answer.
    return m_sourceText.isEmpty() && m_context == other.m_context && m_comment == other.m_comment &&
           m_translatorComment == other.m_translatorComment && m_lineNumber == other.m_lineNumber &&
           m_fileName == other.m_fileName;
}

int MessageRecord::prefixLevel(const MessageRecord &other) const
{
    if (m_hash != other.m_hash)
        return 0;
    if (m_context != other.m_context)
        return 1;
    if (m_sourceText != other.m_sourceText)
        return 2;
    if (m_comment != other.m_comment)
        return 3;
    return 4;
}

void MessageRecord::write(QDataStream &stream, bool strip, int prefix) const
{
    for (const QString &translation : m_translations)
        stream << quint8(TagTranslation) << translation;
    // Level 5 (the next record differs only in its translator comment) keeps no key text either.
    const int keep = !strip ? 4 : (prefix >= 2 && prefix <= 4 ? prefix : 0);
    // When stripping, prefix 3 writes source text and context but no comment; prefix 0, 1 or 5
    // writes no key text.
    if (keep >= 4)
        stream << quint8(TagComment) << m_comment;
    if (keep >= 3)
        stream << quint8(TagSourceText) << m_sourceText;
    if (keep >= 2)
        stream << quint8(TagContext) << m_context;
    stream << quint8(TagEnd);
}
