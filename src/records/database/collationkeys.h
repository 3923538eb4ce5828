#ifndef COLLATIONKEYS_H
#define COLLATIONKEYS_H

#include <QLocale>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

struct UCollator;

// The collation keys of distinct texts, case ignored, in the order TextCollator gives them in
// one locale (C: the root collation): each text keyed once, the keys packed into large blocks, the texts found again
// through an open-addressing table of their ids. A few dozen bytes per text beside its key.
// Not thread-safe: whoever reads or adds keys serialises the calls.
class CollationKeys
{
public:
    explicit CollationKeys(const QLocale &locale);
    ~CollationKeys();
    CollationKeys(const CollationKeys &) = delete;
    CollationKeys &operator=(const CollationKeys &) = delete;

    QLocale locale() const { return m_locale; }
    // The id of the text's key, made when the text is new; -1 for the empty text, which is no
    // text to the order.
    int idOf(const QString &text);
    int count() const { return int(m_texts.size()); }
    // Negative, zero or positive as the texts of the two ids compare.
    int compare(int a, int b) const;
    // The first eight bytes of the text's key as a big-endian number, zeros past its end: two
    // texts whose prefixes differ compare as their prefixes do, and equal prefixes tell nothing.
    quint64 prefix(int id) const;
    // The bytes of the text's key, which stay in place while the keys live: keys compare as
    // their bytes do (memcmp), a key that begins another coming first.
    const char *keyAt(int id, quint32 *length) const;

private:
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size = 0;
        size_t used = 0;
    };

    void appendKey(const QString &lower);
    char *reserveKey(size_t bytes);
    void grow();

    QLocale m_locale;
    UCollator *m_collator = nullptr; // none where ICU has none: texts compare by their UTF-16 units
    std::vector<Block> m_blocks;
    std::vector<quint64> m_starts; // block << 32 | offset of each key's length and bytes
    std::vector<QString> m_texts;  // share their data with the records they came from
    std::vector<uint> m_hashes;
    std::vector<int> m_slots; // ids, -1 for a free slot; a power of two, at most half full
};

#endif // COLLATIONKEYS_H
