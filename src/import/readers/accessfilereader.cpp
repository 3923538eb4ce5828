/*
 * Gets the rows of an Access file from a separate helper process and rebuilds them as SQL records.
 * read() clears what an earlier call left, runs the helper with the file and the table names, and
 * hands its complete output to decode(), which fills m_rows table by table. Trouble with the
 * process itself is reported by read(); trouble the helper met arrives as a record in its stream.
 * After a failure no rows are kept.
 */
#include "accessfilereader.h"

#include "accessrowsprotocol.h"
#include "helperprocess.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSqlField>
#include <QVector>

namespace
{

// Without a word from the helper for this long, the driver is taken to be stuck.
constexpr int stallMilliseconds = 30000;

bool isDateType(qint32 type)
{
    // SQL_DATE, SQL_TIMESTAMP and their ODBC 3 codes.
    return type == 9 || type == 11 || type == 91 || type == 93;
}

} // namespace

QString AccessFileReader::helperPath()
{
    return HelperProcess::helperPath(QStringLiteral("tarvisk-access-rows"));
}

void AccessFileReader::fail(Failure failure, const QString &text)
{
    m_failure = failure;
    m_errorString = text;
}

bool AccessFileReader::read(const QString &path, const QStringList &tables)
{
    m_failure = NoFailure;
    m_errorString.clear();
    m_rows.clear();
    const QFileInfo file(path);
    if (!file.isFile()) {
        fail(OpenFailure, QStringLiteral("%1 is not a file").arg(path));
        return false;
    }
    // Every row takes some bytes of the file: output far beyond the file is a driver going round.
    const qint64 bound = file.size() * 64 + 16 * 1024 * 1024;

    QList<QByteArray> arguments{QFile::encodeName(file.absoluteFilePath())};
    for (const QString &table : tables)
        arguments.append(table.toUtf8());
    const HelperProcess::Result result = HelperProcess::run(helperPath(), arguments, bound, stallMilliseconds);
    if (!result.started) {
        fail(OpenFailure,
             QStringLiteral("the reader of Access files (%1) does not start: %2").arg(helperPath(), result.startError));
        return false;
    }
    // For a file of 1 MiB the bound is 64 + 16 = 80 MiB; the fixed part leaves room for tiny
    // files.
    if (result.stalled || result.tooMuch) {
        fail(OpenFailure, result.stalled
                              ? QStringLiteral("the reader of Access files stopped answering on this file")
                              : QStringLiteral("the reader of Access files gave far more rows than the file holds"));
        return false;
    }
    const QByteArray &bytes = result.output;
    // Neither crashed nor exitCode is asked here: a stream that is whole up to End counts, even if
    // the helper fails while ending.
    if (decode(bytes))
        return true;
    // A reason the helper sent itself is kept; it says more than how the process ended.
    if (m_failure == NoFailure) {
        // The stream stopped short: the driver broke on the file.
        fail(OpenFailure, result.crashed ? QStringLiteral("the reader of Access files broke on this file")
                                         : QStringLiteral("the reader of Access files stopped before the end of "
                                                          "this file"));
    }
    m_rows.clear();
    return false;
}

// Walks the records until End and is true only there, with no Failure record seen. False with
// m_failure still NoFailure means the bytes stopped short or broke the form, and read() then words
// the error.
bool AccessFileReader::decode(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(AccessRowsProtocol::streamVersion);
    QByteArray magic;
    in >> magic;
    if (magic != AccessRowsProtocol::magic())
        return false;
    QString table;
    QStringList columns;
    QList<qint32> types;
    QSqlRecord shape; // the table's columns, every value null
    while (in.status() == QDataStream::Ok) {
        quint8 kind = 0;
        in >> kind;
        if (in.status() != QDataStream::Ok)
            return false;
        switch (kind) {
        case AccessRowsProtocol::End:
            return m_failure == NoFailure;
        case AccessRowsProtocol::Failure: {
            quint8 stage = 0;
            QString name;
            QString text;
            in >> stage >> name >> text;
            if (in.status() != QDataStream::Ok)
                return false;
            // Reading goes on after a failure record; End then turns it into false.
            fail(stage == AccessRowsProtocol::QueryStage ? QueryFailure : OpenFailure, text);
            break;
        }
        case AccessRowsProtocol::Table:
            in >> table;
            HelperProcess::readList(in, &columns);
            HelperProcess::readList(in, &types);
            // Row decoding indexes types by column number, so both lists must be of one length.
            if (in.status() != QDataStream::Ok || types.size() != columns.size())
                return false;
            shape.clear();
            for (const QString &column : qAsConst(columns))
                shape.append(QSqlField(column, QVariant::String));
            m_rows.insert(table, QList<QSqlRecord>());
            break;
        case AccessRowsProtocol::Row: {
            quint32 count = 0;
            in >> count;
            // A row needs a table before it and exactly one value per column.
            if (table.isEmpty() || count != quint32(columns.size()))
                return false;
            // Starts with null values, so a null in the stream needs no further step.
            QSqlRecord record = shape;
            for (int i = 0; i < columns.size(); ++i) {
                bool null = true;
                QString text;
                in >> null;
                if (null)
                    continue;
                in >> text;
                // "2004-05-06 00:00:00" as ISO 8601.
                if (isDateType(types.at(i)) && text.size() > 10 && text.at(10) == QLatin1Char(' '))
                    text[10] = QLatin1Char('T');
                record.setValue(i, text);
            }
            // One test covers the row: a QDataStream keeps its first error status, and later reads
            // leave it in place.
            if (in.status() != QDataStream::Ok)
                return false;
            m_rows[table].append(record);
            break;
        }
        default:
            return false;
        }
    }
    return false;
}
