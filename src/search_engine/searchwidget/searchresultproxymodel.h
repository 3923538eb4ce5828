#ifndef SEARCHRESULTPROXYMODEL_H
#define SEARCHRESULTPROXYMODEL_H

#include <QMap>
#include <QSortFilterProxyModel>

// The results as the views show them: sorted by the clicked column (dates as dates, texts as
// TextCollator orders them), and only
// the rows whose value under each filtered role is the one chosen for it.
class SearchResultProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SearchResultProxyModel(QObject *parent = nullptr);

    // Rows must hold this text under the role, read in the column (-1 for the first); an empty
    // text lifts the role's filter.
    void setRoleFilter(int role, int column, const QString &value);
    void clearRoleFilters();
    QString roleFilter(int role) const { return m_filters.value(role).value; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    struct Filter {
        int column = 0;
        QString value;
    };
    QMap<int, Filter> m_filters;
};

#endif // SEARCHRESULTPROXYMODEL_H
