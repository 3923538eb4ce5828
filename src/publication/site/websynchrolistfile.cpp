/*
 * Keeps a list as the raw bytes of its file, with offsets to each key and id, so that loading,
 * changing and saving need no strings per entry. m_isBytes tells which of two forms holds the
 * data: the bytes with m_entries, m_removed and the hash table m_slots, or an ordinary
 * WebSynchroList in m_list. Every operation checks it first. A file or value the byte form can't
 * hold switches to the list form, which lasts until the next load.
 */
#include "websynchrolistfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#include <cstring>

namespace
{
bool isAscii(const QByteArray &text)
{
    for (const char c : text) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}
} // namespace

void WebSynchroListFile::loadFrom(const QString &folder, const QString &fileName)
{
    *this = WebSynchroListFile();
    const QString path = folder + fileName;
    // A missing file is an empty list, as the list reads it.
    if (!QFileInfo::exists(path))
        return;
    QFile file(path);
    m_bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    bool held = file.error() == QFileDevice::NoError && WebSynchroList::writtenEntries(m_bytes, &m_entries);
    if (held) {
        m_removed.fill(false, m_entries.size());
        // The capacity has to be a power of two, because find() and index() use size - 1 as a bit
        // mask. It is at least twice the entry count: 20 entries go from 16 through 32 to 64. With
        // that, index() never has to grow the table during the load.
        int capacity = 16;
        while (capacity < 2 * m_entries.size())
            capacity *= 2;
        m_slots.fill(0, capacity);
    }
    // A key twice, or one the list would leave out, is the list's to read.
    for (int i = 0; held && i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        const char *key = m_bytes.constData() + entry.keyAt;
        // find() sees only the entries indexed so far, so a hit means the key was already listed.
        // That is why the check comes before index().
        held = find(key, entry.keySize) < 0 &&
               (entry.ascii ? WebSynchroList::isSafeKey(QLatin1String(key, entry.keySize))
                            : WebSynchroList::isSafeKey(text(entry.keyAt, entry.keySize, false)));
        if (held)
            index(i);
    }
    if (!held) {
        *this = WebSynchroListFile();
        m_isBytes = false;
        m_list.loadFrom(folder, fileName);
    }
}

void WebSynchroListFile::saveTo(const QString &folder, const QString &fileName) const
{
    if (!m_isBytes) {
        // Works on a copy because the list's saveTo() is not const.
        WebSynchroList list = m_list;
        list.saveTo(folder, fileName);
        return;
    }
    QByteArray entries;
    entries.reserve(m_bytes.size());
    const char *const bytes = m_bytes.constData();
    // Values are copied as bytes without escaping, which holds because each one stands as written.
    // Ids replaced by setItem() are still in m_bytes, but no entry points to them, so they are not
    // written.
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (!m_removed.at(i))
            WebSynchroList::appendWrittenEntry(&entries, bytes + entry.keyAt, entry.keySize, bytes + entry.idAt,
                                               entry.idSize);
    }
    WebSynchroList::saveBytes(folder + fileName, WebSynchroList::writtenForm(entries));
}

void WebSynchroListFile::compare(const WebSynchroListFile &other, QStringList &updated, QStringList &removed) const
{
    // One side in list form is enough to make both go through lists, as a list has no bytes to
    // compare.
    if (!m_isBytes || !other.m_isBytes) {
        list().compare(other.list(), updated, removed);
        return;
    }
    // Each key once on both sides: an entry is changed when the other has no entry of its key
    // or one with other bytes for its id.
    const char *const ours = m_bytes.constData();
    const char *const theirs = other.m_bytes.constData();
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (m_removed.at(i))
            continue;
        const int match = other.find(ours + entry.keyAt, entry.keySize);
        // Sizes are compared first, so memcmp reads only within both ids. Equal bytes mean equal
        // texts here, since neither side holds escapes.
        if (match < 0 || other.m_entries.at(match).idSize != entry.idSize ||
            std::memcmp(theirs + other.m_entries.at(match).idAt, ours + entry.idAt, size_t(entry.idSize)) != 0)
            updated.append(text(entry.keyAt, entry.keySize, entry.ascii));
    }
    for (int i = 0; i < other.m_entries.size(); ++i) {
        const Entry &entry = other.m_entries.at(i);
        if (!other.m_removed.at(i) && find(theirs + entry.keyAt, entry.keySize) < 0)
            removed.append(other.text(entry.keyAt, entry.keySize, entry.ascii));
    }
}

QString WebSynchroListFile::id(const QString &key) const
{
    if (!m_isBytes)
        return m_list.item(key).id;
    const int entry = find(key);
    return entry < 0 ? QString()
                     : text(m_entries.at(entry).idAt, m_entries.at(entry).idSize, m_entries.at(entry).ascii);
}

void WebSynchroListFile::setItem(const QString &key, const QString &id)
{
    // A value that would need escaping, such as one with "&", can't be stored as raw bytes, so the
    // whole content changes form before anything is added.
    if (m_isBytes && (!WebSynchroList::standsAsWritten(key) || !WebSynchroList::standsAsWritten(id)))
        becomeList();
    if (!m_isBytes) {
        m_list.setItem(key, id);
        return;
    }
    // The new texts go after the file's bytes, where the entry then points.
    const QByteArray idBytes = id.toUtf8();
    int entry = find(key);
    if (entry < 0) {
        const QByteArray keyBytes = key.toUtf8();
        Entry added;
        // The offset is the size before the append, so it has to be taken first. index() comes
        // last because it hashes the key's bytes through the new entry.
        added.keyAt = m_bytes.size();
        added.keySize = keyBytes.size();
        added.ascii = isAscii(keyBytes);
        m_bytes.append(keyBytes);
        entry = m_entries.size();
        m_entries.append(added);
        m_removed.append(false);
        index(entry);
    }
    // Taken only after the append above, which may move the entries in memory.
    Entry &changed = m_entries[entry];
    changed.idAt = m_bytes.size();
    changed.idSize = idBytes.size();
    // The flag covers key and id together and never returns to true. That costs only speed, since
    // the UTF-8 decoder reads ASCII as well.
    changed.ascii = changed.ascii && isAscii(idBytes);
    m_bytes.append(idBytes);
}

void WebSynchroListFile::removeItems(const QStringList &keys)
{
    if (!m_isBytes) {
        m_list.removeItems(keys);
        return;
    }
    // Each key's one entry goes; the same key again finds none.
    for (const QString &key : keys) {
        const int entry = find(key);
        // Only marked: the entry keeps its slot, because freeing it would break the probe chain of
        // keys stored behind it. Setting the same key later adds a new entry at the end.
        if (entry >= 0)
            m_removed[entry] = true;
    }
}

WebSynchroList WebSynchroListFile::list() const
{
    if (!m_isBytes)
        return m_list;
    WebSynchroList list;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (!m_removed.at(i))
            list.appendItem(text(entry.keyAt, entry.keySize, entry.ascii), text(entry.idAt, entry.idSize, entry.ascii));
    }
    return list;
}

int WebSynchroListFile::find(const char *key, int size) const
{
    // A table without slots gives the mask -1, and nothing can be found in it.
    const int mask = m_slots.size() - 1;
    if (mask < 0)
        return -1;
    // Linear probing that wraps at the end of the table. It ends because index() keeps at least
    // half of the slots free.
    for (int slot = int(qHashBits(key, size_t(size)) & uint(mask));; slot = (slot + 1) & mask) {
        // Slots store the entry number plus one, so 0 can mean free and entry 0 is stored as 1.
        const int entry = m_slots.at(slot) - 1;
        if (entry < 0)
            return -1;
        const Entry &candidate = m_entries.at(entry);
        if (!m_removed.at(entry) && candidate.keySize == size &&
            std::memcmp(m_bytes.constData() + candidate.keyAt, key, size_t(size)) == 0)
            return entry;
    }
}

int WebSynchroListFile::find(const QString &key) const
{
    // The bytes hold no other key.
    if (!WebSynchroList::standsAsWritten(key))
        return -1;
    const QByteArray bytes = key.toUtf8();
    return find(bytes.constData(), bytes.size());
}

void WebSynchroListFile::index(int entry)
{
    // Kept at most half full, so that a search soon meets a free slot.
    if (2 * (entry + 1) > m_slots.size()) {
        // With 16 slots the ninth entry triggers this (2 * 9 > 16) and the table becomes 32. All
        // earlier entries are placed again since the mask changed; these nested calls fit the new
        // size and don't grow it further. Removed entries are placed and counted too.
        const int capacity = qMax(16, 2 * m_slots.size());
        m_slots.fill(0, capacity);
        for (int i = 0; i < entry; ++i)
            index(i);
    }
    const Entry &added = m_entries.at(entry);
    const int mask = m_slots.size() - 1;
    int slot = int(qHashBits(m_bytes.constData() + added.keyAt, size_t(added.keySize)) & uint(mask));
    while (m_slots.at(slot) != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = entry + 1;
}

void WebSynchroListFile::becomeList()
{
    // The copy has to be made before the reset, which discards the bytes it is read from. Entries
    // marked as removed are not carried over.
    const WebSynchroList list = this->list();
    *this = WebSynchroListFile();
    m_isBytes = false;
    m_list = list;
}

QString WebSynchroListFile::text(int at, int size, bool ascii) const
{
    // Both branches return a string with its own data, so it stays valid when m_bytes grows later.
    const char *const bytes = m_bytes.constData() + at;
    return ascii ? QString::fromLatin1(bytes, size) : WebSynchroList::decodedValue(bytes, size);
}
