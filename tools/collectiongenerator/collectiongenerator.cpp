#include "collectiongenerator.h"

#include "applicationsettings.h"
#include "collectionspace.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "filesystemutil.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"
#include "newcollectionmanager.h"
#include "newcollectionnamedialog.h"
#include "syntheticvalues.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlQuery>

#include <cmath>
#include <memory>

namespace
{

// The program reads the spaces folder from its settings: the generator's folder stands there
// while it works, and the previous choice comes back afterwards.
class SpacesFolderScope
{
public:
    explicit SpacesFolderScope(const QString &path)
    {
        QSettings settings;
        m_had = settings.contains(key());
        m_previous = settings.value(key()).toString();
        ApplicationSettings::instance()->setSpacesFolderPath(path);
    }
    ~SpacesFolderScope()
    {
        if (m_had)
            ApplicationSettings::instance()->setSpacesFolderPath(m_previous);
        else
            QSettings().remove(key());
    }
    SpacesFolderScope(const SpacesFolderScope &) = delete;
    SpacesFolderScope &operator=(const SpacesFolderScope &) = delete;

private:
    static QString key() { return ApplicationSettings::spacesFolderKey(); }

    bool m_had = false;
    QString m_previous;
};

const QSet<QString> categoryCodes{"editor", "label", "console", "format", "serie"};
const QSet<QString> personCodes{"authors", "directors", "artists", "drawing"};

// A comic's "story" is its writer; a game's "story" is a text.
bool isPersonField(const QString &code, const QString &thematic)
{
    return personCodes.contains(code) || (code == QLatin1String("story") && thematic == QLatin1String("comics"));
}

bool readInteger(const QString &text, qint64 minimum, qint64 maximum, qint64 *value)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok || number < minimum || number > maximum)
        return false;
    *value = number;
    return true;
}

// The bottom of the mask's lowest item: where an added item goes.
int itemsBottom(const MaskLayoutData *mask)
{
    int bottom = 20;
    for (const MaskLayoutItemData *item : mask->items())
        bottom = qMax(bottom, item->itemRect().bottom() + 6);
    return bottom;
}

void placeBelow(MaskLayoutData *mask, MaskLayoutItemData *item, int height)
{
    const int top = itemsBottom(mask);
    item->geometry().pos = QPoint(20, top);
    item->geometry().size = QSize(360, height);
    item->setRelevance(mask->items().size());
    mask->appendItem(item);
    if (mask->size().height() < top + height + 20)
        mask->setSize(QSize(mask->size().width(), top + height + 20));
}

// Gives the mask a price and a loan when it has none.
void completeMask(MaskLayoutData *mask)
{
    bool hasPrice = false;
    bool hasLoan = false;
    for (MaskLayoutItemData *item : mask->items()) {
        hasPrice = hasPrice || qobject_cast<MaskLayoutFieldCotationData *>(item);
        hasLoan = hasLoan || qobject_cast<MaskLayoutLoanItemData *>(item);
    }
    if (!hasPrice && !mask->item(QStringLiteral("buy_price"))) {
        auto *price = new MaskLayoutFieldCotationData;
        price->setFieldCode(QStringLiteral("buy_price"));
        price->fieldLabel().setText(QStringLiteral("en"), QStringLiteral("Price"));
        // A caption and one line of value, as the shipped masks' fields.
        placeBelow(mask, price, 54);
    }
    if (!hasLoan)
        placeBelow(mask, new MaskLayoutLoanItemData, 60);
}

// A picture to write once its record has an id.
struct PendingCover {
    int record;
    QString field;
    int pool;
};

} // namespace

QString CollectionGenerator::usage()
{
    return tr("Usage: tarvisk_generate [--records N] [--seed S] [--covers SHARE] <spaces folder> <collection name> "
              "[template]\n"
              "Makes a collection of N synthetic records (default 1000) from a shipped template (default \"book\"),\n"
              "the same for the same seed S (default 1), with a cover for the share SHARE of its records\n"
              "(0 to 1, default 0.3).");
}

bool CollectionGenerator::parseArguments(const QStringList &arguments, Options *options, QString *errorText)
{
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QLatin1String("--"))) {
            positional << argument;
            continue;
        }
        if (argument != QLatin1String("--records") && argument != QLatin1String("--seed") &&
            argument != QLatin1String("--covers")) {
            *errorText = tr("Unknown option \"%1\".").arg(argument);
            return false;
        }
        if (i + 1 >= arguments.size()) {
            *errorText = tr("The option \"%1\" needs a value.").arg(argument);
            return false;
        }
        const QString value = arguments.at(++i);
        qint64 number = 0;
        if (argument == QLatin1String("--records")) {
            if (!readInteger(value, 1, 50000000, &number)) {
                *errorText = tr("\"%1\" is no record count: give a whole number from 1 to 50000000.").arg(value);
                return false;
            }
            options->records = int(number);
        } else if (argument == QLatin1String("--seed")) {
            if (!readInteger(value, 0, 0xffffffffLL, &number)) {
                *errorText = tr("\"%1\" is no seed: give a whole number from 0 to 4294967295.").arg(value);
                return false;
            }
            options->seed = quint32(number);
        } else {
            bool ok = false;
            const double share = value.toDouble(&ok);
            if (!ok || !(share >= 0.0 && share <= 1.0)) {
                *errorText = tr("\"%1\" is no share of covers: give a number from 0 to 1.").arg(value);
                return false;
            }
            options->coverShare = share;
        }
    }
    if (positional.size() < 2 || positional.size() > 3) {
        *errorText = positional.size() < 2 ? tr("The spaces folder and the collection name are missing.")
                                           : tr("Too many arguments: \"%1\".").arg(positional.mid(3).join(' '));
        return false;
    }
    options->spacesFolder = positional.at(0);
    options->name = positional.at(1);
    if (positional.size() == 3)
        options->templateName = positional.at(2);
    return true;
}

CollectionGenerator::CollectionGenerator(const Options &options) : m_options(options)
{
    m_options.spacesFolder = QDir::cleanPath(QDir(options.spacesFolder).absolutePath());
}

QString CollectionGenerator::templatePath() const
{
    return ApplicationSettings::instance()->templatesFolderPath() + m_options.templateName;
}

QString CollectionGenerator::collectionFolder() const
{
    return m_options.spacesFolder + QLatin1Char('/') + m_options.name + QLatin1Char('/');
}

bool CollectionGenerator::check(QString *errorText) const
{
    const QString templates = ApplicationSettings::instance()->templatesFolderPath();
    if (!FileSystemUtil::isPathComponent(m_options.templateName) ||
        !QFileInfo(templatePath() + QStringLiteral("/interface.xml")).isFile()) {
        const QStringList shipped = QDir(templates).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        *errorText = tr("\"%1\" is not a template; the templates are: %2.")
                         .arg(m_options.templateName, shipped.join(QStringLiteral(", ")));
        return false;
    }
    if (QDir(templatePath() + QStringLiteral("/mask")).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty() ||
        m_options.templateName.compare(QLatin1String("empty"), Qt::CaseInsensitive) == 0) {
        *errorText = tr("The template \"%1\" has no mask to hold records.").arg(m_options.templateName);
        return false;
    }
    // The nearest folder that exists must be a folder the collection can be made in.
    QFileInfo existing(m_options.spacesFolder);
    while (!existing.exists() && existing.absoluteFilePath() != existing.absolutePath())
        existing = QFileInfo(existing.absolutePath());
    if (!existing.isDir() || !existing.isWritable()) {
        *errorText =
            tr("The spaces folder %1 can't be made or written.").arg(QDir::toNativeSeparators(m_options.spacesFolder));
        return false;
    }
    if (QFileInfo::exists(collectionFolder())) {
        *errorText = tr("The collection folder %1 exists already.").arg(QDir::toNativeSeparators(collectionFolder()));
        return false;
    }
    const SpacesFolderScope scope(m_options.spacesFolder);
    if (!NewCollectionNameDialog::isValidName(m_options.name, nullptr, false)) {
        *errorText = tr("\"%1\" can't name a collection folder.").arg(m_options.name);
        return false;
    }
    return true;
}

bool CollectionGenerator::generate(QString *errorText)
{
    if (!check(errorText))
        return false;
    QElapsedTimer timer;
    timer.start();
    if (!FileSystemUtil::makePath(m_options.spacesFolder + QLatin1Char('/')) ||
        !QDir(m_options.spacesFolder).mkdir(m_options.name)) {
        *errorText = tr("The collection folder %1 can't be made.").arg(QDir::toNativeSeparators(collectionFolder()));
        return false;
    }
    const SpacesFolderScope scope(m_options.spacesFolder);
    // From here on a failure takes the new folder away again, and nothing else.
    bool done = FileSystemUtil::copyFolder(templatePath(), collectionFolder());
    if (!done)
        *errorText = tr("The template %1 can't be copied.").arg(QDir::toNativeSeparators(templatePath()));
    done = done && NewCollectionManager::finishCopiedCollection(collectionFolder(), templatePath(), errorText);
    if (done) {
        CollectionSpace space;
        done = space.loadCollection(m_options.name, nullptr, errorText);
        m_creationMs = timer.elapsed();
        done = done && fill(space, errorText);
        space.close(nullptr);
    }
    if (!done)
        FileSystemUtil::removeFolder(collectionFolder(), true);
    return done;
}

bool CollectionGenerator::fill(CollectionSpace &space, QString *errorText)
{
    MaskLayoutFactory *masks = space.maskFactory();
    masks->reload();
    if (!masks->loadErrors().isEmpty()) {
        *errorText = masks->loadErrors().join(QLatin1Char('\n'));
        return false;
    }
    DBFactory *db = space.dbFactory();
    db->clearTables();
    QHash<QString, QString> thematics;
    for (MaskLayoutData *mask : masks->masks()) {
        thematics.insert(mask->name(), mask->thematic());
        completeMask(mask);
        if (!masks->saveMask(mask, errorText))
            return false;
        db->tableFactory()->loadTableFields(mask->tableDefinition());
    }
    db->tableFactory()->loadTables();
    DBSchemaPlan plan;
    if (!db->applySchema(db->database(), plan, QStringList(), errorText))
        return false;
    const QStringList tables = db->tableFactory()->tableNames();
    if (tables.isEmpty()) {
        *errorText = tr("The collection has no record table.");
        return false;
    }

    // The tables' indexes outgrow SQLite's default page cache within a few thousand records:
    // a larger one for this connection keeps the inserts from re-reading their pages.
    QSqlQuery(db->database()).exec(QStringLiteral("PRAGMA cache_size = -131072"));
    QElapsedTimer timer;
    timer.start();
    QRandomGenerator random(m_options.seed);
    // Covers come from a pool of their own stream, so the rows are the same whatever the share.
    QRandomGenerator coverRandom(m_options.seed ^ 0x5eed0c0fu);
    QVector<QByteArray> pool;
    if (m_options.coverShare > 0) {
        for (int i = 0; i < 64; ++i)
            pool << DBFactory::recordImageData(SyntheticValues::variedCover(coverRandom));
    }
    // Creation dates from 2005 to 2024, a seeded spread per record.
    const qint64 firstCreation =
        QDateTime(QDate(2005, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch() + m_options.seed % 86400;
    const qint64 loanReference = QDate(2025, 1, 1).toJulianDay();
    const QSqlDriver *driver = db->database().driver();

    for (int first = 0; first < m_options.records; first += batchSize()) {
        const int count = qMin(batchSize(), m_options.records - first);
        QVector<DBRecordSnapshot> batch;
        batch.reserve(count);
        QList<PendingCover> covers;
        QList<int> lent;
        QStringList borrowers;
        QList<QPair<qint64, qint64>> loanDays;
        for (int r = 0; r < count; ++r) {
            const QString &table = tables.at(tables.size() == 1 ? 0 : random.bounded(tables.size()));
            const DBTableData *definition = db->tableFactory()->table(table);
            DBRecordSnapshot record(table);
            for (const DBTableFieldData &field : definition->fields()) {
                const QString &name = field.name();
                MaskLayoutItemData *item = field.maskItem();
                if (!item || name.startsWith(DBNames::reservedPrefix))
                    continue;
                if (qobject_cast<MaskLayoutFieldImageData *>(item)) {
                    if (!pool.isEmpty() && random.generateDouble() < m_options.coverShare) {
                        record.setValue(name, QStringLiteral("1"));
                        covers.append({r, name, int(random.bounded(quint32(pool.size())))});
                    }
                } else if (qobject_cast<MaskLayoutFieldCotationData *>(item)) {
                    if (name == item->fieldCode() && random.bounded(20) != 0)
                        record.setValue(name, SyntheticValues::worldPrice(random));
                } else if (qobject_cast<MaskLayoutFieldEANData *>(item)) {
                    if (random.bounded(10) != 0)
                        record.setValue(name, SyntheticValues::ean(random));
                } else if (qobject_cast<MaskLayoutFieldDateData *>(item)) {
                    if (random.bounded(40) != 0)
                        record.setDateValue(name, SyntheticValues::date(random));
                } else if (qobject_cast<MaskLayoutFieldRankData *>(item)) {
                    record.setIntValue(name, random.bounded(11) * 10);
                } else if (qobject_cast<MaskLayoutFieldCheckData *>(item)) {
                    record.setIntValue(name, random.bounded(3) == 0 ? 1 : 0);
                } else if (auto *number = qobject_cast<MaskLayoutFieldNumberData *>(item)) {
                    double value = 0;
                    if (name == QLatin1String("year"))
                        value = random.bounded(1890, 2031);
                    else if (name == QLatin1String("pages_number"))
                        value = random.bounded(40, 1400);
                    else if (name == QLatin1String("duration"))
                        value = random.bounded(60, 240);
                    else if (name == QLatin1String("number"))
                        value = random.bounded(1, 121);
                    else if (name == QLatin1String("weight"))
                        value = random.bounded(5, 301) / 100.0;
                    else
                        value = random.bounded(0, 1000000) / 100.0;
                    const double scale = std::pow(10.0, qBound(0, number->precision(), 6));
                    record.setValue(name, std::round(value * scale) / scale);
                } else if (qobject_cast<MaskLayoutFieldStringData *>(item) && field.isText()) {
                    if (name == QLatin1String("title"))
                        record.setValue(name, SyntheticValues::title(random));
                    else if (categoryCodes.contains(name))
                        record.setValue(name, SyntheticValues::category(random, name));
                    else if (isPersonField(name, thematics.value(table)))
                        record.setValue(name,
                                        random.bounded(50) == 0 ? QString() : SyntheticValues::worldPerson(random));
                    else
                        record.setValue(name,
                                        random.bounded(10) == 0 ? QString() : SyntheticValues::phrase(random, 8, 30));
                }
            }
            if (definition->hasLoanFields() && random.bounded(8) == 0) {
                const qint64 start = loanReference - random.bounded(1, 400);
                lent << r;
                borrowers << SyntheticValues::worldPerson(random);
                // Most loans are for weeks, and many of those are late; some run for years.
                const int days = random.bounded(4) == 0 ? random.bounded(365, 4000) : random.bounded(14, 120);
                loanDays.append({start, start + days});
            }
            batch.append(record);
        }
        if (!db->insertNewRecords(batch, errorText))
            return false;

        // The creation stamp and the loans are the generator's, not the clock's.
        QStringList updates;
        const QString creation = DBSqlUtil::quoteIdentifier(reservedDateCreationName(), driver);
        const QString modification = DBSqlUtil::quoteIdentifier(reservedDateLastModificationName(), driver);
        QMap<QString, QPair<qint64, qint64>> idRanges;
        for (const DBRecordSnapshot &record : qAsConst(batch)) {
            auto range = idRanges.find(record.tableName());
            if (range == idRanges.end())
                idRanges.insert(record.tableName(), {record.id(), record.id()});
            else
                *range = {qMin(range->first, record.id()), qMax(range->second, record.id())};
        }
        for (auto range = idRanges.cbegin(); range != idRanges.cend(); ++range) {
            updates << QStringLiteral("UPDATE %1 SET %2 = %4 + (id * 2654435761) % 630720000, %3 = %4 + "
                                      "(id * 2654435761) % 630720000 + (id * 40503) % 8000000 WHERE id BETWEEN %5 "
                                      "AND %6")
                           .arg(DBSqlUtil::quoteIdentifier(range.key(), driver), creation, modification)
                           .arg(firstCreation)
                           .arg(range->first)
                           .arg(range->second);
        }
        for (int i = 0; i < lent.size(); ++i) {
            const DBRecordSnapshot &record = batch.at(lent.at(i));
            updates << QStringLiteral("UPDATE %1 SET %2 = %3, %4 = %5, %6 = %7 WHERE id = %8")
                           .arg(DBSqlUtil::quoteIdentifier(record.tableName(), driver),
                                DBSqlUtil::quoteIdentifier(reservedLoanBorrowerName(), driver),
                                DBFactory::sqlValueLiteral(borrowers.at(i)),
                                DBSqlUtil::quoteIdentifier(reservedLoanDateStartName(), driver),
                                QString::number(loanDays.at(i).first),
                                DBSqlUtil::quoteIdentifier(reservedLoanDateEndName(), driver),
                                QString::number(loanDays.at(i).second), QString::number(record.id()));
        }
        if (!db->executeQueries(updates, errorText))
            return false;

        QElapsedTimer pictures;
        pictures.start();
        for (const PendingCover &cover : qAsConst(covers)) {
            const DBRecordSnapshot &record = batch.at(cover.record);
            const QString path = db->recordImagePath(record.tableName(), record.id(), cover.field);
            QFile file(path);
            if (path.isEmpty() || !FileSystemUtil::makePath(path) || !file.open(QIODevice::WriteOnly) ||
                file.write(pool.at(cover.pool)) != pool.at(cover.pool).size()) {
                *errorText = tr("The picture %1 can't be written.").arg(QDir::toNativeSeparators(path));
                return false;
            }
            ++m_pictureCount;
        }
        m_picturesMs += pictures.elapsed();
    }
    m_insertionMs = timer.elapsed() - m_picturesMs;
    return true;
}
