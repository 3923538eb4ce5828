#ifndef VIEWTESTCOLLECTION_H
#define VIEWTESTCOLLECTION_H

#include "masklayoutfactory.h"
#include "testcollection.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class DBRequestInfo;
class SQLModel;

// A collection on a real database with the masks of tests/data/views/masks: "books" (title,
// author, year, released, read, cover, loans; described by its title, grouped by author
// descending per year) and "films" (title, director, year, cover). Its records, in the order
// of the view statement: books "Dune" (Herbert, lent), "Emma" (Austen), "dune messiah"
// (Herbert), "Persuasion" (author empty), "Walden" (author NULL); films "Alien" (Scott),
// "Blade Runner" (Scott), "Ran" (director empty).
class ViewTestCollection
{
public:
    // The columns of the view statement, the same for both tables.
    enum Column { Id = 0, Table = 1, Cover = 2, Title = 3, Creator = 4, Year = 5, Released = 6, Read = 7, Loan = 8 };

    ViewTestCollection();

    bool isReady() const { return m_ok; }
    DBFactory *factory() const { return collection.factory(); }
    // The statement over both tables, shaped as the views' own.
    static QString viewSql();
    // Its columns: the program's three first, the fields of each table behind the others.
    void describe(DBRequestInfo &info) const;
    // Runs the statement in the model and waits for its last row.
    bool load(SQLModel *model, const QString &sql = viewSql()) const;

    // A statement of rows given as they are: id, table and the values after the picture.
    static QString rowsSql(const QList<QVariantList> &rows);

    MaskLayoutFactory masks;
    TestCollection collection;

private:
    bool fill();

    bool m_ok = false;
};

#endif // VIEWTESTCOLLECTION_H
