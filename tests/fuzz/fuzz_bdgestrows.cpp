// Bytes read as what the Access helper program writes of a BDGest database, fed to the BDGest
// reader in place of the helper's output: the Access reader's reading of the stream, and the
// rows turned into comics records. A helper broken or changed must not make the reader crash,
// and a stream it cannot read is reported.
#include "fuzzbdgestread.h"
#include "fuzzhelperanswer.h"

#include <QApplication>

namespace
{

QString databasePath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The test controller of the collection has a widget of its own.
    FuzzSupport::initialize<QApplication>();
    fuzzReaderCollection();
    databasePath = FuzzHelperAnswer::install(QStringLiteral("collection.mdb"), QByteArrayLiteral("mdb"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHelperAnswer::readWith(data, size, [] { readBDGestDatabase(databasePath); });
    return 0;
}
