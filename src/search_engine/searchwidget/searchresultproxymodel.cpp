#include "searchresultproxymodel.h"

#include "searchwidgetmodel.h"
#include "textcollator.h"

#include <QDate>

SearchResultProxyModel::SearchResultProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
}

void SearchResultProxyModel::setRoleFilter(int role, int column, const QString &value)
{
    if (value.isEmpty())
        m_filters.remove(role);
    else
        m_filters.insert(role, {column < 0 ? 0 : column, value});
    invalidateFilter();
}

void SearchResultProxyModel::clearRoleFilters()
{
    m_filters.clear();
    invalidateFilter();
}

bool SearchResultProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    for (auto it = m_filters.constBegin(); it != m_filters.constEnd(); ++it) {
        const QModelIndex index = sourceModel()->index(sourceRow, it.value().column, sourceParent);
        if (index.data(it.key()).toString() != it.value().value)
            return false;
    }
    return true;
}

bool SearchResultProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (left.column() == SearchWidgetModel::DateColumn) {
        const QVariant a = left.sibling(left.row(), 0).data(SearchWidgetModel::DateRole);
        const QVariant b = right.sibling(right.row(), 0).data(SearchWidgetModel::DateRole);
        if (a.userType() == QMetaType::QDate && b.userType() == QMetaType::QDate)
            return a.toDate() < b.toDate();
    }
    // Texts in the order of the program's other lists (localeAwareCompare would give the code
    // points' in the C locale).
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    if (a.userType() == QMetaType::QString && b.userType() == QMetaType::QString)
        return TextCollator::compare(a.toString(), b.toString()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}
