#include "biffscan.h"

#include "bifftext.h"

#include <QByteArray>
#include <QFile>
#include <QTextCodec>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

#include <sys/mman.h>
#include <unistd.h>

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

// The workbook stream of a compound file ("Workbook", or "Book" for BIFF 5): the file offsets of
// its sectors, or of its 64-byte units in the small-stream area when it holds less than the
// cut-off.
bool workbookStream(const CompoundFile &file, QVector<qint64> *offsets, int *unitShift, qint64 *streamSize)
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
    if (size >= qint64(le32(file.data() + 0x38))) {
        *offsets = file.chain(start);
        *unitShift = file.shift();
        *streamSize = std::min<qint64>(size, qint64(offsets->size()) << file.shift());
        return true;
    }
    // Small streams: 64-byte units of the root's stream, chained by the small allocation table.
    const QVector<qint64> area = file.chain(rootStart);
    const QVector<qint64> table = file.chain(le32(file.data() + 0x3C));
    const qint64 unitsPerSector = file.sectorSize() / 64;
    const qint64 units = std::min<qint64>(rootSize, qint64(area.size()) << file.shift()) / 64;
    offsets->clear();
    quint32 unit = start;
    for (qint64 hops = 0;
         unit <= lastSectorNumber && qint64(unit) < units && hops < units && (qint64(offsets->size()) << 6) < size;
         ++hops) {
        offsets->append(area.at(int(unit / unitsPerSector)) + qint64(unit % unitsPerSector) * 64);
        const qint64 link = qint64(unit) * 4;
        if ((link >> file.shift()) >= table.size())
            break;
        unit = le32(file.data() + table.at(int(link >> file.shift())) + (link & (file.sectorSize() - 1)));
    }
    *unitShift = 6;
    *streamSize = std::min<qint64>(size, qint64(offsets->size()) << 6);
    return true;
}

bool isBof(quint16 type)
{
    return type == 0x0809 || type == 0x0009 || type == 0x0209 || type == 0x0409;
}

// The cell records whose row and column FreeXL takes for a sheet's extent when the sheet
// declares none (BIFF 2 codes, then the later ones; a formula as the copy gives it).
bool isCell(quint16 type, bool legacy)
{
    switch (type) {
    case 0x0002:
    case 0x0003:
    case 0x0004:
    case 0x0005:
        return legacy;
    case 0x0006:
        return !legacy;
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

// The records that may stand between a formula and the STRING record of its text result.
bool mayPrecedeString(quint16 type)
{
    return type == 0x04BC || type == 0x0221 || type == 0x0236;
}

// The codec of a BIFF 5 workbook's code page (CODEPAGE record); none reads as Latin-1.
QTextCodec *codecOfPage(quint16 page)
{
    if (page >= 1250 && page <= 1258)
        return QTextCodec::codecForName("windows-" + QByteArray::number(page));
    if (page == 0x8000 || page == 10000)
        return QTextCodec::codecForName("Apple Roman");
    if (page == 0x8001)
        return QTextCodec::codecForName("windows-1252");
    if (page == 367 || page == 1200)
        return nullptr;
    return QTextCodec::codecForName("cp" + QByteArray::number(page));
}

// A record type FreeXL reads past: the records of the copy that it must not read.
constexpr quint16 skippedType = 0x0001;

} // namespace

bool BiffScan::read(const QString &path, int sheet)
{
    m_declaredSheets = 0;
    m_claimedCells = 0;
    m_hideStrings = false;
    m_sheetHasFormulas = false;
    m_ownCells.clear();
    m_formulas.clear();
    m_strings.clear();
    m_unitOffsets.clear();
    m_streamSize = 0;
    m_data = nullptr;
    m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly) || m_file.size() < 8)
        return false;
    m_size = m_file.size();
    m_data = m_file.map(0, m_size);
    if (!m_data)
        return false;
    static const uchar signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (std::memcmp(m_data, signature, sizeof signature) == 0) {
        CompoundFile compound(m_data, m_size);
        if (!compound.open() || !workbookStream(compound, &m_unitOffsets, &m_unitShift, &m_streamSize))
            return false;
        m_direct = false;
        walk(false, sheet);
    } else {
        if (!isBof(le16(m_data)))
            return false;
        m_direct = true;
        m_streamSize = m_size;
        walk(true, sheet);
    }
    return true;
}

bool BiffScan::bytes(qint64 position, int count, uchar *out) const
{
    if (position < 0 || count < 0 || position + count > m_streamSize)
        return false;
    if (m_direct) {
        std::memcpy(out, m_data + position, size_t(count));
        return true;
    }
    const qint64 unitSize = qint64(1) << m_unitShift;
    while (count > 0) {
        const qint64 unit = position >> m_unitShift;
        const qint64 within = position & (unitSize - 1);
        const int chunk = int(std::min<qint64>(count, unitSize - within));
        if (unit >= m_unitOffsets.size())
            return false;
        const qint64 at = m_unitOffsets.at(int(unit)) + within;
        if (at < 0 || at + chunk > m_size)
            return false;
        std::memcpy(out, m_data + at, size_t(chunk));
        out += chunk;
        position += chunk;
        count -= chunk;
    }
    return true;
}

bool BiffScan::writeAt(uchar *copy, qint64 position, const uchar *bytes, int count) const
{
    if (position < 0 || count < 0 || position + count > m_streamSize)
        return false;
    const qint64 unitSize = qint64(1) << m_unitShift;
    while (count > 0) {
        const qint64 unit = position >> m_unitShift;
        const qint64 within = position & (unitSize - 1);
        const int chunk = int(std::min<qint64>(count, unitSize - within));
        if (unit >= m_unitOffsets.size())
            return false;
        const qint64 at = m_unitOffsets.at(int(unit)) + within;
        if (at < 0 || at + chunk > m_size)
            return false;
        std::memcpy(copy + at, bytes, size_t(chunk));
        bytes += chunk;
        position += chunk;
        count -= chunk;
    }
    return true;
}

bool BiffScan::writeReadableCopy(int descriptor) const
{
    // A legacy file is never copied: it holds no record the copy changes.
    if (!m_data || m_direct || ::ftruncate(descriptor, off_t(m_size)) != 0)
        return false;
    void *mapped = ::mmap(nullptr, size_t(m_size), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (mapped == MAP_FAILED)
        return false;
    auto *copy = static_cast<uchar *>(mapped);
    std::memcpy(copy, m_data, size_t(m_size));
    const auto rewrite = [this, copy](const Rewrite &record) {
        uchar header[4];
        const auto setHeader = [&header](quint16 type, quint16 length) {
            qToLittleEndian<quint16>(type, header);
            qToLittleEndian<quint16>(length, header + 2);
        };
        switch (record.how) {
        case Rewrite::Skipped:
            setHeader(skippedType, record.length);
            return writeAt(copy, record.position, header, 4);
        case Rewrite::RkOfZero: {
            // The body keeps its row, column and format; an RK value of 0 is the integer 0.
            static const uchar zero[4] = {0x02, 0x00, 0x00, 0x00};
            setHeader(0x027E, record.length);
            return record.length == 10 && writeAt(copy, record.position, header, 4) &&
                   writeAt(copy, record.position + 10, zero, 4);
        }
        case Rewrite::Number:
        case Rewrite::NumberOfZero: {
            // A formula's row, column, format and number result are a NUMBER record's body; the
            // rest of the formula becomes a record of its own, skipped.
            static const uchar zero[8] = {};
            setHeader(0x0203, 14);
            if (record.length < 18 || !writeAt(copy, record.position, header, 4))
                return false;
            if (record.how == Rewrite::NumberOfZero && !writeAt(copy, record.position + 10, zero, 8))
                return false;
            setHeader(skippedType, record.length - 18);
            return writeAt(copy, record.position + 18, header, 4);
        }
        }
        return false;
    };
    bool written = true;
    for (const QVector<Rewrite> *records : {&m_formulas, &m_strings}) {
        for (int i = 0; written && i < records->size(); ++i)
            written = rewrite(records->at(i));
    }
    return ::munmap(mapped, size_t(m_size)) == 0 && written;
}

void BiffScan::walk(bool legacy, int sheet)
{
    int sheets = 0;
    qint64 cells = 0;
    bool inSheet = legacy;
    bool seenBof = false;
    bool biff8 = false;
    bool dimension = false;
    qint64 claim = 0;
    qint64 lastRow = 0;
    qint64 lastColumn = 0;
    // The current sheet's DIMENSION as FreeXL takes it (the rows and columns there are), and
    // whether the current sheet is the one asked for.
    quint32 dimensionRows = 0;
    quint16 dimensionColumns = 0;
    bool asked = false;
    QVector<qint64> sheetStarts; // the BOUNDSHEET records' substream positions
    QTextCodec *codec = nullptr;
    // A record whose CONTINUE records are read with it: the string table, or the STRING record of
    // a formula of the asked sheet whose text result it holds.
    enum class Run { None, Table, String } run = Run::None;
    BiffText text;
    QVector<Rewrite> tableRecords;
    bool tableRead = false;
    bool labelsBeforeTable = false;
    QStringList strings;
    int pendingFormula = -1; // in m_formulas: a formula whose STRING record is to come
    Cell pending;

    const auto endSheet = [&] {
        if (!inSheet)
            return;
        cells = saturatedSum(cells, dimension ? claim : (lastRow + 1) * (lastColumn + 1));
        inSheet = false;
    };
    const auto endRun = [&] {
        if (run == Run::Table) {
            // Hidden from FreeXL only when read whole here, and before any cell names a string;
            // decoded only then.
            const BiffText::SharedStrings table = text.sharedStrings(false);
            if (table.complete && !table.freexlReads && !labelsBeforeTable) {
                m_hideStrings = true;
                m_strings = tableRecords;
                strings = text.sharedStrings().strings;
            }
            tableRead = true;
        } else if (run == Run::String) {
            pending.text = text.string(biff8, codec);
            m_ownCells.append(pending);
            pendingFormula = -1;
        }
        text.clear();
        tableRecords.clear();
        run = Run::None;
    };
    QByteArray body;
    qint64 position = 0;
    while (position + 4 <= m_streamSize) {
        uchar head[4];
        if (!bytes(position, 4, head))
            break;
        const quint16 type = le16(head);
        const quint16 length = le16(head + 2);
        uchar start[16] = {};
        if (!bytes(position + 4, std::min<int>(length, int(sizeof start)), start))
            break;
        const auto wholeBody = [&] {
            body.resize(length);
            return bytes(position + 4, length, reinterpret_cast<uchar *>(body.data()));
        };
        if (type == 0x003C && run != Run::None) {
            if (!wholeBody())
                break;
            if (!text.append(body)) {
                // Past any workbook's text: the table is left to FreeXL, the result to no one.
                text.clear();
                tableRecords.clear();
                tableRead = tableRead || run == Run::Table;
                if (run == Run::String)
                    m_formulas[pendingFormula].how = Rewrite::Skipped;
                pendingFormula = -1;
                run = Run::None;
            } else if (run == Run::Table) {
                tableRecords.append({position, length, Rewrite::Skipped});
            }
            position += 4 + length;
            continue;
        }
        if (run != Run::None)
            endRun();
        // A formula whose text result never comes reads empty, not as the copy's 0.
        if (pendingFormula >= 0 && type != 0x0207 && !mayPrecedeString(type)) {
            m_formulas[pendingFormula].how = Rewrite::Skipped;
            pendingFormula = -1;
        }
        if (isBof(type) && !legacy) {
            if (!seenBof) {
                seenBof = true;
                biff8 = le16(start) == 0x0600;
            } else {
                endSheet();
                inSheet = true;
                dimension = false;
                lastRow = lastColumn = 0;
                asked = sheet >= 0 && sheet < sheetStarts.size() && sheetStarts.at(sheet) == position;
            }
        } else if (type == 0x000A) {
            endSheet();
            asked = false;
            if (legacy)
                break;
        } else if (type == 0x0085 && !legacy && !inSheet) {
            sheets = std::min(sheets + 1, std::numeric_limits<int>::max() - 1);
            sheetStarts.append(length >= 4 ? qint64(le32(start)) : -1);
        } else if (type == 0x0042 && !legacy && !inSheet && length >= 2) {
            codec = codecOfPage(le16(start));
        } else if (type == 0x00FC && !legacy && !inSheet && biff8 && !tableRead) {
            if (!wholeBody())
                break;
            text.append(body);
            tableRecords.append({position, length, Rewrite::Skipped});
            run = Run::Table;
        } else if ((type == 0x0200 || (legacy && type == 0x0000)) && inSheet) {
            dimension = true;
            if (biff8 && length >= 14) {
                dimensionRows = le32(start + 4);
                dimensionColumns = le16(start + 10);
                claim = qint64(dimensionRows) * dimensionColumns;
            } else if (length >= 8) {
                dimensionRows = le16(start + 2);
                dimensionColumns = le16(start + 6);
                claim = qint64(dimensionRows) * dimensionColumns;
            }
        } else if (type == 0x0207 && pendingFormula >= 0 && inSheet) {
            if (!wholeBody())
                break;
            text.append(body);
            run = Run::String;
        } else if (isCell(type, legacy) && inSheet && length >= 4) {
            const quint16 row = le16(start);
            const quint16 column = le16(start + 2);
            lastRow = std::max<qint64>(lastRow, row);
            lastColumn = std::max<qint64>(lastColumn, column);
            pending = Cell();
            pending.row = row;
            pending.column = column;
            if (type == 0x0006 && length >= 14) {
                // Bytes 6 to 13: a number, or a kind of result (text, boolean, error, empty text)
                // marked by 0xFFFF in the last two.
                const bool number = le16(start + 12) != 0xFFFF;
                const bool inside = !dimension || (row < dimensionRows && column < dimensionColumns);
                Rewrite formula{position, length, Rewrite::Skipped};
                if (length >= 18 && inside && (number || start[6] <= 3))
                    formula.how = number ? Rewrite::Number : Rewrite::NumberOfZero;
                m_formulas.append(formula);
                if (asked && formula.how != Rewrite::Skipped) {
                    m_sheetHasFormulas = true;
                    if (!number && start[6] == 0) {
                        pendingFormula = m_formulas.size() - 1;
                    } else if (!number) {
                        pending.kind = start[6] == 1 ? Cell::Boolean : start[6] == 2 ? Cell::Error : Cell::Text;
                        pending.boolean = start[8] != 0;
                        m_ownCells.append(pending);
                    }
                }
            } else if (type == 0x00FD) {
                if (!tableRead)
                    labelsBeforeTable = true;
                if (m_hideStrings) {
                    m_strings.append({position, length, length == 10 ? Rewrite::RkOfZero : Rewrite::Skipped});
                    const quint32 index = length >= 10 ? le32(start + 6) : quint32(strings.size());
                    if (asked && index < quint32(strings.size())) {
                        pending.text = strings.at(int(index));
                        m_ownCells.append(pending);
                    }
                }
            }
        }
        position += 4 + length;
    }
    if (run != Run::None)
        endRun();
    if (pendingFormula >= 0)
        m_formulas[pendingFormula].how = Rewrite::Skipped;
    endSheet();
    m_declaredSheets = legacy ? 1 : sheets;
    m_claimedCells = cells;
    // By row and column, the last of a place's records holding, as FreeXL takes it.
    std::stable_sort(m_ownCells.begin(), m_ownCells.end(),
                     [](const Cell &a, const Cell &b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
    int kept = 0;
    for (int i = 0; i < m_ownCells.size(); ++i) {
        if (i + 1 < m_ownCells.size() && m_ownCells.at(i + 1).row == m_ownCells.at(i).row &&
            m_ownCells.at(i + 1).column == m_ownCells.at(i).column)
            continue;
        m_ownCells[kept++] = m_ownCells.at(i);
    }
    m_ownCells.resize(kept);
}
