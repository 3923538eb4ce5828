#ifndef EXCELMODEL_H
#define EXCELMODEL_H

#include <QAbstractItemModel>
#include <QDate>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QTextCodec;

// One sheet of an .xls workbook (BIFF5 and BIFF8) as a read-only table: each cell as display
// text, as a typed value ready for import (64-bit integer, double, text, date, date-time, time
// or a formula's boolean; invalid when empty or a formula's error, whose text is
// "#formula error") and as its numeric, integer and text parts. FreeXL reads the
// workbook in the helper program "tarvisk-xls-cells", so that a workbook that breaks it ends
// that process only; the loaded sheet's cells are held here. A model belongs to the thread
// that made it.
class ExcelModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role { ValueRole = Qt::UserRole, DoubleRole, IntegerRole, TextRole };
    // A larger sheet is refused like a file that cannot be read.
    static constexpr qint64 MaximumCellCount = 4000000;
    // The helper the workbooks are read by; tests put another in its place.
    static QString helperPath();
    static void setHelperPath(const QString &path);

    ExcelModel(const QString &fileName, const QString &charset, QObject *parent = nullptr);
    explicit ExcelModel(QObject *parent = nullptr);
    ~ExcelModel() override;

    bool open(const QString &fileName, const QString &charset);
    // Why the last open() failed, for the user; empty after one that succeeded.
    QString errorString() const { return m_errorString; }
    void close();
    bool isOpen() const { return m_open; }
    int sheetCount() const;
    QString sheetName(int index) const;
    int currentSheetIndex() const { return m_sheetIndex; }
    bool setCurrentSheetIndex(int index);
    // The codec the charset named; the workbook's texts come decoded by its own code page.
    QTextCodec *codec() const { return m_codec; }

    // The bounds are clamped to the sheet; never empty.
    QList<QVariantList> values(int firstRow, int firstColumn, int lastRow, int lastColumn) const;
    QVariantList rowValues(int row) const;
    QList<QVariantList> allValues() const;
    QVariant cellText(int row, int column) const;
    QVariant cellValue(int row, int column) const;
    QString cellName(int row, int column) const;

    static bool isValidFile(const QString &fileName);
    static QDate serialToDate(int serial);
    // "A".."Z", "AA", "AB"...
    static QString columnName(int column);
    // The text a typed value shows: decimals kept, dates in the program's format.
    static QString textOfValue(const QVariant &value);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void fileOpened();
    void fileClosed();
    void currentSheetIndexChanged(int index);

private:
    struct Sheet {
        bool loaded = false;
        int rows = 0;
        int columns = 0;
        QVector<QVariant> cells; // row by row
        QSet<int> errors;        // the cells holding a formula's error result, as in cells
    };
    // The workbook's sheet names and, for a sheet index of 0 or more, that sheet; false when
    // the helper could not read the file or the sheet.
    // unreadable: set when the workbook could not be read at all, why then says why.
    static bool readWorkbook(const QString &fileName, int sheetIndex, QStringList *names, Sheet *sheet,
                             bool *unreadable = nullptr, QString *why = nullptr);
    void loadSheet(int index, const Sheet &sheet);
    void closeSheet();
    bool contains(int row, int column) const;

    QTextCodec *m_codec = nullptr;
    bool m_open = false;
    QString m_errorString;
    QString m_fileName;
    QStringList m_sheetNames;
    bool m_sheetLoaded = false;
    int m_sheetIndex = -1;
    int m_rows = 0;
    int m_columns = 0;
    QVector<QVariant> m_cells;
    QSet<int> m_errors;
};

#endif // EXCELMODEL_H
