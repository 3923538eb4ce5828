/*
 * Builds a repeatable SQLite collection of books and films and describes it to the code being
 * measured. The table definitions give write() its schema, and write() fills the tables from one
 * seeded generator in a single transaction; writeCovers() then reads the finished file and links a
 * picture for the rows flagged '1'. The view statement and its description must agree column by
 * column with each other and with the Column enum. The mask items belong to the collection object
 * and go into the field definitions as raw pointers, so keep the object alive while the
 * definitions are in use. Values depend on the order of the random draws: a draw added or moved
 * changes the values that follow it.
 */
#include "benchcollection.h"

#include "benchrecords.h"
#include "dbrecordsnapshot.h"
#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "dbschemaindex.h"
#include "dbschematable.h"
#include "dbtabledata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"
#include "syntheticvalues.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <sqlite3.h>
#include <unistd.h>

namespace
{

// A text field of the collection's masks: the quick search and the text conditions look in
// text columns of text items only.
DBTableFieldData searchable(const QString &name, MaskLayoutFieldStringData *item)
{
    DBTableFieldData field(name, DBTableFieldData::Text);
    field.setSearchable(true);
    field.setMaskItem(item);
    return field;
}

// Binds a text, or NULL for a null text.
void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    // Only a null QString becomes NULL; an empty one that isn't null is stored as an empty text.
    if (text.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is gone when
    // this function returns.
    sqlite3_bind_text(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// Returns false on failure and, if errorText is given, puts SQLite's message and the statement
// there. Callers chain it with &&, so the statements after a failure don't run and the first
// message stays.
bool run(sqlite3 *db, const QString &sql, QString *errorText)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (errorText)
        *errorText = QString::fromUtf8(message) + QLatin1String(" in: ") + sql;
    // SQLite allocated the message, so it has to be released with sqlite3_free().
    sqlite3_free(message);
    return false;
}

} // namespace

BenchCollection::BenchCollection(quint32 seed)
    : m_seed(seed)
    , m_bookPrice(new MaskLayoutFieldCotationData)
    , m_filmPrice(new MaskLayoutFieldCotationData)
    , m_text(new MaskLayoutFieldStringData)
{
}

// Defined here because the header only declares the mask item classes, and unique_ptr needs the
// complete types to delete them.
BenchCollection::~BenchCollection() = default;

// The names must match those in the INSERT of write() and in the book half of viewStatement(); a
// column renamed in one place makes the statements of the others fail.
DBTableData *BenchCollection::booksTable() const
{
    auto *table = new DBTableData("books");
    table->addField(searchable("title", m_text.get()));
    table->addField(searchable("author", m_text.get()));
    table->addField(DBTableFieldData("pages", DBTableFieldData::Integer));
    // A price is kept as text and has its own item. Books and films each use a different one,
    // whereas the searchable text columns share a single item.
    DBTableFieldData cost("price", DBTableFieldData::Text);
    cost.setMaskItem(m_bookPrice.get());
    table->addField(cost);
    table->addField(DBTableFieldData("released", DBTableFieldData::Date));
    table->addField(DBTableFieldData("rating", DBTableFieldData::Real));
    table->addField(searchable("summary", m_text.get()));
    table->addField(DBTableFieldData("cover", DBTableFieldData::Image));
    for (int i = 1; i <= m_extraColumns; ++i)
        table->addField(searchable(extraColumnName(i), m_text.get()));
    // The loan-enabled field is left out of the table because it isn't stored: viewStatement()
    // computes it with an expression.
    for (const DBTableFieldData &field : MaskLayoutLoanItemData().columnDescriptors()) {
        if (!field.isLoanEnabledField())
            table->addField(field);
    }
    BenchRecords::addReservedFields(table);
    return table;
}

DBTableData *BenchCollection::filmsTable() const
{
    auto *table = new DBTableData("films");
    table->addField(searchable("title", m_text.get()));
    table->addField(searchable("director", m_text.get()));
    table->addField(DBTableFieldData("length", DBTableFieldData::Integer));
    DBTableFieldData cost("price", DBTableFieldData::Text);
    cost.setMaskItem(m_filmPrice.get());
    table->addField(cost);
    table->addField(DBTableFieldData("released", DBTableFieldData::Date));
    table->addField(DBTableFieldData("rating", DBTableFieldData::Real));
    table->addField(DBTableFieldData("poster", DBTableFieldData::Image));
    for (int i = 1; i <= m_extraColumns; ++i)
        table->addField(searchable(extraColumnName(i), m_text.get()));
    BenchRecords::addReservedFields(table);
    return table;
}

// On failure COMMIT is not reached, and closing the connection rolls back the schema and rows
// written so far. The old file is gone by then, whatever the result.
bool BenchCollection::write(const QString &path, int records, QString *errorText) const
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        if (errorText)
            *errorText = QString::fromUtf8(sqlite3_errmsg(db));
        // sqlite3_open() normally yields a handle even when it fails, so the message is read from
        // it first and the handle is closed afterwards.
        sqlite3_close(db);
        return false;
    }
    const std::unique_ptr<DBTableData> books(booksTable());
    const std::unique_ptr<DBTableData> films(filmsTable());
    // The journal mode is set before BEGIN because SQLite can't switch to WAL inside a
    // transaction. The single transaction also spares a commit for each row.
    bool ok =
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"), errorText) && run(db, QStringLiteral("BEGIN"), errorText);
    for (const DBTableData *table : {books.get(), films.get()}) {
        ok = ok && run(db, table->toSchemaTable(0).createSql(false), errorText);
        for (const DBSchemaIndex &index : table->schemaIndexes(0))
            ok = ok && run(db, index.createSql(), errorText);
    }

    // The order of the names is the order in which the loop below binds them, 15 for a book and 11
    // for a film. A column added here needs its bind at the same position there.
    const QString bookSql = QStringLiteral(
        "INSERT INTO books (title, author, pages, price, released, rating, summary, cover, reserved_loan_borrower, "
        "reserved_loan_date_start, reserved_loan_date_end, reserved_date_creation, reserved_date_last_modification, "
        "reserved_modified_id, reserved_trash_tag) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const QString filmSql = QStringLiteral(
        "INSERT INTO films (title, director, length, price, released, rating, poster, reserved_date_creation, "
        "reserved_date_last_modification, reserved_modified_id, reserved_trash_tag) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    // With two extra columns, extraSet becomes "note_1 = ?, note_2 = ?"; with none it stays empty
    // and the update pass is skipped.
    QStringList extraNames;
    for (int i = 1; i <= m_extraColumns; ++i)
        extraNames << extraColumnName(i);
    // The extra columns are filled afterwards from a random stream of their own, so the other
    // values are those of the narrow collection.
    const QString extraSet =
        extraNames.isEmpty() ? QString() : extraNames.join(QLatin1String(" = ?, ")) + QLatin1String(" = ?");
    sqlite3_stmt *insertBook = nullptr;
    sqlite3_stmt *insertFilm = nullptr;
    // The statements can only be prepared once the tables exist, which they do here within the
    // open transaction.
    ok = ok && sqlite3_prepare_v2(db, bookSql.toUtf8().constData(), -1, &insertBook, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, filmSql.toUtf8().constData(), -1, &insertFilm, nullptr) == SQLITE_OK;

    QRandomGenerator random(m_seed);
    // A fixed day rather than the current one, so that the loan dates are the same on every run.
    // Dates are stored as Julian day numbers, creation and modification times as seconds since
    // 1970.
    const qint64 today = QDate(2024, 6, 11).toJulianDay();
    const qint64 created = QDateTime(QDate(2015, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    for (int i = 0; ok && i < records; ++i) {
        // Of each five records, 0, 1 and 2 are books and 3 and 4 are films, so 100,000 records
        // give 60,000 books and 40,000 films.
        const bool book = i % 5 < 3;
        sqlite3_stmt *s = book ? insertBook : insertFilm;
        // Counts the parameters as they are bound. Each branch must bind the same number whether
        // it has values or NULLs, or the later values would land in the wrong columns.
        int column = 1;
        bindText(s, column++, SyntheticValues::phrase(random, 1, 6));
        bindText(s, column++, random.bounded(50) == 0 ? QString() : SyntheticValues::person(random));
        // The upper bound is exclusive: 40 to 1399 pages, 60 to 239 minutes.
        sqlite3_bind_int(s, column++, book ? random.bounded(40, 1400) : random.bounded(60, 240));
        bindText(s, column++, random.bounded(20) == 0 ? QString() : SyntheticValues::price(random));
        // One date in 30 is missing; the others run from 1950 into late 2023.
        if (random.bounded(30) == 0)
            sqlite3_bind_null(s, column++);
        else
            sqlite3_bind_int64(s, column++, QDate(1950, 1, 1).toJulianDay() + random.bounded(27000));
        // Ratings go from 0 to 5 in halves: a draw of 7 gives 3.5.
        sqlite3_bind_double(s, column++, random.bounded(11) / 2.0);
        if (book)
            bindText(s, column++, SyntheticValues::phrase(random, 8, 30));
        // The picture column holds only a flag: "1" for four records in five, else NULL.
        // writeCovers() looks for this exact text.
        bindText(s, column++, random.bounded(5) == 0 ? QString() : QStringLiteral("1"));
        if (book) {
            // One book in eight is lent, for 30 days from a start 1 to 89 days before the fixed
            // day. A loan begun 50 days before it therefore ended 20 days before it, so the loans
            // include overdue ones.
            if (random.bounded(8) == 0) {
                const qint64 start = today - random.bounded(1, 90);
                bindText(s, column++, SyntheticValues::person(random));
                sqlite3_bind_int64(s, column++, start);
                sqlite3_bind_int64(s, column++, start + 30);
            } else {
                sqlite3_bind_null(s, column++);
                sqlite3_bind_null(s, column++);
                // A book that isn't lent has no borrower and no start, but an end of 0 rather than
                // NULL.
                sqlite3_bind_int64(s, column++, 0);
            }
        }
        // Creation falls within about nine and a half years from the start of 2015. The
        // modification time adds up to a million seconds, some eleven and a half days, so it is
        // never earlier than the creation.
        const qint64 when = created + random.bounded(300000000);
        sqlite3_bind_int64(s, column++, when);
        sqlite3_bind_int64(s, column++, when + random.bounded(1000000));
        sqlite3_bind_int(s, column++, random.bounded(5));
        // Records outside the trash must have NULL here, not 0, because the view keeps the rows
        // whose tag is NULL.
        if (random.bounded(100) == 0)
            sqlite3_bind_int(s, column++, 1);
        else
            sqlite3_bind_null(s, column++);
        ok = sqlite3_step(s) == SQLITE_DONE;
        if (!ok && errorText)
            *errorText = QString::fromUtf8(sqlite3_errmsg(db));
        // A statement must be reset before it can be bound again. Reset keeps the old bindings,
        // which does no harm as each row binds all its parameters anew.
        sqlite3_reset(s);
    }
    // Finalizing a null statement does nothing, so this also serves when a prepare failed.
    sqlite3_finalize(insertBook);
    sqlite3_finalize(insertFilm);
    QRandomGenerator extraRandom(m_seed + 1);
    for (const QString &table : {QStringLiteral("books"), QStringLiteral("films")}) {
        if (!ok || extraNames.isEmpty())
            break;
        sqlite3_stmt *update = nullptr;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, extraSet);
        ok = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &update, nullptr) == SQLITE_OK;
        // The ids run up to the total number of records, more than either table holds when both
        // have rows. An UPDATE that matches no row still ends with SQLITE_DONE. Its phrases are
        // drawn all the same, so a tighter limit for the books would change the notes of the
        // films.
        for (int id = 1; ok && id <= records; ++id) {
            for (int column = 1; column <= extraNames.size(); ++column)
                bindText(update, column,
                         extraRandom.bounded(4) == 0 ? QString() : SyntheticValues::phrase(extraRandom, 1, 4));
            // The id is the last parameter, after those of the extra columns.
            sqlite3_bind_int(update, extraNames.size() + 1, id);
            ok = sqlite3_step(update) == SQLITE_DONE;
            sqlite3_reset(update);
        }
        if (!ok && errorText)
            *errorText = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(update);
    }
    // The checkpoint has to follow the COMMIT, as it can't run inside the writing transaction. It
    // moves the log's content into the main file and truncates the log.
    ok = ok && run(db, QStringLiteral("COMMIT"), errorText) &&
         run(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), errorText);
    sqlite3_close(db);
    return ok;
}

// Needs a database already filled by write(). Returns the number of links made, or -1 when a pool
// image can't be saved or the database can't be opened.
int BenchCollection::writeCovers(const QString &databasePath, const QString &datasFolder, int poolSize,
                                 QString *errorText) const
{
    // The pool: covers of a book's proportions in seeded colours, with a title band.
    QRandomGenerator random(m_seed + 1);
    // The folder is joined without adding a separator, so datasFolder must end with a slash.
    const QString poolFolder = datasFolder + QLatin1String("cover_pool/");
    QDir().mkpath(poolFolder);
    QStringList pool;
    // At least one cover is made even for a pool size of 0 or less, because the choice below needs
    // an entry to pick.
    for (int i = 0; i < qMax(1, poolSize); ++i) {
        const QImage cover = SyntheticValues::cover(random, QSize(300, 450));
        const QString file = poolFolder + QStringLiteral("cover%1.jpg").arg(i);
        if (!cover.save(file, "JPG", 85)) {
            if (errorText)
                *errorText = QStringLiteral("Can't write %1").arg(file);
            return -1;
        }
        pool << file;
    }

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        if (errorText)
            *errorText = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return -1;
    }
    int written = 0;
    const QList<QPair<QString, QString>> pictures{{QStringLiteral("books"), QStringLiteral("cover")},
                                                  {QStringLiteral("films"), QStringLiteral("poster")}};
    for (const auto &picture : pictures) {
        const QString sql = QStringLiteral("SELECT id FROM %1 WHERE %2 = '1'").arg(picture.first, picture.second);
        sqlite3_stmt *s = nullptr;
        // A table whose query can't be prepared is passed over, and the other one still gets its
        // pictures.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            continue;
        const QString tableFolder = datasFolder + QLatin1String("datas_files/") + picture.first + QLatin1Char('/');
        // Row 12 of the books gets "datas_files/books/12/cover.jpg" under the given folder; a
        // film's file is named "poster.jpg".
        while (sqlite3_step(s) == SQLITE_ROW) {
            const qint64 id = sqlite3_column_int64(s, 0);
            const QString folder = tableFolder + QString::number(id) + QLatin1Char('/');
            QDir().mkpath(folder);
            const QByteArray source = QFile::encodeName(pool.at(int(random.bounded(quint32(pool.size())))));
            const QByteArray target = QFile::encodeName(folder + picture.second + QLatin1String(".jpg"));
            // A hard link adds a name without copying the image data, and it needs both paths on
            // one file system, as they are here under datasFolder. It fails if the target already
            // exists, so a second run over the same folder counts only the new links.
            if (::link(source.constData(), target.constData()) == 0)
                ++written;
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return written;
}

// The position of each column is fixed by the Column enum: title is 3, summary 9, loan state 10.
// Films have neither summary nor loan, so NULLs fill those places, since both halves of a UNION
// ALL need the same number of columns.
QString BenchCollection::viewStatement() const
{
    const QString loan = MaskLayoutLoanItemData::loanStateExpression();
    return QStringLiteral("SELECT id, 'books' as reserved_table_name, cover, title, author, pages, price, released, "
                          "rating, summary, %1 FROM books  WHERE reserved_trash_tag is NULL UNION ALL "
                          "SELECT id, 'films' as reserved_table_name, poster, title, director, length, price, "
                          "released, rating, NULL, NULL as reserved_loan_enabled FROM films  WHERE "
                          "reserved_trash_tag is NULL")
        .arg(loan);
}

void BenchCollection::describeView(DBRequestInfo &info) const
{
    const std::unique_ptr<DBTableData> books(booksTable());
    const std::unique_ptr<DBTableData> films(filmsTable());
    const QStringList bookColumns{
        "id",      "reserved_table_name",    "cover", "title", "author", "pages", "price", "released", "rating",
        "summary", reservedLoanEnabledName()};
    // The two empty names stand for the NULL columns 9 and 10 of the film half. They hold the
    // positions but get no field data.
    const QStringList filmColumns{
        "id", "reserved_table_name", "poster", "title", "director", "length", "price", "released", "rating", "", ""};
    info.clearTables();
    const QList<QPair<const DBTableData *, QStringList>> tables{{books.get(), bookColumns}, {films.get(), filmColumns}};
    for (const auto &table : tables) {
        DBRequestTableInfo *entry = info.tableEntry(table.first->name(), true);
        entry->clear();
        entry->setColumns(table.second);
        for (const QString &name : table.second) {
            // The id, the table name and the loan state aren't looked up in the table definition,
            // so their descriptions are made here; the other names take theirs from the table.
            if (name == reservedLoanEnabledName())
                entry->setFieldData(name, DBTableFieldData(name, DBTableFieldData::Integer));
            else if (!name.isEmpty())
                entry->setFieldData(name, name == QLatin1String("id")       ? DBTableFieldData(name, 0)
                                          : name == reservedTableNameName() ? DBTableFieldData(name, 2)
                                                                            : table.first->field(name));
        }
        // Comes last, once the columns and their fields have been entered.
        entry->rebuildMaps();
    }
    info.setTables({"books", "films"});
    info.setColumnCount(bookColumns.size());
    info.setImageColumn(2);
    info.setReservedColumnIndexes({0, 1, 2, Summary, Loan});
}

DBRecordSnapshot BenchCollection::templateRecord(int i) const
{
    // Each record has a generator of its own, so record i is the same whichever others are made
    // and in whatever order. The unsigned product wraps at 32 bits and, the factor being odd,
    // different numbers give different seeds; record 0 uses the plain seed.
    QRandomGenerator random(m_seed ^ quint32(i * 2654435761u));
    // Drawn rather than counted as in write(), so three in five are books on average, not in each
    // group of five.
    const bool book = random.bounded(5) < 3;
    DBRecordSnapshot snapshot(book ? QStringLiteral("book") : QStringLiteral("video"));
    QString title = SyntheticValues::phrase(random, 1, 4);
    // Records 17, 5017, 10017 and so on get the rare word, so a set of fewer than 18 has none. It
    // is added without a draw and leaves the record's other values unchanged.
    if (i % 5000 == 17)
        title += QLatin1Char(' ') + rareWord();
    snapshot.setValue(QStringLiteral("title"), title);
    snapshot.setValue(book ? QStringLiteral("authors") : QStringLiteral("directors"), SyntheticValues::person(random));
    if (book) {
        // The last word of an invented person's name serves as the publisher's.
        snapshot.setValue(QStringLiteral("editor"),
                          SyntheticValues::person(random).section(QLatin1Char(' '), -1) + QLatin1String(" Editions"));
        snapshot.setDateValue(QStringLiteral("publication_date"), QDate(1900, 1, 1).addDays(random.bounded(45000)));
        snapshot.setIntValue(QStringLiteral("pages_number"), random.bounded(60, 1400));
        snapshot.setIntValue(QStringLiteral("read"), random.bounded(2));
    } else {
        // The last year drawn is 2024, as the upper bound is exclusive.
        snapshot.setIntValue(QStringLiteral("year"), random.bounded(1920, 2025));
        snapshot.setIntValue(QStringLiteral("duration"), random.bounded(70, 200));
        // A draw of 1 or 2 gives the first format and 0 the second, so two in three are DVDs.
        snapshot.setValue(QStringLiteral("format"),
                          random.bounded(3) ? QStringLiteral("DVD") : QStringLiteral("Blu-ray"));
    }
    snapshot.setIntValue(QStringLiteral("rank"), random.bounded(6));
    snapshot.setValue(book ? QStringLiteral("summary") : QStringLiteral("synopsis"), SyntheticValues::phrase(random, 6, 30));
    return snapshot;
}
