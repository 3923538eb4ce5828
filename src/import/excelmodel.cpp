#include "excelmodel.h"

#include "datetimeeditcustom.h"

#include <QDateTime>
#include <QFile>
#include <QTextCodec>
#include <QTime>
#include <QtDebug>

#include <freexl.h>

namespace
{

const char openSignature[] = "bool ExcelModel::open(const QString&, const QString&)";
const char sheetSignature[] = "bool ExcelModel::setCurrentSheetIndex(int)";

unsigned int workbookInfo(const void *workbook, unsigned short what)
{
    unsigned int info = 0;
    if (freexl_get_info(workbook, what, &info) != FREEXL_OK)
        return 0;
    return info;
}

// The active sheet's extent, or false when it has none to read or passes the cell bound.
bool sheetExtent(const void *workbook, int index, int *rows, int *columns)
{
    if (freexl_select_active_worksheet(workbook, static_cast<unsigned short>(index)) != FREEXL_OK)
        return false;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(workbook, &rowCount, &columnCount) != FREEXL_OK)
        return false;
    if (rowCount > unsigned(ExcelModel::MaximumCellCount) ||
        qint64(rowCount) * columnCount > ExcelModel::MaximumCellCount)
        return false;
    *rows = int(rowCount);
    *columns = columnCount;
    return true;
}

const void *openWorkbook(const QString &fileName)
{
    const void *workbook = nullptr;
    if (fileName.isEmpty() || freexl_open(QFile::encodeName(fileName).constData(), &workbook) != FREEXL_OK) {
        // FreeXL wants its handle closed also when the opening failed.
        if (workbook)
            freexl_close(workbook);
        return nullptr;
    }
    return workbook;
}

} // namespace

ExcelModel::ExcelModel(const QString &fileName, const QString &charset, QObject *parent) : QAbstractItemModel(parent)
{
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
    if (m_workbook)
        close();
    m_codec = QTextCodec::codecForName(charset.toLocal8Bit());
    if (!m_codec)
        m_codec = QTextCodec::codecForLocale();
    m_workbook = openWorkbook(fileName);
    if (!m_workbook) {
        qWarning("%s Can't open file %s", openSignature, qPrintable(fileName));
        return false;
    }
    emit fileOpened();
    if (sheetCount() == 0)
        return true;
    if (setCurrentSheetIndex(0))
        return true;
    close();
    return false;
}

void ExcelModel::close()
{
    closeSheet();
    if (!m_workbook)
        return;
    freexl_close(m_workbook);
    m_workbook = nullptr;
    m_codec = nullptr;
    emit fileClosed();
}

int ExcelModel::sheetCount() const
{
    return m_workbook ? int(workbookInfo(m_workbook, FREEXL_BIFF_SHEET_COUNT)) : 0;
}

QString ExcelModel::sheetName(int index) const
{
    if (!m_workbook || index < 0 || index >= sheetCount())
        return QString();
    const char *name = nullptr;
    if (freexl_get_worksheet_name(m_workbook, static_cast<unsigned short>(index), &name) != FREEXL_OK || !name)
        return QString();
    return QString::fromUtf8(name);
}

bool ExcelModel::setCurrentSheetIndex(int index)
{
    int rows = 0;
    int columns = 0;
    if (!m_workbook || index < 0 || index >= sheetCount() || !sheetExtent(m_workbook, index, &rows, &columns)) {
        qWarning("%s Can't set change sheet to %d", sheetSignature, index);
        // The active sheet of FreeXL follows the loaded one again.
        if (m_sheetLoaded)
            freexl_select_active_worksheet(m_workbook, static_cast<unsigned short>(m_sheetIndex));
        return false;
    }
    closeSheet();
    freexl_select_active_worksheet(m_workbook, static_cast<unsigned short>(index));
    if (rows > 0) {
        beginInsertRows(QModelIndex(), 0, rows - 1);
        m_sheetLoaded = true;
        m_sheetIndex = index;
        m_rows = rows;
        endInsertRows();
    } else {
        m_sheetLoaded = true;
        m_sheetIndex = index;
        m_rows = 0;
    }
    if (columns > 0) {
        beginInsertColumns(QModelIndex(), 0, columns - 1);
        m_columns = columns;
        endInsertColumns();
    }
    emit currentSheetIndexChanged(index);
    return true;
}

void ExcelModel::closeSheet()
{
    if (!m_sheetLoaded)
        return;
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
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(m_workbook, unsigned(row), static_cast<unsigned short>(column), &cell) != FREEXL_OK)
        return QVariant();
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QVariant(qint64(cell.value.int_value));
    case FREEXL_CELL_DOUBLE:
        return QVariant(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return cell.value.text_value ? QVariant(QString::fromUtf8(cell.value.text_value)) : QVariant(QString());
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate);
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("HH:mm:ss"));
    default:
        return QVariant();
    }
}

QString ExcelModel::textOfValue(const QVariant &value)
{
    switch (int(value.type())) {
    case QMetaType::Double:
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
        return value.toString();
    }
}

QVariant ExcelModel::cellText(int row, int column) const
{
    const QVariant value = cellValue(row, column);
    if (!value.isValid())
        return QVariant();
    return textOfValue(value);
}

QString ExcelModel::columnName(int column)
{
    QString name;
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
    const void *workbook = openWorkbook(fileName);
    if (!workbook)
        return false;
    int rows = 0;
    int columns = 0;
    const bool valid = workbookInfo(workbook, FREEXL_BIFF_SHEET_COUNT) > 0 &&
                       sheetExtent(workbook, 0, &rows, &columns) && rows > 1 && columns > 0;
    freexl_close(workbook);
    return valid;
}

QDate ExcelModel::serialToDate(int serial)
{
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
        return value.type() == QVariant::Double || value.type() == QVariant::LongLong ? value.toDouble() : 0.0;
    }
    case IntegerRole: {
        const QVariant value = cellValue(index.row(), index.column());
        return value.type() == QVariant::LongLong || value.type() == QVariant::Double ? value.toLongLong() : qint64(0);
    }
    case TextRole: {
        const QVariant value = cellValue(index.row(), index.column());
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
