#ifndef TRANSLATOR_H
#define TRANSLATOR_H

#include "messagerecord.h"

#include <QByteArray>
#include <QMap>
#include <QObject>

class QIODevice;

// The compiled-catalogue writer: collects the records to release, in compiled order, with the
// plural rules of the catalogue's language. Writing the compiled file is not available yet.
class Translator : public QObject
{
    Q_OBJECT
public:
    // Compact drops the key texts a lookup does not need.
    enum ReleaseMode { Everything = 0, Compact = 1 };

    explicit Translator(QObject *parent = nullptr);

    // Stores the record, replacing one equal in compiled order. Refused (false, logged) while the
    // translator holds compiled data it cannot take apart into records.
    bool insertMessage(const MessageRecord &record);
    // The record for the key, else the one with an empty comment; a default record when none.
    MessageRecord lookupMessage(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment,
                                const QString &fileName = QString(), int lineNumber = -1) const;
    bool contains(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment) const;
    bool containsAt(const QByteArray &context, const QByteArray &comment, const QString &fileName,
                    int lineNumber) const;
    void setPluralRules(const QByteArray &rules) { m_pluralRules = rules; }
    QByteArray pluralRules() const { return m_pluralRules; }
    QList<MessageRecord> messages() const { return m_messages.keys(); }

    // Not available yet: logs and returns false, writing nothing.
    bool save(QIODevice *device, ReleaseMode mode);

private:
    // Compiled data without records would be lost by any change to the records.
    bool recordsUsable() const;

    QMap<MessageRecord, bool> m_messages;
    QByteArray m_compiled;
    QByteArray m_pluralRules;
};

#endif // TRANSLATOR_H
