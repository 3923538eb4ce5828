/*
 * Builds the small collection the statistics tests run against and restores the global interface
 * language afterwards. The constructor sets the languages, loads the masks, hands them to the
 * collection and the controller, and opens the database last; one flag records whether that
 * worked. Test code has to look at that flag before it writes. Filling goes through addRecords()
 * and trash(), except for the loan, which a direct UPDATE adds to a row that already exists.
 */
#include "statisticsfixture.h"

#include "dbrecordsnapshot.h"
#include "guilocalizedsring.h"
#include "testsupport.h"

#include <QDate>
#include <QSqlQuery>

StatisticsFixture::StatisticsFixture() : controller(collection.factory())
{
    // The language and the settings pointer are static, shared by the whole process, so the old
    // language is kept for the destructor.
    m_oldLanguage = GuiLocalizedSring::guiLanguage.value();
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    languages.setDefaultLanguage(QStringLiteral("fr"));
    GuiLocalizedSring::localizationSettings = QPointer<GuiLocalizationSettings>(&languages);
    masks.loadMasks(TestSupport::dataPath(QStringLiteral("statistics/masks")));
    collection.useMasks(masks.masks());
    controller.masks = &masks;
    // The mask count is tested first: with a mask missing the database is not opened and isReady()
    // stays false.
    m_ready = masks.masks().size() == 3 && collection.openAndSync();
}

StatisticsFixture::~StatisticsFixture()
{
    // The pointer goes back to null whatever it held before; only the language gets its earlier
    // value again.
    GuiLocalizedSring::localizationSettings = QPointer<GuiLocalizationSettings>();
    GuiLocalizedSring::guiLanguage = m_oldLanguage;
}

QList<qint64> StatisticsFixture::addRecords(const QString &table, const QList<QVariantMap> &rows)
{
    QVector<DBRecordSnapshot> snapshots;
    for (const QVariantMap &row : rows) {
        DBRecordSnapshot snapshot(table);
        for (auto it = row.begin(); it != row.end(); ++it)
            snapshot.setValue(it.key(), it.value());
        snapshots.append(snapshot);
    }
    QList<qint64> ids;
    // The ids are read from the snapshots once the insert succeeded. They keep the order of the
    // rows, so a caller can pick a record by its position.
    if (!db()->insertNewRecords(snapshots))
        return ids;
    for (const DBRecordSnapshot &snapshot : qAsConst(snapshots))
        ids.append(snapshot.id());
    return ids;
}

bool StatisticsFixture::trash(const QString &table, const QList<qint64> &ids)
{
    QVector<DBRecordSnapshot> snapshots;
    for (qint64 id : ids)
        snapshots.append(DBRecordSnapshot(table, id));
    return db()->trashRecords(snapshots);
}

bool StatisticsFixture::fillRecords()
{
    // Dates are written as Julian day numbers, so adding 1 means the next day.
    const auto day = [](int y, int m, int d) { return QDate(y, m, d).toJulianDay(); };
    const QList<qint64> books =
        addRecords(QStringLiteral("books"), {{{"title", "Dune"},
                                              {"price", "12.50 EUR"},
                                              {"copies", "3"},
                                              {"pages", 400},
                                              {"bought", day(2001, 5, 1)},
                                              {"read", 1},
                                              {"genres", "sf;classic"}},
                                             {{"title", "Emma"},
                                              {"price", "$ 10.00"},
                                              {"copies", ""},
                                              {"pages", 300},
                                              {"bought", day(2003, 2, 10)},
                                              {"genres", "classic"}},
                                             {{"title", "Walden"}, {"price", "7"}, {"copies", "abc"}, {"pages", 200}},
                                             {{"title", "Gone"}, {"price", "100 EUR"}, {"copies", "10"}}});
    const QList<qint64> comics = addRecords(
        QStringLiteral("comics"),
        {{{"title", "Tintin"}, {"price", "\u00a3 8"}, {"pages", 62}, {"bought", day(2001, 7, 1)}, {"series", "Tintin"}},
         {{"title", "Asterix"}, {"price", "$ 2"}, {"pages", "-5"}},
         {{"title", "Binned"}, {"price", "9 EUR"}}});
    // This also guards the first() and last() calls below, which need lists that are not empty.
    if (books.size() != 4 || comics.size() != 3)
        return false;
    // A new record starts without loan: Dune is lent afterwards, as the card lends it.
    QSqlQuery query(db()->database());
    query.prepare(QStringLiteral("UPDATE books SET reserved_loan_borrower = 'Anne', reserved_loan_date_start = ?, "
                                 "reserved_loan_date_end = ? WHERE id = ?"));
    query.addBindValue(QDate::currentDate().toJulianDay());
    query.addBindValue(QDate::currentDate().addDays(20).toJulianDay());
    query.addBindValue(books.first());
    // The last book and the last comic go to the trash, which leaves 3 books and 2 comics to
    // count. A failed step stops the chain and returns false.
    return query.exec() && trash(QStringLiteral("books"), {books.last()}) &&
           trash(QStringLiteral("comics"), {comics.last()});
}
