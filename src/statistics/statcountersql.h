#ifndef STATCOUNTERSQL_H
#define STATCOUNTERSQL_H

#include <QString>

class DBTableFactory;
class StatCounterLineData;

// The statement of one counter line: for each table its filter reads, the records outside the
// trash that its conditions select, with the formula's parameters, then the quantity column
// (when the line counts by one), then the loan state. A column a table lacks is NULL under its
// name, and a name the program's rule refuses is never written: it reads NULL. Empty when the
// filter reads no table.
class StatCounterSql
{
public:
    StatCounterSql() = delete;

    static QString statement(const DBTableFactory *tables, const StatCounterLineData *line);
};

#endif // STATCOUNTERSQL_H
