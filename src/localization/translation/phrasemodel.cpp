/*
 * Keeps the phrases of a book in a list and shows them as rows of three columns. Sorting reorders
 * the list itself, so a row number means another phrase afterwards, and callers find theirs again
 * with indexOfPhrase(). Column and direction are stored, so that reapplySort() can repeat the sort
 * after an edit. Appending and replacing leave the order alone.
 */
#include "phrasemodel.h"

#include "textcollator.h"

#include <algorithm>

namespace
{

// Takes copies because remove() changes the string. "&File" and "File" thus compare as equal.
int compareWithoutAmpersands(QString a, QString b)
{
    return TextCollator::compare(a.remove(QLatin1Char('&')), b.remove(QLatin1Char('&')));
}

// Negative when a comes before b in ascending order.
int comparePhrases(const Phrase &a, const Phrase &b, int column)
{
    switch (column) {
    case 0:
        return compareWithoutAmpersands(a.source, b.source);
    case 1:
        return compareWithoutAmpersands(a.target, b.target);
    default:
        // Having a number outweighs the text: number 3 with definition "z" comes before number -1
        // with definition "a".
        if ((a.number != -1) != (b.number != -1))
            return a.number != -1 ? -1 : 1;
        return TextCollator::compare(a.definition, b.definition);
    }
}

} // namespace

PhraseModel::PhraseModel(QObject *parent) : QAbstractTableModel(parent) {}

int PhraseModel::rowCount(const QModelIndex &) const
{
    return m_phrases.size();
}

int PhraseModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant PhraseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_phrases.size() || role != Qt::DisplayRole)
        return QVariant();
    const Phrase &phrase = m_phrases.at(index.row());
    switch (index.column()) {
    case 0:
        // Simplified for display only, so a text of several lines fits one row; the stored phrase
        // keeps its line breaks.
        return phrase.source.simplified();
    case 1:
        return phrase.target.simplified();
    case 2:
        return phrase.definition;
    default:
        return QVariant();
    }
}

QVariant PhraseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return QStringLiteral("Source phrase");
    case 1:
        return QStringLiteral("Translation");
    case 2:
        return QStringLiteral("Definition");
    default:
        return QVariant();
    }
}

void PhraseModel::sort(int column, Qt::SortOrder order)
{
    // Returns before the sort is recorded, so reapplySort() does nothing until a sort has met at
    // least one phrase.
    if (m_phrases.isEmpty())
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    // Another column is recorded but moves nothing; -1 therefore switches later re-sorting off.
    if (column >= 0 && column <= 2) {
        // Descending order swaps the arguments instead of reversing the result, so equal phrases
        // keep their relative order in both directions.
        std::stable_sort(m_phrases.begin(), m_phrases.end(), [column, order](const Phrase &a, const Phrase &b) {
            return order == Qt::AscendingOrder ? comparePhrases(a, b, column) < 0 : comparePhrases(b, a, column) < 0;
        });
    }
    emit dataChanged(index(0, 0), index(m_phrases.size() - 1, 2));
}

bool PhraseModel::currentSort(Qt::SortOrder *order, int *column) const
{
    // The output arguments are left untouched when there is no sort to report.
    if (m_sortColumn == -1)
        return false;
    *order = m_sortOrder;
    *column = m_sortColumn;
    return true;
}

void PhraseModel::reapplySort()
{
    if (m_sortColumn != -1)
        sort(m_sortColumn, m_sortOrder);
}

QModelIndex PhraseModel::indexOfPhrase(const Phrase &phrase) const
{
    // Equality leaves the number out, so a phrase is found even if its number differs; of several
    // equal ones the first row is given.
    const int row = m_phrases.indexOf(phrase);
    return row < 0 ? QModelIndex() : index(row, 0);
}

QModelIndex PhraseModel::appendPhrase(const Phrase &phrase)
{
    const int row = m_phrases.size();
    beginInsertRows(QModelIndex(), row, row);
    m_phrases.append(phrase);
    endInsertRows();
    return index(row, 0);
}

void PhraseModel::removePhraseAt(const QModelIndex &index)
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= m_phrases.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_phrases.removeAt(row);
    endRemoveRows();
}

void PhraseModel::replacePhrase(const QModelIndex &index, const Phrase &phrase)
{
    if (!index.isValid() || index.row() >= m_phrases.size())
        return;
    // The row stays where it is even if the new text sorts elsewhere; the caller asks for
    // reapplySort().
    m_phrases[index.row()] = phrase;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 2));
}

void PhraseModel::clearPhrases()
{
    if (m_phrases.isEmpty())
        return;
    // The recorded sort survives the reset and applies again once phrases are added and
    // reapplySort() is called.
    beginResetModel();
    m_phrases.clear();
    endResetModel();
}
