// tarvisk-xls-cells <workbook> <sheet index, -1 for none>: the sheet names of an .xls workbook
// and the cells of one sheet, read with FreeXL, written on the standard output in the form of
// xlscellsprotocol.h. Run apart from the program: a damaged workbook that breaks FreeXL ends
// this process only. What FreeXL cannot read (formula results, some string tables) is read
// here, and FreeXL reads a copy of the workbook in memory made readable (BiffScan).
#include "biffscan.h"
#include "xlscellsprotocol.h"

#include <QDataStream>
#include <QFile>
#include <QStringList>

#include <freexl.h>

#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

namespace
{

class Output
{
public:
    Output() : m_file(), m_stream(&m_file)
    {
        m_file.open(stdout, QIODevice::WriteOnly);
        m_stream.setVersion(XlsCellsProtocol::streamVersion);
        m_stream << XlsCellsProtocol::magic();
    }
    ~Output() { m_file.flush(); }
    QDataStream &operator()() { return m_stream; }

private:
    QFile m_file;
    QDataStream m_stream;
};

void kind(QDataStream &out, XlsCellsProtocol::Kind kind)
{
    out << quint8(kind);
}

// A file only this process sees, gone with it however it ends; none (-1) unless wanted.
class MemoryFile
{
public:
    explicit MemoryFile(bool wanted) : m_descriptor(wanted ? memfd_create("tarvisk-xls-cells", MFD_CLOEXEC) : -1) {}
    ~MemoryFile()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;
    int descriptor() const { return m_descriptor; }
    QByteArray path() const { return "/proc/self/fd/" + QByteArray::number(m_descriptor); }

private:
    int m_descriptor;
};

void writeCell(QDataStream &out, quint32 row, quint16 column, const BiffScan::Cell &cell)
{
    using namespace XlsCellsProtocol;
    switch (cell.kind) {
    case BiffScan::Cell::Boolean:
        kind(out, Boolean);
        out << row << column << quint8(cell.boolean ? 1 : 0);
        break;
    case BiffScan::Cell::Error:
        kind(out, Error);
        out << row << column;
        break;
    case BiffScan::Cell::Text:
        kind(out, Text);
        out << row << column << cell.text;
        break;
    }
}

int unreadable(QDataStream &out, XlsCellsProtocol::Reason reason, qint64 first = 0, qint64 second = 0)
{
    kind(out, XlsCellsProtocol::Unreadable);
    out << quint8(reason) << first << second;
    kind(out, XlsCellsProtocol::End);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    using namespace XlsCellsProtocol;
    Output output;
    QDataStream &out = output();
    const long wanted = std::strtol(argv[2], nullptr, 10);
    // What the file claims is bounded before FreeXL makes room for it.
    BiffScan scan;
    if (!scan.read(QFile::decodeName(argv[1]), wanted >= 0 && wanted < 65536 ? int(wanted) : -1))
        return unreadable(out, NotAWorkbook);
    if (scan.claimedCells() > maximumCellCount)
        return unreadable(out, TooManyCells, scan.claimedCells(), maximumCellCount);
    // Without a memory file FreeXL reads the workbook as it stands, its formulas' results left out.
    MemoryFile copy(scan.needsCopy());
    const bool copied = copy.descriptor() >= 0 && scan.writeReadableCopy(copy.descriptor());
    const QByteArray source = copied ? copy.path() : QByteArray(argv[1]);
    const void *workbook = nullptr;
    const int opened = freexl_open(source.constData(), &workbook);
    if (opened != FREEXL_OK) {
        if (workbook)
            freexl_close(workbook);
        return unreadable(out, FreeXLRefused, opened);
    }
    unsigned int sheets = 0;
    if (freexl_get_info(workbook, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        sheets = 0;
    QStringList names;
    for (unsigned int i = 0; i < sheets && i < 65536; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(workbook, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
            name = "";
        names.append(QString::fromUtf8(name));
    }
    // FreeXL leaves out, without a word, a sheet it failed to read.
    if (names.size() < scan.declaredSheets()) {
        freexl_close(workbook);
        return unreadable(out, SheetsUnread, names.size(), scan.declaredSheets());
    }
    kind(out, Workbook);
    out << names;
    if (wanted >= 0) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (wanted >= names.size() ||
            freexl_select_active_worksheet(workbook, static_cast<unsigned short>(wanted)) != FREEXL_OK ||
            freexl_worksheet_dimensions(workbook, &rows, &columns) != FREEXL_OK) {
            kind(out, NoSheet);
        } else if (qint64(rows) * columns > maximumCellCount || rows > unsigned(maximumCellCount)) {
            kind(out, TooLarge);
        } else {
            kind(out, Sheet);
            out << qint32(rows) << qint32(columns);
            // The values read here, by row and column, in place of the copy's zeros.
            const QVector<BiffScan::Cell> &own = scan.ownCells();
            int next = 0;
            const auto ownCell = [&own, &next](unsigned int r, unsigned short c) -> const BiffScan::Cell * {
                while (next < own.size() &&
                       (own.at(next).row < r || (own.at(next).row == r && own.at(next).column < c)))
                    ++next;
                return next < own.size() && own.at(next).row == r && own.at(next).column == c ? &own.at(next) : nullptr;
            };
            for (unsigned int r = 0; r < rows; ++r) {
                for (unsigned short c = 0; c < columns; ++c) {
                    if (const BiffScan::Cell *value = copied ? ownCell(r, c) : nullptr) {
                        writeCell(out, r, c, *value);
                        continue;
                    }
                    FreeXL_CellValue cell;
                    if (freexl_get_cell_value(workbook, r, c, &cell) != FREEXL_OK)
                        continue;
                    Kind type;
                    switch (cell.type) {
                    case FREEXL_CELL_INT:
                        type = Integer;
                        break;
                    case FREEXL_CELL_DOUBLE:
                        type = Double;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        type = Text;
                        break;
                    case FREEXL_CELL_DATE:
                        type = Date;
                        break;
                    case FREEXL_CELL_DATETIME:
                        type = DateTime;
                        break;
                    case FREEXL_CELL_TIME:
                        type = Time;
                        break;
                    default:
                        continue;
                    }
                    kind(out, type);
                    out << quint32(r) << quint16(c);
                    if (type == Integer)
                        out << qint64(cell.value.int_value);
                    else if (type == Double)
                        out << cell.value.double_value;
                    else
                        out << QString::fromUtf8(cell.value.text_value ? cell.value.text_value : "");
                }
            }
        }
    }
    kind(out, End);
    freexl_close(workbook);
    return 0;
}
