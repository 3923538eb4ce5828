// Writes the seeds the fixtures cannot hold as they are: a "dump" document of every registered
// record class, and collection databases built by the database object from the fixture masks,
// with a few rows, in small pages so that the fuzzer's inputs stay small.
// Usage: fuzz_seeds <tests/data folder> <output folder>; makes <output>/record and <output>/database.
#include "dbschematable.h"
#include "dbsqlutil.h"
#include "masklayoutdata.h"
#include "testcollection.h"
#include "xmlobjectmappingregistry.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <memory>

namespace
{

bool writeRecordSeeds(const QString &folder)
{
    QDir().mkpath(folder);
    const auto &creators = XmlObjectMappingRegistry::instance();
    for (auto it = creators.constBegin(); it != creators.constEnd(); ++it) {
        std::unique_ptr<XmlObjectMapping> record(XmlObjectMappingRegistry::create(it.key()));
        QFile file(folder + QLatin1Char('/') + it.key() + QStringLiteral(".xml"));
        if (!record || !file.open(QIODevice::WriteOnly) ||
            file.write(record->toXml(QStringLiteral("dump"), true, true).toUtf8()) < 0)
            return false;
    }
    return true;
}

// Three rows per table, each column set to a text, a whole and a real number in turn.
void fillTables(const QSqlDatabase &db)
{
    for (const DBSchemaTable &table : DBSchemaTable::fromDatabase(db)) {
        const QString name = DBSqlUtil::quoteIdentifier(table.name(), db.driver());
        QSqlQuery query(db);
        for (int i = 0; i < 3; ++i)
            query.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name));
        for (const DBSchemaColumn &column : table.columns()) {
            query.exec(QStringLiteral("UPDATE %1 SET %2 = CASE rowid % 3 WHEN 0 THEN 'Étoile du 12' WHEN 1 THEN 12 "
                                      "ELSE 3.5 END")
                           .arg(name, DBSqlUtil::quoteIdentifier(column.name(), db.driver())));
        }
    }
}

// Rewrites the file with 512-byte pages outside WAL mode.
bool compact(const QString &path)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("compact"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        ok = db.open() && query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) &&
             query.exec(QStringLiteral("PRAGMA page_size=512")) && query.exec(QStringLiteral("VACUUM"));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("compact"));
    return ok;
}

bool writeDatabaseSeed(const QList<MaskLayoutData *> &masks, const QString &target)
{
    const QString scratch = QFileInfo(target).absolutePath() + QStringLiteral("/.collection");
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);
    {
        TestCollection collection(scratch);
        collection.useMasks(masks);
        if (!collection.openAndSync())
            return false;
        fillTables(collection.factory()->database());
    }
    const QString file = scratch + QStringLiteral("/datas/db.sqlite3");
    const bool ok = compact(file) && (QFile::remove(target) || !QFile::exists(target)) && QFile::copy(file, target);
    QDir(scratch).removeRecursively();
    return ok;
}

bool writeDatabaseSeeds(const QString &dataFolder, const QString &folder)
{
    QDir().mkpath(folder);
    QList<MaskLayoutData *> all;
    bool ok = true;
    // A mask takes its name from its file's: each fixture is read under a name the rule accepts.
    const QString renamed = folder + QStringLiteral("/.masks");
    QDir().mkpath(renamed);
    QDirIterator files(dataFolder, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString name = QFileInfo(source).completeBaseName().replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString path = renamed + QLatin1Char('/') + name + QStringLiteral(".xml");
        QFile::remove(path);
        auto mask = std::make_unique<MaskLayoutData>();
        if (!QFile::copy(source, path) || !mask->load(path))
            continue;
        const QString seed = folder + QLatin1Char('/') + name + QStringLiteral(".sqlite3");
        if (writeDatabaseSeed({mask.get()}, seed)) {
            all.append(mask.release());
        } else {
            fprintf(stderr, "no database from %s\n", qPrintable(path));
            ok = false;
        }
    }
    // Masks of one name from other folders would clash: one collection of the distinct ones.
    QList<MaskLayoutData *> distinct;
    QSet<QString> names;
    for (MaskLayoutData *mask : all) {
        if (!names.contains(mask->name())) {
            names.insert(mask->name());
            distinct.append(mask);
        }
    }
    ok = writeDatabaseSeed(distinct, folder + QStringLiteral("/collection.sqlite3")) && ok;
    qDeleteAll(all);
    QDir(renamed).removeRecursively();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        fprintf(stderr, "usage: fuzz_seeds <tests/data folder> <output folder>\n");
        return 2;
    }
    const QString output = arguments.at(2);
    const bool ok = writeRecordSeeds(output + QStringLiteral("/record")) &&
                    writeDatabaseSeeds(arguments.at(1), output + QStringLiteral("/database"));
    return ok ? 0 : 1;
}
