#ifndef BIFFSCAN_H
#define BIFFSCAN_H

#include <QFile>
#include <QString>
#include <QVector>

// What an .xls workbook's own records say of it, read without FreeXL and without making room
// for anything they claim: the sheets it declares and the cells its sheets claim. FreeXL makes
// room for every sheet's claim when it opens a file, before anything can refuse it, and reads
// some files with fewer sheets than they hold without a word.
//
// It also reads what FreeXL cannot. FreeXL reads no FORMULA record, so a formula's cached
// result would read empty; and it reads no sheet at all of a workbook whose shared-string table
// holds a string that runs on over two CONTINUE records or more. For such a workbook (BIFF5 or
// BIFF8) writeReadableCopy() writes a copy FreeXL reads: each formula a NUMBER record of its
// number result, or of 0 for another result, and, when FreeXL cannot read the string table, the
// table made records FreeXL skips and each cell of its strings an RK record of 0. ownCells()
// give the asked sheet's values in place of those zeros. Every record keeps its place and size.
class BiffScan
{
public:
    // A value of the asked sheet read here, where the copy holds a 0.
    struct Cell {
        enum Kind : quint8 { Text, Boolean, Error };
        quint32 row = 0;
        quint16 column = 0;
        Kind kind = Text;
        bool boolean = false;
        QString text;
    };

    // False when the file is no compound file holding a workbook stream, nor a stream of BIFF
    // records (BIFF 2 to 4) of its own. sheet: the index of the sheet whose values are read
    // (as FreeXL counts sheets), -1 for none.
    bool read(const QString &path, int sheet = -1);

    // The sheets the workbook's globals name (BOUNDSHEET records); 1 for BIFF 2 to 4 files.
    int declaredSheets() const { return m_declaredSheets; }
    // The cells of all sheets together, as their DIMENSION records (or, without one, their
    // cells' largest row and column) give them, as FreeXL makes room for them.
    qint64 claimedCells() const { return m_claimedCells; }

    // FreeXL reads the workbook, and the asked sheet's values, only from the copy.
    bool needsCopy() const { return m_hideStrings || m_sheetHasFormulas; }
    // The copy, written into the file open on descriptor (made the file's size); false when it
    // could not be written whole.
    bool writeReadableCopy(int descriptor) const;
    // The asked sheet's values read here, by row and column, one a cell: they hold for the copy.
    const QVector<Cell> &ownCells() const { return m_ownCells; }

private:
    // A record of the copy made another: its place in the workbook stream and its body's length.
    struct Rewrite {
        enum How : quint8 { Skipped, Number, NumberOfZero, RkOfZero };
        qint64 position = 0;
        quint16 length = 0;
        How how = Skipped;
    };

    // The records of the workbook stream (BIFF 5 or 8), or of a file of its own (BIFF 2 to 4).
    void walk(bool legacy, int sheet);
    // Bytes of the workbook stream; false past its end or the file's.
    bool bytes(qint64 position, int count, uchar *out) const;
    // Bytes put at a place of the workbook stream in a copy of the file.
    bool writeAt(uchar *copy, qint64 position, const uchar *bytes, int count) const;

    int m_declaredSheets = 0;
    qint64 m_claimedCells = 0;
    bool m_hideStrings = false;
    bool m_sheetHasFormulas = false;
    QVector<Cell> m_ownCells;
    QVector<Rewrite> m_formulas; // every sheet's
    QVector<Rewrite> m_strings;  // the string table's records and its cells, when hidden
    // The mapped file, and where the workbook stream's units (sectors or small-stream units) lie
    // in it; a legacy file is its own stream.
    QFile m_file;
    const uchar *m_data = nullptr;
    qint64 m_size = 0;
    bool m_direct = false;
    QVector<qint64> m_unitOffsets;
    int m_unitShift = 9;
    qint64 m_streamSize = 0;
};

#endif // BIFFSCAN_H
