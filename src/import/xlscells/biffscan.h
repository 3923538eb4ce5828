#ifndef BIFFSCAN_H
#define BIFFSCAN_H

#include <QString>

// What an .xls workbook's own records say of it, read without FreeXL and without making room
// for anything they claim: the sheets it declares and the cells its sheets claim. FreeXL makes
// room for every sheet's claim when it opens a file, before anything can refuse it, and reads
// some files with fewer sheets than they hold without a word.
class BiffScan
{
public:
    // False when the file is no compound file holding a workbook stream, nor a stream of BIFF
    // records (BIFF 2 to 4) of its own.
    bool read(const QString &path);

    // The sheets the workbook's globals name (BOUNDSHEET records); 1 for BIFF 2 to 4 files.
    int declaredSheets() const { return m_declaredSheets; }
    // The cells of all sheets together, as their DIMENSION records (or, without one, their
    // cells' largest row and column) give them, as FreeXL makes room for them.
    qint64 claimedCells() const { return m_claimedCells; }

private:
    int m_declaredSheets = 0;
    qint64 m_claimedCells = 0;
};

#endif // BIFFSCAN_H
