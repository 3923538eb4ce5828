#ifndef FILTERCOLLECTION_H
#define FILTERCOLLECTION_H

#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"
#include "dbtablefactory.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldstringdata.h"
#include "testcollection.h"
#include "testsupport.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

#include <memory>

// A collection on a real database, through the program's driver, for the tests that hold
// the SQL of filters against their in-memory test. Masks from tests/data/query/filter-masks:
// "books" (texts, an unplaced text, pages, a date, a date-time, check, rank, price, cover,
// a text tab, loans) and "films" (texts, length, price, check, date; no loans, no image);
// and "notes", whose mask items are gone. Rows with NULL, empty texts, 0, quotes, "%", "_",
// "\", accents, two currencies, dates before 1970, and loans lent, late, returned and with
// no end date.
class FilterCollection
{
public:
    MaskLayoutFactory masks;
    TestCollection collection;

    FilterCollection()
    {
        masks.loadMasks(TestSupport::dataPath(QStringLiteral("query/filter-masks")));
        m_notes = std::make_unique<MaskLayoutData>();
        m_notes->setName(QStringLiteral("notes"));
        auto *memo = new MaskLayoutFieldStringData;
        memo->setFieldCode(QStringLiteral("memo"));
        memo->setPlacement(0);
        m_notes->appendItem(memo);
        collection.dbData.maxTagId = 4;
        collection.useMasks(masks.masks() << m_notes.get());
        // The column stays, its item is gone (a field removed while the table keeps it).
        m_notes->clearItems();
        m_ok = collection.openAndSync() && fill();
    }

    bool isReady() const { return m_ok; }
    DBTableFactory *tables() const { return collection.factory()->tableFactory(); }
    QSqlDatabase database() const { return collection.factory()->database(); }

    static QDate today() { return QDate::currentDate(); }
    static qint64 day(const QDate &date) { return date.toJulianDay(); }
    static qint64 seconds(const QDateTime &time) { return time.toSecsSinceEpoch(); }

    // Every record of the table, read back through the database object.
    QVector<DBRecordSnapshot> snapshots(const QString &table) const
    {
        QVector<DBRecordSnapshot> result;
        QSqlQuery query(database());
        query.exec(QLatin1String("SELECT id FROM ") + DBSqlUtil::quoteIdentifier(table));
        while (query.next())
            result.append(DBRecordSnapshot(table, query.value(0).toLongLong()));
        collection.factory()->loadRecords(result);
        return result;
    }

    // The ids the statement selects (its first column), or the error in errorText.
    QSet<qint64> ids(const QString &sql, QString *errorText) const
    {
        QSet<qint64> result;
        QSqlQuery query(database());
        if (!query.exec(sql)) {
            *errorText = query.lastError().text() + QLatin1String(" in: ") + sql;
            return result;
        }
        while (query.next())
            result.insert(query.value(0).toLongLong());
        return result;
    }

private:
    bool insert(const QString &table, const QVariantMap &values)
    {
        QStringList columns;
        QStringList marks;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << DBSqlUtil::quoteIdentifier(it.key());
            marks << QStringLiteral("?");
        }
        QSqlQuery query(database());
        query.prepare(QLatin1String("INSERT INTO ") + DBSqlUtil::quoteIdentifier(table) + QLatin1String(" (") +
                      columns.join(QLatin1Char(',')) + QLatin1String(") VALUES (") + marks.join(QLatin1Char(',')) +
                      QLatin1Char(')'));
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
        qWarning("%s", qPrintable(query.lastError().text()));
        return false;
    }

    bool fill()
    {
        const QVariant null;
        const QString end = reservedLoanDateEndName();
        const QList<QVariantMap> books{
            {{"title", "Dune"},
             {"author", "Frank Herbert"},
             {"pages", 412},
             {"bought", day(QDate(2020, 1, 5))},
             {"seen", seconds(QDateTime(QDate(2021, 3, 4), QTime(10, 0), Qt::UTC))},
             {"read", 1},
             {"rating", 80},
             {"price", "12.50 EUR"},
             {"reserved_text_tab_summary", "Spice & sand"},
             {reservedLoanBorrowerName(), "Anne"},
             {end, day(today().addDays(10))}},
            {{"title", "L'or des fous"},
             {"author", QString::fromUtf8("Émile Zola")},
             {"pages", 0},
             {"bought", null},
             {"seen", null},
             {"read", 0},
             {"rating", 0},
             {"price", "20.00 USD"},
             {"reserved_text_tab_summary", ""},
             {end, day(today().addDays(-5))}},
            {{"title", "100% pur"},
             {"author", ""},
             {"pages", null},
             {"read", null},
             {"rating", null},
             {"price", null},
             {"reserved_text_tab_summary", null},
             {end, 0},
             {"reserved_tag_3", 1}},
            {{"title", "a_b c"},
             {"author", null},
             {"pages", 1234567},
             {"bought", day(QDate(1969, 7, 20))},
             {"seen", seconds(QDateTime(QDate(1965, 1, 1), QTime(0, 0), Qt::UTC))},
             {"read", 1},
             {"rating", 100},
             {"price", ""},
             {end, null}},
            {{"title", ""},
             {"pages", 12.5},
             {"bought", day(QDate(2020, 1, 5))},
             {"seen", seconds(QDateTime(QDate(2040, 6, 1), QTime(12, 0), Qt::UTC))},
             {"price", "abc"},
             {"reserved_tag_3", 1},
             {"reserved_text_tab_summary", "sand"}},
            {{"title", null}},
            {{"title", QString::fromUtf8("Élan DUNE")},
             {"author", "a\\b"},
             {"pages", 3},
             {"price", "9.99 EUR"},
             {"reserved_tag_3", 1},
             {end, day(today())},
             {"reserved_trash_tag", 1}},
        };
        const QList<QVariantMap> films{
            {{"title", "Dune"},
             {"director", "Lynch"},
             {"length", 137},
             {"price", "15 USD"},
             {"watched", 1},
             {"released", day(QDate(1984, 12, 14))}},
            {{"title", "dune 2"}, {"director", null}, {"length", 0}, {"price", null}, {"watched", null}},
            {{"title", QString::fromUtf8("Le Mépris")},
             {"director", "Godard"},
             {"length", null},
             {"price", "8 EUR"},
             {"watched", 0},
             {"reserved_tag_3", 1}},
            {{"title", null}, {"director", "100%"}},
        };
        const QList<QVariantMap> notes{{{"memo", "dune"}}, {{"memo", null}}};
        for (const QVariantMap &row : books) {
            if (!insert(QStringLiteral("books"), row))
                return false;
        }
        for (const QVariantMap &row : films) {
            if (!insert(QStringLiteral("films"), row))
                return false;
        }
        for (const QVariantMap &row : notes) {
            if (!insert(QStringLiteral("notes"), row))
                return false;
        }
        return true;
    }

    std::unique_ptr<MaskLayoutData> m_notes;
    bool m_ok = false;
};

#endif // FILTERCOLLECTION_H
