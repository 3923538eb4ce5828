#ifndef UNICODETABLES_H
#define UNICODETABLES_H

#include <QtGlobal>

// Character mapping tables of the Unicode 5.1 data, generated into unicodetables.cpp by
// tools/gen_unicode_tables.py. Each table is two-level: a block number from the high bits
// of the code unit, then the entry inside the block, so every lookup is constant-time.
namespace UnicodeTables
{

extern const quint16 foldIndex[2048];
extern const quint16 foldBlocks[];
extern const quint16 lowerIndex[2048];
extern const quint16 lowerBlocks[];
extern const quint16 upperIndex[1024];
extern const quint16 upperBlocks[];
extern const quint16 titleIndex[1024];
extern const quint16 titleBlocks[];
// Unaccent entries: offset into the pool << 5 | length in units; 0 means the unit itself.
extern const quint16 unaccentIndex[2048];
extern const quint32 unaccentBlocks[];
extern const quint16 unaccentPool[];

inline quint16 fold(quint16 u)
{
    return quint16(u + foldBlocks[foldIndex[u >> 5] * 32 + (u & 31)]);
}

inline quint16 lower(quint16 u)
{
    return quint16(u + lowerBlocks[lowerIndex[u >> 5] * 32 + (u & 31)]);
}

inline quint16 upper(quint16 u)
{
    return quint16(u + upperBlocks[upperIndex[u >> 6] * 64 + (u & 63)]);
}

inline quint16 title(quint16 u)
{
    return quint16(u + titleBlocks[titleIndex[u >> 6] * 64 + (u & 63)]);
}

// The unaccented form of a unit: its units and their count; null and 0 when unchanged.
inline const quint16 *unaccent(quint16 u, int *length)
{
    const quint32 entry = unaccentBlocks[unaccentIndex[u >> 5] * 32 + (u & 31)];
    *length = int(entry & 31);
    return entry ? unaccentPool + (entry >> 5) : nullptr;
}

} // namespace UnicodeTables

#endif // UNICODETABLES_H
