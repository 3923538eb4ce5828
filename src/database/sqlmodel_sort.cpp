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

// Of a value's two keys, number counts for Number and Moment and text for Text; Blank and
// NotANumber use neither. A default Classified is a Blank, which the functions below rely on when
// they return early.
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

// Gives a value its rank by its stored type and then the key that orders it within that rank. A
// text that looks like a number stays a Text, so "10" sorts before "9" and both sort after the
// number 500.
Classified classify(const QVariant &value)
{
    Classified c;
    if (value.isNull())
        return c;
    switch (value.userType()) {
    // False and true join the numbers as 0 and 1.
    case QMetaType::Bool:
        return numberValue(value.toBool() ? 1 : 0);
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return numberValue(value.toLongLong());
    // Unsigned types are read as unsigned, since a value above 9223372036854775807 would turn
    // negative through toLongLong.
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return numberValue(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        // NaN is neither less nor greater than any number, so threeWay would call it equal to all
        // of them and std::sort would lose the consistent order it requires. A rank of its own
        // puts it after the blanks and before the numbers.
        if (std::isnan(number)) {
            c.rank = NotANumber;
            return c;
        }
        return numberValue(number);
    }
    // Dates, times and date-times share one scale of milliseconds. A date counts as its local
    // midnight and so equals a date-time at that instant; a time counts from the start of its day,
    // so 01:00 is 3600000.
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
    // Every other type sorts by its text form; one that has no conversion to text gives an empty
    // string and stays Blank.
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
    // Stays Blank unless the text parses. An amount of 30 in a currency whose rate is 1.5 gets the
    // number 20.
    Classified c;
    double amount = 0;
    QString currency;
    if (CurrencyUtil::parsePrice(value.toString(), &amount, &currency))
        c = numberValue(amount / CurrencyUtil::rateToEuro(currency));
    return c;
}

// Needs just operator< of T: 3 against 7 gives -1, and 0 means that neither is less.
template <typename T> int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The keys of one column for every row, computed once per sort: texts by their collation
// key, each distinct text keyed once.
struct KeyColumn {
    std::vector<quint8> ranks;
    std::vector<long double> numbers;
    // Stays -1 for a row whose rank is not Text; compare reads it when both rows are Text.
    std::vector<int> texts; // index into keys
    std::vector<QCollatorSortKey> keys;

    explicit KeyColumn(size_t rows) : ranks(rows), numbers(rows), texts(rows, -1) {}

    // The rank decides first, so a number and a text are never compared by content. Rows must lie
    // within the count given to the constructor.
    int compare(int x, int y) const
    {
        const quint8 a = ranks[size_t(x)];
        const quint8 b = ranks[size_t(y)];
        if (a != b)
            return a < b ? -1 : 1;
        if (a == Number || a == Moment)
            return threeWay(numbers[size_t(x)], numbers[size_t(y)]);
        if (a == Text) {
            const int tx = texts[size_t(x)];
            const int ty = texts[size_t(y)];
            // One index means one text, which saves the collation compare. Different indexes can
            // still be equal: "Rome" and "ROME" are keyed apart but have the same lower case form.
            if (tx == ty)
                return 0;
            const int r = keys[size_t(tx)].compare(keys[size_t(ty)]);
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        // Blanks are equal among themselves, and so are NaNs.
        return 0;
    }
};

bool isPriceField(const DBTableFieldData *field)
{
    return field && qobject_cast<const MaskLayoutFieldCotationData *>(field->maskItem());
}

} // namespace

// Orders a single pair by the ranks that sort uses, without its precomputed keys. It knows no
// field, so a price counts here by its plain type and not in euros.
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

// Builds one KeyColumn per sort column, sorts row numbers instead of records, and lets applyOrder
// move the records. Without a result, or during a search, it just remembers the request.
void SQLModel::sort(int column, Qt::SortOrder order)
{
    if (m_searching || !m_result) {
        m_pendingSortColumn = column;
        m_pendingSortOrder = order;
        return;
    }
    if (headerData(column, Qt::Horizontal, Qt::DisplayRole).isNull())
        return;
    // Read before the members are overwritten: the tie rule and sortAboutToBeChanged need the
    // former state.
    const int oldColumn = sortColumn();
    const Qt::SortOrder oldOrder = sortOrder();
    m_pendingSortColumn = -1;
    m_pendingSortOrder = Qt::AscendingOrder;
    m_sortColumn = column;
    m_sortOrder = order;

    // The chosen column leads and the ones after it in m_properties break ties: with 4, 7, 9 a
    // sort by 7 uses 7 and then 9. A column outside the list sorts alone.
    const int first = m_properties.indexOf(column);
    const QList<int> keyColumns = first >= 0 ? m_properties.mid(first) : QList<int>{column};
    // A new column or order turns equal records around, so that sorting the other way
    // reverses the list exactly; a re-sort keeps them in place.
    const bool reverseTies = column != oldColumn || order != oldOrder;

    const SQLEngineRecordList &rows = m_result->rows;
    const int count = rows.size();
    QCollator collator(QLocale::system()); // the order of QString::localeAwareCompare
    std::vector<KeyColumn> keys;
    keys.reserve(size_t(keyColumns.size()));
    QVector<QString> rowTables;
    for (const int c : keyColumns) {
        // Each value is keyed by the field behind it in its own table: a price field's
        // values by their amount in euros, any other by their type.
        QHash<QString, bool> priceTables;
        int prices = 0;
        for (const QString &table : m_requestInfo.tables()) {
            const DBRequestTableInfo *entry = m_requestInfo.tableEntry(table, false);
            const bool price = entry && isPriceField(entry->fieldAt(c));
            priceTables.insert(table, price);
            prices += price;
        }
        // With three tables of which one has a price at this column, each row must be looked up by
        // its table. With none or all three, one answer serves every row and the table names are
        // not read.
        const bool mixed = prices > 0 && prices < m_requestInfo.tables().size();
        // Filled at the first mixed column and reused by later ones.
        if (mixed && rowTables.isEmpty()) {
            rowTables.resize(count);
            for (int row = 0; row < count; ++row)
                rowTables[row] = rows.at(row)->value(DBRequestInfo::tableColumn).toString();
        }
        keys.emplace_back(size_t(count));
        KeyColumn &key = keys.back();
        QHash<QString, int> textKeys;
        QHash<QString, Classified> priceKeys;
        for (int row = 0; row < count; ++row) {
            const QVariant value = rows.at(row)->value(c);
            const bool price = mixed ? priceTables.value(rowTables.at(row)) : prices > 0;
            Classified classified;
            if (price) {
                // Prices repeat: each distinct text is read once.
                const QString text = value.toString();
                auto known = priceKeys.constFind(text);
                if (known == priceKeys.constEnd())
                    known = priceKeys.insert(text, classifyPrice(value));
                classified = *known;
            } else if (value.userType() == QMetaType::QString) {
                const QString text = value.toString();
                // Keyed by the exact text: "Rome", "Paris", "Rome" gives the rows indexes 0, 1, 0
                // and makes two collation keys. Empty texts are not entered and end as Blank
                // below.
                const auto known = textKeys.constFind(text);
                if (known != textKeys.constEnd()) {
                    key.ranks[size_t(row)] = Text;
                    key.texts[size_t(row)] = *known;
                    continue;
                }
                classified = classify(value);
                if (classified.rank == Text) {
                    textKeys.insert(text, int(key.keys.size()));
                    key.keys.push_back(collator.sortKey(classified.text));
                    key.ranks[size_t(row)] = Text;
                    key.texts[size_t(row)] = int(key.keys.size()) - 1;
                    continue;
                }
            } else {
                classified = classify(value);
                // A text made from another type gets a key per row, without the lookup for
                // repeats.
                if (classified.rank == Text) {
                    key.keys.push_back(collator.sortKey(classified.text));
                    key.texts[size_t(row)] = int(key.keys.size()) - 1;
                }
            }
            key.ranks[size_t(row)] = quint8(classified.rank);
            key.numbers[size_t(row)] = classified.number;
        }
    }

    // Position to current row, starting as the identity.
    QVector<int> sorted(count);
    std::iota(sorted.begin(), sorted.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    // Equal records are told apart by their current rows: the order is total, so the result
    // is the one a stable sort gives.
    std::sort(sorted.begin(), sorted.end(), [&](int x, int y) {
        for (const KeyColumn &key : keys) {
            const int r = key.compare(x, y);
            if (r != 0)
                return ascending ? r < 0 : r > 0;
        }
        // Three equal rows 0, 1, 2 become 2, 1, 0 when ties are reversed.
        return reverseTies ? x > y : x < y;
    });

    bool unchanged = true;
    for (int row = 0; row < count && unchanged; ++row)
        unchanged = sorted.at(row) == row;
    // Nothing moves, so no layout change is announced, but listeners still learn the new column
    // and order.
    if (unchanged) {
        emit sortChanged(column, order);
        return;
    }
    emit sortAboutToBeChanged(oldColumn, oldOrder);
    applyOrder(sorted);
    emit sortChanged(column, order);
}

// Entry i of order is the present row of the record that goes to row i; it must name each row
// once. For 2, 0, 1 the inverse newRowOf is 1, 2, 0: the record of row 0 moves to row 1.
void SQLModel::applyOrder(const QVector<int> &order)
{
    // Must come before the rows move, so that views can save what they hold by index.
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
    // Taken after the first signal, because its listeners may create persistent indexes in answer
    // to it.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        // An index without a row in the new order becomes invalid.
        if (!index.isValid() || index.row() >= newRowOf.size()) {
            to << QModelIndex();
            continue;
        }
        const int row = newRowOf.at(index.row());
        // The internal id carries the row as well, so it has to change with it.
        to << createIndex(row, index.column(), quintptr(row));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);
}
