#include "bdgestreader.h"

#include "accessfilereader.h"
#include "dbrecordsnapshot.h"
#include "debuglog.h"
#include "masklayoutfieldstringdata.h"
#include "thirdpartyreadersregistry.h"

#include <QFileInfo>
#include <QSqlField>

THIRD_PARTY_READER_REGISTER(BDGestReader)

namespace
{

const QString albumsTable = QStringLiteral("ALBUMS");
const QString authorsTable = QStringLiteral("AUTEURS");
const QString seriesTable = QStringLiteral("SERIES");

// The columns of "ALBUMS" an album row takes as they are.
QStringList plainColumns()
{
    return {QStringLiteral("Num"),          QStringLiteral("Titre"),     QStringLiteral("DateAchat"),
            QStringLiteral("PrixAchat"),    QStringLiteral("Editeur"),   QStringLiteral("Etat"),
            QStringLiteral("Format"),       QStringLiteral("HorsSerie"), QStringLiteral("Collection"),
            QStringLiteral("CoteActuelle"), QStringLiteral("Reference"), QStringLiteral("DL"),
            QStringLiteral("Commentaire"),  QStringLiteral("Broche"),    QStringLiteral("Dedicace"),
            QStringLiteral("NbPages"),      QStringLiteral("DateMod"),   QStringLiteral("DateImpression"),
            QStringLiteral("IdBEL"),        QStringLiteral("Resume")};
}

QString text(const QSqlRecord &record, const QString &column)
{
    const QVariant value = record.value(column);
    return value.isNull() ? QString() : value.toString();
}

QSqlField textField(const QString &name, const QString &value)
{
    QSqlField field(name, QVariant::String);
    if (!value.isNull())
        field.setValue(value);
    return field;
}

// The first missing column of the table's rows, by the first row (every row has the same).
QString missingColumn(const QList<QSqlRecord> &rows, const QString &table, const QStringList &columns)
{
    if (rows.isEmpty())
        return QString();
    for (const QString &column : columns) {
        if (!rows.first().contains(column))
            return QStringLiteral("no column %1.%2 in the database").arg(table, column);
    }
    return QString();
}

const ThirdPartyReaderInfo &bdgestDatabases()
{
    static const ThirdPartyReaderInfo info{
        2,
        QStringLiteral("BDGest"),
        QIcon(QStringLiteral(":/3rdparty-import/bdgest.png")),
        QString::fromUtf8("Ce plugin vous permet d'importer votre collection BDGest.<br /><br />Vous devez "
                          "sélectionner le fichier de base de données (au format *.mdb) de la collection que vous "
                          "souhaitez importer."),
        QStringLiteral("This plugin allow to import BDGest collections.<br /><br />You have to select the database "
                       "file (*.mdb) of the collection you want to import."),
        {QStringLiteral("comics")}};
    return info;
}

} // namespace

BDGestReader::BDGestReader(QObject *parent) : ThirdPartyReaderInterface(parent)
{
    ThirdPartyReadersRegistry::registerReaderClass(this);
}

BDGestReader::~BDGestReader() = default;

bool BDGestReader::canRead(const QString &fileName) const
{
    return QFileInfo(fileName).completeSuffix().toLower() == QLatin1String("mdb") && QFileInfo::exists(fileName);
}

bool BDGestReader::setFileName(const QString &fileName)
{
    if (QFileInfo(fileName).completeSuffix().toLower() != QLatin1String("mdb"))
        return false;
    return ThirdPartyReaderInterface::setFileName(fileName);
}

ThirdPartyReaderInfo BDGestReader::readerInfo() const
{
    return bdgestDatabases();
}

QList<QHash<QString, QString>> BDGestReader::readItems()
{
    AccessFileReader file;
    if (!file.read(fileName(), {albumsTable, authorsTable, seriesTable})) {
        const QString line = file.failure() == AccessFileReader::QueryFailure
                                 ? QStringLiteral("Can't execute the query: %1").arg(file.errorString())
                                 : QStringLiteral("Can't open the database: %1").arg(file.errorString());
        setErrorString(line);
        emit message(line);
        return {};
    }
    QList<QSqlRecord> rows;
    QString error;
    if (!albumRows(file.rows(albumsTable), file.rows(authorsTable), file.rows(seriesTable), &rows, &error)) {
        const QString line = QStringLiteral("Can't execute the query: %1").arg(error);
        setErrorString(line);
        emit message(line);
        return {};
    }
    return readAlbums(rows);
}

QStringList BDGestReader::albumColumns()
{
    return plainColumns() + QStringList{QStringLiteral("Couverture"),  QStringLiteral("Planche"),
                                        QStringLiteral("Exlibris"),    QStringLiteral("EdO"),
                                        QStringLiteral("Dessinateur"), QStringLiteral("Coloriste"),
                                        QStringLiteral("Scenariste"),  QStringLiteral("Serie")};
}

bool BDGestReader::albumRows(const QList<QSqlRecord> &albums, const QList<QSqlRecord> &authors,
                             const QList<QSqlRecord> &series, QList<QSqlRecord> *rows, QString *error)
{
    const QStringList albumNeeds =
        plainColumns() + QStringList{QStringLiteral("Couverture"),    QStringLiteral("Planche"),
                                     QStringLiteral("Exlibris"),      QStringLiteral("EdO"),
                                     QStringLiteral("IdDessinateur"), QStringLiteral("IdColoriste"),
                                     QStringLiteral("IdScenariste"),  QStringLiteral("IdSerie")};
    for (const QString &missing :
         {missingColumn(albums, albumsTable, albumNeeds),
          missingColumn(authors, authorsTable,
                        {QStringLiteral("IdAuteur"), QStringLiteral("Nom"), QStringLiteral("Prenom")}),
          missingColumn(series, seriesTable, {QStringLiteral("IdSerie"), QStringLiteral("Titre")})}) {
        if (!missing.isEmpty()) {
            *error = missing;
            return false;
        }
    }
    // The first row of a key, as a key names one author or series.
    QHash<QString, QString> authorNames;
    for (const QSqlRecord &author : authors) {
        const QString id = text(author, QStringLiteral("IdAuteur"));
        if (id.isEmpty() || authorNames.contains(id))
            continue;
        // An author known by one of the two names has no blank for the other.
        QStringList parts;
        for (const QString &part : {text(author, QStringLiteral("Nom")), text(author, QStringLiteral("Prenom"))}) {
            if (!part.isEmpty())
                parts.append(part);
        }
        authorNames.insert(id, parts.isEmpty() ? QString() : parts.join(QLatin1Char(' ')));
    }
    QHash<QString, QString> seriesTitles;
    for (const QSqlRecord &serie : series) {
        const QString id = text(serie, QStringLiteral("IdSerie"));
        if (!id.isEmpty() && !seriesTitles.contains(id))
            seriesTitles.insert(id, text(serie, QStringLiteral("Titre")));
    }
    // "Couvertures/" before a file name; no file, no path (not the folder itself).
    const auto inFolder = [](const QString &folder, const QString &file) {
        return file.isEmpty() ? QString() : folder + file;
    };
    // The places of the columns in the album rows, by their first row: rows of one table share
    // them, and a look-up by name compares every name.
    const QSqlRecord first = albums.value(0);
    QVector<int> places;
    for (const QString &column : albumNeeds)
        places.append(first.indexOf(column));
    const auto valueOf = [&](const QSqlRecord &album, int need) {
        int place = places.at(need);
        if (album.fieldName(place) != albumNeeds.at(need))
            place = album.indexOf(albumNeeds.at(need));
        const QVariant value = album.value(place);
        return value.isNull() ? QString() : value.toString();
    };
    QSqlRecord shape;
    for (const QString &column : albumColumns())
        shape.append(textField(column, QString()));
    const int plain = plainColumns().size();
    rows->clear();
    rows->reserve(albums.size());
    for (const QSqlRecord &album : albums) {
        QSqlRecord row = shape;
        const auto set = [&row](int place, const QString &value) {
            if (!value.isNull())
                row.setValue(place, value);
        };
        for (int i = 0; i < plain; ++i)
            set(i, valueOf(album, i));
        set(plain, inFolder(QStringLiteral("Couvertures/"), valueOf(album, plain)));
        set(plain + 1, inFolder(QStringLiteral("Planches/"), valueOf(album, plain + 1)));
        set(plain + 2, inFolder(QStringLiteral("Exlibris/"), valueOf(album, plain + 2)));
        bool number = false;
        const int edition = valueOf(album, plain + 3).toInt(&number);
        set(plain + 3, number && edition == 1 ? QStringLiteral("Originale") : QString());
        set(plain + 4, authorNames.value(valueOf(album, plain + 4)));
        set(plain + 5, authorNames.value(valueOf(album, plain + 5)));
        set(plain + 6, authorNames.value(valueOf(album, plain + 6)));
        set(plain + 7, seriesTitles.value(valueOf(album, plain + 7)));
        rows->append(row);
    }
    return true;
}

QList<QHash<QString, QString>> BDGestReader::readAlbums(const QList<QSqlRecord> &rows)
{
    QList<QHash<QString, QString>> items;
    for (const QSqlRecord &row : rows) {
        QHash<QString, QString> item = readItem(row);
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

QString BDGestReader::thematicOf(const QSqlRecord &) const
{
    return QStringLiteral("comics");
}

QHash<QString, QString> BDGestReader::readItem(const QSqlRecord &row)
{
    QHash<QString, QString> item;
    QString maskThematic;
    const QString mask = targetMask(thematicOf(row), false, &maskThematic);
    if (mask.isEmpty())
        return item;
    for (int i = 0; i < row.count(); ++i) {
        const QVariant raw = row.value(i);
        putSourceValue(item, mask, maskThematic, row.fieldName(i), raw.isNull() ? QString() : raw.toString());
    }
    if (item.isEmpty())
        return item;
    putReaderEntry(item, mask, maskThematic, QStringLiteral("table"), mask);
    putReaderEntry(item, mask, maskThematic, QStringLiteral("source"), name());
    if (importImages())
        putReaderEntry(item, mask, maskThematic, QStringLiteral("image"),
                       row.value(QStringLiteral("Couverture")).toString());
    return item;
}

QString BDGestReader::fieldCodeFor(const QString &maskName, const QString &maskThematic, const QString &sourceField)
{
    static const QHash<QString, QString> codes{
        {QStringLiteral("Num"), QStringLiteral("number")},
        {QStringLiteral("Titre"), QStringLiteral("title")},
        {QStringLiteral("Serie"), QStringLiteral("serie")},
        {QStringLiteral("DateAchat"), QStringLiteral("buy_date")},
        {QStringLiteral("PrixAchat"), QStringLiteral("buy_price")},
        {QStringLiteral("Editeur"), QStringLiteral("editor")},
        {QStringLiteral("Etat"), QStringLiteral("state")},
        {QStringLiteral("Format"), QStringLiteral("format")},
        {QStringLiteral("EdO"), QStringLiteral("edition_type")},
        {QStringLiteral("HorsSerie"), QStringLiteral("dedicated")},
        {QStringLiteral("Collection"), QStringLiteral("collection")},
        {QStringLiteral("CoteActuelle"), QStringLiteral("cotation")},
        {QStringLiteral("Reference"), QStringLiteral("eancode")},
        {QStringLiteral("DL"), QStringLiteral("legal_printing_date")},
        {QStringLiteral("NbPages"), QStringLiteral("pages_number")},
        {QStringLiteral("Appreciation"), QStringLiteral("rank")},
        {QStringLiteral("DateImpression"), QStringLiteral("printing_end")},
        {QStringLiteral("AAcheter"), QStringLiteral("wishlist")},
        {QStringLiteral("Scenariste"), QStringLiteral("story")},
        {QStringLiteral("Dessinateur"), QStringLiteral("drawing")},
        {QStringLiteral("Coloriste"), QStringLiteral("colors")},
        {QStringLiteral("table"), QStringLiteral("table")},
    };
    // Known columns that are not imported.
    static const QSet<QString> none{
        QStringLiteral("IdAlbum"),      QStringLiteral("IdSerie"),      QStringLiteral("IdDessinateur"),
        QStringLiteral("IdScenariste"), QStringLiteral("Integrale"),    QStringLiteral("EditionLimitee"),
        QStringLiteral("Couverture"),   QStringLiteral("Possede"),      QStringLiteral("IdColoriste"),
        QStringLiteral("Broche"),       QStringLiteral("Dedicace"),     QStringLiteral("Exlibris"),
        QStringLiteral("Perso1"),       QStringLiteral("Perso2"),       QStringLiteral("Perso3"),
        QStringLiteral("NumA"),         QStringLiteral("Perso4"),       QStringLiteral("Prete"),
        QStringLiteral("Cycle"),        QStringLiteral("DateDedicace"), QStringLiteral("InfoEdition"),
        QStringLiteral("Planche"),      QStringLiteral("AVendre"),      QStringLiteral("NbAlbums"),
        QStringLiteral("IdIntegrale"),  QStringLiteral("Upload")};
    if (sourceField == QLatin1String("Commentaire"))
        return textTabColumnForThematic(1, maskThematic);
    if (sourceField == QLatin1String("Resume"))
        return textTabColumnForThematic(0, maskThematic);
    if (sourceField == QLatin1String("DateMod"))
        return reservedDateLastModificationName();
    if (sourceField == QLatin1String("IdBEL"))
        return reservedWebImportIdName();
    if (sourceField == QLatin1String("image"))
        return imageFieldName(maskName);
    if (sourceField == QLatin1String("source"))
        return reservedWebImportSourceName();
    if (none.contains(sourceField))
        return QStringLiteral("");
    return codes.value(sourceField);
}

QString BDGestReader::imagePath(const QString &value) const
{
    if (value.isEmpty())
        return QString();
    return QStringLiteral("%1/%2").arg(QFileInfo(fileName()).absolutePath(), value);
}

QString BDGestReader::imageFolder() const
{
    return QFileInfo(fileName()).absolutePath() + QStringLiteral("/Couvertures");
}

QString BDGestReader::convertValue(const QString &maskName, const QString &sourceField, const QString &fieldCode,
                                   const QString &value)
{
    const QString column = sourceField.toLower();
    QString result;
    DBTableFieldData field;
    MaskLayoutItemData *item = nullptr;
    if (convertByItem(maskName, fieldCode, value, &result, &field, &item))
        return result;
    switch (field.type()) {
    case DBTableFieldData::Integer:
        // Only "Appreciation" would be out of ten, and no album row has it.
        return toInt(value, 1.0);
    case DBTableFieldData::Real:
        return toDouble(value, 1.0);
    case DBTableFieldData::Text:
    case DBTableFieldData::TextTab: {
        QString text = value;
        if (column == QLatin1String("format")) {
            text = formatText(value.toInt());
        } else if (column == QLatin1String("etat")) {
            text = stateText(value.toInt());
            qCDebug(tarviskDiagnostics, "converting etat \"%s\"", qPrintable(text));
        }
        if (isMultivaluedText(item))
            return MaskLayoutFieldStringData::joinValues(splitValues(text));
        return text.replace(QLatin1Char('\n'), QLatin1String(", "));
    }
    case DBTableFieldData::Date: {
        // Year, month and day at their places, whatever the separators.
        bool year = false;
        bool month = false;
        bool day = false;
        const QDate date(value.mid(0, 4).toInt(&year), value.mid(5, 2).toInt(&month), value.mid(8, 2).toInt(&day));
        return year && month && day ? dayNumberText(date) : QStringLiteral("0");
    }
    case DBTableFieldData::DateTime:
        return secondsText(QDateTime::fromString(value, Qt::ISODate));
    case DBTableFieldData::Image:
        return confinedFile(imageFolder(), imagePath(value));
    case DBTableFieldData::Code8:
        return value;
    default:
        warnUnknownType(field.type(), value);
        return value;
    }
}

QString BDGestReader::formatText(int code)
{
    static const QStringList texts{QStringLiteral("Normal"), QStringLiteral("Grand"),  QStringLiteral("A l'Italienne"),
                                   QStringLiteral("Autre"),  QStringLiteral("Comics"), QStringLiteral("Manga")};
    return code >= 0 && code < texts.size() ? texts.at(code) : QStringLiteral("");
}

QString BDGestReader::stateText(int code)
{
    static const QStringList texts{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                   QStringLiteral("8")};
    return code >= 0 && code < texts.size() ? texts.at(code) : QStringLiteral("");
}

QStringList BDGestReader::splitValues(const QString &value)
{
    return value.split(QStringLiteral(", "));
}
