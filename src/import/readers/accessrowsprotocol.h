#ifndef ACCESSROWSPROTOCOL_H
#define ACCESSROWSPROTOCOL_H

#include <QByteArray>
#include <QDataStream>

// What the helper program "tarvisk-access-rows" writes on its standard output for
// AccessFileReader, in QDataStream form (Qt 5.15): the magic, then records of one kind byte
// each, ending with End. A stream that stops before End means the helper stopped.
namespace AccessRowsProtocol
{

inline QByteArray magic()
{
    return QByteArrayLiteral("tarvisk-access-rows/1");
}
constexpr QDataStream::Version streamVersion = QDataStream::Qt_5_15;

enum Kind : quint8 {
    // quint8 stage (OpenStage or QueryStage), QString table (empty for the file), QString text.
    Failure = 'F',
    // QString name, QStringList columns, QList<qint32> ODBC data types.
    Table = 'T',
    // quint32 count, then per value bool null and, when not null, QString text.
    Row = 'R',
    End = 'Z',
};
enum Stage : quint8 { OpenStage = 1, QueryStage = 2 };

// Exit codes of the helper beside 0.
constexpr int badArguments = 2;

} // namespace AccessRowsProtocol

#endif // ACCESSROWSPROTOCOL_H
