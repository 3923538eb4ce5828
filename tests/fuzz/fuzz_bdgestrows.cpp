// Bytes read as what the Access helper program writes of a BDGest database, fed to the BDGest
// reader in place of the helper's output: the Access reader's reading of the stream, and the
// rows turned into comics records. A helper broken or changed must not make the reader crash,
// and a stream it cannot read is reported.
#include "fuzzbdgestread.h"
#include "fuzzsupport.h"
#include "helperprocess.h"

#include <QApplication>

namespace
{

QByteArray helperOutput;

HelperProcess::Result answer(const QString &, const QList<QByteArray> &)
{
    HelperProcess::Result result;
    result.started = true;
    result.exitCode = 0;
    result.output = helperOutput;
    return result;
}

QString databasePath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The test controller of the collection has a widget of its own.
    FuzzSupport::initialize<QApplication>();
    fuzzReaderCollection();
    HelperProcess::setRunner(answer);
    // The reader opens only a file that is there.
    databasePath = FuzzSupport::scratchFolder() + QStringLiteral("/collection.mdb");
    FuzzSupport::writeFile(databasePath, QByteArrayLiteral("mdb"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    helperOutput = FuzzSupport::bytes(data, size);
    readBDGestDatabase(databasePath);
    helperOutput.clear();
    return 0;
}
