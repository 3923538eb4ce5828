/*
 * Runs a helper process over an .xls file, decodes the byte stream it prints and serves one sheet
 * of it as a flat, read-only table. open() fetches the sheet names and the first sheet in one run;
 * setCurrentSheetIndex() starts another run for each change. Both collect into a local Sheet and
 * pass it to loadSheet() only once it is complete, so half-read cells never reach a view. The
 * cells lie row by row in one vector, and the accessors go through contains() or clamped bounds
 * before they index it.
 */
#include "excelmodel.h"

#include "datetimeeditcustom.h"
#include "helperprocess.h"
#include "xlscellsprotocol.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTime>
#include <QtDebug>

namespace
{

const char openSignature[] = "bool ExcelModel::open(const QString&, const QString&)";
const char sheetSignature[] = "bool ExcelModel::setCurrentSheetIndex(int)";

// Without a word from the helper for this long, FreeXL is taken to be stuck.
constexpr int stallMilliseconds = 30000;

// A value with a numeric part: a number, or a boolean (0 or 1).
bool isNumber(const QVariant &value)
{
    // Whole numbers are stored by readWorkbook() as qint64, hence LongLong here and no Int.
    return value.type() == QVariant::Double || value.type() == QVariant::LongLong || value.type() == QVariant::Bool;
}

QString &helperOverride()
{
    static QString path;
    return path;
}

} // namespace

QString ExcelModel::helperPath()
{
    // An empty override selects the standard helper, so setHelperPath(QString()) restores it.
    return helperOverride().isEmpty() ? HelperProcess::helperPath(QStringLiteral("tarvisk-xls-cells"))
                                      : helperOverride();
}

void ExcelModel::setHelperPath(const QString &path)
{
    helperOverride() = path;
}

// The stream is read strictly in order: magic header, a kind, the list of names, then for a sheet
// its kind, row and column counts, and one record of kind, row, column and value for each cell,
// closed by End. The output arguments may be partly filled when this returns false, so callers
// must use them only after true.
bool ExcelModel::readWorkbook(const QString &fileName, int sheetIndex, QStringList *names, Sheet *sheet,
                              bool *unreadable, QString *why)
{
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.isFile())
        return false;
    // Every cell takes some bytes of the file: far more output is FreeXL going round.
    const qint64 bound = file.size() * 64 + 64 * 1024 * 1024;
    // For a 1 MiB file the bound is 64 + 64 = 128 MiB; the fixed part leaves small files enough
    // room.
    const HelperProcess::Result result =
        HelperProcess::run(helperPath(), {QFile::encodeName(file.absoluteFilePath()), QByteArray::number(sheetIndex)},
                           bound, stallMilliseconds);
    // Output of a run that ended badly is dropped whole, even if part of it arrived. unreadable
    // stays as the caller set it here, which lets open() try once more for the names alone.
    if (!result.started || result.stalled || result.tooMuch || result.crashed || result.exitCode != 0) {
        if (why)
            *why = tr("The workbook could not be read: its reader broke on it.");
        return false;
    }
    using namespace XlsCellsProtocol;
    QDataStream in(result.output);
    // The encoding of QDataStream depends on its version, so reader and writer have to use the
    // same one.
    in.setVersion(streamVersion);
    QByteArray header;
    quint8 kind = 0;
    in >> header >> kind;
    if (unreadable)
        *unreadable = header == magic() && kind == Unreadable;
    if (header == magic() && kind == Unreadable && why) {
        quint8 reason = 0;
        qint64 first = 0;
        qint64 second = 0;
        in >> reason >> first >> second;
        // A record cut short has no numbers worth showing, so the reason is reset before a text is
        // chosen.
        if (in.status() != QDataStream::Ok)
            reason = 0;
        switch (reason) {
        case NotAWorkbook:
            *why = tr("The workbook could not be read: it is no Excel 97-2003 (.xls) workbook.");
            break;
        case FreeXLRefused:
            *why = tr("The workbook could not be read: FreeXL refuses it (error %1).").arg(first);
            break;
        case TooManyCells:
            *why = tr("The workbook could not be read: its sheets claim %L1 cells, more than the %L2 that can be "
                      "read.")
                       .arg(first)
                       .arg(second);
            break;
        case SheetsUnread:
            *why = tr("The workbook could not be read: FreeXL read %1 of its %2 sheets, one of them holds "
                      "what it cannot read.")
                       .arg(first)
                       .arg(second);
            break;
        default:
            *why = tr("The workbook could not be read.");
            break;
        }
    } else if (why && (header != magic() || kind != Workbook)) {
        *why = tr("The workbook could not be read: its reader broke on it.");
    }
    if (header != magic() || kind != Workbook)
        return false;
    HelperProcess::readList(in, names);
    in >> kind;
    // A negative index asks for the names alone: the stream must end right after them, and sheet
    // stays untouched with loaded still false.
    if (sheetIndex < 0)
        return in.status() == QDataStream::Ok && kind == End;
    // Qualified because plain Sheet means the model's own struct inside a member function.
    if (kind != XlsCellsProtocol::Sheet)
        return false;
    qint32 rows = 0;
    qint32 columns = 0;
    in >> rows >> columns;
    // The product is taken in 64 bits, as 100000 x 100000 would overflow an int. The plain int
    // products further down depend on this check having passed.
    if (in.status() != QDataStream::Ok || rows < 0 || columns < 0 || qint64(rows) * columns > maximumCellCount)
        return false;
    sheet->rows = rows;
    sheet->columns = columns;
    // All cells start as invalid variants, so a cell without a record in the stream simply stays
    // empty.
    sheet->cells = QVector<QVariant>(rows * columns);
    while (in.status() == QDataStream::Ok) {
        in >> kind;
        if (in.status() != QDataStream::Ok || kind == End)
            break;
        quint32 row = 0;
        quint16 column = 0;
        in >> row >> column;
        // Both positions are unsigned, so testing the upper ends is enough to keep the writes
        // below inside the vector. One cell outside the announced size rejects the whole sheet.
        if (row >= quint32(rows) || column >= columns)
            return false;
        QVariant value;
        if (kind == Integer) {
            qint64 number = 0;
            in >> number;
            value = number;
        } else if (kind == Double) {
            double number = 0;
            in >> number;
            value = number;
        } else if (kind == Boolean) {
            quint8 flag = 0;
            in >> flag;
            value = flag != 0;
        } else if (kind == Error) {
            // The cell's value is cleared in case an earlier record had set one: for a cell that
            // comes twice, the last record wins.
            sheet->cells[int(row) * columns + column] = QVariant();
            sheet->errors.insert(int(row) * columns + column);
            // Skips the common store below, which would take the cell out of errors again.
            continue;
        } else if (kind == Text || kind == Date || kind == DateTime || kind == Time) {
            // Dates and times travel as text in fixed formats, so parsing them does not depend on
            // the locale; only the kind tells them from a text cell.
            QString text;
            in >> text;
            if (kind == Text)
                value = text;
            else if (kind == Date)
                value = QDate::fromString(text, Qt::ISODate);
            else if (kind == DateTime)
                value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else
                value = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        } else {
            // The length of an unknown record's value is not known, so the next record could not
            // be found.
            return false;
        }
        sheet->cells[int(row) * columns + column] = value;
        if (!sheet->errors.isEmpty())
            sheet->errors.remove(int(row) * columns + column);
    }
    // A stream that stops before its end: the helper broke on the file.
    if (in.status() != QDataStream::Ok || kind != End)
        return false;
    // Set last, so loaded stands for a sheet read through to its End mark; open() relies on that.
    sheet->loaded = true;
    return true;
}

ExcelModel::ExcelModel(const QString &fileName, const QString &charset, QObject *parent) : QAbstractItemModel(parent)
{
    // The result is not passed on; after constructing with a file name, isOpen() and errorString()
    // tell how it went.
    if (!fileName.isEmpty())
        open(fileName, charset);
}

ExcelModel::ExcelModel(QObject *parent) : ExcelModel(QString(), QStringLiteral("ISO-8859-15"), parent) {}

ExcelModel::~ExcelModel()
{
    // Views and models fed by this one are told by destroyed(), not by half-destroyed signals.
    blockSignals(true);
    close();
}

bool ExcelModel::open(const QString &fileName, const QString &charset)
{
    // The former workbook goes before the new one is tried, so a failed open() leaves the model
    // closed.
    if (m_open)
        close();
    m_codec = QTextCodec::codecForName(charset.toLocal8Bit());
    // An unknown charset name does not make the open fail; the locale's codec takes its place.
    if (!m_codec)
        m_codec = QTextCodec::codecForLocale();
    QStringList names;
    Sheet first;
    // The names and the first sheet in one run of the helper; a workbook without sheets opens
    // (its names asked for alone), one FreeXL cannot read at all is not asked for again.
    bool unreadable = false;
    QString why;
    m_errorString.clear();
    // The second run counts only if it finds no names at all. A workbook that has sheets but whose
    // first one cannot be read gets its names in that run, names.isEmpty() is false, and the open
    // fails. That run is given no why, so the message is the first run's.
    if (!readWorkbook(fileName, 0, &names, &first, &unreadable, &why) &&
        (unreadable || !(readWorkbook(fileName, -1, &names, &first) && names.isEmpty()))) {
        qWarning("%s Can't open file %s", openSignature, qPrintable(fileName));
        // why can still be empty, for example when the file does not exist and readWorkbook()
        // returned before starting the helper.
        m_errorString = why.isEmpty() ? tr("The workbook could not be read.") : why;
        return false;
    }
    m_open = true;
    m_fileName = fileName;
    m_sheetNames = names;
    // Names and count can be queried by now, but no sheet is loaded yet; that is announced by
    // currentSheetIndexChanged(0) from loadSheet().
    emit fileOpened();
    if (first.loaded)
        loadSheet(0, first);
    return true;
}

void ExcelModel::close()
{
    // The sheet is taken down first, so its removal signals reach the views before fileClosed().
    closeSheet();
    if (!m_open)
        return;
    m_open = false;
    m_fileName.clear();
    m_sheetNames.clear();
    m_codec = nullptr;
    emit fileClosed();
}

int ExcelModel::sheetCount() const
{
    return m_open ? int(m_sheetNames.size()) : 0;
}

QString ExcelModel::sheetName(int index) const
{
    if (!m_open || index < 0 || index >= sheetCount())
        return QString();
    return m_sheetNames.at(index);
}

bool ExcelModel::setCurrentSheetIndex(int index)
{
    QStringList names;
    Sheet sheet;
    // The file is read from disk again for each change of sheet, so it must still be there. On
    // failure the sheet shown so far remains, as loadSheet() has not been called.
    if (!m_open || index < 0 || index >= sheetCount() || !readWorkbook(m_fileName, index, &names, &sheet)) {
        qWarning("%s Can't set change sheet to %d", sheetSignature, index);
        return false;
    }
    loadSheet(index, sheet);
    return true;
}

// Rows and columns are announced as two separate insertions. After closeSheet() m_columns is 0, so
// while the rows go in, contains() refuses every cell and nothing is read with a wrong row width.
// The guards are needed because a range ending at -1 is not valid for the begin calls.
void ExcelModel::loadSheet(int index, const Sheet &sheet)
{
    closeSheet();
    if (sheet.rows > 0)
        beginInsertRows(QModelIndex(), 0, sheet.rows - 1);
    m_sheetLoaded = true;
    m_sheetIndex = index;
    m_rows = sheet.rows;
    m_cells = sheet.cells;
    m_errors = sheet.errors;
    if (sheet.rows > 0)
        endInsertRows();
    if (sheet.columns > 0) {
        beginInsertColumns(QModelIndex(), 0, sheet.columns - 1);
        m_columns = sheet.columns;
        endInsertColumns();
    }
    m_columns = sheet.columns;
    emit currentSheetIndexChanged(index);
}

void ExcelModel::closeSheet()
{
    if (!m_sheetLoaded)
        return;
    // Copied because the members are zeroed between the begin and end calls.
    const int rows = m_rows;
    const int columns = m_columns;
    if (rows > 0)
        beginRemoveRows(QModelIndex(), 0, rows - 1);
    m_sheetLoaded = false;
    m_sheetIndex = -1;
    m_rows = 0;
    if (rows > 0)
        endRemoveRows();
    if (columns > 0) {
        beginRemoveColumns(QModelIndex(), 0, columns - 1);
        m_columns = 0;
        endRemoveColumns();
    }
    m_columns = 0;
    m_cells.clear();
    m_errors.clear();
    // Changing sheets passes through here too: going from sheet 0 to sheet 2 emits -1 and then 2.
    emit currentSheetIndexChanged(-1);
}

bool ExcelModel::contains(int row, int column) const
{
    return m_sheetLoaded && row >= 0 && row < m_rows && column >= 0 && column < m_columns;
}

QVariant ExcelModel::cellValue(int row, int column) const
{
    if (!contains(row, column))
        return QVariant();
    // With 5 columns, row 2, column 3 is element 2 * 5 + 3 = 13; m_errors uses the same numbering.
    return m_cells.at(row * m_columns + column);
}

QString ExcelModel::textOfValue(const QVariant &value)
{
    switch (int(value.type())) {
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, not
        // 0.30000000000000004. From 1e15 upwards the text turns to exponent form.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(DateTimeEditCustom::dateFormat());
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.date().toString(DateTimeEditCustom::dateFormat()) + QLatin1Char(' ') +
               dateTime.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        // Integers come out as plain digits, booleans as "true" or "false".
        return value.toString();
    }
}

QVariant ExcelModel::cellText(int row, int column) const
{
    const QVariant value = cellValue(row, column);
    // An invalid value also comes from a position outside the sheet, so contains() is asked again:
    // with 5 columns, row 0, column 7 would give 7, the number of row 1, column 2. Empty cells
    // return an invalid variant, not an empty string.
    if (!value.isValid()) {
        // A formula's error result has no value, but its text.
        if (!m_errors.isEmpty() && contains(row, column) && m_errors.contains(row * m_columns + column))
            return QStringLiteral("#formula error");
        return QVariant();
    }
    return textOfValue(value);
}

QString ExcelModel::columnName(int column)
{
    QString name;
    // Letters count from 1 with no zero digit, hence the n - 1 in both places. Column 27: n = 28
    // gives 27 % 26 = 1, "B"; then n = 27 / 26 = 1 gives "A", so "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(QLatin1Char('A').unicode() + (n - 1) % 26));
    return name;
}

QString ExcelModel::cellName(int row, int column) const
{
    return QStringLiteral("%1%2").arg(headerData(column, Qt::Horizontal).toString(),
                                      headerData(row, Qt::Vertical).toString());
}

QList<QVariantList> ExcelModel::values(int firstRow, int firstColumn, int lastRow, int lastColumn) const
{
    const int rows = rowCount();
    const int columns = columnCount();
    // With 10 rows, a request for 8 to 20 yields rows 8 and 9, and a last row before the first
    // yields the first alone. Without any cells both ends become 0, giving one line with one
    // invalid value.
    firstRow = qMax(0, qMin(firstRow, rows - 1));
    firstColumn = qMax(0, qMin(firstColumn, columns - 1));
    lastRow = qMax(firstRow, qMin(lastRow, rows - 1));
    lastColumn = qMax(firstColumn, qMin(lastColumn, columns - 1));
    QList<QVariantList> block;
    for (int row = firstRow; row <= lastRow; ++row) {
        QVariantList line;
        for (int column = firstColumn; column <= lastColumn; ++column)
            line.append(cellValue(row, column));
        block.append(line);
    }
    return block;
}

QVariantList ExcelModel::rowValues(int row) const
{
    QVariantList line;
    if (row >= rowCount())
        return line;
    for (int column = 0; column < columnCount(); ++column)
        line.append(cellValue(row, column));
    return line;
}

QList<QVariantList> ExcelModel::allValues() const
{
    QList<QVariantList> block;
    for (int row = 0; row < rowCount(); ++row)
        block.append(rowValues(row));
    return block;
}

bool ExcelModel::isValidFile(const QString &fileName)
{
    QStringList names;
    Sheet first;
    // The first sheet needs at least two rows. It is read in full for this, so the check costs
    // about as much as opening the file.
    return readWorkbook(fileName, 0, &names, &first) && first.rows > 1 && first.columns > 0;
}

QDate ExcelModel::serialToDate(int serial)
{
    // Serial 61 gives 1 March 1900, as in Excel, which counts a 29 February 1900 that never
    // existed; starting at 30 December 1899 makes up for that day from there on.
    return QDate(1899, 12, 30).addDays(serial);
}

QModelIndex ExcelModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || !contains(row, column))
        return QModelIndex();
    return createIndex(row, column, quintptr(row));
}

QModelIndex ExcelModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ExcelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ExcelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ExcelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || !contains(index.row(), index.column()))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cellText(index.row(), index.column());
    case ValueRole:
        return cellValue(index.row(), index.column());
    case DoubleRole: {
        const QVariant value = cellValue(index.row(), index.column());
        // Texts, dates and empty cells give 0 here and in IntegerRole, the same as a real zero;
        // ValueRole tells them apart.
        return isNumber(value) ? value.toDouble() : 0.0;
    }
    case IntegerRole: {
        const QVariant value = cellValue(index.row(), index.column());
        return isNumber(value) ? value.toLongLong() : qint64(0);
    }
    case TextRole: {
        const QVariant value = cellValue(index.row(), index.column());
        // Text cells only: a number gives an empty string here, though DisplayRole shows its
        // digits.
        return value.type() == QVariant::String ? value.toString() : QString();
    }
    default:
        return QVariant();
    }
}

QVariant ExcelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (orientation == Qt::Horizontal)
            return columnName(section);
        return QString::number(section + 1);
    }
    return QAbstractItemModel::headerData(section, orientation, role);
}
