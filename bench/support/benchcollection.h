#ifndef BENCHCOLLECTION_H
#define BENCHCOLLECTION_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class DBRecordSnapshot;
class DBRequestInfo;
class DBTableData;
class MaskLayoutFieldCotationData;
class MaskLayoutFieldStringData;

// A collection database of synthetic books and films with realistic values, the same for a
// given seed: titles, names and summaries of varying length, page counts and running times,
// prices in four currencies, release dates, ratings, covers, loans and a few trashed records.
// Three records in five are books; only books can be lent. The values come from the
// generator's SyntheticValues, so the benchmarks and tarvisk_generate share one source.
class BenchCollection
{
public:
    explicit BenchCollection(quint32 seed = 20240611);
    ~BenchCollection();
    BenchCollection(const BenchCollection &) = delete;
    BenchCollection &operator=(const BenchCollection &) = delete;

    // The columns of the view statement after id, table name and picture.
    enum Column { Title = 3, Creator = 4, Number = 5, Price = 6, Released = 7, Rating = 8, Summary = 9, Loan = 10 };

    // Wide records: books and films also get the text columns "note_1" ... "note_<count>",
    // short phrases, for masks with many fields. Set before write(); none by default.
    void setExtraTextColumns(int count) { m_extraColumns = count; }
    static QString extraColumnName(int number) { return QStringLiteral("note_%1").arg(number); }

    // The table definitions "books" and "films"; the caller owns them.
    DBTableData *booksTable() const;
    DBTableData *filmsTable() const;
    // Creates the database file with its tables and indexes and fills it.
    bool write(const QString &path, int records, QString *errorText = nullptr) const;
    // Gives every record of the database whose picture flag is set its picture file in the
    // collection's "datas/" folder (".../datas_files/<table>/<id>/<field>.jpg"), each a hard
    // link to one of poolSize generated covers (chosen by the seed); the count comes back.
    int writeCovers(const QString &databasePath, const QString &datasFolder, int poolSize = 48,
                    QString *errorText = nullptr) const;
    // The statement of a view over both tables, shaped as the views' own: one SELECT per
    // table tagged with its name, padded to the same columns, the loan state, the trash test,
    // joined by UNION ALL.
    QString viewStatement() const;
    // The column description of that statement (price and text columns carry their items).
    void describeView(DBRequestInfo &info) const;

    // Record number i for the masks of the shipped "multimedia" template, to be inserted by
    // the program's own calls: a "book" three times in five, else a "video", with a title,
    // a person, a year or date, a rating and a summary. The word rareWord() is in the title
    // of one record in 5,000; each other word of the titles and summaries is in several
    // percent of them.
    DBRecordSnapshot templateRecord(int i) const;
    static QString rareWord() { return QStringLiteral("zanzibar"); }
    // A word of the summaries and titles that many records have.
    static QString commonWord() { return QStringLiteral("river"); }

private:
    quint32 m_seed;
    int m_extraColumns = 0;
    std::unique_ptr<MaskLayoutFieldCotationData> m_bookPrice;
    std::unique_ptr<MaskLayoutFieldCotationData> m_filmPrice;
    std::unique_ptr<MaskLayoutFieldStringData> m_text;
};

#endif // BENCHCOLLECTION_H
