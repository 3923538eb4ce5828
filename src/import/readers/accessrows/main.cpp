// tarvisk-access-rows <file> <table>...: writes the rows of the tables of an Access file on its
// standard output (AccessRowsProtocol), for AccessFileReader. A program of its own: the driver
// that reads these files does not survive every damaged one, and a damaged file must end this
// process, not the program.
#include "accessodbcreader.h"
#include "accessrowsprotocol.h"

#include <QFile>

#include <cstdio>

#ifndef TARVISK_MDB_ODBC_DRIVER
#error "TARVISK_MDB_ODBC_DRIVER names the mdbtools ODBC driver library"
#endif

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <file> <table>...\n", argv[0]);
        return AccessRowsProtocol::badArguments;
    }
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        return 1;
    QDataStream out(&output);
    out.setVersion(AccessRowsProtocol::streamVersion);
    out << AccessRowsProtocol::magic();

    AccessOdbcReader reader;
    const QString path = QFile::decodeName(argv[1]);
    if (!reader.open(QStringLiteral(TARVISK_MDB_ODBC_DRIVER), path)) {
        out << quint8(AccessRowsProtocol::Failure) << quint8(AccessRowsProtocol::OpenStage) << QString()
            << reader.errorString();
    } else {
        for (int i = 2; i < argc; ++i) {
            const QString table = QString::fromUtf8(argv[i]);
            if (!reader.writeTable(table, out)) {
                out << quint8(AccessRowsProtocol::Failure) << quint8(AccessRowsProtocol::QueryStage) << table
                    << reader.errorString();
                break;
            }
        }
    }
    out << quint8(AccessRowsProtocol::End);
    output.flush();
    return 0;
}
