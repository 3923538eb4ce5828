#ifndef SEARCHRESULTFILTER_H
#define SEARCHRESULTFILTER_H

#include <QString>

// One result filter a search driver offers the web import window: the role and column of the
// result list it filters on, and the label shown.
class SearchResultFilter
{
public:
    SearchResultFilter() = default;
    SearchResultFilter(int role, int column, const QString &label) : role(role), column(column), label(label) {}

    bool operator==(const SearchResultFilter &other) const
    {
        return role == other.role && column == other.column && label == other.label;
    }

    int role = 0;
    int column = 0;
    QString label;
};

#endif // SEARCHRESULTFILTER_H
