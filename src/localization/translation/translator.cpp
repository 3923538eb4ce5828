/*
 * Compiles message records into the binary catalogue that QTranslator loads. Records collect in a
 * sorted map, where lookups read them too, until a save calls squeeze(), which turns them into
 * byte buffers for messages, hash offsets and, in compact mode, contexts. Squeezing empties the
 * map, so from then on an instance that had records holds only compiled bytes, and recordsUsable()
 * turns inserts and lookups away. The plural rules must be set before saving and pass through
 * unchanged.
 */
#include "translator.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QEvent>
#include <QIODevice>
#include <QSaveFile>
#include <QSet>
#include <QVector>
#include <QtGlobal>

#include <algorithm>

namespace
{

enum SectionTag : quint8 { TagContexts = 0x2f, TagHashes = 0x42, TagMessages = 0x69, TagPluralRules = 0x88 };

// QTranslator rejects a file that does not begin with exactly these bytes.
const uchar catalogueMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                  0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};

// Picks the bucket count of the context hash table, keeping it above the number of contexts so
// that buckets stay short. The size is later stored in 16 bits: 43690 contexts give 65535, which
// still fits, while 43691 give 65536 and buildContexts() refuses.
int contextTableSize(int contexts)
{
    if (contexts < 60)
        return 151;
    if (contexts < 200)
        return 503;
    if (contexts < 750)
        return 1511;
    if (contexts < 2500)
        return 5003;
    if (contexts < 10000)
        return 15013;
    return contexts * 3 / 2;
}

// The text up to its first zero byte, as the table's length byte can hold it.
QByteArray poolText(const QByteArray &context)
{
    const int zero = context.indexOf('\0');
    return context.left(std::min(zero < 0 ? context.size() : zero, 255));
}

// A section is its tag byte, a 32-bit length and the raw bytes. An empty one is left out
// altogether, tag included.
void writeSection(QDataStream &stream, quint8 tag, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    stream << tag << quint32(bytes.size());
    stream.writeRawData(bytes.constData(), bytes.size());
}

} // namespace

Translator::Translator(QObject *parent) : QObject(parent) {}

Translator::~Translator()
{
    clear();
}

bool Translator::recordsUsable() const
{
    // A catalogue compiled from no records has no message bytes either, so it stays usable.
    if (m_messages.isEmpty() && !m_messageBytes.isEmpty()) {
        qWarning("Translator: compiled data without its messages; the change is refused");
        return false;
    }
    return true;
}

bool Translator::insertMessage(const MessageRecord &record)
{
    if (!recordsUsable())
        return false;
    // The whole message is the map's key, and QMap::insert keeps the old key when an equal one
    // exists. Without the removal a new translation would be dropped.
    m_messages.remove(record);
    m_messages.insert(record, true);
    return true;
}

bool Translator::containsMessage(const MessageRecord &record) const
{
    return recordsUsable() && m_messages.contains(record);
}

QList<MessageRecord> Translator::messageList() const
{
    if (!recordsUsable())
        return {};
    return m_messages.keys();
}

MessageRecord Translator::lookupMessage(const QByteArray &context, const QByteArray &sourceText,
                                        const QByteArray &comment, const QString &fileName, int lineNumber) const
{
    if (!recordsUsable() || m_messages.isEmpty())
        return MessageRecord();
    const auto probe = [&](const QByteArray &source, const QByteArray &note) {
        return m_messages.find(MessageRecord(context, source, note, QByteArray(), fileName, lineNumber, {}));
    };
    auto found = probe(sourceText, comment);
    // The isEmpty() tests only avoid repeating a probe that has just failed.
    if (found == m_messages.end() && !comment.isEmpty())
        found = probe(sourceText, QByteArray());
    if (found == m_messages.end())
        found = probe(QByteArray(), comment);
    if (found == m_messages.end() && !comment.isEmpty())
        found = probe(QByteArray(), QByteArray());
    return found == m_messages.end() ? MessageRecord() : found.key();
}

bool Translator::contains(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment) const
{
    // A record held with a null translation counts as not found.
    return !lookupMessage(context, sourceText, comment).translation().isNull();
}

bool Translator::containsAt(const QByteArray &context, const QByteArray &comment, const QString &fileName,
                            int lineNumber) const
{
    if (!recordsUsable())
        return false;
    const MessageRecord wanted(context, QByteArray(), comment, QByteArray(), fileName, lineNumber, {});
    // compiledEquals() decides the match, not the map's order, so this is a linear scan.
    for (auto it = m_messages.constBegin(); it != m_messages.constEnd(); ++it)
        if (wanted.compiledEquals(it.key()))
            return true;
    return false;
}

void Translator::clear()
{
    m_messages.clear();
    m_messageBytes.clear();
    m_offsetBytes.clear();
    m_contextBytes.clear();
    // sendEvent() delivers at once, so handlers run inside this call, also when squeeze() or the
    // destructor makes it. The plural rules are kept, as save() still needs them after squeezing.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(application, &event);
    }
}

bool Translator::squeeze(ReleaseMode mode)
{
    if (m_messages.isEmpty()) {
        // With no records left, full mode keeps whatever bytes are already compiled.
        if (mode == ReleaseFull)
            return true;
        if (!recordsUsable())
            return false;
    }
    // Copied first because clear() empties the map along with the old bytes.
    const QList<MessageRecord> records = m_messages.keys();
    clear();

    QDataStream messages(&m_messageBytes, QIODevice::WriteOnly);
    QDataStream offsets(&m_offsetBytes, QIODevice::WriteOnly);
    QVector<QPair<quint32, quint32>> hashOffsets;
    hashOffsets.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const MessageRecord &record = records.at(i);
        // Sorted order puts similar keys side by side, so comparing with both neighbours tells how
        // much of the key must be written. Levels 2 before and 2 after give 3; levels 2 and 0 give
        // 2.
        const int prev = i == 0 ? 0 : records.at(i - 1).prefixLevel(record);
        const int next = i + 1 == records.size() ? 0 : record.prefixLevel(records.at(i + 1));
        // The offset is the buffer's size before the record is written, so this must come before
        // write().
        hashOffsets.append({record.hash(), quint32(m_messageBytes.size())});
        record.write(messages, mode == ReleaseCompact, std::max(prev, next + 1));
    }
    // Sorted by hash, then offset, so that a reader can binary-search the table.
    std::sort(hashOffsets.begin(), hashOffsets.end());
    for (const auto &entry : qAsConst(hashOffsets))
        offsets << entry.first << entry.second;

    if (mode == ReleaseCompact)
        buildContexts(records);
    return true;
}

void Translator::buildContexts(const QList<MessageRecord> &records)
{
    QSet<QByteArray> distinct;
    for (const MessageRecord &record : records)
        distinct.insert(record.context());
    QList<QByteArray> contexts = distinct.values();
    std::sort(contexts.begin(), contexts.end());
    const int size = contextTableSize(contexts.size());
    if (size > 0xffff) {
        // Giving up here or below leaves the context bytes empty: the save still succeeds, without
        // that section.
        qWarning("Translator::squeeze: Too many contexts");
        return;
    }
    // Each newly placed context goes in front: a bucket lists its contexts in descending order.
    QVector<QList<QByteArray>> buckets(size);
    for (const QByteArray &context : qAsConst(contexts))
        buckets[int(MessageRecord::elfHash(context) % quint32(size))].prepend(context);

    QVector<quint16> entries(size, 0);
    // Two leading bytes keep offset 0 free to mean an empty bucket.
    QByteArray pool(2, '\0');
    for (int bucket = 0; bucket < size; ++bucket) {
        if (buckets.at(bucket).isEmpty())
            continue;
        // Offsets count two-byte units. If the first bucket holds only "Menu", its entry is 1; the
        // pool grows from 2 to 7 bytes, one zero makes 8, and the next bucket starts at 4.
        entries[bucket] = quint16(pool.size() / 2);
        for (const QByteArray &context : buckets.at(bucket)) {
            const QByteArray text = poolText(context);
            pool.append(char(text.size()));
            pool.append(text);
        }
        // At least one zero is added, as a zero length ends the bucket; a second one may follow to
        // keep the next start even.
        do
            pool.append('\0');
        while (pool.size() % 2 != 0);
        if (pool.size() > maximumContextPool)
            break;
    }
    if (pool.size() > maximumContextPool) {
        qWarning("Translator::squeeze: Too many contexts");
        return;
    }
    QDataStream stream(&m_contextBytes, QIODevice::WriteOnly);
    stream << quint16(size);
    for (const quint16 entry : qAsConst(entries))
        stream << entry;
    stream.writeRawData(pool.constData(), pool.size());
}

bool Translator::save(QIODevice *device, ReleaseMode mode)
{
    if (!device || !device->isWritable() || !squeeze(mode))
        return false;
    QByteArray sections;
    {
        QDataStream stream(&sections, QIODevice::WriteOnly);
        writeSection(stream, TagHashes, m_offsetBytes);
        writeSection(stream, TagMessages, m_messageBytes);
        writeSection(stream, TagContexts, m_contextBytes);
        writeSection(stream, TagPluralRules, m_pluralRules);
    }
    const QByteArray bytes =
        QByteArray(reinterpret_cast<const char *>(catalogueMagic), sizeof(catalogueMagic)) + sections;
    qint64 written = 0;
    // A device may accept only part of the data, so writing resumes where it stopped; zero or a
    // negative count is a failure.
    while (written < bytes.size()) {
        const qint64 chunk = device->write(bytes.constData() + written, bytes.size() - written);
        if (chunk <= 0)
            return false;
        written += chunk;
    }
    return true;
}

bool Translator::save(const QString &fileName, ReleaseMode mode)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!save(&file, mode)) {
        file.cancelWriting();
        return false;
    }
    // Only commit() replaces the target, and it also reports write errors met earlier.
    return file.commit();
}
