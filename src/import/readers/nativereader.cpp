#include "nativereader.h"

#include "dbrecordsnapshot.h"
#include "thirdpartyreadersregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QXmlStreamReader>

THIRD_PARTY_READER_REGISTER(NativeReader)

namespace
{

QString firstChildText(const NativeReader::Record &record, const QString &tag)
{
    for (const auto &child : record.children) {
        if (child.first == tag)
            return child.second;
    }
    return QString();
}

// The name and icon are the program's: readerInfo() adds them. Any thematic.
const ThirdPartyReaderInfo &nativeExports()
{
    static const ThirdPartyReaderInfo info{
        3,
        QString(),
        QIcon(),
        QString::fromUtf8("Ce plugin vous permet d'importer une exportation réalisée à partir de Tarvisk.<br />Vous "
                          "devez sélectionner le fichier 'data.xml' puis l'importer."),
        QStringLiteral("This plugin allow to import native exports.<br />You have to select the 'data.xml' file."),
        {}};
    return info;
}

} // namespace

NativeReader::NativeReader(QObject *parent) : ThirdPartyReaderInterface(parent)
{
    ThirdPartyReadersRegistry::registerReaderClass(this);
}

NativeReader::~NativeReader() = default;

bool NativeReader::setFileName(const QString &fileName)
{
    bool read = false;
    if (ThirdPartyReaderInterface::setFileName(fileName)) {
        QFile file(fileName);
        read = file.open(QIODevice::ReadOnly) && parse(file.readAll());
    }
    if (!read) {
        clearFileName();
        m_records.clear();
    }
    return read;
}

// The root's children as a DOM would give them: blank text between records dropped, every
// other node kept (a record that is no element finds no mask and is counted). Read as a
// stream, within a depth bound, with no outside entity fetched: the file is outside input.
bool NativeReader::parse(const QByteArray &bytes)
{
    m_records.clear();
    QString error;
    qint64 line = 0;
    qint64 column = 0;
    if (checkXml(bytes, &error, &line, &column)) {
        QXmlStreamReader reader(bytes);
        int depth = 0;
        Record current;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                if (depth == 2) {
                    current = Record();
                    current.isElement = true;
                } else if (depth == 3) {
                    const QString tag = reader.name().toString();
                    const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                    --depth;
                    current.children.append(qMakePair(tag, text));
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (depth == 2)
                    m_records.append(current);
                --depth;
            } else if (depth == 1 &&
                       ((token == QXmlStreamReader::Characters && (reader.isCDATA() || !reader.isWhitespace())) ||
                        token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction)) {
                m_records.append(Record());
            }
        }
        if (!reader.hasError())
            return true;
        error = reader.errorString();
        line = reader.lineNumber();
        column = reader.columnNumber();
    }
    const QString text = parseErrorText(error, line, column);
    setErrorString(text);
    emit message(text);
    m_records.clear();
    return false;
}

ThirdPartyReaderInfo NativeReader::readerInfo() const
{
    // Named and drawn as the program is, whatever it is called by now.
    ThirdPartyReaderInfo info = nativeExports();
    info.name = QCoreApplication::applicationName();
    info.icon = QGuiApplication::windowIcon();
    return info;
}

QString NativeReader::name() const
{
    return QCoreApplication::applicationName();
}

QList<QHash<QString, QString>> NativeReader::readItems()
{
    QList<QHash<QString, QString>> items;
    for (const Record &record : qAsConst(m_records)) {
        QHash<QString, QString> item = readItem(record);
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

QString NativeReader::thematicOf(const Record &record)
{
    return firstChildText(record, QStringLiteral("reserved_thematic")).toLower();
}

QHash<QString, QString> NativeReader::readItem(const Record &record)
{
    QHash<QString, QString> item;
    const QString exportedTable = firstChildText(record, QStringLiteral("reserved_table_name"));
    QString maskThematic;
    // The thematic wins over the table name.
    const QString table = targetMask(thematicOf(record), false, &maskThematic, exportedTable);
    if (table.isEmpty())
        return item;
    for (const auto &child : record.children) {
        const QString column = fieldCodeFor(table, QString(), child.first);
        const QString &text = child.second;
        if (column.isEmpty() || text.isEmpty() || item.contains(column))
            continue;
        const DBTableFieldData field = cachedField(table, column);
        if (field.isValid() && field.type() == DBTableFieldData::Image && !importImages())
            continue;
        item.insert(column, convertValue(table, child.first, column, text));
    }
    if (item.isEmpty())
        return item;
    const QString tableColumn = fieldCodeFor(table, maskThematic, QStringLiteral("table"));
    if (!tableColumn.isEmpty())
        item.insert(tableColumn, convertValue(table, QStringLiteral("table"), tableColumn, table));
    const QString sourceColumn = fieldCodeFor(table, maskThematic, QStringLiteral("source"));
    if (!sourceColumn.isEmpty())
        item.insert(sourceColumn, convertValue(table, QStringLiteral("source"), sourceColumn, name()));
    item.insert(QStringLiteral("#original_reserved_table_name"), exportedTable);
    return item;
}

QString NativeReader::fieldCodeFor(const QString &, const QString &, const QString &sourceField)
{
    if (sourceField == QLatin1String("source"))
        return reservedWebImportSourceName();
    return sourceField;
}

QString NativeReader::exportFolder() const
{
    return fileName().isEmpty() ? QString() : QFileInfo(fileName()).absolutePath();
}

QString NativeReader::imagePath(const QString &value) const
{
    const QString folder = exportFolder();
    if (value.isEmpty() || folder.isEmpty())
        return QString();
    return confinedFile(folder, folder + QLatin1Char('/') + value);
}

QString NativeReader::imageFolder() const
{
    return exportFolder();
}

QString NativeReader::convertValue(const QString &maskName, const QString &, const QString &fieldCode,
                                   const QString &value)
{
    const DBTableFieldData field = cachedField(maskName, fieldCode);
    if (!field.isValid())
        return value;
    switch (field.type()) {
    case DBTableFieldData::Integer:
        return toInt(value, 1.0);
    case DBTableFieldData::Real: {
        // The export wrote the stored number whole: cutting it to two decimals would lose data.
        bool number = false;
        value.trimmed().toDouble(&number);
        return number ? value.trimmed() : toDouble(value, 1.0);
    }
    case DBTableFieldData::Text:
    case DBTableFieldData::TextTab:
    case DBTableFieldData::Code8:
        return value;
    case DBTableFieldData::Date:
        return dayNumberText(QDate::fromString(value, Qt::ISODate));
    case DBTableFieldData::DateTime:
        return secondsText(QDateTime::fromString(value, Qt::ISODate));
    case DBTableFieldData::Image:
        return imagePath(value);
    default:
        warnUnknownType(field.type(), value);
        return value;
    }
}
