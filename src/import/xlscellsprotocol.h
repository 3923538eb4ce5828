#ifndef XLSCELLSPROTOCOL_H
#define XLSCELLSPROTOCOL_H

#include <QByteArray>
#include <QDataStream>

// What the helper program "tarvisk-xls-cells" writes on its standard output for ExcelModel, in
// QDataStream form (Qt 5.15): the magic, the workbook's kind byte (Workbook or Unreadable);
// for an unreadable one its reason byte and two qint64 figures (their meaning by the reason);
// for a workbook its sheet names (QStringList); then, when a sheet was asked for, its kind byte
// (Sheet, TooLarge or NoSheet), for a sheet qint32 rows and qint32 columns and its non-empty
// cells, each a kind byte, quint32 row, quint16 column and the value; last End. A stream that
// stops before End means the helper broke on the file.
namespace XlsCellsProtocol
{

inline QByteArray magic()
{
    return QByteArrayLiteral("tarvisk-xls-cells/1");
}
constexpr QDataStream::Version streamVersion = QDataStream::Qt_5_15;

enum Kind : quint8 {
    Workbook = 'W',
    Unreadable = 'U',
    Sheet = 'S',
    TooLarge = 'L',
    NoSheet = 'N',
    Integer = 'I',  // qint64
    Double = 'D',   // double
    Text = 'T',     // QString
    Date = 'd',     // QString "yyyy-MM-dd"
    DateTime = 'e', // QString "yyyy-MM-dd HH:mm:ss"
    Time = 't',     // QString "HH:mm:ss"
    Boolean = 'B',  // quint8, 0 or 1: a formula's boolean result
    Error = 'E',    // nothing more: a formula's error result
    End = 'Z',
};

// Why a workbook is unreadable, with its two figures.
enum Reason : quint8 {
    NotAWorkbook = 'n',  // neither a compound file with a workbook stream nor BIFF records; 0, 0
    FreeXLRefused = 'f', // FreeXL's error code, 0
    TooManyCells = 'c',  // the cells its sheets claim together, maximumCellCount
    SheetsUnread = 's',  // the sheets FreeXL read, the sheets the workbook declares
};

// A sheet with more cells is not read, nor a workbook whose sheets claim more together: FreeXL
// makes room for every sheet's claim when it opens the file.
constexpr qint64 maximumCellCount = 4000000;

} // namespace XlsCellsProtocol

#endif // XLSCELLSPROTOCOL_H
