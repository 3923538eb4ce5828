// The in-memory sort of SQLModel and the value order it uses.
#include "sqlmodel.h"

#include "currencyutil.h"
#include "dbrequesttableinfo.h"
#include "masklayoutfieldcotationdata.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace
{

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

// One key column of one row, computed once per sort.
struct SortKey {
    Rank rank;
    long double number;
    int text; // index of the collation key, -1 for none
};

struct KeyColumn {
    std::vector<SortKey> keys;
    std::vector<QCollatorSortKey> texts;
};

int compareKeys(const KeyColumn &column, int x, int y)
{
    const SortKey &a = column.keys[size_t(x)];
    const SortKey &b = column.keys[size_t(y)];
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == Number || a.rank == Moment)
        return threeWay(a.number, b.number);
    if (a.rank == Text) {
        const int r = column.texts[size_t(a.text)].compare(column.texts[size_t(b.text)]);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    return 0;
}

bool isPriceField(const DBTableFieldData *field)
{
    return field && qobject_cast<const MaskLayoutFieldCotationData *>(field->maskItem());
}

} // namespace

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
        const int r = QString::localeAwareCompare(ca.text, cb.text);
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
    const int oldColumn = sortColumn();
    const Qt::SortOrder oldOrder = sortOrder();
    m_pendingSortColumn = -1;
    m_pendingSortOrder = Qt::AscendingOrder;
    m_sortColumn = column;
    m_sortOrder = order;

    const int first = m_properties.indexOf(column);
    const QList<int> keyColumns = first >= 0 ? m_properties.mid(first) : QList<int>{column};
    // A new column or order turns equal records around, so that sorting the other way
    // reverses the list exactly; a re-sort keeps them in place.
    const bool reverseTies = column != oldColumn || order != oldOrder;

    const SQLEngineRecordList &rows = m_result->rows;
    const int count = rows.size();
    QCollator collator(QLocale::system()); // the order of QString::localeAwareCompare
    std::vector<KeyColumn> keys(size_t(keyColumns.size()));
    QVector<QString> rowTables(count);
    for (int row = 0; row < count; ++row)
        rowTables[row] = rows.at(row)->value(DBRequestInfo::tableColumn).toString();
    for (int k = 0; k < keyColumns.size(); ++k) {
        const int c = keyColumns.at(k);
        // Each value is keyed by the field behind it in its own table: a price field's
        // values by their amount, any other by their type.
        QHash<QString, bool> priceTables;
        for (const QString &table : m_requestInfo.tables()) {
            const DBRequestTableInfo *entry = m_requestInfo.tableEntry(table, false);
            priceTables.insert(table, entry && isPriceField(entry->fieldAt(c)));
        }
        KeyColumn &key = keys[size_t(k)];
        key.keys.reserve(size_t(count));
        for (int row = 0; row < count; ++row) {
            const QVariant value = rows.at(row)->value(c);
            const Classified classified = priceTables.value(rowTables.at(row)) ? classifyPrice(value) : classify(value);
            SortKey sortKey{classified.rank, classified.number, -1};
            if (classified.rank == Text) {
                sortKey.text = int(key.texts.size());
                key.texts.push_back(collator.sortKey(classified.text));
            }
            key.keys.push_back(sortKey);
        }
    }

    QVector<int> sorted(count);
    std::iota(sorted.begin(), sorted.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    std::stable_sort(sorted.begin(), sorted.end(), [&](int x, int y) {
        for (const KeyColumn &key : keys) {
            const int r = compareKeys(key, x, y);
            if (r != 0)
                return ascending ? r < 0 : r > 0;
        }
        return reverseTies ? x > y : x < y;
    });

    bool unchanged = true;
    for (int row = 0; row < count && unchanged; ++row)
        unchanged = sorted.at(row) == row;
    if (unchanged) {
        emit sortChanged(column, order);
        return;
    }
    emit sortAboutToBeChanged(oldColumn, oldOrder);
    applyOrder(sorted);
    emit sortChanged(column, order);
}

void SQLModel::applyOrder(const QVector<int> &order)
{
    emit layoutAboutToBeChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);
    const SQLEngineRecordList &rows = m_result->rows;
    SQLEngineRecordList sortedRows;
    sortedRows.reserve(order.size());
    QVector<int> newRowOf(order.size());
    for (int row = 0; row < order.size(); ++row) {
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
