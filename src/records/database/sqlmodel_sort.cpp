// The in-memory sort of SQLModel and the value order it uses.
#include "sqlmodel.h"

#include "collationkeys.h"
#include "currencyutil.h"
#include "dbrequesttableinfo.h"
#include "masklayoutfieldcotationdata.h"
#include "textcollator.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QThreadPool>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace
{

constexpr int KeyedTextLength = 80;

// The classes of values in their order; within a class values compare by number or text.
enum Rank { Blank = 0, NotANumber = 1, Number = 2, Moment = 3, Text = 4 };

struct Classified {
    Rank rank = Blank;
    long double number = 0; // exact for every 64-bit integer and every double
    QString text;           // lower case
};

Classified numberValue(long double number)
{
    Classified c;
    c.rank = Number;
    c.number = number;
    return c;
}

Classified classify(const QVariant &value)
{
    Classified c;
    if (value.isNull())
        return c;
    switch (value.userType()) {
    case QMetaType::Bool:
        return numberValue(value.toBool() ? 1 : 0);
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return numberValue(value.toLongLong());
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return numberValue(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::isnan(number)) {
            c.rank = NotANumber;
            return c;
        }
        return numberValue(number);
    }
    case QMetaType::QDate:
        c.rank = Moment;
        c.number = QDateTime(value.toDate(), QTime(0, 0)).toMSecsSinceEpoch();
        return c;
    case QMetaType::QTime:
        c.rank = Moment;
        c.number = value.toTime().msecsSinceStartOfDay();
        return c;
    case QMetaType::QDateTime:
        c.rank = Moment;
        c.number = value.toDateTime().toMSecsSinceEpoch();
        return c;
    default:
        c.text = value.toString().toLower();
        // An empty text shows like a null one and sorts with it.
        if (!c.text.isEmpty())
            c.rank = Text;
        return c;
    }
}

// Prices compare by their value in euros; a text that is no price sorts first.
Classified classifyPrice(const QVariant &value)
{
    Classified c;
    double amount = 0;
    QString currency;
    if (CurrencyUtil::parsePrice(value.toString(), &amount, &currency))
        c = numberValue(amount / CurrencyUtil::rateToEuro(currency));
    return c;
}

template <typename T> int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The keys of one column for every row: texts by their collation key in the model's text
// keys, whose first bytes, kept beside, decide most comparisons without reaching the key.
// The keys stay in place while the sort holds the text keys' mutex.
struct KeyColumn {
    std::vector<quint8> ranks;
    std::vector<long double> numbers;
    std::vector<quint64> prefixes;
    std::vector<const char *> texts;
    std::vector<quint32> lengths;
    const CollationKeys *keys = nullptr;

    KeyColumn(size_t rows, const CollationKeys *keys)
        : ranks(rows), numbers(rows), prefixes(rows), texts(rows, nullptr), lengths(rows), keys(keys)
    {
    }

    void setText(int row, int id)
    {
        if (id < 0)
            return;
        prefixes[size_t(row)] = keys->prefix(id);
        texts[size_t(row)] = keys->keyAt(id, &lengths[size_t(row)]);
    }

    int compare(int x, int y) const
    {
        const quint8 a = ranks[size_t(x)];
        const quint8 b = ranks[size_t(y)];
        if (a != b)
            return a < b ? -1 : 1;
        if (a == Number || a == Moment)
            return threeWay(numbers[size_t(x)], numbers[size_t(y)]);
        if (a == Text) {
            const quint64 p = prefixes[size_t(x)];
            const quint64 q = prefixes[size_t(y)];
            if (p != q)
                return p < q ? -1 : 1;
            // As CollationKeys::compare compares them.
            const quint32 m = lengths[size_t(x)];
            const quint32 n = lengths[size_t(y)];
            const int r = std::memcmp(texts[size_t(x)], texts[size_t(y)], qMin(m, n));
            if (r != 0)
                return r < 0 ? -1 : 1;
            return m < n ? -1 : (m > n ? 1 : 0);
        }
        return 0;
    }
};

bool isPriceField(const DBTableFieldData *field)
{
    return field && qobject_cast<const MaskLayoutFieldCotationData *>(field->maskItem());
}

} // namespace

// Outside the anonymous namespace: a member of the model's job holds them.
namespace SQLModelSorting
{

// One key column of a sort: which tables hold a price field there, and its direction.
struct KeyInput {
    int column = 0;
    QHash<QString, bool> priceTables;
    int prices = 0;
    bool mixed = false;
    bool ascending = true;
};

// The collation keys of the texts of the loaded rows, each distinct text keyed once, made
// on the model's key thread while the rows arrive, so that a sort finds them ready. Whoever
// reads or adds keys holds the mutex.
struct TextKeys {
    explicit TextKeys(const QLocale &locale) : locale(locale), keys(locale) {}

    // The key of the text, made when it is not known yet; -1 for a text that is no text
    // to the order (empty).
    int keyOf(const QString &text) { return keys.idOf(text); }

    QMutex mutex;
    const QLocale locale;
    CollationKeys keys;
};

struct SortInput {
    // The rows to sort. A worker reads their records while it builds the keys: the model
    // waits for it to stop before it patches or frees any (SortJob::mutex).
    SQLEngineRecordList rows;
    std::vector<KeyInput> columns;
    QLocale locale;
    bool reverseTies = false;
    std::shared_ptr<TextKeys> textKeys;
};

} // namespace SQLModelSorting

namespace
{

using SQLModelSorting::KeyInput;
using SQLModelSorting::SortInput;
using SQLModelSorting::TextKeys;

// The sorts asked for since the rows were last ordered, applied at once: each later sort
// compares first, and the earlier ones break its ties as the earlier orders had left them.
SortInput sortInput(DBRequestInfo &info, const QVector<SQLModelSortStage> &stages, const SQLEngineRecordList &rows)
{
    SortInput input;
    input.rows = rows;
    input.locale = TextCollator::sortLocale(); // the order of compareVariants
    bool turnedByLater = false;
    for (int i = stages.size() - 1; i >= 0; --i) {
        const SQLModelSortStage &stage = stages.at(i);
        for (const int c : stage.keyColumns) {
            // Each value is keyed by the field behind it in its own table: a price field's
            // values by their amount in euros, any other by their type.
            KeyInput key;
            key.column = c;
            key.ascending = (stage.order == Qt::AscendingOrder) != turnedByLater;
            for (const QString &table : info.tables()) {
                const DBRequestTableInfo *entry = info.tableEntry(table, false);
                const bool price = entry && isPriceField(entry->fieldAt(c));
                key.priceTables.insert(table, price);
                key.prices += price;
            }
            key.mixed = key.prices > 0 && key.prices < info.tables().size();
            input.columns.push_back(key);
        }
        turnedByLater = turnedByLater != stage.turnsTies;
    }
    input.reverseTies = turnedByLater;
    return input;
}

bool isCancelled(const std::atomic<bool> *cancelled)
{
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

// Texts by their collation key in the text keys, each distinct text keyed once. False when
// cancelled. The caller holds the text keys' mutex.
bool buildKeys(const SortInput &input, const KeyInput &column, TextKeys &texts, KeyColumn &key,
               const std::atomic<bool> *cancelled)
{
    QHash<QString, Classified> priceKeys;
    const int count = input.rows.size();
    for (int row = 0; row < count; ++row) {
        // Checked often: the GUI thread may wait for this loop to stop.
        if (row % 1024 == 0 && isCancelled(cancelled))
            return false;
        const SQLEngineRecord *record = input.rows.at(row);
        const QVariant value = record->value(column.column);
        const bool price = column.mixed ? column.priceTables.value(record->value(DBRequestInfo::tableColumn).toString())
                                        : column.prices > 0;
        Classified classified;
        if (price) {
            // Prices repeat: each distinct text is read once.
            const QString text = value.toString();
            auto known = priceKeys.constFind(text);
            if (known == priceKeys.constEnd())
                known = priceKeys.insert(text, classifyPrice(value));
            classified = *known;
        } else if (value.userType() == QMetaType::QString) {
            if (value.isNull()) {
                key.ranks[size_t(row)] = Blank;
                continue;
            }
            const int id = texts.keyOf(*static_cast<const QString *>(value.constData()));
            key.ranks[size_t(row)] = quint8(id < 0 ? Blank : Text);
            key.setText(row, id);
            continue;
        } else {
            classified = classify(value);
            if (classified.rank == Text)
                key.setText(row, texts.keyOf(value.toString()));
        }
        key.ranks[size_t(row)] = quint8(classified.rank);
        key.numbers[size_t(row)] = classified.number;
    }
    return true;
}

// The keys of every column; false when cancelled. Safe on any thread: the caller holds the
// text keys' mutex.
bool buildKeyColumns(const SortInput &input, std::vector<KeyColumn> &keys, const std::atomic<bool> *cancelled)
{
    keys.reserve(input.columns.size());
    for (const KeyInput &column : input.columns) {
        keys.emplace_back(size_t(input.rows.size()), &input.textKeys->keys);
        if (!buildKeys(input, column, *input.textKeys, keys.back(), cancelled))
            return false;
    }
    return true;
}

// The old row of each new row; empty when cancelled.
QVector<int> sortedOrder(const SortInput &input, const std::vector<KeyColumn> &keys, const std::atomic<bool> *cancelled)
{
    QVector<int> sorted(input.rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    const bool reverseTies = input.reverseTies;
    // Equal records are told apart by their current rows: the order is total, so the result
    // is the one a stable sort gives.
    std::sort(sorted.begin(), sorted.end(), [&](int x, int y) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int r = keys[k].compare(x, y);
            if (r != 0)
                return input.columns[k].ascending ? r < 0 : r > 0;
        }
        return reverseTies ? x > y : x < y;
    });
    if (isCancelled(cancelled))
        return QVector<int>();
    return sorted;
}

} // namespace

// A sort handed to a worker thread. The worker holds the mutex while it reads the records
// and while it posts its result; the model detaches itself (model = null) under the mutex
// when it no longer wants the result, so the worker neither reads a record the model then
// changes nor posts to a deleted model.
struct SQLModel::SortJob {
    QMutex mutex;
    SQLModel *model = nullptr;
    std::atomic<bool> cancelled{false};
    SortInput input;
    QVector<int> sorted;
    // The job's rows in the sorted order, laid out by the worker: a long gather off the GUI thread.
    SQLEngineRecordList sortedRows;
    quint64 generation = 0;
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
};

int compareVariants(const QVariant &a, const QVariant &b)
{
    const Classified ca = classify(a);
    const Classified cb = classify(b);
    if (ca.rank != cb.rank)
        return ca.rank < cb.rank ? -1 : 1;
    switch (ca.rank) {
    case Number:
    case Moment:
        return threeWay(ca.number, cb.number);
    case Text: {
        const int r = TextCollator::compare(ca.text, cb.text);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    default:
        return 0;
    }
}

void SQLModel::sort(int column, Qt::SortOrder order)
{
    if (m_searching || !m_result) {
        m_pendingSortColumn = column;
        m_pendingSortOrder = order;
        return;
    }
    if (headerData(column, Qt::Horizontal, Qt::DisplayRole).isNull())
        return;
    // The same sort of the same rows is on its way.
    if (m_sortJob && m_sortJob->column == column && m_sortJob->order == order && m_pendingSortColumn == -1)
        return;
    const int oldColumn = sortColumn();
    const Qt::SortOrder oldOrder = sortOrder();
    if (m_sortStages.isEmpty()) {
        m_rowsSortColumn = oldColumn;
        m_rowsSortOrder = oldOrder;
    }
    dropSortJob();
    m_pendingSortColumn = -1;
    m_pendingSortOrder = Qt::AscendingOrder;
    m_sortColumn = column;
    m_sortOrder = order;

    const int first = m_properties.indexOf(column);
    const QList<int> keyColumns = first >= 0 ? m_properties.mid(first) : QList<int>{column};
    // A new column or order turns equal records around, so that sorting the other way
    // reverses the list exactly; a re-sort keeps them in place.
    const bool turnsTies = column != oldColumn || order != oldOrder;
    if (!m_sortStages.isEmpty() && m_sortStages.last().keyColumns == keyColumns) {
        SQLModelSortStage &last = m_sortStages.last();
        last.order = order;
        last.turnsTies = last.turnsTies != turnsTies;
    } else {
        m_sortStages.append({keyColumns, order, turnsTies});
    }
    SortInput input = sortInput(m_requestInfo, m_sortStages, m_result->rows);
    // Keys made for another locale are not this order's.
    if (!m_textKeys || m_textKeys->locale != input.locale)
        m_textKeys = std::make_shared<TextKeys>(input.locale);
    input.textKeys = m_textKeys;

    if (input.rows.size() < m_backgroundSortRows) {
        std::vector<KeyColumn> keys;
        QMutexLocker keysLock(&input.textKeys->mutex);
        buildKeyColumns(input, keys, nullptr);
        const QVector<int> sorted = sortedOrder(input, keys, nullptr);
        keysLock.unlock();
        finishSort(sorted, column, order);
        return;
    }
    auto job = std::make_shared<SortJob>();
    job->model = this;
    job->input = std::move(input);
    job->generation = m_sortGeneration;
    job->column = column;
    job->order = order;
    m_sortJob = job;
    // Keys the key thread has not made yet are made here.
    QThreadPool::globalInstance()->start([job] {
        std::vector<KeyColumn> keys;
        QMutexLocker keysLock(&job->input.textKeys->mutex);
        {
            QMutexLocker lock(&job->mutex);
            if (!job->model || !buildKeyColumns(job->input, keys, &job->cancelled))
                return;
        }
        QVector<int> sorted = sortedOrder(job->input, keys, &job->cancelled);
        keysLock.unlock();
        // Only the pointers are read: the generation tells whether the rows are still these.
        SQLEngineRecordList sortedRows;
        sortedRows.reserve(sorted.size());
        for (const int row : qAsConst(sorted))
            sortedRows << job->input.rows.at(row);
        QMutexLocker lock(&job->mutex);
        if (!job->model || sorted.isEmpty())
            return;
        job->sorted = std::move(sorted);
        job->sortedRows = std::move(sortedRows);
        SQLModel *model = job->model;
        QMetaObject::invokeMethod(
            model, [model, job] { model->sortJobFinished(job); }, Qt::QueuedConnection);
    });
}

void SQLModel::keyTexts(int firstRow)
{
    if (!m_result || firstRow >= m_result->rows.size())
        return;
    const QLocale locale = TextCollator::sortLocale();
    if (!m_textKeys || m_textKeys->locale != locale)
        m_textKeys = std::make_shared<TextKeys>(locale);
    // The texts of the columns a header click can sort; the rows are the GUI thread's, their
    // texts are shared with the job.
    QVector<int> columns;
    for (int c = 0; c < columnCount(); ++c) {
        if (c != DBRequestInfo::tableColumn && !headerData(c, Qt::Horizontal, Qt::DisplayRole).isNull())
            columns << c;
    }
    if (columns.isEmpty())
        return;
    QVector<QString> texts;
    texts.reserve((m_result->rows.size() - firstRow) * columns.size());
    for (int row = firstRow; row < m_result->rows.size(); ++row) {
        const SQLEngineRecord *record = m_result->rows.at(row);
        for (const int c : qAsConst(columns)) {
            if (c >= record->size())
                continue;
            const QVariant &value = record->at(c);
            if (value.userType() != QMetaType::QString || value.isNull())
                continue;
            // A long text's key is several times its size: summaries and notes, rarely sorted
            // by, are keyed by the sort that needs them.
            const auto *text = static_cast<const QString *>(value.constData());
            if (text->size() <= KeyedTextLength)
                texts << *text;
        }
    }
    std::shared_ptr<TextKeys> keys = m_textKeys;
    m_keyPool->start([keys, texts] {
        QMutexLocker lock(&keys->mutex);
        for (const QString &text : texts)
            keys->keyOf(text);
    });
}

int SQLModel::keyedTextCount() const
{
    if (!m_textKeys)
        return 0;
    QMutexLocker lock(&m_textKeys->mutex);
    return m_textKeys->keys.count();
}

void SQLModel::dropTextKeys()
{
    // Queued keys of the old rows are not needed, and the old keys are freed on the key thread.
    m_keyPool->clear();
    if (m_textKeys)
        m_keyPool->start([old = std::move(m_textKeys)]() mutable { old.reset(); });
    m_textKeys.reset();
}

void SQLModel::sortJobFinished(const std::shared_ptr<SortJob> &job)
{
    // Rows changed or another sort came since the job started: its order is not theirs.
    if (job->generation != m_sortGeneration || job != m_sortJob)
        return;
    m_sortJob.reset();
    finishSort(job->sorted, job->column, job->order, job->sortedRows);
}

void SQLModel::finishSort(const QVector<int> &sorted, int column, Qt::SortOrder order,
                          const SQLEngineRecordList &sortedRows)
{
    m_sortStages.clear();
    bool unchanged = true;
    for (int row = 0; row < sorted.size() && unchanged; ++row)
        unchanged = sorted.at(row) == row;
    if (unchanged) {
        emit sortChanged(column, order);
        return;
    }
    emit sortAboutToBeChanged(m_rowsSortColumn, m_rowsSortOrder);
    applyOrder(sorted, sortedRows);
    emit sortChanged(column, order);
}

void SQLModel::dropSortJob()
{
    ++m_sortGeneration;
    const std::shared_ptr<SortJob> job = std::move(m_sortJob);
    m_sortJob.reset();
    if (!job)
        return;
    job->cancelled = true;
    // Waits for the worker to stop reading the records, a few rows at most.
    QMutexLocker lock(&job->mutex);
    job->model = nullptr;
}

void SQLModel::rowsChangedUnderSort()
{
    if (m_sortJob)
        dropSortJob();
}

void SQLModel::applyOrder(const QVector<int> &order, const SQLEngineRecordList &laidOut)
{
    emit layoutAboutToBeChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);
    const SQLEngineRecordList &rows = m_result->rows;
    const bool gathered = laidOut.size() == order.size();
    SQLEngineRecordList sortedRows = gathered ? laidOut : SQLEngineRecordList();
    if (!gathered)
        sortedRows.reserve(order.size());
    QVector<int> newRowOf(order.size());
    for (int row = 0; row < order.size(); ++row) {
        if (!gathered)
            sortedRows << rows.at(order.at(row));
        newRowOf[order.at(row)] = row;
    }
    m_result->setRows(sortedRows);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        if (!index.isValid() || index.row() >= newRowOf.size()) {
            to << QModelIndex();
            continue;
        }
        const int row = newRowOf.at(index.row());
        to << createIndex(row, index.column(), quintptr(row));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);
}
