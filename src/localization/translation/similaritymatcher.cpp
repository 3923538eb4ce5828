/*
 * Measures how alike two short texts are and picks the closest translated messages of a catalogue.
 * Each text is reduced to a set of bits, one for each pair of neighbouring character classes that
 * occurs in it, whatever its place or count. The score then sets the shared pairs against all
 * pairs, with the difference in length added to the divisor. The matcher class keeps the set of
 * its reference text for repeated use, while similarityScore() builds both sets anew.
 */
#include "similaritymatcher.h"

#include "translationcatalog.h"

#include <cstdlib>
#include <cstring>

namespace
{

// The class of each byte from 0x00 to 0x7F; bytes from 0x80 take the class of the byte 0x80 lower.
const quint8 classOfByte[128] = {
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  // 0x00
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  // 0x10
    0,  2,  6,  7,  10, 12, 15, 19, 2,  6,  7,  10, 12, 15, 19, 0,  // 0x20  !"#$%&'()*+,-./
    1,  3,  4,  5,  8,  9,  11, 13, 14, 16, 2,  6,  7,  10, 12, 15, // 0x30 0-9:;<=>?
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  6,  10, 11, 12, 13, 14, // 0x40 @A-O
    15, 12, 16, 17, 18, 19, 2,  10, 15, 7,  19, 2,  6,  7,  10, 0,  // 0x50 P-Z[\]^_
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  6,  10, 11, 12, 13, 14, // 0x60 `a-o
    15, 12, 16, 17, 18, 19, 2,  10, 15, 7,  19, 2,  6,  7,  10, 0,  // 0x70 p-z{|}~DEL
};

// The table is filled on the first call and then shared; a count is a single lookup.
quint8 bitCount(quint8 byte)
{
    static const struct Table {
        quint8 counts[256];
        Table()
        {
            for (int i = 0; i < 256; ++i)
                counts[i] = quint8((i & 1) + (i >> 1 & 1) + (i >> 2 & 1) + (i >> 3 & 1) + (i >> 4 & 1) + (i >> 5 & 1) +
                                   (i >> 6 & 1) + (i >> 7 & 1));
        }
    } table;
    return table.counts[byte];
}

} // namespace

// One bit per ordered pair of classes (first + 20 * second): 400 bits in 13 words.
struct CoOccurrenceSet {
    // The classes run from 0 to 19, so the highest bit is 19 + 20 * 19 = 399.
    static const int words = 13;
    quint32 bits[words];

    CoOccurrenceSet() { std::memset(bits, 0, sizeof bits); }

    explicit CoOccurrenceSet(const char *bytes) : CoOccurrenceSet()
    {
        // The first character is paired with class 0, so a text of one letter also sets a bit. For
        // "ab", with classes 1 and 2, the bits are 0 + 20 * 1 = 20 and 1 + 20 * 2 = 41. A null
        // pointer leaves the set empty.
        int previous = 0;
        for (const char *p = bytes; p && *p; ++p) {
            const int current = classOfByte[uchar(*p) & 0x7f];
            const int bit = previous + 20 * current;
            // Bit 41 is bit 1 of byte 5. countWith() walks bytes as well, so the byte order of the
            // machine does not matter.
            reinterpret_cast<quint8 *>(bits)[bit / 8] |= quint8(1u << (bit % 8));
            previous = current;
        }
    }

    // Members of the intersection (common) or the union.
    int countWith(const CoOccurrenceSet &other, bool intersection) const
    {
        quint32 combined[words];
        for (int i = 0; i < words; ++i)
            combined[i] = intersection ? bits[i] & other.bits[i] : bits[i] | other.bits[i];
        const quint8 *bytes = reinterpret_cast<const quint8 *>(combined);
        int count = 0;
        // 50 bytes hold the 400 bits; the last two bytes of the 13 words are never set.
        for (int i = 0; i < 50; ++i)
            count += bitCount(bytes[i]);
        return count;
    }
};

namespace
{

int scoreOf(const CoOccurrenceSet &a, int lengthA, const CoOccurrenceSet &b, int lengthB)
{
    const int difference = std::abs(lengthA - lengthB);
    const int common = a.countWith(b, true);
    const int all = a.countWith(b, false);
    // The added ones keep the divisor above zero and give two empty texts 1024. "ab" against "abc"
    // shares 2 of 3 pairs and differs by 1 in length: 3 * 1024 / (3 + 2 + 1) = 512.
    return ((common + 1) * 1024) / (all + 2 * difference + 1);
}

} // namespace

SimilarityMatcher::SimilarityMatcher(const QString &reference)
    : m_set(new CoOccurrenceSet(reference.toLatin1().constData())), m_length(reference.size())
{
}

SimilarityMatcher::~SimilarityMatcher()
{
    // The set is owned here, which is why copying is deleted.
    delete m_set;
}

int SimilarityMatcher::score(const QString &candidate) const
{
    return scoreOf(*m_set, m_length, CoOccurrenceSet(candidate.toLatin1().constData()), candidate.size());
}

int similarityScore(const QString &text, const char *bytes)
{
    return scoreOf(CoOccurrenceSet(text.toLatin1().constData()), text.size(), CoOccurrenceSet(bytes),
                   bytes ? int(std::strlen(bytes)) : 0);
}

QList<TranslationCandidate> similarTranslationCandidates(const TranslationCatalog &catalogue, const char *text,
                                                         int maxCandidates)
{
    // Two lists in step, highest score first: scores.at(i) belongs to candidates.at(i), so each
    // insertion and removal is done on both.
    QList<TranslationCandidate> candidates;
    QList<int> scores;
    if (maxCandidates <= 0)
        return candidates;
    for (const CatalogMessage &message : catalogue.finishedMessages()) {
        if (message.type() != CatalogMessage::Finished || message.translation().isEmpty())
            continue;
        const QString source = catalogue.decodeText(message.sourceText(), message.isUtf8());
        const int score = similarityScore(source, text);
        // In a full list the last entry gives way only to a strictly higher score, so between
        // equals the one met first stays.
        if (candidates.size() == maxCandidates && scores.last() < score) {
            candidates.removeLast();
            scores.removeLast();
        }
        if (candidates.size() >= maxCandidates || score <= 189)
            continue;
        // Skips the higher scores, then passes the equal ones while looking for the same pair.
        // With scores 800, 500, 500, 300 a new 500 ends up at place 3. Looking among equals is
        // enough, as the same source gets the same score.
        int place = 0;
        while (place < scores.size() && scores.at(place) > score)
            ++place;
        bool duplicate = false;
        for (; place < scores.size() && scores.at(place) == score; ++place) {
            if (candidates.at(place).translation == message.translation() && candidates.at(place).source == source) {
                duplicate = true;
                break;
            }
        }
        if (!duplicate) {
            candidates.insert(place, {source, message.translation()});
            scores.insert(place, score);
        }
    }
    return candidates;
}
