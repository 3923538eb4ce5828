#ifndef TRANSLATOR_H
#define TRANSLATOR_H

#include "messagerecord.h"

#include <QByteArray>
#include <QMap>
#include <QObject>

class QIODevice;

// The compiled-catalogue writer: collects the records to release, in compiled order, with the
// plural rules of the catalogue's language, and writes them as a .qm file QTranslator loads.
// A translator is saved once: the compiled bytes cannot be taken apart into records again.
class Translator : public QObject
{
    Q_OBJECT
public:
    // Compact keeps only the key texts that tell neighbouring records apart, plus a context table.
    enum ReleaseMode { ReleaseFull = 0, ReleaseCompact = 1 };

    explicit Translator(QObject *parent = nullptr);
    ~Translator() override;

    // Stores the record, replacing one equal in compiled order. Refused (false, logged) once saved.
    bool insertMessage(const MessageRecord &record);
    bool containsMessage(const MessageRecord &record) const;
    // The record for the key, else with an empty comment, else with an empty source text; a
    // default record when none.
    virtual MessageRecord lookupMessage(const QByteArray &context, const QByteArray &sourceText,
                                        const QByteArray &comment, const QString &fileName = QString(),
                                        int lineNumber = -1) const;
    // A lookup that finds a translation.
    bool contains(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment) const;
    // A message without source text known by its context, comment and location.
    bool containsAt(const QByteArray &context, const QByteArray &comment, const QString &fileName,
                    int lineNumber) const;
    void setPluralRules(const QByteArray &rules) { m_pluralRules = rules; }
    QByteArray pluralRules() const { return m_pluralRules; }
    QList<MessageRecord> messageList() const;
    QList<MessageRecord> messages() const { return messageList(); }

    // Empties the records and compiled bytes and tells the application its language changed.
    void clear();
    // Compiles the records; false when they were compiled already and cannot be again.
    bool squeeze(ReleaseMode mode);
    // False when the device refuses a write or the translator cannot compile again.
    bool save(QIODevice *device, ReleaseMode mode);
    // Through a QSaveFile: a failed save keeps the old file.
    bool save(const QString &fileName, ReleaseMode mode);

    // The pool of the context table is addressed in 16-bit units of two bytes.
    static constexpr int maximumContextPool = 0x20000;

private:
    // Compiled data without records would be lost by any change to the records.
    bool recordsUsable() const;
    void buildContexts(const QList<MessageRecord> &records);

    QMap<MessageRecord, bool> m_messages;
    QByteArray m_messageBytes;
    QByteArray m_offsetBytes;
    QByteArray m_contextBytes;
    QByteArray m_pluralRules;
};

#endif // TRANSLATOR_H
