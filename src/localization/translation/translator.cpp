#include "translator.h"

#include <QtGlobal>

Translator::Translator(QObject *parent) : QObject(parent) {}

bool Translator::recordsUsable() const
{
    if (m_messages.isEmpty() && !m_compiled.isEmpty()) {
        qWarning("Translator: compiled data without its messages; the change is refused");
        return false;
    }
    return true;
}

bool Translator::insertMessage(const MessageRecord &record)
{
    if (!recordsUsable())
        return false;
    m_messages.remove(record);
    m_messages.insert(record, true);
    return true;
}

MessageRecord Translator::lookupMessage(const QByteArray &context, const QByteArray &sourceText,
                                        const QByteArray &comment, const QString &fileName, int lineNumber) const
{
    if (!recordsUsable() || m_messages.isEmpty())
        return MessageRecord();
    const MessageRecord wanted(context, sourceText, comment, QByteArray(), fileName, lineNumber, {});
    for (auto it = m_messages.constBegin(); it != m_messages.constEnd(); ++it)
        if (wanted.compiledEquals(it.key()))
            return it.key();
    if (!comment.isEmpty() && !sourceText.isEmpty())
        return lookupMessage(context, sourceText, QByteArray(), fileName, lineNumber);
    return MessageRecord();
}

bool Translator::contains(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment) const
{
    return !lookupMessage(context, sourceText, comment).translation().isNull();
}

bool Translator::containsAt(const QByteArray &context, const QByteArray &comment, const QString &fileName,
                            int lineNumber) const
{
    const MessageRecord found = lookupMessage(context, QByteArray(), comment, fileName, lineNumber);
    return !(found.sourceText().isNull() && found.lineNumber() == -1 && found.translations().isEmpty());
}

bool Translator::save(QIODevice *device, ReleaseMode mode)
{
    Q_UNUSED(device)
    Q_UNUSED(mode)
    qWarning("Translator: writing compiled catalogues is not available yet");
    return false;
}
