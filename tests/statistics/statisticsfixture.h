#ifndef STATISTICSFIXTURE_H
#define STATISTICSFIXTURE_H

#include "guilocalizationsettings.h"
#include "masklayoutfactory.h"
#include "testcollection.h"
#include "testcontroller.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// A collection on a real database with the masks of tests/data/statistics/masks, served by the
// test controller: "books" (title, author, price, copies and pages as numbers, bought, read,
// genres of several values, shelf on no page, a summary text tab, loans), "comics" (title,
// series, price, pages, bought, and an "author" that is a number there) and "posters" (title,
// artist). The interface language is English, the collection's default French.
//
// fillRecords() writes, through the database object:
//   books  "Dune"    12.50 EUR, copies "3",   400 pages, bought 2001-05-01, read, genres
//                    "sf;classic", lent until 20 days from now
//          "Emma"    $ 10.00,   copies "",    300 pages, bought 2003-02-10, genres "classic"
//          "Walden"  7,         copies "abc", 200 pages
//          "Gone"    100 EUR,   copies "10"   (in the trash)
//   comics "Tintin"  £ 8,  62 pages, bought 2001-07-01, series "Tintin"
//          "Asterix" $ 2,  pages "-5"
//          "Binned"  9 EUR (in the trash)
class StatisticsFixture
{
public:
    StatisticsFixture();
    ~StatisticsFixture();

    bool isReady() const { return m_ready; }
    DBFactory *db() const { return collection.factory(); }
    bool fillRecords();
    // Records written as the card writes them; their ids, none on failure.
    QList<qint64> addRecords(const QString &table, const QList<QVariantMap> &rows);
    bool trash(const QString &table, const QList<qint64> &ids);
    QVariant scalar(const QString &sql) const { return collection.scalar(sql); }

    MaskLayoutFactory masks;
    TestCollection collection;
    TestController controller;
    GuiLocalizationSettings languages;

private:
    QString m_oldLanguage;
    bool m_ready = false;
};

#endif // STATISTICSFIXTURE_H
