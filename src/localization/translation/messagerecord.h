#ifndef MESSAGERECORD_H
#define MESSAGERECORD_H

#include <QByteArray>
#include <QString>
#include <QStringList>

class QDataStream;

// One message as a compiled catalogue holds it: key texts as bytes (an absent text is stored
// empty), the translations (one per plural form) and the source location. The hash is the one
// QTranslator looks messages up by.
class MessageRecord
{
public:
    MessageRecord() = default;
    MessageRecord(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment,
                  const QByteArray &translatorComment, const QString &fileName, int lineNumber,
                  const QStringList &translations);

    // The ELF hash of the bytes up to the first zero; 1 for an empty text or a zero result.
    static quint32 elfHash(const QByteArray &bytes);

    quint32 hash() const { return m_hash; }
    QByteArray context() const { return m_context; }
    QByteArray sourceText() const { return m_sourceText; }
    QByteArray comment() const { return m_comment; }
    QByteArray translatorComment() const { return m_translatorComment; }
    QStringList translations() const { return m_translations; }
    void setTranslations(const QStringList &translations) { m_translations = translations; }
    QString translation() const { return m_translations.value(0); }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    int lineNumber() const { return m_lineNumber; }

    // Compiled order: by hash, then context, source text, comment, translator comment.
    bool operator<(const MessageRecord &other) const;
    // Byte-exact keys; a record without source text also matches by context, comments and location.
    bool compiledEquals(const MessageRecord &other) const;
    // How many key texts this record shares with the other in compiled order (0 to 4).
    int prefixLevel(const MessageRecord &other) const;
    // One compiled record: translations, then the key texts the strip and the prefix level keep.
    void write(QDataStream &stream, bool strip, int prefix) const;

private:
    quint32 m_hash = 0;
    QByteArray m_context;
    QByteArray m_sourceText;
    QByteArray m_comment;
    QByteArray m_translatorComment;
    QStringList m_translations;
    QString m_fileName;
    int m_lineNumber = -1;
};

#endif // MESSAGERECORD_H
