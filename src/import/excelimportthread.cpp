#include "excelimportthread.h"

#include "currencyutil.h"
#include "dbfactory.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "dbtablefielddata.h"
#include "dbthreadconnection.h"
#include "excelmodel.h"
#include "guiproxy.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutexLocker>
#include <QSet>
#include <QSqlRecord>
#include <QThreadPool>
#include <QtDebug>

#include <cmath>

namespace
{

QString unescapedSeparator(QString separator)
{
    separator.replace(QLatin1String("\\n"), QStringLiteral("\n"));
    separator.replace(QLatin1String("\\r"), QStringLiteral("\r"));
    separator.replace(QLatin1String("\\t"), QStringLiteral("\t"));
    separator.replace(QLatin1String("\\v"), QStringLiteral("\v"));
    separator.replace(QLatin1String("\\a"), QStringLiteral("\a"));
    return separator;
}

// A cell read as a number; false when it holds none (empty, a word). A formula's boolean reads
// as the 1 or 0 a boolean cell holds.
bool cellNumber(const QVariant &cell, double *number)
{
    switch (int(cell.type())) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        *number = cell.toDouble();
        return std::isfinite(*number);
    case QMetaType::QString: {
        bool ok = false;
        *number = cell.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(*number);
    }
    default:
        return false;
    }
}

// The text of a cell that may hold a code read as a number: every digit kept.
QString codeText(const QVariant &cell)
{
    if (cell.type() == QVariant::Double) {
        const double value = cell.toDouble();
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
            return QString::number(qint64(value));
    }
    return ExcelModel::textOfValue(cell);
}

// A date cell, or a day serial, in the stored form of a date column: day number or seconds.
QVariant storedDate(const QVariant &cell, bool dateTime)
{
    if (cell.type() == QVariant::DateTime && dateTime) {
        const QDateTime moment = cell.toDateTime();
        return moment.isValid() ? QVariant(qlonglong(moment.toSecsSinceEpoch())) : QVariant();
    }
    if (cell.type() == QVariant::Date || cell.type() == QVariant::DateTime)
        return MaskLayoutFieldDateData::storedValue(cell.toDate(), dateTime);
    double days = 0;
    // An empty or unreadable cell leaves the date empty rather than inventing 1899-12-30.
    if (!cellNumber(cell, &days) || std::fabs(days) > 3.0e6)
        return QVariant();
    return MaskLayoutFieldDateData::storedValue(ExcelModel::serialToDate(int(std::llround(days))), dateTime);
}

// A text column takes the text the wizard shows for the cell, not the number, date or boolean
// the database would write in its own form (a day number, "42.0", "1").
QVariant shownText(const QVariant &cell)
{
    return cell.isValid() ? QVariant(ExcelModel::textOfValue(cell)) : cell;
}

} // namespace

ExcelImportThread::ExcelImportThread(QObject *parent) : QThread(parent)
{
    qRegisterMetaType<QVector<DBRecordSnapshot>>("QVector<DBRecordSnapshot>");
    connect(this, &QThread::finished, this, &ExcelImportThread::_q_finished);
}

ExcelImportThread::~ExcelImportThread()
{
    abort();
    wait();
}

bool ExcelImportThread::startImport(const ExcelImportParameters &parameters, GuiProxy *proxy)
{
    if (isRunning())
        return false;
    {
        QMutexLocker locker(&m_mutex);
        m_parameters = parameters;
        m_proxy = proxy;
        m_abort = false;
        m_succeeded = false;
        m_message.clear();
    }
    m_dbFactory = proxy ? proxy->dbFactory() : nullptr;
    m_databasePath = m_dbFactory ? m_dbFactory->databasePath() : QString();
    // The view request as the window shows it now, so that the views can show the new records.
    m_searchContext = proxy && proxy->currentSearchContext() ? *proxy->currentSearchContext() : DBSearchContext();
    QThread::start(QThread::InheritPriority);
    return true;
}

void ExcelImportThread::abort()
{
    if (!isRunning())
        return;
    QMutexLocker locker(&m_mutex);
    m_abort = true;
    m_message = QCoreApplication::translate(
        "UIExcelImport", "excel-import: You canceled the import. Press again the \"Import\" button to restart.");
}

ExcelImportParameters ExcelImportThread::parameters() const
{
    QMutexLocker locker(&m_mutex);
    ExcelImportParameters copy = m_parameters;
    copy.guiProxy = m_proxy.data();
    return copy;
}

QString ExcelImportThread::message() const
{
    QMutexLocker locker(&m_mutex);
    return m_message;
}

bool ExcelImportThread::succeeded() const
{
    QMutexLocker locker(&m_mutex);
    return m_succeeded;
}

bool ExcelImportThread::isAborted() const
{
    QMutexLocker locker(&m_mutex);
    return m_abort;
}

void ExcelImportThread::_q_finished()
{
    {
        QMutexLocker locker(&m_mutex);
        m_succeeded = !m_abort;
    }
    emit finished(succeeded());
}

DBTableFieldData ExcelImportThread::fieldDescriptor(const QString &fieldName) const
{
    DBFactory *factory = m_dbFactory;
    if (m_parameters.mask.isEmpty() || fieldName.isEmpty() || !factory || !factory->tableFactory())
        return DBTableFieldData();
    const DBTableData *table = factory->tableFactory()->table(m_parameters.mask);
    return table ? table->field(fieldName) : DBTableFieldData();
}

QVariant ExcelImportThread::convertCell(const DBTableFieldData &field, const QVariant &cell, const QString &separator)
{
    const QString split = unescapedSeparator(separator);
    MaskLayoutItemData *item = field.maskItem();
    if (auto *text = qobject_cast<MaskLayoutFieldStringData *>(item)) {
        if (text->isMultivalued()) {
            if (!cell.isValid())
                return cell;
            const QString whole = codeText(cell);
            const QStringList values = split.isEmpty() ? QStringList{whole} : whole.split(split);
            return MaskLayoutFieldStringData::joinValues(values);
        }
        if (field.name().contains(QLatin1String("isbn"), Qt::CaseInsensitive) ||
            field.name().contains(QLatin1String("ean"), Qt::CaseInsensitive))
            return cell.isValid() ? QVariant(codeText(cell)) : cell;
        return shownText(cell);
    }
    // A barcode read as a number keeps all its digits, as a text field named after one does.
    if (qobject_cast<MaskLayoutFieldEANData *>(item))
        return cell.isValid() ? QVariant(codeText(cell)) : cell;
    if (auto *date = qobject_cast<MaskLayoutFieldDateData *>(item))
        return storedDate(cell, date->forceDateTimeConv());
    if (qobject_cast<MaskLayoutFieldCotationData *>(item))
        return cell.isValid() ? QVariant(CurrencyUtil::normalizePrice(ExcelModel::textOfValue(cell))) : cell;
    if (auto *number = qobject_cast<MaskLayoutFieldNumberData *>(item)) {
        double value = 0;
        if (!cellNumber(cell, &value))
            return QVariant();
        if (number->precision() == 0) {
            if (std::fabs(value) >= 9.2e18)
                return QVariant();
            return double(std::llround(value));
        }
        return value;
    }
    // Other items (check box, rank...) take the cell as it is; columns of no such item (a tab's
    // text, the creation and modification dates) by their kind.
    if (field.isText() || field.isTextTab())
        return shownText(cell);
    if (field.isDate() && !item)
        return storedDate(cell, field.type() == DBTableFieldData::DateTime);
    return cell;
}

void ExcelImportThread::run()
{
    emit progress(0, 0);
    const auto fail = [this](const QString &message) {
        QMutexLocker locker(&m_mutex);
        m_abort = true;
        if (!message.isEmpty())
            m_message = message;
    };
    const ExcelImportParameters parameters = [this] {
        QMutexLocker locker(&m_mutex);
        return m_parameters;
    }();
    ExcelModel model;
    // Opening reads the first sheet already: it is not read a second time.
    if (!model.open(parameters.fileName, parameters.textCodec) ||
        (model.currentSheetIndex() != parameters.sheetIndex && !model.setCurrentSheetIndex(parameters.sheetIndex))) {
        fail(QCoreApplication::translate("UIExcelImport",
                                         "excel-import: Can't open the excel file or select the sheet index."));
        return;
    }
    int first = parameters.startingRow == -1 ? 0 : parameters.startingRow;
    int last = parameters.endingRow == -1 ? model.rowCount() - 1 : parameters.endingRow;
    if (last < first)
        qSwap(first, last);
    const QList<QVariantList> rows = model.values(first, 0, last, model.columnCount() - 1);

    DBFactory *factory = m_dbFactory;
    if (!factory) {
        fail(QString());
        return;
    }
    // A collection whose folder left, or whose database is damaged, takes no record.
    QString refusal;
    if (!factory->maySave(&refusal)) {
        fail(refusal);
        return;
    }
    DBThreadConnection connection(m_databasePath);
    if (!connection.isOpen()) {
        qWarning("Excel import: can't open the collection's database: %s", qPrintable(connection.errorText()));
        fail(QString());
        return;
    }
    const DBTableFactory *tables = factory->tableFactory();
    QStringList columns;
    QSet<QString> lowerColumns;
    if (!parameters.mask.isEmpty()) {
        const QSqlRecord record = connection.database().record(parameters.mask);
        for (int i = 0; i < record.count(); ++i) {
            columns.append(record.fieldName(i));
            lowerColumns.insert(record.fieldName(i).toLower());
        }
    }
    // The mapped columns a row fills, with their descriptors, found once.
    struct Target {
        int column;
        QString field;
        QString separator;
        DBTableFieldData descriptor;
    };
    QVector<Target> targets;
    for (auto it = parameters.fields.cbegin(); it != parameters.fields.cend(); ++it) {
        const QString &field = it.value().first;
        // The record's id is never taken from the sheet.
        if (field.isEmpty() || field.toLower() == QLatin1String("id") || !lowerColumns.contains(field.toLower()))
            continue;
        targets.append({it.key(), field, it.value().second, fieldDescriptor(field)});
    }
    const bool hasGenre = lowerColumns.contains(QStringLiteral("genre"));
    const QString undefinedGenre = QCoreApplication::translate("AbstractSearchDriver", "genre_undefined");

    QVector<DBRecordSnapshot> newRecords;
    const int maximum = last - first;
    int counter = 0;
    for (const QVariantList &row : rows) {
        if (isAborted())
            break;
        if (!parameters.mask.isEmpty()) {
            DBRecordSnapshot snapshot(parameters.mask, -1);
            snapshot.stampCreation(tables);
            bool hasValue = false;
            for (const Target &target : qAsConst(targets)) {
                // A stored mapping may name a column before the first: the row has no such cell.
                const QVariant cell =
                    target.column >= 0 && target.column < row.size() ? row.at(target.column) : QVariant();
                const QVariant value = convertCell(target.descriptor, cell, target.separator);
                if (value.isValid() && !(value.type() == QVariant::String && value.toString().isEmpty()))
                    hasValue = true;
                snapshot.setValue(target.field, value);
            }
            // A row whose mapped cells are all empty is no record.
            if (hasValue) {
                if (hasGenre && snapshot.value(QStringLiteral("genre")).toString().isEmpty())
                    snapshot.setValue(QStringLiteral("genre"), undefinedGenre);
                snapshot.matchesView = m_searchContext.matchesRecord(tables, snapshot);
                newRecords.append(snapshot);
            }
        }
        emit progress(counter, maximum);
        ++counter;
    }
    if (isAborted())
        return;
    QString error;
    if (!factory->insertNewRecords(newRecords, &error)) {
        qWarning("Excel import: can't insert the records: %s", qPrintable(error));
        fail(QString());
        return;
    }
    // The records are committed: the views and the undo stack take them on the GUI thread,
    // which leaves freeing them (tens of milliseconds for an import's thousands) to a worker.
    if (GuiProxy *proxy = m_proxy.data()) {
        QMetaObject::invokeMethod(
            proxy,
            [proxy, records = std::move(newRecords)]() mutable {
                proxy->updateNewRecords(records, true);
                QThreadPool::globalInstance()->start([released = std::move(records)]() mutable { released.clear(); });
            },
            Qt::QueuedConnection);
    }
}
