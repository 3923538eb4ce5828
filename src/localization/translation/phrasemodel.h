#ifndef PHRASEMODEL_H
#define PHRASEMODEL_H

#include "phrase.h"

#include <QAbstractTableModel>
#include <QList>

// The phrases of one book as a table: source, translation, definition. A sort is remembered
// and reapplied on demand; it reports every cell changed and moves no index, so a view keeps
// its current row number and the caller re-selects the phrase it follows.
class PhraseModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PhraseModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sources and targets compare without their ampersands; the definition column puts
    // numbered phrases first. An empty model records no sort.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    bool currentSort(Qt::SortOrder *order, int *column) const;
    void reapplySort();

    Phrase phraseAt(const QModelIndex &index) const { return m_phrases.at(index.row()); }
    QModelIndex indexOfPhrase(const Phrase &phrase) const;
    QList<Phrase> phrases() const { return m_phrases; }
    QModelIndex appendPhrase(const Phrase &phrase);
    void removePhraseAt(const QModelIndex &index);
    void replacePhrase(const QModelIndex &index, const Phrase &phrase);
    void clearPhrases();

private:
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortColumn = -1;
    QList<Phrase> m_phrases;
};

#endif // PHRASEMODEL_H
