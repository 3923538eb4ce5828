#include "bifftext.h"

#include <QTextCodec>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace
{

// FreeXL gives up on a larger table.
constexpr quint32 freexlMaximumStrings = 1024 * 1024;

// A reading position in a run of record bodies, and the record it lies in. A position at the
// very end of a record stays in that record: characters that go on from there find the next
// record's flags byte, and plain bytes are read on from the next record's start.
class Cursor
{
public:
    Cursor(const QByteArray &bytes, const QVector<int> &starts) : m_bytes(bytes), m_starts(starts) {}

    // Bytes read as they stand, wherever the records end; crossed is set when they start in
    // another record than the one the cursor is in, or end in another.
    bool plain(qint64 count, uchar *out, bool *crossed = nullptr)
    {
        const int first = m_record;
        follow();
        if (count < 0 || count > m_bytes.size() - m_position)
            return false;
        if (out)
            std::memcpy(out, m_bytes.constData() + m_position, size_t(count));
        m_position += int(count);
        while (m_record + 1 < m_starts.size() && m_position > end())
            ++m_record;
        if (crossed && m_record != first)
            *crossed = true;
        return true;
    }
    bool read8(quint8 *value, bool *crossed = nullptr) { return plain(1, value, crossed); }
    bool read16(quint16 *value, bool *crossed = nullptr)
    {
        uchar bytes[2];
        if (!plain(2, bytes, crossed))
            return false;
        *value = qFromLittleEndian<quint16>(bytes);
        return true;
    }
    bool read32(quint32 *value, bool *crossed = nullptr)
    {
        uchar bytes[4];
        if (!plain(4, bytes, crossed))
            return false;
        *value = qFromLittleEndian<quint32>(bytes);
        return true;
    }

    // count characters, 16 bits wide or 8 at first (8-bit ones are the first 256 code points),
    // into text unless it is null; records: how many records held them.
    bool characters(int count, bool wide, QString *text, int *records)
    {
        *records = 1;
        if (text)
            text->reserve(count);
        for (;;) {
            const int width = wide ? 2 : 1;
            const int taken = std::min(count, (end() - m_position) / width);
            const auto *bytes = reinterpret_cast<const uchar *>(m_bytes.constData()) + m_position;
            if (text && wide) {
                for (int i = 0; i < taken; ++i)
                    text->append(QChar(qFromLittleEndian<quint16>(bytes + 2 * i)));
            } else if (text) {
                text->append(QString::fromLatin1(reinterpret_cast<const char *>(bytes), taken));
            }
            m_position += taken * width;
            count -= taken;
            if (count == 0)
                return true;
            // The rest goes on in the next record, after the flags byte it starts with.
            if (m_position != end() || m_record + 1 >= m_starts.size())
                return false;
            ++m_record;
            if (end() - m_position < 1)
                return false;
            wide = (uchar(m_bytes.at(m_position)) & 0x01) != 0;
            ++m_position;
            ++*records;
        }
    }

    // Into the next record when at the end of one.
    void follow()
    {
        while (m_record + 1 < m_starts.size() && m_position >= end())
            ++m_record;
    }

private:
    int end() const { return m_record + 1 < m_starts.size() ? m_starts.at(m_record + 1) : m_bytes.size(); }

    const QByteArray &m_bytes;
    const QVector<int> &m_starts;
    int m_position = 0;
    int m_record = 0;
};

} // namespace

void BiffText::clear()
{
    m_bytes.clear();
    m_starts.clear();
}

bool BiffText::append(const QByteArray &body)
{
    if (body.size() > maximumBytes - m_bytes.size())
        return false;
    m_starts.append(m_bytes.size());
    m_bytes.append(body);
    return true;
}

QString BiffText::string(bool biff8, QTextCodec *codec) const
{
    if (isEmpty())
        return QString();
    Cursor cursor(m_bytes, m_starts);
    quint16 count = 0;
    if (!cursor.read16(&count))
        return QString();
    if (!biff8) {
        QByteArray bytes(count, '\0');
        if (!cursor.plain(count, reinterpret_cast<uchar *>(bytes.data())))
            return QString();
        return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
    }
    quint8 flags = 0;
    QString text;
    int records = 0;
    if (!cursor.read8(&flags) || !cursor.characters(count, flags & 0x01, &text, &records))
        return QString();
    return text;
}

BiffText::SharedStrings BiffText::sharedStrings(bool decode) const
{
    SharedStrings table;
    if (isEmpty())
        return table;
    Cursor cursor(m_bytes, m_starts);
    quint32 total = 0;
    quint32 unique = 0;
    if (!cursor.read32(&total) || !cursor.read32(&unique))
        return table;
    if (unique > freexlMaximumStrings)
        table.freexlReads = false;
    // Each string takes three bytes at least: no room is made for what the count claims.
    for (quint32 i = 0; i < unique; ++i) {
        // A string that starts a record is in that record, not at the end of the one before.
        cursor.follow();
        bool headerCrossed = false;
        quint16 count = 0;
        quint8 flags = 0;
        quint16 runs = 0;
        quint32 phonetic = 0;
        if (!cursor.read16(&count, &headerCrossed) || !cursor.read8(&flags, &headerCrossed) ||
            ((flags & 0x08) && !cursor.read16(&runs, &headerCrossed)) ||
            ((flags & 0x04) && !cursor.read32(&phonetic, &headerCrossed)))
            return table;
        QString text;
        int records = 0;
        if (!cursor.characters(count, flags & 0x01, decode ? &text : nullptr, &records))
            return table;
        if (decode)
            table.strings.append(text);
        bool trailCrossed = false;
        if (!cursor.plain(qint64(runs) * 4 + phonetic, nullptr, &trailCrossed))
            return table;
        if (headerCrossed || count == 0 || records > 2 || (records == 2 && trailCrossed))
            table.freexlReads = false;
    }
    table.complete = true;
    return table;
}
