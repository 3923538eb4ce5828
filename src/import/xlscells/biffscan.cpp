#include "biffscan.h"

#include <QByteArray>
#include <QFile>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{

constexpr quint32 lastSectorNumber = 0xFFFFFFF9; // above: end of chain, free, FAT or DIFAT sector

quint16 le16(const uchar *bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

quint32 le32(const uchar *bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

qint64 saturatedSum(qint64 a, qint64 b)
{
    return a > std::numeric_limits<qint64>::max() - b ? std::numeric_limits<qint64>::max() : a + b;
}

// The bytes of a stream: the file's own, a copy, or the units of a sector chain in the file.
struct Stream {
    const uchar *file = nullptr;
    qint64 fileSize = 0;
    const uchar *direct = nullptr; // the stream's bytes in one piece, when set
    QVector<qint64> offsets;       // else the file offset of each unit
    int unitShift = 9;
    qint64 size = 0;

    bool bytes(qint64 position, int count, uchar *out) const
    {
        if (position < 0 || count < 0 || position + count > size)
            return false;
        if (direct) {
            std::memcpy(out, direct + position, size_t(count));
            return true;
        }
        const qint64 unitSize = qint64(1) << unitShift;
        while (count > 0) {
            const qint64 unit = position >> unitShift;
            const qint64 within = position & (unitSize - 1);
            const int chunk = int(std::min<qint64>(count, unitSize - within));
            if (unit >= offsets.size())
                return false;
            const qint64 at = offsets.at(int(unit)) + within;
            if (at < 0 || at + chunk > fileSize)
                return false;
            std::memcpy(out, file + at, size_t(chunk));
            out += chunk;
            position += chunk;
            count -= chunk;
        }
        return true;
    }
};

// A compound file's sectors and allocation table, read in place.
class CompoundFile
{
public:
    CompoundFile(const uchar *file, qint64 size) : m_file(file), m_size(size) {}

    bool open()
    {
        if (m_size < 512)
            return false;
        m_shift = le16(m_file + 0x1E);
        if (m_shift != 9 && m_shift != 12)
            return false;
        m_sectors = std::max<qint64>(0, (m_size >> m_shift) - 1);
        // The allocation table's own sectors: 109 in the header, the rest in a chain of their own.
        const qint64 fatCount = std::min<qint64>(le32(m_file + 0x2C), m_sectors);
        for (int i = 0; i < 109 && m_fat.size() < fatCount; ++i)
            m_fat.append(le32(m_file + 0x4C + 4 * i));
        quint32 difat = le32(m_file + 0x44);
        const int perSector = int(sectorSize() / 4) - 1;
        for (qint64 hops = 0; m_fat.size() < fatCount && difat <= lastSectorNumber && hops < m_sectors; ++hops) {
            const qint64 at = offsetOf(difat);
            if (at < 0)
                return false;
            for (int i = 0; i < perSector && m_fat.size() < fatCount; ++i)
                m_fat.append(le32(m_file + at + 4 * i));
            difat = le32(m_file + at + 4 * perSector);
        }
        return true;
    }

    qint64 sectorSize() const { return qint64(1) << m_shift; }
    int shift() const { return m_shift; }
    qint64 sectors() const { return m_sectors; }

    // Where a sector starts in the file; -1 past its end.
    qint64 offsetOf(quint32 sector) const
    {
        if (sector > lastSectorNumber || qint64(sector) >= m_sectors)
            return -1;
        return (qint64(sector) + 1) << m_shift;
    }

    // The next sector of a chain, by the allocation table; 0xFFFFFFFE at its end or when the
    // table cannot say.
    quint32 next(quint32 sector) const
    {
        const qint64 perSector = sectorSize() / 4;
        const qint64 index = qint64(sector) / perSector;
        if (index >= m_fat.size())
            return 0xFFFFFFFE;
        const qint64 at = offsetOf(m_fat.at(int(index)));
        if (at < 0)
            return 0xFFFFFFFE;
        return le32(m_file + at + 4 * (qint64(sector) % perSector));
    }

    // The file offsets of a chain's sectors; a loop or a sector past the file ends it.
    QVector<qint64> chain(quint32 start) const
    {
        QVector<qint64> offsets;
        for (quint32 sector = start; sector <= lastSectorNumber && offsets.size() < m_sectors; sector = next(sector)) {
            const qint64 at = offsetOf(sector);
            if (at < 0)
                break;
            offsets.append(at);
        }
        return offsets;
    }

    const uchar *data() const { return m_file; }
    qint64 size() const { return m_size; }

private:
    const uchar *m_file;
    qint64 m_size;
    int m_shift = 9;
    qint64 m_sectors = 0;
    QVector<quint32> m_fat;
};

bool isName(const uchar *entry, const char *name)
{
    const int length = le16(entry + 64);
    const int characters = int(std::strlen(name));
    if (length != 2 * (characters + 1))
        return false;
    for (int i = 0; i < characters; ++i)
        if (le16(entry + 2 * i) != quint16(uchar(name[i])))
            return false;
    return true;
}

// The workbook stream of a compound file ("Workbook", or "Book" for BIFF 5), from its sectors
// or from the small-stream area, which is copied (it holds less than the cut-off).
bool workbookStream(const CompoundFile &file, Stream *stream, QByteArray *copy)
{
    const QVector<qint64> directory = file.chain(le32(file.data() + 0x30));
    const int perSector = int(file.sectorSize() / 128);
    quint32 rootStart = 0xFFFFFFFE;
    qint64 rootSize = 0;
    quint32 start = 0xFFFFFFFE;
    qint64 size = -1;
    for (int s = 0; s < directory.size() && size < 0; ++s) {
        for (int e = 0; e < perSector && size < 0; ++e) {
            const uchar *entry = file.data() + directory.at(s) + 128 * e;
            const uchar type = entry[66];
            // Version 3 files keep a 32-bit size (the high half may hold anything).
            const qint64 entrySize = file.shift() == 9
                                         ? qint64(le32(entry + 120))
                                         : qint64(std::min<quint64>(qFromLittleEndian<quint64>(entry + 120),
                                                                    quint64(std::numeric_limits<qint64>::max())));
            if (type == 5) {
                rootStart = le32(entry + 116);
                rootSize = entrySize;
            } else if (type == 2 && (isName(entry, "Workbook") || isName(entry, "Book"))) {
                start = le32(entry + 116);
                size = entrySize;
            }
        }
    }
    if (size < 0)
        return false;
    stream->file = file.data();
    stream->fileSize = file.size();
    if (size >= qint64(le32(file.data() + 0x38))) {
        stream->offsets = file.chain(start);
        stream->unitShift = file.shift();
        stream->size = std::min<qint64>(size, qint64(stream->offsets.size()) << file.shift());
        return true;
    }
    // Small streams: 64-byte units of the root's stream, chained by the small allocation table.
    Stream area;
    area.file = file.data();
    area.fileSize = file.size();
    area.offsets = file.chain(rootStart);
    area.unitShift = file.shift();
    area.size = std::min<qint64>(rootSize, qint64(area.offsets.size()) << file.shift());
    Stream table;
    table.file = file.data();
    table.fileSize = file.size();
    table.offsets = file.chain(le32(file.data() + 0x3C));
    table.unitShift = file.shift();
    table.size = qint64(table.offsets.size()) << file.shift();
    const qint64 units = area.size / 64;
    copy->clear();
    quint32 unit = start;
    for (qint64 hops = 0; unit <= lastSectorNumber && qint64(unit) < units && hops < units && copy->size() < size;
         ++hops) {
        uchar bytes[64];
        if (!area.bytes(qint64(unit) * 64, 64, bytes))
            break;
        copy->append(reinterpret_cast<const char *>(bytes), 64);
        uchar link[4];
        if (!table.bytes(qint64(unit) * 4, 4, link))
            break;
        unit = le32(link);
    }
    stream->direct = reinterpret_cast<const uchar *>(copy->constData());
    stream->size = std::min<qint64>(size, copy->size());
    return true;
}

bool isBof(quint16 type)
{
    return type == 0x0809 || type == 0x0009 || type == 0x0209 || type == 0x0409;
}

// The cell records whose row and column FreeXL takes for a sheet's extent when the sheet
// declares none (BIFF 2 codes, then the later ones).
bool isCell(quint16 type, bool legacy)
{
    switch (type) {
    case 0x0002:
    case 0x0003:
    case 0x0004:
    case 0x0005:
        return legacy;
    case 0x0203:
    case 0x0204:
    case 0x0205:
    case 0x027E:
    case 0x00BD:
    case 0x00FD:
        return true;
    default:
        return false;
    }
}

struct Counts {
    int sheets = 0;
    qint64 cells = 0;
};

// The records of a workbook stream (BIFF 5 or 8), or of a file of its own (BIFF 2 to 4, one
// sheet); each record is a type, a length and that many bytes.
Counts walk(const Stream &stream, bool legacy)
{
    Counts counts;
    bool inSheet = legacy;
    bool seenBof = false;
    bool biff8 = false;
    bool dimension = false;
    qint64 claim = 0;
    qint64 lastRow = 0;
    qint64 lastColumn = 0;
    const auto endSheet = [&] {
        if (!inSheet)
            return;
        counts.cells = saturatedSum(counts.cells, dimension ? claim : (lastRow + 1) * (lastColumn + 1));
        inSheet = false;
    };
    qint64 position = 0;
    while (position + 4 <= stream.size) {
        uchar head[4];
        if (!stream.bytes(position, 4, head))
            break;
        const quint16 type = le16(head);
        const quint16 length = le16(head + 2);
        uchar body[16] = {};
        if (!stream.bytes(position + 4, std::min<int>(length, int(sizeof body)), body))
            break;
        if (isBof(type) && !legacy) {
            if (!seenBof) {
                seenBof = true;
                biff8 = le16(body) == 0x0600;
            } else {
                endSheet();
                inSheet = true;
                dimension = false;
                lastRow = lastColumn = 0;
            }
        } else if (type == 0x000A) {
            endSheet();
            if (legacy)
                break;
        } else if (type == 0x0085 && !legacy && !inSheet) {
            counts.sheets = std::min(counts.sheets + 1, std::numeric_limits<int>::max() - 1);
        } else if ((type == 0x0200 || (legacy && type == 0x0000)) && inSheet) {
            dimension = true;
            if (biff8 && length >= 14)
                claim = qint64(le32(body + 4)) * le16(body + 10);
            else if (length >= 8)
                claim = qint64(le16(body + 2)) * le16(body + 6);
        } else if (isCell(type, legacy) && inSheet && length >= 4) {
            lastRow = std::max<qint64>(lastRow, le16(body));
            lastColumn = std::max<qint64>(lastColumn, le16(body + 2));
        }
        position += 4 + length;
    }
    endSheet();
    if (legacy)
        counts.sheets = 1;
    return counts;
}

} // namespace

bool BiffScan::read(const QString &path)
{
    m_declaredSheets = 0;
    m_claimedCells = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8)
        return false;
    const uchar *data = file.map(0, file.size());
    if (!data)
        return false;
    static const uchar signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    Counts counts;
    if (std::memcmp(data, signature, sizeof signature) == 0) {
        CompoundFile compound(data, file.size());
        Stream stream;
        QByteArray copy;
        if (!compound.open() || !workbookStream(compound, &stream, &copy))
            return false;
        counts = walk(stream, false);
    } else {
        if (!isBof(le16(data)))
            return false;
        Stream stream;
        stream.direct = data;
        stream.size = file.size();
        counts = walk(stream, true);
    }
    m_declaredSheets = counts.sheets;
    m_claimedCells = counts.cells;
    return true;
}
