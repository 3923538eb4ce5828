#ifndef TRANSLATIONCATALOG_H
#define TRANSLATIONCATALOG_H

#include "catalogmessage.h"

#include <QByteArray>
#include <QMap>
#include <QString>

class QDir;
class QIODevice;
class QTextCodec;

// The content of one translation file: its messages keyed by context, source text and
// comments, each with its place in the file, the file's codec and its language. Reads and
// writes TS files; compiles itself through a Translator.
class TranslationCatalog
{
public:
    static const char *const contextCommentSource; // "QT_LINGUIST_INTERNAL_CONTEXT_COMMENT"
    // Larger TS files are refused unread: the whole content is held in memory.
    static const qint64 maximumFileSize = 256LL * 1024 * 1024;

    TranslationCatalog();
    // Copies leave the language code behind.
    TranslationCatalog(const TranslationCatalog &other);
    TranslationCatalog &operator=(const TranslationCatalog &other);

    void clear();
    // Reads a TS file, or an XLIFF file when the name ends with ".xlf"; a parse error is
    // reported through the dialog seam (the first one only).
    bool load(const QString &fileName);
    // Writes a TS file, or XLIFF for a name ending with ".xlf", through a temporary file: on any
    // write error the old file stays and the result is false.
    bool save(const QString &fileName) const;
    bool saveTs(const QString &fileName) const;
    // The parse error of the last load, empty when there was none.
    QString errorString() const { return m_error; }

    // A message equal to one held replaces it and takes its place in the file order.
    void insert(const CatalogMessage &message);
    bool contains(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment) const;
    CatalogMessage find(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment) const;
    CatalogMessage findAt(const QByteArray &context, const QByteArray &comment, const QString &fileName,
                          int lineNumber) const;
    // In file order.
    QList<CatalogMessage> messages() const;
    // In catalogue order.
    QList<CatalogMessage> finishedMessages() const;
    QList<CatalogMessage> messagesInCatalogueOrder() const { return m_messages.keys(); }
    void stripObsoleteMessages();
    void stripEmptyContexts();
    void makeFileNamesAbsolute(const QDir &folder);

    QByteArray codecName() const { return m_codecName; }
    QTextCodec *codec() const { return m_codec; }
    void setCodec(const QByteArray &name);
    QString languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code) { m_languageCode = code; }
    QString decodeText(const QByteArray &bytes, bool utf8) const;

    // Compiles the messages to a .qm catalogue (unfinished ones too unless ignored), keys as
    // UTF-8; false when the device fails. The file form keeps the old file on failure.
    bool release(QIODevice *device, bool verbose, bool ignoreUnfinished, int saveMode) const;
    bool release(const QString &fileName, bool verbose, bool ignoreUnfinished, int saveMode) const;

private:
    friend class TsReader;
    QByteArray tsContent(const QString &folder) const;

    QMap<CatalogMessage, int> m_messages;
    QByteArray m_codecName;
    QTextCodec *m_codec = nullptr;
    QString m_languageCode;
    QString m_error;
};

#endif // TRANSLATIONCATALOG_H
