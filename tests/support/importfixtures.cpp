#include "importfixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QTemporaryDir>

#ifndef TARVISK_JET4_WRITER
#error "TARVISK_JET4_WRITER names tests/tools/write_jet4_mdb.py"
#endif
#ifndef TARVISK_XLS_WRITER
#error "TARVISK_XLS_WRITER names tests/tools/write_xls.py"
#endif
#ifndef TARVISK_PYTHON3
#error "TARVISK_PYTHON3 names the Python interpreter"
#endif

namespace ImportFixtures
{

namespace
{

QString escaped(const QString &text)
{
    // Line breaks kept through attribute values, which a parser would turn into blanks.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("&#10;"));
}

} // namespace

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool writeCover(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage cover(24, 32, QImage::Format_RGB32);
    cover.fill(QColor(40, 90, 160));
    return cover.save(path, "JPG");
}

QByteArray deliciousXml(const QList<DeliciousItem> &items)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<library>\n <items>\n");
    for (const DeliciousItem &item : items) {
        text += QStringLiteral("  <%1").arg(item.kind);
        for (const auto &attribute : item.attributes)
            text += QStringLiteral(" %1=\"%2\"").arg(attribute.first, escaped(attribute.second));
        text += QStringLiteral(">");
        if (!item.notes.isNull())
            text += QStringLiteral("<notes>%1</notes>").arg(escaped(item.notes));
        text += QStringLiteral("</%1>\n").arg(item.kind);
    }
    return (text + QStringLiteral(" </items>\n</library>\n")).toUtf8();
}

QString plistString(const QString &text)
{
    return QStringLiteral("<string>%1</string>").arg(escaped(text));
}

QString plistInteger(qint64 number)
{
    return QStringLiteral("<integer>%1</integer>").arg(number);
}

QString plistBool(bool value)
{
    return value ? QStringLiteral("<true/>") : QStringLiteral("<false/>");
}

QString plistDate(const QString &iso)
{
    return QStringLiteral("<date>%1</date>").arg(iso);
}

QString plistArray(const QStringList &texts)
{
    QString text = QStringLiteral("<array>");
    for (const QString &entry : texts)
        text += plistString(entry);
    return text + QStringLiteral("</array>");
}

QString plistTracks(const QStringList &names)
{
    QString text = QStringLiteral("<array>");
    for (int i = 0; i < names.size(); ++i)
        text += QStringLiteral("<dict><key>number</key><integer>%1</integer><key>name</key>%2</dict>")
                    .arg(i + 1)
                    .arg(plistString(names.at(i)));
    return text + QStringLiteral("</array>");
}

QByteArray plistXml(const QList<PediaItem> &items)
{
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n");
    for (const PediaItem &item : items) {
        text += QStringLiteral(" <key>%1</key>\n <dict>\n").arg(escaped(item.key));
        for (const auto &property : item.properties)
            text += QStringLiteral("  <key>%1</key>%2\n").arg(escaped(property.first), property.second);
        text += QStringLiteral(" </dict>\n");
    }
    return (text + QStringLiteral("</dict>\n</plist>\n")).toUtf8();
}

QString writeBundle(const QString &folder, const QString &name, const QString &kind, const QList<PediaItem> &items,
                    const QList<int> &covers)
{
    const QString bundle = QStringLiteral("%1/%2.%3pedia").arg(folder, name, kind);
    if (!writeFile(bundle + QStringLiteral("/info.xml"), plistXml(items)))
        return QString();
    for (int number : covers) {
        if (!writeCover(QStringLiteral("%1/Covers/%2.jpg").arg(bundle).arg(number)))
            return QString();
    }
    return bundle;
}

QList<Table> bdgestTables(const QList<QVariantMap> &albums, const QList<QVariantMap> &authors,
                          const QList<QVariantMap> &series)
{
    const QList<QPair<QString, QString>> albumColumns{{"IdAlbum", "long"},
                                                      {"Num", "text"},
                                                      {"Titre", "text"},
                                                      {"IdSerie", "long"},
                                                      {"DateAchat", "datetime"},
                                                      {"PrixAchat", "money"},
                                                      {"Editeur", "text"},
                                                      {"Etat", "int"},
                                                      {"Format", "int"},
                                                      {"EdO", "byte"},
                                                      {"HorsSerie", "byte"},
                                                      {"Collection", "text"},
                                                      {"CoteActuelle", "money"},
                                                      {"Reference", "text"},
                                                      {"DL", "text"},
                                                      {"Commentaire", "memo"},
                                                      {"Couverture", "text"},
                                                      {"IdDessinateur", "long"},
                                                      {"IdColoriste", "long"},
                                                      {"IdScenariste", "long"},
                                                      {"Broche", "byte"},
                                                      {"Dedicace", "byte"},
                                                      {"Exlibris", "text"},
                                                      {"NbPages", "int"},
                                                      {"DateMod", "datetime"},
                                                      {"DateImpression", "datetime"},
                                                      {"Planche", "text"},
                                                      {"IdBEL", "long"},
                                                      {"Resume", "memo"}};
    const QList<QPair<QString, QString>> authorColumns{{"IdAuteur", "long"}, {"Nom", "text"}, {"Prenom", "text"}};
    const QList<QPair<QString, QString>> seriesColumns{{"IdSerie", "long"}, {"Titre", "text"}};
    const auto table = [](const QString &name, const QList<QPair<QString, QString>> &columns,
                          const QList<QVariantMap> &rows) {
        Table made{name, columns, {}};
        for (const QVariantMap &row : rows) {
            QVariantList values;
            for (const auto &column : columns)
                values.append(row.value(column.first));
            made.rows.append(values);
        }
        return made;
    };
    return {table(QStringLiteral("ALBUMS"), albumColumns, albums),
            table(QStringLiteral("AUTEURS"), authorColumns, authors),
            table(QStringLiteral("SERIES"), seriesColumns, series)};
}

bool writeMdb(const QString &path, const QList<Table> &tables, QString *error)
{
    QJsonArray list;
    for (const Table &table : tables) {
        QJsonArray columns;
        for (const auto &column : table.columns)
            columns.append(QJsonObject{{"name", column.first}, {"type", column.second}});
        QJsonArray rows;
        for (const QVariantList &row : table.rows) {
            QJsonArray values;
            for (const QVariant &value : row)
                values.append(value.isValid() ? QJsonValue::fromVariant(value) : QJsonValue(QJsonValue::Null));
            rows.append(values);
        }
        list.append(QJsonObject{{"name", table.name}, {"columns", columns}, {"rows", rows}});
    }
    QTemporaryDir scratch;
    const QString description = scratch.filePath(QStringLiteral("tables.json"));
    if (!writeFile(description, QJsonDocument(QJsonObject{{"tables", list}}).toJson()))
        return false;
    QProcess writer;
    writer.setProcessChannelMode(QProcess::MergedChannels);
    writer.start(QStringLiteral(TARVISK_PYTHON3), {QStringLiteral(TARVISK_JET4_WRITER), description, path});
    const bool done =
        writer.waitForFinished(120000) && writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0;
    if (!done && error)
        *error = QString::fromUtf8(writer.readAll());
    return done;
}

bool writeSqlite(const QString &path, const QList<Table> &tables)
{
    bool done = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-writer"));
        db.setDatabaseName(path);
        done = db.open();
        for (const Table &table : tables) {
            QStringList names;
            QStringList marks;
            for (const auto &column : table.columns) {
                names.append(QStringLiteral("\"%1\" TEXT").arg(column.first));
                marks.append(QStringLiteral("?"));
            }
            QSqlQuery query(db);
            done = done && query.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table.name, names.join(", ")));
            for (const QVariantList &row : table.rows) {
                done =
                    done &&
                    query.prepare(
                        QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(table.name, marks.join(QLatin1Char(','))));
                for (int i = 0; i < row.size(); ++i) {
                    const QString type = table.columns.at(i).second;
                    const QVariant value = row.at(i);
                    QVariant text = QVariant(QVariant::String);
                    if (value.isValid()) {
                        if (type == QLatin1String("money"))
                            text = QString::number(value.toDouble(), 'f', 4);
                        else if (type == QLatin1String("datetime"))
                            text = value.toString().size() == 10 ? value.toString() + QStringLiteral("T00:00:00")
                                                                 : value.toString();
                        else
                            text = value.toString();
                    }
                    query.addBindValue(text);
                }
                done = done && query.exec();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture-writer"));
    return done;
}

QList<QSqlRecord> sqliteRows(const QString &path, const QString &table)
{
    QList<QSqlRecord> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-reader"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table))) {
                while (query.next()) {
                    const QSqlRecord source = query.record();
                    QSqlRecord row;
                    for (int i = 0; i < source.count(); ++i) {
                        QSqlField field(source.fieldName(i), QVariant::String);
                        if (!source.isNull(i))
                            field.setValue(source.value(i).toString());
                        row.append(field);
                    }
                    rows.append(row);
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture-reader"));
    return rows;
}

QString run(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        return QString();
    }
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool writeXls(const QString &path, const QByteArray &json, QString *error)
{
    const QString description = path + QStringLiteral(".json");
    if (!writeFile(description, json))
        return false;
    QProcess writer;
    writer.setProcessChannelMode(QProcess::MergedChannels);
    writer.start(QStringLiteral(TARVISK_PYTHON3), {QStringLiteral(TARVISK_XLS_WRITER), description, path});
    const bool done =
        writer.waitForFinished(120000) && writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0;
    if (!done && error)
        *error = QString::fromUtf8(writer.readAll());
    QFile::remove(description);
    return done;
}

} // namespace ImportFixtures
