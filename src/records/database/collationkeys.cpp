/*
 * Gives each distinct text an integer id and a byte key that sorts in collation order, so a sort
 * compares bytes instead of collating the same texts repeatedly. A hash table with linear probing
 * finds known texts; the key of a new one is appended to large blocks, from which compare and
 * prefix read it by id. Ids count up from 0 and index m_texts, m_hashes and m_starts alike, so the
 * three must grow together.
 */
#include "collationkeys.h"

#include "textcollator.h"

#include <QHash>
#include <QtEndian>

#include <unicode/ucol.h>

#include <cstring>

namespace
{

constexpr size_t BlockSize = 256 * 1024;

} // namespace

CollationKeys::CollationKeys(const QLocale &locale) : m_locale(locale), m_collator(TextCollator::open(locale)) {}

CollationKeys::~CollationKeys()
{
    if (m_collator)
        ucol_close(m_collator);
}

int CollationKeys::idOf(const QString &text)
{
    // Empty text has no key. The other methods index with the id unchecked, so callers must handle
    // -1 before calling compare or prefix.
    if (text.isEmpty())
        return -1;
    const uint hash = qHash(text);
    if (!m_slots.empty()) {
        // The slot count is 64 or a doubling of it, so the mask does the work of a modulo.
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const int id = m_slots[slot];
            if (id < 0)
                break;
            if (m_hashes[size_t(id)] == hash && m_texts[size_t(id)] == text)
                return id;
        }
    }
    // At least half of the slots stay free, which is what ends the probing loops. With 64 slots,
    // the 33rd text makes 66 > 64 and doubles the table. Growing moves the entries, so the free
    // slot is searched again below.
    if ((m_texts.size() + 1) * 2 > m_slots.size())
        grow();
    const int id = int(m_texts.size());
    // Only the key is lower-cased: "Ab" and "ab" get different ids, yet compare returns 0 for
    // them.
    appendKey(text.toLower());
    m_texts.push_back(text);
    m_hashes.push_back(hash);
    const size_t mask = m_slots.size() - 1;
    size_t slot = hash & mask;
    while (m_slots[slot] >= 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = id;
    return id;
}

void CollationKeys::grow()
{
    std::vector<int> table(qMax<size_t>(64, m_slots.size() * 2), -1);
    const size_t mask = table.size() - 1;
    for (size_t id = 0; id < m_texts.size(); ++id) {
        size_t slot = m_hashes[id] & mask;
        while (table[slot] >= 0)
            slot = (slot + 1) & mask;
        table[slot] = int(id);
    }
    m_slots.swap(table);
}

// Nothing is marked as used here; appendKey does that once the length is known, so an abandoned
// attempt leaves no gap. A new block leaves existing keys where they are.
char *CollationKeys::reserveKey(size_t bytes)
{
    const size_t needed = sizeof(quint32) + bytes;
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < needed) {
        Block block;
        block.size = qMax(BlockSize, needed);
        block.data.reset(new char[block.size]);
        m_blocks.push_back(std::move(block));
    }
    Block &block = m_blocks.back();
    return block.data.get() + block.used + sizeof(quint32);
}

void CollationKeys::appendKey(const QString &lower)
{
    quint32 length = 0;
    char *key = nullptr;
    if (m_collator) {
        const auto *units = reinterpret_cast<const UChar *>(lower.constData());
        const Block *last = m_blocks.empty() ? nullptr : &m_blocks.back();
        // The subtraction is unsigned and would wrap without the test. With 10 bytes left the room
        // is 6; with 4 or fewer it is 0.
        size_t room = last && last->size - last->used > sizeof(quint32) ? last->size - last->used - sizeof(quint32) : 0;
        key = room > 0 ? reserveKey(room) : nullptr;
        // The key's length counts its closing zero, which is not kept: keys compare by their bytes
        // and a shorter key that begins another comes first, as with the zero.
        int32_t size = key ? ucol_getSortKey(m_collator, units, lower.size(), reinterpret_cast<uint8_t *>(key),
                                             int32_t(qMin<size_t>(room, INT32_MAX)))
                           : 0;
        // ICU returns the full size even when the buffer is too small, so a size above the room
        // means an incomplete key. It is then made again in a place of the right size, as is the
        // first key, when no block exists yet.
        if (!key || size_t(size) > room) {
            const int32_t needed = ucol_getSortKey(m_collator, units, lower.size(), nullptr, 0);
            key = reserveKey(size_t(needed));
            size = ucol_getSortKey(m_collator, units, lower.size(), reinterpret_cast<uint8_t *>(key), needed);
        }
        length = quint32(qMax(0, size - 1));
    } else {
        // Without a collator, the order of the UTF-16 units. Each unit is written as UTF-8 writes
        // a code point of its value (a surrogate too, alone): the bytes compare as the units do,
        // and a Latin text's first eight characters fill its prefix.
        length = 0;
        // The count must match the bytes written below, since it sizes the buffer. The unit 0xE9
        // takes two bytes, C3 A9.
        for (const QChar c : lower)
            length += c.unicode() < 0x80 ? 1 : (c.unicode() < 0x800 ? 2 : 3);
        key = reserveKey(length);
        auto *byte = reinterpret_cast<uchar *>(key);
        for (const QChar c : lower) {
            const ushort unit = c.unicode();
            if (unit < 0x80) {
                *byte++ = uchar(unit);
            } else if (unit < 0x800) {
                *byte++ = uchar(0xc0 | (unit >> 6));
                *byte++ = uchar(0x80 | (unit & 0x3f));
            } else {
                *byte++ = uchar(0xe0 | (unit >> 12));
                *byte++ = uchar(0x80 | ((unit >> 6) & 0x3f));
                *byte++ = uchar(0x80 | (unit & 0x3f));
            }
        }
    }
    Block &block = m_blocks.back();
    std::memcpy(key - sizeof(quint32), &length, sizeof(quint32));
    // The upper half holds the block index, the lower half the offset of the length field. This
    // must come before the used count moves on.
    m_starts.push_back(quint64(m_blocks.size() - 1) << 32 | quint64(block.used));
    block.used += sizeof(quint32) + length;
}

const char *CollationKeys::keyAt(int id, quint32 *length) const
{
    const quint64 start = m_starts[size_t(id)];
    const char *at = m_blocks[size_t(start >> 32)].data.get() + (start & 0xffffffffu);
    // Keys follow each other without padding, so the length may be unaligned and is copied rather
    // than read through a pointer.
    std::memcpy(length, at, sizeof(quint32));
    return at + sizeof(quint32);
}

int CollationKeys::compare(int a, int b) const
{
    if (a == b)
        return 0;
    quint32 lengthA = 0;
    quint32 lengthB = 0;
    const char *keyA = keyAt(a, &lengthA);
    const char *keyB = keyAt(b, &lengthB);
    const int r = std::memcmp(keyA, keyB, qMin(lengthA, lengthB));
    if (r != 0)
        return r;
    return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
}

// Big-endian reading makes the numbers sort as the bytes do: a key of 61 62 gives
// 0x6162000000000000. Different prefixes settle the order; equal ones still need compare, since
// the keys may differ later or in length.
quint64 CollationKeys::prefix(int id) const
{
    quint32 length = 0;
    const char *key = keyAt(id, &length);
    uchar bytes[sizeof(quint64)] = {};
    std::memcpy(bytes, key, qMin<size_t>(length, sizeof(bytes)));
    return qFromBigEndian<quint64>(bytes);
}
