#ifndef IMPORTFIXTURES_H
#define IMPORTFIXTURES_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The sources the import tests read, written by the tests themselves: Delicious Library XML
// exports, Pedia bundles, and Access databases of BDGest's three tables (a Jet 4 file written by
// tests/tools/write_jet4_mdb.py, or an SQLite file of the same tables and value texts).
namespace ImportFixtures
{

bool writeFile(const QString &path, const QByteArray &bytes);
// A small cover picture (JPEG), its folder made when missing.
bool writeCover(const QString &path);

// --- Delicious Library ---
struct DeliciousItem {
    QString kind; // "book", "movie", "game", "music", "software"...
    QList<QPair<QString, QString>> attributes;
    QString notes; // none when null
};
// The export: root "library", its "items", one element per item.
QByteArray deliciousXml(const QList<DeliciousItem> &items);

// --- Pedia bundles ---
// A value of a property list, as its XML.
QString plistString(const QString &text);
QString plistInteger(qint64 number);
QString plistBool(bool value);
QString plistDate(const QString &iso);
QString plistArray(const QStringList &texts);
QString plistTracks(const QStringList &names);
struct PediaItem {
    QString key;                               // the item's key text ("12", "0012")
    QList<QPair<QString, QString>> properties; // key, value XML
};
QByteArray plistXml(const QList<PediaItem> &items);
// "<folder>/<name>.<kind>pedia" with "info.xml" and "Covers/<number>.jpg" for the numbers.
QString writeBundle(const QString &folder, const QString &name, const QString &kind, const QList<PediaItem> &items,
                    const QList<int> &covers = {});

// --- Access databases ---
struct Table {
    QString name;
    QList<QPair<QString, QString>> columns; // name, type ("long", "text", "memo", "datetime", "money"...)
    QList<QVariantList> rows;               // an invalid value is NULL
};
// BDGest's tables with their usual columns; a row is a map from column to value.
QList<Table> bdgestTables(const QList<QVariantMap> &albums, const QList<QVariantMap> &authors,
                          const QList<QVariantMap> &series);
// The Jet 4 file, through the writer script; false with its output.
bool writeMdb(const QString &path, const QList<Table> &tables, QString *error = nullptr);
// The same tables in an SQLite file, values as the Access reader gives them (dates
// "yyyy-MM-ddThh:mm:ss", money with four decimals).
bool writeSqlite(const QString &path, const QList<Table> &tables);
// A table of an SQLite file as records of text values (NULL as a null value).
QList<QSqlRecord> sqliteRows(const QString &path, const QString &table);

// Runs a program (mdb-tables, plistutil...) and gives its standard output; null when it fails.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr);

// --- Excel workbooks ---
// An Excel 97 workbook through tests/tools/write_xls.py; the description is its JSON (see the
// script). False with its output.
bool writeXls(const QString &path, const QByteArray &json, QString *error = nullptr);

} // namespace ImportFixtures

#endif // IMPORTFIXTURES_H
